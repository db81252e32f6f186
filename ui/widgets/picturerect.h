#pragma once

#include <QRect>
#include <QSize>

// How a picture box fits its picture.
struct PictureFit {
    bool stretch = false;
    bool proportional = false;
    bool center = false;
};

// Where a picture of the given size is drawn inside its box, in the box's parent's
// coordinates. Pure arithmetic: the same inputs always give the same rectangle.
QRect PictureRect(QSize picture, const QRect& box, PictureFit fit);
