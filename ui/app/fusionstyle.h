#pragma once

#include <QProxyStyle>

// Qt's Fusion style, as it looks, with two things of Qt's that the program's start pays
// for and the window never shows left out.
//
// Qt workaround (checked on Qt 6.4.2 and 6.8.2): Fusion stretches a picture over the whole
// of a group box, and a widget's painter scales pictures smoothly. Qt's raster engine
// blends such a drawing span by span, a span being a row of one rectangle of the clip, and
// from 96 spans on it hands them out in parts of 64 to a pool of threads that it starts for
// the purpose: the window's two frames made its first paint wait for 60 such hand-offs, a
// tenth of the time to it. Here the frames are drawn in stripes of one rectangle of the
// clip and at most 64 rows, which stay on the painting thread; a smooth scaling draws the
// same pixels whatever the clip.
//
// Qt's main window moves its central widget into place through an animation, of no time
// when nothing is docked, whenever the style animates widgets; the window has nothing to
// dock, so the style animates none and the widget is simply placed.
class FusionStyle : public QProxyStyle {
public:
    FusionStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
