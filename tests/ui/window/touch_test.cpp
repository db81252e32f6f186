// Fingers on the window, as a touch screen or an interactive whiteboard reports them: on
// the map area each finger draws on its own; on the other controls a tap is a click.
#include "tests/ui/window/windowfixture.h"
#include "tests/ui/platformskips.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/widgets/mapscale.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/timage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QtMath>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <set>
#include <vector>

namespace {

constexpr TColor navy = 0x800000;
constexpr TColor red = 0x0000FF;
constexpr int redIndex = 9;

QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// Qt's Windows platform names a touch screen that is not built in, such as a classroom
// whiteboard, a touch pad; its points lie on the screen all the same.
// A pen on a tablet PC or a board: Qt makes mouse events of the tablet events that no
// widget takes, and a platform may pass the pen on as mouse events of its own.
const QPointingDevice* pen()
{
    static const QPointingDevice* device = [] {
        auto* p = new QPointingDevice(QStringLiteral("Stift"), 4711, QInputDevice::DeviceType::Stylus,
                                      QPointingDevice::PointerType::Pen,
                                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
        QWindowSystemInterface::registerInputDevice(p);
        return p;
    }();
    return device;
}

QPointingDevice* externalTouchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    return device;
}

// The centre of the cell in the given row and column, in the map area's design pixels.
QPoint centreAt(int row, int column)
{
    const cellIndex::Rect r = cellIndex::rect(cellIndex::of(row, column));
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// One finger: the step at which it goes down, and the positions it is reported at from
// then on, in design pixels, the first where it goes down; it lifts at its last position
// one step later.
struct Finger {
    int firstStep;
    std::vector<QPoint> reports;
};

// Counts the mouse events that reach a widget.
class MouseCounter : public QObject {
public:
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

class TouchTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        area = form->GroupBox3;
        form->ColorGrid1->setForegroundIndex(redIndex);
    }

    void TearDown() override
    {
        if (mouseHeld_)
            QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, {1, 1});
        WindowTest::TearDown();
    }

    QTest::QTouchEventWidgetSequence touch(QWidget* w) { return QTest::touchEvent(w, device); }

    // Where the map area shows a design pixel, in the widget's coordinates: on a scaled
    // screen its cells are drawn at a scale of their own (ui/widgets/mapscale.h).
    QPoint shown(QPoint design) const
    {
        const qreal ratio = area->devicePixelRatioF();
        const QPointF corner = QPointF(area->mapTo(form.get(), QPoint(0, 0))) * ratio;
        const QPointF cornerShift = QPointF(corner.toPoint()) - corner;
        const QPointF device = MapScale(ratio).fromDesign().map(QPointF(design) + QPointF(0.5, 0.5)) + cornerShift;
        return QPoint(qFloor(device.x() / ratio), qFloor(device.y() / ratio));
    }

    void tap(QWidget* w, QPoint pos)
    {
        touch(w).press(0, pos, w);
        touch(w).release(0, pos, w);
    }

    // Every finger reported at each step, as a touch screen does.
    void draw(const std::vector<Finger>& fingers)
    {
        int steps = 0;
        for (const Finger& f : fingers)
            steps = std::max(steps, f.firstStep + int(f.reports.size()) + 1);
        for (int step = 0; step < steps; ++step) {
            QTest::QTouchEventWidgetSequence event = touch(form.get());
            for (int id = 0; id < int(fingers.size()); ++id) {
                const Finger& f = fingers[size_t(id)];
                const int n = step - f.firstStep;
                if (n < 0 || n > int(f.reports.size()))
                    continue;
                if (n == 0)
                    event.press(id, shown(f.reports.front()), area);
                else if (n == int(f.reports.size()))
                    event.release(id, shown(f.reports.back()), area);
                else
                    event.move(id, shown(f.reports[size_t(n)]), area);
            }
        }
    }

