/*
 * Runs the GoogleTest suite inside a temporary home, keeping the folder when tests fail.
 */
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::TemporaryHome home;
    const int result = RUN_ALL_TESTS();
    if (result != 0)
        home.keep();
    return result;
}
