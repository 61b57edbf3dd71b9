#pragma once
// The tool buttons' drawing steps over a canvas: the arrows and glyph cells of
// the library's painters under the names these controls use, beside the plain
// steps every self-painting control shares.
#include "controls/PaintSteps.h"
#include "controls/logic/FrameStyles.h"
#include "framework/Canvas.h"

namespace corvale {

class TBitmap;

void DrawArrowIn(TCanvas &canvas, const TRect &r, int direction, bool enabled, bool pressed);
void DrawDropDownArrowIn(TCanvas &canvas, const TRect &r, bool enabled, bool pressed);
// Draws one cell of a glyph strip with its lower-left pixel's colour transparent.
void DrawGlyphCellIn(TCanvas &canvas, const TRect &dest, TBitmap &glyph, int cellLeft);

} // namespace corvale
