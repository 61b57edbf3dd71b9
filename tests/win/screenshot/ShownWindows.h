#pragma once
// Windows shown in front and read back as the screen shows them, through
// their window device context, so that the frame, the menu bar and the
// system's edges are in the picture (printing a window into a bitmap leaves
// the non-client area out). Every read waits until the window is painted and
// on the screen, and fails the test on a picture of one flat colour.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "framework/Bitmap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace corvale::test {

// The whole window, frame included.
inline std::unique_ptr<TBitmap> ShownWindow(HWND wnd)
{
    RECT window{};
    GetWindowRect(wnd, &window);
    return ShownArea(wnd, {0, 0, window.right - window.left, window.bottom - window.top});
}

// A main window from its menu bar to the bottom of its client area: the part
// ShownWindowImage reads of a framed window, where ShowsAt looks. None when
// the window has no menu bar.
inline std::unique_ptr<TBitmap> ShownMenuBarAndClient(HWND wnd)
{
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar))
        return nullptr;
    return ShownWindowImage(wnd);
}

// The fixture's pump, for helpers outside a test's body.
struct TShotPump : FrameworkTest {
    using FrameworkTest::Pump;
};

// Shows a window in front of every other at (20, 20) of the screen, as the
// program would show it, and lets it paint.
inline void ShowInFront(TCustomForm &Window)
{
    Window.Show();
    SetWindowPos(Window.Handle(), HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    TShotPump::Pump();
}

// A window's client area as the screen shows it, shown in front first.
inline std::unique_ptr<TBitmap> ShownClientArea(TCustomForm &Window)
{
    ShowInFront(Window);
    HWND wnd = Window.Handle();
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    return ShownArea(wnd, {client.left - window.left, client.top - window.top, client.right - window.left,
                           client.bottom - window.top});
}

// A window as the screen shows it (see ShownWindowImage), shown in front first.
inline std::unique_ptr<TBitmap> ShownPicture(TCustomForm &Window)
{
    ShowInFront(Window);
    return ShownWindowImage(Window.Handle());
}

// Pictures side by side on a grey sheet, 10 pixels apart.
inline std::unique_ptr<TBitmap> SideBySide(const std::vector<std::unique_ptr<TBitmap>> &Pictures)
{
    const int Gap = 10;
    int Width = Gap, Height = 0;
    for (const auto &P : Pictures) {
        Width += P->Width() + Gap;
        Height = std::max(Height, P->Height());
    }
    auto Sheet = std::make_unique<TBitmap>(Width, Height + 2 * Gap);
    Sheet->Canvas().Brush().SetColor(0x808080);
    Sheet->Canvas().FillRect(Rect(0, 0, Sheet->Width(), Sheet->Height()));
    int X = Gap;
    for (const auto &P : Pictures) {
        BitBlt(Sheet->Canvas().Handle(), X, Gap, P->Width(), P->Height(), P->Canvas().Handle(), 0, 0,
               SRCCOPY);
        X += P->Width() + Gap;
    }
    GdiFlush();
    return Sheet;
}

} // namespace corvale::test
