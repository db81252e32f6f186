#include "ui/widgets/picturerect.h"

namespace {

// The scaled size keeping the picture's aspect ratio. The ratio is a double and every
// product or quotient is truncated toward zero, so the sizes match the stored layout to
// the pixel. On this platform the quotient is formed in double precision too, which
// makes `welt` (848 x 465 in a box of its own size) come out at 848 x 465, unscaled;
// an extended-precision quotient would have given 848 x 464.
QSize proportionalSize(QSize picture, QSize box)
{
    const double ratio = double(picture.width()) / double(picture.height());
    int width;
    int height;
    if (picture.width() > picture.height()) {
        width = box.width();
        height = int(box.width() / ratio);
        if (height > box.height()) {
            height = box.height();
            width = int(box.height() * ratio);
        }
    } else {
        height = box.height();
        width = int(box.height() * ratio);
        if (width > box.width()) {
            width = box.width();
            height = int(box.width() / ratio);
        }
    }
    return {width, height};
}

}  // namespace

QRect PictureRect(QSize picture, const QRect& box, PictureFit fit)
{
    const bool larger = picture.width() > box.width() || picture.height() > box.height();
    QSize drawn = picture;
    if (fit.stretch || (fit.proportional && larger))
        drawn = fit.proportional ? proportionalSize(picture, box.size()) : box.size();

    QPoint topLeft = box.topLeft();
    if (fit.center)
        topLeft += QPoint((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2);
    return {topLeft, drawn};
}
