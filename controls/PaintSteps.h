#pragma once
// Plain drawing steps in one colour over a canvas, shared by the controls that
// paint themselves: fills, frames and lines, a dither, and a flat frame
// without its corners. The canvas's own pen and brush are left alone.
#include "base/Color.h"
#include "base/Geometry.h"
#include "framework/Canvas.h"

namespace corvale {

void FillRectIn(TCanvas &canvas, const TRect &r, TColor colour);
void FrameRectIn(TCanvas &canvas, const TRect &r, TColor colour);
// A one-pixel line from (x1, y1) to (x2, y2), the end point excluded.
void LineIn(TCanvas &canvas, int x1, int y1, int x2, int y2, TColor colour);
// An 8 x 8 checker of two colours (the look of a button held down).
void FillDitherIn(TCanvas &canvas, const TRect &r, TColor a, TColor b);
// A one-pixel flat frame without its four corner pixels.
void FlatFrameIn(TCanvas &canvas, const TRect &r, TColor colour);

} // namespace corvale
