// Widget tests need one application object for the whole program: the
// program's own, so that they run as the program does. Test discovery runs
// this program at build time without a display, so the offscreen platform is
// chosen unless the caller asked for another one.
#include <gtest/gtest.h>

#include "ui/window/application.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ms::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
