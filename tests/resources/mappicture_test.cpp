#include "resources/mappicture.h"
#include "tests/resources/testjpeg.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>
#ifdef _WIN32
#include <QProcess>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

namespace {

// Indexed by block, row by row with four to a row: pixel (40, 20) is in block 1 * 4 + 2 = 6,
// QColor(20, 120, 220).
const QColor blockColors[] = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::black, Qt::yellow,
                              QColor(20, 120, 220), QColor(200, 90, 30), Qt::cyan, Qt::magenta,
                              Qt::darkGray, QColor(250, 200, 210)};

// 4 x 3 blocks of 16 x 16 pixels, each one flat colour.
QImage colourBlocks()
{
    // With 2 x 2 subsampling a JPEG coding unit covers 16 x 16 pixels, so each flat block fills
    // exactly one.
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, blockColors[(y / 16) * 4 + x / 16]);
    return image;
}

// Whether djpeg wrote the picture in input to output. Elsewhere than under Wine (which
// starts the host's djpeg for a Windows program) by posix_spawnp, not QProcess: under
// qemu-user 7.2, the emulator of the arm64 tests, QProcess starts nothing (it asks clone()
// for a pidfd, which qemu refuses).
bool runDjpeg(const QString& input, const QString& output)
{
#ifdef _WIN32
    QProcess djpeg;
    djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), output, input});
    return djpeg.waitForFinished() && djpeg.exitStatus() == QProcess::NormalExit && djpeg.exitCode() == 0;
#else
    QByteArray in = QFile::encodeName(input);
    QByteArray out = QFile::encodeName(output);
    char program[] = "djpeg";
    char outfile[] = "-outfile";
    char* argv[] = {program, outfile, out.data(), in.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0 && waitpid(pid, &status, 0) == pid
        && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

// djpeg's picture of the same bytes, as PPM or PGM payload with the size it declares.
// The files are named in a folder of their own: under qemu-user 7.2 a QTemporaryFile has
// no name.
QImage decodeWithDjpeg(const QByteArray& jpeg)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("karte.jpg")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.flush())
        return {};
    const QString output = dir.filePath(QStringLiteral("karte.ppm"));
    if (!runDjpeg(file.fileName(), output))
        return {};
    QFile picture(output);
    if (!picture.open(QIODevice::ReadOnly))
        return {};
    const QByteArray out = picture.readAll();
    const QList<QByteArray> head = out.left(32).split('\n');
    const QList<QByteArray> size = head.value(1).split(' ');
    const bool grey = head.value(0) == "P5";
    QImage image(size.value(0).toInt(), size.value(1).toInt(),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    qsizetype at = head.value(0).size() + head.value(1).size() + head.value(2).size() + 3;
    const int rowBytes = image.width() * (grey ? 1 : 3);
    for (int y = 0; y < image.height(); ++y, at += rowBytes)
        std::memcpy(image.scanLine(y), out.constData() + at, size_t(rowBytes));
    return image;
}

class ColourDecoding : public testing::TestWithParam<JpegOptions> {};

TEST_P(ColourDecoding, GivesRgbWithTheBlockColours)
{
    const QByteArray jpeg = encodeJpeg(colourBlocks(), GetParam());
    MapPicture picture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()));
    EXPECT_EQ(picture.size(), QSize(64, 48));

    // decodeWhole() returns by value; binding the result to a const reference keeps it alive to
    // the end of the test.
    const QImage& image = decodeWhole(picture);
    ASSERT_EQ(image.format(), QImage::Format_RGB888);
    ASSERT_EQ(image.size(), QSize(64, 48));
    for (int block = 0; block < 12; ++block) {
        const QColor expected = blockColors[block];
        // Sampled at the block's centre, away from edges where neighbouring colours bleed in:
        // block 6 is read at (40, 24). The 8 levels of tolerance allow for JPEG loss.
        const QColor got = image.pixelColor((block % 4) * 16 + 8, (block / 4) * 16 + 8);
        EXPECT_NEAR(got.red(), expected.red(), 8) << block;
        EXPECT_NEAR(got.green(), expected.green(), 8) << block;
        EXPECT_NEAR(got.blue(), expected.blue(), 8) << block;
    }
}

// djpeg decodes with smooth chroma upsampling and no colour management, as the program
// must: at the sharp colour edges of the 2 x 2 subsampled picture any other upsampling
// would give other pixels.
TEST_P(ColourDecoding, MatchesDjpegPixelForPixel)
{
    const QByteArray jpeg = encodeJpeg(colourBlocks(), GetParam());
    MapPicture picture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()));
    const QImage reference = decodeWithDjpeg(jpeg);
    ASSERT_FALSE(reference.isNull()) << "djpeg failed";
    // QImage's comparison takes in size and format as well as pixels, so the reference is built in
    // the format the decoder gives.
    EXPECT_EQ(decodeWhole(picture), reference);
}

