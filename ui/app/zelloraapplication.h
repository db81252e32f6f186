#pragma once

#include <QApplication>

#include <functional>

// The application object. It shows every std::exception that an event handler lets
// escape in the error box, and then the program goes on with the next event.
class ZelloraApplication : public QApplication {
    Q_OBJECT
public:
    ZelloraApplication(int& argc, char** argv);

    // Builds the main window as the first event of the event loop, and runs the loop until
    // the program ends; returns the program's exit status. An error while the window is
    // built reaches the error box like any other, but then ends the program with status 1,
    // as there is no window to go on with.
    int run(const std::function<void()>& buildWindow);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool building_ = false;
};
