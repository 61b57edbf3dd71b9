// One entry point for every test program.
#include <gtest/gtest.h>

#ifdef _WIN32
#include "app/ClockText.h"
#endif

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    // The windows under test show the model's clock, as in the program.
    corvale::InstallClockText();
#endif
    return RUN_ALL_TESTS();
}
