#include "resources/picturememory.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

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
