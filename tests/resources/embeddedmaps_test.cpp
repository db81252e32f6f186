// The program's placement and decoding rely on each embedded picture's exact
// size and JPEG kind; a remade picture that breaks this must fail here.

#include "resources/embeddedmaps.h"

#include <QResource>
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <optional>
#include <ostream>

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

class MapPicture : public testing::TestWithParam<Expected> {};

TEST_P(MapPicture, IsEmbeddedUncompressed)
{
    const Expected& e = GetParam();
    const QResource resource(QStringLiteral(":/maps/%1.jpg").arg(e.name));
    ASSERT_TRUE(resource.isValid());
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);

    const QByteArrayView bytes = mapPictureJpeg(e.name);
    ASSERT_EQ(bytes.size(), resource.size());
    ASSERT_GT(bytes.size(), 4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
}

TEST_P(MapPicture, HasTheSizeAndKindTheProgramExpects)
{
    const Expected& e = GetParam();
    const auto h = readHeader(mapPictureJpeg(e.name));
    ASSERT_TRUE(h.has_value()) << "not a readable JPEG";
    EXPECT_EQ(h->width, e.width);
    EXPECT_EQ(h->height, e.height);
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
    const Markers m = walkMarkers(mapPictureJpeg(GetParam().name));
    EXPECT_EQ(m.frame, 0xC0);
    EXPECT_EQ(m.scans, 1);
}

INSTANTIATE_TEST_SUITE_P(AllFive, MapPicture, testing::ValuesIn(kPictures),
    [](const testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });

TEST(MapPictureJpeg, UnknownNameGivesNoBytes)
{
    EXPECT_TRUE(mapPictureJpeg("mond").isEmpty());
    EXPECT_FALSE(readHeader(QByteArrayView("not a jpeg")).has_value());
}

} // namespace