INSTANTIATE_TEST_SUITE_P(Encodings, ColourDecoding,
                         testing::Values(JpegOptions{.subsample2x2 = false, .restartRows = 1},
                                         JpegOptions{.subsample2x2 = true}),
                         [](const testing::TestParamInfo<JpegOptions>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return info.param.subsample2x2 ? "Subsampled2x2" : "FullChromaWithRestarts";
                         });

TEST(MapPicture, DecodesGreyToGrayscale8)
{
    // Flat 8 x 8 blocks survive JPEG at full quality unchanged.
    QImage grey(32, 16, QImage::Format_Grayscale8);
    // Eight blocks in steps of 30: pixel (20, 10) is in block 1 * 4 + 2 = 6 and gets 180. The
    // highest value, 7 * 30 = 210, still fits a byte.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            grey.scanLine(y)[x] = uchar(((y / 8) * 4 + x / 8) * 30);
    const QByteArray jpeg = encodeJpeg(grey, {.quality = 100});

    MapPicture picture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()));
    const QImage& image = decodeWhole(picture);
    ASSERT_EQ(image.format(), QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_NEAR(image.constScanLine(y)[x], grey.constScanLine(y)[x], 1) << x << "," << y;
}

// A picture cut off in the middle of its compressed data still has a whole header: if
// construction decoded anything, it would fail here.
TEST(MapPicture, ConstructionReadsOnlyTheHeader)
{
    const QByteArray whole = encodeJpeg(standInMap({400, 300}, false, 3));
    const QByteArray cut = whole.left(whole.size() / 2);
    MapPicture picture(reinterpret_cast<const uchar*>(cut.constData()), size_t(cut.size()));
    EXPECT_EQ(picture.size(), QSize(400, 300));
    // The same object must now throw, which shows that the cut really removed data that decoding
    // needs.
    EXPECT_THROW(decodeWhole(picture), MapPictureError);
}

// The size is read past the segments before the frame header, and past fill bytes
// before a marker, as libjpeg reads them.
TEST(MapPicture, TheSizeComesFromTheFrameHeaderBehindOtherSegments)
{
    const QByteArray plain = encodeJpeg(standInMap({123, 45}, false, 4));
    const QByteArray comment = QByteArray("\xFF\xFE\x00\x07", 4) + "Karte";
    const QByteArray fill("\xFF\xFF\xFF", 3);
    for (const QByteArray& inserted : {comment, fill + comment, comment + fill}) {
        // Behind the start of image; a fill byte runs into the next marker's own 0xFF.
        const QByteArray jpeg = plain.left(2) + inserted + plain.mid(2);
        MapPicture picture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()));
        EXPECT_EQ(picture.size(), QSize(123, 45)) << inserted.toHex().constData();
        EXPECT_EQ(picture.format(), QImage::Format_RGB888);
        EXPECT_EQ(decodeWhole(picture).size(), QSize(123, 45));
    }
    const QByteArray greyJpeg = encodeJpeg(standInMap({20, 30}, true, 4));
    EXPECT_EQ(MapPicture(reinterpret_cast<const uchar*>(greyJpeg.constData()), size_t(greyJpeg.size())).format(),
              QImage::Format_Grayscale8);
}

// Bytes that end or go wrong before the frame header tells the size.
TEST(MapPicture, AHeaderWithoutItsFrameThrows)
{
    const QByteArray plain = encodeJpeg(standInMap({64, 64}, false, 6));
    const int frame = int(plain.indexOf(QByteArray("\xFF\xC0", 2)));
    ASSERT_GT(frame, 2);
    QByteArray noFrame = plain;
    noFrame[frame + 1] = char(0xD9);  // an end of image where the frame header began
    QByteArray broken = plain;
    broken[frame] = 'x';  // no marker where one must start
    for (const QByteArray& bytes : {plain.left(frame), plain.left(frame + 6), noFrame, broken})
        EXPECT_THROW(MapPicture(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size())),
                     MapPictureError)
            << bytes.size();
}

TEST(MapPicture, UnreadableBytesThrowInsteadOfEndingTheProgram)
{
    const QByteArray garbage("this is no JPEG at all");
    EXPECT_THROW(MapPicture(reinterpret_cast<const uchar*>(garbage.constData()), size_t(garbage.size())),
                 MapPictureError);

    QByteArray damaged = encodeJpeg(standInMap({64, 64}, true, 5));
    // 20 bytes are the start marker (2) and the JFIF segment (18), so the frame header with the
    // picture's size is gone.
    damaged.truncate(20);  // inside the header
    EXPECT_THROW(MapPicture(reinterpret_cast<const uchar*>(damaged.constData()), size_t(damaged.size())),
                 MapPictureError);
}

}  // namespace
