// Pointer input on the map area turned into cell edits by the four mode boxes.
#include "tests/ui/window/windowfixture.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/tcolorgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace {

// Sends presses, moves, releases and double clicks to GroupBox3 and reads the resulting cells back
// through cell(i), while the colour grid and the four check boxes decide what an event does. A
// press with no box checked paints; a move with no button held acts only under CheckBox1. A left
// press ties the moves after it to its own cell, so a test has to release before a move can reach
// another cell. The later tests cover the locking between the boxes, the repainted region, the
// drawn pixels and the cursor.
constexpr TColor navy = 0x800000;
// The bytes run blue, green, red from high to low, so 0x800000 is dark blue and 0x0000FF full red.
// On the colour grid these are indexes 4 and 9.
constexpr TColor red = 0x0000FF;

}  // namespace

TEST_F(WindowTest, CellsSitOnTheGridAndPointsOutsideReachNoCell)
{
    QWidget* area = form->GroupBox3;
    struct Hit {
        QPoint point;
        int cell;  // -1: none
    };
    // Cells are 15 pixels square, 50 to a row, and start at (1, 7). Point (736, 742) is 735 pixels
    // from the origin both ways, so it lies in column 49 of row 49: 49 * 50 + 49 = 2499. The
    // points come in pairs on either side of an edge, such as x 735 and 736.
    const Hit hits[] = {
        {{1, 7}, 0},       {{15, 21}, 0},     {{16, 7}, 1},     {{736, 7}, 49},   {{735, 7}, 48},
        {{1, 22}, 50},     {{750, 756}, 2499}, {{736, 742}, 2499}, {{1, 756}, 2450}, {{0, 7}, -1},
        {{751, 100}, -1}, {{752, 100}, -1},  {{100, 6}, -1},   {{0, 0}, -1},
    };
    for (const Hit& hit : hits) {
        // Without this, the cell painted by the previous point would count as a second hit.
        form->grid().ClearAllCells();
        press(area, hit.point);
        release(area, hit.point);
        // Checking the whole grid also catches a press that paints a neighbour. For -1 no index
        // matches, so all cells must still be transparent.
        for (int i = 0; i < cellIndex::Count; ++i)
            ASSERT_EQ(!cell(i).Transparent, i == hit.cell) << hit.point.x() << "," << hit.point.y() << " cell " << i;
    }
}

TEST_F(WindowTest, EachModeDoesItsEditOnPressAndMove)
{
    struct Mode {
        const char* name;
        QCheckBox* TForm1::*box;  // nullptr: no box checked
        Cell afterPress;
        Cell afterMove;
    };
    // Colour and mark together tell the edits apart: painting swaps the colour and keeps the H,
    // marking turns the colour white but leaves the cell opaque, and erasing resets all three
    // fields.
    const Cell painted{navy, false, "H"};
    const Mode modes[] = {
        {"none", nullptr, {red, false, "H"}, painted},
        {"CheckBox1", &TForm1::CheckBox1, {red, false, "H"}, {red, false, "H"}},
        {"CheckBox2", &TForm1::CheckBox2, {clWhite, false, "H"}, painted},
        {"CheckBox3", &TForm1::CheckBox3, {clWhite, false, "T"}, painted},
        {"CheckBox4", &TForm1::CheckBox4, {clWhite, true, ""}, painted},
    };
    form->ColorGrid1->setForegroundIndex(9);
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        if (mode.box)
            (form.get()->*mode.box)->setChecked(true);
        // The three buttons share one expectation per mode, so the choice of button must not
        // matter for a single press.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            form->grid().ClearAllCells();
            form->grid().PaintCell(60, navy);
            form->grid().MarkCell(61, "H");
            // The paint comes after the mark so that the cell ends up navy with its H. A mark put
            // over a colour leaves the cell white, as the CheckBox2 row expects.
            form->grid().PaintCell(61, navy);
            press(form->GroupBox3, centreOf(61), button);
            release(form->GroupBox3, centreOf(61), button);
            EXPECT_EQ(cell(61), mode.afterPress) << button;
        }
        // Cell 62 was emptied by the last clear in the button loop. No button is down any more, so
        // this move is plain hovering, and only CheckBox1 may change the cell.
        form->grid().MarkCell(62, "H");
        form->grid().PaintCell(62, navy);
        move(form->GroupBox3, centreOf(62));
        EXPECT_EQ(cell(62), mode.afterMove);
        // Unchecking lifts the lock on the other boxes, so the next row runs with its own mode
        // alone.
        if (mode.box)
            (form.get()->*mode.box)->setChecked(false);
    }
}

TEST_F(WindowTest, PaintingReadsTheChosenColourAtEveryEvent)
{
    // Nothing has been chosen yet, so the press uses index 0, which is black.
    press(form->GroupBox3, centreOf(0));
    release(form->GroupBox3, centreOf(0));
    EXPECT_EQ(cell(0).Color, 0x000000u);
    form->ColorGrid1->setForegroundIndex(10);
    form->CheckBox1->setChecked(true);
    // The colour was changed after the first press; this hover must pick up the new one and leave
    // cell 0 black.
    move(form->GroupBox3, centreOf(1));
    EXPECT_EQ(cell(1).Color, 0x00FF00u);
    EXPECT_EQ(cell(0).Color, 0x000000u);
}

TEST_F(WindowTest, LeftDragPaintsOnlyThePressedCellUntilRelease)
{
    form->CheckBox1->setChecked(true);
    QWidget* area = form->GroupBox3;
    // The left press captures cell 100, and the moves that follow are applied to it wherever the
    // pointer is.
    press(area, centreOf(100));
    move(area, centreOf(101), Qt::LeftButton);
    move(area, centreOf(102), Qt::LeftButton);
    move(area, {900, 900}, Qt::LeftButton);  // far outside: still the pressed cell
    EXPECT_FALSE(cell(100).Transparent);
    EXPECT_TRUE(cell(101).Transparent);
    EXPECT_TRUE(cell(102).Transparent);
    release(area, centreOf(102));
    // The release ended the capture, so hovering paints the cell under the pointer again.
    move(area, centreOf(103));
    EXPECT_FALSE(cell(103).Transparent);
}

