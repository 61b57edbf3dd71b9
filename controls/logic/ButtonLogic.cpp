/*
 * Turns mouse, key and group events into state changes and answers, and picks the look, state and
 * rectangles for painting. TButtonPress tracks one press from start to release, with separate
 * flags for mouse and Space. TButtonGroup pairs SetDown on one button with OtherPressed on its
 * peers; passing the broadcast on is the caller's task. The remaining functions are stateless
 * choices.
 */
#include "controls/logic/ButtonLogic.h"

namespace corvale {

bool TButtonPress::Press()
{
    ShowPressed = true;
    MouseCaptured = true;
    return true;
}

bool TButtonPress::Move(bool inside)
{
    // Reports a change just when the pointer crosses the edge, so moves within one side cause no
    // redraw.
    if (!MouseCaptured || inside == ShowPressed)
        return false;
    ShowPressed = inside;
    return true;
}

bool TButtonPress::Release(bool inside, bool &redraw)
{
    redraw = false;
    if (!MouseCaptured)
        return false;
    // The capture ends wherever the button is released; leaving the client area first is how a
    // user cancels the click.
    MouseCaptured = false;
    ShowPressed = false;
    redraw = true;
    return inside;
}

bool TButtonPress::SpaceDown(bool alt)
{
    if (alt)
        return false;
    SpacePressed = true;
    ShowPressed = true;
    return true;
}

bool TButtonPress::SpaceUp()
{
    ShowPressed = false;
    if (!SpacePressed)
        return false;
    // Cleared so that a second key up without a key down gives no click.
    SpacePressed = false;
    return true;
}

TButtonGroup::TChange TButtonGroup::SetDown(bool value)
{
    // A button outside a group cannot be down, so a request for it ends as no change.
    if (GroupIndex == 0)
        value = false;
    if (value == Down)
        return TChange::Ignored;
    // The down button of a group that may not be all up stays down.
    if (!value && !AllowAllUp)
        return TChange::Ignored;
    Down = value;
    // Coming up concerns no peer, so just going down is broadcast.
    return value ? TChange::StoredAndBroadcast : TChange::Stored;
}

bool TButtonGroup::OtherPressed(int group, bool otherDown, bool otherAllowAllUp)
{
    if (group != GroupIndex || GroupIndex == 0)
        return false;
    bool released = false;
    if (Down && otherDown) {
        Down = false;
        released = true;
    }
    // Taken over even when nothing was released, which keeps the setting equal across the group.
    AllowAllUp = otherAllowAllUp;
    return released;
}

bool TakesDialogKey(unsigned key, bool shift, bool ctrl, bool alt, bool active, bool cancel, bool canFocus)
{
    if (shift || ctrl || alt || !canFocus)
        return false;
    return (key == KeyReturn && active) || (key == KeyEscape && cancel);
}

TButtonLook ChooseButtonLook(bool themeAware, bool stylesActive, bool hotTrack)
{
    if (themeAware && stylesActive)
        return TButtonLook::Themed;
    return hotTrack ? TButtonLook::HotTrack : TButtonLook::Classic;
}

TThemedButtonState ThemedButtonState(bool enabled, bool pressed, bool mouseOver, bool grouped,
                                     bool activeOrFocused, bool showPressed)
{
    // The order sets the priority: a disabled button under the pointer paints disabled, not hot.
    if (!enabled)
        return tbsDisabled;
    if (pressed)
        return tbsPressed;
    if (mouseOver)
        return tbsHot;
    if (!grouped && activeOrFocused && !showPressed)
        return tbsDefaulted;
    return tbsNormal;
}

THotTrackLook ChooseHotTrackLook(bool enabled, bool pressed, bool mouseOver, bool grouped,
                                 bool activeOrFocused)
{
    if (!enabled)
        return THotTrackLook::Disabled;
    if (pressed)
        return THotTrackLook::Pressed;
    if (mouseOver)
        return THotTrackLook::Hot;
    if (!grouped && activeOrFocused)
        return THotTrackLook::Default;
    return THotTrackLook::Normal;
}

TRect ButtonContentRect(TRect client, TButtonLook look, bool showPressed, bool grouped, bool down)
{
    TRect r = InflateRect(client, -5, -5);
    // A 75 x 25 client gives (5, 5, 70, 20), and (6, 6, 71, 21) when held in the classic look.
    if (look == TButtonLook::Classic && (showPressed || (grouped && down)))
        r = OffsetRect(r, 1, 1);
    return r;
}

TRect ButtonFocusRect(TRect client, TButtonLook look, bool grouped, bool showPressed, bool down)
{
    int inset = look == TButtonLook::Classic ? 4 : 3;
    TRect r = InflateRect(client, -inset, -inset);
    // Unlike the content, the focus rectangle moves in any look, but for grouped buttons alone.
    if (grouped && (showPressed || down))
        r = OffsetRect(r, 1, 1);
    return r;
}

TColor DownPatternPixel(int x, int y, TColor colorRgb)
{
    if ((x % 2 == 0) != (y % 2 == 0))
        return colorRgb;
    // Silver would not show against itself, so it is paired with a darker grey.
    return colorRgb == 0xC0C0C0 ? 0x808080 : 0xC0C0C0;
}

} // namespace corvale
