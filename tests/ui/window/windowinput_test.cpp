// Keys and pointer input as the window system delivers them to the window: Enter on the
// push buttons, which button captures the pointer, and fractional pointer positions.
#include "tests/ui/window/windowfixture.h"
#include "tests/ui/platformskips.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/tcolorgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

constexpr TColor red = 0x0000FF;

// Pointer input sent to the window itself, so that Qt picks the receiving widget as it
// does for the window system's events. Positions are given in a widget's coordinates.
class WindowInputTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        // Leave no button held for the next test.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held_ & button)
                QTest::mouseRelease(form->windowHandle(), button, {}, {1, 1});
        WindowTest::TearDown();
    }

    QPoint inWindow(QWidget* w, QPoint pos) const { return w->mapTo(form.get(), pos); }

    void pressAt(QWidget* w, QPoint pos, Qt::MouseButton button)
    {
        held_ |= button;
        QTest::mousePress(form->windowHandle(), button, {}, inWindow(w, pos));
    }
    void releaseAt(QWidget* w, QPoint pos, Qt::MouseButton button)
    {
        held_ &= ~button;
        QTest::mouseRelease(form->windowHandle(), button, {}, inWindow(w, pos));
    }
    // Moves carry the buttons pressed and not yet released.
    void moveTo(QWidget* w, QPoint pos) { QTest::mouseMove(form->windowHandle(), inWindow(w, pos)); }

    bool painted(int index) { return !cell(index).Transparent; }

private:
    Qt::MouseButtons held_;
};

}  // namespace

