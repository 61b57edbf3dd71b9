/*
 * Turns progress into a percentage and draws it inside a frame. Counts of parts are converted to a
 * percentage first, and SetPercent stores the result, fires OnChange and repaints. Paint lets
 * PaintTo build the picture in a bitmap. PaintTo draws the frame from the visual style or from the
 * border settings, shrinks its rectangle to the space left inside, and clips the bar to it. The
 * bar helpers count on that clip and on PaintTo to restore the device context afterwards.
 */
#include "controls/FcProgressBar.h"

#include "controls/FcStatusPane.h"
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "framework/ThemeServices.h"
#include "framework/WinControl.h"

#include <vssym32.h>

#include <algorithm>

namespace corvale {

TFcCustomProgressBar::TFcCustomProgressBar(TComponent *AOwner) : TGraphicControl(AOwner)
{
    FControlStyle.Include(csOpaque);
    // Runs this class's SetBounds, so the orientation is worked out here too: 200 by 24 is
    // horizontal.
    SetBounds(Left(), Top(), 200, 24);
    Font().SetColor(FBarColor);
}

TFcCustomProgressBar::~TFcCustomProgressBar()
{
    Destroying();
    SetFrameController(nullptr);
}

void TFcCustomProgressBar::Notification(TComponent *component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    FFrameController.Notification(component, operation);
}

// Writes the fields directly, so one Invalidate covers the whole change. With no controller, or
// one that shows no frames, the current look stays.
void TFcCustomProgressBar::UpdateFrameSettings()
{
    const TFcFrameController *fc = FFrameController.Get();
    if (!fc || !fc->FrameVisible())
        return;
    FBorderOuter = fc->FrameStyle();
    FFlatColor = fc->FrameColor();
    FFlatColorAdjustment = 0;
    FBackColor = fc->Color();
    SetParentColor(fc->ParentColor());
    Invalidate();
}

void TFcCustomProgressBar::SetBackColor(TColor value)
{
    if (value == FBackColor)
        return;
    FBackColor = value;
    Changed();
}

void TFcCustomProgressBar::SetBarColor(TColor value)
{
    if (value == FBarColor)
        return;
    FBarColor = value;
    // The font follows the bar colour, so a font colour set earlier is overwritten here.
    Font().SetColor(value);
    Changed();
}

void TFcCustomProgressBar::SetBarStyle(TBarStyle value)
{
    if (value == FBarStyle)
        return;
    FBarStyle = value;
    // A change of style resets ShowPercent and InteriorOffset: bsLED gives false and 1,
    // bsTraditional gives true and 0. Values that differ from these must be set after the style.
    FShowPercent = value == bsTraditional;
    FInteriorOffset = value == bsLED ? 1 : 0;
    Changed();
}

void TFcCustomProgressBar::SetBevelWidth(int value)
{
    if (value == FBevelWidth)
        return;
    FBevelWidth = value;
    Changed();
}

void TFcCustomProgressBar::SetBorderColor(TColor value)
{
    if (value == FBorderColor)
        return;
    FBorderColor = value;
    Changed();
}

void TFcCustomProgressBar::SetBorderInner(TFrameStyleEx value)
{
    if (value == FBorderInner)
        return;
    FBorderInner = value;
    Changed();
}

void TFcCustomProgressBar::SetBorderOuter(TFrameStyleEx value)
{
    if (value == FBorderOuter)
        return;
    FBorderOuter = value;
    Changed();
}

void TFcCustomProgressBar::SetBorderWidth(int value)
{
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    Changed();
}

void TFcCustomProgressBar::SetFlatColor(TColor value)
{
    if (value == FFlatColor)
        return;
    FFlatColor = value;
    Changed();
}

void TFcCustomProgressBar::SetFlatColorAdjustment(int value)
{
    if (value == FFlatColorAdjustment)
        return;
    FFlatColorAdjustment = value;
    Changed();
}

void TFcCustomProgressBar::SetInteriorOffset(int value)
{
    // Clamped before the comparison, so -5 on a bar whose offset is 0 counts as no change.
    value = std::clamp(value, 0, 255);
    if (value == FInteriorOffset)
        return;
    FInteriorOffset = value;
    Changed();
}

void TFcCustomProgressBar::SetNumSegments(int value)
{
    value = ClampSegments(value);
    if (value == FNumSegments)
        return;
    FNumSegments = value;
    Changed();
}

void TFcCustomProgressBar::SetOrientation(TOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    Changed();
}

void TFcCustomProgressBar::SetPartsComplete(std::uint32_t value)
{
    // The cap is the largest signed 32-bit value. FParts keeps the count and reports through its
    // result whether a new percentage has to be passed on.
    value = std::min<std::uint32_t>(value, 2147483647u);
    int percent = 0;
    if (FParts.SetPartsComplete(value, IsLoading(), &percent))
        SetPercent(percent);
}

void TFcCustomProgressBar::SetTotalParts(std::uint32_t value)
{
    value = std::min<std::uint32_t>(value, 2147483647u);
    int percent = 0;
    if (FParts.SetTotalParts(value, IsLoading(), &percent))
        SetPercent(percent);
}

void TFcCustomProgressBar::SetPercent(int value)
{
    // Values above 100 are kept, up to 65535, so the drawing code must cope with them. FParts is
    // not updated from here: a percentage set directly leaves the part counts as they were.
    value = std::clamp(value, 0, 65535);
    if (value == FPercent)
        return;
    // Stored before OnChange fires, so the handler reads the new value, and setting the same value
    // again from the handler ends at the test above.
    FPercent = value;
    if (Fire(OnChange, this, value))
        Repaint();
}

void TFcCustomProgressBar::SetShowPercent(bool value)
{
    if (value == FShowPercent)
        return;
    FShowPercent = value;
    Changed();
}

void TFcCustomProgressBar::SetThemeAware(bool value)
{
    if (value == FThemeAware)
        return;
    FThemeAware = value;
    Invalidate();
}

void TFcCustomProgressBar::SetBounds(int left, int top, int width, int height)
{
    TGraphicControl::SetBounds(left, top, width, height);
    // The shape decides the orientation at every call, and a square counts as horizontal. An
    // orientation set by hand therefore lasts only until the next SetBounds.
    SetOrientation(Height() > Width() ? orVertical : orHorizontal);
}

bool TFcCustomProgressBar::Themed() const
{
    // A status bar parent that is not theme-aware keeps its bars plain too.
    auto *bar = dynamic_cast<IFcStatusBarHost *>(Parent());
    return FThemeAware && ThemeServices().ThemesEnabled() && (!bar || bar->StatusThemeAware());
}

void TFcCustomProgressBar::Paint()
{
    // The picture is built off screen and copied in one step, so the frame and bar layers don't
    // flicker on the control.
    TBitmap picture(Width(), Height());
    picture.Canvas().Font().Assign(Font());
    PaintTo(picture.Canvas().Handle());
    Canvas().Draw(0, 0, picture);
}

namespace {

void Fill(HDC dc, const TRect &r, TColor colour)
{
    RECT rc = ToRECT(r);
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(colour)));
    FillRect(dc, &rc, b);
    DeleteObject(b);
}

