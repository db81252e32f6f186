// The program's placement and decoding rely on each embedded picture's exact
// size and JPEG kind; a remade picture that breaks this must fail here. The
// pictures at twice the size must be the same maps, drawn at the same place.

#include "resources/embeddedmaps.h"
#include "tests/resources/testjpeg.h"

#include <QPainter>
#include <QResource>
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Header {
    int width = 0;
    int height = 0;
    int components = 0;
    int lumaH = 0, lumaV = 0;
    bool chromaFull = true; // every chroma component samples 1 x 1
    int precision = 0;
    bool progressive = false;
    bool arithmetic = false;
    bool firstScanHasAll = false;
    unsigned restartInterval = 0;
    bool jfif = false;
};

struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jumpOut(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}

std::optional<Header> readHeader(QByteArrayView bytes)
{
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jumpOut;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);

    Header h;
    h.width = cinfo.image_width;
    h.height = cinfo.image_height;
    h.components = cinfo.num_components;
    h.lumaH = cinfo.comp_info[0].h_samp_factor;
    h.lumaV = cinfo.comp_info[0].v_samp_factor;
    for (int c = 1; c < cinfo.num_components; ++c)
        h.chromaFull = h.chromaFull && cinfo.comp_info[c].h_samp_factor == 1
            && cinfo.comp_info[c].v_samp_factor == 1;
    h.precision = cinfo.data_precision;
    h.progressive = cinfo.progressive_mode;
    h.arithmetic = cinfo.arith_code;
    h.firstScanHasAll = cinfo.comps_in_scan == cinfo.num_components;
    h.restartInterval = cinfo.restart_interval;
    h.jfif = cinfo.saw_JFIF_marker;
    jpeg_destroy_decompress(&cinfo);
    return h;
}

// The frame marker and the number of scans, found by walking the segments:
// libjpeg's header does not tell SOF0 (baseline) from SOF1.
struct Markers {
    int frame = 0;
    int scans = 0;
};

Markers walkMarkers(QByteArrayView bytes)
{
    Markers m;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 2; // after SOI
    while (i + 4 <= n && p[i] == 0xFF) {
        const int marker = p[i + 1];
        const int length = (p[i + 2] << 8) | p[i + 3];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            m.frame = marker;
        i += 2 + length;
        if (marker == 0xDA) {
            ++m.scans;
            // Skip entropy-coded data: stuffed 0xFF00 and restart markers belong to it.
            while (i + 1 < n && !(p[i] == 0xFF && p[i + 1] != 0x00 && (p[i + 1] < 0xD0 || p[i + 1] > 0xD7)))
                ++i;
            if (i + 1 < n && p[i + 1] == 0xD9)
                break;
        }
    }
    return m;
}

struct Expected {
    const char* name;
    int width;
    int height;
    int components;
    int lumaSampling; // 1: no chroma subsampling, 2: 2 x 2
    bool restarts;
    bool jfif;
};

const Expected kPictures[] = {
    {"europa", 753, 808, 3, 1, true, false},
    {"welt", 848, 465, 3, 1, true, false},
    {"sachsen", 929, 775, 3, 1, true, false},
    {"deutschland", 1012, 1246, 3, 2, false, true},
    {"floeha", 1265, 861, 1, 1, false, true},
};

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.name;
}

// The pictures as the program shows them, and each drawn again at twice the
// size for high-density screens: the same JPEG kind, twice the width and height.
struct Scale {
    int factor;
    const char* folder;
    QByteArrayView (*jpeg)(const QString& name);
};

const Scale kScales[] = {
    {1, "", mapPictureJpeg},
    {2, "2x/", mapPictureJpeg2x},
};

void PrintTo(const Scale& s, std::ostream* os)
{
    *os << s.factor << "x";
}

class MapPicture : public testing::TestWithParam<std::tuple<Expected, Scale>> {
protected:
    const Expected& expected() const { return std::get<0>(GetParam()); }
    const Scale& scale() const { return std::get<1>(GetParam()); }
    QByteArrayView jpeg() const { return scale().jpeg(expected().name); }
};

TEST_P(MapPicture, IsEmbeddedUncompressed)
{
    const QResource resource(QStringLiteral(":/maps/%1%2.jpg").arg(scale().folder, expected().name));
    ASSERT_TRUE(resource.isValid());
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);

    const QByteArrayView bytes = jpeg();
    ASSERT_EQ(bytes.size(), resource.size());
    ASSERT_GT(bytes.size(), 4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
}

TEST_P(MapPicture, HasTheSizeAndKindTheProgramExpects)
{
    const Expected& e = expected();
    const auto h = readHeader(jpeg());
    ASSERT_TRUE(h.has_value()) << "not a readable JPEG";
    EXPECT_EQ(h->width, e.width * scale().factor);
    EXPECT_EQ(h->height, e.height * scale().factor);
    EXPECT_EQ(h->components, e.components);
    EXPECT_EQ(h->precision, 8);
    EXPECT_FALSE(h->progressive);
    EXPECT_FALSE(h->arithmetic);
    EXPECT_TRUE(h->firstScanHasAll);
    EXPECT_EQ(h->jfif, e.jfif);
    EXPECT_EQ(h->restartInterval > 0, e.restarts);
    if (e.components == 3) {
        EXPECT_EQ(h->lumaH, e.lumaSampling);
        EXPECT_EQ(h->lumaV, e.lumaSampling);
        EXPECT_TRUE(h->chromaFull);
    }
}

