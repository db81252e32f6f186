// Runs GoogleTest inside the program's own application object, set up as the program sets
// it up, so that widgets look and behave as they do there.
#include "ui/app/applicationsetup.h"
#include "ui/app/zelloraapplication.h"
#ifdef ZELLORA_OWN_FACES_ONLY
#include "tests/ui/ownfaces.h"
#endif

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the test environment, so without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
#ifdef ZELLORA_OWN_FACES_ONLY
    hideTheSystemsFaces();
#endif
    ZelloraApplication app(argc, argv);
    setUpApplication(app);
    return RUN_ALL_TESTS();
}
