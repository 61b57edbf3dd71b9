/*
 * Carries the behaviour that windowed and windowless controls share. A property setter typically
 * stores its value and then announces it through Perform, which calls WindowProc and so, by
 * default, WndProc, where the control repaints or takes a value from its parent. Mouse messages
 * enter at WndProc too and pass through the Wm and Do methods to the virtual MouseDown, MouseMove,
 * MouseUp and Click, which fire the events. New bounds go from SetBounds to UpdateBoundsFields,
 * which asks the parent to realign. Handlers may free the control, so paths that go on after one
 * test TLifeGuard or Survives before touching a member.
 */
#include "framework/Control.h"

#include "framework/Action.h"
#include "framework/Application.h"
#include "framework/DragDrop.h"
#include "framework/Form.h"
#include "framework/Screen.h"
#include "framework/WinControl.h"

#include "base/Text.h"

#include <windowsx.h>

#include <algorithm>
#include <cctype>

namespace corvale {

namespace {

// The control that last asked for the mouse. Windows knows only the window that holds the capture,
// so this remembers which windowless child of that window it was taken for. It can outlast the
// real capture, so read it through GetCaptureControl, which checks it against the system.
TControl *gCaptureControl = nullptr;

} // namespace

// Most identifiers map to a stock system cursor. The drag cursor has its own handle, and
// identifiers without a case, crDefault and crNone among them, are looked up in Screen.
HCURSOR CursorHandle(TCursor cursor)
{
    const char *id = nullptr;
    switch (cursor) {
    case crArrow:
        id = IDC_ARROW;
        break;
    case crCross:
        id = IDC_CROSS;
        break;
    case crIBeam:
        id = IDC_IBEAM;
        break;
    case crSizeNESW:
        id = IDC_SIZENESW;
        break;
    case crSizeNS:
        id = IDC_SIZENS;
        break;
    case crSizeNWSE:
        id = IDC_SIZENWSE;
        break;
    case crSizeWE:
        id = IDC_SIZEWE;
        break;
    case crUpArrow:
        id = IDC_UPARROW;
        break;
    case crHourGlass:
        id = IDC_WAIT;
        break;
    case crDrag:
        return DragCursorHandle();
    case crNoDrop:
    case crNo:
        id = IDC_NO;
        break;
    case crAppStart:
        id = IDC_APPSTARTING;
        break;
    case crHelp:
        id = IDC_HELP;
        break;
    case crHandPoint:
        id = IDC_HAND;
        break;
    case crSizeAll:
        id = IDC_SIZEALL;
        break;
    default:
        return Screen.Cursors(cursor);
    }
    return LoadCursorA(nullptr, id);
}

// The WParam of a mouse message has bits for Shift, Ctrl and the buttons but none for Alt, so Alt
// is read from the keyboard state. GetKeyState sets the high bit while a key is down, which makes
// its result negative.
TShiftState MouseShiftState(WPARAM keys)
{
    TShiftState s;
    if (keys & MK_SHIFT)
        s.Include(ssShift);
    if (keys & MK_CONTROL)
        s.Include(ssCtrl);
    if (keys & MK_LBUTTON)
        s.Include(ssLeft);
    if (keys & MK_RBUTTON)
        s.Include(ssRight);
    if (keys & MK_MBUTTON)
        s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0)
        s.Include(ssAlt);
    return s;
}

TShiftState KeyboardShiftState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0)
        s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0)
        s.Include(ssAlt);
    return s;
}

// Climbs to the topmost parent and returns it if it is a form. A form without a parent therefore
// yields itself.
TCustomForm *GetParentForm(const TControl *control)
{
    if (!control)
        return nullptr;
    const TControl *c = control;
    while (c->Parent())
        c = c->Parent();
    return dynamic_cast<TCustomForm *>(const_cast<TControl *>(c));
}

// Starts from the window that really holds the capture. The remembered control counts only if it
// is a direct child of that window; otherwise the window's own control is the answer, or nullptr
// when the capture is not with a window of this framework.
TControl *GetCaptureControl()
{
    TWinControl *holder = TWinControl::FindControl(GetCapture());
    if (holder && gCaptureControl && gCaptureControl->Parent() == holder)
        return gCaptureControl;
    return holder;
}

