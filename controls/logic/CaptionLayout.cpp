/*
 * Places measured caption text vertically and lists the offset copies that give it a raised,
 * recessed or shadowed look. The placement functions return a rectangle, which can then be handed
 * to CaptionPasses. Its passes must be drawn in list order, since later ones cover earlier ones.
 */
#include "controls/logic/CaptionLayout.h"

#include <algorithm>

namespace corvale {

namespace {

// Halves rounding toward minus infinity, also for negative sums.
int HalfDown(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

} // namespace

TRect PlaceButtonCaption(TRect r, int h, TAlignmentVertical align)
{
    switch (align) {
    case avCenter:
        // A 27-pixel text in 0 to 20 sums to -7 and starts at -4; plain division would give -3.
        r.Top = HalfDown(r.Top + r.Bottom - h);
        r.Bottom = r.Top + h;
        break;
    case avBottom:
        // Leaves one pixel free below the text.
        r.Top = r.Bottom - h - 1;
        break;
    case avTop:
        break;
    }
    return r;
}

TRect PlacePanelCaption(TRect r, int margin, int h, TAlignmentVertical align)
{
    r = InflateRect(r, -margin, -margin);
    switch (align) {
    case avTop:
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avCenter:
        r.Top = HalfDown(r.Top + r.Bottom - h);
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avBottom:
        // Text too tall for the inset rectangle keeps its top edge, so its beginning stays
        // visible.
        if (r.Bottom - h - 1 > r.Top)
            r.Top = r.Bottom - h - 1;
        break;
    }
    return r;
}

std::vector<TCaptionPass> CaptionPasses(TRect r, const TCaptionStyle &s)
{
    std::vector<TCaptionPass> passes;
    // The disabled look ignores Style: a highlight one pixel off lies under the shadow-coloured
    // text.
    if (!s.Enabled) {
        passes.push_back({OffsetRect(r, 1, 1), clBtnHighlight});
        passes.push_back({r, clBtnShadow});
        return passes;
    }
    switch (s.Style) {
    case tsRaised:
        if (!s.LightTextStyle)
            passes.push_back({OffsetRect(r, 1, 1), s.Shadow});
        passes.push_back({OffsetRect(r, -1, -1), s.Highlight});
        break;
    case tsRecessed:
        passes.push_back({OffsetRect(r, 1, 1), s.Highlight});
        if (!s.LightTextStyle)
            passes.push_back({OffsetRect(r, -1, -1), s.Shadow});
        break;
    case tsShadow:
        // Right-aligned text moves left by the depth below, so its shadow needs just the downward
        // shift to keep the same distance from it.
        passes.push_back(
            {s.RightAligned ? OffsetRect(r, 0, s.ShadowDepth) : OffsetRect(r, s.ShadowDepth, s.ShadowDepth),
             s.Shadow});
        break;
    case tsNormal:
        break;
    }
    if (s.RightAligned)
        r = OffsetRect(r, -s.ShadowDepth, 0);
    passes.push_back({r, s.Font});
    return passes;
}

} // namespace corvale
