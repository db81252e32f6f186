// Building, writing, reading and loading the two map files that bound the usual sizes:
// the empty drawing (15,004 bytes) and the largest one, every cell "Antrazit" (25,004).

#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"
#include "mapfile/mapwriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr TColor gray = 0x808080;  // "Antrazit", the longest word

std::unique_ptr<CellGrid> drawing(bool largest)
{
    auto grid = std::make_unique<CellGrid>();
    if (largest)
        for (int i = 0; i < cellIndex::Count; ++i)
            grid->PaintCell(i, gray);
    return grid;
}

std::string benchFile()
{
    return (std::filesystem::temp_directory_path() / ("zellora-bench-" + std::to_string(::getpid()) + ".txt")).string();
}

// Called after the timed loop: shows the file's size and the bytes moved per second.
void reportFile(benchmark::State& state, const std::string& path)
{
    const auto size = std::filesystem::file_size(path);
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    std::filesystem::remove(path);
}

void BM_BuildMapLines(benchmark::State& state)
{
    const auto grid = drawing(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildMapLines(*grid, -1));
}

// Includes the flushes to disk and the rename that protect the old file.
void BM_WriteMapFile(benchmark::State& state)
{
    const MapLines lines = BuildMapLines(*drawing(state.range(0) != 0), -1);
    const std::string path = benchFile();
    for (auto _ : state)
        WriteMapFile(path, lines);
    reportFile(state, path);
}

void BM_ReadMapFile(benchmark::State& state)
{
    const std::string path = benchFile();
    WriteMapFile(path, BuildMapLines(*drawing(state.range(0) != 0), -1));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMapFile(path));
    reportFile(state, path);
}

// Open clears the grid before it loads, and so does every iteration here.
void BM_ClearAndLoadMapLines(benchmark::State& state)
{
    const MapLines lines = BuildMapLines(*drawing(state.range(0) != 0), -1);
    CellGrid grid;
    for (auto _ : state) {
        grid.ClearAllCells();
        LoadMapLines(lines, grid, [](int region) { benchmark::DoNotOptimize(region); });
    }
}

}  // namespace

BENCHMARK(BM_BuildMapLines)->ArgName("largest")->Arg(0)->Arg(1);
BENCHMARK(BM_WriteMapFile)->ArgName("largest")->Arg(0)->Arg(1);
BENCHMARK(BM_ReadMapFile)->ArgName("largest")->Arg(0)->Arg(1);
BENCHMARK(BM_ClearAndLoadMapLines)->ArgName("largest")->Arg(0)->Arg(1);
