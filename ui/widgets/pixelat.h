#pragma once

#include <QPoint>
#include <QPointF>

class QMouseEvent;

// The pixel that holds a position of the event (its position in the widget or on the
// screen). Scaled displays report fractional positions, and a point belongs to the pixel
// it lies in, never to the neighbour it is nearest to. Qt 6.4 rounds the positions it hands
// a widget to whole pixels and keeps the fraction only in the position within the window;
// Qt 6.8 keeps it in the widget's position too and rounds the one on the screen. Widgets
// and windows sit at whole pixels, so the window's fraction is every position's fraction.
QPoint pixelAt(QPointF position, const QMouseEvent* event);

// The same position with the fraction that Qt rounded away from it.
QPointF exactPosition(QPointF position, const QMouseEvent* event);
