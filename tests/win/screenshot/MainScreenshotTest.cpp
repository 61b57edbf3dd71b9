// The main window as the program shows it after opening a document: caption,
// menu bar, the empty event and account pages and the status bar, written as
// screenshots/main.png under the build directory. The menu bar
// is read from the window's own device context, as printing skips it.
#include "win/mainform/MainFormFixture.h"

#include "support/win32/Painting.h"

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
    RedrawWindow(wnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    // From the menu bar to the bottom of the client area: without a window
    // manager on the virtual display nobody draws the caption.
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar));
    const int left = client.left - window.left, top = bar.rcBar.top - window.top;
    TBitmap shot(client.right - client.left, client.bottom - bar.rcBar.top);
    HDC dc = GetWindowDC(wnd);
    BitBlt(shot.Canvas().Handle(), 0, 0, shot.Width(), shot.Height(), dc, left, top, SRCCOPY);
    ReleaseDC(wnd, dc);
    GdiFlush();
    const std::string path = corvale::test::SaveBitmapPng(shot, "main");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
