// The first showing of each map picture (decoding plus the first paint of the map area)
// and a switch to a picture shown before, beside djpeg decoding the same JPEG bytes.
//
// Run from the build folder: bench/regionmaps_bench
#include "model/cellindex.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/mapscale.h"
#include "ui/widgets/timage.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <jpeglib.h>

extern char** environ;

namespace {

const char* const names[] = {"europa", "welt", "sachsen", "deutschland", "floeha"};
const QRect mapArea(QPoint(0, 0), CellGridView::AreaSize);

QByteArray embeddedJpeg(int picture)
{
    const QResource resource(QStringLiteral(":/maps/%1.jpg").arg(QLatin1String(names[picture])));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}

// The map area in map pixels for cells of k device pixels: 753 x 757 at 100 %.
QRect mapAreaAt(int cellPixels)
{
    return MapScale(qreal(cellPixels) / cellIndex::Size).toMapPixels(mapArea);
}

// One repaint of the whole map area as the window does it, for cells of k device pixels:
// white, then every picture in stored order (the hidden ones skip themselves).
void paintMapArea(QImage& target, std::vector<std::unique_ptr<TImage>>& images, int cellPixels = cellIndex::Size)
{
    const QRect area = mapAreaAt(cellPixels);
    QPainter painter(&target);
    painter.fillRect(area, Qt::white);
    for (auto& image : images) {
        if (image->isVisible())
            image->prepare(cellPixels);
        image->paint(painter, area, cellPixels);
    }
}

QImage mapAreaImage(int cellPixels = cellIndex::Size)
{
    return QImage(mapAreaAt(cellPixels).size(), QImage::Format_RGB32);
}

// What djpeg does, without its file reading and PPM writing: a plain libjpeg decode at
// full size with the default settings, row by row into one buffer.
void BM_LibjpegDecode(benchmark::State& state)
{
    const QByteArray jpeg = embeddedJpeg(int(state.range(0)));
    std::vector<JSAMPLE> row;
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), jpeg.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        row.resize(size_t(info.output_width) * size_t(info.output_components));
        JSAMPROW rows[1] = {row.data()};
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, rows, 1);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetLabel(names[state.range(0)]);
}

// The program's own decode into fresh picture memory, for comparison with the plain one.
void BM_MapPictureDecode(benchmark::State& state)
{
    const QByteArray jpeg = embeddedJpeg(int(state.range(0)));
    for (auto _ : state) {
        MapPicture picture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()));
        PictureMemory memory(size_t(pictureBytesPerLine(picture.size().width(), picture.format())) *
                             size_t(picture.size().height()));
        benchmark::DoNotOptimize(picture.decodeInto(memory.data()).constBits());
    }
    state.SetLabel(names[state.range(0)]);
}

// djpeg itself, started as a process on a file with the same bytes: wall time.
void BM_DjpegProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(embeddedJpeg(int(state.range(0)))) < 0) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    file.close();
    const QByteArray fileName = path.toLocal8Bit();
    char* argv[] = {const_cast<char*>("djpeg"), const_cast<char*>("-outfile"), const_cast<char*>("/dev/null"),
                    const_cast<char*>(fileName.constData()), nullptr};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid;
        int status = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) < 0 ||
            status != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(names[state.range(0)]);
}

// The yardstick for a paint: white, then one map-area-sized picture copied over it.
void BM_MapAreaPaint(benchmark::State& state)
{
    QImage target = mapAreaImage();
    QImage picture(mapArea.size(), QImage::Format_RGB32);
    picture.fill(Qt::gray);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.fillRect(mapArea, Qt::white);
        painter.drawImage(0, 0, picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

std::string label(const benchmark::State& state)
{
    return std::string(names[state.range(0)]) + " k=" + std::to_string(state.range(1));
}

// From pictures whose headers alone are read, as after start, to the map area painted
// with the chosen one for cells of k device pixels (15 at 100 %, 30 at 200 %): decoding,
// the kept copy, the memory of the rest given back, and the paint.
void BM_FirstShowing(benchmark::State& state)
{
    const int picture = int(state.range(0));
    const int cellPixels = int(state.range(1));
    QImage target = mapAreaImage(cellPixels);
    std::vector<std::unique_ptr<TImage>> images;
    for (auto _ : state) {
        state.PauseTiming();
        images = makeMapImages();
        state.ResumeTiming();
        images[picture]->setVisible(true);
        paintMapArea(target, images, cellPixels);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(label(state));
}

// Back to a picture shown before, from another one: a visibility change and one paint.
void BM_SwitchToShownPicture(benchmark::State& state)
{
    const int picture = int(state.range(0));
    const int cellPixels = int(state.range(1));
    const int other = (picture + 1) % 5;
    QImage target = mapAreaImage(cellPixels);
    auto images = makeMapImages();
    for (int shown : {picture, other}) {
        images[shown]->setVisible(true);
        paintMapArea(target, images, cellPixels);
        images[shown]->setVisible(false);
    }
    for (auto _ : state) {
        images[other]->setVisible(false);
        images[picture]->setVisible(true);
        paintMapArea(target, images, cellPixels);
        benchmark::DoNotOptimize(target.constBits());
        images[picture]->setVisible(false);
        images[other]->setVisible(true);
    }
    state.SetLabel(label(state));
}

BENCHMARK(BM_LibjpegDecode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPictureDecode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DjpegProcess)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapAreaPaint)->Unit(benchmark::kMillisecond);
// Each picture at 100 % and at 200 %.
BENCHMARK(BM_FirstShowing)->ArgsProduct({{0, 1, 2, 3, 4}, {15, 30}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToShownPicture)->ArgsProduct({{0, 1, 2, 3, 4}, {15, 30}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
