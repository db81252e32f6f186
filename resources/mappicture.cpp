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

struct FrameHeader {
    QSize size;
    int components = 0;
};

// The size and the number of components from the JPEG frame header, read without libjpeg:
// at start only the sizes are needed, and asking libjpeg for them would page in a third of
// a megabyte of its code. libjpeg reads the whole header again when it decodes.
FrameHeader readFrameHeader(const unsigned char* data, std::size_t size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        throwUnreadable("kein JPEG");
    std::size_t at = 2;
    for (;;) {
        // A marker is 0xFF, perhaps more 0xFF as fill, and its code.
        if (at >= size || data[at] != 0xFF)
            throwUnreadable("Kopf beschädigt");
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            throwUnreadable("Kopf abgeschnitten");
        const unsigned char marker = data[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // markers without a segment
        if (marker == 0xD9 || marker == 0xDA)
            throwUnreadable("kein Bildkopf vor den Bilddaten");
        if (size - at < 2)
            throwUnreadable("Kopf abgeschnitten");
        const std::size_t length = std::size_t(data[at]) << 8 | data[at + 1];
        if (length < 2 || length > size - at)
            throwUnreadable("Kopf abgeschnitten");
        // The start of frame markers; C4, C8 and CC in their range are others.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 8)
                throwUnreadable("Bildkopf zu kurz");
            const int height = data[at + 3] << 8 | data[at + 4];
            const int width = data[at + 5] << 8 | data[at + 6];
            if (width == 0 || height == 0)
                throwUnreadable("leeres Bild");
            return {{width, height}, data[at + 7]};
        }
        at += length;
    }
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
    const FrameHeader header = readFrameHeader(data_, bytes_);
    if (header.components != 1 && header.components != 3)
        throwUnreadable("weder Farbe noch Grau");
    size_ = header.size;
    grey_ = header.components == 1;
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
