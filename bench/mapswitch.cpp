// A map switch as the user makes it: the Down or Up key on the region selector, timed
// from the key to the end of the map area's paint that shows the chosen map. Each round
// starts a fresh window and presses Down five times, the first showing of the world,
// Europe, Germany, Saxony and Flöha, then Up four times, back to Saxony, Germany, Europe
// and the world, which were shown before. Prints the median and the slowest of each step
// over the rounds, at the screen's scale, and fails when the slowest step's median
// exceeds the limit, if one is given (under an emulator none applies).
//
// Usage: mapswitch ROUNDS [LIMIT_MS]   (QT_QPA_PLATFORM=offscreen:configfile=SCREEN.json)
#include "ui/app/applicationsetup.h"
#include "ui/app/zelloraapplication.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/window/tform1.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Counts the map area's paints as they start; the time is read once the pass of the event
// loop that ran the paint has returned.
class PaintCounter : public QObject {
public:
    int paints = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Step {
    Qt::Key key;
    const char* shows;
};

constexpr std::array<Step, 9> steps{{
    {Qt::Key_Down, "Welt, first"},
    {Qt::Key_Down, "Europa, first"},
    {Qt::Key_Down, "Deutschland, first"},
    {Qt::Key_Down, "Sachsen, first"},
    {Qt::Key_Down, "Flöha, first"},
    {Qt::Key_Up, "Sachsen, again"},
    {Qt::Key_Up, "Deutschland, again"},
    {Qt::Key_Up, "Europa, again"},
    {Qt::Key_Up, "Welt, again"},
}};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: mapswitch ROUNDS [LIMIT_MS]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const bool limited = argc == 3;
    const double limit = limited ? std::atof(argv[2]) : 0;
    int qtArgc = 1;
    ZelloraApplication app(qtArgc, argv);
    setUpApplication(app);

    std::array<std::vector<double>, steps.size()> times;
    qreal ratio = 0;
    for (int round = 0; round < rounds; ++round) {
        TForm1 form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return 1;
        ratio = form.devicePixelRatioF();
        PaintCounter counter;
        form.GroupBox3->installEventFilter(&counter);
        QApplication::processEvents();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int before = counter.paints;
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(form.ComboBox1, steps[i].key);
            while (counter.paints == before) {
                if (timer.elapsed() > 10'000) {
                    std::fprintf(stderr, "no paint after the key for %s\n", steps[i].shows);
                    return 1;
                }
                QApplication::processEvents();
            }
            times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    std::printf("map switches at %.2f, %d rounds, ms from the key to the painted map:\n", ratio, rounds);
    double worst = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double m = median(times[i]);
        worst = std::max(worst, m);
        // Padded by characters, not bytes: "Flöha" is UTF-8.
        const QByteArray shows = QString::fromUtf8(steps[i].shows).leftJustified(20).toUtf8();
        std::printf("  %s median %7.2f  slowest %7.2f\n", shows.constData(), m,
                    *std::max_element(times[i].begin(), times[i].end()));
    }
    if (!limited) {
        std::printf("slowest median %.2f ms\n", worst);
        return 0;
    }
    std::printf("slowest median %.2f ms (limit %.0f ms)\n", worst, limit);
    return worst <= limit ? 0 : 1;
}