    // Real mouse input on the window, positions in the map area's design pixels.
    void mouseMoveTo(QPoint pos) { QTest::mouseMove(form->windowHandle(), area->mapTo(form.get(), shown(pos))); }
    void mousePress(QPoint pos)
    {
        mouseHeld_ = true;
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, area->mapTo(form.get(), shown(pos)));
    }
    void mouseRelease(QPoint pos)
    {
        mouseHeld_ = false;
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, area->mapTo(form.get(), shown(pos)));
    }

    // A mouse event as the platform hands it to Qt, at a design pixel of the map area.
    void platformMouse(const QPointingDevice* from, Qt::MouseEventSource source, QEvent::Type type, QPoint pos,
                       Qt::MouseButtons held, Qt::MouseButton button = Qt::LeftButton)
    {
        const auto [local, global] = platformPosition(pos);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            form->windowHandle(), from, local, global, held, type == QEvent::MouseMove ? Qt::NoButton : button, type,
            Qt::NoModifier, source);
    }

    // The pen's tablet event as the platform hands it to Qt, at a design pixel, with the
    // buttons held (the tip on the screen is the left one).
    void penOnTablet(QPoint pos, Qt::MouseButtons held)
    {
        const auto [local, global] = platformPosition(pos);
        QWindowSystemInterface::handleTabletEvent(form->windowHandle(), pen(), local, global, held,
                                                  held ? 0.5 : 0.0, 0, 0, 0, 0, 0);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    // Where the platform reports a design pixel of the map area: in the window's device
    // pixels, which differ from Qt's on a scaled screen.
    std::pair<QPointF, QPointF> platformPosition(QPoint pos) const
    {
        QWindow* window = form->windowHandle();
        const QPoint logical = area->mapTo(form.get(), shown(pos));
        const qreal ratio = window->devicePixelRatio();
        return {QPointF(logical) * ratio, QPointF(window->mapToGlobal(logical)) * ratio};
    }

    std::set<int> paintedCells()
    {
        std::set<int> cells;
        for (int i = 0; i < cellIndex::Count; ++i)
            if (!cell(i).Transparent)
                cells.insert(i);
        return cells;
    }

    CellGridView* area = nullptr;
    QPointingDevice* device = touchScreen();

private:
    bool mouseHeld_ = false;
};

// The cells from (row, column) on, count of them, a step of (rowStep, columnStep) apart.
std::set<int> cellsFrom(int row, int column, int rowStep, int columnStep, int count)
{
    std::set<int> cells;
    for (int i = 0; i < count; ++i)
        cells.insert(cellIndex::of(row + i * rowStep, column + i * columnStep));
    return cells;
}

// Positions at the centres of the given columns of a row, or rows of a column.
std::vector<QPoint> alongRow(int row, std::initializer_list<int> columns)
{
    std::vector<QPoint> points;
    for (int column : columns)
        points.push_back(centreAt(row, column));
    return points;
}

std::vector<QPoint> alongColumn(int column, std::initializer_list<int> rows)
{
    std::vector<QPoint> points;
    for (int row : rows)
        points.push_back(centreAt(row, column));
    return points;
}

std::vector<QPoint> everyCellOfRow(int row, int firstColumn, int count)
{
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(centreAt(row, firstColumn + i));
    return points;
}

}  // namespace

// A finger going down on a cell presses it: the mode boxes decide the edit, as for a
// mouse press, and no mouse event reaches the map area besides.
TEST_F(TouchTest, TapPressesTheCellInEachMode)
{
    struct Mode {
        const char* name;
        QCheckBox* TForm1::*box;  // nullptr: no box checked
        Cell after;
    };
    const Mode modes[] = {
        {"none", nullptr, {red, false, "H"}},
        {"ziehend Zeichnen", &TForm1::CheckBox1, {red, false, "H"}},
        {"Hoch", &TForm1::CheckBox2, {clWhite, false, "H"}},
        {"Tief", &TForm1::CheckBox3, {clWhite, false, "T"}},
        {"Löschen", &TForm1::CheckBox4, {clWhite, true, ""}},
    };
    MouseCounter mouse;
    area->installEventFilter(&mouse);
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        if (mode.box)
            (form.get()->*mode.box)->setChecked(true);
        form->grid().ClearAllCells();
        form->grid().MarkCell(61, "H");
        form->grid().PaintCell(61, navy);
        const WindowSnapshot before = snapshot();
        QSignalSpy presses(area, &CellGridView::cellPressed);

        tap(area, shown(centreOf(61)));

        EXPECT_EQ(cell(61), mode.after);
        WindowSnapshot expected = before;
        expected.cells[61] = mode.after;
        EXPECT_EQ(differences(expected, snapshot()), "");
        EXPECT_EQ(presses.count(), 1);
        EXPECT_EQ(mouse.events, 0);
        if (mode.box)
            (form.get()->*mode.box)->setChecked(false);
    }
}

