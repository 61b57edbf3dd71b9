#pragma once
// Windows read back from the screen through their window device context, so
// that the frame, the menu bar and the system's edges are in the picture
// (printing a window into a bitmap leaves the non-client area out).
#include "framework/Bitmap.h"

#include <memory>

namespace corvale::test {

// The rectangle Area of the window, in window coordinates, as shown.
inline std::unique_ptr<TBitmap> ShownArea(HWND wnd, const RECT &area)
{
    auto shot = std::make_unique<TBitmap>(area.right - area.left, area.bottom - area.top);
    HDC dc = GetWindowDC(wnd);
    BitBlt(shot->Canvas().Handle(), 0, 0, shot->Width(), shot->Height(), dc, area.left, area.top, SRCCOPY);
    ReleaseDC(wnd, dc);
    GdiFlush();
    return shot;
}

// The whole window, frame included.
inline std::unique_ptr<TBitmap> ShownWindow(HWND wnd)
{
    RECT window{};
    GetWindowRect(wnd, &window);
    return ShownArea(wnd, {0, 0, window.right - window.left, window.bottom - window.top});
}

// A main window from its menu bar to the bottom of its client area: without
// a window manager on the virtual display nobody draws the caption. None
// when the window has no menu bar.
inline std::unique_ptr<TBitmap> ShownMenuBarAndClient(HWND wnd)
{
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar))
        return nullptr;
    const int left = client.left - window.left, top = bar.rcBar.top - window.top;
    return ShownArea(wnd, {left, top, left + client.right - client.left, top + client.bottom - bar.rcBar.top});
}

} // namespace corvale::test
