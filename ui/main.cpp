#include "errorbox.h"
#include "tform1.h"
#include "translations.h"

int main(int argc, char* argv[])
{
    ZelloraApplication app(argc, argv);
    installGermanTranslations(app);
    app.setFont(TForm1::storedFont());

    TForm1 form;
    form.show();
    return app.exec();
}
