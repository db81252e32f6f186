/*
 * Builds the main window: the menus, a scrolled panel of fixed size with the controls on the left
 * and the map area on the right, and the five map pictures. The constructor runs the steps in a
 * fixed order, since wiring the map area needs the widgets made before it. From then on signals
 * drive the window: menu actions, buttons and check boxes call its handlers, and the map area's
 * pointer signals reach the two cell handlers.
 */
#include "tform1.h"

#include "cellgridview.h"
#include "colorgrid.h"
#include "filedialogs.h"
#include "menuaccelerators.h"
#include "regioncombobox.h"
#include "timage.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace {

// Returns the widget in its own type, so creating, placing and storing it fit in one expression.
// The position counts from the parent's corner.
template <typename W>
W* place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

}  // namespace

// A null dialogs falls back to QtFileDialogs, which is given this window.
TForm1::TForm1(std::unique_ptr<FileDialogs> dialogs)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>(this))
{
    // Comes before any child is made: children inherit the font, and the map area copies its own
    // on construction.
    setFont(storedFont());
    setWindowTitle(QStringLiteral("50x50 Zellora"));
    createMenu();
    createControls();
    // Connects signals of GroupBox3, so createControls must have run.
    FormCreate();
    move(356, 110);
    // Leaves 1108 - 1041 = 67 pixels beside the panel and 903 - 817 = 86 for the menu bar and the
    // space below.
    resize(1108, 903);
}

TForm1::~TForm1() = default;

QFont TForm1::storedFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Pixels, not points, keep the text in proportion to the fixed pixel positions of the
    // controls.
    font.setPixelSize(11);
    return font;
}

// The widgets are owned through their parents, so none is deleted by hand; Panel1 gets its parent
// from setWidget.
void TForm1::createControls()
{
    scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The panel keeps its size, and a window too small for it scrolls.
    scrollArea->setWidgetResizable(false);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scrollArea);

    Panel1 = new QFrame;
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setFixedSize(1041, 817);
    // Done before the panel's children are made, so the window's font already reaches them through
    // it.
    scrollArea->setWidget(Panel1);

    GroupBox2 = place(new QGroupBox(QStringLiteral("Karte"), Panel1), 240, 0, 793, 809);
    GroupBox3 = place(new CellGridView(grid_, GroupBox2), 32, 30, 753, 757);

    GroupBox1 = place(new QGroupBox(QStringLiteral("Programmsteuerung"), Panel1), 0, 8, 225, 377);
    Label1 = place(new QLabel(QStringLiteral("Linienfarbe:"), GroupBox1), 24, 176, 55, 13);
    Label2 = place(new QLabel(QStringLiteral("weiß = transparent"), GroupBox1), 128, 280, 87, 13);
    BitBtn1 = place(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                    QStringLiteral("S&chließen"), GroupBox1),
                    24, 336, 137, 25);
    Button2 = place(new QPushButton(QStringLiteral("Alles Löschen"), GroupBox1), 24, 304, 137, 25);
    ComboBox1 = place(new RegionComboBox(GroupBox1), 24, 32, 145, 21);
    CheckBox1 = place(new QCheckBox(QStringLiteral("ziehend Zeichnen"), GroupBox1), 24, 72, 129, 17);
    ColorGrid1 = place(new TColorGrid(GroupBox1), 24, 192, 100, 100);
    CheckBox3 = place(new QCheckBox(QStringLiteral("Tief eintragen \"T\""), GroupBox1), 24, 120, 113, 17);
    CheckBox2 = place(new QCheckBox(QStringLiteral("Hoch eintragen \"H\""), GroupBox1), 24, 96, 113, 17);
    CheckBox4 = place(new QCheckBox(QStringLiteral("Löschen"), GroupBox1), 24, 144, 113, 17);

    // Tab order: the "T" box comes before the "H" box; the colour grid takes no focus.
    setTabOrder(BitBtn1, Button2);
    // Each call starts at the widget where the last one ended, which links them into one chain.
    setTabOrder(Button2, ComboBox1);
    setTabOrder(ComboBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox3);
    setTabOrder(CheckBox3, CheckBox2);
    setTabOrder(CheckBox2, CheckBox4);
    BitBtn1->setFocus();

    images = makeMapImages(GroupBox3);
    // The positions follow the stored order of makeMapImages, not the region numbers of
    // ApplyRegion: deutschland is images[3] but region 2. These pointers only borrow; images keeps
    // the pictures alive.
    europa = images[0].get();
    welt = images[1].get();
    sachsen = images[2].get();
    deutschland = images[3].get();
    floeha = images[4].get();

    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ComboBox1, &RegionComboBox::changedByUser, this, &TForm1::ComboBox1Change);
    // toggled fires for a user's click and for a changing write from the program alike.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
}

void TForm1::createMenu()
{
    // Titles are picked from the result by position, so it must keep their order and number.
    const QStringList bar = menuAccelerators({QStringLiteral("&Datei"), QStringLiteral("Vorlagen")});
    Datei1 = menuBar()->addMenu(bar[0]);
    Neu1 = Datei1->addAction(QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), this, &TForm1::Neu1Click);
    ffnen1 = Datei1->addAction(QStringLiteral("Ö&ffnen..."), QKeySequence(Qt::CTRL | Qt::Key_F), this,
                               &TForm1::ffnen1Click);
    Speichernunter1 = Datei1->addAction(QStringLiteral("Speichern &unter..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                                        this, &TForm1::Speichernunter1Click);
    Datei1->addSeparator();
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"), this, &TForm1::Beenden1Click);

    // The same order as the region numbers in ApplyRegion, from the world at 0 to Flöha at 4.
    const QStringList templates = menuAccelerators({
        QStringLiteral("Das Wetter in der Welt"),
        QStringLiteral("Zyklone über Europa"),
        QStringLiteral("Druckgebiete in Deutschland"),
        QStringLiteral("Starkregen in Sachsen"),
        QStringLiteral("Sonne in Flöha"),
    });
    Vorlagen1 = menuBar()->addMenu(bar[1]);
    DasWetterinderWelt1 = Vorlagen1->addAction(templates[0], this, &TForm1::DasWetterinderWelt1Click);
    ZykloneberEuropa1 = Vorlagen1->addAction(templates[1], this, &TForm1::ZykloneberEuropa1Click);
    DruckgebieteinDeutschland1 = Vorlagen1->addAction(templates[2], this, &TForm1::DruckgebieteinDeutschland1Click);
    StarkregeninSachsen1 = Vorlagen1->addAction(templates[3], this, &TForm1::StarkregeninSachsen1Click);
    SonneberFlha1 = Vorlagen1->addAction(templates[4], this, &TForm1::SonneberFlha1Click);
}

// The cells themselves live in the grid from the start, white, transparent and unmarked;
// what is left to wire is the map area's pointer input to the two cell handlers.
void TForm1::FormCreate()
{
    connect(GroupBox3, &CellGridView::cellPressed, this, &TForm1::Shape_MouseDown);
    connect(GroupBox3, &CellGridView::cellMoved, this, &TForm1::Shape_MouseMove);
}

// Closes the window just as BitBtn1 does.
void TForm1::Beenden1Click()
{
    close();
}