TEST_F(WindowTest, RightAndMiddleDragsPaintTheCellsPassed)
{
    form->CheckBox1->setChecked(true);
    QWidget* area = form->GroupBox3;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        form->grid().ClearAllCells();
        press(area, centreOf(200), button);
        move(area, centreOf(201), button);
        // Cell 251 lies straight below 201, one row of 50 further on, so the drag covers a step
        // sideways and a step down.
        move(area, centreOf(251), button);
        release(area, centreOf(251), button);
        EXPECT_FALSE(cell(200).Transparent);
        EXPECT_FALSE(cell(201).Transparent);
        EXPECT_FALSE(cell(251).Transparent);
    }
}

TEST_F(WindowTest, LeftPressOutsideTheGridCapturesNoCell)
{
    form->CheckBox1->setChecked(true);
    QWidget* area = form->GroupBox3;
    // The point is left of column 0 and above row 0. The drag is then tied to no cell at all, and
    // the moves over cells 0 and 1 have no effect while the button is held.
    press(area, {0, 3});
    move(area, centreOf(0), Qt::LeftButton);
    move(area, centreOf(1), Qt::LeftButton);
    for (int i = 0; i < cellIndex::Count; ++i)
        ASSERT_TRUE(cell(i).Transparent) << i;
    release(area, centreOf(1));
    move(area, centreOf(2));
    EXPECT_FALSE(cell(2).Transparent);
}

// The colour changes between the two presses, so only the double click's own press can
// leave the cell red.
TEST_F(WindowTest, DoubleClickPressesTwice)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        form->ColorGrid1->setForegroundIndex(4);
        // The callback runs between the two presses: it sees the navy of the first one and
        // switches to red before the second.
        doubleClick(form->GroupBox3, centreOf(5), button, [this] {
            EXPECT_EQ(cell(5), (Cell{navy, false, ""}));
            form->ColorGrid1->setForegroundIndex(9);
        });
        EXPECT_EQ(cell(5), (Cell{red, false, ""})) << button;
    }
}

TEST_F(WindowTest, ModeBoxesLockEachOther)
{
    QCheckBox* boxes[] = {form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4};
    for (QCheckBox* box : boxes) {
        // Real clicks are used here because a disabled box ignores them, whereas setChecked would
        // change it regardless of the lock.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
        for (QCheckBox* other : boxes)
            if (other != box) {
                EXPECT_FALSE(other->isEnabled());
                QTest::mouseClick(other, Qt::LeftButton);
                EXPECT_FALSE(other->isChecked());
            }
        // The box that is checked stays enabled itself; otherwise the user could not leave the
        // mode.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(box->isChecked());
        for (QCheckBox* other : boxes)
            EXPECT_TRUE(other->isEnabled());
    }

    // Writing the state a box already has fires nothing: the lock of another box stays.
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
    form->CheckBox1->setChecked(false);
    EXPECT_FALSE(form->CheckBox1->isEnabled());
    EXPECT_FALSE(form->CheckBox2->isEnabled());
}

TEST_F(WindowTest, AChangedCellRepaintsOnlyItsSquareAndAnUnchangedOneNothing)
{
    PaintRecorder recorder;
    form->GroupBox3->installEventFilter(&recorder);
    // Paint events still pending from showing the window are delivered first, so that they do not
    // end up in the recorded region.
    QApplication::processEvents();
    recorder.painted = {};

    form->CheckBox1->setChecked(true);
    move(form->GroupBox3, centreOf(77));
    QApplication::processEvents();
    // Cell 77 is row 1, column 27, so its square starts at x = 1 + 27 * 15 = 406 and y = 7 + 15 =
    // 22.
    EXPECT_EQ(recorder.painted, QRegion(QRect(406, 22, 15, 15)));

    recorder.painted = {};
    recorder.events = 0;
    // Three pixels off the centre is still inside the same cell. It is painted with the colour it
    // already has, which must not cause a paint event.
    move(form->GroupBox3, centreOf(77) + QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(recorder.events, 0);
    EXPECT_TRUE(recorder.painted.isEmpty());
}

TEST_F(WindowTest, MapAreaDrawsCellsOverWhite)
{
    form->ColorGrid1->setForegroundIndex(9);
    press(form->GroupBox3, centreOf(0));
    form->grid().MarkCell(1, "H");
    const QImage image = form->GroupBox3->grab().toImage();
    // Opposite corners of cell 0 are red, so the fill reaches the full 15 pixels with no grid
    // line. The next pixel, x = 16, belongs to cell 1.
    EXPECT_EQ(image.pixelColor(1, 7), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 21), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 7), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    // The letter is drawn in dark pixels inside the marked cell.
    int dark = 0;
    // These ranges cover the square of cell 1. Dark pixels are counted instead of compared with a
    // picture, since the shape of the letter depends on the font.
    for (int y = 7; y <= 21; ++y)
        for (int x = 16; x <= 30; ++x)
            dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 5);
}

TEST_F(WindowTest, CrossHairShowsOverTheGridOnly)
{
    QWidget* area = form->GroupBox3;
    move(area, centreOf(0));
    EXPECT_EQ(area->cursor().shape(), Qt::CrossCursor);
    move(area, {0, 3});
    EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
    move(area, centreOf(2499));
    EXPECT_EQ(area->cursor().shape(), Qt::CrossCursor);
}