// A swipe across twenty cells: with "ziehend Zeichnen" it leaves the unbroken line of
// cells, also where the finger was reported only every few cells; without it only the
// first cell is pressed.
TEST_F(TouchTest, SwipePaintsTheLineOnlyWhileDrawing)
{
    struct Case {
        const char* name;
        std::vector<QPoint> reports;
        std::set<int> line;
    };
    const Case cases[] = {
        {"along a row, every cell", everyCellOfRow(10, 5, 20), cellsFrom(10, 5, 0, 1, 20)},
        {"along a row, skipping cells", alongRow(10, {5, 9, 16, 24}), cellsFrom(10, 5, 0, 1, 20)},
        {"backwards along a row in one jump", alongRow(3, {40, 21}), cellsFrom(3, 21, 0, 1, 20)},
        {"down a column, skipping cells", alongColumn(30, {2, 3, 11, 21}), cellsFrom(2, 30, 1, 0, 20)},
        {"diagonal, skipping cells", {centreAt(20, 10), centreAt(26, 16), centreAt(39, 29)},
         cellsFrom(20, 10, 1, 1, 20)},
        {"diagonal up and left, one jump", {centreAt(45, 45), centreAt(26, 26)}, cellsFrom(26, 26, 1, 1, 20)},
    };
    MouseCounter mouse;
    area->installEventFilter(&mouse);
    struct Run {
        const char* name;
        QPointingDevice* device;
        bool drawing;
    };
    const Run runs[] = {
        {"touch screen, ziehend Zeichnen", touchScreen(), true},
        {"touch screen, no box", touchScreen(), false},
        {"external touch screen, ziehend Zeichnen", externalTouchScreen(), true},
        {"external touch screen, no box", externalTouchScreen(), false},
    };
    for (const Run& run : runs) {
        device = run.device;
        form->CheckBox1->setChecked(run.drawing);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << run.name);
            form->grid().ClearAllCells();
            draw({{0, c.reports}});
            const QPoint first = c.reports.front();
            const std::set<int> expected =
                run.drawing ? c.line : std::set<int>{*cellIndex::at(first.x(), first.y())};
            EXPECT_EQ(paintedCells(), expected);
            for (int i : expected)
                EXPECT_EQ(cell(i), (Cell{red, false, ""})) << "cell " << i;
        }
    }
    EXPECT_EQ(mouse.events, 0);
}

// Two pupils at the board: each finger draws its own line, also when one goes down or
// lifts while the other moves, and a finger that went down on the strip outside the grid
// paints nothing until it lifts, whatever the other does.
TEST_F(TouchTest, FingersDrawEachOnTheirOwn)
{
    struct Case {
        const char* name;
        std::vector<Finger> fingers;
        std::set<int> painted;
    };
    const std::set<int> rowFive = cellsFrom(5, 0, 0, 1, 20);
    const std::set<int> rowThirty = cellsFrom(30, 10, 0, 1, 20);
    std::set<int> both = rowFive;
    both.insert(rowThirty.begin(), rowThirty.end());
    const Case cases[] = {
        {"two fingers together", {{0, alongRow(5, {0, 7, 13, 19})}, {0, alongRow(30, {29, 22, 15, 10})}}, both},
        {"the second goes down later, the first lifts earlier",
         {{0, alongRow(5, {0, 4, 9, 19})}, {2, alongRow(30, {10, 12, 20, 29})}}, both},
        {"one finger down on the strip above the grid",
         {{0, {{300, 3}, centreAt(0, 20), centreAt(4, 20), centreAt(9, 20)}}}, {}},
        {"one finger down on the strip left of the grid, one on the grid",
         {{0, {{0, 300}, centreAt(19, 5), centreAt(19, 30)}}, {0, alongRow(30, {10, 20, 29})}}, rowThirty},
    };
    form->CheckBox1->setChecked(true);
    MouseCounter mouse;
    area->installEventFilter(&mouse);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->grid().ClearAllCells();
        draw(c.fingers);
        EXPECT_EQ(paintedCells(), c.painted);
    }
    EXPECT_EQ(mouse.events, 0);
}

