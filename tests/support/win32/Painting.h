#pragma once
// Deterministic painting for tests: the classic system colours pinned (for our
// colour resolver and for the window system's own drawing), visual styles
// off, shown windows read back as the screen shows them, and bitmaps written
// out as PNG screenshots under the build directory.
#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace corvale::test {

// While alive: system colours are the classic scheme and visual styles are off.
class ClassicLook {
public:
    ClassicLook();
    ~ClassicLook();
    ClassicLook(const ClassicLook &) = delete;
    ClassicLook &operator=(const ClassicLook &) = delete;

private:
    TSysColorResolver previousResolver_;
    std::array<COLORREF, SYS_COLOR_COUNT> previousColors_{};
    bool previousStylesOff_ = false;
};

// Writes the bitmap as <build dir>/screenshots/<name>.png (or beside the test
// when the build directory is not known); a name may hold a folder
// ("tour/main"). Returns the path, empty on failure. A picture of one flat
// colour fails the test (it is still written, to be looked at): no window
// shows as one colour, but one read back before it showed, or from where it
// is not, does.
std::string SaveBitmapPng(const TBitmap &bitmap, const std::string &name);

// Whether a picture holds at least AtLeast colours, for a test that knows
// how many its window shows at the least.
::testing::AssertionResult HasColours(const TBitmap &picture, int atLeast);

// How many pixels of a rectangle of the picture hold the colour.
int PixelsOfColour(const TBitmap &picture, const TRect &r, TColor colour);

// Waits, at most TimeoutMs, until a window is shown, it and its children
// have painted everything (no update region is left), and the screen shows
// what it painted over Area (window coordinates), but where windows in front
// of it cover it: Wine copies a window's pixels to the screen a moment after
// they are painted. False on time-out.
bool WaitUntilOnScreen(HWND wnd, const RECT &area, DWORD timeoutMs = 5000);

// The rectangle Area (window coordinates, the frame included) of a shown
// window, read through its window device context once it is painted and on
// the screen. The test fails when the window is not shown or never reaches
// the screen, or when the picture is one flat colour; the picture is
// returned all the same, to be written and looked at.
std::unique_ptr<TBitmap> ShownArea(HWND wnd, const RECT &area);

// The whole of a shown window, its frame included, through ShownArea.
std::unique_ptr<TBitmap> ShownWholeWindow(HWND wnd);

// The part of a top-level window (window coordinates) that pictures show: a
// borderless window whole, a framed one from its menu bar (or client area)
// down, since without a window manager on the virtual display nobody draws
// its caption.
RECT ShownWindowArea(HWND wnd);
// That part of a shown top-level window as the screen shows it, through
// ShownArea.
std::unique_ptr<TBitmap> ShownWindowImage(HWND wnd);

// "$BBGGRR" text of a colour, for failure messages.
std::string ColorText(TColor color);

} // namespace corvale::test
