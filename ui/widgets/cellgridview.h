#pragma once

#include "model/cellgrid.h"
#include "model/cellindex.h"

#include <QStaticText>
#include <QWidget>

#include <map>
#include <optional>

class QTouchEvent;

class TImage;

// The map area: white, then the visible map picture, then the 2,500 cells on top.
// It turns pointer input into presses and moves on cells, holding the pointer for the
// pressed cell while the left button is down, and repaints a cell when the grid says so.
// Fingers on a touch screen are no pointer: each presses the cell it goes down on and
// moves over the cells on its way, on its own and holding nothing.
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

    // The fingers on the area now: a finger that lifted or was cancelled is forgotten, as
    // on X11 every touch has a new id.
    int fingersDown() const { return int(fingers_.size()); }

signals:
    void cellPressed(int cellIndex);
    void cellMoved(int cellIndex);

protected:
    bool event(QEvent* event) override;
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
    // The design pixel of the map area at an exact position in the widget.
    QPoint designPixelAt(QPointF position) const;
    void showCursorFor(const std::optional<int>& cell);
    void touchEvent(QTouchEvent* event);
    // Whether a mouse event is the window system's copy of a finger on the map area; the
    // finger itself arrives as a touch.
    // Qt workaround (Qt 6.4, read in its source; tried on no Windows touch screen): Qt's
    // Windows platform passes on the mouse that Windows makes of the primary finger,
    // marked as made by the system (and only a finger's), after the finger's touch events.
    bool madeFromAFinger(const QMouseEvent* event) const;
    // A mark's letters, laid out on their first paint.
    const QStaticText& markText(const std::string& mark);

    const CellGrid& grid_;
    QList<TImage*> pictures_;
    QFont cellFont_;
    // Each mark's letters laid out once: laying them out again in every paint was most
    // of the time a full map area took.
    std::map<std::string, QStaticText> markTexts_;
    // While the left button is held after a press, every move goes to the pressed cell,
    // or to no cell when the press hit the strip outside the grid.
    // Qt workaround (checked on Qt 6.4.2): Qt's own capture, which the window's pointer
    // routing steers (ui/app/pointerrouting.h), delivers to the widget; which cell of the
    // widget holds the capture is kept here.
    bool leftCaptured_ = false;
    std::optional<int> capturedCell_;
    bool crossCursor_ = false;
    // The fingers on the map area, by touch point id, with the place each was last
    // reported at; none for a finger that went down outside the grid, which moves over no
    // cell until it lifts.
    std::map<int, std::optional<cellIndex::Place>> fingers_;
};