TEST_F(WindowInputTest, ReturnAndEnterClickTheFocusedButton)
{
    ZELLORA_SKIP_IF(noSeatHere());
    struct Case {
        const char* name;
        QPushButton* TForm1::*button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    };
    const Case cases[] = {
        {"Return on Alles Löschen", &TForm1::Button2, Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter on Alles Löschen", &TForm1::Button2, Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Return on Alles Löschen", &TForm1::Button2, Qt::Key_Return, Qt::ShiftModifier, false},
        {"Ctrl+Enter on Schließen", &TForm1::BitBtn1, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, false},
        {"Return on Schließen", &TForm1::BitBtn1, Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter on Schließen", &TForm1::BitBtn1, Qt::Key_Enter, Qt::KeypadModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!form->isVisible()) {
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        QPushButton* button = form.get()->*c.button;
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        form->CheckBox1->setChecked(true);
        form->grid().PaintCell(0, red);

        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(form->windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(clicked.count(), c.clicks ? 1 : 0);
        // What the click does: Schließen closes the window, Alles Löschen clears all.
        if (c.button == &TForm1::BitBtn1) {
            EXPECT_EQ(form->isVisible(), !c.clicks);
        } else {
            EXPECT_EQ(form->CheckBox1->isChecked(), !c.clicks);
            EXPECT_EQ(painted(0), !c.clicks);
        }
    }
}

// While the left button holds the capture, a press of another button goes to the holder:
// the pressed cell, or nothing when the left press hit the strip outside the grid.
TEST_F(WindowInputTest, PressesDuringALeftCaptureGoToTheHolder)
{
    struct Case {
        const char* name;
        QPoint leftPress;
        Qt::MouseButton second;
        int holder;  // -1: the strip
    };
    const Case cases[] = {
        {"right on a cell", centreOf(0), Qt::RightButton, 0},
        {"middle on a cell", centreOf(0), Qt::MiddleButton, 0},
        {"right on the strip", {0, 3}, Qt::RightButton, -1},
        {"middle on the strip", {0, 3}, Qt::MiddleButton, -1},
    };
    QWidget* area = form->GroupBox3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->grid().ClearAllCells();
        form->ColorGrid1->setForegroundIndex(0);
        pressAt(area, c.leftPress, Qt::LeftButton);
        // The colour changes between the presses, so the second press shows where it went.
        form->ColorGrid1->setForegroundIndex(9);
        moveTo(area, centreOf(77));
        pressAt(area, centreOf(77), c.second);
        releaseAt(area, centreOf(77), c.second);
        releaseAt(area, centreOf(77), Qt::LeftButton);

        EXPECT_FALSE(painted(77));
        if (c.holder >= 0) {
            EXPECT_EQ(cell(c.holder).Color, red);
        }
        for (int i = 0; i < cellIndex::Count; ++i)
            ASSERT_EQ(painted(i), i == c.holder) << "cell " << i;
    }
}

// Only the left button's release ends its capture.
TEST_F(WindowInputTest, AnotherButtonsReleaseKeepsTheLeftCapture)
{
    form->CheckBox1->setChecked(true);
    QWidget* area = form->GroupBox3;
    for (Qt::MouseButton second : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(second);
        form->grid().ClearAllCells();
        pressAt(area, centreOf(10), Qt::LeftButton);
        pressAt(area, centreOf(10), second);
        releaseAt(area, centreOf(10), second);
        moveTo(area, centreOf(11));
        moveTo(area, centreOf(12));
        EXPECT_TRUE(painted(10));
        EXPECT_FALSE(painted(11));
        EXPECT_FALSE(painted(12));

        releaseAt(area, centreOf(12), Qt::LeftButton);
        moveTo(area, centreOf(13));
        EXPECT_TRUE(painted(13));
    }
}

// A right or middle press anywhere in the window captures nothing: the moves that follow
// reach the cells under the pointer, which paint when "ziehend Zeichnen" is checked.
TEST_F(WindowInputTest, RightAndMiddleDragsFromOutsideTheMapAreaReachTheCells)
{
    struct Start {
        const char* name;
        QWidget* widget;
        QPoint pos;
    };
    const Start starts[] = {
        {"frame of Karte", form->GroupBox2, {16, 100}},
        {"panel", form->Panel1, {232, 400}},
    };
    QWidget* area = form->GroupBox3;
    for (const Start& start : starts) {
        QWidget* from = start.widget;
        ASSERT_EQ(form->childAt(inWindow(from, start.pos)), from) << start.name;
        for (bool drawing : {true, false}) {
            for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
                SCOPED_TRACE(testing::Message() << start.name << ", ziehend Zeichnen " << drawing << ", button "
                                                << button);
                form->CheckBox1->setChecked(drawing);
                form->grid().ClearAllCells();
                moveTo(from, start.pos);
                pressAt(from, start.pos, button);
                for (int index : {300, 301, 351})
                    moveTo(area, centreOf(index));
                releaseAt(area, centreOf(351), button);
                for (int index : {300, 301, 351})
                    EXPECT_EQ(painted(index), drawing) << "cell " << index;
                EXPECT_FALSE(painted(302));
            }
        }
    }
}

// The left button keeps its capture when it is pressed while another button is held:
// its press reaches the cell under the pointer, and the moves stay with that cell.
TEST_F(WindowInputTest, LeftPressDuringARightDragCapturesTheCellUnderThePointer)
{
    form->CheckBox1->setChecked(true);
    QWidget* area = form->GroupBox3;
    pressAt(form->GroupBox2, {16, 100}, Qt::RightButton);
    moveTo(area, centreOf(500));
    pressAt(area, centreOf(500), Qt::LeftButton);
    moveTo(area, centreOf(501));
    moveTo(form->Panel1, {232, 400});
    releaseAt(form->Panel1, {232, 400}, Qt::LeftButton);
    moveTo(area, centreOf(502));
    releaseAt(area, centreOf(502), Qt::RightButton);
    EXPECT_TRUE(painted(500));
    EXPECT_FALSE(painted(501));
    EXPECT_TRUE(painted(502));
}

