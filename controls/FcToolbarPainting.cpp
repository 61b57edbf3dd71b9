/*
 * Adapts the tool buttons' drawing calls to the library's shared painters, keeping no state
 * between calls.
 */
#include "controls/FcToolbarPainting.h"

#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "framework/Bitmap.h"

namespace corvale {

void DrawArrowIn(TCanvas &canvas, const TRect &r, int direction, bool enabled, bool pressed)
{
    static constexpr TArrowDirection directions[] = {adLeft, adUp, adRight, adDown};
    // The mask keeps the index within the four entries: 5 becomes 1, which is up.
    DrawArrow(canvas, r, false, enabled, pressed, directions[direction & 3]);
}

void DrawDropDownArrowIn(TCanvas &canvas, const TRect &r, bool enabled, bool pressed)
{
    // The painter takes pressed before enabled, the reverse of this function's order.
    DrawDropDownArrow(canvas, r, false, pressed, enabled);
}

void DrawGlyphCellIn(TCanvas &canvas, const TRect &dest, TBitmap &glyph, int cellLeft)
{
    // An empty glyph has no lower-left pixel to read.
    if (glyph.Empty())
        return;
    // The glyph's lower-left pixel gives the transparent colour.
    const TColor transparent = glyph.PixelColor(0, glyph.Height() - 1);
    DrawTransparentBitmap(canvas, glyph, dest, Bounds(cellLeft, 0, dest.Width(), dest.Height()), transparent);
}

} // namespace corvale