// X11 gives every touch a new id: the area forgets each finger as it lifts, and all of them
// when the system cancels the touches.
TEST_F(TouchTest, TheAreaForgetsLiftedFingers)
{
    form->CheckBox1->setChecked(true);
    int id = 0;
    for (int touchNumber = 0; touchNumber < 50; ++touchNumber) {
        const QPoint from = shown(centreAt(touchNumber % 50, 3));
        const QPoint to = shown(centreAt(touchNumber % 50, 9));
        touch(form.get()).press(++id, from, area);
        touch(form.get()).move(id, to, area);
        touch(form.get()).release(id, to, area);
        ASSERT_EQ(area->fingersDown(), 0) << "after touch " << touchNumber;
    }
    // Two pupils, one lifting while the other stays, then a third coming.
    const int first = id + 1;
    const int second = id + 2;
    const int third = id + 3;
    touch(form.get()).press(first, shown(centreAt(5, 5)), area).press(second, shown(centreAt(30, 30)), area);
    EXPECT_EQ(area->fingersDown(), 2);
    touch(form.get()).stationary(first).release(second, shown(centreAt(30, 30)), area);
    EXPECT_EQ(area->fingersDown(), 1);
    touch(form.get()).stationary(first).press(third, shown(centreAt(40, 40)), area);
    EXPECT_EQ(area->fingersDown(), 2);
    QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(
        form->windowHandle(), device);
    EXPECT_EQ(area->fingersDown(), 0);
}

// A finger leaves no capture behind, and takes none, and whatever is not a finger keeps
// the mouse's rules before any touch and after a swipe has ended: a move without a button
// paints the cell under it, a left drag only the pressed cell. A pen arrives as mouse events
// that Qt or the platform makes, which no guard against a finger's copy may drop.
TEST_F(TouchTest, MouseKeepsItsRulesAfterTouch)
{
    struct Pointer {
        const char* name;
        const QPointingDevice* device;  // nullptr: the pen's tablet events
        Qt::MouseEventSource source;
    };
    const Pointer pointers[] = {
        {"a mouse", QPointingDevice::primaryPointingDevice(), Qt::MouseEventNotSynthesized},
#if QT_CONFIG(tabletevent)
        // Only a Qt built with tablet events makes mouse events of them; the Qt built for
        // Windows here is not (Debian's source lacks its wintab part).
        {"a pen, its tablet events, of which Qt makes mouse events", nullptr, Qt::MouseEventNotSynthesized},
#endif
        {"a pen, as mouse events marked as made by Qt", pen(), Qt::MouseEventSynthesizedByQt},
        {"a pen, as mouse events the platform passes on", pen(), Qt::MouseEventNotSynthesized},
    };
    // As on X11 and macOS: the platform passes the pen on as tablet events alone, and Qt
    // makes mouse events of those that no widget takes.
    QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(false);
    const auto restore = qScopeGuard([] { QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(true); });
    form->CheckBox1->setChecked(true);
    for (const bool afterASwipe : {false, true}) {
        for (const Pointer& pointer : pointers) {
            SCOPED_TRACE(testing::Message() << pointer.name << (afterASwipe ? ", after a swipe" : ", before any touch"));
            const auto send = [&](QEvent::Type type, int row, int column, Qt::MouseButtons held) {
                if (pointer.device)
                    platformMouse(pointer.device, pointer.source, type, centreAt(row, column), held);
                else
                    penOnTablet(centreAt(row, column), held);
            };
            if (afterASwipe) {
                form->grid().ClearAllCells();
                draw({{0, alongRow(40, {0, 10})}});
                ASSERT_EQ(paintedCells(), cellsFrom(40, 0, 0, 1, 11));
            }

            form->grid().ClearAllCells();
            send(QEvent::MouseMove, 12, 12, Qt::NoButton);
            send(QEvent::MouseMove, 12, 13, Qt::NoButton);
            EXPECT_EQ(paintedCells(), (std::set<int>{cellIndex::of(12, 12), cellIndex::of(12, 13)}));

            form->grid().ClearAllCells();
            send(QEvent::MouseButtonPress, 20, 20, Qt::LeftButton);
            for (int column : {21, 22, 25})
                send(QEvent::MouseMove, 20, column, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, 20, 25, Qt::NoButton);
            EXPECT_EQ(paintedCells(), std::set<int>{cellIndex::of(20, 20)});
        }
    }
}

