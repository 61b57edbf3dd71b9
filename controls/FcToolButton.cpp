/*
 * Implements two windowless buttons that paint themselves: a toolbar button with groups, images, a
 * caption and a drop-down menu, and a small arrow or glyph button with a repeat timer. Mouse and
 * cancel messages go to an FLogic object, which is handed the button to act on and keeps the state
 * that PaintTo reads. The toolbar button can also take its caption setting, layout and size from a
 * parent bar, through messages it sends to itself. FApplyingToolbar marks changes that come from
 * the bar; changes made by hand end the following of that setting.
 */
#include "controls/FcToolButton.h"

#include "controls/FcToolbarPainting.h"
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/BitBtnLogic.h"
#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "framework/Menu.h"
#include "framework/ThemeServices.h"
#include "framework/Timer.h"
#include "framework/WinControl.h"

#include <vssym32.h>

#include <algorithm>

namespace corvale {

namespace {

// The hot re-check of the tool and control buttons: the control under the
// pointer decides, so that a sibling standing over part of a button (or
// another window) keeps it from turning hot there. Windows come first, in
// their order on the screen; then the windowless controls of the window
// under the pointer, topmost first.
void RecheckHotUnderPointer(TControl &button, bool hot)
{
    POINT p{};
    GetCursorPos(&p);
    TControl *under = nullptr;
    // FindControl gives null for a window that is not one of ours, so under stays null and the
    // button counts as left.
    if (TWinControl *window = TWinControl::FindControl(WindowFromPoint(p))) {
        TControl *inner = window->ControlAtPos(window->ScreenToClient(TPoint{p.x, p.y}));
        under = inner ? inner : window;
    }
    const bool now = under == &button;
    // A message goes out only when the answer differs from the state the button holds, so enter
    // and leave are not repeated.
    if (now != hot)
        button.Perform(now ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

} // namespace

// ---- tool button ----------------------------------------------------------

TFcToolButton::TFcToolButton(TComponent *AOwner) : TGraphicControl(AOwner)
{
    // No click from the framework on release: the button decides when it clicks.
    FControlStyle = TControlStyle{csCaptureMouse};
    // The base version is called because this class's SetBounds takes a new size as set by hand
    // and would stop the button from following the bar's size.
    TGraphicControl::SetBounds(Left(), Top(), 25, 25);
    SetColor(clBtnFace);
    FImagesChangeLink.OnChange = [this] { ImagesChanged(); };
}

TFcToolButton::~TFcToolButton()
{
    Destroying();
}

// Null without a parent, or when the parent does not offer the bar's settings; callers have to
// test for it.
IFcToolbarSettings *TFcToolButton::Toolbar() const { return dynamic_cast<IFcToolbarSettings *>(Parent()); }

// The button's own list goes before the bar's. Null when neither has one.
TCustomImageList *TFcToolButton::ImagesInUse() const
{
    if (FImages)
        return FImages;
    if (IFcToolbarSettings *bar = Toolbar())
        return bar->Images();
    return nullptr;
}

// A zero size stands for "no list"; PaintTo tests the width to decide whether there is an image.
TSize TFcToolButton::GetImageSize() const
{
    TCustomImageList *list = ImagesInUse();
    return list ? TSize{list->Width(), list->Height()} : TSize{0, 0};
}

// Gradients and visual styles exclude each other: with FUseGradients set, the button is drawn by
// the non-themed paths even when a style is active.
bool TFcToolButton::Themed() const
{
    return !FUseGradients && FThemeAware && ThemeServices().ThemesEnabled();
}

// A drop-down button is split when its body has something of its own to do. With neither OnClick
// nor an action there is just the menu, and no separate body to click.
bool TFcToolButton::Split() const { return ToolStyle() == tsDropDown && HasClickOrAction(); }

// The last argument tells the logic whether the button has a parent, and so siblings that a group
// rule could reach.
void TFcToolButton::SetAllowAllUp(bool value) { FLogic.SetAllowAllUp(*this, value, Parent() != nullptr); }

void TFcToolButton::SetDown(bool value) { FLogic.SetDown(*this, value); }

void TFcToolButton::DownChanged()
{
    // An action that agreed with the button before this change follows it.
    auto *a = dynamic_cast<TCustomAction *>(Action());
    // Down has already changed here, so an action that agreed before now equals its opposite. With
    // Down now true, Checked false becomes true, while Checked true is left alone, which keeps the
    // two from setting each other in circles.
    if (a && a->Checked() == !FLogic.Down)
        a->SetChecked(FLogic.Down);
}

void TFcToolButton::SetGroupIndex(int value) { FLogic.SetGroupIndex(*this, value, Parent() != nullptr); }

void TFcToolButton::SetFlat(bool value)
{
    if (value == FFlat)
        return;
    FFlat = value;
    Invalidate();
}

void TFcToolButton::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    Invalidate();
}

void TFcToolButton::SetDownIndex(int value)
{
    if (value == FDownIndex)
        return;
    FDownIndex = value;
    Invalidate();
}

void TFcToolButton::SetDisabledIndex(int value)
{
    if (value == FDisabledIndex)
        return;
    FDisabledIndex = value;
    Invalidate();
}

void TFcToolButton::SetHotIndex(int value)
{
    if (value == FHotIndex)
        return;
    FHotIndex = value;
    Invalidate();
}

void TFcToolButton::SetImages(TCustomImageList *value)
{
    if (SetLinkedImages(FImages, value, FImagesChangeLink, this))
        ImagesChanged();
}

void TFcToolButton::ImagesChanged()
{
    // The button grows to hold an image of the list.
    if (TCustomImageList *list = ImagesInUse()) {
        // The button only grows and never shrinks: at 25 by 25, a list of 32 by 16 images makes it
        // 32 by 25. The base SetBounds keeps FUseToolbarButtonSize as it was.
        const int w = std::max(Width(), list->Width());
        const int h = std::max(Height(), list->Height());
        if (w != Width() || h != Height())
            TGraphicControl::SetBounds(Left(), Top(), w, h);
    }
    Invalidate();
}

void TFcToolButton::SetLayout(TButtonLayout value)
{
    // This comes before the test for an equal value: setting even the current layout by hand stops
    // the button from following the bar's layout.
    if (!FApplyingToolbar)
        FUseToolbarButtonLayout = false;
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
    // The bar's size for a button depends on its layout, so the size has to be asked for again.
    if (!FApplyingToolbar)
        UpdateToolbarSettings();
}

void TFcToolButton::SetDropDownMenu(TPopupMenu *value) { SetWatched(FDropDownMenu, value); }

void TFcToolButton::SetToolStyle(TFcToolStyle value)
{
    // The logic answers with the change in width that the new style needs, which is added to the
    // present width; zero leaves the bounds alone.
    const int delta = FLogic.SetToolStyle(value, IsLoading());
    if (delta != 0) {
        // Not a hand-set width: the button keeps following the bar.
        const bool follow = FUseToolbarButtonSize;
        TGraphicControl::SetBounds(Left(), Top(), Width() + delta, Height());
        FUseToolbarButtonSize = follow;
    }
    Invalidate();
}

void TFcToolButton::SetShowCaption(bool value)
{
    if (!FApplyingToolbar)
        FUseToolbarShowCaption = false;
    if (value == FShowCaption)
        return;
    FShowCaption = value;
    Invalidate();
}

void TFcToolButton::SetTransparent(bool value)
{
    ChangeTransparent(FTransparent, value);
}

void TFcToolButton::SetUseGradients(bool value)
{
    if (value == FUseGradients)
        return;
    FUseGradients = value;
    Invalidate();
}

void TFcToolButton::SetThemeAware(bool value)
{
    if (value == FThemeAware)
        return;
    FThemeAware = value;
    Invalidate();
}

void TFcToolButton::SetGradientColorDefault(bool value)
{
    if (value == FGradientColorDefault)
        return;
    FGradientColorDefault = value;
    Invalidate();
}

void TFcToolButton::SetGradientColorStart(TColor value)
{
    if (value == FGradientColorStart)
        return;
    FGradientColorStart = value;
    Invalidate();
}

void TFcToolButton::SetGradientColorStop(TColor value)
{
    if (value == FGradientColorStop)
        return;
    FGradientColorStop = value;
    Invalidate();
}

void TFcToolButton::SetFrameColor(TColor value)
{
    if (value == FFrameColor)
        return;
    FFrameColor = value;
    Invalidate();
}

void TFcToolButton::SetUseToolbarButtonLayout(bool value)
{
    // Switching on takes the bar's value at once; switching off keeps the value the button has
    // now. The two setters below work the same way.
    FUseToolbarButtonLayout = value;
    if (value)
        ApplyToolbarMessage(CM_FCTOOLBARBUTTONLAYOUT);
}

void TFcToolButton::SetUseToolbarButtonSize(bool value)
{
    FUseToolbarButtonSize = value;
    if (value)
        ApplyToolbarMessage(CM_FCTOOLBARBUTTONSIZE);
}

void TFcToolButton::SetUseToolbarShowCaption(bool value)
{
    FUseToolbarShowCaption = value;
    if (value)
        ApplyToolbarMessage(CM_FCTOOLBARSHOWCAPTION);
}

void TFcToolButton::ApplyToolbarMessage(UINT msg)
{
    if (Parent())
        Perform(msg);
}

void TFcToolButton::SetBounds(int left, int top, int width, int height)
{
    // A change of position alone does not count as a size set by hand, nor do bounds read while
    // loading or given by the bar.
    if (!FApplyingToolbar && !IsLoading() && (width != Width() || height != Height()))
        FUseToolbarButtonSize = false;
    TGraphicControl::SetBounds(left, top, width, height);
}

void TFcToolButton::SetParent(TWinControl *parent)
{
    // The base call comes first, so that Toolbar() already finds the new parent. During loading
    // the update is left to Loaded, when the stored properties are in place.
    TGraphicControl::SetParent(parent);
    if (parent && !IsLoading())
        UpdateToolbarSettings();
}

void TFcToolButton::Loaded()
{
    TGraphicControl::Loaded();
    UpdateToolbarSettings();
}

void TFcToolButton::UpdateToolbarSettings()
{
    if (!Parent())
        return;
    // The order matters: the size is worked out from the caption setting and the layout, so it
    // comes last.
    Perform(CM_FCTOOLBARSHOWCAPTION);
    Perform(CM_FCTOOLBARBUTTONLAYOUT);
    Perform(CM_FCTOOLBARBUTTONSIZE);
}

void TFcToolButton::Notification(TComponent *component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A menu or image list that is being destroyed must be forgotten here, or the button would
    // keep a dangling pointer.
    if (component == FDropDownMenu)
        FDropDownMenu = nullptr;
    if (component == FImages) {
        FImages = nullptr;
        Invalidate();
    }
}

// False means the click handler freed the button, and the caller must then not touch it again.
bool TFcToolButton::ClickControl()
{
    return Survives(this, [this] { Click(); });
}

bool TFcToolButton::DropMenu()
{
    return Survives(this, [this] { DropDown(); });
}

bool TFcToolButton::HasClickOrAction() const { return static_cast<bool>(OnClick) || Action() != nullptr; }

bool TFcToolButton::MenuHasItems() const
{
    return FDropDownMenu != nullptr && FDropDownMenu->Items()->Count() > 0;
}

std::uint32_t TFcToolButton::TickCount() const { return GetTickCount(); }

TPoint TFcToolButton::PointerPos() const
{
    POINT p{};
    GetCursorPos(&p);
    return ScreenToClient(TPoint{p.x, p.y});
}

void TFcToolButton::ReleaseCapture() { SetMouseCapture(false); }

void TFcToolButton::BroadcastGroup()
{
    TWinControl *parent = Parent();
    if (!parent)
        return;
    // A receiver may free a sibling: walk by index against the live count.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl *c = parent->Controls(i);
        // The message goes to each sibling, whatever its group; the group index and the sender
        // travel along so the receiver can judge for itself.
        if (c != this)
            c->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(FLogic.GroupIndex),
                       reinterpret_cast<LPARAM>(this));
    }
}

