// Painting of TFcCustomTabControl: background, cards, tabs (background,
// image, caption, bar, outline, focus rectangle) and the card frame, all into
// the off-screen bitmap that is then copied to the screen in one piece.
#include "controls/FcTabControl.h"

#include "base/Text.h"
#include "controls/SystemQueries.h"
#include "controls/Gradient.h"
#include "controls/PaintSteps.h"
#include "controls/logic/CaptionLayout.h"
#include "controls/logic/ColorMath.h"

#include <algorithm>
#include <cstring>

namespace corvale {

// Builds the logical font wanted now and compares it with the one its slot was made from, so a GDI
// font is created only when the control's font, the text direction or the tab side has changed.
// The handle stays with FTabFonts: callers select it but must not delete it.
HFONT TFcCustomTabControl::TabFont(bool bold, bool underline)
{
    LOGFONTA lf = Font().LogFont();
    lf.lfHeight = Font().Height();
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    // Escapement counts tenths of a degree: 2700 turns the text to read downwards, 900 to read
    // upwards.
    if (FLayout.VerticalText())
        lf.lfEscapement = FLayout.S.TabOrientation == toRight ? 2700 : 900;
    lf.lfOrientation = 0;
    // The weight is replaced outright, so a control font that is itself bold still gives normal
    // captions unless bold is asked for.
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    if (underline)
        lf.lfUnderline = TRUE;
    // Bold adds 2 and underline adds 1: plain is slot 0, underlined 1, bold 2, both 3.
    TTabFont &slot = FTabFonts[(bold ? 2 : 0) + (underline ? 1 : 0)];
    if (!slot.Font || std::memcmp(&slot.Log, &lf, sizeof lf) != 0) {
        slot.Font.Reset(CreateFontIndirectA(&lf));
        slot.Log = lf;
    }
    return slot.Font.Get();
}

// Measures with the same cached font that DrawCaption draws with, so layout and painting agree.
// GDI ignores escapement here: for vertical text cx is still the length along the line, and the
// caller has to turn it. A failed measurement gives a zero size.
TSize TFcCustomTabControl::MeasureLine(const std::string &line, bool bold)
{
    TCanvas &canvas = FBuffer.Canvas();
    HFONT font = TabFont(bold, false);
    TCanvasStateScope state(canvas);
    HDC dc = canvas.Handle();
    SelectObject(dc, font);
    SIZE size{};
    if (!GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size))
        return {};
    return {size.cx, size.cy};
}

void TFcCustomTabControl::Paint()
{
    // This must come first: the layout may fire events, and after false the control no longer
    // exists, so no member may be touched.
    if (!UpdateLayout())
        return;
    const TRect client = ClientRect();
    FBuffer.SetSize(client.Width(), client.Height());
    TCanvas &canvas = FBuffer.Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBlack);
    bool handled = false;
    // Everything from here on lands in the buffer from the back to the front; the screen sees only
    // the final CopyRect, which avoids flicker.
    DoPaintBackground(canvas, client, handled);
    if (!handled) {
        if (FTransparent)
            PaintParentBackground(this, canvas, false);
        else
            FillRectIn(canvas, client, ColorToRGB(FBackgroundColor));
    }
    PlaceButtons();
    DrawTabs(canvas);
    Canvas().CopyRect(client, canvas, client);
}

void TFcCustomTabControl::DrawTabs(TCanvas &canvas)
{
    // Later steps paint over earlier ones, so the order of the list decides which tab or card lies
    // on top. Index is a row for a card step and a tab for the others.
    for (const TTabDrawStep &step : TabDrawOrder(FLayout)) {
        if (step.Card)
            DrawCard(canvas, step.Index);
        else
            DrawTab(canvas, step.Index);
    }
}

