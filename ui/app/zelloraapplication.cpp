#include "ui/app/zelloraapplication.h"

#include "ui/app/errorbox.h"

ZelloraApplication::ZelloraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

int ZelloraApplication::run(const std::function<void()>& buildWindow)
{
    QMetaObject::invokeMethod(
        this,
        [this, &buildWindow] {
            building_ = true;
            buildWindow();
            building_ = false;
        },
        Qt::QueuedConnection);
    const int status = exec();
    building_ = false;
    return status;
}

bool ZelloraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showErrorBox(error);
        if (building_)
            exit(1);
        return false;
    }
}
