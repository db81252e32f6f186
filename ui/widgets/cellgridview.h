#pragma once

#include "model/cellgrid.h"

#include <QWidget>

#include <optional>

class TImage;

// The map area: white, then the visible map picture, then the 2,500 cells on top.
// It turns pointer input into presses and moves on cells, holding the pointer for the
// pressed cell while the left button is down, and repaints a cell when the grid says so.
class CellGridView : public QWidget {
    Q_OBJECT
public:
    // The map area's size: the grid and a strip around it that belongs to no cell.
    static constexpr QSize AreaSize{753, 757};

    CellGridView(CellGrid& grid, QWidget* parent);

    // The pictures lie under the cells, drawn in this order.
    void setPictures(QList<TImage*> pictures) { pictures_ = std::move(pictures); }

    // The side of a cell in device pixels on the screen the area is on now
    // (ui/widgets/mapscale.h); a picture shown there is prepared for it.
    int cellPixels() const;

signals:
    void cellPressed(int cellIndex);
    void cellMoved(int cellIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // How far the area's corner, in the window's device pixels, moves to the whole pixel
    // that map pixels start at.
    QPointF cornerShift() const;
    // The part of the widget that covers a rectangle of map pixels.
    QRect widgetRect(const QRect& mapPixels) const;
    // The design pixel of the map area under the pointer.
    QPoint designPixelAt(const QMouseEvent* event) const;
    void showCursorFor(const std::optional<int>& cell);

    const CellGrid& grid_;
    QList<TImage*> pictures_;
    QFont cellFont_;
    // While the left button is held after a press, every move goes to the pressed cell,
    // or to no cell when the press hit the strip outside the grid.
    // Qt workaround (checked on Qt 6.4.2): Qt's own capture, which the window's pointer
    // routing steers (ui/app/pointerrouting.h), delivers to the widget; which cell of the
    // widget holds the capture is kept here.
    bool leftCaptured_ = false;
    std::optional<int> capturedCell_;
    bool crossCursor_ = false;
};