void TFcCustomTabControl::DrawCard(TCanvas &canvas, int row)
{
    TRect r = FLayout.CardRect(row);
    // An empty rectangle means that this row has no card to draw.
    if (r == TRect{})
        return;
    // A visible card grows by one pixel at the right and bottom before the handler and the fill
    // see it: 0, 20, 199, 99 becomes 0, 20, 200, 100.
    if (FLayout.S.CardVisible) {
        r.Right += 1;
        r.Bottom += 1;
    }
    bool handled = false;
    DoPaintCardBackground(canvas, row, r, handled);
    if (!handled) {
        const int cur = FLayout.TabIndex;
        // ValidIndex has to be tested before Items, as there may be no current tab; the control's
        // own color then serves. A handler that sets handled replaces only this fill, not the
        // frame below.
        const TColor color = FUseColoredTabs && FLayout.ValidIndex(cur) ? Tabs().Items(cur).Color : Color();
        FillRectIn(canvas, r, color);
    }
    if (FLayout.S.ShowCardFrame)
        Replay(canvas, CardFrame(FLayout, row, !FHotRepaint));
}

void TFcCustomTabControl::DrawTab(TCanvas &canvas, int index)
{
    const TRect r = FLayout.TabRect(index);
    const TRect clip = canvas.ClipRect();
    // The comparisons are strict, so a tab that only touches the clip is skipped: with Right at 50
    // and the clip starting at 50, 50 < 50 fails. An empty tab rectangle fails in the same way.
    const bool meets = std::max(r.Left, clip.Left) < std::min(r.Right, clip.Right) &&
                       std::max(r.Top, clip.Top) < std::min(r.Bottom, clip.Bottom);
    if (!meets)
        return;
    // The region keeps background and content inside the tab's polygon. The scope ends before
    // Replay, so the outline is not cut by that region, and it is drawn even when there is no
    // region.
    if (HRGN region = TabRegion(index, r)) {
        TCanvasStateScope state(canvas);
        canvas.SelectClipRegion(region);
        DrawTabBackground(canvas, index, r);
        DrawTabContent(canvas, index, r);
    }
    Replay(canvas, TabOutline(FLayout, index));
}

void TFcCustomTabControl::DrawTabBackground(TCanvas &canvas, int index, const TRect &r)
{
    bool handled = false;
    DoPaintTabBackground(canvas, index, r, handled);
    if (handled)
        return;
    TTabColorInput in;
    in.Current = index == FLayout.TabIndex;
    in.UseColoredTabs = FUseColoredTabs;
    in.UseGradients = FUseGradients;
    in.HighColor = IsHighColorDisplay();
    in.ControlColor = Color();
    in.TabColor = Tabs().Items(index).Color;
    in.Unselected = FTabColors.Unselected();
    in.Shadow = FTabColors.Shadow();
    // Fill is both the flat color and the first color of the gradient, which runs to Stop.
    const TTabBackground b = TabBackground(in, FLayout.S.TabOrientation);
    if (b.Gradient)
        FillGradient(canvas, r, b.Direction, b.Fill, b.Stop, 1);
    else
        FillRectIn(canvas, r, b.Fill);
}

