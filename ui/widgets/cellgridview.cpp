#include "ui/widgets/cellgridview.h"

#include "ui/widgets/mapscale.h"
#include "ui/widgets/pixelat.h"
#include "ui/widgets/timage.h"
#include "ui/widgets/toqcolor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <qdrawutil.h>

namespace {

// The map area's corner on the paint device, put on the device pixel it starts in, so
// that map pixels are the device's own.
QPoint wholePixel(QPointF corner)
{
    return QPoint(qRound(corner.x()), qRound(corner.y()));
}

}  // namespace

CellGridView::CellGridView(CellGrid& grid, QWidget* parent)
    : QWidget(parent), grid_(grid), cellFont_(font())
{
    cellFont_.setBold(true);
    setMouseTracking(true);
    // Accepted touch events also keep Qt from turning the first finger into a mouse.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    grid.setListener([this](int index) { update(widgetRect(MapScale(devicePixelRatioF()).cellRect(index))); });
}

int CellGridView::cellPixels() const
{
    return MapScale(devicePixelRatioF()).cellPixels();
}

QPointF CellGridView::cornerShift() const
{
    const QPointF corner = QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF();
    return QPointF(wholePixel(corner)) - corner;
}

QRect CellGridView::widgetRect(const QRect& mapPixels) const
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1)
        return mapPixels;
    const QRectF device = QRectF(mapPixels).translated(cornerShift());
    // A pixel more on each side: Qt rounds the rectangle to device pixels its own way.
    return QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QPoint CellGridView::designPixelAt(QPointF position) const
{
    const qreal ratio = devicePixelRatioF();
    // In device pixels from the corner's whole pixel.
    return MapScale(ratio).designPixelAt(position * ratio - cornerShift());
}

bool CellGridView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Whatever kind of device Qt names: on Windows a touch screen that is not built
        // in, such as a whiteboard, is a touch pad to Qt, with points on the screen.
        touchEvent(static_cast<QTouchEvent*>(event));
        return true;
    case QEvent::TouchCancel:
        fingers_.clear();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void CellGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    qDrawShadeRect(&painter, rect(), palette(), true);

    // The pictures and cells in map pixels (ui/widgets/mapscale.h).
    const QTransform toDevice = painter.deviceTransform();
    const QPoint corner = wholePixel(toDevice.map(QPointF(0, 0)));
    painter.setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) * toDevice.inverted());
    const QRect mapDirty = toDevice.mapRect(QRectF(dirty)).translated(-corner).toAlignedRect();
    // The ratio as the painter applies it: a widget rendered into an image of another
    // ratio is painted through a device that does not say so itself.
    const MapScale scale(toDevice.m11());
    for (TImage* picture : pictures_)
        picture->paint(painter, mapDirty, scale.cellPixels());

    painter.setFont(cellFont_);
    painter.setPen(palette().color(QPalette::WindowText));
    const int k = scale.cellPixels();
    const QPoint grid = scale.cellRect(0).topLeft();
    const int firstColumn = std::max(0, (mapDirty.left() - grid.x()) / k);
    const int lastColumn = std::min(cellIndex::Columns - 1, (mapDirty.right() - grid.x()) / k);
    const int firstRow = std::max(0, (mapDirty.top() - grid.y()) / k);
    const int lastRow = std::min(cellIndex::Rows - 1, (mapDirty.bottom() - grid.y()) / k);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = cellIndex::of(row, column);
            const Cell& cell = grid_.cell(index);
            const QRect square = scale.cellRect(index);
            if (!cell.Transparent)
                painter.fillRect(square, toQColor(cell.Color));
            if (!cell.Mark.empty()) {
                // The letters are laid out in design pixels and drawn by the font at the
                // scaled size, sharp at every factor.
                painter.save();
                painter.translate(square.topLeft());
                painter.scale(scale.factor(), scale.factor());
                // "H" and "T" fit in a cell, so nothing is clipped: a clip costs more
                // than the letters.
                painter.drawStaticText(0, 0, markText(cell.Mark));
                painter.restore();
            }
        }
    }
}

