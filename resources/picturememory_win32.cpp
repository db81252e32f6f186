#include "resources/picturememory.h"

#include <algorithm>
#include <new>

#include <windows.h>

// Windows gives large pages only to programs holding the right to lock memory, which a
// user's program does not have; the memory is taken in whole pages of the usual size.
// A shrunk block keeps its address range reserved, but its unused pages are given back.

PictureMemory::PictureMemory(std::size_t bytes)
    : length_(std::max<std::size_t>(bytes, 1))
{
    data_ = static_cast<uchar*>(VirtualAlloc(nullptr, length_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!data_)
        throw std::bad_alloc();
}

PictureMemory::~PictureMemory()
{
    if (data_)
        VirtualFree(data_, 0, MEM_RELEASE);
}

void PictureMemory::shrink(std::size_t bytes)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t kept = std::max(page, (bytes + page - 1) / page * page);
    if (kept >= length_)
        return;
    VirtualFree(data_ + kept, length_ - kept, MEM_DECOMMIT);
    length_ = kept;
}

QImage PictureMemory::intoImage(QSize size, qsizetype bytesPerLine, QImage::Format format)
{
    uchar* data = data_;
    data_ = nullptr;
    return QImage(data, size.width(), size.height(), bytesPerLine, format,
                  [](void* memory) { VirtualFree(memory, 0, MEM_RELEASE); }, data);
}
