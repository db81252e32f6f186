#include "model/cellindex.h"
#include "ui/widgets/mapscale.h"

#include <QtMath>

#include <gtest/gtest.h>

namespace {

struct RatioCase {
    const char* name;
    qreal ratio;
    int cellPixels;
};

// The common scales, and the one a 1920 x 1080 screen at 125 % is fitted to.
const RatioCase ratios[] = {{"percent100", 1.0, 15},         {"percent125", 1.25, 18}, {"percent150", 1.5, 22},
                            {"percent175", 1.75, 26},        {"percent200", 2.0, 30},
                            {"fitted1080", 1080.0 / 903, 17}, {"percent120", 1.2, 18}};

class MapScaleAtRatio : public testing::TestWithParam<RatioCase> {};

// Every cell is a square of k x k map pixels, the grid's corner on a whole pixel near
// where the factor puts (1, 7), and neighbours touch without gap or overlap.
TEST_P(MapScaleAtRatio, CellsAreWholeSquaresOnAGridOfK)
{
    const MapScale scale(GetParam().ratio);
    const int k = GetParam().cellPixels;
    ASSERT_EQ(scale.cellPixels(), k);
    const QPoint corner = scale.cellRect(0).topLeft();
    EXPECT_NEAR(corner.x(), k / 15.0 * cellIndex::GridLeft, 0.5);
    EXPECT_NEAR(corner.y(), k / 15.0 * cellIndex::GridTop, 0.5);
    for (int index = 0; index < cellIndex::Count; ++index) {
        const QRect expected(corner + k * QPoint(cellIndex::column(index), cellIndex::row(index)), QSize(k, k));
        ASSERT_EQ(scale.cellRect(index), expected) << "cell " << index;
    }
}

// A pointer anywhere on a cell's square, its first and last map pixel included, hits that
// cell; the pixels just outside the grid hit none.
TEST_P(MapScaleAtRatio, EveryPixelOfACellsSquareHitsThatCell)
{
    const MapScale scale(GetParam().ratio);
    for (int index = 0; index < cellIndex::Count; ++index) {
        const QRect square = scale.cellRect(index);
        for (const QPoint corner : {square.topLeft(), square.bottomRight(), square.topRight(), square.bottomLeft()}) {
            const QPoint design = scale.designPixelAt(QPointF(corner) + QPointF(0.3, 0.7));
            ASSERT_EQ(cellIndex::at(design.x(), design.y()), index) << "cell " << index << " at " << corner.x()
                                                                    << "," << corner.y();
        }
    }
    const QRect first = scale.cellRect(0);
    const QRect last = scale.cellRect(cellIndex::Count - 1);
    for (const QPoint outside : {first.topLeft() - QPoint(1, 0), first.topLeft() - QPoint(0, 1),
                                 last.bottomRight() + QPoint(1, 0), last.bottomRight() + QPoint(0, 1)}) {
        const QPoint design = scale.designPixelAt(outside);
        EXPECT_EQ(cellIndex::at(design.x(), design.y()), std::nullopt) << outside.x() << "," << outside.y();
    }
}

// A picture's rectangle in design pixels lands where the factor puts it, whole pixels.
TEST_P(MapScaleAtRatio, DesignRectanglesScaleByTheCellFactor)
{
    const MapScale scale(GetParam().ratio);
    const qreal f = GetParam().cellPixels / 15.0;
    const QRect design(-23, 121, 780, 530);
    const QRect map = scale.toMapPixels(design);
    const QPointF exact = scale.fromDesign().map(QPointF(design.topLeft()));
    EXPECT_NEAR(map.left(), exact.x(), 0.5);
    EXPECT_NEAR(map.top(), exact.y(), 0.5);
    EXPECT_NEAR(map.width(), design.width() * f, 1.0);
    EXPECT_NEAR(map.height(), design.height() * f, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, MapScaleAtRatio, testing::ValuesIn(ratios),
                         [](const testing::TestParamInfo<RatioCase>& info) { return std::string(info.param.name); });

// At 100 % map pixels are design pixels, and a fractional pointer position belongs to the
// pixel it lies in.
TEST(MapScale, AtOneHundredPercentMapPixelsAreDesignPixels)
{
    const MapScale scale(1.0);
    EXPECT_TRUE(scale.fromDesign().isIdentity());
    for (const QPointF point : {QPointF(0, 0), QPointF(751.99, 6.5), QPointF(15.5, 21.99), QPointF(-0.5, 3)})
        EXPECT_EQ(scale.designPixelAt(point), QPoint(qFloor(point.x()), qFloor(point.y())));
}

}  // namespace
