#include "resources/systemfonts.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>

#include <dlfcn.h>

namespace {

// fontconfig's own interface, as fontconfig.h declares it. Qt's library loads fontconfig,
// where Qt was built with it; the program takes the functions from there instead of
// linking fontconfig itself.
struct FcConfig;
using FcBool = int;
using ConfigCreate = FcConfig*();
using ConfigParseAndLoadFromMemory = FcBool(FcConfig*, const unsigned char*, FcBool);
using ConfigBuildFonts = FcBool(FcConfig*);
using ConfigSetCurrent = FcBool(FcConfig*);
using ConfigDestroy = void(FcConfig*);

template <typename Function>
Function* loaded(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

// fontconfig's standard folders of fonts and of their caches, and of the system's numbered
// files the rendering defaults (10 to 19) and the loading of the user's and the machine's
// own files (50 to 59).
QByteArray configuration()
{
    QByteArray xml = "<fontconfig>"
                     "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
                     "<dir prefix=\"xdg\">fonts</dir><dir>~/.fonts</dir>"
                     "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
                     "<cachedir>~/.fontconfig</cachedir>";
    const QDir numbered(QStringLiteral("/etc/fonts/conf.d"));
    for (const QString& file : numbered.entryList({QStringLiteral("1?-*.conf"), QStringLiteral("5?-*.conf")}, QDir::Files))
        xml += "<include ignore_missing=\"yes\">" + numbered.filePath(file).toHtmlEscaped().toUtf8() + "</include>";
    return xml + "</fontconfig>";
}

}  // namespace

void configureSystemFonts()
{
    auto* create = loaded<ConfigCreate>("FcConfigCreate");
    auto* parse = loaded<ConfigParseAndLoadFromMemory>("FcConfigParseAndLoadFromMemory");
    auto* build = loaded<ConfigBuildFonts>("FcConfigBuildFonts");
    auto* setCurrent = loaded<ConfigSetCurrent>("FcConfigSetCurrent");
    auto* destroy = loaded<ConfigDestroy>("FcConfigDestroy");
    if (!create || !parse || !build || !setCurrent || !destroy)
        return;
    FcConfig* config = create();
    if (!config)
        return;
    const QByteArray xml = configuration();
    // Where any of it fails, fontconfig reads the system's whole configuration as before.
    if (parse(config, reinterpret_cast<const unsigned char*>(xml.constData()), 1) && build(config))
        setCurrent(config);
    destroy(config);  // the current configuration holds a reference of its own
}
