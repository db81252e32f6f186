#include "ui/start/start.h"

#include "desktop/relaunch.h"
#include "ui/app/applicationsetup.h"
#include "ui/app/screenfit.h"
#include "ui/app/zelloraapplication.h"
#include "ui/window/tform1.h"

#include <memory>

int runZellora(int argc, char* argv[])
{
    // The program reads no command line: Qt sees only the program's name, so its own
    // options (-reverse, -style and the like) change nothing.
    int qtArgc = argc > 0 ? 1 : 0;
    ZelloraApplication app(qtArgc, argv);
    setUpApplication(app);
    fitScreenScales(TForm1::OuterSize);
    std::unique_ptr<TForm1> form;
    const int result = app.run([&form] {
        form = std::make_unique<TForm1>();
        form->show();
#ifdef Q_OS_WIN
        setRelaunchProperties(*form->windowHandle());
#endif
    });
#ifdef Q_OS_WIN
    if (form)
        clearRelaunchProperties(*form->windowHandle());
#endif
    return result;
}
