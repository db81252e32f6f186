#include "applicationsetup.h"
#include "errorbox.h"
#include "tform1.h"

int main(int argc, char* argv[])
{
    ZelloraApplication app(argc, argv);
    setUpApplication(app);
    TForm1 form;
    form.show();
    return app.exec();
}