TEST_P(MapPicture, IsOneBaselineScan)
{
    const Markers m = walkMarkers(jpeg());
    EXPECT_EQ(m.frame, 0xC0);
    EXPECT_EQ(m.scans, 1);
}

QImage decoded(QByteArrayView jpeg)
{
    return decodeWhole(::MapPicture(reinterpret_cast<const uchar*>(jpeg.data()), size_t(jpeg.size())));
}

TEST_P(MapPicture, DecodesWithoutWarnings)
{
    QImage image;
    ASSERT_NO_THROW(image = decoded(jpeg()));
    EXPECT_EQ(image.size(), QSize(expected().width, expected().height) * scale().factor);
}

INSTANTIATE_TEST_SUITE_P(AllFive, MapPicture, testing::Combine(testing::ValuesIn(kPictures), testing::ValuesIn(kScales)),
    [](const testing::TestParamInfo<std::tuple<Expected, Scale>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param).factor) + "x";
    });

TEST(MapPictureJpeg, UnknownNameGivesNoBytes)
{
    for (const auto jpeg : {mapPictureJpeg, mapPictureJpeg2x}) {
        EXPECT_TRUE(jpeg("mond").isEmpty());
        EXPECT_TRUE(jpeg("").isEmpty());
    }
    // A name that reaches into the other set is no name of a picture.
    EXPECT_TRUE(mapPictureJpeg("2x/europa").isEmpty());
    EXPECT_TRUE(mapPictureJpeg2x("../europa").isEmpty());
    EXPECT_FALSE(readHeader(QByteArrayView("not a jpeg")).has_value());
}

// The mean absolute difference per channel, in levels of 255, of the channel
// that differs most. Both images have the same size and format.
double worstChannelDifference(const QImage& a, const QImage& b)
{
    const int channels = a.format() == QImage::Format_Grayscale8 ? 1 : 3;
    std::vector<double> sums(channels);
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int i = 0; i < a.width() * channels; ++i)
            sums[i % channels] += std::abs(p[i] - q[i]);
    }
    return *std::max_element(sums.begin(), sums.end()) / (double(a.width()) * a.height());
}

// A 2x picture scaled down with smoothing, as the program draws it on a
// high-density screen, against the 1x picture. Measured on the pictures as made: 0.39
// (sachsen) to 1.11 (europa, whose thin borders differ most between being
// drawn small and being averaged down). Moved by one 1x pixel (two 2x pixels)
// they measure 4.1 to 8.6, another map 14 or more.
constexpr double kMostDifference = 2.0;

struct Likeness {
    const char* name;     // the 1x picture
    const char* drawnAs;  // whose 2x picture is held against it
    QPoint moved;         // first moved by this much, in 2x pixels (right and down)
    bool alike;
};

const Likeness kLikenesses[] = {
    {"europa", "europa", {0, 0}, true},
    {"europa", "europa", {2, 0}, false},
    {"europa", "europa", {0, 2}, false},
    {"welt", "welt", {0, 0}, true},
    {"welt", "welt", {2, 0}, false},
    {"welt", "welt", {0, 2}, false},
    {"sachsen", "sachsen", {0, 0}, true},
    {"sachsen", "sachsen", {2, 0}, false},
    {"sachsen", "sachsen", {0, 2}, false},
    {"deutschland", "deutschland", {0, 0}, true},
    {"deutschland", "deutschland", {2, 0}, false},
    {"deutschland", "deutschland", {0, 2}, false},
    {"floeha", "floeha", {0, 0}, true},
    {"floeha", "floeha", {2, 0}, false},
    {"floeha", "floeha", {0, 2}, false},
    {"sachsen", "deutschland", {0, 0}, false},
    {"welt", "europa", {0, 0}, false},
};

void PrintTo(const Likeness& l, std::ostream* os)
{
    *os << l.name << " against " << l.drawnAs << " 2x moved " << l.moved.x() << "," << l.moved.y();
}

class TwiceTheSize : public testing::TestWithParam<Likeness> {};

TEST_P(TwiceTheSize, ScaledDownMatchesOnlyTheSameMapInTheSamePlace)
{
    const Likeness& l = GetParam();
    const QImage small = decoded(mapPictureJpeg(l.name));
    const QImage large = decoded(mapPictureJpeg2x(l.drawnAs));

    QImage moved(large.size(), QImage::Format_RGB32);
    moved.fill(Qt::white);
    QPainter(&moved).drawImage(l.moved, large);
    const QImage scaledDown = moved.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(small.format());

    const double difference = worstChannelDifference(small, scaledDown);
    std::printf("%s against %s 2x moved %d,%d: %.3f\n", l.name, l.drawnAs, l.moved.x(), l.moved.y(), difference);
    if (l.alike)
        EXPECT_LT(difference, kMostDifference);
    else
        EXPECT_GT(difference, kMostDifference);
}

INSTANTIATE_TEST_SUITE_P(AllFive, TwiceTheSize, testing::ValuesIn(kLikenesses),
    [](const testing::TestParamInfo<Likeness>& info) {
        const Likeness& l = info.param;
        return std::string(l.name) + "_" + l.drawnAs + "_moved_" + std::to_string(l.moved.x()) + "_"
            + std::to_string(l.moved.y());
    });

} // namespace
