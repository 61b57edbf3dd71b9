/*
 * Turns mouse, keyboard, focus and dialog messages into presses and clicks, and paints the button
 * to match. The base class feeds the mouse into FPress, asks the descendant to click through
 * ClickButton, and redraws through UpdateDisplay. The push button adds the space bar, dialog keys,
 * accelerators and groups, whose members tell each other about changes by a message sent through
 * their parent. Paint picks one of three looks, lets it draw the face, and then adds pattern,
 * caption and focus rectangle in that order. A click handler may free the button, so code that
 * follows a click first checks that the object still lives.
 */
#include "controls/FcButton.h"

#include "framework/Bitmap.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>

namespace corvale {

namespace {

// GDI leaves out the end point of a line, so callers pass an end one past the last pixel they
// want: from 2 to 73 paints 2 to 72.
void Line(TCanvas &c, TColor color, int x1, int y1, int x2, int y2)
{
    c.Pen().SetColor(color);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void Fill(TCanvas &c, const TRect &r, TColor color)
{
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(color);
    c.FillRect(r);
}

} // namespace

TFcCustomButton::TFcCustomButton(TComponent *AOwner) : TCustomControl(AOwner)
{
    FControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks, csReplicatable, csReflector};
    FWidth = 115;
    FHeight = 17;
    SetTabStop(true);
}

// Each setter generated here returns early on an equal value, so assigning the same setting again
// causes no painting.
#define FC_BUTTON_SETTER(Name, Type, Field)                                                                  \
    void TFcCustomButton::Set##Name(Type value)                                                              \
    {                                                                                                        \
        if (value == Field)                                                                                  \
            return;                                                                                          \
        Field = value;                                                                                       \
        Invalidate();                                                                                        \
    }

FC_BUTTON_SETTER(AlignmentVertical, TAlignmentVertical, FAlignmentVertical)
FC_BUTTON_SETTER(HotTrack, bool, FHotTrack)
FC_BUTTON_SETTER(HotTrackColor, TColor, FHotTrackColor)
FC_BUTTON_SETTER(HotTrackColorType, TFcHotTrackColorType, FHotTrackColorType)
FC_BUTTON_SETTER(HighlightColor, TColor, FHighlightColor)
FC_BUTTON_SETTER(LightTextStyle, bool, FLightTextStyle)
FC_BUTTON_SETTER(TextStyle, TTextStyle, FTextStyle)
FC_BUTTON_SETTER(TextHighlightColor, TColor, FTextHighlightColor)
FC_BUTTON_SETTER(TextShadowColor, TColor, FTextShadowColor)
FC_BUTTON_SETTER(TextShadowDepth, int, FTextShadowDepth)
FC_BUTTON_SETTER(ThemeAware, bool, FThemeAware)
FC_BUTTON_SETTER(Transparent, bool, FTransparent)

#undef FC_BUTTON_SETTER

bool TFcCustomButton::StylesActive() const { return ThemeServices().ThemesEnabled(); }

void TFcCustomButton::MouseEnter()
{
    FMouseOver = true;
    Fire(OnMouseEnter, this);
}

void TFcCustomButton::MouseLeave()
{
    FMouseOver = false;
    Fire(OnMouseLeave, this);
}

void TFcCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The mouse and enter handlers may free the button.
    if (!Survives(this, [&] { TCustomControl::MouseDown(button, shift, x, y); }) || button != mbLeft ||
        !Enabled())
        return;
    if (!Survives(this, [this] { ::SetFocus(Handle()); }))
        return;
    // Focus can be refused, or moved on by a handler, so a press starts only if the button really
    // holds it now.
    if (Focused() && FPress.Press())
        UpdateDisplay();
}

void TFcCustomButton::MouseMove(TShiftState shift, int x, int y)
{
    if (!Survives(this, [&] { TCustomControl::MouseMove(shift, x, y); }))
        return;
    // The right and bottom edges are exclusive: with a client width of 75, x from 0 to 74 counts
    // as inside. Dragging out and back in can therefore change the pressed look while the button
    // is held.
    if (FPress.Move(x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight()))
        UpdateDisplay();
}

void TFcCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Survives(this, [&] { TCustomControl::MouseUp(button, shift, x, y); }))
        return;
    bool redraw = false;
    bool click = FPress.Release(ClientRect().Contains({x, y}), redraw);
    // The order of the tests matters: ClickButton runs only for a release that needs a redraw and
    // counts as a click. When it returns false the object is gone, and UpdateDisplay must not be
    // reached.
    if (!redraw || (click && !ClickButton()))
        return;
    UpdateDisplay();
}

