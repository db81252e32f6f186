// The window as the user first sees it: every control at its place, the menus, the focus.
#include "tests/ui/window/windowfixture.h"
#include "tests/ui/platformskips.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Checks the freshly built window against fixed expectations: a table of positions and captions,
// then start state, tab order, scrolling, menus, shortcuts and closing. Captions of different
// control types are read through one function, which gives an empty string for a type it does not
// know. Tests that depend on keyboard focus are skipped where there is no seat; elsewhere they
// activate the window and wait until it is active before sending keys. Commands started from the
// menu or by shortcut run from the event loop, so events are processed before their effect is
// checked.
QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* c = qobject_cast<RegionComboBox*>(w))
        return c->currentText();
    return {};
}

}  // namespace

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem)
{
    // Positions are relative to the parent given in the same row. The map area at (32, 30) inside
    // GroupBox2 at (240, 0) therefore starts at (272, 30) on Panel1.
    struct Row {
        const char* name;
        QWidget* control;
        QWidget* parent;
        QRect geometry;
        QString caption;
    };
    // The map area's size follows from its grid: 50 cells of 15 pixels are 750, with 1 pixel
    // before and 2 after them across, and 7 above them down.
    const Row rows[] = {
        {"Panel1", form->Panel1, form->scrollArea->viewport(), {0, 0, 1041, 817}, {}},
        {"GroupBox2", form->GroupBox2, form->Panel1, {240, 0, 793, 809}, "Karte"},
        {"GroupBox3", form->GroupBox3, form->GroupBox2, {32, 30, 753, 757}, {}},
        {"GroupBox1", form->GroupBox1, form->Panel1, {0, 8, 225, 377}, "Programmsteuerung"},
        {"Label1", form->Label1, form->GroupBox1, {24, 176, 55, 13}, "Linienfarbe:"},
        {"Label2", form->Label2, form->GroupBox1, {128, 280, 87, 13}, "weiß = transparent"},
        {"BitBtn1", form->BitBtn1, form->GroupBox1, {24, 336, 137, 25}, "S&chließen"},
        {"Button2", form->Button2, form->GroupBox1, {24, 304, 137, 25}, "Alles Löschen"},
        {"ComboBox1", form->ComboBox1, form->GroupBox1, {24, 32, 145, 21}, "Region"},
        {"CheckBox1", form->CheckBox1, form->GroupBox1, {24, 72, 129, 17}, "ziehend Zeichnen"},
        {"ColorGrid1", form->ColorGrid1, form->GroupBox1, {24, 192, 100, 100}, {}},
        {"CheckBox3", form->CheckBox3, form->GroupBox1, {24, 120, 113, 17}, "Tief eintragen \"T\""},
        {"CheckBox2", form->CheckBox2, form->GroupBox1, {24, 96, 113, 17}, "Hoch eintragen \"H\""},
        {"CheckBox4", form->CheckBox4, form->GroupBox1, {24, 144, 113, 17}, "Löschen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->parentWidget(), row.parent);
        if (qobject_cast<QLabel*>(row.control)) {
            // Labels size themselves to their text.
            EXPECT_EQ(row.control->pos(), row.geometry.topLeft());
            EXPECT_EQ(row.control->size(), row.control->sizeHint());
        } else {
            EXPECT_EQ(row.control->geometry(), row.geometry);
        }
        // The ampersand that marks the accelerator key is part of the text and is compared too.
        EXPECT_EQ(captionOf(row.control), row.caption);
        EXPECT_TRUE(row.control->isVisible());
        EXPECT_TRUE(row.control->isEnabled());
    }
}

TEST_F(WindowTest, StartsWithTitleSizeAndFocusOnTheCloseButton)
{
    ZELLORA_SKIP_IF(noSeatHere());
    EXPECT_EQ(form->windowTitle(), "50x50 Zellora");
    // This is the outer size, with title bar and borders, not the area inside them.
    EXPECT_EQ(form->frameGeometry().size(), QSize(1108, 903));
    form->activateWindow();
    // Activation is only a request to the window system and takes effect later; until then no
    // widget of the window has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
    EXPECT_FALSE(form->BitBtn1->icon().isNull());  // the close picture
    // No region is selected although the selector shows the text Region, which is just its initial
    // caption.
    EXPECT_EQ(form->ComboBox1->itemIndex(), -1);
    for (QCheckBox* box : {form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), 0);
}

TEST_F(WindowTest, TabCyclesTheControlsInStoredOrder)
{
    ZELLORA_SKIP_IF(noSeatHere());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The close button has the focus at the start, so the first Tab leads to Button2, and the last
    // entry closes the ring. CheckBox3 comes before CheckBox2, and the colour grid is not a stop.
    const QList<QWidget*> order = {form->Button2, form->ComboBox1, form->CheckBox1, form->CheckBox3,
                                   form->CheckBox2, form->CheckBox4, form->BitBtn1};
    for (QWidget* expected : order) {
        // The key goes to whatever has the focus at that moment, so each step starts where the
        // last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The editable combo box focuses its line edit.
        if (focused && focused->parentWidget() == form->ComboBox1)
            focused = form->ComboBox1;
        EXPECT_EQ(focused, expected) << expected->metaObject()->className();
    }
}

TEST_F(WindowTest, SmallWindowScrollsLargeWindowAddsSpace)
{
    // Panel1 measures 1041 by 817. This size is too small in both directions, so both scroll bars
    // are needed.
    form->resize(700, 500);
    QApplication::processEvents();
    EXPECT_TRUE(form->scrollArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->scrollArea->verticalScrollBar()->isVisible());

    form->resize(1600, 1200);
    // The layout reacts to a new size through events, so the scroll bars are only up to date after
    // this call.
    QApplication::processEvents();
    EXPECT_FALSE(form->scrollArea->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->scrollArea->verticalScrollBar()->isVisible());
    // The panel neither grows nor moves to the middle: the extra space stays to its right and
    // below it.
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 1041, 817));
}

