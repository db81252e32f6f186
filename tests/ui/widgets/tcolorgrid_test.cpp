// The colour picker: hit testing, choosing with the mouse, what it repaints and how
// it looks.
#include "ui/widgets/tcolorgrid.h"

#include "tests/ui/platformskips.h"
#include "ui/app/pointerrouting.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every region the picker paints.
class RecordingGrid : public TColorGrid {
public:
    using TColorGrid::TColorGrid;
    // Union of the exact regions of the paint events since settle() last cleared it, in the
    // picker's own coordinates.
    QRegion painted;
    int paintEvents = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The region, not its bounding rectangle: two swatches repainted diagonally apart must
        // stay two separate squares for the tests that compare them.
        painted += event->region();
        ++paintEvents;
        TColorGrid::paintEvent(event);
    }
};

// A picker of 100 × 100 inside a larger shown window, so that a drag can leave the
// picker and still be reported, as it does in the program's window; and, as there, the
// window's pointer routing chooses the widget that a press or move reaches.
class ColorGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
        edit = new QLineEdit(window.get());
        edit->setGeometry(0, 0, 40, 20);
        grid = new RecordingGrid(window.get());
        grid->setGeometry(50, 50, 100, 100);
        new PointerRouting(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        edit->setFocus();
        settle();
    }

    void TearDown() override
    {
        // Leave no button held for the next test.
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(window.get(), Qt::RightButton, {}, QPoint(5, 5));
    }

    // Lets every pending repaint happen and forgets what was painted.
    void settle()
    {
        // The records are cleared last, after the wait; cleared earlier, they could still take in
        // a repaint left over from the setup.
        QCoreApplication::processEvents();
        QTest::qWait(20);
        grid->painted = QRegion();
        grid->paintEvents = 0;
    }

    // Gives a repaint that is due the time to happen.
    void waitForRepaints() { QTest::qWait(20); }

    // Returns at the first paint event. A timeout leaves only this helper, so the test goes on to
    // its own expectations.
    void waitForPaint() { ASSERT_TRUE(QTest::qWaitFor([this] { return grid->paintEvents > 0; })); }

    // Owns the edit and the picker as its Qt children; the two raw pointers below are valid only
    // as long as it lives.
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    RecordingGrid* grid = nullptr;
};

// The index is row × 4 + column, with row and column each clamped to 0 to 3. So (150, 30) is
// column 3 of row 1, index 7, and (30, 500) is column 1 of row 3, index 13.
TEST_F(ColorGridTest, HitTestClampsEveryPointToASwatch)
{
    const struct {
        QPoint pos;
        int index;
    } cases[] = {
        {{24, 0}, 0},  {{25, 0}, 1},     {{99, 99}, 15},  {{0, 24}, 0},    {{0, 25}, 4},
        {{74, 50}, 10}, {{-5, -5}, 0},   {{150, 30}, 7},  {{60, -30}, 2},  {{-400, 60}, 8},
        {{30, 500}, 13}, {{500, 500}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x() << "," << c.pos.y());
        EXPECT_EQ(grid->indexAt(c.pos), c.index);
    }
}

TEST_F(ColorGridTest, LeftPressChoosesTheSwatchAndItsColour)
{
    EXPECT_EQ(grid->ForegroundIndex(), 0);
    EXPECT_EQ(grid->drawingColor(), 0x000000u);

    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(grid->ForegroundIndex(), 10);
    // A colour holds red in its lowest byte and blue in its highest; pure green reads the same in
    // either order.
    EXPECT_EQ(grid->drawingColor(), 0x00FF00u);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(60, 60));

    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(87, 37));
    EXPECT_EQ(grid->ForegroundIndex(), 7);
    EXPECT_EQ(grid->drawingColor(), 0xC0C0C0u);
}

// A fractional position lies in the pixel that contains it, for a press and for a drag,
// up to the picker's last pixel, which Qt alone gives to the window behind it: Qt 6.4
// rounds 99.6 to the pixel beyond, and Qt 6.8 ends the picker's area before 99.4.
TEST_F(ColorGridTest, FractionalPositionsChooseThePixelThatHoldsThem)
{
    const struct {
        QPointF pos;
        int index;
    } cases[] = {
        {{24.6, 0.0}, 0},   {{24.99, 24.99}, 0}, {{25.0, 0.0}, 1},
        {{74.6, 50.2}, 10}, {{12.0, 49.6}, 4},   {{99.4, 74.5}, 11},
        {{99.6, 99.7}, 15}, {{0.3, 99.5}, 12},
    };
    // Through the window, as the window system delivers them: Qt 6.4 hands the picker
    // rounded positions and keeps the fraction in the position within the window.
    int timestamp = 0;
    const auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QWindow* w = window->windowHandle();
        const QPointF local = grid->mapTo(window.get(), QPointF(0, 0)) + pos;
        timestamp += 10000;  // no double clicks
        qt_handleMouseEvent(w, local, w->mapToGlobal(local), held, button, type, Qt::NoModifier, timestamp);
        QCoreApplication::processEvents();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x() << "," << c.pos.y());
        grid->setForegroundIndex(c.index == 15 ? 14 : 15);
        send(QEvent::MouseButtonPress, c.pos, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(grid->ForegroundIndex(), c.index) << "press";
        send(QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, c.pos, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(grid->ForegroundIndex(), c.index) << "drag";
        send(QEvent::MouseButtonRelease, c.pos, Qt::LeftButton, Qt::NoButton);
    }
}