void TFcCustomTabControl::DrawTabContent(TCanvas &canvas, int index, const TRect &r)
{
    const TFcTabData &tab = Tabs().Items(index);
    const TRect content = TabContentRect(FLayout, index);
    TRect text = content, image = content;
    const bool hasImage = FImages && tab.ImageIndex != -1;
    if (hasImage) {
        const int iw = FImages->Width() + FLayout.S.ImageMargin,
                  ih = FImages->Height() + FLayout.S.ImageMargin;
        // An image at a side takes its size plus the margin from the caption, and its own area
        // shrinks to the image size on that axis. With ipLeft, content from 10, a 16 pixel image
        // and margin 4, the image spans 10 to 26 and the text starts at 30. Alignment then matters
        // only on the other axis. With ipBack both keep the whole content, and the caption is
        // drawn over the image.
        switch (FLayout.S.ImagePosition) {
        case ipLeft:
            text.Left += iw;
            image.Right = image.Left + FImages->Width();
            break;
        case ipRight:
            text.Right -= iw;
            image.Left = image.Right - FImages->Width();
            break;
        case ipTop:
            text.Top += ih;
            image.Bottom = image.Top + FImages->Height();
            break;
        case ipBottom:
            text.Bottom -= ih;
            image.Top = image.Bottom - FImages->Height();
            break;
        case ipBack:
        case ipStretch:
            break;
        }
        int x = image.Left, y = image.Top;
        if (FLayout.S.ImagePosition != ipStretch) {
            if (FImageAlignment == haCenter)
                x += (image.Width() - FImages->Width()) / 2;
            else if (FImageAlignment == haRight)
                x = image.Right - FImages->Width();
            if (FImageAlignmentVertical == vaCenter)
                y += (image.Height() - FImages->Height()) / 2;
            else if (FImageAlignmentVertical == vaBottom)
                y = image.Bottom - FImages->Height();
        }
        // Without a disabled image of its own, the tab passes its Enabled state on to Draw. A
        // separate disabled image is drawn as enabled, since it already shows the disabled look.
        if (tab.DisabledIndex == -1)
            FImages->Draw(canvas, x, y, tab.ImageIndex, tab.Enabled);
        else
            FImages->Draw(canvas, x, y, tab.Enabled ? tab.ImageIndex : tab.DisabledIndex, true);
    }

    TTabStateInput state;
    state.Enabled = tab.Enabled;
    state.HotTrack = FHotTrack;
    state.Hot = index == FHotIndex;
    state.Current = index == FLayout.TabIndex;
    state.HotTrackStyle = FHotTrackStyle;
    const TTabCaptionLook look = TabCaptionLook(state);
    if (look.Bar != TTabBar::None) {
        const TColor bar = look.Bar == TTabBar::Highlight ? FTabColors.HighlightBar()
                                                          : HotBarColor(FHotTrackColor, FHotTrackColorType);
        // With a solid pen, Rectangle would add a border in the pen's color around the bar.
        canvas.Pen().SetStyle(psClear);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(ColorToRGB(bar));
        canvas.Rectangle(TabBarRect(FLayout.S.TabOrientation, r));
        canvas.Pen().SetStyle(psSolid);
    }
    // Each style is one full pass over the caption, later ones on top. The disabled highlight is
    // shifted one pixel right and down, so it shows beside the pass that shares its place.
    for (TFcTextStyle style : look.Styles) {
        const TColor fallback = DefaultTextColor(style, FTextColors.Colors(), FHotTrackColor, FHotTrackStyle);
        TColor color = fallback;
        bool handled = false;
        DoGetTextColor(index, style, color, handled);
        // A color the handler changed without setting handled is dropped.
        if (!handled)
            color = fallback;
        if (!tab.Caption.empty())
            DrawCaption(canvas, index, text, color, style == tsDisabledHighlight ? 1 : 0);
    }
    // GDI draws the focus rectangle by XOR, so a second call would erase it; it shows reliably
    // because each Paint rebuilds the buffer first.
    if (FShowFocusRect && state.Current && Focused())
        canvas.DrawFocusRect(TabFocusRect(FLayout, text));
}

void TFcCustomTabControl::DrawCaption(TCanvas &canvas, int index, const TRect &area, TColor color, int shift)
{
    const std::vector<std::string> lines = SplitTabCaption(Tabs().Items(index).Caption);
    // Every tab and piece starts from the control's font: bold only for the
    // current tab, underline only for its accelerator.
    const bool bold = FLayout.S.BoldCurrentTab && index == FLayout.TabIndex;
    // All lines are measured before any is drawn, because their placing depends on every extent.
    // Accelerator marks are stripped first, as they are not drawn.
    std::vector<TSize> extents;
    for (const std::string &line : lines)
        extents.push_back(MeasureLine(StripAccelerators(line), bold));
    const std::vector<TPoint> origins =
        PlaceCaptionLines(FLayout, area, extents, {FTextAlignment, FTextAlignmentVertical});
    for (std::size_t k = 0; k < lines.size(); ++k) {
        TPoint p{origins[k].X + shift, origins[k].Y + shift};
        const TAcceleratorPieces pieces = SplitAccelerator(lines[k]);
        const std::pair<const std::string *, bool> parts[] = {
            {&pieces.Before, false}, {&pieces.Accel, true}, {&pieces.After, false}};
        // The pieces are drawn one after another, each starting where the last one ended. In
        // horizontal text from x 20, with widths 7 and 6, they start at 20, 27 and 33;
        // NextPieceOffset turns the step for vertical text.
        for (const auto &[piece, underline] : parts) {
            if (piece->empty())
                continue;
            HFONT font = TabFont(bold, underline);
            TCanvasStateScope state(canvas);
            HDC dc = canvas.Handle();
            SelectObject(dc, font);
            SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
            // An opaque mode would paint a box of background color over the tab's fill or image.
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, p.X, p.Y, piece->c_str(), static_cast<int>(piece->size()));
            SIZE size{};
            GetTextExtentPoint32A(dc, piece->c_str(), static_cast<int>(piece->size()), &size);
            const TPoint step = NextPieceOffset(FLayout, {size.cx, size.cy});
            p.X += step.X;
            p.Y += step.Y;
        }
    }
}

