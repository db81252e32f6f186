/*
 * Sets up the application, then builds and shows the main window inside its event loop.
 */
#include "applicationsetup.h"
#include "errorbox.h"
#include "tform1.h"

#include <memory>

int main(int argc, char* argv[])
{
    ZelloraApplication app(argc, argv);
    setUpApplication(app);
    // Declared after app, so the window is destroyed before the application.
    std::unique_ptr<TForm1> form;
    return app.run([&form] {
        form = std::make_unique<TForm1>();
        form->show();
    });
}
