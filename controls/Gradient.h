#pragma once
// Gradient fills and the other shared painting of the controls: a
// transparent control's parent painted behind it, bitmaps drawn with a
// transparent colour, tiled and flipped.
#include "controls/logic/Gradient.h"
#include "framework/Bitmap.h"
#include "framework/Control.h"

namespace corvale {

// Builds the gradient off-screen and draws it at (Left, Top) in one piece;
// reversed bounds paint a bitmap of their absolute size.
void FillGradient(TCanvas &canvas, const TRect &bounds, TGradientDirection direction, TColor startColor,
                  TColor stopColor, TSmoothFactor smoothFactor);

// Paints `parent` (as it paints itself) into dc, which belongs to a child
// whose top-left corner lies at (left, top) of the parent's client area.
// Invalidates the parent afterwards when asked (callers do not ask for
// custom-drawn containers and forms).
void PaintParentBackground(HWND parent, int left, int top, HDC dc, bool invalidateParent);
// The same for a windowed child: its parent and position come from the window.
void PaintParentBackground(HWND control, HDC dc, bool invalidateParent);
void PaintParentBackground(HWND control, TCanvas &canvas, bool invalidateParent);
// For any control, windowed or not: nothing without a parent; the parent is
// invalidated afterwards only when asked and when it is neither a custom-drawn
// container nor a form.
void PaintParentBackground(TControl *control, HDC dc, bool invalidateParent);
void PaintParentBackground(TControl *control, TCanvas &canvas, bool invalidateParent);

void DrawTransparentBitmap(TCanvas &canvas, TBitmap &bitmap, const TRect &dest, const TRect &source,
                           TColor transparentColor);
void TileBitmap(TCanvas &canvas, const TBitmap &bitmap, const TRect &r);
void FlipBitmapVertical(TBitmap &bitmap);

} // namespace corvale
