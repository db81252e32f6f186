// The error box: its text and caption, that a command's error is caught where the command
// starts, the application's last net, and a start that fails while the window is built.
#include "ui/app/command.h"
#include "ui/app/errorbox.h"
#include "ui/app/zelloraapplication.h"
#include "ui/window/tform1.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

// The last net's test lets an exception leave a handler, which unwinds through Qt Widgets
// and Gui, built without exception support, so the event copies and guards in their frames
// are never freed: a few hundred bytes per error shown. The leak checker would report them.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

// The map pictures are registered when the program starts; these take them out and back.
// The macros work only outside any namespace.
static void removeMapPictures()
{
    Q_CLEANUP_RESOURCE(zellora_maps_jpegs);
}
static void restoreMapPictures()
{
    Q_INIT_RESOURCE(zellora_maps_jpegs);
}

namespace {

TEST(ErrorBoxText, AddsAFullStopAfterCharactersThatSortAfterIt)
{
    const struct {
        const char* message;
        const char* expected;
    } cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"Zeile 1", "Zeile 1."},
        {"Ende.", "Ende."},
        {"Wirklich?", "Wirklich?."},
        {"a/", "a/."},
        {"Achtung!", "Achtung!"},
        {"(Zeile 3)", "(Zeile 3)"},
        {"a-", "a-"},
        {"Fehler: ", "Fehler: "},
        {"", ""},
        {"Straße", "Straße."},
        {"Schlüssel „ä“", "Schlüssel „ä“."},
        {"Wetter 🌧", "Wetter 🌧."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(errorBoxText(c.message), QString::fromUtf8(c.expected));
    }
}

TEST(ErrorBoxCaption, IsTheProgramNameCutAtItsFirstDotWithTheRestLowered)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/usr/local/bin/zellora", "zellora"},
        {"/opt/Zellora", "Zellora"},
        {"/opt/ZELLORA.bin", "Zellora"},
        {"/x/ZeLLora.tar.gz", "Zellora"},
        {"/home/a.b/zellora", "zellora"},
        {"zellora", "zellora"},
        {"/x/ÄRGER", "Ärger"},
        {"/x/1ABC", "1abc"},
        {"/x/.zellora", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(errorBoxCaption(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected));
    }
}

// What an error box looked like when it came up.
struct SeenBox {
    QString text;
    QString caption;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount = 0;
};

// The messages the program logs while one lives.
class LogRecorder {
public:
    // How many name an error that reached the last net.
    static int lastNetErrors()
    {
        return int(std::count_if(messages().begin(), messages().end(), [](const QString& message) {
            return message.startsWith(QStringLiteral("Fehler außerhalb eines Befehls: "));
        }));
    }

    LogRecorder() { previous_ = qInstallMessageHandler(&LogRecorder::record); }
    ~LogRecorder()
    {
        qInstallMessageHandler(previous_);
        messages().clear();
    }

    static std::vector<QString>& messages()
    {
        static std::vector<QString> all;
        return all;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { messages().push_back(message); }

    QtMessageHandler previous_;
};

// Notes every error box that comes up and closes it with its OK button.
class BoxCloser {
public:
    BoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                seen.push_back({box->text(), box->windowTitle(), box->textFormat(), box->icon(), box->standardButtons(),
                                box->buttons().size()});
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer.start(10);
    }

    std::vector<SeenBox> seen;

private:
    QTimer timer;
};

// Its press handler throws for a press in the left half, after noting the press; a press
// in the right half runs to the end.
class ThrowingWidget : public QWidget {
public:
    int presses = 0;
    int finished = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        if (event->position().x() < width() / 2)
            throw std::runtime_error("Die Datei „Welt.txt“ kann nicht geöffnet werden");
        ++finished;
    }
};

// An exception that escapes a handler anyway is a fault of the program; the last net
// still shows it, says in the log that it came from outside a command, and goes on.
TEST(ErrorBox, TheLastNetShowsWhatAnEventHandlerLetEscapeAndTheProgramGoesOn)
{
    ThrowingWidget widget;
    widget.resize(100, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    BoxCloser closer;
    LogRecorder log;

    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(80, 10));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(20, 20));

    ASSERT_EQ(closer.seen.size(), 2u);
    const SeenBox& box = closer.seen[0];
    EXPECT_EQ(box.text, QString::fromUtf8("Die Datei „Welt.txt“ kann nicht geöffnet werden."));
    EXPECT_EQ(box.caption, QStringLiteral("ui_errorbox_tests"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(widget.presses, 3);
    // The press between the two errors was handled to its end.
    EXPECT_EQ(widget.finished, 1);
    EXPECT_EQ(log.lastNetErrors(), 2);
}

TEST(ErrorBox, ACommandShowsItsErrorWhereItStarted)
{
    QPushButton button(QStringLiteral("Neu"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        runCommand([&clicks] {
            if (++clicks == 1)
                throw std::runtime_error("<b>Kein Zugriff</b>");
        });
    });
    LogRecorder log;
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    BoxCloser closer;

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].text, QStringLiteral("<b>Kein Zugriff</b>."));
    EXPECT_EQ(closer.seen[0].format, Qt::PlainText) << "a message is never markup";

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(log.lastNetErrors(), 0);
}

