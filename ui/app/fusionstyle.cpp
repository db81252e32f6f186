#include "ui/app/fusionstyle.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

// The raster engine's part size; a drawing of fewer than 96 spans it blends on its own.
constexpr int stripeRows = 64;

} // namespace

FusionStyle::FusionStyle()
    : QProxyStyle(QStringLiteral("fusion"))
{
}

void FusionStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    // The window's share of the device, in device pixels; empty where the painter is not
    // painting a widget.
    const QRegion shown = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    if (element != PE_FrameGroupBox || shown.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QTransform toDevice = painter->deviceTransform();
    const QRegion frame = shown & toDevice.mapRect(QRectF(option->rect)).toAlignedRect();
    const QRegion clipped = painter->hasClipping() ? frame & toDevice.map(painter->clipRegion()) : frame;
    // The rectangles of the clip and of what the mapping of the clip may have left out
    // together cover the frame's share exactly once, so each pixel is blended once, through
    // the painter's own clip.
    const QTransform toLogical = toDevice.inverted();
    for (const QRegion& part : {clipped, frame - clipped}) {
        for (const QRect& rect : part) {
            for (int top = rect.top(); top <= rect.bottom(); top += stripeRows) {
                const QRect stripe(rect.left(), top, rect.width(), std::min(stripeRows, rect.bottom() + 1 - top));
                painter->save();
                painter->setClipRect(toLogical.mapRect(QRectF(stripe)), Qt::IntersectClip);
                QProxyStyle::drawPrimitive(element, option, painter, widget);
                painter->restore();
            }
        }
    }
}

int FusionStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == SH_Widget_Animation_Duration)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