// Qt's Windows platform passes on the mouse that Windows makes of the primary finger,
// marked as made by the system, after the finger's own touch events: while the finger is
// down, after it lifted (a tap), or as a right-button press after the lift (a
// press-and-hold). Another platform may pass a mouse copy on as coming from the touch
// screen itself, unmarked or marked as made by Qt; such a copy here moves to each new
// place before it presses or releases there, as Qt sends a move of its own from the primary
// pointer first otherwise, which the map area cannot tell from the mouse's. The map area
// takes the finger alone, so nothing is pressed twice and no capture holds the pressed
// cell.
TEST_F(TouchTest, TheSystemsMouseCopyOfAFingerChangesNothing)
{
    struct Origin {
        const char* name;
        const QPointingDevice* device;
        Qt::MouseEventSource source;
        bool movesFirst;
    };
    const Origin origins[] = {
        {"the primary pointer, marked as made by the system", QPointingDevice::primaryPointingDevice(),
         Qt::MouseEventSynthesizedBySystem, false},
        {"the touch screen, unmarked", touchScreen(), Qt::MouseEventNotSynthesized, true},
        {"the touch screen, marked as made by Qt", touchScreen(), Qt::MouseEventSynthesizedByQt, true},
    };
    enum Kind { FingerDown, FingerMove, FingerUp, CopyPress, CopyMove, CopyRelease, CopyRightPress, CopyRightRelease };
    struct Step {
        Kind kind;
        int column;  // in row 10
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int lastMovedColumn;  // the line from column 5 on; 5: no move
    };
    const Case cases[] = {
        {"a swipe, each copy right after its touch",
         {{FingerDown, 5}, {CopyPress, 5}, {FingerMove, 9}, {CopyMove, 9}, {FingerMove, 14}, {CopyMove, 14},
          {FingerUp, 14}, {CopyRelease, 14}},
         14},
        {"a tap, its copy after the lift", {{FingerDown, 5}, {FingerUp, 5}, {CopyPress, 5}, {CopyRelease, 5}}, 5},
        {"a tap, its copy before the touch", {{CopyPress, 5}, {CopyRelease, 5}, {FingerDown, 5}, {FingerUp, 5}}, 5},
        {"a press and hold, a right-button press after the lift",
         {{FingerDown, 5}, {FingerUp, 5}, {CopyRightPress, 5}, {CopyRightRelease, 5}}, 5},
        {"a swipe, its copy after it ended",
         {{FingerDown, 5}, {FingerMove, 9}, {FingerMove, 14}, {FingerUp, 14}, {CopyPress, 5}, {CopyMove, 9},
          {CopyMove, 14}, {CopyRelease, 14}},
         14},
    };
    form->CheckBox1->setChecked(true);
    for (const Origin& origin : origins) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", the copy from " << origin.name);
            form->grid().ClearAllCells();
            QSignalSpy presses(area, &CellGridView::cellPressed);
            QSignalSpy moves(area, &CellGridView::cellMoved);
            for (const Step& step : c.steps) {
                const QPoint at = centreAt(10, step.column);
                const auto copy = [&](QEvent::Type type, Qt::MouseButtons held, Qt::MouseButton button) {
                    if (origin.movesFirst && type != QEvent::MouseMove)
                        platformMouse(origin.device, origin.source, QEvent::MouseMove, at, held ^ button);
                    platformMouse(origin.device, origin.source, type, at, held, button);
                };
                switch (step.kind) {
                case FingerDown: touch(form.get()).press(0, shown(at), area); break;
                case FingerMove: touch(form.get()).move(0, shown(at), area); break;
                case FingerUp: touch(form.get()).release(0, shown(at), area); break;
                case CopyPress: copy(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton); break;
                case CopyMove: copy(QEvent::MouseMove, Qt::LeftButton, Qt::NoButton); break;
                case CopyRelease: copy(QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton); break;
                case CopyRightPress: copy(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); break;
                case CopyRightRelease: copy(QEvent::MouseButtonRelease, Qt::NoButton, Qt::RightButton); break;
                }
            }

            ASSERT_EQ(presses.count(), 1);
            EXPECT_EQ(presses.at(0).at(0).toInt(), cellIndex::of(10, 5));
            std::vector<int> moved;
            for (const QList<QVariant>& move : moves)
                moved.push_back(move.at(0).toInt());
            std::vector<int> line;
            for (int column = 6; column <= c.lastMovedColumn; ++column)
                line.push_back(cellIndex::of(10, column));
            EXPECT_EQ(moved, line);

            mouseMoveTo(centreAt(20, 20));
            EXPECT_FALSE(cell(cellIndex::of(20, 20)).Transparent);
        }
    }
}

