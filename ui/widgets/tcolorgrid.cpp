#include "ui/widgets/tcolorgrid.h"

#include "model/palette.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/pixelat.h"
#include "ui/widgets/toqcolor.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Columns = 4;
constexpr int Rows = 4;
constexpr int BevelWidth = 2;

}  // namespace

TColorGrid::TColorGrid(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TColorGrid::setForegroundIndex(int index)
{
    Q_ASSERT(index >= 0 && index < Palette::Count);
    if (index == foregroundIndex)
        return;
    update(swatchRect(foregroundIndex));
    const int previous = foregroundIndex;
    foregroundIndex = index;
    update(swatchRect(foregroundIndex));
    announceColorChoice(this, previous, foregroundIndex);
}

TColor TColorGrid::drawingColor() const
{
    return Palette::byIndex(foregroundIndex).color;
}

int TColorGrid::indexAt(QPoint pos) const
{
    const int x = std::clamp(pos.x(), 0, std::max(0, width() - 1));
    const int y = std::clamp(pos.y(), 0, std::max(0, height() - 1));
    const int swatchWidth = std::max(1, width() / Columns);
    const int swatchHeight = std::max(1, height() / Rows);
    // A hidden widget gets its resize event, and with it the trim to multiples of 4,
    // only when shown; until then the last column and row take the remainder.
    const int column = std::min(Columns - 1, x / swatchWidth);
    const int row = std::min(Rows - 1, y / swatchHeight);
    return row * Columns + column;
}

QRect TColorGrid::swatchRect(int index) const
{
    const int swatchWidth = width() / Columns;
    const int swatchHeight = height() / Rows;
    return QRect(index % Columns * swatchWidth, index / Columns * swatchHeight,
                 swatchWidth, swatchHeight);
}

TColor TColorGrid::markerColor(TColor swatch)
{
    TColor marker = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        if (((swatch >> shift) & 0xFF) < 128)
            marker |= TColor{0xFF} << shift;
    return marker;
}

void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < Palette::Count; ++i)
        drawSwatch(painter, i);

    painter.setPen(toQColor(markerColor(drawingColor())));
    painter.drawText(swatchRect(foregroundIndex), Qt::AlignCenter | Qt::TextDontClip,
                     QStringLiteral("VG"));
}

// Outline in the button face, a sunken bevel (shadow top and left, highlight bottom
// and right, the highlight winning the two corners where they meet), then the colour.
void TColorGrid::drawSwatch(QPainter& painter, int index) const
{
    QRect r = swatchRect(index);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);

    painter.fillRect(r, palette().color(QPalette::Button));
    r.adjust(1, 1, -1, -1);
    for (int ring = 0; ring < BevelWidth; ++ring) {
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, shadow);
        painter.fillRect(r.left(), r.top(), 1, r.height() - 1, shadow);
        painter.fillRect(r.right(), r.top(), 1, r.height(), highlight);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, highlight);
        r.adjust(1, 1, -1, -1);
    }
    painter.fillRect(r, toQColor(Palette::byIndex(index).color));
}

void TColorGrid::resizeEvent(QResizeEvent*)
{
    const int w = width() - width() % Columns;
    const int h = height() - height() % Rows;
    if (w != width() || h != height())
        resize(w, h);
}

void TColorGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setForegroundIndex(indexAt(pixelAt(event->position(), event)));
}

// Qt keeps sending moves to the pressed widget until every button is up, also from
// outside its bounds; only those with the left button held choose.
void TColorGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        setForegroundIndex(indexAt(pixelAt(event->position(), event)));
}