// The solid bar with its percent text: the text is drawn twice, once clipped
// to the filled part in the back colour and once over the empty part in the
// bar colour, so it changes colour where the bar ends.
void PaintPercentBar(HDC dc, TRect r, bool vertical, TColor barColor, TColor backColor, int percent,
                     bool showText)
{
    const std::string text = showText ? PercentText(percent) : std::string();
    const TRect f = PercentBarFill(r, vertical, percent);
    // The empty part starts exactly where the filled one ends. With r from 2 to 198 and f.Right at
    // 100, the parts are 2 to 100 and 100 to 198; right edges are exclusive, so no column is
    // painted twice.
    TRect empty = vertical ? Rect(r.Left, r.Top, r.Right, f.Top) : Rect(f.Right, r.Top, r.Right, r.Bottom);
    SIZE x{};
    GetTextExtentPoint32A(dc, "X", 1, &x);
    const int tx = r.Right / 2;
    // Centres the line by the font's height, which is the same for any text. With Top 2, Bottom 22
    // and a height of 13, ty is 2 + 7 / 2 = 5.
    const int ty = r.Top + (r.Bottom - r.Top - x.cy) / 2;
    const UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
    const auto part = [&](const TRect &area, TColor fill, TColor textColour) {
        if (area.IsEmpty())
            return;
        RECT rc = ToRECT(area);
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(fill)));
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(textColour)));
        // ETO_OPAQUE fills the area even when the text is empty, so this call also paints the bar
        // itself. Both parts use the same tx and ty, which makes the two clipped halves join into
        // one text.
        ExtTextOutA(dc, tx, ty, ETO_OPAQUE | ETO_CLIPPED, &rc, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
    };
    part(f, barColor, backColor);
    part(empty, backColor, barColor);
    SetTextAlign(dc, oldAlign);
}

