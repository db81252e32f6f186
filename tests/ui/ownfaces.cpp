/*
 * Writes a temporary fontconfig configuration and points the process at it through the
 * environment, and separately reads the program's own font files out of its Qt resources.
 */
#include "tests/ui/ownfaces.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

void hideTheSystemsFaces()
{
    // Kept until the process ends: fontconfig reads the file when the application first
    // asks for a face.
    static QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder for the font configuration");
    QFile config(folder.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the font configuration");
    // The cache sits in the temporary folder too, so it goes when the folder does. The path is
    // escaped because a & or < in it would break the XML.
    config.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>%1</cachedir>
  <match target="pattern">
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  </match>
</fontconfig>
)").arg(folder.filePath(QStringLiteral("cache")).toHtmlEscaped()).toUtf8());
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
}

// A style without a resource gives an empty array, not an exception, so callers must check what
// they get; "Bold" reads :/fonts/LiberationSans-Bold.ttf.
QByteArray programFaceFile(const QString& style)
{
    QFile file(QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(style));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
