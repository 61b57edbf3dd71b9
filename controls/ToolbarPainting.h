#pragma once
// Small drawing steps shared by the tool buttons, tool bars, status bars and
// progress bars, over a canvas: plain fills and lines, and the frame styles
// and gradients of the library's painters under the names these controls use.
#include "framework/Canvas.h"

namespace corvale {

class TBitmap;

enum TToolFrame { FramePopup, FrameStatus, FrameLowered, FrameButtonUp, FrameFlat, FrameGroove };

void FillRectIn(TCanvas &canvas, const TRect &r, TColor colour);
void FrameRectIn(TCanvas &canvas, const TRect &r, TColor colour);
// A one-pixel line from (x1, y1) to (x2, y2), the end point excluded.
void LineIn(TCanvas &canvas, int x1, int y1, int x2, int y2, TColor colour);
// An 8 x 8 checker of two colours (the look of a button held down).
void FillDitherIn(TCanvas &canvas, const TRect &r, TColor a, TColor b);
// A one-pixel flat frame without its four corner pixels.
void FlatFrameIn(TCanvas &canvas, const TRect &r, TColor colour);

// The library's frame styles on all sides; returns the rectangle inside.
TRect PaintFrameStyleIn(TCanvas &canvas, const TRect &r, TToolFrame frame);
// A horizontal gradient from `from` at the left to `to` at the right.
void FillGradientIn(TCanvas &canvas, const TRect &r, TColor from, TColor to);
void DrawArrowIn(TCanvas &canvas, const TRect &r, int direction, bool enabled, bool pressed);
void DrawDropDownArrowIn(TCanvas &canvas, const TRect &r, bool enabled, bool pressed);
// Draws one cell of a glyph strip with its lower-left pixel's colour transparent.
void DrawGlyphCellIn(TCanvas &canvas, const TRect &dest, TBitmap &glyph, int cellLeft);

// The border model (outer frame, a band BorderWidth wide, inner frame) by
// frame-style ordinals and a side mask (left 1, top 2, right 4, bottom 8),
// the inside filled with `fill`; returns the rectangle inside.
struct TBorderModel {
    int Outer = 0, Inner = 0, Width = 0, Sides = 15, BevelWidth = 1;
    TColor BorderColor = clBtnFace;
    TColor FlatColor = clBtnShadow;
    int FlatColorAdjustment = 30;
    TColor Fill = clBtnFace;
    TColor ParentColor = clBtnFace;
    bool SoftInnerCorners = false;
};
TRect PaintBorderModel(TCanvas &canvas, const TRect &r, const TBorderModel &model);
// One frame style (by ordinal) on all sides; returns the rectangle inside.
TRect PaintPaneFrameStyle(TCanvas &canvas, const TRect &r, int frameStyle);

} // namespace corvale
