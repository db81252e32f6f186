/*
 * Makes the JPEG bytes and pictures the resource tests work on, and decodes a MapPicture in one
 * go. Tests usually draw a picture, encode it with the options under test and compare what comes
 * back.
 */
#include "tests/resources/testjpeg.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

QByteArray encodeJpeg(const QImage& image, const JpegOptions& options)
{
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage pixels = grey ? image : image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be set before the compressor is created. This stock one ends the
    // process on an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(pixels.width());
    info.image_height = JDIMENSION(pixels.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Goes by in_color_space, so that is set first. It also resets quality and sampling, so both
    // are set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (!grey) {
        // Written out for 1 as well, because libjpeg's default for colour is 2 x 2.
        const int factor = options.subsample2x2 ? 2 : 1;
        info.comp_info[0].h_samp_factor = factor;
        info.comp_info[0].v_samp_factor = factor;
    }
    info.restart_in_rows = options.restartRows;

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(pixels.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    // buffer and size are final only once compression has finished. libjpeg allocated the memory,
    // but freeing it is left to the caller, after the copy.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QImage standInMap(QSize size, bool grey, unsigned seed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A fixed seed gives the same sequence on each run.
    QRandomGenerator random(seed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    // For a width of 64 the frame's sides are at 4 and 4 + 55 = 59, each four pixels in from the
    // outermost column.
    painter.drawRect(QRect(QPoint(4, 4), size - QSize(9, 9)));
    for (int line = 0; line < 60; ++line) {
        QPainterPath path(QPointF(random.bounded(size.width()), random.bounded(size.height())));
        for (int step = 0; step < 40; ++step)
            path.lineTo(path.currentPosition() + QPointF(random.bounded(-12, 13), random.bounded(-12, 13)));
        const bool light = line % 4 == 0;
        painter.setPen(QPen(light ? QColor(170, 170, 170) : QColor(30, 30, 60), line % 7 == 0 ? 3 : 1));
        painter.drawPath(path);
    }
    painter.end();
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

QImage decodeWhole(const MapPicture& picture)
{
    // decodeInto() gets only an address, so the buffer must have the picture's own size and
    // format. An exception from it passes on to the test.
    QImage image(picture.size(), picture.format());
    picture.decodeInto(image.bits());
    return image;
}
