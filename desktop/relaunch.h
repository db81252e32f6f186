#pragma once

#include <string>
#include <utility>
#include <vector>

class QWindow;

// Windows only: what the task bar keeps of a window pinned to it. A pin made from the
// running window would start zellora.exe itself, in its unwritable installation folder;
// with these it starts the launcher as the Start-menu entry does, and groups with that
// entry by the AppUserModelID that both carry.

// The window properties for the program file at program, each by its number in the
// property set of PKEY_AppUserModel_ID, in the order they are set (the ID last, as it
// makes the others count).
std::vector<std::pair<unsigned long, std::wstring>> relaunchProperties(const std::wstring& program);

// Gives the shown window those properties for this program; removes them again, as the
// window must lose them before it is destroyed. False when the system refused one.
bool setRelaunchProperties(QWindow& window);
void clearRelaunchProperties(QWindow& window);