const QStaticText& CellGridView::markText(const std::string& mark)
{
    auto place = markTexts_.find(mark);
    if (place == markTexts_.end()) {
        QStaticText letters(QString::fromLatin1(mark));
        letters.setTextFormat(Qt::PlainText);
        place = markTexts_.emplace(mark, letters).first;
    }
    return place->second;
}

void CellGridView::mousePressEvent(QMouseEvent* event)
{
    if (madeFromAFinger(event))
        return;
    // While the left button holds the capture, a press of another button goes to the
    // holder: the pressed cell, or no cell after a left press on the strip.
    if (leftCaptured_ && event->button() != Qt::LeftButton) {
        if (capturedCell_)
            emit cellPressed(*capturedCell_);
        return;
    }
    const QPoint pos = designPixelAt(exactPosition(event->position(), event));
    const std::optional<int> cell = cellIndex::at(pos.x(), pos.y());
    if (event->button() == Qt::LeftButton) {
        leftCaptured_ = true;
        capturedCell_ = cell;
    }
    if (cell)
        emit cellPressed(*cell);
}

// The second press of a double click is a press like any other.
void CellGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void CellGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (madeFromAFinger(event))
        return;
    const QPoint pos = designPixelAt(exactPosition(event->position(), event));
    const std::optional<int> under = cellIndex::at(pos.x(), pos.y());
    showCursorFor(under);
    const std::optional<int> target = leftCaptured_ ? capturedCell_ : under;
    if (target)
        emit cellMoved(*target);
}

void CellGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (madeFromAFinger(event))
        return;
    if (event->button() == Qt::LeftButton) {
        leftCaptured_ = false;
        capturedCell_.reset();
    }
}

// A finger's moves paint as the mouse's do, and the cells between two reports as well:
// a finger moves too fast for a report in every cell it passes.
void CellGridView::touchEvent(QTouchEvent* event)
{
    event->accept();
    for (const QEventPoint& point : event->points()) {
        if (point.state() == QEventPoint::State::Stationary)
            continue;
        // From the screen position, which keeps the fraction of a pixel that a scaled
        // screen reports.
        const QPoint pos = designPixelAt(mapFromGlobal(point.globalPosition()));
        const std::optional<int> cell = cellIndex::at(pos.x(), pos.y());
        const cellIndex::Place place = cellIndex::placeAt(pos.x(), pos.y());
        if (point.state() == QEventPoint::State::Pressed) {
            fingers_[point.id()] = cell ? std::optional(place) : std::nullopt;
            if (cell)
                emit cellPressed(*cell);
            continue;
        }
        const auto finger = fingers_.find(point.id());
        if (finger == fingers_.end())
            continue;
        const bool lifted = point.state() == QEventPoint::State::Released;
        if (std::optional<cellIndex::Place>& last = finger->second) {
            if (place != *last) {
                for (const int passed : cellIndex::cellsOnLine(*last, place))
                    emit cellMoved(passed);
            } else if (cell && !lifted) {
                emit cellMoved(*cell);
            }
            last = place;
        }
        if (lifted)
            fingers_.erase(finger);
    }
}

bool CellGridView::madeFromAFinger(const QMouseEvent* event) const
{
    // By what Qt says of the event, not by whether a finger is down: Windows sends the
    // copy of a tap after the finger lifts, and a press-and-hold as a right-button press
    // after the lift. A pen reaches the area as mouse events that Qt makes of its tablet
    // events, or that the platform passes on unmarked, and draws as the mouse does.
    return event->source() == Qt::MouseEventSynthesizedBySystem
        || event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}

void CellGridView::showCursorFor(const std::optional<int>& cell)
{
    const bool cross = cell.has_value();
    if (cross == crossCursor_)
        return;
    crossCursor_ = cross;
    if (cross)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}
