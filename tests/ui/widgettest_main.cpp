// Runs GoogleTest inside the program's own application object, so that the error box
// catches what handlers throw, as it does in the program.
#include "errorbox.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the test environment, so without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    ZelloraApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