void TFcCustomButton::DrawCaption(TCanvas &c, TRect r, UINT flags)
{
    std::string caption = Caption();
    c.Brush().SetStyle(bsClear);
    c.Font().Assign(Font());
    // DT_CALCRECT writes the measured size into the rectangle it gets, so a copy is measured. Its
    // height alone is used, to place the caption by the vertical alignment.
    TRect measure = r;
    c.DrawText(caption, measure, DT_CALCRECT | DT_WORDBREAK | DT_VCENTER | DT_CENTER | DT_EXPANDTABS);
    r = PlaceButtonCaption(r, measure.Height(), FAlignmentVertical);
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    TCaptionStyle style;
    style.Enabled = Enabled();
    style.Style = FTextStyle;
    style.LightTextStyle = FLightTextStyle;
    style.ShadowDepth = FTextShadowDepth;
    style.RightAligned = (flags & DT_RIGHT) != 0;
    style.Highlight = FTextHighlightColor;
    style.Shadow = FTextShadowColor;
    style.Font = Font().Color();
    // Each pass draws the whole caption again in its own colour and place, so a later pass lies on
    // top of the earlier ones and their order must be kept.
    for (const TCaptionPass &pass : CaptionPasses(r, style)) {
        c.Font().SetColor(pass.Color);
        c.DrawText(caption, pass.R, flags);
    }
    // The clear brush was needed to keep the text background see-through; solid is put back for
    // whatever is filled next on this canvas.
    c.Brush().SetStyle(bsSolid);
}

void TFcCustomButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The inherited handler goes first, so UpdateFocus draws with the focus state that handler
        // leaves behind.
        TCustomControl::WndProc(m);
        UpdateFocus();
        return;
    case WM_ERASEBKGND:
        if (FTransparent) {
            PaintParentBackground(this, reinterpret_cast<HDC>(m.WParam), false);
            // A nonzero result tells Windows that the background is done, so it is not erased
            // again over the parent's picture.
            m.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        TCustomControl::WndProc(m);
        if (!IsDesigning()) {
            if (m.Msg == CM_MOUSEENTER)
                MouseEnter();
            else
                MouseLeave();
        }
        // Hovering changes the picture only with hot tracking or an active theme, so other buttons
        // are not redrawn. The handle test keeps a button without a window from creating one here.
        if ((FHotTrack || (FThemeAware && StylesActive())) && HandleAllocated()) {
            RECT r = ToRECT(GetHotTrackRect());
            InvalidateRect(WindowHandle(), &r, FALSE);
        }
        return;
    }
    case CM_TEXTCHANGED:
        TCustomControl::WndProc(m);
        Repaint();
        return;
    }
    TCustomControl::WndProc(m);
}

TFcButton::TFcButton(TComponent *AOwner) : TFcCustomButton(AOwner)
{
    FWidth = 75;
    FHeight = 25;
    FColor = clBtnFace;
    FParentColor = false;
    // FColor is written directly, without a setter, so the brush has to be given the same colour
    // by hand.
    Brush().SetColor(FColor);
}

void TFcButton::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TFcButton::SetShowDownPattern(bool value)
{
    if (value == FShowDownPattern)
        return;
    FShowDownPattern = value;
    Invalidate();
}

void TFcButton::SetShowFocusRect(bool value)
{
    if (value == FShowFocusRect)
        return;
    FShowFocusRect = value;
    Invalidate();
}

void TFcButton::SetHotTrack(bool value)
{
    TFcCustomButton::SetHotTrack(value);
    // Transparency follows hot tracking, because that look cuts the corners and the parent must
    // show there. This replaces any value set through SetTransparent before.
    SetTransparent(value);
    Invalidate();
}

void TFcButton::DefineProperties(TFiler &filer)
{
    filer.DefineProperty("FrameFlat", [this](TReader &reader) { SetHotTrack(reader.ReadBoolean()); });
}

void TFcButton::SetDefault(bool value)
{
    if (value == FDefault)
        return;
    FDefault = value;
    // Sends the current focus round again, so that buttons work out anew which of them is active.
    // A button without a window skips this and takes FActive from FDefault in CreateWnd.
    if (HandleAllocated())
        if (TCustomForm *form = GetParentForm(this))
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
    Invalidate();
}