// Qt turns a tap on the other controls into a click, which does there what it always does.
TEST_F(TouchTest, TapOnACheckBoxTogglesItAndLocksTheOthers)
{
    QCheckBox* boxes[] = {form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4};
    for (QCheckBox* box : boxes) {
        SCOPED_TRACE(box->text().toStdString());
        tap(box, box->rect().center());
        EXPECT_TRUE(box->isChecked());
        for (QCheckBox* other : boxes) {
            if (other != box) {
                EXPECT_FALSE(other->isEnabled());
            }
        }
        tap(box, box->rect().center());
        EXPECT_FALSE(box->isChecked());
        for (QCheckBox* other : boxes)
            EXPECT_TRUE(other->isEnabled());
    }
}

TEST_F(TouchTest, TapOnASwatchChoosesTheDrawingColour)
{
    for (const int swatch : {5, 10}) {
        tap(form->ColorGrid1, form->ColorGrid1->swatchRect(swatch).center());
        EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), swatch);
    }
    tap(area, shown(centreOf(0)));
    EXPECT_EQ(cell(0).Color, 0x00FF00u);
}

TEST_F(TouchTest, TapsOpenTheRegionListAndChooseEuropa)
{
    ZELLORA_SKIP_IF(noSeatHere());
    RegionComboBox* combo = form->ComboBox1;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    tap(combo, arrow.center());
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    // A release right after the list opens belongs to the press that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint item = list->visualRect(combo->model()->index(1, 0)).center();
    tap(list->viewport(), item);

    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo->itemIndex(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("- Europa"));
    EXPECT_TRUE(form->europa->isVisible());
}

TEST_F(TouchTest, TapOnAllesLoeschenClearsTheDrawing)
{
    form->CheckBox1->setChecked(true);
    form->grid().PaintCell(7, red);
    form->grid().MarkCell(8, "T");
    tap(form->Button2, form->Button2->rect().center());
    EXPECT_EQ(paintedCells(), std::set<int>{});
    EXPECT_EQ(cell(8), (Cell{clWhite, true, ""}));
    EXPECT_FALSE(form->CheckBox1->isChecked());
}

// The menu opens on a tap on its title, and a tap on an item runs the command.
TEST_F(TouchTest, TapsOpenTheFileMenuAndChooseNew)
{
    ZELLORA_SKIP_IF(noSeatHere());
    form->CheckBox1->setChecked(true);
    form->grid().PaintCell(7, red);
    QMenuBar* bar = form->menuBar();
    tap(bar, bar->actionGeometry(form->Datei1->menuAction()).center());
    ASSERT_TRUE(form->Datei1->isVisible());
    // A release right after the menu opens belongs to the press that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    tap(form->Datei1, form->Datei1->actionGeometry(form->Neu1).center());

    EXPECT_FALSE(form->Datei1->isVisible());
    EXPECT_EQ(paintedCells(), std::set<int>{});
    EXPECT_FALSE(form->CheckBox1->isChecked());
}
