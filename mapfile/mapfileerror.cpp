/*
 * Builds the German text for each kind of failure and returns it as an exception object. Nothing
 * is thrown here, so the caller has to write the throw itself.
 */
#include "mapfile/mapfileerror.h"

#include "mapfile/cp1252.h"

MapFileError MapFileError::cannotOpen(const std::string& path)
{
    return MapFileError("Datei " + path + " kann nicht ge\u00F6ffnet werden");
}

MapFileError MapFileError::cannotCreate(const std::string& path)
{
    return MapFileError("Datei " + path + " kann nicht erstellt werden");
}

MapFileError MapFileError::writeFailed()
{
    return MapFileError("Stream-Schreibfehler");
}

MapFileError MapFileError::notReplaced(const std::string& path, const std::string& newFile,
                                       const std::string& oldFile)
{
    // Both names are plain strings, so swapping them would compile and tell the user the wrong
    // file.
    return MapFileError("Datei " + path + " kann nicht ersetzt werden: die neue Karte liegt in " + newFile
                        + ", die alte in " + oldFile);
}

MapFileError MapFileError::tooLarge()
{
    return MapFileError("Text \u00FCberschreitet Memo-Kapazit\u00E4t");
}

MapFileError MapFileError::notAnInteger(std::string_view line)
{
    std::string text = "'";
    // Only the line needs converting: "abc" gives 'abc' ist kein gültiger Integerwert.
    text += cp1252ToUtf8(line);
    text += "' ist kein g\u00FCltiger Integerwert";
    return MapFileError(text);
}
