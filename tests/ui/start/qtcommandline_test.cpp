// The command line the program starts Qt with, in an application made from it: the
// window's face is drawn by FreeType on every platform, the engine its layout is
// measured with. On Windows the test's environment asks for GDI, so it is the program's
// own options that must choose FreeType; with a misspelt option or engine name, which
// Qt's Windows platform passes over in silence, one of Qt's Windows engines draws it.
#include "tests/ui/ownfaces.h"
#include "ui/app/applicationsetup.h"
#include "ui/app/zelloraapplication.h"
#include "ui/start/system.h"

#include <QFontInfo>
#include <private/qfont_p.h>
#include <private/qfontengine_p.h>

#include <gtest/gtest.h>

#include <vector>

TEST(QtCommandLine, TheFaceIsDrawnByFreeType)
{
    const QFont face = QApplication::font();
    EXPECT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
    QFontEngine* engine = QFontPrivate::get(face)->engineForScript(QChar::Script_Latin);
    ASSERT_NE(engine, nullptr);
    if (engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti*>(engine)->engine(0);
    EXPECT_EQ(engine->type(), QFontEngine::Freetype)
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
