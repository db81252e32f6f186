#include "ui/widgets/cellgridview.h"

#include "ui/widgets/pixelat.h"
#include "ui/widgets/qcolorof.h"
#include "ui/widgets/timage.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

QRect toQRect(const cellIndex::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

}  // namespace

CellGridView::CellGridView(CellGrid& grid, QWidget* parent)
    : QWidget(parent), grid_(grid), cellFont_(font())
{
    cellFont_.setBold(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    grid.setListener([this](int index) { update(toQRect(cellIndex::rect(index))); });
}

void CellGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    qDrawShadeRect(&painter, rect(), palette(), true);
    for (TImage* picture : pictures_)
        picture->paint(painter, dirty);

    painter.setFont(cellFont_);
    painter.setPen(palette().color(QPalette::WindowText));
    const int firstColumn = std::max(0, (dirty.left() - cellIndex::GridLeft) / cellIndex::Size);
    const int lastColumn = std::min(cellIndex::Columns - 1, (dirty.right() - cellIndex::GridLeft) / cellIndex::Size);
    const int firstRow = std::max(0, (dirty.top() - cellIndex::GridTop) / cellIndex::Size);
    const int lastRow = std::min(cellIndex::Rows - 1, (dirty.bottom() - cellIndex::GridTop) / cellIndex::Size);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = cellIndex::of(row, column);
            const Cell& cell = grid_.cell(index);
            const QRect square = toQRect(cellIndex::rect(index));
            if (!cell.Transparent)
                painter.fillRect(square, toQColor(cell.Color));
            if (!cell.Mark.empty())
                painter.drawText(square, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs,
                                 QString::fromLatin1(cell.Mark));
        }
    }
}

void CellGridView::mousePressEvent(QMouseEvent* event)
{
    // While the left button holds the capture, a press of another button goes to the
    // holder: the pressed cell, or no cell after a left press on the strip.
    if (leftCaptured_ && event->button() != Qt::LeftButton) {
        if (capturedCell_)
            emit cellPressed(*capturedCell_);
        return;
    }
    const QPoint pos = pixelAt(event->position(), event);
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
    const QPoint pos = pixelAt(event->position(), event);
    const std::optional<int> under = cellIndex::at(pos.x(), pos.y());
    showCursorFor(under);
    const std::optional<int> target = leftCaptured_ ? capturedCell_ : under;
    if (target)
        emit cellMoved(*target);
}

void CellGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        leftCaptured_ = false;
        capturedCell_.reset();
    }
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
