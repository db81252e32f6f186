#pragma once

#include <vector>

class QWindow;

// What the start asks of the operating system, in posix/ and win32/.

// The command line Qt is started with: the program's name and the system's own fixed
// options. The program reads no command line, so the user's options never reach Qt.
std::vector<char*> qtCommandLine(char* program);

// The task bar's hold on the window: given once the window is shown, taken back before it
// is destroyed. The program goes on without it where the system refuses it.
void joinTaskbar(QWindow& window);
void leaveTaskbar(QWindow& window);
