/*
 * Takes a border's margin and two bevel clearances off a rectangle in turn.
 */
#include "controls/logic/BorderLogic.h"

namespace corvale {

TRect BorderClientRect(const TRect &client, int borderWidth, TFrameStyleEx outer, TFrameStyleEx inner,
                       TSides sides, int bevelWidth)
{
    TRect r = InflateRect(client, -borderWidth, -borderWidth);
    r = ShrinkSides(r, sides, BorderStyleClearance(outer, bevelWidth));
    r = ShrinkSides(r, sides, BorderStyleClearance(inner, bevelWidth));
    // A result of exactly zero width or height is not inverted and keeps its position.
    if (r.Bottom < r.Top || r.Right < r.Left)
        return TRect{};
    return r;
}

} // namespace corvale