void TFcToolButton::CheckHot()
{
    // Without a hot look, which takes a flat or themed button that is enabled, there is nothing to
    // check.
    if (!Enabled() || !(FFlat || (FThemeAware && ThemeServices().ThemesEnabled())))
        return;
    RecheckHotUnderPointer(*this, FLogic.MouseInControl);
}

void TFcToolButton::MouseEnter()
{
    FLogic.MouseInControl = true;
    // Fire's result is tested first, so when it is false the members after it are not read and
    // nothing is repainted.
    if (Fire(OnMouseEnter, this) && (FFlat || (FThemeAware && ThemeServices().ThemesEnabled())))
        Repaint();
}

void TFcToolButton::MouseLeave()
{
    FLogic.MouseInControl = false;
    if (Fire(OnMouseLeave, this) && (FFlat || (FThemeAware && ThemeServices().ThemesEnabled())))
        Repaint();
}

void TFcToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    const bool otherKeys = shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt) ||
                           shift.Contains(ssDouble);
    // A plain button takes a left press with any keys. A drop-down button ignores one with Shift,
    // Ctrl or Alt held, and the second press of a double click.
    const bool left = button == mbLeft && (ToolStyle() == tsButton || !otherKeys);
    FLogic.MouseDown(*this, TPoint{x, y}, Width(), Height(), left, Enabled());
}

