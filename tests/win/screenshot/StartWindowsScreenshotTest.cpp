// The welcome window and the running-instance notice as the screen shows
// them, side by side: screenshots/welcome.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include "app/dialogs/RunningMsgForm.h"
#include "app/dialogs/WelcomeForm.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

// Each window is pictured on its own, and the chrome checks then read the stored bitmaps, so the
// windows may already be hidden. The bitmaps keep the loop's order, which the indexes below rely
// on: 0 is the welcome window, 1 the notice.
TEST_F(FrameworkTest, ScreenshotOfTheWelcomeWindowAndTheRunningNotice)
{
    // Declared before both forms, so that it is made first and outlives them.
    corvale::test::ClassicLook look;
    TfmWelcome welcome(nullptr);
    TfmCorvaleRunning notice(nullptr);
    std::vector<std::unique_ptr<TBitmap>> pictures;
    for (TForm *window : std::initializer_list<TForm *>{&welcome, &notice}) {
        pictures.push_back(corvale::test::ShownPicture(*window));
        EXPECT_TRUE(corvale::test::HasColours(*pictures.back(), 8)) << window->Caption();
        // Both windows are put at (20, 20), so the first goes before the second is shown.
        window->Hide();
    }
    EXPECT_TRUE(corvale::test::ShowsChrome(*pictures[0], welcome, welcome.Chrome)) << "the welcome window";
    EXPECT_TRUE(corvale::test::ShowsChrome(*pictures[1], notice, notice.Chrome)) << "the notice";
    auto sheet = corvale::test::SideBySide(pictures);
    std::string path = corvale::test::SaveBitmapPng(*sheet, "welcome");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
