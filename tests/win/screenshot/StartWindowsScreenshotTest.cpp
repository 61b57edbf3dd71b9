// Renders the welcome window and the running-instance notice side by side and
// writes them as screenshots/welcome.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "app/dialogs/RunningMsgForm.h"
#include "app/dialogs/WelcomeForm.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

TEST_F(FrameworkTest, ScreenshotOfTheWelcomeWindowAndTheRunningNotice)
{
    TfmWelcome welcome(nullptr);
    TfmCorvaleRunning notice(nullptr);
    auto sheet = SnapshotSideBySide({&welcome, &notice});
    std::string path = corvale::test::SaveBitmapPng(*sheet, "welcome");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
