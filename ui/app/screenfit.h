#pragma once

#include <QRect>
#include <QSize>

// How the window meets screens that ask for more than 100 %, and screens too small for it.

// The scale to show a window of `outer` design pixels at, on a screen that asks for
// `systemScale` and has `available` device pixels free: the largest one at most what the
// system asks for at which the whole window fits, but never less than 100 %, where the
// window is too large anyway and brings scroll bars.
qreal fittedScale(qreal systemScale, QSize available, QSize outer);

// Gives every screen, and every screen that comes later, the fitted scale for a window of
// `outer` design pixels. Qt scales each window by the factor of the screen it is on, so
// a window that moves to another screen takes that screen's. Call it before any window
// exists.
void fitScreenScales(QSize outer);

// Where a window stored at `stored` goes on a screen whose free area is `available`, both
// in the screen's logical pixels at `scale`: moved up and left from its stored place only
// as far as it must to fit, and made smaller only where it cannot fit at all. Qt rounds a
// window's position and size to device pixels each on its own, so the fit is reckoned in
// device pixels.
QRect placedOnScreen(const QRect& stored, const QRect& available, qreal scale);