void TFcButton::SetDown(bool value)
{
    TButtonGroup::TChange change = FGroup.SetDown(value);
    if (change == TButtonGroup::TChange::Ignored)
        return;
    Invalidate();
    // The group state is stored before the broadcast, because the other buttons read Down and
    // AllowAllUp from the sender when the message arrives.
    if (change == TButtonGroup::TChange::StoredAndBroadcast)
        BroadcastGroup();
}

void TFcButton::SetAllowAllUp(bool value)
{
    if (value == FGroup.AllowAllUp)
        return;
    FGroup.AllowAllUp = value;
    BroadcastGroup();
}

void TFcButton::SetGroupIndex(int value)
{
    if (value == FGroup.GroupIndex)
        return;
    FGroup.GroupIndex = value;
    // A button outside a group cannot stay down, so leaving the group releases it. The broadcast
    // below then does nothing, since the index is 0.
    if (value == 0 && FGroup.Down) {
        FGroup.Down = false;
        Invalidate();
    }
    BroadcastGroup();
}

void TFcButton::BroadcastGroup()
{
    if (FGroup.GroupIndex == 0 || !Parent())
        return;
    // WParam carries the group and LParam the sender. Going through the parent also brings the
    // message back to this button, which ignores its own.
    TMessage m{CM_FCBUTTONPRESSED, static_cast<WPARAM>(FGroup.GroupIndex), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(m);
}

void TFcButton::Click()
{
    // The result is set before the handler runs, so a handler that writes the form's modal result
    // has the last word. It is set even when it is mrNone.
    if (TCustomForm *form = GetParentForm(this))
        form->SetModalResult(FModalResult);
    TFcCustomButton::Click();
}

bool TFcButton::ClickButton()
{
    // A grouped button toggles before the click, so the handler already sees the new Down value.
    if (FGroup.GroupIndex != 0)
        SetDown(!FGroup.Down);
    else
        UpdateDisplay();
    // FClicking is held true during the handler, which makes PaintClassic keep the dark outer
    // frame. The return value tells the callers whether they may still touch the button.
    return SurvivesHolding(this, FClicking, true, [this] { Click(); });
}

void TFcButton::CreateWnd()
{
    TFcCustomButton::CreateWnd();
    FActive = FDefault;
}

void TFcButton::KeyDown(WORD &key, TShiftState shift)
{
    if (key == VK_SPACE && FPress.SpaceDown(shift.Contains(ssAlt)))
        UpdateDisplay();
    TFcCustomButton::KeyDown(key, shift);
}

void TFcButton::KeyUp(WORD &key, TShiftState shift)
{
    if (key == VK_SPACE) {
        // After a click that freed the button, neither the redraw nor the inherited handler may
        // run.
        if (FPress.SpaceUp() && !ClickButton())
            return;
        UpdateDisplay();
    }
    TFcCustomButton::KeyUp(key, shift);
}

void TFcButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_DIALOGKEY: {
        TShiftState shift = KeyboardShiftState();
        // Bit 29 of a key message's LParam is set while Alt is held, so Alt counts even if the
        // keyboard state does not show it.
        if (m.LParam & (1 << 29))
            shift.Include(ssAlt);
        if (TakesDialogKey(static_cast<unsigned>(m.WParam), shift.Contains(ssShift), shift.Contains(ssCtrl),
                           shift.Contains(ssAlt), FActive, FCancel, CanFocus())) {
            // While the handler runs, FSuppressDropDown is the opposite of FDropDownOnEnter, so
            // the handler can tell a click by dialog key from others. The message belongs to the
            // caller, so its result can be set even if the button is gone.
            SurvivesHolding(this, FSuppressDropDown, !FDropDownOnEnter, [this] { Click(); });
            m.Result = 1;
            return;
        }
        break;
    }
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<unsigned>(m.WParam), Caption()) && CanFocus()) {
            Click();
            m.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED: {
        // The cast gives null when the focus went to another kind of control or to none, and the
        // choice of the active button depends on that difference.
        auto *focused = dynamic_cast<TFcButton *>(reinterpret_cast<TControl *>(m.LParam));
        bool active = ActiveAfterFocusChange(focused != nullptr, focused == this, FDefault);
        if (active != FActive) {
            FActive = active;
            Repaint();
        }
        break;
    }
    case CM_FCBUTTONPRESSED: {
        auto *sender = dynamic_cast<TFcButton *>(reinterpret_cast<TControl *>(m.LParam));
        // Only the other buttons react. They take the sender's group, Down and AllowAllUp values,
        // and redraw if that changed their own state.
        if (sender && sender != this &&
            FGroup.OtherPressed(static_cast<int>(m.WParam), sender->Down(), sender->AllowAllUp()))
            Invalidate();
        return;
    }
    }
    TFcCustomButton::WndProc(m);
}

