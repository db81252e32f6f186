#include "ui/start/system.h"

#include "desktop/relaunch.h"

#include <QtGlobal>

std::vector<char*> qtCommandLine(char* program)
{
    // The Windows platform as it is, with DirectWrite, Qt 6.8's engine there, which gives
    // the program's face the advances it has on Linux; never GDI, whose hinted advances
    // at 100 % are whole pixels, up to one and a half pixels off the layout's.
    static char platformOption[] = "-platform";
    static char windows[] = "windows";
    return {program, platformOption, windows};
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
