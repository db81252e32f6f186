#include "mappicture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <new>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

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

PictureMemory::PictureMemory(std::size_t bytes)
{
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    // Whole huge pages: the system backs only those with a huge page, and shrink() gives
    // back what is not used.
    length_ = std::max(hugePage, (bytes + hugePage - 1) / hugePage * hugePage);
    // Mapped with room to spare, then cut to a huge-page boundary at the start.
    const std::size_t spare = length_ + hugePage;
    void* mapped = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<uchar*>(mapped);
    data_ = reinterpret_cast<uchar*>((reinterpret_cast<std::uintptr_t>(start) + hugePage - 1) & ~(hugePage - 1));
    if (data_ > start)
        munmap(start, std::size_t(data_ - start));
    if (start + spare > data_ + length_)
        munmap(data_ + length_, std::size_t(start + spare - (data_ + length_)));
    madvise(data_, length_, MADV_HUGEPAGE);  // only advice: without huge pages all still works
}

PictureMemory::~PictureMemory()
{
    if (data_)
        munmap(data_, length_);
}

void PictureMemory::shrink(std::size_t bytes)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t kept = std::max(page, (bytes + page - 1) / page * page);
    if (kept >= length_)
        return;
    munmap(data_ + kept, length_ - kept);
    length_ = kept;
}

QImage PictureMemory::intoImage(QSize size, qsizetype bytesPerLine, QImage::Format format)
{
    struct Mapping {
        uchar* data;
        std::size_t length;
    };
    auto* mapping = new Mapping{data_, length_};
    data_ = nullptr;
    return QImage(mapping->data, size.width(), size.height(), bytesPerLine, format,
                  [](void* info) {
                      auto* m = static_cast<Mapping*>(info);
                      munmap(m->data, m->length);
                      delete m;
                  },
                  mapping);
}

qsizetype pictureBytesPerLine(int width, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    return ((qsizetype(width) * depth + 31) / 32) * 4;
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

QImage MapPicture::decodeInto(uchar* pixels) const
{
    QImage decoded(pixels, size_.width(), size_.height(), pictureBytesPerLine(size_.width(), format()), format());
    Header header;
    char message[JMSG_LENGTH_MAX];
    if (!runLibjpeg(data_, bytes_, header, &decoded, message))
        throwUnreadable(message);
    return decoded;
}

QImage MapPicture::decode() const
{
    const qsizetype bytesPerLine = pictureBytesPerLine(size_.width(), format());
    PictureMemory memory(std::size_t(bytesPerLine) * std::size_t(size_.height()));
    decodeInto(memory.data());
    return memory.intoImage(size_, bytesPerLine, format());
}
