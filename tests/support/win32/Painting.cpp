#include "support/win32/Painting.h"

#include "framework/ThemeServices.h"
#include "support/Png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace corvale::test {

ClassicLook::ClassicLook()
{
    InstallSystemColorResolver();
    previousResolver_ = SetSysColorResolver([](int index) { return ClassicSysColor(index); });
    std::array<int, SYS_COLOR_COUNT> indexes{};
    std::array<COLORREF, SYS_COLOR_COUNT> colors{};
    for (int i = 0; i < SYS_COLOR_COUNT; ++i) {
        indexes[static_cast<std::size_t>(i)] = i;
        previousColors_[static_cast<std::size_t>(i)] = GetSysColor(i);
        colors[static_cast<std::size_t>(i)] = static_cast<COLORREF>(ClassicSysColor(i));
    }
    SetSysColors(SYS_COLOR_COUNT, indexes.data(), colors.data());
    previousStylesOff_ = ThemeServices().VisualStylesOff();
    ThemeServices().SetVisualStylesOff(true);
}

ClassicLook::~ClassicLook()
{
    ThemeServices().SetVisualStylesOff(previousStylesOff_);
    std::array<int, SYS_COLOR_COUNT> indexes{};
    for (int i = 0; i < SYS_COLOR_COUNT; ++i)
        indexes[static_cast<std::size_t>(i)] = i;
    SetSysColors(SYS_COLOR_COUNT, indexes.data(), previousColors_.data());
    SetSysColorResolver(std::move(previousResolver_));
}

std::string SaveBitmapPng(const TBitmap &bitmap, const std::string &name)
{
    std::filesystem::path dir = ".";
    if (const char *build = std::getenv("CORVALE_TEST_BINARY_DIR"))
        dir = build;
    dir /= "screenshots";
    const std::filesystem::path file = dir / (name + ".png");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string path = file.string();
    if (!WritePng(path, bitmap.Width(), bitmap.Height(), bitmap.ToArgb()))
        return {};
    return path;
}

std::unique_ptr<TBitmap> ShownWindowImage(HWND wnd)
{
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    RECT from = window;
    if (GetWindowLongA(wnd, GWL_STYLE) & WS_CAPTION) {
        from = client;
        MENUBARINFO bar{};
        bar.cbSize = sizeof bar;
        if (GetMenu(wnd) && GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar))
            from.top = bar.rcBar.top;
    }
    auto shot = std::make_unique<TBitmap>(std::max<LONG>(from.right - from.left, 1),
                                          std::max<LONG>(from.bottom - from.top, 1));
    HDC dc = GetWindowDC(wnd);
    BitBlt(shot->Canvas().Handle(), 0, 0, shot->Width(), shot->Height(), dc, from.left - window.left,
           from.top - window.top, SRCCOPY);
    ReleaseDC(wnd, dc);
    GdiFlush();
    return shot;
}

std::string ColorText(TColor color)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
    return text;
}

} // namespace corvale::test
