/*
 * Holds the table of standard button kinds and the arithmetic for glyph, caption and menu
 * positions. A kind's row supplies the values that BitBtnMatchesKind later compares with the
 * button's current ones. BitBtnCaptionRect and BitBtnGlyphRect take the same geometry and must be
 * changed together, because they compute the same centring offset separately. Nothing here keeps
 * state between calls.
 */
#include "controls/logic/BitBtnLogic.h"

namespace corvale {

const TBitBtnKindInfo &BitBtnKindInfo(TBitBtnKind kind)
{
    // Rows are found by the enumerator's value, so their order must follow TBitBtnKind.
    static const TBitBtnKindInfo table[] = {
        {"", "", mrNone, false, false},
        {"OK", "FCCOMMON_OK", mrOk, true, false},
        {"Cancel", "FCCOMMON_CANCEL", mrCancel, false, true},
        {"&Help", "FCCOMMON_HELP", mrNone, false, false},
        {"&Yes", "FCCOMMON_YES", mrYes, true, false},
        {"&No", "FCCOMMON_NO", mrNo, false, true},
        {"&Close", "FCCOMMON_CLOSE", mrNone, false, false},
        {"Abort", "FCCOMMON_ABORT", mrAbort, false, false},
        {"&Retry", "FCCOMMON_RETRY", mrRetry, false, false},
        {"&Ignore", "FCCOMMON_IGNORE", mrIgnore, false, false},
        {"&All", "FCCOMMON_ALL", mrAll, false, false},
    };
    int i = static_cast<int>(kind);
    return table[i >= 0 && i <= bkAll ? i : 0];
}

bool BitBtnMatchesKind(TBitBtnKind kind, bool isDefault, bool cancel, TModalResult modalResult,
                       bool glyphModified)
{
    if (kind == bkCustom)
        return true;
    const TBitBtnKindInfo &info = BitBtnKindInfo(kind);
    return isDefault == info.Default && cancel == info.Cancel && modalResult == info.ModalResult &&
           !glyphModified;
}

int NumGlyphsForGlyph(int width, int height, int current)
{
    // Tests the height first because it is the divisor of the remainder.
    if (height <= 0 || width % height != 0)
        return current;
    int n = width / height;
    // A 64 x 16 strip has 4 cells; 80 x 16 would have 5 and counts as a single picture, as does a
    // width of 0.
    return n > 4 || n < 1 ? 1 : n;
}

TRect BitBtnCaptionRect(const TBitBtnGeometry &g)
{
    TRect r = g.Content;
    const int W = g.GlyphWidth, H = g.GlyphHeight, h = g.CaptionHeight;
    switch (g.Layout) {
    case blGlyphLeft:
        r.Left += g.Margin + W + g.Spacing;
        break;
    case blGlyphRight:
        r.Right -= g.Margin + W + g.Spacing;
        break;
    case blGlyphTop:
    case blGlyphBottom:
        if (g.Margin == -1) {
            // Half the height left over by glyph, caption and spacing: 60 - (16 + 13 + 4) = 27
            // gives 13.
            int t = (g.ControlHeight - (H + h + g.Spacing)) / 2;
            r.Top += t + (g.Layout == blGlyphTop ? H : 0);
            r.Bottom = r.Top + h;
        } else if (g.Layout == blGlyphTop) {
            r.Top += g.Margin + H + g.Spacing;
        } else {
            r.Bottom -= g.Margin + H + g.Spacing;
        }
        break;
    }
    return r;
}

TRect BitBtnGlyphRect(const TBitBtnGeometry &g)
{
    TRect r = g.Content;
    // Takes the pressed shift back before placing the glyph; the end of the function applies it
    // again. With ThemedShift the two steps leave the glyph one pixel further right, not down.
    if (g.ShowPressed)
        r = OffsetRect(r, -1, g.ThemedShift ? 0 : -1);
    const int W = g.GlyphWidth, H = g.GlyphHeight, h = g.CaptionHeight;
    if (g.Margin == -1) {
        int t = (g.ControlHeight - (H + h + g.Spacing)) / 2;
        switch (g.Layout) {
        case blGlyphLeft:
            break;
        case blGlyphRight:
            r.Left = r.Right - W;
            break;
        case blGlyphTop:
            // Replaces the top instead of adding to it, so the shift taken back above has no
            // effect on this edge.
            r.Top = t;
            break;
        case blGlyphBottom:
            r.Top += h + t;
            break;
        }
    } else {
        switch (g.Layout) {
        case blGlyphLeft:
            r.Left += g.Margin;
            break;
        case blGlyphRight:
            r.Left = r.Right - g.Margin - W;
            break;
        case blGlyphTop:
            r.Top += g.Margin;
            break;
        case blGlyphBottom:
            r.Top = r.Bottom - g.Margin - H;
            break;
        }
    }
    // Centres across the other axis, rounding up: 3 spare pixels put 2 before the glyph. Right and
    // Bottom must still be the content's here, so the glyph's size is applied afterwards.
    if (g.Layout == blGlyphLeft || g.Layout == blGlyphRight)
        r.Top += (r.Bottom - r.Top - H + 1) / 2;
    else
        r.Left += (r.Right - r.Left - W + 1) / 2;
    r.Right = r.Left + W;
    r.Bottom = r.Top + H;
    if (g.ShowPressed)
        r = g.ThemedShift ? OffsetRect(r, 2, 0) : OffsetRect(r, 1, 1);
    return r;
}

int MenuDropLeft(int buttonLeft, int buttonWidth, int menuWidth, int workRight)
{
    // Button at 900, 80 wide, menu 200, work area to 1000: 1100 passes the edge, so the menu opens
    // at 780 and both end at 980.
    if (buttonLeft + menuWidth > workRight)
        return buttonLeft - (menuWidth - buttonWidth);
    return buttonLeft;
}

bool PressClosedMenu(std::uint32_t lastDropTime, std::uint32_t now)
{
    // Zero means that no drop was recorded. Across a wrap, 0xFFFFFFF0 to 0x10 still gives 32 ms.
    return lastDropTime != 0 && static_cast<std::uint32_t>(now - lastDropTime) < 100;
}

} // namespace corvale
