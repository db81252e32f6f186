#include "ui/app/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>

namespace {

// The logical offset, at most `wanted`, farthest from the free area's start whose window
// of `length` logical pixels still ends inside the `room` logical pixels of the area, in
// device pixels as Qt rounds both.
int offsetThatFits(int wanted, int length, int room, qreal scale)
{
    const int lastDevice = qRound(room * scale) - qRound(length * scale);
    // The largest whole x with qRound(x * scale) <= lastDevice.
    const int last = int(std::ceil((lastDevice + 0.5) / scale)) - 1;
    return std::max(0, std::min(wanted, last));
}

void fitScreenScale(QScreen* screen, QSize outer)
{
    const qreal system = screen->devicePixelRatio();
    const qreal fitted = fittedScale(system, screen->handle()->availableGeometry().size(), outer);
    if (fitted == system)
        return;
    // Qt workaround (checked on Qt 6.4.2): Qt offers no public way to choose a screen's
    // scale once the application exists, and before it exists no screen can be asked for
    // its size. Qt's own per-screen factor (what QT_SCREEN_SCALE_FACTORS sets) takes the
    // place of the one from the screen's DPI; a global factor still multiplies it.
    // Qt heeds per-screen factors only once one of them differs from 1: a factor of 1 is
    // given after another one.
    const qreal global = QHighDpiScaling::factor(static_cast<const QPlatformScreen*>(nullptr));
    if (qFuzzyCompare(fitted / global, qreal(1)))
        QHighDpiScaling::setScreenFactor(screen, 2);
    QHighDpiScaling::setScreenFactor(screen, fitted / global);
}

}  // namespace

qreal fittedScale(qreal systemScale, QSize available, QSize outer)
{
    if (systemScale <= 1)
        return systemScale;
    const qreal fits = std::min(qreal(available.width()) / outer.width(), qreal(available.height()) / outer.height());
    return std::clamp(fits, qreal(1), systemScale);
}

void fitScreenScales(QSize outer)
{
    for (QScreen* screen : QGuiApplication::screens())
        fitScreenScale(screen, outer);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp,
                     [outer](QScreen* screen) { fitScreenScale(screen, outer); });
}

QRect placedOnScreen(const QRect& stored, const QRect& available, qreal scale)
{
    const QSize size = stored.size().boundedTo(available.size());
    const int x = offsetThatFits(stored.left() - available.left(), size.width(), available.width(), scale);
    const int y = offsetThatFits(stored.top() - available.top(), size.height(), available.height(), scale);
    return QRect(available.topLeft() + QPoint(x, y), size);
}