// Runs a flat list of codes, each followed by its operands: ocMoveTo, 5, 9, ocLineTo, 5, 2 draws
// from (5, 9) to (5, 2). Both coordinates must be present, and an unknown code skips only itself,
// so a new code with operands needs its own case. Soft pixels go to FBuffer directly, so canvas
// must be the buffer's own.
void TFcCustomTabControl::Replay(TCanvas &canvas, const TOutlineCommands &c)
{
    const TColor frame = ColorToRGB(FrameColor());
    const bool soft = std::find_if(c.begin(), c.end(), [](std::int32_t code) {
                          return code == ocSoftLine30 || code == ocSoftLine15;
                      }) != c.end();
    std::unique_ptr<TBitmap> background;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(frame);
    TPoint pos;
    for (std::size_t i = 0; i < c.size();) {
        const std::int32_t code = c[i++];
        switch (code) {
        case ocFrameColor:
            canvas.Pen().SetColor(frame);
            break;
        case ocHeader:
            i += 2;
            canvas.Pen().SetColor(frame);
            break;
        case ocMoveTo:
        case ocLineTo:
        case ocSoftLine30:
        case ocSoftLine15: {
            const TPoint p{c[i], c[i + 1]};
            i += 2;
            if (code == ocMoveTo) {
                canvas.MoveTo(p.X, p.Y);
            } else if (code == ocLineTo) {
                canvas.LineTo(p.X, p.Y);
            } else if (soft) {
                // Soft lines blend black into the parent's background.
                if (!background) {
                    // Made at the first soft line and kept for the rest of the list; it has the
                    // buffer's size, so both share coordinates.
                    background = std::make_unique<TBitmap>(FBuffer.Width(), FBuffer.Height());
                    PaintParentBackground(this, background->Canvas(), false);
                }
                const int weight = code == ocSoftLine30 ? 30 : 15;
                // The line advances by one pixel per step on each axis that changes, so it must be
                // horizontal, vertical or exactly diagonal; any other slope would miss the end
                // point and run to the loop's limit. From (10, 4) to (7, 7) it sets (10, 4), (9,
                // 5), (8, 6) and (7, 7), both ends included.
                const int dx = p.X > pos.X ? 1 : p.X < pos.X ? -1 : 0;
                const int dy = p.Y > pos.Y ? 1 : p.Y < pos.Y ? -1 : 0;
                for (int n = 0; n <= 100000; ++n) {
                    const TPoint q{pos.X + n * dx, pos.Y + n * dy};
                    const TColor under = background->PixelColor(q.X, q.Y);
                    if (under != clNone)
                        FBuffer.SetPixelColor(q.X, q.Y, MixColors(clBlack, under, weight));
                    if ((dx == 0 || q.X == p.X) && (dy == 0 || q.Y == p.Y))
                        break;
                }
                // Setting pixels does not move the pen, so it is moved here for a following
                // ocLineTo.
                canvas.MoveTo(p.X, p.Y);
            }
            pos = p;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace corvale