// A right press on the picker leaves it no grab: a left press on the map area that follows
// paints the cell there and chooses no colour.
TEST_F(WindowInputTest, RightPressOnThePickerThenLeftPressOnTheMapArea)
{
    QWidget* area = form->GroupBox3;
    form->ColorGrid1->setForegroundIndex(5);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        form->grid().ClearAllCells();
        pressAt(form->ColorGrid1, {60, 60}, button);
        moveTo(area, centreOf(0));
        pressAt(area, centreOf(0), Qt::LeftButton);
        moveTo(area, centreOf(1));
        releaseAt(area, centreOf(1), Qt::LeftButton);
        releaseAt(area, centreOf(1), button);
        EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), 5);
        EXPECT_EQ(cell(0).Color, 0x800080u);
        EXPECT_TRUE(painted(0));
    }
}

// The same while the left button holds the picker: a press of another button on a cell,
// after the pointer has moved there, goes to the picker, which takes no other button, so
// no cell is painted. The move chose the swatch nearest the pointer, olive green above and
// right of the picker.
TEST_F(WindowInputTest, PressOnACellDuringALeftCaptureOfThePickerPaintsNothing)
{
    constexpr int olive = 3;
    QWidget* area = form->GroupBox3;
    for (Qt::MouseButton second : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(second);
        form->grid().ClearAllCells();
        form->ColorGrid1->setForegroundIndex(0);
        const QPoint swatch = form->ColorGrid1->swatchRect(9).center();
        moveTo(form->ColorGrid1, swatch);
        pressAt(form->ColorGrid1, swatch, Qt::LeftButton);
        ASSERT_EQ(form->ColorGrid1->ForegroundIndex(), 9);
        moveTo(area, centreOf(0));
        ASSERT_EQ(form->childAt(inWindow(area, centreOf(0))), area);
        EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), olive);
        pressAt(area, centreOf(0), second);
        releaseAt(area, centreOf(0), second);
        releaseAt(area, centreOf(0), Qt::LeftButton);

        EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), olive);
        for (int i = 0; i < cellIndex::Count; ++i)
            ASSERT_FALSE(painted(i)) << "cell " << i << " painted 0x" << std::hex << cell(i).Color;

        // The capture ended with the left release: the next press paints in olive green.
        pressAt(area, centreOf(0), second);
        releaseAt(area, centreOf(0), second);
        EXPECT_EQ(cell(0).Color, 0x008080u);
        EXPECT_TRUE(painted(0));
    }
}

// A fractional position lies in the pixel that contains it: a press or a move on the last
// sliver of a cell reaches that cell, and x under 1 reaches none.
TEST_F(WindowInputTest, FractionalPositionsHitThePixelThatHoldsThem)
{
    struct Case {
        QPointF pos;
        int cell;  // -1: none
    };
    const Case cases[] = {
        {{0.6, 10.0}, -1}, {{0.99, 10.0}, -1}, {{1.0, 10.0}, 0},   {{15.6, 10.0}, 0},  {{15.99, 10.0}, 0},
        {{16.4, 10.0}, 1}, {{5.0, 6.6}, -1},   {{5.0, 21.6}, 0},   {{750.6, 10.0}, 49}, {{740.0, 756.7}, 2499},
    };
    QWidget* area = form->GroupBox3;
    const QPointF origin = area->mapTo(form.get(), QPointF(0, 0));
    ulong timestamp = 0;
    const auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons held) {
        const QPointF local = origin + pos;
        // Far apart in time, so that no two presses make a double click.
        timestamp += 10000;
        qt_handleMouseEvent(form->windowHandle(), local, form->windowHandle()->mapToGlobal(local), held,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier,
                            int(timestamp));
        QApplication::processEvents();
    };
    for (const bool byMove : {false, true}) {
        form->CheckBox1->setChecked(byMove);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (byMove ? "move" : "press") << " at " << c.pos.x() << ","
                                            << c.pos.y());
            // From the strip above the grid, so that the next move is a move.
            send(QEvent::MouseMove, {300.5, 2.5}, {});
            form->grid().ClearAllCells();
            if (byMove) {
                send(QEvent::MouseMove, c.pos, {});
            } else {
                send(QEvent::MouseButtonPress, c.pos, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, c.pos, {});
            }
            for (int i = 0; i < cellIndex::Count; ++i)
                ASSERT_EQ(painted(i), i == c.cell) << "cell " << i;
        }
    }
}