// Each coordinate is clamped on its own: (130, 37) keeps row 1 and takes column 3, index 7. The
// points leave the picker but stay in the 200 × 200 window; (-45, 90) is (5, 140) there.
TEST_F(ColorGridTest, LeftDragBeyondTheEdgesChoosesTheNearestEdgeSwatch)
{
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(12, 37));
    EXPECT_EQ(grid->ForegroundIndex(), 4);

    QTest::mouseMove(grid, QPoint(130, 37));
    EXPECT_EQ(grid->ForegroundIndex(), 7);
    QTest::mouseMove(grid, QPoint(60, -30));
    EXPECT_EQ(grid->ForegroundIndex(), 2);
    QTest::mouseMove(grid, QPoint(-45, 90));
    EXPECT_EQ(grid->ForegroundIndex(), 12);

    // Once the button is up, moves choose nothing.
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(-45, 90));
    QTest::mouseMove(grid, QPoint(60, 60));
    EXPECT_EQ(grid->ForegroundIndex(), 12);
}

TEST_F(ColorGridTest, RightAndMiddleButtonsChangeNothing)
{
    grid->setForegroundIndex(5);
    // Drops the repaint that setting swatch 5 causes, which would otherwise count against the
    // buttons.
    settle();

    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // The positions used here lie on or nearest to swatches 15, 0 and 7, so a choice by
        // mistake would show as a change from 5.
        QTest::mousePress(grid, button, {}, QPoint(80, 80));
        QTest::mouseMove(grid, QPoint(10, 10));
        QTest::mouseMove(grid, QPoint(130, 37));
        QTest::mouseRelease(grid, button, {}, QPoint(130, 37));
        QTest::mouseDClick(grid, button, {}, QPoint(80, 80));
    }
    // A repaint may come later than the call that asks for it, so a count of zero means something
    // only after a wait.
    waitForRepaints();
    EXPECT_EQ(grid->ForegroundIndex(), 5);
    EXPECT_EQ(grid->paintEvents, 0);
}

// Swatch 0 is chosen from the start; both the mouse and the setter must notice that nothing
// changes.
TEST_F(ColorGridTest, ChoosingTheChosenSwatchRepaintsNothing)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(20, 20));
    grid->setForegroundIndex(0);
    waitForRepaints();
    EXPECT_EQ(grid->ForegroundIndex(), 0);
    EXPECT_EQ(grid->paintEvents, 0);
}

TEST_F(ColorGridTest, AChangeRepaintsOnlyTheOldAndTheNewSwatch)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(60, 60));
    waitForPaint();
    // The choice went from swatch 0 to 10, at column 2 of row 2. Repainting the rectangle around
    // both would give 75 × 75 and fail.
    EXPECT_EQ(grid->painted, QRegion(0, 0, 25, 25) + QRegion(50, 50, 25, 25));

    settle();
    grid->setForegroundIndex(15);
    waitForPaint();
    EXPECT_EQ(grid->painted, QRegion(50, 50, 25, 25) + QRegion(75, 75, 25, 25));
}

TEST_F(ColorGridTest, APressLeavesTheKeyboardFocusWhereItWas)
{
    ZELLORA_SKIP_IF(noSeatHere());
    // Without the focus there beforehand, the check after the click would say nothing about the
    // press.
    ASSERT_TRUE(edit->hasFocus());
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(grid->hasFocus());
}

// 103 becomes 100 and 98 becomes 96, so swatches are 25 × 24 and the last one starts at (75, 72)
// with no pixels left over.
TEST_F(ColorGridTest, TrimsItsSizeToMultiplesOfFour)
{
    grid->resize(103, 98);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->size(), QSize(100, 96));
    EXPECT_EQ(grid->swatchRect(15), QRect(75, 72, 25, 24));
    EXPECT_EQ(grid->indexAt(QPoint(99, 95)), 15);
}

