/*
 * Turns mouse input into button state, group changes, menu drops and clicks, and computes the
 * images, colours, rectangles and sizes that go with them. A press sets Dragging, moves while it
 * is set switch State between pressed and resting, and the release clears it before deciding on a
 * click. Down is the lasting state of a grouped button, while State is what is drawn and must be
 * brought back in line with Down when a press ends. Calls that can free the control come after the
 * state writes, and a false answer ends the method at once. The repeat button follows the same
 * pattern with a timer added.
 */
#include "controls/logic/ToolButtonLogic.h"

#include "controls/logic/ColorMath.h"

#include <algorithm>

namespace corvale {

void TToolButtonLogic::MouseDown(IToolButtonHost &host, TPoint p, int width, int height, bool leftOnly,
                                 bool enabled)
{
    if (!leftOnly || !enabled)
        return;
    if (ToolStyle == tsDropDown) {
        // Without a click handler or action the whole face acts as the arrow.
        if (InArrowPart(p.X, width, host.RightToLeft()) || !host.HasClickOrAction()) {
            DropDownPress(host, width, height);
            return;
        }
        // The first press on the face after a drop only allows clicks again; Dragging stays false,
        // so its release does not click.
        if (!ClickAllowed) {
            ClickAllowed = true;
            return;
        }
    }
    if (!(Down && State != TToolButtonState::Exclusive)) {
        State = TToolButtonState::Down;
        host.Invalidate();
    }
    Dragging = true;
}

bool TToolButtonLogic::DoDrop(IToolButtonHost &host, int width, int height)
{
    if (!host.MenuHasItems())
        return true;
    // DropMenu returns only once the menu has closed, so the dropped look has to be painted before
    // the call.
    State = TToolButtonState::Dropped;
    host.Repaint();
    if (!host.DropMenu())
        return false;
    // ClickPermitted now refuses until a press on the face, a quick second press on the arrow or a
    // release outside sets this again.
    ClickAllowed = false;
    // Zero means "no drop pending", so a tick count that happens to be zero is
    // nudged.
    LastDropTime = std::max<std::uint32_t>(host.TickCount(), 1);
    // The drop is over once the menu has closed, wherever the pointer is.
    State = RestingState();
    host.Repaint();
    return true;
}

void TToolButtonLogic::DropDownPress(IToolButtonHost &host, int width, int height)
{
    if (!host.MenuHasItems())
        return;
    const std::uint32_t now = host.TickCount();
    // The unsigned difference survives a wrap of the tick count: a drop at 0xFFFFFFF0 and a press
    // at 0x10 are 32 ms apart. At exactly 100 ms the menu opens again.
    if (LastDropTime != 0 && now - LastDropTime < ToolDropDownReclickMs) {
        // This is the press that closed the menu: it must not open it again.
        ClickAllowed = true;
        // Forgetting the drop lets the next press open the menu, however soon it comes.
        LastDropTime = 0;
        host.ReleaseCapture();
    } else if (!DoDrop(host, width, height)) {
        return;
    }
    // The menu loop swallowed the release; perform it now.
    MouseUp(host, host.PointerPos(), width, height);
}

void TToolButtonLogic::MouseMove(IToolButtonHost &host, TPoint p, int width, int height)
{
    if (!Dragging)
        return;
    // Outside the button the look falls back to the resting state, but Dragging stays set, so
    // moving back in shows the press again.
    TToolButtonState next = RestingState();
    if (Inside(p, width, height))
        next = Down ? TToolButtonState::Exclusive : TToolButtonState::Down;
    if (next != State) {
        State = next;
        host.Invalidate();
    }
}

void TToolButtonLogic::MouseUp(IToolButtonHost &host, TPoint p, int width, int height)
{
    const bool inside = Inside(p, width, height);
    if (Dragging) {
        // Cleared before the click runs, so a CaptureLost that arrives during the handler finds
        // nothing to undo.
        Dragging = false;
        bool doClick = inside;
        if (GroupIndex == 0) {
            State = TToolButtonState::Up;
            MouseInControl = false;
            if (inside)
                host.Repaint();
        } else if (inside) {
            const bool before = Down;
            // SetDown refuses to release the only down button of a group unless AllowAllUp is set.
            // Down is then unchanged and no click follows.
            SetDown(host, !Down);
            if (Down == before)
                doClick = false;
            // The press left State at Down; when the release was refused, this is what brings back
            // the Exclusive look.
            if (Down) {
                State = TToolButtonState::Exclusive;
                host.Repaint();
            }
        } else if (Down) {
            State = TToolButtonState::Exclusive;
            host.Repaint();
        }
        if (doClick && ClickPermitted() && !host.ClickControl())
            return;
        host.CheckHot();
    }
    if (ToolStyle == tsDropDown && !inside) {
        ClickAllowed = true;
        State = TToolButtonState::Up;
        host.Repaint();
        host.CheckHot();
    }
}

void TToolButtonLogic::CaptureLost(IToolButtonHost &host)
{
    if (!Dragging)
        return;
    Dragging = false;
    State = RestingState();
    host.Repaint();
}

void TToolButtonLogic::SetDown(IToolButtonHost &host, bool value)
{
    // Outside a group a button cannot stay down, so a request for true becomes false.
    if (GroupIndex == 0)
        value = false;
    if (value == Down)
        return;
    if (Down && !value && !AllowAllUp)
        return;
    // BroadcastGroup and DownChanged take no value, so Down must already be the new one when they
    // run. Only going down is broadcast, as a release leaves the other buttons of the group
    // unaffected.
    Down = value;
    if (value) {
        if (State == TToolButtonState::Up)
            host.Invalidate();
        State = TToolButtonState::Exclusive;
        host.BroadcastGroup();
    } else {
        State = TToolButtonState::Up;
        host.Repaint();
    }
    host.DownChanged();
}

void TToolButtonLogic::SetAllowAllUp(IToolButtonHost &host, bool value, bool hasParent)
{
    if (value == AllowAllUp)
        return;
    AllowAllUp = value;
    // The group shares one setting; the receivers copy it in GroupMessage.
    if (GroupIndex != 0 && hasParent)
        host.BroadcastGroup();
}

void TToolButtonLogic::SetGroupIndex(IToolButtonHost &host, int value, bool hasParent)
{
    // A drop-down button never belongs to a group, so any index asked for becomes 0.
    if (ToolStyle == tsDropDown)
        value = 0;
    if (value == GroupIndex)
        return;
    GroupIndex = value;
    if (value == 0 && Down) {
        // Down is never True outside a group.
        Down = false;
        State = TToolButtonState::Up;
        host.Repaint();
    }
    // Announcing the new group lets a button that joins while down release the one that was down
    // there.
    if (value != 0 && hasParent)
        host.BroadcastGroup();
}

int TToolButtonLogic::SetToolStyle(TFcToolStyle value, bool loading)
{
    if (value == ToolStyle)
        return 0;
    ToolStyle = value;
    // Both styles start outside a group, so Down has to go too.
    GroupIndex = 0;
    if (Down) {
        Down = false;
        State = TToolButtonState::Up;
    }
    if (loading)
        return 0;
    // A 25 wide button becomes 39 wide as a drop-down and returns to 25 when switched back.
    return value == tsDropDown ? ToolDropDownArrowWidth : -ToolDropDownArrowWidth;
}

void TToolButtonLogic::GroupMessage(IToolButtonHost &host, int groupIndex, bool senderDown,
                                    bool senderAllowAllUp)
{
    if (GroupIndex == 0 || groupIndex != GroupIndex)
        return;
    // Down is cleared directly because SetDown would refuse this when AllowAllUp is false. Nothing
    // is broadcast from here, so one announcement does not set off another.
    if (senderDown && Down) {
        Down = false;
        State = TToolButtonState::Up;
        host.Invalidate();
        host.DownChanged();
    }
    AllowAllUp = senderAllowAllUp;
}

void TToolButtonLogic::SyncEnabled(bool enabled)
{
    if (!enabled) {
        State = TToolButtonState::Disabled;
        // A button disabled while held forgets the press, so the later release does not click.
        Dragging = false;
    } else if (State == TToolButtonState::Disabled) {
        // Only a Disabled state is replaced; a press or drop in progress on an enabled button is
        // kept.
        State = (Down && GroupIndex != 0) ? TToolButtonState::Exclusive : TToolButtonState::Up;
    }
}

TThemedToolState ThemedToolButtonFace(TToolButtonState state, bool hot, bool split, bool enabled)
{
    if (!enabled)
        return TThemedToolState::Disabled;
    switch (state) {
    case TToolButtonState::Down:
        return TThemedToolState::Pressed;
    case TToolButtonState::Dropped:
        // The split part stays lit while the arrow part shows the menu down.
        return split ? TThemedToolState::Hot : TThemedToolState::Pressed;
    case TToolButtonState::Exclusive:
        return hot ? TThemedToolState::HotChecked : TThemedToolState::Checked;
    default:
        return hot ? TThemedToolState::Hot : TThemedToolState::Normal;
    }
}

TToolGradientColors ToolButtonGradientColors(const TToolGradientInput &in)
{
    TToolGradientColors c;
    if (in.StyleActive) {
        c.Frame = ShadeColorDown(clHighlight, 30);
        c.Stop = ComplementaryColor(clHighlight, 180);
        // Start is derived from Stop, so Stop has to be set first.
        c.Start = ShadeColorUp(c.Stop, 40);
        c.Separator = clHighlight;
        return c;
    }
    if (in.ColorDefault) {
        c.Frame = ShadeColorDown(clHighlight, 30);
        const TColor g = ShadeColorDown(clBtnFace, 20);
        c.Start = ShadeColorUp(g, 20);
        c.Stop = ShadeColorDown(g, 20);
    } else {
        c.Frame = in.FrameColor;
        c.Start = in.ColorStart;
        c.Stop = in.ColorStop;
    }
    c.Separator = c.Frame;
    return c;
}

TToolImageChoice ChooseToolButtonImage(const TToolImageInput &in)
{
    // A split button with its menu open keeps the normal image on its face, since only the arrow
    // part is dropped.
    const bool pressedLook = in.Pressed || (in.Dropped && !in.Split);
    if (pressedLook && in.DownIndex != -1)
        return {in.DownIndex, true};
    // Without a disabled image the normal one is drawn in the disabled look: image 3 gives {3,
    // false}. With disabled image 7 the result is {7, true}, as that picture needs no further
    // greying.
    if (in.DisabledIndex == -1) {
        if (in.HotIndex != -1 && in.Hot && in.Enabled)
            return {in.HotIndex, true};
        return {in.ImageIndex, in.Enabled};
    }
    if (!in.Enabled)
        return {in.DisabledIndex, true};
    if (in.Hot && in.HotIndex != -1)
        return {in.HotIndex, true};
    return {in.ImageIndex, true};
}

TRect ToolButtonContentArea(const TToolButtonGeometry &g)
{
    // A 60 x 25 drop-down read left to right loses 14 on the right and then 2 on each side,
    // leaving 2, 2 to 44, 23.
    TRect r = Rect(0, 0, g.Width, g.Height);
    if (g.DropDown) {
        if (g.RightToLeft)
            r.Left += ToolDropDownArrowWidth;
        else
            r.Right -= ToolDropDownArrowWidth;
    }
    return InflateRect(r, -2, -2);
}

namespace {

// Offset of the image-and-caption block in the top and bottom layouts.
int StackOffset(const TToolButtonGeometry &g) { return (g.Height - (g.Image.cy + g.CaptionHeight + 4)) / 2; }

} // namespace

TRect ToolButtonImageRect(const TToolButtonGeometry &g)
{
    TRect a = ToolButtonContentArea(g);
    const int iw = g.Image.cx, ih = g.Image.cy;
    TRect r;
    if (!g.ShowCaption) {
        r = CenterRect(a, g.Image.cx, g.Image.cy);
    } else {
        switch (g.Layout) {
        case blGlyphLeft:
            a.Left += 2;
            r = Bounds(a.Left, (a.Top + a.Bottom - ih) / 2, iw, ih);
            break;
        case blGlyphRight:
            a.Left = a.Right - iw - 2;
            r = Bounds(a.Left, (a.Top + a.Bottom - ih) / 2, iw, ih);
            break;
        case blGlyphTop:
            // With height 40, a 16 high image and a 13 high caption the offset is (40 - 33) / 2 =
            // 3, rounded down.
            a.Top = StackOffset(g);
            r = Bounds((a.Left + a.Right - iw) / 2, a.Top, iw, ih);
            break;
        case blGlyphBottom:
            a.Top += g.CaptionHeight + StackOffset(g);
            r = Bounds((a.Left + a.Right - iw) / 2, a.Top, iw, ih);
            break;
        }
    }
    return OffsetRect(r, g.Shift.X, g.Shift.Y);
}

TRect ToolButtonCaptionRect(const TToolButtonGeometry &g)
{
    TRect a = ToolButtonContentArea(g);
    if (!g.HasImage)
        return a;
    const int iw = g.Image.cx, ih = g.Image.cy;
    switch (g.Layout) {
    case blGlyphLeft:
        // The image starts 2 inside the area, so adding its width and 4 leaves a gap of 2 before
        // the caption.
        a.Left += iw + 4;
        break;
    case blGlyphRight:
        a.Right -= iw + 4;
        break;
    case blGlyphTop:
        // Height 40, image 16 and caption 13 put the caption at 2 + 3 + 16 = 21, which is 2 below
        // the image's end at 19.
        a.Top += StackOffset(g) + ih;
        a.Bottom = a.Top + g.CaptionHeight;
        break;
    case blGlyphBottom:
        a.Top += StackOffset(g);
        a.Bottom = a.Top + g.CaptionHeight;
        break;
    }
    return OffsetRect(a, g.Shift.X, g.Shift.Y);
}

TSize ToolButtonSizeFromBar(const TToolButtonBarSize &in)
{
    // The bar's width is a minimum that a caption can only raise: 25 with a 16 wide image and a 40
    // wide caption beside it gives 68, or 82 with the arrow part.
    int w = in.ButtonWidth;
    if (in.ShowCaption) {
        if (in.Layout == blGlyphLeft || in.Layout == blGlyphRight)
            w = std::max(w, in.ImageWidth + in.CaptionWidth + 12);
        else
            w = std::max(w, in.CaptionWidth + 8);
    }
    if (in.DropDown)
        w += ToolDropDownArrowWidth;
    return TSize{w, in.ButtonHeight};
}

void TRepeatButtonLogic::MouseDown(IRepeatButtonHost &host, bool left, bool enabled)
{
    if (!enabled)
        return;
    if (left) {
        if (!ShowPressed) {
            ShowPressed = true;
            host.Invalidate();
        }
        Dragging = true;
    }
    if (RepeatClicks) {
        TimerInterval = InitialDelay;
        host.SetTimer(TimerInterval);
    }
}

void TRepeatButtonLogic::TimerTick(IRepeatButtonHost &host)
{
    // A tick that was already on its way when the timer stopped must not click.
    if (TimerInterval == 0)
        return;
    // The first tick ends the initial delay and switches to the shorter repeat. This is done
    // before the click because the click may free the control.
    if (TimerInterval != Delay) {
        TimerInterval = Delay;
        host.SetTimer(TimerInterval);
    }
    if (ShowPressed && host.HasCapture()) {
        try {
            host.ClickControl();
        } catch (...) {
            // A handler that throws would otherwise be called again on every following tick.
            StopTimer(host);
            throw;
        }
    }
}

void TRepeatButtonLogic::MouseUp(IRepeatButtonHost &host, TPoint p, int width, int height)
{
    StopTimer(host);
    if (!Dragging)
        return;
    // All state is reset and painted before the last click, after which the object may be gone.
    Dragging = false;
    ShowPressed = false;
    MouseInControl = false;
    host.Repaint();
    if (TToolButtonLogic::Inside(p, width, height) && !host.ClickControl())
        return;
    host.CheckHot();
}

void TRepeatButtonLogic::CaptureLost(IRepeatButtonHost &host)
{
    StopTimer(host);
    if (!Dragging && !ShowPressed)
        return;
    Dragging = false;
    ShowPressed = false;
    host.Repaint();
}

void TRepeatButtonLogic::StopTimer(IRepeatButtonHost &host)
{
    if (TimerInterval == 0)
        return;
    // Zero marks the timer as stopped, so further calls return early and TimerTick ignores late
    // ticks.
    TimerInterval = 0;
    host.SetTimer(0);
}

} // namespace corvale