void TFcToolButton::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    FLogic.MouseMove(*this, TPoint{x, y}, Width(), Height());
    // A move that arrives while the button is not marked hot, for example after a sibling stopped
    // covering it, gets the check that an enter message would have given.
    if (!FLogic.MouseInControl && !FLogic.Dragging)
        CheckHot();
}

void TFcToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    FLogic.MouseUp(*this, TPoint{x, y}, Width(), Height());
}

void TFcToolButton::Click()
{
    // The logic can veto a click from any caller, including the accelerator key in WndProc, before
    // OnClick or the action is reached.
    if (!FLogic.ClickPermitted())
        return;
    TGraphicControl::Click();
}

void TFcToolButton::DoDropDown() { Fire(OnDropDown, FDropDownMenu); }

void TFcToolButton::DropDown()
{
    if (!FDropDownMenu)
        return;
    if (!Survives(this, [this] { DoDropDown(); }) || !FDropDownMenu)
        return; // the handler freed the button or took the menu away
    // The menu opens under the button's left corner, or under its right corner when aligned right
    // to left.
    TPoint p = ClientToScreen(TPoint{UseRightToLeftAlignment() ? Width() : 0, Height()});
    int width = 0;
    for (int i = 0; i < FDropDownMenu->Items()->Count(); ++i)
        width = std::max(width, MenuTextWidth(FDropDownMenu->Items()->Items(i)->Caption()));
    // The menu's width is needed before it is shown, so it is estimated from the widest caption
    // plus a fixed allowance: a caption of 100 pixels gives 156.
    width += 56;
    POINT pt{p.X, p.Y};
    // Null when the point lies on no monitor, as with a button partly off the screen; the parent
    // window's nearest monitor is used then.
    HMONITOR monitor = MonitorFromPoint(pt, MONITOR_DEFAULTTONULL);
    if (!monitor && Parent())
        monitor = MonitorFromWindow(Parent()->Handle(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Past the right edge of the work area the menu is lined up with the button's right side. With
    // the edge at 1920, the button at 1850 and 60 wide and a menu of 156, 2006 is too far, so x
    // becomes 1850 - 96 = 1754 and the menu ends at 1910, where the button ends.
    if (monitor && GetMonitorInfoA(monitor, &info) && p.X + width > info.rcWork.right)
        p.X -= width - Width();
    FDropDownMenu->SetPopupComponent(this);
    FDropDownMenu->Popup(p.X, p.Y);
}

void TFcToolButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        TGraphicControl::WndProc(m);
        if (!IsDesigning())
            MouseEnter();
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::WndProc(m);
        if (!IsDesigning())
            MouseLeave();
        return;
    case CM_BUTTONPRESSED: {
        auto *sender = reinterpret_cast<TFcToolButton *>(m.LParam);
        // The sender arrives as a bare pointer, so it is first looked up among the parent's
        // controls and only then read.
        if (sender != this && Parent() && Parent()->ContainsControl(sender))
            FLogic.GroupMessage(*this, static_cast<int>(m.WParam), sender->Down(), sender->AllowAllUp());
        return;
    }
    case CM_FCTOOLBARSHOWCAPTION:
    case CM_FCTOOLBARBUTTONLAYOUT:
    case CM_FCTOOLBARBUTTONSIZE: {
        IFcToolbarSettings *bar = Toolbar();
        if (!bar)
            return;
        // While this is set, the setters below leave the follow flags alone. It has to be cleared
        // on the way out, or later changes by hand would pass for the bar's.
        FApplyingToolbar = true;
        if (m.Msg == CM_FCTOOLBARSHOWCAPTION && FUseToolbarShowCaption) {
            SetShowCaption(bar->ShowButtonCaptions());
            // A caption shown or hidden changes the width the bar gives.
            FApplyingToolbar = false;
            if (FUseToolbarButtonSize)
                Perform(CM_FCTOOLBARBUTTONSIZE);
            // The nested size message has cleared the flag at its own end, so it is set again to
            // match the state the shared ending expects.
            FApplyingToolbar = true;
        } else if (m.Msg == CM_FCTOOLBARBUTTONLAYOUT && FUseToolbarButtonLayout) {
            SetLayout(bar->ButtonLayout());
        } else if (m.Msg == CM_FCTOOLBARBUTTONSIZE && FUseToolbarButtonSize) {
            // The bar gives a basic width and height; ToolButtonSizeFromBar adjusts them for this
            // button's caption, image, layout and arrow.
            TToolButtonBarSize in;
            in.ButtonWidth = bar->ButtonWidth();
            in.ButtonHeight = bar->ButtonHeight();
            in.ShowCaption = FShowCaption;
            in.Layout = FLayout;
            in.ImageWidth = GetImageSize().cx;
            if (FShowCaption) {
                // In the button's own font: the control canvas may not hold it yet.
                TBitmap measure(1, 1);
                measure.Canvas().Font().Assign(Font());
                in.CaptionWidth = measure.Canvas().TextWidth(Caption());
            }
            in.DropDown = ToolStyle() == tsDropDown;
            const TSize s = ToolButtonSizeFromBar(in);
            TGraphicControl::SetBounds(Left(), Top(), s.cx, s.cy);
        }
        FApplyingToolbar = false;
        return;
    }
    case CM_TEXTCHANGED:
        TGraphicControl::WndProc(m);
        // A new caption can need another width, so a button that follows the bar asks for its size
        // again.
        UpdateToolbarSettings();
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TGraphicControl::WndProc(m);
        FLogic.SyncEnabled(Enabled());
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<unsigned>(m.WParam), Caption()) && Enabled() && Visible() && Parent() &&
            Parent()->Showing()) {
            // The accelerator does what the body would do: click when there is something to click,
            // otherwise open the menu. A result of 1 reports the key as used.
            if (ToolStyle() == tsButton || HasClickOrAction())
                Click();
            else
                FLogic.DoDrop(*this, Width(), Height());
            m.Result = 1;
            return;
        }
        break;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // The capture went elsewhere: no click, no pressed look left behind.
        FLogic.CaptureLost(*this);
        break;
    }
    TGraphicControl::WndProc(m);
}

