// The command line the program starts Qt with, in an application made from it: the
// window's face is drawn by the engine that gives it the advances its layout is measured
// with, FreeType on Linux and DirectWrite on Windows. On Windows the test's environment
// asks for GDI, so it is the program's own options that must leave GDI out; with a
// misspelt option, which Qt's Windows platform passes over in silence, GDI draws it.
#include "tests/ui/ownfaces.h"
#include "ui/app/applicationsetup.h"
#include "ui/app/zelloraapplication.h"
#include "ui/start/system.h"

#include <QFontInfo>
#include <private/qfont_p.h>
#include <private/qfontengine_p.h>

#include <gtest/gtest.h>

#include <vector>

TEST(QtCommandLine, TheFaceIsDrawnByTheLayoutsEngine)
{
#ifdef Q_OS_WIN
    const QFontEngine::Type expected = QFontEngine::DirectWrite;
#else
    const QFontEngine::Type expected = QFontEngine::Freetype;
#endif
    const QFont face = QApplication::font();
    EXPECT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
    QFontEngine* engine = QFontPrivate::get(face)->engineForScript(QChar::Script_Latin);
    ASSERT_NE(engine, nullptr);
    if (engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti*>(engine)->engine(0);
    EXPECT_EQ(engine->type(), expected)
        << "engine type " << engine->type() << " on the platform " << qPrintable(QGuiApplication::platformName());
}

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the test environment, so without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    hideTheSystemsFaces();
    std::vector<char*> qtArgv = qtCommandLine(argv[0]);
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    ZelloraApplication app(qtArgc, qtArgv.data());
    setUpApplication(app);
    return RUN_ALL_TESTS();
}