// The old capture is given up first, so passing nullptr is the way to release it. A windowless
// control borrows its parent's window, and gCaptureControl then tells it apart from its siblings.
void SetCaptureControl(TControl *control)
{
    ReleaseCapture();
    gCaptureControl = nullptr;
    if (!control)
        return;
    if (auto *win = dynamic_cast<TWinControl *>(control)) {
        if (win->HandleAllocated())
            SetCapture(win->WindowHandle());
    } else if (control->Parent() && control->Parent()->HandleAllocated()) {
        SetCapture(control->Parent()->WindowHandle());
    }
    gCaptureControl = control;
}

UINT DrawTextAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

bool IsAccel(unsigned ch, const std::string &caption)
{
    // One reading of the "&" marks for keys and for painting, so they never disagree.
    char accel = AcceleratorChar(caption);
    // An accelerator of 0 means the caption has none and must not match a ch of 0. Case is
    // ignored, so 'o' matches "&Open". The cast keeps characters above 127 from reaching toupper
    // as negative values, for which it is undefined.
    return accel != 0 && std::toupper(static_cast<unsigned char>(accel)) == std::toupper(ch & 0xFF);
}

// WindowProc calls the virtual WndProc, so messages reach the override of the most derived class.
// The font hook lets a change made directly on Font() be announced like any other property change.
TControl::TControl(TComponent *AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>())
{
    WindowProc = [this](TMessage &m) { WndProc(m); };
    FFont->OnChange = [this](TGraphicsObject *) { FontChanged(); };
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

// The references others hold to this control are dropped while its fields still exist: the drag
// code, the application, the mouse capture, then the parent. SetParent runs this class's version
// here, because the derived parts are already gone.
TControl::~TControl()
{
    Destroying();
    DragDockControlFreed(this);
    if (Application)
        Application->ControlDestroyed(this);
    if (gCaptureControl == this)
        SetCaptureControl(nullptr);
    SetParent(nullptr);
    FActionLink.reset();
}

// Calls the handler directly, without the message queue, so it has finished when this returns. The
// result comes from the local message, so no member is read after a handler that may have freed
// the control.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage m{msg, wParam, lParam, 0};
    WindowProc(m);
    return m.Result;
}

void TControl::SetParent(TWinControl *parent)
{
    if (parent == FParent)
        return;
    if (parent == this)
        throw std::invalid_argument("a control cannot be its own parent");
    if (FParent)
        FParent->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Constraints are applied before the comparison, so a request they cancel out counts as no
    // change: if they hold the width at 100, asking a control 100 wide for 50 does nothing.
    TSize size = ConstrainSize({width, height}, FConstraints);
    width = size.cx;
    height = size.cy;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // The first call marks the old rectangle while the fields still hold it, the second the new
    // one. Without the first, the control's image would stay behind where it stood.
    InvalidateControl(Visible(), false);
    UpdateBoundsFields(left, top, width, height);
    InvalidateControl(Visible(), false);
}

// The fields and the anchor notes are up to date before the parent realigns and before OnResize
// runs, so both see the new bounds. A move without a change of size does not call Resize.
void TControl::UpdateBoundsFields(int left, int top, int width, int height)
{
    bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    UpdateAnchorRules();
    RequestAlign();
    if (resized)
        Resize();
}

// Stores the control's bounds together with the parent's client size at that moment; the two
// belong together as the starting point for anchoring. While FAnchoring is set the pair is left
// alone, so bounds set in that phase do not replace it.
void TControl::UpdateAnchorRules()
{
    if (FAnchoring || !FParent)
        return;
    FAnchorOrigin = BoundsRect();
    TRect pc = FParent->ClientRect();
    FAnchorParentSize = {pc.Width(), pc.Height()};
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign)
        return;
    TAlign old = FAlign;
    FAlign = value;
    // An aligned control keeps the size it had across the other axis.
    if (old != alNone || value != alNone)
        RequestAlign();
}

// Takes the note afresh, so the new anchors count from where the control stands now.
void TControl::SetAnchors(TAnchors value)
{
    FAnchors = value;
    UpdateAnchorRules();
}

