// The main window as the program shows it after opening a document: caption,
// menu bar, the empty event and account pages and the status bar, written as
// screenshots/main.png under the build directory. The menu bar
// is read from the window's own device context, as printing skips it.
#include "win/mainform/MainFormFixture.h"

#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include <cstdio>

using namespace corvale;
using corvale::test::RecordedMainFormTest;

TEST_F(RecordedMainFormTest, ScreenshotOfTheMainWindow)
{
    corvale::test::ClassicLook look;
    AppSettings.StartupMode = 2;
    StoreDocumentName(corvale::test::SamplePath());
    TfmMain *fm = Start();
    HWND wnd = fm->WindowHandle();
    SetWindowPos(wnd, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    auto shot = corvale::test::ShownMenuBarAndClient(wnd);
    ASSERT_NE(shot, nullptr) << "no menu bar";
    EXPECT_TRUE(corvale::test::HasColours(*shot, 16));
    EXPECT_TRUE(corvale::test::ShowsMainWindow(*shot, *fm));
    const std::string path = corvale::test::SaveBitmapPng(*shot, "main");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
