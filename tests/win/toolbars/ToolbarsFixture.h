#pragma once
// The shared control fixture (a fresh application, classic colours, no visual
// style) with the helpers these tests use.
#include "support/win32/ControlFixture.h"

#include <cstdio>
#include <string>

namespace corvale::test {

class ToolbarsTest : public FrameworkTest {
protected:
    // The classic button colours the fixture paints with.
    static inline const TColor Face = ClassicSysColor(COLOR_INDEX_BTNFACE);
    static inline const TColor Shadow = ClassicSysColor(COLOR_INDEX_BTNSHADOW);
    static inline const TColor Highlight = ClassicSysColor(COLOR_INDEX_BTNHIGHLIGHT);

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    // A window, its windowless children and its windowed children, as shown.
    static void PaintInto(TWinControl &control, TBitmap &bmp)
    {
        bmp.SetSize(control.Width(), control.Height());
        PaintTree(control, bmp.Canvas().Handle());
        GdiFlush();
    }
    static std::string Hex(TColor c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(ColorToRGB(c)) & 0xFFFFFFu);
        return buf;
    }
};

} // namespace corvale::test