void PaintLedBar(HDC dc, TRect r, bool vertical, TColor barColor, TColor backColor, int segments, int percent)
{
    const int length = vertical ? r.Height() : r.Width();
    const TLedLayout led = LedLayout(length, segments, percent);
    // The margins left over at both ends.
    if (vertical) {
        // The strips reach one pixel past r on the outside and one past the margin on the inside;
        // the caller's clip cuts off what lies outside.
        Fill(dc, Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Top + led.Margin + 1), backColor);
        Fill(dc, Rect(r.Left - 1, r.Bottom - led.Margin - 1, r.Right + 1, r.Bottom + 1), backColor);
    } else {
        Fill(dc, Rect(r.Left - 1, r.Top - 1, r.Left + led.Margin + 1, r.Bottom + 1), backColor);
        Fill(dc, Rect(r.Right - led.Margin - 1, r.Top - 1, r.Right + 1, r.Bottom + 1), backColor);
    }
    // No room for segments: only the margins are painted.
    if (led.Size <= 0)
        return;
    // The outline of each segment is in the back colour, which keeps neighbouring lit segments
    // apart.
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(ColorToRGB(backColor)));
    HBRUSH lit = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(barColor)));
    HBRUSH unlit = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(backColor)));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, lit);
    for (int i = 1; i <= led.Count; ++i) {
        // Segments count from 1. With Count 20 and Lit 7, segments 1 to 7 get the bar colour and 8
        // to 20 the back colour.
        SelectObject(dc, i <= led.Lit ? lit : unlit);
        const TRect s = LedSegment(r, vertical, led, i);
        Rectangle(dc, s.Left, s.Top, s.Right, s.Bottom);
    }
    // The old objects go back first, because GDI must not delete a pen or brush that is still
    // selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(unlit);
    DeleteObject(lit);
    DeleteObject(pen);
}

// The style's chunk part in c. A vertical one is drawn into a bitmap turned
// upside down, so that its shading runs from the bottom, where the bar fills
// from.
void PaintThemedChunk(HDC dc, const TRect &c, bool vertical)
{
    if (c.IsEmpty())
        return;
    if (!vertical) {
        ThemeServices().DrawElement(dc, L"PROGRESS", PP_CHUNK, 0, c);
        return;
    }
    TBitmap chunk(c.Width(), c.Height());
    ThemeServices().DrawElement(chunk.Canvas().Handle(), L"PROGRESS", PP_CHUNKVERT, 0,
                                Rect(0, 0, c.Width(), c.Height()));
    FlipBitmapVertical(chunk);
    BitBlt(dc, c.Left, c.Top, c.Width(), c.Height(), chunk.Canvas().Handle(), 0, 0, SRCCOPY);
}

} // namespace

