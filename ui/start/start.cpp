#include "ui/start/start.h"

#include "desktop/relaunch.h"
#include "ui/app/applicationsetup.h"
#include "ui/app/screenfit.h"
#include "ui/app/zelloraapplication.h"
#include "ui/window/tform1.h"

#include <memory>

int runZellora(int argc, char* argv[])
{
    // The program reads no command line: Qt sees only the program's name and the
    // program's own options, so the user's (-reverse, -style and the like) change nothing.
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr, nullptr, nullptr};
    int qtArgc = argc > 0 ? 1 : 0;
#ifdef Q_OS_WIN
    // Qt's FreeType engine, as on Linux: GDI's hinted advances of the program's face at
    // 100 % are whole pixels, up to one and a half pixels off the layout's.
    if (qtArgc == 1) {
        static char platformOption[] = "-platform";
        static char freetype[] = "windows:fontengine=freetype";
        qtArgv[qtArgc++] = platformOption;
        qtArgv[qtArgc++] = freetype;
    }
#endif
    const std::unique_ptr<ZelloraApplication> app = makeFittedApplication(qtArgc, qtArgv, TForm1::OuterSize);
    setUpApplication(*app);
    std::unique_ptr<TForm1> form;
    const int result = app->run([&form] {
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
