#include "ui/start/system.h"

std::vector<char*> qtCommandLine(char* program)
{
    return {program};
}

// A Linux desktop groups the window with its menu entry by the desktop file name that
// the application gives itself (desktop/programidentity.h).
void joinTaskbar(QWindow&) {}
void leaveTaskbar(QWindow&) {}