void TFcToolButton::Paint() { PaintTo(Canvas()); }

void TFcToolButton::PaintTo(TCanvas &canvas)
{
    // Synchronised here too, so the state read next fits Enabled() even if no change message came
    // before this paint.
    FLogic.SyncEnabled(Enabled());
    const TToolButtonState state = FLogic.State;
    const bool pressed = FLogic.Pressed();
    const bool dropped = state == TToolButtonState::Dropped;
    const bool hot = FLogic.Hot();
    const bool themed = Themed();
    const bool split = Split();
    const bool dropDown = ToolStyle() == tsDropDown;
    const bool rtl = UseRightToLeftAlignment();
    TRect r = Rect(0, 0, Width(), Height());
    // The arrow strip has a fixed width and sits at the right end, or at the left end when aligned
    // right to left.
    const TRect arrow = rtl ? Rect(0, 0, ToolDropDownArrowWidth, Height())
                            : Rect(Width() - ToolDropDownArrowWidth, 0, Width(), Height());
    HDC dc = canvas.Handle();

    // B. The face.
    TColor gradientFrame = clHighlight;
    if (themed) {
        if (FFlat) {
            // Indexed by the value ThemedToolButtonFace returns, so the order here must match the
            // order of that enum.
            static constexpr int toolStates[] = {TS_NORMAL, TS_HOT, TS_PRESSED, TS_CHECKED, TS_HOTCHECKED, TS_DISABLED};
            const int st = toolStates[static_cast<int>(ThemedToolButtonFace(state, hot, split, Enabled()))];
            TRect face = r;
            // The body of a split button stops where the arrow strip begins; the strip is drawn as
            // a part of its own further down.
            if (split) {
                if (rtl)
                    face.Left = arrow.Right;
                else
                    face.Right = arrow.Left;
            }
            ThemeServices().DrawElement(dc, L"TOOLBAR", split ? TP_SPLITBUTTON : TP_BUTTON, st, face);
        } else {
            // The first match wins: disabled hides pressed, and pressed hides hot.
            const int st = !Enabled() ? PBS_DISABLED : pressed ? PBS_PRESSED : hot ? PBS_HOT : PBS_NORMAL;
            ThemeServices().DrawElement(dc, L"BUTTON", BP_PUSHBUTTON, st, r);
        }
        r = InflateRect(r, -2, -2);
    } else if (FFlat) {
        // A flat button at rest gets no frame, and r keeps the full area for the fill.
        if (pressed || hot || dropped) {
            if (FUseGradients) {
                const TToolGradientColors colors = ToolButtonGradientColors(
                    {FThemeAware && ThemeServices().ThemesEnabled(), FGradientColorDefault, FFrameColor,
                     FGradientColorStart, FGradientColorStop});
                const TColor f = colors.Frame, a = colors.Start, b = colors.Stop;
                gradientFrame = colors.Separator;
                FrameRectIn(canvas, r, f);
                r = InflateRect(r, -1, -1);
                // Down and dropped run the two colours the other way round, from b to a, so the
                // button looks pushed in. The Exclusive state without the pointer starts from a
                // darker b, and plain hot runs from a to b.
                if (state == TToolButtonState::Down || dropped ||
                    (state == TToolButtonState::Exclusive && FLogic.Down && hot))
                    FillGradient(canvas, r, gdHorizontalEnd, b, a, 1);
                else if (state == TToolButtonState::Exclusive)
                    FillGradient(canvas, r, gdHorizontalEnd, ShadeColorDown(b, 40), a, 1);
                else
                    FillGradient(canvas, r, gdHorizontalEnd, a, b, 1);
            } else {
                r = PaintFrameStyle(canvas, r, pressed ? fsStatus : fsPopup, AllSides());
            }
        }
    } else {
        r = PaintFrameStyle(canvas, r, pressed ? fsLowered : fsButtonUp, AllSides());
    }

    // C. The fill.
    if (!FTransparent)
        FillRectIn(canvas, r, Color());
    // The Exclusive state is marked by a dither pattern where no style or gradient shows it. A
    // transparent button mixes system colours, since its own Color() is not painted.
    if (!themed && !FUseGradients && state == TToolButtonState::Exclusive && !(FFlat && hot))
        FillDitherIn(canvas, r, FTransparent ? clBtnFace : Color(),
                     FTransparent ? clBtnHighlight : ShadeColorUp(Color(), 20));

    // D. The drop-down part.
    if (dropDown) {
        if (themed && split) {
            const int st = !Enabled()             ? TS_DISABLED
                           : (pressed || dropped) ? TS_PRESSED
                           : hot                  ? TS_HOT
                                                  : TS_NORMAL;
            ThemeServices().DrawElement(dc, L"TOOLBAR", TP_SPLITBUTTONDROPDOWN, st, arrow);
        } else {
            if (dropped && !themed) {
                if (FUseGradients)
                    LineIn(canvas, arrow.Left - 1, 1, arrow.Left - 1, Height() - 1, gradientFrame);
                else
                    PaintFrameStyle(canvas, arrow, fsStatus, AllSides());
            }
            // A flat button shows the line between body and arrow only while hot; a raised one
            // shows it whenever it is enabled.
            const bool framed = (FFlat && hot) || (!FFlat && Enabled());
            if (split && framed && !themed) {
                const int x = rtl ? arrow.Right : arrow.Left;
                if (FUseGradients) {
                    LineIn(canvas, x - 1, 1, x - 1, Height() - 1, gradientFrame);
                } else {
                    LineIn(canvas, x - 1, 1, x - 1, Height() - 1, clBtnShadow);
                    // The shadow and highlight lines side by side look like a groove; the
                    // highlight is left out while the button is down.
                    if (state != TToolButtonState::Down)
                        LineIn(canvas, x, 1, x, Height() - 1, clBtnHighlight);
                }
            }
            int px = rtl ? 6 : Width() - 8;
            int py = Height() / 2 + 2;
            // The triangle moves one pixel right and down to follow the pushed-in look; gradient
            // buttons show the press by colour alone.
            if ((state == TToolButtonState::Down || dropped) && !FUseGradients) {
                ++px;
                ++py;
            }
            // A filled triangle five pixels wide with its point at (px, py).
            const TColor c = Enabled() ? clWindowText : clBtnShadow;
            // A line leaves out its end pixel. At width 40 and height 25 the point is (32, 14), so
            // the rows cover x 30 to 34 at y 12, 31 to 33 at y 13 and 32 at y 14.
            for (int row = 0; row < 3; ++row)
                LineIn(canvas, px - 2 + row, py - 2 + row, px + 3 - row, py - 2 + row, c);
        }
    }

    // E. The image.
    const TSize imageSize = GetImageSize();
    // An empty caption counts as none, so no room is kept for it.
    const bool showCaption = FShowCaption && !Caption().empty();
    int captionHeight = 0;
    if (showCaption) {
        // The caption wraps, so its height depends on the width it may use. This first geometry,
        // without image or caption, supplies that width for the measuring.
        TToolButtonGeometry g0;
        g0.Width = Width();
        g0.Height = Height();
        g0.DropDown = dropDown;
        g0.RightToLeft = rtl;
        TRect a = ToolButtonContentArea(g0);
        canvas.Font().Assign(Font());
        captionHeight = canvas.DrawText(Caption(), a,
                                        DT_CALCRECT | DT_WORDBREAK | DT_VCENTER | DT_CENTER | DT_EXPANDTABS);
    }
    TToolButtonGeometry g;
    g.Width = Width();
    g.Height = Height();
    g.DropDown = dropDown;
    g.RightToLeft = rtl;
    g.Image = imageSize;
    // Image index -1 means no image, and a zero width means no list or an empty size; either way
    // the caption gets the place to itself.
    g.HasImage = FImageIndex != -1 && imageSize.cx > 0;
    g.ShowCaption = showCaption;
    g.CaptionHeight = captionHeight;
    g.Layout = FLayout;
    // Contents move with a press, by one pixel right and, without visual styles, one down. A split
    // button with its menu open keeps its contents still, because only the arrow strip is pressed.
    if ((pressed || (dropped && !split)) && !FUseGradients)
        g.Shift = ThemeServices().ThemesEnabled() ? TPoint{1, 0} : TPoint{1, 1};
    if (TCustomImageList *list = ImagesInUse()) {
        TToolImageInput in;
        in.ImageIndex = FImageIndex;
        in.DownIndex = FDownIndex;
        in.DisabledIndex = FDisabledIndex;
        in.HotIndex = FHotIndex;
        in.Enabled = Enabled();
        in.Hot = hot;
        in.Pressed = pressed;
        in.Dropped = dropped;
        in.Split = split;
        // One choice gives both the index to draw and whether it is drawn as enabled, from the
        // four indexes and the state.
        const TToolImageChoice choice = ChooseToolButtonImage(in);
        const TRect ir = ToolButtonImageRect(g);
        list->Draw(canvas, ir.Left, ir.Top, choice.Index, choice.EnabledLook);
    }

    // F. The caption.
    if (showCaption) {
        TRect cr = ToolButtonCaptionRect(g);
        canvas.Font().Assign(Font());
        if (!Enabled())
            canvas.Font().SetColor(clBtnShadow);
        else if (state == TToolButtonState::Down && !FUseGradients)
            canvas.Font().SetColor(clHighlightText);
        // A clear brush lets the face show behind the letters. It is set back to solid afterwards,
        // because later drawing on this canvas fills with the same brush.
        canvas.Brush().SetStyle(bsClear);
        UINT flags = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
        if (UseRightToLeftReading())
            flags |= DT_RTLREADING;
        // Centred vertically as a block: DT_VCENTER only works on one line.
        TRect measure = cr;
        const int h = canvas.DrawText(Caption(), measure, flags | DT_CALCRECT);
        // Half the spare height goes above the text: a block of 14 in an area of 30 starts 8
        // pixels down.
        cr.Top += (cr.Height() - h) / 2;
        canvas.DrawText(Caption(), cr, flags);
        canvas.Brush().SetStyle(bsSolid);
    }
}

