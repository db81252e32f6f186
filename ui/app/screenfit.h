#pragma once

#include "ui/app/zelloraapplication.h"

#include <QRect>
#include <QSize>

#include <memory>

// How the window meets screens that ask for more than 100 %, and screens too small for it.

// The scale to show a window of `outer` design pixels at, on a screen that asks for
// `systemScale` and has `available` device pixels free: the largest one at most what the
// system asks for at which the whole window fits, but never less than 100 %, where the
// window is too large anyway and brings scroll bars.
qreal fittedScale(qreal systemScale, QSize available, QSize outer);

// The application object, with every screen at the fitted scale for a window of `outer`
// design pixels. Qt takes a screen's scale only from its environment, and only when the
// application object is made, while only then can a screen be asked for its size: so the
// application is made, its screens are asked, and where one of them is not at its fitted
// scale, the application is made anew with each screen's scale in QT_SCREEN_SCALE_FACTORS.
// What the user set there, or in QT_SCALE_FACTOR, is what the system asks for, and it is
// theirs again once the application exists. Qt scales each window by the factor of the
// screen it is on, so a window that moves to another screen takes that screen's; a screen
// that comes later has what the system asks for, unless it had been there at start.
// `argc` and `argv` are handed to each application object alike, as to QApplication.
std::unique_ptr<ZelloraApplication> makeFittedApplication(int& argc, char** argv, QSize outer);

// Where a window stored at `stored` goes on a screen whose free area is `available`, both
// in the screen's logical pixels at `scale`: moved up and left from its stored place only
// as far as it must to fit, and made smaller only where it cannot fit at all. Qt rounds a
// window's position and size to device pixels each on its own, so the fit is reckoned in
// device pixels.
QRect placedOnScreen(const QRect& stored, const QRect& available, qreal scale);