// What a command may meet besides our own errors: the picture memory running out, a
// library's std::exception of another kind. Each ends at the command, none reaches Qt.
TEST(ErrorBox, ACommandCatchesEveryKindOfStdException)
{
    struct OwnError : std::exception {
        const char* what() const noexcept override { return "Kartenbild zu groß"; }
    };
    const struct {
        const char* kind;
        std::function<void()> fail;
        QString text;
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("Datei Flöha.txt kann nicht erstellt werden"); },
         QStringLiteral("Datei Flöha.txt kann nicht erstellt werden.")},
        {"bad_alloc", [] { throw std::bad_alloc(); }, QString::fromUtf8(std::bad_alloc().what()) + u'.'},
        {"out_of_range", [] { throw std::out_of_range("Zelle 2500 gibt es nicht"); },
         QStringLiteral("Zelle 2500 gibt es nicht.")},
        {"own std::exception", [] { throw OwnError(); }, QStringLiteral("Kartenbild zu groß.")},
    };
    QPushButton button(QStringLiteral("Öffnen"));
    std::function<void()> fail;
    QObject::connect(&button, &QPushButton::clicked, [&fail] { runCommand(fail); });
    LogRecorder log;
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    BoxCloser closer;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fail = c.fail;
        closer.seen.clear();
        log.messages().clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_EQ(closer.seen.size(), 1u);
        EXPECT_EQ(closer.seen[0].text, c.text);
        EXPECT_EQ(closer.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(log.lastNetErrors(), 0) << "the error crossed Qt's event code to the last net";
    }
}

// Asks for a file that does not exist.
class MissingFileDialogs : public FileDialogs {
public:
    std::optional<QString> askOpenPath() override { return QStringLiteral("/nicht/da.txt"); }
    std::optional<QString> askSavePath() override { return std::nullopt; }
    bool confirmOverwrite(const QString&) override { return false; }
};

// The window's own menu command: its error comes up in the box, caught by the command and
// not by the last net.
TEST(ErrorBox, TheWindowsMenuCommandsCatchTheirOwnErrors)
{
    TForm1 form(std::make_unique<MissingFileDialogs>());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    BoxCloser closer;
    LogRecorder log;

    form.ffnen1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&closer] { return !closer.seen.empty(); }));
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].text, QStringLiteral("Datei /nicht/da.txt kann nicht geöffnet werden."));
    EXPECT_EQ(log.lastNetErrors(), 0);
}

ZelloraApplication& application()
{
    return *static_cast<ZelloraApplication*>(QCoreApplication::instance());
}

TEST(StartUp, AnErrorWhileTheWindowIsBuiltIsShownAndEndsTheProgramWithStatusOne)
{
    BoxCloser closer;

    const int status = application().run([] { throw std::runtime_error("Kartenbild kaputt: welt"); });

    EXPECT_EQ(status, 1);
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].text, QStringLiteral("Kartenbild kaputt: welt."));
    EXPECT_EQ(closer.seen[0].icon, QMessageBox::Critical);
}

// The real window, built with its embedded map pictures taken out of the program.
TEST(StartUp, TheWindowWithoutItsMapPicturesSaysWhyItCannotStart)
{
    removeMapPictures();
    BoxCloser closer;
    std::unique_ptr<TForm1> form;

    const int status = application().run([&form] {
        form = std::make_unique<TForm1>();
        form->show();
    });
    restoreMapPictures();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(form, nullptr);
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].text, QStringLiteral("Kartenbild fehlt oder ist gepackt: europa."));
}

TEST(StartUp, AfterABuiltWindowAnErrorIsShownAndTheProgramGoesOn)
{
    BoxCloser closer;
    ThrowingWidget widget;
    bool wentOn = false;

    const int status = application().run([&] {
        widget.resize(100, 100);
        widget.show();
        QTimer::singleShot(0, [&widget] { QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10)); });
        QTimer::singleShot(50, [&wentOn, &widget] {
            wentOn = true;
            widget.close();
        });
    });

    EXPECT_EQ(closer.seen.size(), 1u);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(status, 0);
}

}  // namespace
