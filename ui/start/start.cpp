#include "ui/start/start.h"

#include "ui/app/applicationsetup.h"
#include "ui/app/screenfit.h"
#include "ui/app/zelloraapplication.h"
#include "ui/start/system.h"
#include "ui/window/tform1.h"

#include <memory>
#include <vector>

int runZellora(int argc, char* argv[])
{
    // Qt sees only the program's name and the system's own options (ui/start/system.h),
    // so the user's (-reverse, -style and the like) change nothing.
    std::vector<char*> qtArgv = argc > 0 ? qtCommandLine(argv[0]) : std::vector<char*>{};
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    const std::unique_ptr<ZelloraApplication> app = makeFittedApplication(qtArgc, qtArgv.data(), TForm1::OuterSize);
    setUpApplication(*app);
    std::unique_ptr<TForm1> form;
    const int result = app->run([&form] {
        form = std::make_unique<TForm1>();
        form->show();
        joinTaskbar(*form->windowHandle());
    });
    if (form)
        leaveTaskbar(*form->windowHandle());
    return result;
}
