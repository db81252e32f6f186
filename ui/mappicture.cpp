#include "mappicture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <new>
#include <string>

#include <sys/mman.h>

#include <jpeglib.h>

namespace {

// libjpeg's own error handler ends the process. This one jumps back to the call that
// started libjpeg instead; warnings (damaged data that libjpeg would paper over with
// grey) count as errors, since our own pictures must decode cleanly.
struct ErrorHandler {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void fail(j_common_ptr info)
{
    auto* handler = reinterpret_cast<ErrorHandler*>(info->err);
    info->err->format_message(info, handler->message);
    std::longjmp(handler->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        fail(info);
}

struct Header {
    int width = 0;
    int height = 0;
    int components = 0;
};

// Reads the header and, when `image` is given, decodes into it (already allocated with
// the picture's size and format). Returns false with libjpeg's text in `message`.
// longjmp skips destructors, so nothing with a destructor may be created here between
// setjmp and the last libjpeg call.
bool runLibjpeg(const unsigned char* data, std::size_t size, Header& header, QImage* image,
                char (&message)[JMSG_LENGTH_MAX])
{
    jpeg_decompress_struct info;
    ErrorHandler handler;
    info.err = jpeg_std_error(&handler.pub);
    handler.pub.error_exit = fail;
    handler.pub.emit_message = onMessage;
    handler.message[0] = '\0';
    if (setjmp(handler.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, sizeof message, "%s", handler.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    header = {int(info.image_width), int(info.image_height), info.num_components};

    if (image) {
        info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        info.do_fancy_upsampling = TRUE;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[4];
            const int count = std::min<int>(4, int(info.output_height - info.output_scanline));
            for (int i = 0; i < count; ++i)
                rows[i] = image->scanLine(int(info.output_scanline) + i);
            jpeg_read_scanlines(&info, rows, JDIMENSION(count));
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

void freePixels(void* pixels)
{
    std::free(pixels);
}

[[noreturn]] void throwUnreadable(const char* reason)
{
    throw MapPictureError(std::string("Kartenbild nicht lesbar: ") + reason);
}

}  // namespace

QImage newPictureImage(QSize size, QImage::Format format)
{
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    void* pixels = std::aligned_alloc(hugePage, rounded);
    if (!pixels)
        throw std::bad_alloc();
    madvise(pixels, rounded, MADV_HUGEPAGE);  // only advice: without huge pages all still works
    return QImage(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, format, freePixels,
                  pixels);
}

MapPicture::MapPicture(const unsigned char* data, std::size_t size)
    : data_(data), bytes_(size)
{
    Header header;
    char message[JMSG_LENGTH_MAX];
    if (!runLibjpeg(data_, bytes_, header, nullptr, message))
        throwUnreadable(message);
    if (header.components != 1 && header.components != 3)
        throwUnreadable("weder Farbe noch Grau");
    size_ = {header.width, header.height};
    grey_ = header.components == 1;
}

const QImage& MapPicture::image()
{
    if (!image_.isNull())
        return image_;
    QImage decoded = newPictureImage(size_, grey_ ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    Header header;
    char message[JMSG_LENGTH_MAX];
    if (!runLibjpeg(data_, bytes_, header, &decoded, message))
        throwUnreadable(message);
    image_ = std::move(decoded);
    return image_;
}
