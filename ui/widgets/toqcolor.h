#pragma once

#include "model/tcolor.h"

#include <QColor>

// A TColor on the screen; TColor keeps red in its low byte.
inline QColor toQColor(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
