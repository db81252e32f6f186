#include "resources/systemfonts.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

#include <dirent.h>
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

// Whether a file of the system's numbered configuration belongs to the rendering defaults
// (10 to 19) or loads the user's and the machine's own files (50 to 59).
bool kept(const char* name)
{
    const std::size_t length = std::strlen(name);
    return (name[0] == '1' || name[0] == '5') && name[1] >= '0' && name[1] <= '9' && name[2] == '-' &&
           length > 8 && std::strcmp(name + length - 5, ".conf") == 0;
}

// fontconfig's standard folders of fonts and of their caches, and those numbered files;
// the system's own copies of the program's face left out.
QByteArray configuration(const char* ownFamily)
{
    QByteArray xml = "<fontconfig>"
                     "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
                     "<dir prefix=\"xdg\">fonts</dir><dir>~/.fonts</dir>"
                     "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
                     "<cachedir>~/.fontconfig</cachedir>"
                     "<selectfont><rejectfont><pattern><patelt name=\"family\"><string>" +
                     QString::fromUtf8(ownFamily).toHtmlEscaped().toUtf8() +
                     "</string></patelt></pattern></rejectfont></selectfont>";
    const char* const folder = "/etc/fonts/conf.d/";
    // Read with the system's own calls: Qt's name filters would bring in its regular
    // expressions, half a megabyte of them.
    if (DIR* numbered = opendir(folder)) {
        std::vector<QByteArray> files;
        while (const dirent* entry = readdir(numbered))
            if (kept(entry->d_name))
                files.push_back(entry->d_name);
        closedir(numbered);
        // In the order of their numbers, as fontconfig reads a folder.
        std::sort(files.begin(), files.end());
        for (const QByteArray& file : files)
            xml += "<include ignore_missing=\"yes\">" + QByteArray(folder) +
                   QString::fromUtf8(file).toHtmlEscaped().toUtf8() + "</include>";
    }
    return xml + "</fontconfig>";
}

}  // namespace

void configureSystemFonts(const char* ownFamily)
{
    // A configuration named to fontconfig itself is fontconfig's to read, whole.
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return;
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
    const QByteArray xml = configuration(ownFamily);
    // Where any of it fails, fontconfig reads the system's whole configuration as before.
    if (parse(config, reinterpret_cast<const unsigned char*>(xml.constData()), 1) && build(config))
        setCurrent(config);
    destroy(config);  // the current configuration holds a reference of its own
}
