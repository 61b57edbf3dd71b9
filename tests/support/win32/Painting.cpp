/*
 * Pins the colours windows are drawn with, reads windows back as bitmaps and checks the bitmaps
 * before tests rely on them. ShownArea forces a repaint, WaitUntilOnScreen pumps messages and
 * polls NotOnScreen until window and screen agree, and ReadArea then takes the picture through the
 * window's own device context. ShownWholeWindow and ShownWindowImage differ just in the rectangle
 * they pass to it. Areas are relative to the window's top left corner, frame included;
 * PixelsNotOnScreen shifts them to screen coordinates for comparing. ClassicLook changes state
 * beyond its own object, so nested instances must end in reverse order.
 */
#include "support/win32/Painting.h"

#include "framework/ThemeServices.h"
#include "support/Png.h"
#include "support/win32/ControlFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>
#include <vector>

namespace corvale::test {

namespace {

// The fixture's pump, for helpers outside a test's body.
struct TPaintPump : FrameworkTest {
    using FrameworkTest::Pump;
};

// EnumChildWindows also visits grandchildren, and calls this before it returns, so the LPARAM can
// point at a local bool of the caller.
BOOL CALLBACK NoteUnpaintedChild(HWND Child, LPARAM Unpainted)
{
    // IsWindowVisible also looks at the parents, so a child inside a hidden panel does not count
    // as waiting.
    if (IsWindowVisible(Child) && GetUpdateRect(Child, nullptr, FALSE)) {
        *reinterpret_cast<bool *>(Unpainted) = true;
        // One waiting child settles the answer; FALSE ends the enumeration.
        return FALSE;
    }
    return TRUE;
}

// Whether the window or one of its shown children still waits to be painted.
bool Unpainted(HWND Wnd)
{
    bool unpainted = GetUpdateRect(Wnd, nullptr, FALSE) != FALSE;
    if (!unpainted)
        EnumChildWindows(Wnd, NoteUnpaintedChild, reinterpret_cast<LPARAM>(&unpainted));
    return unpainted;
}

// Area of the window (window coordinates) read through its window device
// context: what the window painted there.
std::unique_ptr<TBitmap> ReadArea(HWND Wnd, const RECT &Area)
{
    // At least 1 x 1, so an empty area still yields a bitmap; ShownArea's colour check then fails
    // it, as one pixel is one colour.
    auto shot = std::make_unique<TBitmap>(std::max<LONG>(Area.right - Area.left, 1),
                                          std::max<LONG>(Area.bottom - Area.top, 1));
    HDC dc = GetWindowDC(Wnd);
    BitBlt(shot->Canvas().Handle(), 0, 0, shot->Width(), shot->Height(), dc, Area.left, Area.top, SRCCOPY);
    ReleaseDC(Wnd, dc);
    // GDI may batch drawing calls; the flush completes the copy before the caller reads the
    // pixels.
    GdiFlush();
    return shot;
}

// The rectangles (screen coordinates) of the shown top-level windows in
// front of the window's own top-level window: a hint, a drop-down or
// another window may rightly cover part of it on the screen.
std::vector<RECT> WindowsInFront(HWND Wnd)
{
    std::vector<RECT> covers;
    // Starts from the root window because a child's siblings say nothing about other top-level
    // windows. GW_HWNDPREV steps towards the front and gives null past the topmost.
    for (HWND above = GetWindow(GetAncestor(Wnd, GA_ROOT), GW_HWNDPREV); above;
         above = GetWindow(above, GW_HWNDPREV))
        if (IsWindowVisible(above)) {
            RECT r{};
            GetWindowRect(above, &r);
            covers.push_back(r);
        }
    return covers;
}

// How many pixels of Picture, read from Area of the window, the screen shows
// otherwise, of those that lie on the screen and that no window in front
// covers; -1 when there are none such.
int PixelsNotOnScreen(HWND Wnd, const RECT &Area, const TBitmap &Picture)
{
    RECT window{};
    GetWindowRect(Wnd, &window);
    const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // Sized by the picture rather than Area, so the index arithmetic below fits the bitmap even
    // where ReadArea enlarged it to one pixel.
    const RECT area{window.left + Area.left, window.top + Area.top, window.left + Area.left + Picture.Width(),
                    window.top + Area.top + Picture.Height()};
    RECT shown{};
    if (!IntersectRect(&shown, &area, &screen))
        return -1;
    // Just the part on the screen is copied. With area from x = -20 to 180 and a screen starting
    // at 0, this is 180 wide, and its column 0 is compared with the picture's column 0 - (-20) =
    // 20.
    TBitmap seen(shown.right - shown.left, shown.bottom - shown.top);
    HDC dc = GetDC(nullptr);
    BitBlt(seen.Canvas().Handle(), 0, 0, seen.Width(), seen.Height(), dc, shown.left, shown.top, SRCCOPY);
    ReleaseDC(nullptr, dc);
    const std::vector<RECT> covers = WindowsInFront(Wnd);
    const std::vector<std::uint32_t> screenPixels = seen.ToArgb(), painted = Picture.ToArgb();
    int compared = 0, differing = 0;
    for (int y = 0; y < seen.Height(); ++y)
        for (int x = 0; x < seen.Width(); ++x) {
            const POINT at{shown.left + x, shown.top + y};
            if (std::any_of(covers.begin(), covers.end(), [&](const RECT &r) { return PtInRect(&r, at); }))
                continue;
            ++compared;
            differing += screenPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(seen.Width()) +
                                      static_cast<std::size_t>(x)] !=
                         painted[static_cast<std::size_t>(at.y - area.top) *
                                     static_cast<std::size_t>(Picture.Width()) +
                                 static_cast<std::size_t>(at.x - area.left)];
        }
    // Zero compared pixels must not read as zero differences, or a fully covered window would pass
    // as shown.
    return compared ? differing : -1;
}

// Why the window does not show on the screen what it painted over Area
// (window coordinates); empty once it does.
std::string NotOnScreen(HWND Wnd, const RECT &Area)
{
    // A minimised window keeps its visible style, so it needs the second test.
    if (!IsWindowVisible(Wnd) || IsIconic(Wnd))
        return "it is not shown";
    // Asked before comparing pixels: with painting still due, window and screen could agree on the
    // old contents.
    if (Unpainted(Wnd))
        return "parts of it are still to be painted";
    const int differing = PixelsNotOnScreen(Wnd, Area, *ReadArea(Wnd, Area));
    if (differing < 0)
        return "it lies off the screen, or other windows cover it";
    return differing ? std::to_string(differing) + " of its pixels differ from the screen" : std::string();
}

// "TfmEvent \"New Event\"": the window's class and caption, for a failure message.
std::string WindowName(HWND Wnd)
{
    char cls[128] = {}, text[128] = {};
    GetClassNameA(Wnd, cls, sizeof cls);
    GetWindowTextA(Wnd, text, sizeof text);
    return std::string(cls) + " \"" + text + "\"";
}

// How many different colours a picture holds, counted up to Cap.
int ColourCount(const TBitmap &Picture, int Cap)
{
    // The cap is tested just when a new colour goes in, so a picture whose first two pixels differ
    // stops there for a Cap of 2. A result below Cap is the exact count.
    std::unordered_set<std::uint32_t> colours;
    for (std::uint32_t pixel : Picture.ToArgb())
        if (colours.insert(pixel).second && static_cast<int>(colours.size()) >= Cap)
            break;
    return static_cast<int>(colours.size());
}

std::string RgbText(std::uint32_t Argb)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(Argb & 0xFFFFFFu));
    return text;
}

} // namespace

