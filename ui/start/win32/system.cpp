#include "ui/start/system.h"

#include "desktop/relaunch.h"

#include <QtGlobal>

std::vector<char*> qtCommandLine(char* program)
{
    // Qt's FreeType engine, as on Linux: GDI's hinted advances of the program's face at
    // 100 % are whole pixels, up to one and a half pixels off the layout's.
    static char platformOption[] = "-platform";
    static char freetype[] = "windows";
    return {program, platformOption, freetype};
}

// Some of the properties without the others would make a window that no one has tried:
// grouped with the Start-menu entry by the ID, and pinned as something else. Without
// any, it is an ordinary window, whose pin starts zellora.exe in its installation folder,
// where it works without the user's folder. The user can do nothing about it, so nothing
// is shown; the warning goes to the debugger.
void joinTaskbar(QWindow& window)
{
    if (!setRelaunchProperties(window)) {
        clearRelaunchProperties(window);
        qWarning("Die Taskleiste bekommt keine Angaben zum Neustart: das System nahm sie nicht an.");
    }
}

void leaveTaskbar(QWindow& window)
{
    clearRelaunchProperties(window);
}