// ---- control button -------------------------------------------------------

TFcControlButton::TFcControlButton(TComponent *AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    FControlStyle = TControlStyle{csCaptureMouse};
    SetBounds(Left(), Top(), 17, 21);
    SetColor(clBtnFace);
}

// Defined here, where Timer.h is included, because deleting the timer needs its complete type.
TFcControlButton::~TFcControlButton() = default;

void TFcControlButton::SetFlat(bool value)
{
    if (value == FFlat)
        return;
    FFlat = value;
    Invalidate();
}

void TFcControlButton::SetGlyph(const TBitmap &value)
{
    FGlyph->Assign(value);
    // The number of pictures is worked out again from the new bitmap's size, with the present
    // number as a further input.
    SetNumGlyphs(NumGlyphsForGlyph(FGlyph->Width(), FGlyph->Height(), FNumGlyphs));
    Invalidate();
}

void TFcControlButton::SetNumGlyphs(int value)
{
    // Zero becomes 1 and 7 becomes 4. The lower bound matters most, since PaintTo divides the
    // glyph's width by this number.
    value = std::clamp(value, 1, 4);
    if (value == FNumGlyphs)
        return;
    FNumGlyphs = value;
    Invalidate();
}

void TFcControlButton::SetStyle(TFcControlButtonStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    Invalidate();
}

