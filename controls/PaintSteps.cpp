/*
 * Draws one-colour fills, frames and lines and a two-colour checker through GDI on the canvas's
 * device context. Rectangle fills and frames share a helper that is handed the GDI function to
 * call, and the flat frame is built from four lines. Pens and brushes live for one call.
 */
#include "controls/PaintSteps.h"

#include "framework/Bitmap.h"

namespace corvale {

namespace {

COLORREF Ref(TColor c) { return static_cast<COLORREF>(ColorToRGB(c)); }

// Runs a brush call (filling or framing) with a solid brush of one colour,
// leaving the canvas's own brush alone.
void PaintRectWith(TCanvas &canvas, const TRect &r, TColor colour,
                   int(WINAPI *paint)(HDC, const RECT *, HBRUSH))
{
    if (r.IsEmpty())
        return;
    RECT rc = ToRECT(r);
    HBRUSH b = CreateSolidBrush(Ref(colour));
    paint(canvas.Handle(), &rc, b);
    DeleteObject(b);
}

} // namespace

void FillRectIn(TCanvas &canvas, const TRect &r, TColor colour)
{
    PaintRectWith(canvas, r, colour, ::FillRect);
}

void FrameRectIn(TCanvas &canvas, const TRect &r, TColor colour)
{
    PaintRectWith(canvas, r, colour, ::FrameRect);
}

void LineIn(TCanvas &canvas, int x1, int y1, int x2, int y2, TColor colour)
{
    HDC dc = canvas.Handle();
    HPEN pen = CreatePen(PS_SOLID, 1, Ref(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    // The old pen goes back first, as DeleteObject does not delete a pen still selected in a
    // device context.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void FillDitherIn(TCanvas &canvas, const TRect &r, TColor a, TColor b)
{
    if (r.IsEmpty())
        return;
    TBitmap pattern(8, 8);
    // Even x + y takes b, odd takes a: (0, 0) is b, (1, 0) is a.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.SetPixelColor(x, y, ((x + y) % 2 == 0) ? b : a);
    HBRUSH brush = CreatePatternBrush(pattern.Handle());
    RECT rc = ToRECT(r);
    ::FillRect(canvas.Handle(), &rc, brush);
    DeleteObject(brush);
}

void FlatFrameIn(TCanvas &canvas, const TRect &r, TColor colour)
{
    if (r.IsEmpty())
        return;
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // Lines leave out their end point: for (0, 0, 10, 6) the left side covers y 1 to 4 and the top
    // x 1 to 8.
    LineIn(canvas, L, T + 1, L, B - 1, colour);
    LineIn(canvas, L + 1, T, R - 1, T, colour);
    LineIn(canvas, R - 1, T + 1, R - 1, B - 1, colour);
    LineIn(canvas, L + 1, B - 1, R - 1, B - 1, colour);
}

} // namespace corvale