void TFcCustomProgressBar::PaintTo(HDC dc)
{
    TRect r = Rect(0, 0, Width(), Height());
    const bool vertical = FOrientation == orVertical;
    const bool themed = Themed();
    if (themed && dynamic_cast<IFcStatusBarHost *>(Parent())) {
        // On a status bar: the bar's background under the control, a pane
        // over it, and the progress frame inside.
        TBitmap background(Parent()->Width(), Parent()->Height());
        ThemeServices().DrawElement(background.Canvas().Handle(), L"STATUS", 0, 0,
                                    Rect(0, 0, background.Width(), background.Height()));
        // Copies the piece of the status bar that lies under the control, hence Left and Top as
        // the source position.
        BitBlt(dc, 0, 0, Width(), Height(), background.Canvas().Handle(), Left(), Top(), SRCCOPY);
        ThemeServices().DrawElement(dc, L"STATUS", SP_PANE, 0, r);
        // An offset of 1 gives the same inset as 0, namely 3 and 2; larger offsets add to it.
        r = FInteriorOffset > 0 ? InflateRect(r, -2 - FInteriorOffset, -1 - FInteriorOffset)
                                : InflateRect(r, -3, -2);
        ThemeServices().DrawElement(dc, L"PROGRESS", vertical ? PP_BARVERT : PP_BAR, 0,
                                    Rect(0, 0, Width(), Height()));
        // Traditional bar of 100 by 20 with offset 0: r is (3, 2, 97, 18) after the first inset
        // and (6, 5, 94, 15) after this one.
        const int in = FBarStyle == bsLED ? FInteriorOffset + 1 : FInteriorOffset + 3;
        r = InflateRect(r, -in, -in);
    } else if (themed) {
        ThemeServices().DrawElement(dc, L"PROGRESS", vertical ? PP_BARVERT : PP_BAR, 0, r);
        // With each style's default offset the inset is 3 for the traditional bar (0 + 3) and 2
        // for LED (1 + 1).
        const int in = FBarStyle == bsTraditional ? FInteriorOffset + 3 : FInteriorOffset + 1;
        r = InflateRect(r, -in, -in);
    } else {
        Fill(dc, r, FBorderColor);
        TCanvas canvas(dc);
        TInnerOuterBorders b;
        b.BorderOuter = FBorderOuter;
        b.BorderInner = FBorderInner;
        b.BorderWidth = FBorderWidth;
        b.BevelWidth = FBevelWidth;
        b.BorderColor = FBorderColor;
        b.FlatColor = FFlatColor;
        b.FlatColorAdjustment = FFlatColorAdjustment;
        b.FillColor = FBackColor;
        // PaintTo also works without a parent, so the colour needs a fallback.
        b.ParentColor = Parent() ? Parent()->Color() : clBtnFace;
        b.SoftInnerCorners = true;
        r = DrawInnerOuterBorders(canvas, r, b);
        // The canvas only borrowed dc for the borders; the plain GDI calls below go on using it.
        canvas.SetHandle(nullptr);
        if (FInteriorOffset > 0) {
            // An inside frame FInteriorOffset wide in the back colour.
            for (int i = 0; i < FInteriorOffset; ++i) {
                // FrameRect draws one pixel wide, so an offset of 3 takes three nested rings. The
                // loop stops early when a small control has no room for the next one.
                const TRect ring = InflateRect(r, -i, -i);
                if (ring.IsEmpty())
                    break;
                RECT rc = ToRECT(ring);
                HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FBackColor)));
                FrameRect(dc, &rc, b);
                DeleteObject(b);
            }
            r = InflateRect(r, -FInteriorOffset, -FInteriorOffset);
        }
    }
    // The insets can use up a small control completely; then only its frame is shown.
    if (r.IsEmpty())
        return;
    // Nothing may be drawn outside the interior, whatever the percentage.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    // The visual style draws the bar itself only for bsLED, and then the segment count and colours
    // have no effect. A traditional bar keeps its own colours and text even inside a themed frame.
    if (FBarStyle == bsLED) {
        if (themed) {
            PaintThemedChunk(dc, ThemedLedChunk(r, vertical, FPercent), vertical);
        } else {
            PaintLedBar(dc, r, vertical, FBarColor, FBackColor, FNumSegments, FPercent);
        }
    } else {
        HFONT font = Font().Handle();
        // Selected before the call because PaintPercentBar measures and draws with whatever font
        // dc holds.
        HGDIOBJ oldFont = SelectObject(dc, font);
        PaintPercentBar(dc, r, vertical, FBarColor, FBackColor, FPercent, FShowPercent);
        SelectObject(dc, oldFont);
    }
    // Also brings back the text and background colours that PaintPercentBar changed.
    RestoreDC(dc, saved);
}

} // namespace corvale
