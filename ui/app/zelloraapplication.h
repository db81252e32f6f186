#pragma once

#include <QApplication>

#include <functional>

// The application object. Errors end where the command that raised them started
// (ui/app/command.h); building the window is the program's first command.
class ZelloraApplication : public QApplication {
    Q_OBJECT
public:
    ZelloraApplication(int& argc, char** argv);

    // Builds the main window as the first event of the event loop, and runs the loop until
    // the program ends; returns the program's exit status. An error while the window is
    // built is shown in the error box and then ends the program with status 1, as there
    // is no window to go on with.
    int run(const std::function<void()>& buildWindow);

    // The last net: an exception that a handler let escape after all, through Qt's event
    // code where it is undefined, is logged and shown, and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};
