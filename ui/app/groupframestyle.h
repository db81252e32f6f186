#pragma once

#include <QProxyStyle>

// Qt's Fusion style, with the frames of group boxes drawn in stripes, pixel for pixel as
// Fusion draws them.
//
// Qt workaround (checked on Qt 6.4.2 and 6.8.2): Fusion stretches a picture over the whole
// box, and a widget's painter scales pictures smoothly. Qt's raster engine blends such a
// drawing span by span, a span being a row of one rectangle of the clip, and from 96 spans
// on it hands them out in parts of 64 to a pool of threads that it starts for the purpose:
// the window's two frames made its first paint wait for 60 such hand-offs, a tenth of the
// time to it. Stripes of one rectangle of the clip and at most 64 rows stay on the
// painting thread, and a smooth scaling draws the same pixels whatever the clip.
class GroupFrameStyle : public QProxyStyle {
public:
    GroupFrameStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
