// Runs GoogleTest inside a QApplication with the program's German texts and font.
#include "tform1.h"
#include "translations.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installGermanTranslations(app);
    app.setFont(TForm1::storedFont());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
