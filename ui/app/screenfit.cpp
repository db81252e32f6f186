#include "ui/app/screenfit.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The logical offset, at most `wanted`, farthest from the free area's start whose window
// of `length` logical pixels still ends inside the `room` logical pixels of the area, in
// device pixels as Qt rounds both.
int offsetThatFits(int wanted, int length, int room, qreal scale)
{
    const int lastDevice = qRound(room * scale) - qRound(length * scale);
    // The largest whole x with qRound(x * scale) <= lastDevice.
    const int last = int(std::ceil((lastDevice + 0.5) / scale)) - 1;
    return std::max(0, std::min(wanted, last));
}

// The device pixels of a screen's free area, as far as its logical size tells them: Qt
// rounds the logical size, so of the device sizes that round to it the smallest is taken,
// at which the window fits for sure.
QSize freeDevicePixels(const QScreen* screen)
{
    const qreal scale = screen->devicePixelRatio();
    const auto smallest = [scale](int logical) { return int(std::ceil((logical - 0.5) * scale)); };
    const QSize logical = screen->availableGeometry().size();
    return QSize(smallest(logical.width()), smallest(logical.height()));
}

// A screen's scale as the application made anew is to give it.
struct ScreenScale {
    // The screen's name where it is its own, so that its factor holds when it goes and
    // comes back; else empty, and the screen is told by its place among the screens.
    QString name;
    qreal fitted = 1;
    // What QT_SCREEN_SCALE_FACTORS gives it, which the platform may multiply by a scale
    // of its own (Wayland's output scale).
    qreal factor = 1;
};

std::vector<ScreenScale> fittedScales(QSize outer)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto ownName = [&screens](const QString& name) {
        return !name.isEmpty() && !name.contains(u';')
            && std::count_if(screens.begin(), screens.end(), [&](QScreen* s) { return s->name() == name; }) == 1;
    };
    std::vector<ScreenScale> scales;
    for (QScreen* screen : screens) {
        const qreal fitted = fittedScale(screen->devicePixelRatio(), freeDevicePixels(screen), outer);
        scales.push_back({ownName(screen->name()) ? screen->name() : QString(), fitted, fitted});
    }
    return scales;
}

QString number(qreal value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The factor by which Qt multiplies every screen's: below 1 where a screen's factor is,
// since Qt 6.8 takes no screen's factor below 1, but a global one.
qreal globalFactor(const std::vector<ScreenScale>& scales)
{
    qreal global = 1;
    for (const ScreenScale& scale : scales)
        global = std::min(global, scale.factor);
    return global;
}

// Qt workaround (checked on Qt 6.4.2 and 6.8.2): Qt heeds per-screen factors only once
// one of them differs from 1, so a named screen is given 2 before its own factor; entries
// by place come first, as the place counts every entry before it.
QString screenFactors(const std::vector<ScreenScale>& scales, qreal global)
{
    QStringList entries;
    const ScreenScale* named = nullptr;
    const auto entry = [global](const ScreenScale& scale, qreal factor) {
        const QString value = number(factor / global);
        return scale.name.isEmpty() ? value : scale.name + u'=' + value;
    };
    for (const ScreenScale& scale : scales) {
        entries << entry(scale, scale.factor);
        if (!named && !scale.name.isEmpty())
            named = &scale;
    }
    if (named)
        entries << entry(*named, 2 * global) << entry(*named, named->factor);
    return entries.join(u';');
}

// Whether Qt heeded the factors: once one of them differs from 1, which a named screen's
// 2 makes sure of.
bool heeded(const std::vector<ScreenScale>& scales)
{
    return std::any_of(scales.begin(), scales.end(),
                       [](const ScreenScale& s) { return !s.name.isEmpty() || !qFuzzyCompare(s.factor, qreal(1)); });
}

// Whether every screen of the application is at its fitted scale; where the platform
// multiplied a factor that Qt heeded, the factor is divided by the platform's scale.
bool atFittedScales(std::vector<ScreenScale>& scales, bool correct)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Screens that came or went while the application was made anew are left as they are.
    if (screens.size() != qsizetype(scales.size()))
        return true;
    bool fitted = true;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const qreal scale = screens[qsizetype(i)]->devicePixelRatio();
        if (qFuzzyCompare(scale, scales[i].fitted))
            continue;
        fitted = false;
        if (correct)
            scales[i].factor *= scales[i].fitted / scale;
    }
    return fitted;
}

// Qt's scaling variables as the application made anew needs them, and the user's again
// once it exists: the screens' factors and the global one in place of the user's, which
// are in the fitted factors already; and no rounding, since Qt 6.8 rounds the screens'
// factors by the rounding policy.
class ScalingEnvironment {
public:
    explicit ScalingEnvironment(const std::vector<ScreenScale>& scales)
    {
        const qreal global = globalFactor(scales);
        qputenv(ScreenFactors, screenFactors(scales, global).toUtf8());
        if (global < 1)
            qputenv(ScaleFactor, number(global).toLatin1());
        else
            qunsetenv(ScaleFactor);
        qunsetenv(RoundingPolicy);
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    }
    ~ScalingEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    ScalingEnvironment(const ScalingEnvironment&) = delete;
    ScalingEnvironment& operator=(const ScalingEnvironment&) = delete;

private:
    static constexpr const char* ScreenFactors = "QT_SCREEN_SCALE_FACTORS";
    static constexpr const char* ScaleFactor = "QT_SCALE_FACTOR";
    static constexpr const char* RoundingPolicy = "QT_SCALE_FACTOR_ROUNDING_POLICY";

    static std::optional<QByteArray> saved(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

    const std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_{
        {ScreenFactors, saved(ScreenFactors)}, {ScaleFactor, saved(ScaleFactor)}, {RoundingPolicy, saved(RoundingPolicy)}};
};

}  // namespace

qreal fittedScale(qreal systemScale, QSize available, QSize outer)
{
    if (systemScale <= 1)
        return systemScale;
    const qreal fits = std::min(qreal(available.width()) / outer.width(), qreal(available.height()) / outer.height());
    return std::clamp(fits, qreal(1), systemScale);
}

std::unique_ptr<ZelloraApplication> makeFittedApplication(int& argc, char** argv, QSize outer)
{
    // QApplication takes the options it heeds (the Windows program's -platform) out of
    // argv; the application made anew needs them as well.
    const std::vector<char*> arguments(argv, argv + argc + 1);
    auto app = std::make_unique<ZelloraApplication>(argc, argv);
    std::vector<ScreenScale> scales = fittedScales(outer);
    // Made anew once, and once more where the platform multiplied the factors.
    for (int remade = 0; remade < 2; ++remade) {
        const bool correct = remade > 0 && heeded(scales);
        if (atFittedScales(scales, correct) || (remade > 0 && !correct))
            break;
        app.reset();
        std::copy(arguments.begin(), arguments.end(), argv);
        argc = int(arguments.size()) - 1;
        const ScalingEnvironment environment(scales);
        app = std::make_unique<ZelloraApplication>(argc, argv);
    }
    return app;
}

QRect placedOnScreen(const QRect& stored, const QRect& available, qreal scale)
{
    const QSize size = stored.size().boundedTo(available.size());
    const int x = offsetThatFits(stored.left() - available.left(), size.width(), available.width(), scale);
    const int y = offsetThatFits(stored.top() - available.top(), size.height(), available.height(), scale);
    return QRect(available.topLeft() + QPoint(x, y), size);
}