ClassicLook::ClassicLook()
{
    InstallSystemColorResolver();
    // The resolver handed back here is the one in place after the call above, and the destructor
    // puts that one back.
    previousResolver_ = SetSysColorResolver([](int index) { return ClassicSysColor(index); });
    std::array<int, SYS_COLOR_COUNT> indexes{};
    std::array<COLORREF, SYS_COLOR_COUNT> colors{};
    for (int i = 0; i < SYS_COLOR_COUNT; ++i) {
        indexes[static_cast<std::size_t>(i)] = i;
        // Must be read before SetSysColors below overwrites it. The resolver serves the
        // framework's colours, while SetSysColors reaches what the window system draws itself.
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
    // With an error code a failed creation does not throw; the write below decides what is
    // returned.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string path = file.string();
    // A non-fatal expectation, so the suspicious picture is still written.
    EXPECT_TRUE(HasColours(bitmap, 2)) << "screenshots/" << name << ".png";
    if (!WritePng(path, bitmap.Width(), bitmap.Height(), bitmap.ToArgb()))
        return {};
    return path;
}

::testing::AssertionResult HasColours(const TBitmap &picture, int atLeast)
{
    // Counting stops at atLeast, so the number in the failure messages, being lower, is exact.
    // Zero means a picture without pixels, hence the empty check before front().
    const int count = ColourCount(picture, atLeast);
    if (count >= atLeast)
        return ::testing::AssertionSuccess();
    const std::vector<std::uint32_t> pixels = picture.ToArgb();
    if (count <= 1)
        return ::testing::AssertionFailure()
               << "the " << picture.Width() << " x " << picture.Height() << " picture is one flat colour "
               << (pixels.empty() ? std::string("(no pixels)") : RgbText(pixels.front()))
               << ", not a painted window";
    return ::testing::AssertionFailure()
           << "the picture holds " << count << " colours, fewer than the " << atLeast << " its window shows";
}

int PixelsOfColour(const TBitmap &picture, const TRect &r, TColor colour)
{
    // Converted once, ahead of the loop. Right and Bottom are exclusive: a rectangle from (0, 0)
    // to (10, 5) covers 50 pixels.
    const TColor rgb = ColorToRGB(colour);
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += picture.PixelColor(x, y) == rgb;
    return n;
}

bool WaitUntilOnScreen(HWND wnd, const RECT &area, DWORD timeoutMs)
{
    // The window is checked at least once, even with a timeout of 0. Unsigned subtraction survives
    // the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    for (const DWORD start = GetTickCount();; Sleep(10)) {
        TPaintPump::Pump();
        if (NotOnScreen(wnd, area).empty())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
    }
}