TButtonLook TFcButton::Look() const { return ChooseButtonLook(ThemeAware(), StylesActive(), HotTrack()); }

TRect TFcButton::GetContentRect()
{
    return ButtonContentRect(ClientRect(), Look(), ShowPressed(), FGroup.GroupIndex != 0, FGroup.Down);
}

void TFcButton::DrawContent(TCanvas &c)
{
    TAlignment a = FAlignment;
    // Right-to-left layout swaps left and right; centred text stays as it is.
    if (UseRightToLeftAlignment() && a != taCenter)
        a = a == taLeftJustify ? taRightJustify : taLeftJustify;
    UINT flags = (a == taLeftJustify    ? DT_LEFT
                  : a == taRightJustify ? DT_RIGHT
                                        : DT_CENTER) |
                 DT_WORDBREAK | DT_EXPANDTABS;
    DrawCaption(c, GetContentRect(), flags);
}

void TFcButton::MakeDownPattern(TBitmap &bitmap)
{
    // System colours such as clBtnFace are codes and not RGB values, so the colour is resolved
    // before a second shade is worked out from it.
    TColor c = ColorToRGB(Color());
    FillDitherPattern(bitmap, c, DownPatternPixel(0, 0, c));
}

// Shrinks r as the rings are drawn, so on return it holds the face inside them, which Paint then
// uses for the down pattern.
void TFcButton::PaintHotTrack(TCanvas &c, TRect &r)
{
    TColor color = Color();
    bool pressed = ShowPressed() || (FGroup.GroupIndex != 0 && FGroup.Down);
    THotTrackLook look =
        ChooseHotTrackLook(Enabled(), pressed, MouseOver(), FGroup.GroupIndex != 0, FActive || Focused());
    if (look == THotTrackLook::Disabled) {
        r = InflateRect(r, -1, -1);
        PaintCutCornerRing(c, r,
                           color == clBtnFace ? ShadeColorUp(clBtnShadow, 30) : ShadeColorDown(color, 80));
        r = InflateRect(r, -1, -1);
        Fill(c, r, color);
        return;
    }
    // The outer ring is dark at the left and top and light at the right and bottom, so the button
    // looks sunk into its surroundings. Lines stop two pixels short of the corners: on a button 75
    // wide the top line covers x 2 to 72, and single pixels at 1 and 73 round it off.
    TColor dark = ShadeColorDown(clBtnFace, 20), light = ShadeColorUp(clBtnFace, 20);
    int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    Line(c, dark, L, T + 2, L, B - 2);
    Line(c, dark, L + 2, T, R - 2, T);
    Line(c, light, R - 1, T + 2, R - 1, B - 2);
    Line(c, light, L + 2, B - 1, R - 2, B - 1);
    c.SetPixels(L + 1, T + 1, dark);
    c.SetPixels(R - 2, T + 1, dark);
    c.SetPixels(L + 1, B - 2, dark);
    c.SetPixels(R - 2, B - 2, light);
    r = InflateRect(r, -1, -1);
    PaintCutCornerRing(c, r, color == clBtnFace ? cl3DDkShadow : ShadeColorDown(color, 150));
    r = InflateRect(r, -1, -1);
    // Draws two nested bevels, the inner one with softened colours, and fills what remains. Each
    // bevel takes one pixel from every side of r.
    auto rings = [&](TColor up, TColor down) {
        r = DrawBevel(c, r, up, down, 1, AllSides());
        r = DrawBevel(c, r, ShadeColorDown(up, 10), ShadeColorUp(down, 10), 1, AllSides());
        Fill(c, r, color);
    };
    switch (look) {
    case THotTrackLook::Pressed:
        Fill(c, r, ShadeColorDown(color, 10));
        break;
    case THotTrackLook::Hot: {
        // With htctActual the light and dark edges are the hot-track colour moved 30 up and 30
        // down. Otherwise the light edge is its complement, and the dark one is derived from that.
        TColor up = HotTrackColorType() == htctActual ? ShadeColorUp(HotTrackColor(), 30)
                                                      : ComplementaryColor(HotTrackColor(), 180);
        TColor down = ShadeColorDown(HotTrackColorType() == htctActual ? HotTrackColor() : up, 30);
        rings(up, down);
        break;
    }
    case THotTrackLook::Default: {
        // Keeps just the hue of the highlight colour and fixes the other two parts at 220 on a
        // scale of 240, so a dark highlight still gives a bright ring.
        TColor up = Hls240ToColor(ColorHue(HighlightColor()), 220, 220);
        rings(up, ShadeColorDown(up, 30));
        break;
    }
    default: {
        // Shades the plain face: three rows at the top, three at the bottom and two columns at the
        // right. For a button 25 high, r now runs from 2 to 23, so rows 2 to 4 and 20 to 22 are
        // shading and the final fill covers 5 to 19.
        L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
        Line(c, ShadeColorUp(color, 20), L, T, R, T);
        Line(c, ShadeColorUp(color, 15), L, T + 1, R, T + 1);
        Line(c, ShadeColorUp(color, 10), L, T + 2, R, T + 2);
        c.Pen().SetColor(ShadeColorDown(color, 10));
        c.MoveTo(L, B - 3);
        c.LineTo(R - 2, B - 3);
        c.LineTo(R - 2, T + 2);
        c.Pen().SetColor(ShadeColorDown(color, 20));
        c.MoveTo(L, B - 2);
        c.LineTo(R - 1, B - 2);
        c.LineTo(R - 1, T + 2);
        Line(c, ShadeColorDown(color, 30), L, B - 1, R, B - 1);
        Fill(c, Rect(L, T + 3, R - 2, B - 3), color);
        break;
    }
    }
}

