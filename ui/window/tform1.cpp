#include "ui/window/tform1.h"

#include "ui/app/menuaccelerators.h"
#include "ui/app/outersize.h"
#include "ui/app/pointerrouting.h"
#include "ui/app/screenfit.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tbutton.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/widgets/timage.h"
#include "ui/window/filedialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace {

template <typename W>
W* place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Qt gives no accelerator to an item whose caption names none; the user expects one.
void giveAccelerators(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    const QStringList withAccelerators = menuAccelerators(captions);
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (!actions[i]->isSeparator())
            actions[i]->setText(withAccelerators[i]);
}

}  // namespace

TForm1::TForm1(std::unique_ptr<FileDialogs> dialogs)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>(this))
{
    setWindowTitle(QStringLiteral("50x50 Zellora"));
    createMenu();
    createControls();
    new PointerRouting(this);
    FormCreate();
    const QScreen* atStored = QGuiApplication::screenAt(StoredPosition);
    const QScreen* screen = atStored ? atStored : QGuiApplication::primaryScreen();
    const QRect placed =
        placedOnScreen(QRect(StoredPosition, OuterSize), screen->availableGeometry(), screen->devicePixelRatio());
    outerSize_ = placed.size();
    move(placed.topLeft());
    resize(outerSize_);
}

TForm1::~TForm1() = default;

// The stored size is the outer one, frame and title bar included; the frame is known only
// once the window is about to show, or later.
void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!outerSizeSet_) {
        outerSizeSet_ = true;
        fitOuterSize(this, outerSize_);
        connect(windowHandle(), &QWindow::screenChanged, this, asCommand(&TForm1::ScreenChanged));
    }
    // Qt workaround (checked on Qt 6.4.2): the scroll area decides on its scroll bars from
    // its size before the window's layout gave it the final one, and puts them right only
    // in a call it queues; run now, it keeps the first paint from drawing scroll bars
    // that the window does not have.
    QCoreApplication::sendPostedEvents(scrollArea, QEvent::MetaCall);
}

void TForm1::createControls()
{
    scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(false);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scrollArea);

    Panel1 = new QFrame;
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setFixedSize(1041, 817);
    scrollArea->setWidget(Panel1);

    GroupBox2 = place(new QGroupBox(QStringLiteral("Karte"), Panel1), 240, 0, 793, 809);
    GroupBox3 = place(new CellGridView(grid_, GroupBox2), 32, 30, CellGridView::AreaSize.width(),
                      CellGridView::AreaSize.height());

    GroupBox1 = place(new QGroupBox(QStringLiteral("Programmsteuerung"), Panel1), 0, 8, 225, 377);
    Label1 = place(new QLabel(QStringLiteral("Linienfarbe:"), GroupBox1), 24, 176, 55, 13);
    Label2 = place(new QLabel(QStringLiteral("weiß = transparent"), GroupBox1), 128, 280, 87, 13);
    // The labels take the size of their text, as they did when the layout was made; the
    // stored sizes fitted another face.
    Label1->adjustSize();
    Label2->adjustSize();
    // Qt workaround (checked on Qt 6.4.2): Qt's own close picture, taken directly from
    // the resource path inside Qt; asking the style for it first searches the desktop's
    // icon themes, which costs a noticeable part of the start-up.
    BitBtn1 = place(new TButton(QIcon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-16.png")),
                                QStringLiteral("S&chließen"), GroupBox1),
                    24, 336, 137, 25);
    Button2 = place(new TButton(QStringLiteral("Alles Löschen"), GroupBox1), 24, 304, 137, 25);
    ComboBox1 = place(new RegionComboBox(GroupBox1), 24, 32, 145, 21);
    CheckBox1 = place(new QCheckBox(QStringLiteral("ziehend Zeichnen"), GroupBox1), 24, 72, 129, 17);
    ColorGrid1 = place(new TColorGrid(GroupBox1), 24, 192, 100, 100);
    CheckBox3 = place(new QCheckBox(QStringLiteral("Tief eintragen \"T\""), GroupBox1), 24, 120, 113, 17);
    CheckBox2 = place(new QCheckBox(QStringLiteral("Hoch eintragen \"H\""), GroupBox1), 24, 96, 113, 17);
    CheckBox4 = place(new QCheckBox(QStringLiteral("Löschen"), GroupBox1), 24, 144, 113, 17);

    // Tab order: the "T" box comes before the "H" box; the colour grid takes no focus.
    setTabOrder(BitBtn1, Button2);
    setTabOrder(Button2, ComboBox1);
    setTabOrder(ComboBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox3);
    setTabOrder(CheckBox3, CheckBox2);
    setTabOrder(CheckBox2, CheckBox4);
    BitBtn1->setFocus();

    images = makeMapImages();
    europa = imageNamed("europa");
    welt = imageNamed("welt");
    sachsen = imageNamed("sachsen");
    deutschland = imageNamed("deutschland");
    floeha = imageNamed("floeha");
    QList<TImage*> pictures;
    for (const auto& image : images)
        pictures << image.get();
    GroupBox3->setPictures(pictures);
    // Starts with no picture, and tells a screen reader so.
    ApplyRegion(ComboBox1->itemIndex());

    // Screen readers take a control's name from its text; these show none of their own.
    scrollArea->setAccessibleName(QStringLiteral("Fensterinhalt"));
    Panel1->setAccessibleName(QStringLiteral("Arbeitsfläche"));
    GroupBox3->setAccessibleName(QStringLiteral("Karte"));
    ComboBox1->setAccessibleName(QStringLiteral("Region"));
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Region"));
    ComboBox1->view()->setAccessibleName(QStringLiteral("Regionen"));
    ColorGrid1->setAccessibleName(QStringLiteral("Linienfarbe"));

    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button2, &QPushButton::clicked, this, asCommand(&TForm1::Button2Click));
    connect(ComboBox1, &RegionComboBox::changedByUser, this, asCommand(&TForm1::ComboBox1Change));
    // toggled fires for a user's click and for a changing write from the program alike.
    connect(CheckBox1, &QCheckBox::toggled, this, asCommand(&TForm1::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this, asCommand(&TForm1::CheckBox2Click));
    connect(CheckBox3, &QCheckBox::toggled, this, asCommand(&TForm1::CheckBox3Click));
    connect(CheckBox4, &QCheckBox::toggled, this, asCommand(&TForm1::CheckBox4Click));
}

