/*
 * Draws through GDI on a device context, selecting the canvas's font, pen and brush only when an
 * operation needs them. Such an operation calls Require, which obtains the context through Handle
 * and selects whatever valid_ does not yet mark as selected. A change to the font, pen or brush
 * reaches Deselect, which puts the context's own object back and clears the bit, so that the next
 * Require selects the new handle. SetHandle, SaveState and RestoreState drop the selections too,
 * because the remembered originals belong to one context.
 */
#include "framework/Canvas.h"

#include "framework/Bitmap.h"

#include <stdexcept>

namespace corvale {

namespace {

// Indexed by the pen's mode, so the order must follow that enumeration; index 4, for example,
// gives R2_COPYPEN.
const int kRop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                     R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                     R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                     R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};

// GDI's point lists are arrays of POINT, whose layout TPoint does not promise.
std::vector<POINT> ToPOINTs(const TPoint *points, int count)
{
    std::vector<POINT> pts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pts[static_cast<std::size_t>(i)] = ToPOINT(points[i]);
    return pts;
}

} // namespace

TCanvas::TCanvas()
{
    InstallSystemColorResolver();
    Bind();
}

TCanvas::TCanvas(HDC dc) : TCanvas() { SetHandle(dc); }

// Runs before the font, pen and brush members are destroyed, so none of them is still selected
// then. The context must still exist at this point.
TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::Bind()
{
    // The callbacks capture this, so they hold only while the canvas stays at its address.
    font_.canvasNotify_ = [this] { Deselect(kFont); };
    pen_.canvasNotify_ = [this] { Deselect(kPen); };
    brush_.canvasNotify_ = [this] { Deselect(kBrush); };
}

HDC TCanvas::Handle()
{
    // CreateHandle reports its result by calling SetHandle; if it does not, as in the base class,
    // dc_ stays null and the call throws.
    if (!dc_)
        CreateHandle();
    if (!dc_)
        throw std::runtime_error("Canvas does not allow drawing");
    return dc_;
}

void TCanvas::SetHandle(HDC dc)
{
    if (dc == dc_)
        return;
    // Must come before dc_ changes, since Deselect works on the old context.
    if (dc_)
        Deselect(kFont | kPen | kBrush);
    dc_ = dc;
    valid_ = 0;
}

// Restores only what valid_ marks, as the other originals may be stale. With all three selected
// valid_ is 7, and Deselect(kPen) leaves 5.
void TCanvas::Deselect(unsigned what)
{
    if (!dc_)
        return;
    // Put the device context's own objects back so that ours can be deleted.
    if ((what & kFont) && (valid_ & kFont)) {
        SelectObject(dc_, originalFont_);
        valid_ &= ~kFont;
    }
    if ((what & kPen) && (valid_ & kPen)) {
        SelectObject(dc_, originalPen_);
        valid_ &= ~kPen;
    }
    if ((what & kBrush) && (valid_ & kBrush)) {
        SelectObject(dc_, originalBrush_);
        valid_ &= ~kBrush;
    }
}

void TCanvas::Require(unsigned what)
{
    // Handle throws rather than return null, so callers may use dc_ directly after Require.
    HDC dc = Handle();
    if ((what & kFont) && !(valid_ & kFont)) {
        originalFont_ = SelectObject(dc, font_.Handle());
        // Colours and modes are set along with the object. Deselect does not undo them; the next
        // selection sets them again.
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font_.Color())));
        valid_ |= kFont;
    }
    if ((what & kPen) && !(valid_ & kPen)) {
        originalPen_ = SelectObject(dc, pen_.Handle());
        SetROP2(dc, kRop2[pen_.Mode()]);
        valid_ |= kPen;
    }
    if ((what & kBrush) && !(valid_ & kBrush)) {
        HBRUSH b = brush_.Handle();
        UnrealizeObject(b);
        originalBrush_ = SelectObject(dc, b);
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(brush_.Color())));
        // Only a solid brush gives an opaque background; with other styles, text and the gaps in
        // hatches and dashed pens let the surface show through.
        SetBkMode(dc, brush_.Style() == bsSolid ? OPAQUE : TRANSPARENT);
        valid_ |= kBrush;
    }
}

TPoint TCanvas::PenPos()
{
    POINT p{};
    GetCurrentPositionEx(Handle(), &p);
    return TPoint{p.x, p.y};
}

void TCanvas::FillRect(const TRect &r)
{
    Require(kBrush);
    RECT rc = ToRECT(r);
    ::FillRect(dc_, &rc, brush_.Handle());
}

void TCanvas::FrameRect(const TRect &r)
{
    // GDI draws this frame with the brush, one unit wide; the pen plays no part.
    Require(kBrush);
    RECT rc = ToRECT(r);
    ::FrameRect(dc_, &rc, brush_.Handle());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Require(kPen | kBrush);
    ::Rectangle(dc_, x1, y1, x2, y2);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cx, int cy)
{
    Require(kPen | kBrush);
    ::RoundRect(dc_, x1, y1, x2, y2, cx, cy);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Require(kPen | kBrush);
    ::Ellipse(dc_, x1, y1, x2, y2);
}

