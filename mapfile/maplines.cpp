#include "mapfile/maplines.h"

#include "mapfile/mapfileerror.h"

#include <algorithm>

namespace {

// Counts the lines the text will split into, so the index is allocated once.
std::size_t countLines(std::string_view text)
{
    std::size_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++ends;
    }
    const bool tail = !text.empty() && text.back() != '\r' && text.back() != '\n';
    return ends + (tail ? 1 : 0);
}

}  // namespace

MapLines::MapLines(std::string text)
    : text_(std::move(text))
{
    if (text_.size() > Capacity)
        throw MapFileError::tooLarge();
    begins_.reserve(countLines(text_));

    // The line ends are squeezed out in place: the write position never passes the read
    // position, so no second copy of a text of up to Capacity bytes is needed.
    std::size_t out = 0;
    bool inLine = false;
    for (std::size_t in = 0; in < text_.size(); ++in) {
        const char c = text_[in];
        if (c == '\r' || c == '\n') {
            if (!inLine)
                begins_.push_back(static_cast<std::uint32_t>(out));
            inLine = false;
            if (c == '\r' && in + 1 < text_.size() && text_[in + 1] == '\n')
                ++in;
            continue;
        }
        if (!inLine) {
            begins_.push_back(static_cast<std::uint32_t>(out));
            inLine = true;
        }
        text_[out++] = c;
    }
    text_.resize(out);
}

void MapLines::append(std::string_view line)
{
    // Counted as the file would hold it, each line with its CR LF.
    if (text_.size() + 2 * begins_.size() + line.size() + 2 > Capacity)
        throw MapFileError::tooLarge();
    begins_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_ += line;
}

std::string_view MapLines::operator[](std::size_t position) const
{
    if (position >= begins_.size())
        return {};
    const std::size_t begin = begins_[position];
    const std::size_t end = position + 1 < begins_.size() ? begins_[position + 1] : text_.size();
    return std::string_view(text_).substr(begin, std::min(end - begin, MaxLineLength));
}
