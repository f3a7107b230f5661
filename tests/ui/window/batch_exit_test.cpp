// A batch run (-x) that has closed may leave without taking the window
// apart; every other end takes the usual way out.
#include <string>

#include "main_window_fixture.h"

namespace ms {
namespace {

using namespace ms::test;

TEST_F(MainWindowTest, OnlyAClosedBatchRunLeavesWithoutTeardown)
{
    Start({}, {"-x"});
    EXPECT_FALSE(window->isVisible()) << "the command line closed the window";
    EXPECT_NE(ReadFileBytes(folder.File("marksmith.ini")).find("[SETTINGS]"), std::string::npos)
        << "the settings were saved by the close";
    EXPECT_TRUE(window->MayLeaveWithoutTeardown());

    Start();
    EXPECT_FALSE(window->MayLeaveWithoutTeardown()) << "no -x: the window is still open";
    window->close();
    EXPECT_FALSE(window->MayLeaveWithoutTeardown()) << "closed by the person, not by the command line";
}

}  // namespace
}  // namespace ms
