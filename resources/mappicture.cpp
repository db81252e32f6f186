#include "resources/mappicture.h"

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

[[noreturn]] void throwUnreadable(const char* reason)
{
    throw MapPictureError(std::string("Kartenbild nicht lesbar: ") + reason);
}

// One decompression of a picture's bytes, its header read. Every call into libjpeg goes
// through run(), which turns libjpeg's errors into MapPictureError.
class Jpeg {
public:
    Jpeg(const unsigned char* data, std::size_t size)
    {
        info_.err = jpeg_std_error(&handler_.pub);
        handler_.pub.error_exit = fail;
        handler_.pub.emit_message = onMessage;
        handler_.message[0] = '\0';
        // A constructor that throws runs no destructor: what libjpeg made is given back here.
        try {
            run([this, data, size] {
                jpeg_create_decompress(&info_);
                jpeg_mem_src(&info_, data, static_cast<unsigned long>(size));
                jpeg_read_header(&info_, TRUE);
            });
        } catch (...) {
            jpeg_destroy_decompress(&info_);
            throw;
        }
    }
    Jpeg(const Jpeg&) = delete;
    Jpeg& operator=(const Jpeg&) = delete;
    ~Jpeg() { jpeg_destroy_decompress(&info_); }

    jpeg_decompress_struct& info() { return info_; }

    // longjmp skips destructors, so the step may create nothing that has one.
    template <typename Step>
    void run(Step step)
    {
        if (setjmp(handler_.jump))
            throwUnreadable(handler_.message);
        step();
    }

private:
    jpeg_decompress_struct info_{};  // all null until created, so that destroying is safe
    ErrorHandler handler_{};
};

}  // namespace

struct MapPictureLines::Decoder : Jpeg {
    using Jpeg::Jpeg;
};

MapPicture::MapPicture(const unsigned char* data, std::size_t size)
    : data_(data), bytes_(size)
{
    Jpeg jpeg(data_, bytes_);
    const jpeg_decompress_struct& info = jpeg.info();
    if (info.num_components != 1 && info.num_components != 3)
        throwUnreadable("weder Farbe noch Grau");
    size_ = {int(info.image_width), int(info.image_height)};
    grey_ = info.num_components == 1;
}

QImage MapPicture::decodeInto(uchar* pixels) const
{
    const qsizetype bytesPerLine = pictureBytesPerLine(size_.width(), format());
    MapPictureLines lines(*this);
    for (int y = 0; y < size_.height(); ++y)
        lines.read(pixels + y * bytesPerLine);
    return QImage(pixels, size_.width(), size_.height(), bytesPerLine, format());
}

MapPictureLines::MapPictureLines(const MapPicture& picture)
    : decoder_(std::make_unique<Decoder>(picture.data_, picture.bytes_))
{
    decoder_->run([&info = decoder_->info()] {
        info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        info.do_fancy_upsampling = TRUE;
        jpeg_start_decompress(&info);
    });
}

MapPictureLines::~MapPictureLines() = default;

void MapPictureLines::read(uchar* line)
{
    decoder_->run([&info = decoder_->info(), line] {
        JSAMPROW rows[1] = {line};
        jpeg_read_scanlines(&info, rows, 1);
        // After the last line the rest of the data is read too, so that damage there is
        // reported as well.
        if (info.output_scanline == info.output_height)
            jpeg_finish_decompress(&info);
    });
}