TImage* TForm1::imageNamed(std::string_view name) const
{
    for (const auto& image : images)
        if (image->name() == QLatin1StringView(name.data(), qsizetype(name.size())))
            return image.get();
    return nullptr;
}

// Commands run queued, from the event loop rather than from inside the menu's own code, so
// that the menu has closed before a dialog or the error box opens.
QAction* TForm1::addCommand(QMenu* menu, const QString& caption, void (TForm1::*handler)(),
                            const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, asCommand(handler), Qt::QueuedConnection);
    return action;
}

void TForm1::createMenu()
{
    Datei1 = menuBar()->addMenu(QStringLiteral("&Datei"));
    Neu1 = addCommand(Datei1, QStringLiteral("&Neu"), &TForm1::Neu1Click, QKeySequence(Qt::CTRL | Qt::Key_N));
    ffnen1 = addCommand(Datei1, QStringLiteral("Ö&ffnen..."), &TForm1::ffnen1Click, QKeySequence(Qt::CTRL | Qt::Key_F));
    Speichernunter1 = addCommand(Datei1, QStringLiteral("Speichern &unter..."), &TForm1::Speichernunter1Click,
                                 QKeySequence(Qt::CTRL | Qt::Key_S));
    Datei1->addSeparator();
    Beenden1 = addCommand(Datei1, QStringLiteral("&Beenden"), &TForm1::Beenden1Click);

    Vorlagen1 = menuBar()->addMenu(QStringLiteral("Vorlagen"));
    DasWetterinderWelt1 = addCommand(Vorlagen1, QStringLiteral("Das Wetter in der Welt"),
                                     &TForm1::DasWetterinderWelt1Click);
    ZykloneberEuropa1 = addCommand(Vorlagen1, QStringLiteral("Zyklone über Europa"), &TForm1::ZykloneberEuropa1Click);
    DruckgebieteinDeutschland1 = addCommand(Vorlagen1, QStringLiteral("Druckgebiete in Deutschland"),
                                            &TForm1::DruckgebieteinDeutschland1Click);
    StarkregeninSachsen1 = addCommand(Vorlagen1, QStringLiteral("Starkregen in Sachsen"),
                                      &TForm1::StarkregeninSachsen1Click);
    SonneberFlha1 = addCommand(Vorlagen1, QStringLiteral("Sonne in Flöha"), &TForm1::SonneberFlha1Click);

    for (QWidget* menu : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(Datei1),
                          static_cast<QWidget*>(Vorlagen1)})
        giveAccelerators(menu->actions());
    // An open menu is read out under its caption.
    for (QMenu* menu : {Datei1, Vorlagen1})
        menu->setAccessibleName(menu->menuAction()->iconText());
}

// The cells themselves live in the grid from the start, white, transparent and unmarked;
// what is left to wire is the map area's pointer input to the two cell handlers.
void TForm1::FormCreate()
{
    connect(GroupBox3, &CellGridView::cellPressed, this, asCommand(&TForm1::Shape_MouseDown));
    connect(GroupBox3, &CellGridView::cellMoved, this, asCommand(&TForm1::Shape_MouseMove));
}
