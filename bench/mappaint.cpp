// The map area painted whole, over and over, with the map of Germany below and every cell
// coloured, every third one marked "H" or "T": the raster painting of Qt's own code,
// which is what the Windows build's compile settings change. Built for Linux and Windows
// alike, without a benchmark library (the Windows build has none), so that it runs under
// Wine as well. Prints the median and the fastest of the rounds, in milliseconds per
// paint, at the screen's scale.
//
// Usage: mappaint [ROUNDS]   (QT_QPA_PLATFORM=offscreen:configfile=SCREEN.json)
#include "model/palette.h"
#include "ui/app/applicationsetup.h"
#include "ui/app/zelloraapplication.h"
#include "ui/widgets/cellgridview.h"
#include "ui/window/tform1.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    int qtArgc = 1;
    ZelloraApplication app(qtArgc, argv);
    setUpApplication(app);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.SelectRegion(2);
    CellGrid& grid = form.grid();
    for (int i = 0; i < cellIndex::Count; ++i) {
        grid.PaintCell(i, Palette::entries[i % Palette::Count].color);
        if (i % 3 == 0)
            grid.MarkCell(i, i % 2 ? "H" : "T");
    }

    constexpr int paintsPerRound = 20;
    std::vector<double> perPaint;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < paintsPerRound; ++i)
            form.GroupBox3->repaint();
        perPaint.push_back(timer.nsecsElapsed() / 1e6 / paintsPerRound);
    }
    std::sort(perPaint.begin(), perPaint.end());
    std::printf("map area at %.2f: median %.3f ms, fastest %.3f ms per paint (%d rounds of %d)\n",
                form.devicePixelRatioF(), perPaint[perPaint.size() / 2], perPaint.front(), rounds,
                paintsPerRound);
    return 0;
}
