/*
 * Runs the program's event loop with window building as a queued first step, and catches
 * std::exception both there and around event delivery.
 */
#include "ui/app/zelloraapplication.h"

#include "ui/app/errorbox.h"

#include <QtGlobal>

#include <exception>

ZelloraApplication::ZelloraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

int ZelloraApplication::run(const std::function<void()>& buildWindow)
{
    // Queued so that it runs inside exec(), where exit(1) can end the loop; buildWindow may be
    // captured by reference because run() is still waiting there.
    QMetaObject::invokeMethod(
        this,
        [this, &buildWindow] {
            try {
                buildWindow();
            } catch (const std::exception& error) {
                qCritical("Programmstart gescheitert: %s", error.what());
                showErrorBox(error);
                exit(1);
            }
        },
        Qt::QueuedConnection);
    return exec();
}

bool ZelloraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        qCritical("Fehler außerhalb eines Befehls: %s", error.what());
        showErrorBox(error);
        return false;
    }
}
