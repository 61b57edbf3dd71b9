/*
 * Paints gradients, bitmaps and the background behind transparent controls. A gradient is planned
 * as a list of drawing operations, played into an off-screen bitmap and then drawn in one piece.
 * The PaintParentBackground overloads find a child's parent and position and end in the one that
 * takes both, which has the parent erase and paint itself into the child's device context. The
 * bitmap helpers skip empty sizes.
 */
#include "controls/Gradient.h"

#include "framework/CustomControl.h"
#include "framework/Form.h"

#include <algorithm>
#include <cstdlib>

namespace corvale {

void FillGradient(TCanvas &canvas, const TRect &bounds, TGradientDirection direction, TColor startColor,
                  TColor stopColor, TSmoothFactor smoothFactor)
{
    // Bounds from 10 to 4 across and 10 to 30 down give a bitmap of 6 by 20, which is still drawn
    // at Left, here 10.
    int w = std::abs(bounds.Right - bounds.Left), h = std::abs(bounds.Bottom - bounds.Top);
    auto ops = PlanGradient(w, h, direction, startColor, stopColor, smoothFactor);
    if (ops.empty())
        return;
    TBitmap bmp(w, h);
    TCanvas &c = bmp.Canvas();
    c.Pen().SetWidth(1);
    // Without a pen the polygons get no outline, so only the brush colour shows.
    c.Pen().SetStyle(psClear);
    c.Pen().SetMode(pmCopy);
    c.Brush().SetStyle(bsSolid);
    HDC dc = c.Handle();
    // The order of the plan matters: copies and stretches read pixels from the same bitmap that
    // earlier operations have painted.
    for (const auto &op : ops) {
        switch (op.Kind) {
        case TGradientOp::gkFill:
            c.Brush().SetColor(op.Color);
            c.FillRect(op.Rect);
            break;
        case TGradientOp::gkPolygon:
            c.Brush().SetColor(op.Color);
            c.Polygon(op.Points);
            break;
        case TGradientOp::gkCopy:
            ::BitBlt(dc, op.DX, op.DY, op.DW, op.DH, dc, op.SX, op.SY, SRCCOPY);
            break;
        case TGradientOp::gkStretch: {
            int old = SetStretchBltMode(dc, COLORONCOLOR);
            ::StretchBlt(dc, op.DX, op.DY, op.DW, op.DH, dc, op.SX, op.SY, op.SW, op.SH, SRCCOPY);
            SetStretchBltMode(dc, old);
            break;
        }
        }
    }
    canvas.Draw(bounds.Left, bounds.Top, bmp);
}

void PaintParentBackground(HWND parent, int left, int top, HDC dc, bool invalidateParent)
{
    if (!parent || !dc)
        return;
    RECT client{};
    GetClientRect(parent, &client);
    int saved = SaveDC(dc);
    POINT org{};
    GetViewportOrgEx(dc, &org);
    // The shift is added to the origin the context already has. With an origin of (0, 0), a child
    // at (30, 20) gets (-30, -20), so the parent's point (30, 20) lands on the child's corner.
    SetViewportOrgEx(dc, org.x - left, org.y - top, nullptr);
    // Clipped after the shift, so these are the parent's client coordinates; RestoreDC undoes both
    // the clip and the origin.
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    // Erasing comes first because painting goes over it. Both messages carry the device context in
    // wParam.
    SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageA(parent, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
    if (invalidateParent)
        InvalidateRect(parent, nullptr, FALSE);
}

void PaintParentBackground(HWND control, HDC dc, bool invalidateParent)
{
    HWND parent = control ? GetParent(control) : nullptr;
    if (!parent)
        return;
    RECT r{};
    GetWindowRect(control, &r);
    // The window rectangle is in screen coordinates; both corners are mapped into the parent's
    // client area.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    PaintParentBackground(parent, r.left, r.top, dc, invalidateParent);
}

void PaintParentBackground(HWND control, TCanvas &canvas, bool invalidateParent)
{
    PaintParentBackground(control, canvas.Handle(), invalidateParent);
}

void PaintParentBackground(TControl *control, HDC dc, bool invalidateParent)
{
    TWinControl *parent = control ? control->Parent() : nullptr;
    if (!parent || !dc)
        return;
    // At design time the parent is not invalidated either, whatever the caller asks.
    bool invalidate = invalidateParent && !dynamic_cast<TCustomControl *>(parent) &&
                      !dynamic_cast<TCustomForm *>(parent) && !control->IsDesigning();
    if (control->IsDesigning()) {
        // A failing parent must not break painting in the designer.
        try {
            PaintParentBackground(parent->Handle(), control->Left(), control->Top(), dc, invalidate);
        } catch (...) {
        }
        return;
    }
    PaintParentBackground(parent->Handle(), control->Left(), control->Top(), dc, invalidate);
}

void PaintParentBackground(TControl *control, TCanvas &canvas, bool invalidateParent)
{
    PaintParentBackground(control, canvas.Handle(), invalidateParent);
}

void DrawTransparentBitmap(TCanvas &canvas, TBitmap &bitmap, const TRect &dest, const TRect &source,
                           TColor transparentColor)
{
    int w = dest.Width(), h = dest.Height();
    if (w <= 0 || h <= 0 || bitmap.Empty())
        return;
    TBitmap stretched(w, h);
    HDC sdc = stretched.Canvas().Handle();
    // This mode drops or repeats pixels and does not blend them. Blended edges would no longer
    // equal the transparent colour and would show as a fringe.
    int old = SetStretchBltMode(sdc, COLORONCOLOR);
    ::StretchBlt(sdc, 0, 0, w, h, bitmap.Canvas().Handle(), source.Left, source.Top, source.Width(),
                 source.Height(), SRCCOPY);
    SetStretchBltMode(sdc, old);
    ::TransparentBlt(canvas.Handle(), dest.Left, dest.Top, w, h, sdc, 0, 0, w, h,
                     static_cast<UINT>(ColorToRGB(transparentColor)));
}

void TileBitmap(TCanvas &canvas, const TBitmap &bitmap, const TRect &r)
{
    int bw = bitmap.Width(), bh = bitmap.Height();
    // A zero size would also keep the loops below from advancing.
    if (bw <= 0 || bh <= 0)
        return;
    HDC dc = canvas.Handle(), src = bitmap.SourceDC();
    // The last column and row are cut to fit: 32-pixel tiles across 0 to 100 start at 0, 32, 64
    // and 96, the last one 4 pixels wide.
    for (int y = r.Top; y < r.Bottom; y += bh)
        for (int x = r.Left; x < r.Right; x += bw)
            ::BitBlt(dc, x, y, std::min(bw, r.Right - x), std::min(bh, r.Bottom - y), src, 0, 0, SRCCOPY);
}

void FlipBitmapVertical(TBitmap &bitmap)
{
    int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0)
        return;
    // Row y goes to row h - 1 - y through a second bitmap, so no row is overwritten before it is
    // read.
    TBitmap flipped(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t *from = bitmap.ScanLine(y);
        std::uint32_t *to = flipped.ScanLine(h - 1 - y);
        std::copy(from, from + w, to);
    }
    bitmap.Assign(flipped);
}

} // namespace corvale
