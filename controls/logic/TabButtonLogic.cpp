/*
 * Tracks a press on the two-part scroller: the press fixes which half is held, moves only update
 * whether the pointer is still over that half, and the release or a lost capture ends the press.
 */
#include "controls/logic/TabButtonLogic.h"

namespace corvale {

int TTabScrollerLogic::HalfAt(TPoint p, int width, int height) const
{
    if (Vertical)
        return p.Y > height / 2 ? 0 : 1;
    return p.X < width / 2 ? 0 : 1;
}

bool TTabScrollerLogic::InHalf(int half, TPoint p, int width, int height) const
{
    if (Vertical) {
        if (p.X < 0 || p.X >= width)
            return false;
        return half == 0 ? p.Y >= height - height / 2 && p.Y < height : p.Y >= 0 && p.Y < height / 2;
    }
    if (p.Y < 0 || p.Y >= height)
        return false;
    // An odd width leaves a middle column to neither half: at 15 the halves are 0 to 6 and 8 to
    // 14, though HalfAt counts x = 7 as half 1.
    return half == 0 ? p.X >= 0 && p.X < width / 2 : p.X >= width - width / 2 && p.X < width;
}

void TTabScrollerLogic::MouseDown(TPoint p, int width, int height)
{
    Captured = true;
    Half = HalfAt(p, width, height);
    Pressed = true;
}

bool TTabScrollerLogic::MouseMove(TPoint p, int width, int height)
{
    if (!Captured)
        return false;
    const bool pressed = InHalf(Half, p, width, height);
    const bool changed = pressed != Pressed;
    Pressed = pressed;
    return changed;
}

bool TTabScrollerLogic::MouseUp()
{
    const bool fire = Captured && Pressed;
    Captured = Pressed = false;
    return fire;
}

bool TTabScrollerLogic::CaptureLost()
{
    const bool changed = Pressed;
    Captured = Pressed = false;
    return changed;
}

} // namespace corvale