std::unique_ptr<TBitmap> ShownArea(HWND wnd, const RECT &area)
{
    // Invalidates frame, client area and children and paints them before returning, so the picture
    // does not rest on earlier painting.
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The reason is worked out afresh for the message, after the wait has given up. The failure is
    // non-fatal, so the picture is still read and returned.
    if (!WaitUntilOnScreen(wnd, area))
        ADD_FAILURE() << WindowName(wnd) << " never showed on the screen: " << NotOnScreen(wnd, area);
    auto shot = ReadArea(wnd, area);
    EXPECT_TRUE(HasColours(*shot, 2)) << WindowName(wnd);
    return shot;
}

std::unique_ptr<TBitmap> ShownWholeWindow(HWND wnd)
{
    RECT window{};
    GetWindowRect(wnd, &window);
    return ShownArea(wnd, {0, 0, window.right - window.left, window.bottom - window.top});
}

RECT ShownWindowArea(HWND wnd)
{
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    // Two points, so both corners of the client rectangle move to screen coordinates, matching
    // GetWindowRect and the menu bar's rectangle.
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    RECT from = window;
    // WS_CAPTION contains the WS_BORDER bit, so a window with just a thin border takes this branch
    // too.
    if (GetWindowLongA(wnd, GWL_STYLE) & WS_CAPTION) {
        from = client;
        MENUBARINFO bar{};
        bar.cbSize = sizeof bar;
        // Without a menu, or when the query fails, the top stays at the client area.
        if (GetMenu(wnd) && GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar))
            from.top = bar.rcBar.top;
    }
    // Back to window coordinates: a window top of 100 and a menu bar at 123 give a top of 23.
    return {from.left - window.left, from.top - window.top, from.right - window.left,
            from.bottom - window.top};
}

std::unique_ptr<TBitmap> ShownWindowImage(HWND wnd) { return ShownArea(wnd, ShownWindowArea(wnd)); }

std::string ColorText(TColor color)
{
    char text[16];
    // The mask drops the top byte, so 0x80000005 prints as $000005.
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
    return text;
}

} // namespace corvale::test