void TControl::SetConstraints(const TSizeConstraints &value)
{
    if (value == FConstraints)
        return;
    FConstraints = value;
    // Setting the present bounds again runs them through the new constraints; if they still fit,
    // nothing happens.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::RequestAlign()
{
    if (FParent)
        FParent->AlignControl(this);
}

void TControl::Resize() { Fire(OnResize, this); }

TRect TControl::GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// Adds the missing client size to the outer size, which keeps the frame of a class whose client
// area is smaller. With a width of 200 and a client width of 190, asking for 300 gives 200 + 300 -
// 190 = 310.
void TControl::SetClientSize(int width, int height)
{
    TRect c = GetClientRect();
    SetBounds(FLeft, FTop, FWidth + width - c.Width(), FHeight + height - c.Height());
}

// Sums the offsets up the parent chain: a control at Left 10 in a parent whose client origin is at
// 100 starts at 110.
TPoint TControl::ClientOrigin() const
{
    if (!FParent)
        return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    // The old area goes before the control does, the new one after.
    if (!value)
        InvalidateControl(true, false);
    // The field changes before the notification because WndProc reads it there to decide whether
    // to mark the area for painting.
    FVisible = value;
    // Showing or hiding a form runs its show and hide handlers.
    if (!Survives(this, [&] { Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0); }))
        return;
    RequestAlign();
    NotifyHostDockSite(CM_VISIBLECHANGED);
}

// Asks up the chain. A control without a parent answers false here, so a top-level window needs
// its own override to end the chain with true.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value)
{
    // Setting a colour by hand ends following the parent, even when it is the colour already
    // shown.
    if (value == FColor) {
        FParentColor = false;
        return;
    }
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor)
        return;
    // Switching this on fetches the parent's colour at once, except during loading, when Loaded
    // does it. Switching it off keeps the present colour.
    FParentColor = value;
    if (value && FParent && !IsLoading())
        Perform(CM_PARENTCOLORCHANGED);
}

// Runs on a change of the font from whatever source, a copy of the parent's font included. That is
// why the CM_PARENTFONTCHANGED case sets FParentFont again afterwards.
void TControl::FontChanged()
{
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont)
        return;
    FParentFont = value;
    if (value && FParent && !IsLoading())
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetText(const std::string &value)
{
    if (value == GetText())
        return;
    FText = value;
    // The window's change notification (an edit's OnChange) may free the control.
    if (auto *win = dynamic_cast<TWinControl *>(this); win && win->HandleAllocated())
        if (!Survives(this, [&] { SetWindowTextA(win->WindowHandle(), value.c_str()); }))
            return;
    if (Survives(this, [&] { Perform(CM_TEXTCHANGED); }))
        NotifyHostDockSite(CM_TEXTCHANGED);
}

// True also when there was nobody to tell: no site, or one already being destroyed.
bool TControl::NotifyHostDockSite(UINT msg)
{
    if (!FHostDockSite || FHostDockSite->IsDestroying())
        return true;
    return Survives(this, [&] { FHostDockSite->DockClientChanged(this, msg); });
}

