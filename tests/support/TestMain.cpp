#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::TemporaryHome home;
    return RUN_ALL_TESTS();
}
