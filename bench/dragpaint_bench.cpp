// Drag painting with "ziehend Zeichnen": pointer moves over the map area, each painting
// one more cell, with the repaints they cause; against the same moves over cells that
// already hold the colour, which must repaint nothing.
//
// Each move is followed by QApplication::processEvents(), as in the running program,
// where every move report the window system sends is dispatched in its own pass of the
// event loop and the repaint it asked for is delivered in that same pass.
//
// Run from the build folder: bench/dragpaint_bench
#include "ui/app/zelloraapplication.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/window/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int movesPerIteration = 10'000;
constexpr int black = 0;  // picker swatches
constexpr int red = 9;

// Sums what the map area is asked to repaint.
class PaintCounter : public QObject {
public:
    qint64 events = 0;
    qint64 area = 0;

    void reset() { events = area = 0; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                area += qint64(r.width()) * r.height();
        }
        return false;
    }
};

QPoint centreOf(int index)
{
    const cellIndex::Rect r = cellIndex::rect(index);
    return {r.left + r.width / 2, r.top + r.height / 2};
}

void moveTo(QWidget* area, QPoint pos)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(area->mapToGlobal(pos)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
    QApplication::processEvents();
}

// The shown window in drag-painting mode, with the map area's repaints counted from here on.
struct DragWindow {
    TForm1 form;
    PaintCounter counter;

    DragWindow()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window was never shown");
        form.CheckBox1->setChecked(true);
        form.GroupBox3->installEventFilter(&counter);
        QApplication::processEvents();
        counter.reset();
    }
};

void reportRepaints(benchmark::State& state, const PaintCounter& counter)
{
    const double moves = double(state.iterations()) * movesPerIteration;
    state.counters["paints_per_move"] = double(counter.events) / moves;
    state.counters["area_per_move"] = double(counter.area) / moves;
    // Per iteration, that is per 10,000 moves.
    state.counters["paints"] = benchmark::Counter(double(counter.events), benchmark::Counter::kAvgIterations);
    state.counters["area"] = benchmark::Counter(double(counter.area), benchmark::Counter::kAvgIterations);
    state.counters["time_per_move"] =
        benchmark::Counter(movesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Moves run over the 2,500 cells in order and wrap; every pass over the grid uses the
// other colour, so each move changes the cell it reaches.
void BM_DragPaintingNewCells(benchmark::State& state)
{
    DragWindow window;
    long move = 0;
    for (auto _ : state) {
        for (int i = 0; i < movesPerIteration; ++i, ++move) {
            const int cell = int(move % cellIndex::Count);
            if (cell == 0)
                window.form.ColorGrid1->setForegroundIndex((move / cellIndex::Count) % 2 ? red : black);
            moveTo(window.form.GroupBox3, centreOf(cell));
        }
    }
    reportRepaints(state, window.counter);
}
BENCHMARK(BM_DragPaintingNewCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same moves over a grid that already holds the drawing colour everywhere.
void BM_DragOverUnchangedCells(benchmark::State& state)
{
    DragWindow window;
    window.form.ColorGrid1->setForegroundIndex(red);
    for (int cell = 0; cell < cellIndex::Count; ++cell)
        moveTo(window.form.GroupBox3, centreOf(cell));
    window.counter.reset();
    for (auto _ : state)
        for (int i = 0; i < movesPerIteration; ++i)
            moveTo(window.form.GroupBox3, centreOf(i % cellIndex::Count));
    reportRepaints(state, window.counter);
}
BENCHMARK(BM_DragOverUnchangedCells)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZELLORA_BENCH_SCREEN);
    ZelloraApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