void TControl::SetShowHint(bool value)
{
    // Setting the same value still goes through while the control follows its parent, because it
    // ends the following.
    if (value == FShowHint && !FParentShowHint)
        return;
    FShowHint = value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value)
{
    if (value == FParentShowHint)
        return;
    FParentShowHint = value;
    // Not held back during loading as colour and font are, since Loaded does not fetch this one
    // later.
    if (value && FParent)
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    if (value == FBiDiMode)
        return;
    FBiDiMode = value;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetCursor(TCursor value)
{
    if (value == FCursor)
        return;
    FCursor = value;
    // WndProc here has no case for this message, nor for CM_BIDIMODECHANGED, so a reaction has to
    // come from a derived class or a replaced WindowProc.
    Perform(CM_CURSORCHANGED);
}

bool TControl::ChangeTransparent(bool &field, bool value)
{
    if (value == field)
        return false;
    field = value;
    // The style changes before Invalidate, which reads csOpaque to decide whether the background
    // is erased.
    if (value)
        FControlStyle.Exclude(csOpaque);
    else
        FControlStyle.Include(csOpaque);
    Invalidate();
    return true;
}

// The rectangle is in the parent's client coordinates, as the parent's window is the one marked.
// The background is erased unless the caller or the style says that the control paints its whole
// area.
void TControl::InvalidateControl(bool isVisible, bool isOpaque)
{
    if (!isVisible || !FParent || !FParent->HandleAllocated() || FWidth <= 0 || FHeight <= 0)
        return;
    RECT r{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
    InvalidateRect(FParent->WindowHandle(), &r, !(isOpaque || FControlStyle.Contains(csOpaque)));
}

void TControl::Invalidate() { InvalidateControl(Visible(), FControlStyle.Contains(csOpaque)); }

void TControl::Update()
{
    if (FParent)
        FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value)
{
    // Only the holder can release: for a control without the capture, false equals the present
    // state, and another control's capture stays untouched.
    if (value == MouseCapture())
        return;
    SetCaptureControl(value ? this : nullptr);
}

void TControl::BringToFront()
{
    if (!FParent)
        return;
    // The list runs from back to front, so the last entry is the frontmost. A windowed control
    // also has to move among the system's windows to keep both orders alike.
    auto &list = FParent->FControls;
    std::erase(list, this);
    list.push_back(this);
    if (auto *win = dynamic_cast<TWinControl *>(this); win && win->HandleAllocated())
        SetWindowPos(win->WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
    RequestAlign();
}

void TControl::SendToBack()
{
    if (!FParent)
        return;
    auto &list = FParent->FControls;
    std::erase(list, this);
    list.insert(list.begin(), this);
    if (auto *win = dynamic_cast<TWinControl *>(this); win && win->HandleAllocated())
        SetWindowPos(win->WindowHandle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
    RequestAlign();
}

void TControl::Click()
{
    // The control's own handler wins; without one the action runs.
    if (!OnClick && FActionLink && FActionLink->Action()) {
        FActionLink->Execute(this);
        return;
    }
    Fire(OnClick, this);
}

TBasicAction *TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction *value)
{
    // Unlinking drops the link but leaves the caption, enabled state and other values taken from
    // the action as they are.
    if (!value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink)
        FActionLink = std::make_unique<TControlActionLink>(*this);
    FActionLink->SetAction(value);
}

// Only a TCustomAction has these properties; another kind of action changes nothing here. With
// checkDefaults a value is copied only while the control still has its default, so a control with
// its own caption keeps it but can still receive the action's hint.
void TControl::ActionChange(TBasicAction *sender, bool checkDefaults)
{
    auto *action = dynamic_cast<TCustomAction *>(sender);
    if (!action)
        return;
    if (!checkDefaults || Caption().empty())
        SetCaption(action->Caption());
    if (!checkDefaults || Enabled())
        SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty())
        SetHint(action->Hint());
    if (!checkDefaults || Visible())
        SetVisible(action->Visible());
    // An empty optional means this control shows no checked state; the image index below works
    // alike, with -1 for none chosen.
    if (std::optional<bool> checked = CheckedForAction(); checked && (!checkDefaults || !*checked))
        SetCheckedFromAction(action->Checked());
    if (std::optional<int> index = ImageIndexForAction(); index && (!checkDefaults || *index == -1))
        SetImageIndexFromAction(action->ImageIndex());
}

void TControl::DblClick() { Fire(OnDblClick, this); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Fire(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { Fire(OnMouseMove, this, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Fire(OnMouseUp, this, button, shift, x, y);
}

void TControl::DoMouseDown(TMessage &m, TMouseButton button, TShiftState extra)
{
    TShiftState shift = MouseShiftState(m.WParam) + extra;
    // The macros read the coordinates as signed. During a capture the pointer can be left of or
    // above the area, and an x of -5 would come out as 65531 if taken as a plain low word.
    MouseDown(button, shift, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::DoMouseUp(TMessage &m, TMouseButton button)
{
    MouseUp(button, MouseShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::Loaded()
{
    // The inherited step comes first, as it ends the loading phase. Then the colour and font that
    // SetParentColor and SetParentFont held back are fetched, and the final bounds are noted for
    // anchoring.
    TComponent::Loaded();
    if (FParent) {
        if (FParentColor)
            Perform(CM_PARENTCOLORCHANGED);
        if (FParentFont)
            Perform(CM_PARENTFONTCHANGED);
    }
    UpdateAnchorRules();
}

void TControl::WndProc(TMessage &m)
{
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST) {
        // Without csDoubleClicks a second press counts as an ordinary one. Each button's double
        // click lies 2 above its press (left 0x203 and 0x201, right 0x206 and 0x204), so one
        // subtraction serves all three.
        if (!FControlStyle.Contains(csDoubleClicks) &&
            (m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK))
            m.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        if (m.Msg == WM_MOUSEMOVE && Application) {
            // Enter and leave handlers run here, and may free this control.
            TLifeGuard alive(this);
            Application->MouseMoved(this, m);
            if (!alive)
                return;
        }
    }
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // An automatic drag takes the press: the control sees no click.
        if (FDragMode == dmAutomatic && !IsDesigning()) {
            // The drag waits for the pointer to move. As csClicked is not set, the release of this
            // press does not call Click.
            BeginDrag(false);
            return;
        }
        WmLButtonDown(m);
        return;
    case WM_LBUTTONUP:
        WmLButtonUp(m);
        return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        WmOtherMouse(m);
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        if (FVisible)
            InvalidateControl(true, false);
        return;
    case CM_PARENTCOLORCHANGED:
        if (FParentColor && FParent) {
            // SetColor clears FParentColor as if the colour were set by hand, so the flag is
            // restored. Without that the control would follow its parent only once.
            SetColor(FParent->Color());
            FParentColor = true;
        }
        return;
    case CM_PARENTFONTCHANGED:
        if (FParentFont && FParent) {
            FFont->Assign(FParent->Font());
            FParentFont = true;
        }
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (FParentShowHint && FParent) {
            FShowHint = FParent->ShowHint();
            FParentShowHint = true;
        }
        return;
    case CM_HITTEST:
        m.Result = HTCLIENT;
        return;
    default:
        DefaultHandler(m);
    }
}

// Each step of the mouse paths may run a handler (a native control's own
// procedure notifies its parent, which reflects it back as an event): the
// next step runs only while the control lives.

void TControl::WmLButtonDown(TMessage &m)
{
    const bool dbl = m.Msg == WM_LBUTTONDBLCLK;
    TLifeGuard alive(this);
    FControlState.Include(csLButtonDown);
    DefaultHandler(m);
    if (!alive)
        return;
    // Holding the capture brings the release here even when the pointer has left the control by
    // then.
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) {
        // csClicked stays unset on a double click, so the second release raises no click. The full
        // sequence is press, release with Click, second press with DblClick, release without
        // Click.
        if (dbl)
            DblClick();
        else
            FControlState.Include(csClicked);
    }
    if (alive)
        DoMouseDown(m, mbLeft, dbl ? TShiftState{ssDouble} : TShiftState{});
}

void TControl::WmLButtonUp(TMessage &m)
{
    TLifeGuard alive(this);
    FControlState.Exclude(csLButtonDown);
    DefaultHandler(m);
    if (!alive)
        return;
    // The capture is given up before Click, so a handler that opens a window does not start with
    // the mouse still held here.
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        // Cleared before the handler runs, so that messages handled during a long Click, such as a
        // modal dialog, do not find the press still pending.
        FControlState.Exclude(csClicked);
        // A release outside the control cancels the click: on a control 100 wide, letting go at x
        // = 105 raises only OnMouseUp.
        if (GetClientRect().Contains({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}))
            Click();
    }
    if (alive)
        DoMouseUp(m, mbLeft);
}

// Right and middle buttons take no capture and raise neither Click nor DblClick here; their double
// click shows only as ssDouble in OnMouseDown.
void TControl::WmOtherMouse(TMessage &m)
{
    TLifeGuard alive(this);
    DefaultHandler(m);
    if (!alive)
        return;
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(MouseShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        DoMouseUp(m, m.Msg == WM_RBUTTONUP ? mbRight : mbMiddle);
        break;
    default: {
        const bool right = m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONDBLCLK;
        const bool dbl = m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
        DoMouseDown(m, right ? mbRight : mbMiddle, dbl ? TShiftState{ssDouble} : TShiftState{});
        break;
    }
    }
}

void TControl::DefaultHandler(TMessage &m)
{
    // A windowless control answers text queries from its caption.
    switch (m.Msg) {
    case WM_GETTEXTLENGTH:
        m.Result = static_cast<LRESULT>(FText.size());
        break;
    case WM_GETTEXT:
        // WParam is the buffer size including the terminating zero. With a size of 4, "Cancel" is
        // cut to "Can" and the result is 3. A size of 0 is refused because subtracting 1 would
        // wrap around to a huge count.
        if (m.WParam > 0 && m.LParam) {
            std::size_t n = std::min<std::size_t>(FText.size(), m.WParam - 1);
            std::copy_n(FText.data(), n, reinterpret_cast<char *>(m.LParam));
            reinterpret_cast<char *>(m.LParam)[n] = 0;
            m.Result = static_cast<LRESULT>(n);
        }
        break;
    case WM_SETTEXT:
        // Stores the text directly, so unlike SetText it sends no CM_TEXTCHANGED and does not
        // repaint. A null pointer clears the caption.
        FText = m.LParam ? reinterpret_cast<const char *>(m.LParam) : "";
        m.Result = 1;
        break;
    default:
        break;
    }
}

} // namespace corvale
