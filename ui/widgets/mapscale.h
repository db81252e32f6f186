#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTransform>

// How the map area's pictures and cells meet the screen's pixels. Qt lays the window out
// in design pixels and scales it by the device-pixel ratio, which may be fractional
// (1.25, 1.5); cells of 18.75 or 22.5 device pixels would come out 18 and 19, or 22 and 23,
// wide. The map area's content is drawn instead with one factor k / 15, k the whole number
// of device pixels per cell at or below the ratio, so that every cell is a square of
// k × k device pixels and the picture lies under the cells as at 100 %. What the factor
// leaves of the area at its right and bottom stays white.
//
// Its coordinates, "map pixels", are device pixels counted from the map area's top-left
// corner. The grid's corner (1, 7) in design pixels lies on the whole map pixel nearest
// to where the factor puts it; at k = 15 map pixels are design pixels.
class MapScale {
public:
    // The scale for device-pixel ratio `ratio`.
    explicit MapScale(qreal ratio);

    // k: the side of a cell in map pixels.
    int cellPixels() const { return cellPixels_; }
    qreal factor() const;
    // From design pixels of the map area to map pixels.
    QTransform fromDesign() const;
    // The cell's square in map pixels.
    QRect cellRect(int index) const;
    // Where a rectangle in design pixels lies in map pixels, rounded to whole ones.
    QRect toMapPixels(const QRect& design) const;
    // The design pixel of the map area shown by the map pixel that holds `point`.
    QPoint designPixelAt(QPointF point) const;

private:
    int cellPixels_;
    QPoint gridOrigin_;
};
