#include "ui/widgets/pixelat.h"

#include <QMouseEvent>
#include <QtMath>

QPointF exactPosition(QPointF position, const QMouseEvent* event)
{
    // Where position already holds the fraction, the window position is that same
    // position, and adding the difference to its rounded value stays within the pixel.
    return position + (event->scenePosition() - event->scenePosition().toPoint());
}

QPoint pixelAt(QPointF position, const QMouseEvent* event)
{
    const QPointF exact = exactPosition(position, event);
    return QPoint(qFloor(exact.x()), qFloor(exact.y()));
}
