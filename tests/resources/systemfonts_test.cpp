// The part of the system's font configuration that the program hands fontconfig: the
// user's own folder of fonts is among the folders read, the system's copies of the
// program's face are not, and a configuration named in the environment is left to
// fontconfig whole. Each case runs in a process of its own, since
// fontconfig's configuration is set once per process.

#include "resources/systemfonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace {

// fontconfig's own interface, as fontconfig.h declares it; Qt's library has loaded it.
struct FcPattern;
struct FcFontSet {
    int nfont;
    int sfont;
    FcPattern** fonts;
};
using ConfigGetFonts = FcFontSet*(void*, int);
using PatternGetString = int(const FcPattern*, const char*, int, unsigned char**);

// The files of the fonts that fontconfig's current configuration knows (set 0: the
// system's, from the folders). Ends the process with 3 where fontconfig is not loaded.
QStringList knownFontFiles()
{
    auto* getFonts = reinterpret_cast<ConfigGetFonts*>(dlsym(RTLD_DEFAULT, "FcConfigGetFonts"));
    auto* getString = reinterpret_cast<PatternGetString*>(dlsym(RTLD_DEFAULT, "FcPatternGetString"));
    if (!getFonts || !getString)
        std::exit(3);
    QStringList files;
    if (const FcFontSet* set = getFonts(nullptr, 0))
        for (int i = 0; i < set->nfont; ++i) {
            unsigned char* file = nullptr;
            if (getString(set->fonts[i], "file", 0, &file) == 0)
                files << QFile::decodeName(reinterpret_cast<const char*>(file));
        }
    return files;
}

const char* const ownFamily = "Liberation Sans";

// One of the system's faces, as Debian 12 and 13 place it: Liberation Mono comes with the
// program's face in every build's packages. Ends the process with 4 where it is missing.
QString systemFace(const char* file)
{
    for (const char* folder : {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"})
        if (QFile::exists(QString::fromLatin1(folder) + QString::fromLatin1(file)))
            return QString::fromLatin1(folder) + QString::fromLatin1(file);
    std::exit(4);
}

// A home of its own with a face of another family in the user's folder of fonts.
QString homeWithAFace(const QTemporaryDir& home)
{
    const QString fonts = home.filePath(QStringLiteral("data/fonts"));
    QDir().mkpath(fonts);
    const QString face = fonts + QStringLiteral("/Eigene.ttf");
    QFile::copy(systemFace("LiberationMono-Regular.ttf"), face);
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    return face;
}

// As in the program: the configuration is set, then Qt's font database reads it. Asked
// while Qt runs: Qt gives fontconfig's configuration up when its application ends.
QStringList fontFilesWhileQtRuns()
{
    configureSystemFonts(ownFamily);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "systemfonts_tests";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QFontDatabase::families();
    return knownFontFiles();
}

TEST(SystemFontsDeathTest, TheUsersFolderOfFontsIsRead)
{
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            const QString face = homeWithAFace(home);
            qunsetenv("FONTCONFIG_FILE");
            qunsetenv("FONTCONFIG_PATH");
            std::exit(fontFilesWhileQtRuns().contains(face) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The program brings its face itself; the system's copy, where there is one, is not
// among the fonts, while its other faces are.
TEST(SystemFontsDeathTest, TheSystemsCopiesOfTheProgramsFaceAreLeftOut)
{
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            homeWithAFace(home);
            qunsetenv("FONTCONFIG_FILE");
            qunsetenv("FONTCONFIG_PATH");
            const QString copy = systemFace("LiberationSans-Regular.ttf");
            const QStringList files = fontFilesWhileQtRuns();
            std::exit(!files.contains(copy) && files.contains(systemFace("LiberationMono-Regular.ttf")) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SystemFontsDeathTest, AConfigurationNamedInTheEnvironmentIsReadWhole)
{
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            homeWithAFace(home);
            // Only a folder that holds no face at all.
            QDir().mkpath(home.filePath(QStringLiteral("leer")));
            QFile config(home.filePath(QStringLiteral("fonts.conf")));
            if (!config.open(QIODevice::WriteOnly))
                std::exit(2);
            config.write("<fontconfig><dir>" + home.filePath(QStringLiteral("leer")).toHtmlEscaped().toUtf8() +
                         "</dir><cachedir>" + home.filePath(QStringLiteral("cache")).toHtmlEscaped().toUtf8() +
                         "</cachedir></fontconfig>");
            config.close();
            qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
            // The face in the user's folder would be known, had the program's part been read.
            std::exit(fontFilesWhileQtRuns().isEmpty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
