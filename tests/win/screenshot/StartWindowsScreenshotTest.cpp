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
    const int gap = 10;
    TWinControl *windows[] = {&welcome, &notice};
    int width = gap, height = 0;
    for (TWinControl *w : windows) {
        w->HandleNeeded();
        width += w->Width() + gap;
        height = std::max(height, w->Height());
    }
    TBitmap sheet(width, height + 2 * gap);
    sheet.Canvas().Brush().SetColor(0x808080);
    sheet.Canvas().FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
    int x = gap;
    for (TWinControl *w : windows) {
        auto shot = Snapshot(*w);
        BitBlt(sheet.Canvas().Handle(), x, gap, shot->Width(), shot->Height(), shot->Canvas().Handle(), 0, 0,
               SRCCOPY);
        x += w->Width() + gap;
    }
    GdiFlush();
    std::string path = corvale::test::SaveBitmapPng(sheet, "welcome");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
