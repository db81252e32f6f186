/*
 * Derives one scale and offset from a screen's pixel ratio, then sends rectangles forward through
 * that transform and points back through its inverse, so drawing and hit-testing agree.
 */
#include "ui/widgets/mapscale.h"

#include "model/cellindex.h"

#include <QtMath>

#include <algorithm>

namespace {

// A hair over the ratio's last bit, so that 1.2 read back as 1.19999… still gives 18.
int cellPixelsFor(qreal ratio)
{
    // At least 1, so the factor is never zero and the transform can be inverted. Ratio 1.25 gives
    // 18.75, hence 18.
    return std::max(1, qFloor(ratio * cellIndex::Size + 1e-6));
}

}  // namespace

// gridOrigin_ calls factor(), which reads cellPixels_, so cellPixels_ must stay declared first.
MapScale::MapScale(qreal ratio)
    : cellPixels_(cellPixelsFor(ratio)),
      gridOrigin_(qRound(factor() * cellIndex::GridLeft), qRound(factor() * cellIndex::GridTop))
{
}

qreal MapScale::factor() const
{
    return qreal(cellPixels_) / cellIndex::Size;
}

QTransform MapScale::fromDesign() const
{
    const qreal f = factor();
    // The offset puts the grid corner exactly on gridOrigin_: at k = 18, (1, 7) scales to (1.2,
    // 8.4) and is shifted to (1, 8).
    return QTransform(f, 0, 0, f, gridOrigin_.x() - f * cellIndex::GridLeft, gridOrigin_.y() - f * cellIndex::GridTop);
}

QRect MapScale::cellRect(int index) const
{
    const cellIndex::Rect design = cellIndex::rect(index);
    return toMapPixels(QRect(design.left, design.top, design.width, design.height));
}

QRect MapScale::toMapPixels(const QRect& design) const
{
    const QTransform t = fromDesign();
    const QPointF topLeft = t.map(QPointF(design.topLeft()));
    const QPointF end = t.map(QPointF(design.topLeft() + QPoint(design.width(), design.height())));
    // Edges are rounded, not sizes, so adjoining rectangles still meet; QRect's second corner is
    // inclusive, hence the - 1.
    return QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())), QPoint(qRound(end.x()) - 1, qRound(end.y()) - 1));
}

QPoint MapScale::designPixelAt(QPointF point) const
{
    // The centre of the map pixel, taken back to design pixels.
    const QPointF centre(qFloor(point.x()) + 0.5, qFloor(point.y()) + 0.5);
    const QPointF design = fromDesign().inverted().map(centre);
    return QPoint(qFloor(design.x()), qFloor(design.y()));
}
