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

// The screens' entries of QT_SCREEN_SCALE_FACTORS at their fitted scales, or nothing
// where every screen is at its fitted scale already. A screen is named where its name is
// its own, so that its factor holds when it goes and comes back; else it is told by its
// place among the screens, which counts every entry before it.
std::optional<QString> fittedScreenFactors(QSize outer)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto ownName = [&screens](const QString& name) {
        return !name.isEmpty() && !name.contains(u';')
            && std::count_if(screens.begin(), screens.end(), [&](QScreen* s) { return s->name() == name; }) == 1;
    };
    QStringList entries;
    QString named;
    QString namedFactor;
    bool changed = false;
    for (QScreen* screen : screens) {
        const qreal system = screen->devicePixelRatio();
        const qreal fitted = fittedScale(system, freeDevicePixels(screen), outer);
        changed = changed || fitted != system;
        const QString factor = QString::number(fitted, 'g', QLocale::FloatingPointShortest);
        if (!ownName(screen->name())) {
            entries << factor;
            continue;
        }
        entries << screen->name() + u'=' + factor;
        if (named.isEmpty()) {
            named = screen->name();
            namedFactor = factor;
        }
    }
    if (!changed)
        return std::nullopt;
    // Qt workaround (checked on Qt 6.4.2 and 6.8.2): Qt heeds per-screen factors only once
    // one of them differs from 1, so a named screen is given 2 before its own factor.
    if (!named.isEmpty())
        entries << named + QStringLiteral("=2") << named + u'=' + namedFactor;
    return entries.join(u';');
}

// Qt's scaling variables as the application made anew needs them, and the user's again
// once it exists: its screens' factors in place of the user's, which are in the fitted
// factors already, as is QT_SCALE_FACTOR; and no rounding, since Qt 6.8 rounds the
// screens' factors by the rounding policy.
class ScalingEnvironment {
public:
    explicit ScalingEnvironment(const QString& screenFactors)
    {
        qputenv(ScreenFactors, screenFactors.toUtf8());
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
    const std::optional<QString> screenFactors = fittedScreenFactors(outer);
    if (!screenFactors)
        return app;
    app.reset();
    std::copy(arguments.begin(), arguments.end(), argv);
    argc = int(arguments.size()) - 1;
    const ScalingEnvironment environment(*screenFactors);
    return std::make_unique<ZelloraApplication>(argc, argv);
}

QRect placedOnScreen(const QRect& stored, const QRect& available, qreal scale)
{
    const QSize size = stored.size().boundedTo(available.size());
    const int x = offsetThatFits(stored.left() - available.left(), size.width(), available.width(), scale);
    const int y = offsetThatFits(stored.top() - available.top(), size.height(), available.height(), scale);
    return QRect(available.topLeft() + QPoint(x, y), size);
}