void TFcButton::PaintClassic(TCanvas &c, TRect &r)
{
    TColor color = Color();
    bool grouped = FGroup.GroupIndex != 0;
    bool pressed = ShowPressed() || (grouped && FGroup.Down);
    // The dark outer frame marks an active or focused button. It goes away while the button is
    // held, comes back during the click handler through FClicking, and is not drawn for grouped
    // buttons.
    if (!grouped && (((FActive || Focused()) && !ShowPressed()) || FClicking))
        r = DrawBevel(c, r, clWindowFrame, clWindowFrame, 1, AllSides());
    // The plain button colour uses the system bevels; other colours get edges derived from the
    // colour itself, so the frame matches the face.
    if (color == clBtnFace) {
        if (grouped)
            r = PaintFrameStyle(c, r, pressed ? fsLowered : fsButtonUp, AllSides());
        else
            r = DrawButtonBevel(c, r, ShowPressed(), AllSides());
    } else if (grouped) {
        r = pressed ? PaintColorFrame(c, r, color, fsLowered, AllSides())
                    : DrawColorButtonBevel(c, r, color, false, AllSides());
    } else {
        r = DrawColorButtonBevel(c, r, color, ShowPressed(), AllSides());
    }
}

void TFcButton::Paint()
{
    TCanvas &c = Canvas();
    TRect client = ClientRect();
    TRect r = client;
    bool grouped = FGroup.GroupIndex != 0;
    bool pressed = ShowPressed() || (grouped && FGroup.Down);
    TButtonLook look = Look();
    // Worked out from the whole client area before the painters below shrink r.
    TRect focus = ButtonFocusRect(client, look, grouped, ShowPressed(), FGroup.Down);
    switch (look) {
    case TButtonLook::Themed: {
        TThemedButtonState state =
            ThemedButtonState(Enabled(), pressed, MouseOver(), grouped, FActive || Focused(), ShowPressed());
        HDC dc = c.Handle();
        // Theme parts with see-through pixels, such as rounded corners, would otherwise show
        // whatever was on the canvas before.
        if (ThemeServices().HasTransparentParts(L"BUTTON", BP_PUSHBUTTON, state))
            PaintParentBackground(this, dc, false);
        ThemeServices().DrawElement(dc, L"BUTTON", BP_PUSHBUTTON, state, r);
        break;
    }
    case TButtonLook::HotTrack:
        PaintHotTrack(c, r);
        break;
    case TButtonLook::Classic:
        PaintClassic(c, r);
        break;
    }
    if (grouped && FGroup.Down && FShowDownPattern) {
        TBitmap pattern;
        MakeDownPattern(pattern);
        c.Brush().SetBitmap(&pattern);
        // The classic and hot-track painters have reduced r to the face, so the pattern spares
        // their frames; the themed look is covered over the whole client area.
        c.FillRect(look == TButtonLook::Themed ? client : r);
        // The brush must let go of the bitmap before the local pattern is destroyed at the end of
        // this block.
        c.Brush().SetBitmap(nullptr);
    }
    c.Font().Assign(Font());
    c.Brush().SetColor(Color());
    DrawContent(c);
    // Comes last so that the caption does not cover it.
    if (Focused() && FShowFocusRect)
        DrawDottedFocusRect(c, focus);
}

} // namespace corvale
