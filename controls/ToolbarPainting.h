#pragma once
// Small drawing steps shared by the tool buttons, tool bars, status bars and
// progress bars, over a canvas: plain fills and lines, and the arrows and
// glyph cells of the library's painters under the names these controls use.
#include "controls/logic/FrameStyles.h"
#include "framework/Canvas.h"

namespace corvale {

class TBitmap;

void FillRectIn(TCanvas &canvas, const TRect &r, TColor colour);
void FrameRectIn(TCanvas &canvas, const TRect &r, TColor colour);
// A one-pixel line from (x1, y1) to (x2, y2), the end point excluded.
void LineIn(TCanvas &canvas, int x1, int y1, int x2, int y2, TColor colour);
// An 8 x 8 checker of two colours (the look of a button held down).
void FillDitherIn(TCanvas &canvas, const TRect &r, TColor a, TColor b);
// A one-pixel flat frame without its four corner pixels.
void FlatFrameIn(TCanvas &canvas, const TRect &r, TColor colour);

void DrawArrowIn(TCanvas &canvas, const TRect &r, int direction, bool enabled, bool pressed);
void DrawDropDownArrowIn(TCanvas &canvas, const TRect &r, bool enabled, bool pressed);
// Draws one cell of a glyph strip with its lower-left pixel's colour transparent.
void DrawGlyphCellIn(TCanvas &canvas, const TRect &dest, TBitmap &glyph, int cellLeft);

} // namespace corvale