TEST_F(WindowTest, MenusCarryAcceleratorsAndGermanShortcuts)
{
    EXPECT_EQ(form->Datei1->title(), "&Datei");
    EXPECT_EQ(form->Vorlagen1->title(), "&Vorlagen");
    struct Item {
        QAction* action;
        QString text;
        QString shortcut;
    };
    // Open has F as its key, not the usual O. An empty text stands for an action without a
    // shortcut.
    const Item items[] = {
        {form->Neu1, "&Neu", "Strg+N"},
        {form->ffnen1, "Ö&ffnen...", "Strg+F"},
        {form->Speichernunter1, "Speichern &unter...", "Strg+S"},
        {form->Beenden1, "&Beenden", ""},
        {form->DasWetterinderWelt1, "&Das Wetter in der Welt", ""},
        {form->ZykloneberEuropa1, "&Zyklone über Europa", ""},
        {form->DruckgebieteinDeutschland1, "D&ruckgebiete in Deutschland", ""},
        {form->StarkregeninSachsen1, "&Starkregen in Sachsen", ""},
        {form->SonneberFlha1, "S&onne in Flöha", ""},
    };
    for (const Item& item : items) {
        EXPECT_EQ(item.action->text(), item.text);
        // The native form is the one the menu shows, so it includes the translated name Strg for
        // the control key.
        EXPECT_EQ(item.action->shortcut().toString(QKeySequence::NativeText), item.shortcut) << item.text.toStdString();
    }
    const QList<QAction*> datei = form->Datei1->actions();
    // The four file commands and one separator make five entries. The count is asserted first
    // because the next line reads index 3.
    ASSERT_EQ(datei.size(), 5);
    EXPECT_TRUE(datei[3]->isSeparator());
}

TEST_F(WindowTest, ShortcutsRunTheirCommandsAndCtrlODoesNothing)
{
    ZELLORA_SKIP_IF(noSeatHere());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Commands run queued, from the event loop.
    const auto pressCtrl = [&](Qt::Key key) {
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
        QApplication::processEvents();
    };
    pressCtrl(Qt::Key_O);
    // Adding both counters shows that Ctrl+O opened neither of the two dialogs.
    EXPECT_EQ(dialogs->openAsked + dialogs->saveAsked, 0);
    pressCtrl(Qt::Key_F);
    // The counters start at 0, so a value of 1 also shows that one key press does not run its
    // command twice.
    EXPECT_EQ(dialogs->openAsked, 1);
    pressCtrl(Qt::Key_S);
    EXPECT_EQ(dialogs->saveAsked, 1);

    // Ctrl+N leaves no trace in the dialogs, so its effect is read from CheckBox1, which New
    // unchecks.
    form->CheckBox1->setChecked(true);
    pressCtrl(Qt::Key_N);
    EXPECT_FALSE(form->CheckBox1->isChecked());
}

TEST_F(WindowTest, CloseButtonAndExitCloseTheWindowAtOnce)
{
    // The drawing now has unsaved content; the window must close all the same, without asking.
    form->grid().PaintCell(0, 0x0000FF);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    // This is checked without processing events, so the button has to close the window within the
    // click itself.
    EXPECT_FALSE(form->isVisible());

    // Closing only hid the window, so the same form can be shown again for the menu command.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Beenden1->trigger();
    // The menu command is queued, so the window closes only once the event loop has run.
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}