// A channel below 0x80 becomes 0xFF, any other 0x00: 0x7F8081 gives 0xFF0000. Plain inversion
// would turn 0x808080 into 0x7F7F7F, which could hardly be seen on it.
TEST(ColorGridMarker, InvertsEachChannelAtTheMiddle)
{
    const struct {
        TColor swatch;
        TColor marker;
    } cases[] = {
        {0x000000, 0xFFFFFF},  // black: white
        {0x0000FF, 0xFFFF00},  // red: aqua
        {0x800000, 0x00FFFF},  // navy: yellow
        {0x00FF00, 0xFF00FF},  // lime: fuchsia
        {0xC0C0C0, 0x000000},  // silver
        {0x808080, 0x000000},  // gray
        {0xFFFFFF, 0x000000},  // white
        {0x7F7F7F, 0xFFFFFF},  // just below the middle
        {0x7F8081, 0xFF0000},  // each channel on its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.swatch);
        EXPECT_EQ(TColorGrid::markerColor(c.swatch), c.marker);
    }
}

// Drawing, checked on a grab with colours for the frame that no swatch has.
class ColorGridLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        QPalette p = grid.palette();
        p.setColor(QPalette::Button, face);
        p.setColor(QPalette::Dark, shadow);
        p.setColor(QPalette::Light, highlight);
        grid.setPalette(p);
        grid.resize(100, 100);
    }

    // The pixels inside a swatch's 19 × 19 fill that differ from its colour.
    static QList<QPoint> markPixels(const QImage& image, QRect swatch, QColor fill)
    {
        QList<QPoint> found;
        // Leaves out the outline of one pixel and the bevel of two on each side: 25 - 2 × 3 = 19.
        const QRect inner = swatch.adjusted(3, 3, -3, -3);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                if (image.pixelColor(x, y) != fill)
                    found << QPoint(x, y);
        return found;
    }

    const QColor face{0x12, 0x34, 0x56};
    const QColor shadow{0x65, 0x43, 0x21};
    const QColor highlight{0xAB, 0xCD, 0xEF};
    TColorGrid grid;
};

// Swatch 0 is the chosen one, so no marker covers the fill of swatch 1, not even at its centre
// (37, 12).
TEST_F(ColorGridLook, SwatchHasOutlineSunkenBevelAndFill)
{
    const QImage image = grid.grab().toImage();
    const QColor maroon(0x80, 0x00, 0x00);
    // Swatch 1 spans x 25 to 49 and y 0 to 24.
    const struct {
        int x, y;
        QColor color;
    } pixels[] = {
        {25, 0, face},       {49, 24, face},      {37, 0, face},       {25, 12, face},
        {26, 1, shadow},     {27, 2, shadow},     {37, 1, shadow},     {26, 12, shadow},
        {37, 2, shadow},     {27, 12, shadow},    {48, 1, highlight},  {47, 2, highlight},
        {48, 12, highlight}, {37, 23, highlight}, {26, 23, highlight}, {37, 22, highlight},
        {28, 3, maroon},     {46, 21, maroon},    {37, 12, maroon},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(image.pixelColor(p.x, p.y), p.color);
    }
}

TEST_F(ColorGridLook, MarkerStandsCentredOnTheChosenSwatchOnly)
{
    const QColor black(0, 0, 0);
    const QColor purple(0x80, 0x00, 0x80);
    QImage image = grid.grab().toImage();

    const QList<QPoint> mark = markPixels(image, grid.swatchRect(0), black);
    // An empty mark would leave the box below null, and its centre would mean nothing.
    ASSERT_FALSE(mark.isEmpty());
    QRect box;
    int brightest = 0;
    for (QPoint p : mark) {
        box |= QRect(p, QSize(1, 1));
        // Only the brightest pixel is judged, as smoothed edges of the text may be darker.
        brightest = std::max(brightest, image.pixelColor(p).lightness());
    }
    // The middle of 25 pixels is 12; the tolerance allows for the shape of the glyph, which
    // depends on the font.
    EXPECT_NEAR(box.center().x(), 12, 2);
    EXPECT_NEAR(box.center().y(), 12, 2);
    EXPECT_GT(brightest, 200) << "white text on black";
    EXPECT_TRUE(markPixels(image, grid.swatchRect(5), purple).isEmpty());

    grid.setForegroundIndex(5);
    // The earlier image is a copy and doesn't follow the new choice, so the picker is grabbed
    // again.
    image = grid.grab().toImage();
    EXPECT_TRUE(markPixels(image, grid.swatchRect(0), black).isEmpty());
    EXPECT_FALSE(markPixels(image, grid.swatchRect(5), purple).isEmpty());
}

}  // namespace