void TCanvas::MoveTo(int x, int y) { MoveToEx(Handle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y)
{
    // The brush is needed as well, because its colour and style decide how the gaps of a dashed
    // pen are painted.
    Require(kPen | kBrush);
    ::LineTo(dc_, x, y);
}

void TCanvas::Polygon(const TPoint *points, int count)
{
    if (count <= 0)
        return;
    Require(kPen | kBrush);
    std::vector<POINT> pts = ToPOINTs(points, count);
    ::Polygon(dc_, pts.data(), count);
}

void TCanvas::Polyline(const TPoint *points, int count)
{
    if (count <= 0)
        return;
    Require(kPen | kBrush);
    std::vector<POINT> pts = ToPOINTs(points, count);
    ::Polyline(dc_, pts.data(), count);
}

void TCanvas::DrawFocusRect(const TRect &r)
{
    // GDI draws the focus rectangle by XOR, so a second call with the same rectangle removes it.
    Require(kBrush);
    RECT rc = ToRECT(r);
    ::DrawFocusRect(dc_, &rc);
}

TColor TCanvas::Pixels(int x, int y)
{
    // GetPixel gives CLR_INVALID for a point outside the clipping region.
    COLORREF c = ::GetPixel(Handle(), x, y);
    return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    ::SetPixel(Handle(), x, y, static_cast<COLORREF>(ColorToRGB(color)));
}

void TCanvas::TextOut(int x, int y, const std::string &text)
{
    Require(kFont | kBrush);
    ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
    // By default TextOutA leaves the current position alone, so it is moved past the text here: 30
    // pixels of text at x = 10 leave it at 40.
    MoveToEx(dc_, x + TextWidth(text), y, nullptr);
}

void TCanvas::TextRect(const TRect &r, int x, int y, const std::string &text)
{
    Require(kFont | kBrush);
    RECT rc = ToRECT(r);
    // The fill uses the background colour, so a hatched brush fills with its plain colour and not
    // its pattern.
    UINT options = ETO_CLIPPED | (brush_.Style() != bsClear ? ETO_OPAQUE : 0);
    ::ExtTextOutA(dc_, x, y, options, &rc, text.data(), static_cast<UINT>(text.size()), nullptr);
}

TSize TCanvas::TextExtent(const std::string &text)
{
    Require(kFont);
    SIZE s{};
    ::GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &s);
    return TSize{s.cx, s.cy};
}

int TCanvas::DrawText(std::string_view text, TRect &r, UINT flags)
{
    Require(kFont | kBrush);
    RECT rc = ToRECT(r);
    int height = ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &rc, flags);
    // With DT_CALCRECT nothing is drawn and only the measured rectangle goes back; otherwise r
    // stays as it was.
    if (flags & DT_CALCRECT)
        r = ToTRect(rc);
    return height;
}

void TCanvas::TabbedTextOut(int x, int y, const std::string &text, const std::vector<int> &stops, int origin)
{
    Require(kFont | kBrush);
    ::TabbedTextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()), static_cast<int>(stops.size()),
                     stops.empty() ? nullptr : const_cast<int *>(stops.data()), origin);
}

TSize TCanvas::TabbedTextExtent(const std::string &text, const std::vector<int> &stops)
{
    Require(kFont);
    DWORD e = ::GetTabbedTextExtentA(dc_, text.data(), static_cast<int>(text.size()), static_cast<int>(stops.size()),
                                     stops.empty() ? nullptr : const_cast<int *>(stops.data()));
    // Width and height come packed in 16 bits each: 0x00100064 means 100 wide and 16 high.
    return TSize{LOWORD(e), HIWORD(e)};
}

void TCanvas::Draw(int x, int y, TBitmap &bitmap) { bitmap.Draw(*this, x, y); }

void TCanvas::StretchDraw(const TRect &dest, TBitmap &bitmap) { bitmap.StretchDraw(*this, dest); }

void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &src)
{
    HDC dc = Handle();
    Require(kBrush);
    // When colour is copied to monochrome, GDI compares against the source's background colour,
    // which comes from its brush.
    source.Require(kBrush);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), source.Handle(), src.Left, src.Top,
                 src.Width(), src.Height(), copyMode_);
    SetStretchBltMode(dc, oldMode);
}

TRect TCanvas::ClipRect()
{
    RECT rc{};
    ::GetClipBox(Handle(), &rc);
    return ToTRect(rc);
}

void TCanvas::IntersectClipRect(const TRect &r)
{
    ::IntersectClipRect(Handle(), r.Left, r.Top, r.Right, r.Bottom);
}

void TCanvas::ExcludeClipRect(const TRect &r)
{
    ::ExcludeClipRect(Handle(), r.Left, r.Top, r.Right, r.Bottom);
}

void TCanvas::SelectClipRegion(HRGN region) { SelectClipRgn(Handle(), region); }

int TCanvas::SaveState()
{
    HDC dc = Handle();
    // The saved state must hold the context's own objects. Otherwise RestoreDC could select a pen
    // or brush that has been deleted since.
    Deselect(kFont | kPen | kBrush);
    const int saved = SaveDC(dc);
    if (saved == 0)
        throw std::runtime_error("Error saving device context");
    return saved;
}

void TCanvas::RestoreState(int saved)
{
    // The context may have been released since SaveState; then there is nothing to restore.
    if (!dc_)
        return;
    // Clearing the bits makes the next Require set colours and modes again, which RestoreDC rolls
    // back.
    Deselect(kFont | kPen | kBrush);
    RestoreDC(dc_, saved);
    valid_ = 0;
}

} // namespace corvale
