#include "resources/smoothcopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// How the target pixels of one axis cover the source pixels: for each target pixel the
// first source pixel it touches, and the share of that one and the next taps - 1 that it
// covers (zero for those it does not reach).
struct Coverage {
    int taps = 0;
    std::vector<int> first;
    std::vector<float> shares;  // taps per target pixel
};

// Target pixels from .. from + count - 1 of `drawn` over `source` pixels. Counted in
// 1/drawn of a source pixel, target pixel t covers [t * source, (t + 1) * source), so
// every boundary is a whole number and the shares of each target pixel add up to one.
Coverage coverage(int source, int drawn, int from, int count)
{
    const qint64 s = source;
    const qint64 d = drawn;
    const auto firstOf = [&](int i) { return (from + i) * s / d; };
    const auto lastOf = [&](int i) { return ((from + i + 1) * s - 1) / d; };
    Coverage c;
    for (int i = 0; i < count; ++i)
        c.taps = std::max(c.taps, int(lastOf(i) - firstOf(i) + 1));
    c.first.resize(std::size_t(count));
    c.shares.assign(std::size_t(count) * std::size_t(c.taps), 0.0f);
    for (int i = 0; i < count; ++i) {
        const qint64 start = (from + i) * s;
        const qint64 end = start + s;
        // Near the end the taps start earlier, so that none reads past the last pixel.
        const int first = int(std::min<qint64>(firstOf(i), s - c.taps));
        c.first[std::size_t(i)] = first;
        for (int k = 0; k < c.taps; ++k) {
            const qint64 covered = std::min(end, (first + k + 1) * d) - std::max(start, (first + k) * d);
            if (covered > 0)
                c.shares[std::size_t(i) * std::size_t(c.taps) + std::size_t(k)] = float(covered) / float(s);
        }
    }
    return c;
}

// One target line across: each pixel the weighted sum of the source columns it covers,
// taken from `sums`, which holds the target line's rows already summed, at source columns
// from the first one covered. With fixedTaps the compiler unrolls the common cases; 0
// takes the taps from the coverage.
template <int channels, int fixedTaps>
void acrossColumns(const Coverage& columns, const float* sums, float* out)
{
    const int taps = fixedTaps ? fixedTaps : columns.taps;
    const int firstColumn = columns.first.front();
    const std::size_t width = columns.first.size();
    for (std::size_t x = 0; x < width; ++x) {
        const float* in = sums + (columns.first[x] - firstColumn) * channels;
        const float* shares = columns.shares.data() + x * std::size_t(taps);
        float sum[channels] = {};
        for (int k = 0; k < taps; ++k)
            for (int c = 0; c < channels; ++c)
                sum[c] += shares[k] * in[k * channels + c];
        for (int c = 0; c < channels; ++c)
            out[x * channels + c] = sum[c];
    }
}

template <int channels>
void acrossColumns(const Coverage& columns, const float* sums, float* out)
{
    switch (columns.taps) {
    case 1:
        return acrossColumns<channels, 1>(columns, sums, out);
    case 2:
        return acrossColumns<channels, 2>(columns, sums, out);
    case 3:
        return acrossColumns<channels, 3>(columns, sums, out);
    default:
        return acrossColumns<channels, 0>(columns, sums, out);
    }
}

}  // namespace

QImage smoothCopy(const MapPicture& picture, QSize drawn, QRect part)
{
    // An empty part covers no source pixel to start the columns from.
    if (part.isEmpty())
        return {};
    const QImage::Format format = picture.format();
    const int channels = format == QImage::Format_Grayscale8 ? 1 : 3;
    const QSize size = picture.size();
    const Coverage columns = coverage(size.width(), drawn.width(), part.left(), part.width());
    const Coverage rows = coverage(size.height(), drawn.height(), part.top(), part.height());
    // Rows are summed first, over the columns that the part covers only.
    const int firstColumn = columns.first.front();
    const std::size_t spanValues = std::size_t(columns.first.back() + columns.taps - firstColumn) * std::size_t(channels);

    // The last rows.taps decoded lines; line r lies in slot r % rows.taps.
    const std::size_t lineBytes = std::size_t(size.width()) * std::size_t(channels);
    std::vector<uchar> lines(lineBytes * std::size_t(rows.taps));
    std::vector<float> sums(spanValues);
    std::vector<float> across(std::size_t(part.width()) * std::size_t(channels));

    const qsizetype bytesPerLine = pictureBytesPerLine(part.width(), format);
    const std::size_t copyBytes = std::size_t(bytesPerLine) * std::size_t(part.height());
    PictureMemory copy(copyBytes);
    MapPictureLines decoder(picture);
    int decoded = 0;
    for (int y = 0; y < part.height(); ++y) {
        const int first = rows.first[std::size_t(y)];
        for (; decoded < first + rows.taps; ++decoded)
            decoder.read(lines.data() + std::size_t(decoded % rows.taps) * lineBytes);

        uchar* out = copy.data() + y * bytesPerLine;
        if (rows.taps == 1 && columns.taps == 1) {
            // Every kept pixel lies inside one source pixel (the same size, or enlarged by a
            // whole factor): it is that pixel, with nothing to average.
            const uchar* line = lines.data() + std::size_t(first % rows.taps) * lineBytes;
            for (std::size_t x = 0; x < columns.first.size(); ++x)
                std::memcpy(out + x * std::size_t(channels), line + std::size_t(columns.first[x]) * std::size_t(channels),
                            std::size_t(channels));
            continue;
        }
        bool summed = false;
        for (int k = 0; k < rows.taps; ++k) {
            const float share = rows.shares[std::size_t(y) * std::size_t(rows.taps) + std::size_t(k)];
            if (share == 0.0f)
                continue;
            const uchar* line = lines.data() + std::size_t((first + k) % rows.taps) * lineBytes +
                                std::size_t(firstColumn) * std::size_t(channels);
            if (summed) {
                for (std::size_t i = 0; i < spanValues; ++i)
                    sums[i] += share * float(line[i]);
            } else {
                for (std::size_t i = 0; i < spanValues; ++i)
                    sums[i] = share * float(line[i]);
                summed = true;
            }
        }
        if (channels == 1)
            acrossColumns<1>(columns, sums.data(), across.data());
        else
            acrossColumns<3>(columns, sums.data(), across.data());
        // Rounded in a loop of its own, which the compiler turns into vector code. The
        // shares add up to one, so a sum stays within a hair of 255.
        for (std::size_t i = 0; i < across.size(); ++i)
            out[i] = uchar(int(across[i] + 0.5f));
    }
    // A huge page only partly used would stay whole.
    return keptPicture(copy, part.size(), format);
}