bool TFcControlButton::ClickControl()
{
    return Survives(this, [this] { Click(); });
}

bool TFcControlButton::HasCapture() const { return GetCaptureControl() == this; }

// Zero stops the repeat but keeps the timer for the next press. Any other value starts it, or
// changes the pace of one that is running.
void TFcControlButton::SetTimer(unsigned interval)
{
    if (interval == 0) {
        if (FRepeatTimer)
            FRepeatTimer->SetEnabled(false);
        return;
    }
    if (!FRepeatTimer) {
        // No owner is passed, because the smart pointer already deletes the timer and a second
        // owner would delete it again.
        FRepeatTimer = std::make_unique<TTimer>(nullptr);
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetOnTimer([this](TObject *s) { TimerTick(s); });
    }
    FRepeatTimer->SetInterval(interval);
    FRepeatTimer->SetEnabled(true);
}

void TFcControlButton::TimerTick(TObject *) { FLogic.TimerTick(*this); }

// A flat button shows a frame only while hot; under a visual style every
// button has a hot look.
bool TFcControlButton::ShowsHot() const { return FFlat || ThemeServices().ThemesEnabled(); }

void TFcControlButton::CheckHot() { RecheckHotUnderPointer(*this, FLogic.MouseInControl); }

void TFcControlButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    FLogic.MouseDown(*this, button == mbLeft, Enabled());
}

void TFcControlButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    FLogic.MouseUp(*this, TPoint{x, y}, Width(), Height());
}

void TFcControlButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        TGraphicControl::WndProc(m);
        // Set before the event, so a handler that causes a paint already sees the button hot. The
        // leave case clears it first for the same reason.
        FLogic.MouseInControl = true;
        if (Fire(OnMouseEnter, this) && ShowsHot())
            Repaint();
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::WndProc(m);
        FLogic.MouseInControl = false;
        if (Fire(OnMouseLeave, this) && ShowsHot())
            Repaint();
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // A lost capture stops the repeat and clears the pressed look.
        FLogic.CaptureLost(*this);
        break;
    }
    TGraphicControl::WndProc(m);
}

void TFcControlButton::Paint() { PaintTo(Canvas()); }

void TFcControlButton::PaintTo(TCanvas &canvas)
{
    TRect r = Rect(0, 0, Width(), Height());
    const bool pressed = FLogic.ShowPressed;
    const bool hot = FLogic.MouseInControl;
    // This relies on the four arrow styles standing together in the enum, as left, up, right,
    // down.
    const bool arrow = FStyle >= cbsLeft && FStyle <= cbsDown;
    if (arrow && ThemeServices().ThemesEnabled()) {
        // The style's spin part for the direction; a flat button at rest shows
        // only the themed arrow on its colour.
        static constexpr TArrowDirection directions[] = {adLeft, adUp, adRight, adDown};
        // The styles start at 1, hence the -1: cbsRight is 3 and picks entry 2, adRight here and
        // SPNP_UPHORZ in the parts table below, so both tables must keep the enum's order.
        const TArrowDirection direction = directions[static_cast<int>(FStyle) - 1];
        if (FFlat && !pressed && !hot) {
            FillRectIn(canvas, r, Color());
            DrawArrow(canvas, r, true, Enabled(), false, direction);
            return;
        }
        static constexpr int parts[] = {SPNP_DOWNHORZ, SPNP_UP, SPNP_UPHORZ, SPNP_DOWN};
        const int st = !Enabled() ? 4 : pressed ? 3 : hot ? 2 : 1; // normal, hot, pressed, disabled
        ThemeServices().DrawElement(canvas.Handle(), L"SPIN", parts[static_cast<int>(FStyle) - 1], st, r);
        return;
    }
    // The frame (classic look; visual styles are drawn by the style's parts).
    if (ThemeServices().ThemesEnabled()) {
        if (FFlat && !pressed && !hot) {
            FillRectIn(canvas, r, Color());
        } else {
            const int st = !Enabled() ? SCRBS_DISABLED
                           : pressed  ? SCRBS_PRESSED
                           : hot      ? SCRBS_HOT
                                      : SCRBS_NORMAL;
            // The part is drawn two pixels larger on each side and clipped to r, so its outer edge
            // falls outside the button.
            ThemeServices().DrawElement(canvas.Handle(), L"SCROLLBAR", SBP_THUMBBTNHORZ, st,
                                        InflateRect(r, 2, 2), &r);
        }
        r = InflateRect(r, -2, -2);
    } else if (FFlat) {
        // At rest there is no frame, so r stays whole and the fill covers the full button.
        if (pressed)
            r = PaintFrameStyle(canvas, r, fsStatus, AllSides());
        else if (hot)
            r = PaintFrameStyle(canvas, r, fsPopup, AllSides());
        FillRectIn(canvas, r, Color());
    } else {
        if (pressed) {
            FrameRectIn(canvas, r, clBtnShadow);
            r = InflateRect(r, -1, -1);
        } else {
            r = PaintFrameStyle(canvas, r, fsButtonUp, AllSides());
        }
        FillRectIn(canvas, r, clBtnFace);
    }
    switch (FStyle) {
    case cbsLeft:
    case cbsUp:
    case cbsRight:
    case cbsDown:
        // The direction is the same zero-based number as in the themed branch: 0 left, 1 up, 2
        // right, 3 down.
        DrawArrowIn(canvas, r, static_cast<int>(FStyle) - 1, Enabled(), pressed);
        break;
    case cbsDropDown:
        DrawDropDownArrowIn(canvas, r, Enabled(), pressed);
        break;
    case cbsNone:
        if (!FGlyph->Empty()) {
            // The bitmap holds its pictures side by side. A 32 by 16 glyph with two pictures has
            // cells 16 wide, and a disabled button draws the second, from x = 16; with a single
            // picture, that one serves for both states.
            const int cell = FGlyph->Width() / FNumGlyphs;
            const int index = (Enabled() || FNumGlyphs == 1) ? 0 : 1;
            // Centred in the whole control rather than in r, so the glyph does not jump when the
            // frame's thickness changes with the state.
            const TRect area = InflateRect(Rect(0, 0, Width(), Height()), -1, -1);
            TRect g = CenterRect(area, cell, FGlyph->Height());
            // A pressed glyph moves one pixel right, and also one down without visual styles, as
            // the tool button's contents do.
            if (pressed)
                g = OffsetRect(g, 1, ThemeServices().ThemesEnabled() ? 0 : 1);
            DrawGlyphCellIn(canvas, g, *FGlyph, index * cell);
        }
        break;
    }
}

} // namespace corvale
