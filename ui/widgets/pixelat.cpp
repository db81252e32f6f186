#include "ui/widgets/pixelat.h"

#include <QMouseEvent>
#include <QtMath>

QPoint pixelAt(QPointF position, const QMouseEvent* event)
{
    // Where position already holds the fraction, the window position is that same
    // position, and adding the difference to its rounded value stays within the pixel.
    const QPointF exact = position + (event->scenePosition() - event->scenePosition().toPoint());
    return QPoint(qFloor(exact.x()), qFloor(exact.y()));
}
