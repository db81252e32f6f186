#include "resources/mappicture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <string>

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

[[noreturn]] void throwUnreadable(const char* reason)
{
    throw MapPictureError(std::string("Kartenbild nicht lesbar: ") + reason);
}

}  // namespace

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

QImage MapPicture::decodeInto(uchar* pixels) const
{
    QImage decoded(pixels, size_.width(), size_.height(), pictureBytesPerLine(size_.width(), format()), format());
    Header header;
    char message[JMSG_LENGTH_MAX];
    if (!runLibjpeg(data_, bytes_, header, &decoded, message))
        throwUnreadable(message);
    return decoded;
}
