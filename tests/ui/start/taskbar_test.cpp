// The program's start on Windows with the system refusing the task bar's relaunch
// properties, and taking them: this file's two functions stand in for those of
// desktop/win32/relaunch.cpp (the linker then takes none from there), since Wine takes
// whatever it is given. Either way the window is shown and the program runs until the
// user closes it; refused, the properties are taken back at once, so that the window
// carries none of them rather than a part.
#include "desktop/relaunch.h"
#include "ui/start/start.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool systemAccepts = false;
// What the start asked of the system, in order, and "closed" where the user closed the
// window.
std::vector<std::string> calls;
QWindow* windowGiven = nullptr;

int startTheProgram()
{
    static char name[] = "zellora.exe";
    char* argv[] = {name, nullptr};
    return runZellora(1, argv);
}

}  // namespace

bool setRelaunchProperties(QWindow& window)
{
    calls.push_back(window.isVisible() ? "set" : "set on a hidden window");
    windowGiven = &window;
    QTimer::singleShot(0, [] {
        calls.push_back("closed");
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
    });
    return systemAccepts;
}

void clearRelaunchProperties(QWindow& window)
{
    calls.push_back(&window == windowGiven ? "clear" : "clear another window");
}

// Each case in a process of its own (CTest runs them so): the program makes its
// application once per process.
TEST(TaskbarOnWindows, RefusedTheWindowCarriesNoneAndTheProgramRuns)
{
    systemAccepts = false;
    EXPECT_EQ(startTheProgram(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "clear", "closed", "clear"}));
}

TEST(TaskbarOnWindows, TakenTheyStayUntilTheWindowCloses)
{
    systemAccepts = true;
    EXPECT_EQ(startTheProgram(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "closed", "clear"}));
}
