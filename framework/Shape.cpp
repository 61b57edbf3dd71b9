/*
 * Draws a rectangle over the control's whole area; a colour setter asks for a repaint only when
 * its value changes.
 */
#include "framework/Shape.h"

namespace corvale {

TShape::TShape(TComponent *AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 65); }

void TShape::SetBrushColor(TColor value)
{
    if (FBrushColor == value)
        return;
    FBrushColor = value;
    Invalidate();
}

void TShape::SetPenColor(TColor value)
{
    if (FPenColor == value)
        return;
    FPenColor = value;
    Invalidate();
}

void TShape::Paint()
{
    TCanvas &canvas = Canvas();
    canvas.Pen().SetColor(FPenColor);
    canvas.Brush().SetColor(FBrushColor);
    // Starts at (0, 0) because the parent's PaintControls moves the origin to this control.
    canvas.Rectangle(0, 0, Width(), Height());
}

} // namespace corvale
