#pragma once
// Deterministic painting for tests: the classic system colours pinned (for our
// colour resolver and for the window system's own drawing), visual styles
// off, and bitmaps written out as PNG screenshots under the build directory.
#include "framework/Bitmap.h"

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
// ("tour/main"). Returns the path, empty on failure.
std::string SaveBitmapPng(const TBitmap &bitmap, const std::string &name);

// A shown top-level window as the screen shows it, read from its window
// device context after a synchronous repaint: a borderless window whole, a
// framed one from its menu bar (or client area) down, since without a window
// manager on the virtual display nobody draws its caption.
std::unique_ptr<TBitmap> ShownWindowImage(HWND wnd);

// "$BBGGRR" text of a colour, for failure messages.
std::string ColorText(TColor color);

} // namespace corvale::test
