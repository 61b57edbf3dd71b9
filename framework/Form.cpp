/*
 * Puts a top-level window on top of TWinControl: border, icon and style settings become window
 * styles, and the form handles its own showing, closing, modal loop, MDI client window, focus and
 * shortcuts. A change of visibility reaches WndProc as CM_VISIBLECHANGED and goes on to
 * ShowWindowNow; WM_CLOSE goes to Close, which for a modal form only sets a result that the
 * ShowModal loop passes to CloseModal. FActiveControl is the control to focus when the window is
 * active, FFocusedControl the one last reported as focused. Event handlers may free the form, so
 * the show, close and modal paths test that it is still alive before going on.
 */
#include "framework/Form.h"

#include "framework/Action.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/Placement.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace corvale {

namespace {

// Carries the enumeration's input and output: the window to leave alone, and the windows actually
// disabled, so that exactly those can be enabled again.
struct TDisabledWindows {
    HWND except;
    std::vector<HWND> list;
};

BOOL CALLBACK DisableProc(HWND wnd, LPARAM data)
{
    auto *d = reinterpret_cast<TDisabledWindows *>(data);
    // A window that is already disabled is not recorded. With one modal form opened from another,
    // the end of the inner loop must not enable windows the outer loop disabled.
    if (wnd != d->except && IsWindowVisible(wnd) && IsWindowEnabled(wnd)) {
        d->list.push_back(wnd);
        EnableWindow(wnd, FALSE);
    }
    // TRUE keeps the enumeration going; FALSE would stop it at this window.
    return TRUE;
}

} // namespace

TCustomForm::TCustomForm(TComponent *AOwner) : TWinControl(AOwner)
{
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clBtnFace;
    Brush().SetColor(FColor);
    FLeft = 0;
    FTop = 0;
    FWidth = 320;
    FHeight = 240;
}

TCustomForm::~TCustomForm()
{
    Destroying();
    if (Application)
        Application->FormDestroyed(this);
}

// Also called by GetClientRect on a form without a window, just to learn the styles. Work that
// belongs to a real window, such as building the menu, therefore waits for FMakingWindow.
void TCustomForm::CreateParams(TCreateParams &p)
{
    TWinControl::CreateParams(p);
    p.WinClassName = "CorvaleForm";
    // Assigned, not added: the style bits set by the base class are dropped here, and the cases
    // below add to this start.
    p.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    p.ExStyle = WS_EX_CONTROLPARENT;
    if (!FEnabled)
        p.Style |= WS_DISABLED;
    switch (FBorderStyle) {
    case bsNone:
        p.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        p.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        p.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        p.Style |= WS_POPUP | WS_CAPTION;
        p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
        p.ExStyle |= WS_EX_TOOLWINDOW;
    // The minimise and maximise boxes depend on the system menu: a bsSizeable form with biMinimize
    // but no biSystemMenu gets neither box, and a bsDialog form gets at most the system menu.
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        p.Style |= WS_SYSMENU;
        if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
            if (FBorderIcons.Contains(biMinimize))
                p.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize))
                p.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FFormStyle == fsStayOnTop)
        p.ExStyle |= WS_EX_TOPMOST;
    // The owner of an ordinary top-level window; the MDI child and placed-on-a-control cases below
    // replace it.
    p.WndParent = DefaultOwnerWindow();
    if (FFormStyle == fsMDIChild && !Parent()) {
        // A window inside the main form's client window (the system makes it a child).
        p.Style &= ~static_cast<DWORD>(WS_POPUP);
        p.ExStyle |= WS_EX_MDICHILD;
        TCustomForm *main = Application ? Application->MainForm() : nullptr;
        // Null when there is no MDI main form to live in; CreateWnd throws in that case before a
        // window is attempted.
        p.WndParent = main && main != this && main->FormStyle() == fsMDIForm ? main->FClientHandle : nullptr;
    }
    if (Parent()) {
        // Placed on a control: a child without caption bar or frame (and
        // without the caption's boxes, whose bits mean group and tab stop
        // in a child).
        p.Style = (p.Style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                               WS_MAXIMIZEBOX)) |
                  WS_CHILD;
        p.ExStyle &= ~static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
        p.WndParent = Parent()->Handle();
    }
    // The window is made with its menu bar: put on afterwards, the bar would
    // change the client area at once and lay the controls out again.
    // (Only then: the menu is built at its first use.)
    if (FMakingWindow && FMenu && !Parent() && FFormStyle != fsMDIChild) {
        p.Menu = FMenu->Handle();
        FMenu->WindowComing();
    }
}

TRect TCustomForm::GetClientRect() const
{
    if (HandleAllocated() || Parent())
        return TWinControl::GetClientRect();
    // No window yet: the frame its style will have.
    TCreateParams p;
    const_cast<TCustomForm *>(this)->CreateParams(p);
    // The frame is measured once and kept with the styles it was measured for, so a change of
    // border or icons measures it again.
    if (!FFrameSize.Known || FFrameSize.Style != p.Style || FFrameSize.ExStyle != p.ExStyle) {
        // Growing an empty rectangle leaves just the frame. With 8 pixels on each side, r runs
        // from -8 to 8, Width is 16, and a form 320 wide has a client width of 304.
        RECT r{0, 0, 0, 0};
        AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
        FFrameSize = {p.Style, p.ExStyle, r.right - r.left, r.bottom - r.top, true};
    }
    // A form smaller than its frame gets an empty client area, not a negative one.
    return Rect(0, 0, std::max<int>(FWidth - FFrameSize.Width, 0), std::max<int>(FHeight - FFrameSize.Height, 0));
}

bool TCustomForm::Showing() const
{
    if (Parent())
        return TWinControl::Showing();
    // FVisible alone is not enough: it can be set before the window exists or has reached the
    // screen.
    return FVisible && WindowHandle() && IsWindowVisible(WindowHandle());
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    // The border is part of the styles CreateParams hands to the system, so the window is made
    // anew.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    if (value == FBorderIcons)
        return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == FFormStyle)
        return;
    // Worked out before FFormStyle is overwritten, because leaving an MDI style needs a new window
    // just as entering one does.
    const bool windowKind =
        value == fsMDIForm || value == fsMDIChild || FFormStyle == fsMDIForm || FFormStyle == fsMDIChild;
    FFormStyle = value;
    if (!HandleAllocated())
        return;
    if (windowKind) {
        RecreateWnd();
        return;
    }
    // Between normal and stay-on-top only the z-order group changes, so the window is kept, with
    // its place, size and activation.
    SetWindowPos(WindowHandle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND TCustomForm::ClientHandle()
{
    if (FFormStyle != fsMDIForm || Parent())
        return nullptr;
    // Making the form's window also makes the client window, in CreateWnd.
    HandleNeeded();
    return FClientHandle;
}

namespace {

// The forms among the child windows of an MDI client window, front-most first.
std::vector<TCustomForm *> MDIChildForms(HWND client)
{
    std::vector<TCustomForm *> forms;
    if (!client)
        return forms;
    // GetWindow walks the z-order from the top. A child window that belongs to no form fails the
    // cast and is passed over.
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (auto *form = dynamic_cast<TCustomForm *>(TWinControl::FindControl(w)))
            forms.push_back(form);
    return forms;
}

} // namespace

int TCustomForm::MDIChildCount() const { return static_cast<int>(MDIChildForms(FClientHandle).size()); }

TCustomForm *TCustomForm::MDIChildren(int index) const
{
    // The list is built anew at each call and follows the z-order, so an index may mean another
    // form once a child is activated. An index out of range, negative ones included, throws
    // std::out_of_range.
    return MDIChildForms(FClientHandle).at(static_cast<std::size_t>(index));
}

HWND TCustomForm::DefaultOwnerWindow() const
{
    // Secondary windows belong to a window of ours: above it, no task-bar
    // button of their own. A dialog opened from a dialog belongs to that dialog.
    if (HWND owner = OwnerRootWindow(FOwnerWindow); owner && owner != WindowHandle())
        return owner;
    if (!Application)
        return nullptr;
    // The modal form comes before the main form. A form without a window, or one placed on a
    // control, cannot serve as owner and is skipped.
    for (TCustomForm *form : {Application->ModalForm(), Application->MainForm()})
        if (form && form != this && form->HandleAllocated() && !form->Parent())
            return form->WindowHandle();
    return nullptr;
}

void TCustomForm::PlaceOnShow()
{
    if (FPlaced || Parent())
        return;
    // Set before the position is looked at, so every position counts as placed after the first
    // show, and a form the user has moved is not centred again when it is shown later.
    FPlaced = true;
    HWND owner = nullptr;
    switch (FPosition) {
    case poDesigned:
        return;
    case poScreenCenter:
        break;
    case poMainFormCenter:
        if (TCustomForm *main = Application ? Application->MainForm() : nullptr; main && main != this)
            owner = main->WindowHandle();
        break;
    case poOwnerFormCenter:
        // Once the window exists the system knows its real owner; before that only the requested
        // owner can be asked.
        owner = HandleAllocated() ? GetWindow(WindowHandle(), GW_OWNER) : OwnerRootWindow(FOwnerWindow);
        break;
    }
    // A minimised, hidden or missing owner gives way to the screen.
    SetBoundsRect(PlaceCentredOn(owner, {FWidth, FHeight}));
}

void TCustomForm::ShowWindowNow(bool show)
{
    if (show) {
        HandleNeeded();
        // Placed while still hidden, so that the window does not appear in one spot and jump to
        // another.
        PlaceOnShow();
        if (!FActiveControl)
            if (TWinControl *first = FindNextControl(nullptr, true, true, false))
                FActiveControl = first;
        ShowWindow(WindowHandle(), SW_SHOW);
        // An MDI child is activated by its client window, which is its parent; SetForegroundWindow
        // is for top-level windows.
        if (FFormStyle == fsMDIChild && !Parent())
            SendMessageA(GetParent(WindowHandle()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(WindowHandle()),
                         0);
        else
            SetForegroundWindow(WindowHandle());
        FFormState.Include(fsShown);
        // The focus is set after OnShow, so a handler that picks another active control is
        // respected, and only if the handler left the form alive.
        if (Survives(this, [this] { DoShow(); }))
            SetWindowFocus();
    } else if (HandleAllocated()) {
        // OnHide runs while the window is still on the screen; if it frees the form, there is
        // nothing left to hide.
        if (Survives(this, [this] { DoHide(); }))
            ShowWindow(WindowHandle(), SW_HIDE);
    }
}

void TCustomForm::SetWindowFocus()
{
    if (!HandleAllocated() || !IsWindowVisible(WindowHandle()))
        return;
    // If the active control is missing, disabled for focus or without a window, the form's own
    // window takes the focus.
    if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->HandleAllocated())
        ::SetFocus(FActiveControl->WindowHandle());
    else
        ::SetFocus(WindowHandle());
}

void TCustomForm::DoShow() { Fire(OnShow, this); }
void TCustomForm::DoHide() { Fire(OnHide, this); }

void TCustomForm::DoClose(TCloseAction &action) { Fire(OnClose, this, action); }

bool TCustomForm::CloseQuery()
{
    // Without a handler the answer is yes; a handler refuses by setting it to false.
    bool canClose = true;
    Fire(OnCloseQuery, this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    // Only the result is recorded here. The ShowModal loop notices it and calls CloseModal, which
    // asks CloseQuery and OnClose, so they are not asked twice.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    // The close handlers may free the form.
    TLifeGuard alive(this);
    if (!CloseQuery() || !alive)
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (!alive || action == caNone)
        return;
    // Closing the main form ends the program for every action but caNone, so caMinimize or caFree
    // from its OnClose also terminates.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        if (HandleAllocated())
            ShowWindow(WindowHandle(), SW_MINIMIZE);
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

void TCustomForm::CloseModal()
{
    // A refused CloseQuery leaves caNone, and so ends up in the same case as an OnClose handler
    // that answers caNone.
    TCloseAction action = caNone;
    TLifeGuard alive(this);
    if (CloseQuery() && alive) {
        action = caHide;
        DoClose(action);
    }
    if (!alive)
        return;
    switch (action) {
    case caNone:
        // Clearing the result keeps the modal loop running. If a button set mrOk and CloseQuery
        // refuses, the loop finds mrNone again and waits for the next message.
        FModalResult = mrNone;
        break;
    case caFree:
        Release();
        break;
    // Nothing to do for caHide and the rest: the result stands, and ShowModal hides the form once
    // its loop ends.
    default:
        break;
    }
}

void TCustomForm::Release()
{
    // The form leaves the screen right away, unless it is already marked as released.
    if (Application && !(ComponentState() & csReleased))
        Hide();
    TComponent::Release();
}

TModalResult TCustomForm::ShowModal()
{
    // The form must be hidden, enabled and not already modal. These checks come before any other
    // window is touched, so a throw here leaves nothing to undo.
    if (FVisible || !FEnabled || FFormState.Contains(fsModal))
        throw std::logic_error("cannot make a visible or disabled window modal");
    if (!Application)
        throw std::logic_error("a modal window needs the application object");
    // A window holding the mouse would go on receiving its input although it is about to be
    // disabled, so its drag or press is cancelled first.
    if (HWND captured = GetCapture()) {
        SendMessageA(captured, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    FFormState.Include(fsModal);
    HWND activeWindow = GetActiveWindow();
    // A form without a window yet needs no exception: its window is made by Show, after the
    // enumeration has run.
    TDisabledWindows disabled{HandleAllocated() ? WindowHandle() : nullptr, {}};
    EnumThreadWindows(GetCurrentThreadId(), &DisableProc, reinterpret_cast<LPARAM>(&disabled));
    TModalResult result = mrNone;
    // Tied to a scope so that LeaveModalLoop also runs when a handler's exception leaves the loop.
    struct TLevel {
        TApplication *app;
        TLevel(TApplication *a, TCustomForm *form) : app(a) { app->EnterModalLoop(form); }
        ~TLevel() { app->LeaveModalLoop(); }
    };
    // A handler inside the loop may free the form: the loop then ends with
    // mrCancel and touches nothing of it.
    TLifeGuard alive(this);
    auto enableOthers = [&] {
        // Windows may have been destroyed while the loop ran, hence the IsWindow test.
        for (HWND w : disabled.list)
            if (IsWindow(w))
                EnableWindow(w, TRUE);
        // Emptied so that the second call, from restore, does nothing.
        disabled.list.clear();
    };
    auto restore = [&] {
        enableOthers();
        if (activeWindow && IsWindow(activeWindow))
            SetActiveWindow(activeWindow);
        if (alive)
            FFormState.Exclude(fsModal);
    };
    try {
        Show();
        TLevel level(Application, this);
        // Drops the result of an earlier run, which would otherwise start closing the form after
        // the first message.
        if (alive)
            FModalResult = mrNone;
        while (alive) {
            Application->HandleMessage();
            if (!alive)
                break;
            // When the program is ending, the loop stops with mrCancel without going through
            // CloseModal, so nothing can refuse.
            if (Application->Terminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
            // Tested again because CloseModal may have freed the form or put the result back to
            // mrNone.
            if (!alive || FModalResult != mrNone)
                break;
        }
        result = alive ? FModalResult : mrCancel;
        // Windows come back before this one goes, so that the system activates one of them.
        enableOthers();
        if (alive)
            Hide();
    } catch (...) {
        if (alive)
            Hide();
        restore();
        throw;
    }
    restore();
    return result;
}

void TCustomForm::SetActiveControl(TWinControl *control)
{
    if (control == FActiveControl)
        return;
    // Null is allowed and means no active control; the form itself is not.
    if (control && (!ContainsControl(control) || control == this))
        throw std::invalid_argument("the active control must be a control of the form");
    FActiveControl = control;
    if (IsLoading())
        return;
    // On an inactive form the choice is only stored, and takes effect when WM_ACTIVATE calls
    // SetWindowFocus.
    if (FActive)
        SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl *control)
{
    if (!control || !control->CanFocus())
        return;
    if (HandleAllocated() && IsWindowVisible(WindowHandle()) && control->HandleAllocated()) {
        ::SetFocus(control->WindowHandle());
    } else {
        // With no visible window to focus, the choice is remembered; ShowWindowNow keeps it, as it
        // looks for a first control only when none is set.
        FActiveControl = control;
    }
}

void TCustomForm::DefocusControl(TWinControl *control, bool removing)
{
    // ContainsControl is asked of the control going away, so focus on something inside it also
    // moves to its parent, and no pointer to a removed control stays behind.
    if (removing && control->ContainsControl(FFocusedControl))
        FFocusedControl = control->Parent();
    if (control->ContainsControl(FActiveControl)) {
        // Cleared before the focus moves, so that nothing run by SetFocus still finds the old
        // control as the active one.
        FActiveControl = nullptr;
        if (FActive && HandleAllocated() && IsWindowVisible(WindowHandle()) && !IsDestroying())
            ::SetFocus(WindowHandle());
    }
}

bool TCustomForm::SetFocusedControl(TWinControl *control)
{
    if (IsDestroying())
        return true;
    TWinControl *old = FFocusedControl;
    FFocusedControl = control;
    // When the form's own window gets the focus, the last active control is kept, so that it can
    // be focused again later.
    if (control != this)
        FActiveControl = control;
    // Moving from A to B sends CM_EXIT to A, CM_FOCUSCHANGED to the form, then CM_ENTER to B. A
    // control that has left the form, or the form itself, gets no CM_EXIT.
    if (old != control && old && ContainsControl(old) && old != this)
        old->Perform(CM_EXIT);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    // A handler of the two messages before may have moved the focus on; CM_ENTER is then no longer
    // due to this control.
    if (old != control && control != this && FFocusedControl == control)
        control->Perform(CM_ENTER);
    return true;
}

void TCustomForm::SetMenu(TMainMenu *value)
{
    if (value == FMenu)
        return;
    if (FMenu) {
        FMenu->SetWindow(nullptr);
        FMenu->RemoveFreeNotification(this);
    }
    FMenu = value;
    if (value) {
        // Asks to be told when the menu is freed; Notification then clears FMenu. Without a window
        // yet, CreateWnd attaches the menu later.
        value->FreeNotification(this);
        if (HandleAllocated() && !Parent())
            value->SetWindow(WindowHandle());
    }
}

void TCustomForm::Notification(TComponent *component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FMenu)
        FMenu = nullptr;
}

void TCustomForm::CreateWnd()
{
    if (FFormStyle == fsMDIChild && !Parent()) {
        TCustomForm *main = Application ? Application->MainForm() : nullptr;
        // ClientHandle makes the main form's window if needed, so CreateParams finds the client
        // window ready to be the parent.
        if (!main || main == this || !main->ClientHandle())
            throw std::logic_error("Cannot create form. No MDI forms are currently active");
    }
    // Lets CreateParams attach the menu. It must be reset on failure too, or a later call that
    // only asks for the styles would build the menu.
    FMakingWindow = true;
    try {
        TWinControl::CreateWnd();
    } catch (...) {
        FMakingWindow = false;
        // CreateParams may already have involved the menu, so it is told that it has no window.
        if (FMenu && !Parent())
            FMenu->SetWindow(nullptr);
        throw;
    }
    FMakingWindow = false;
    // The client window shows its children as they are made; a form shows when it is told to.
    if (FFormStyle == fsMDIChild && !Parent() && !FVisible)
        ShowWindow(WindowHandle(), SW_HIDE);
    if (FMenu && !Parent())
        FMenu->SetWindow(WindowHandle());
    if (FFormStyle == fsMDIForm && !Parent()) {
        CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
        const TRect r = TWinControl::GetClientRect();
        FClientHandle = CreateWindowExA(
            WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL, 0, 0,
            r.Width(), r.Height(), WindowHandle(), nullptr, GetModuleHandleA(nullptr), &ccs);
        if (!FClientHandle)
            throw std::runtime_error("could not create the MDI client window");
        // The client window starts at the full client area; laying out again lets AlignControls
        // shrink it to what the aligned controls leave free.
        Realign();
    }
}

void TCustomForm::DestroyWnd()
{
    // The system would destroy the menu with the window; it is the menu's.
    if (FMenu)
        FMenu->SetWindow(nullptr);
    TWinControl::DestroyWnd();
    // The client window went with the form's.
    FClientHandle = nullptr;
}

void TCustomForm::DefaultHandler(TMessage &m)
{
    // The system's frame and child procedures run the multiple-document
    // window's own part (sizing the client window, the child's caption buttons).
    if (m.Msg < CM_BASE && HandleAllocated()) {
        if (FClientHandle) {
            m.Result = DefFrameProcA(WindowHandle(), FClientHandle, m.Msg, m.WParam, m.LParam);
            return;
        }
        // The window's real style is checked as well, because SetFormStyle changes FFormStyle
        // while the old window still exists.
        if (FFormStyle == fsMDIChild && (GetWindowLongA(WindowHandle(), GWL_EXSTYLE) & WS_EX_MDICHILD)) {
            m.Result = DefMDIChildProcA(WindowHandle(), m.Msg, m.WParam, m.LParam);
            return;
        }
    }
    TWinControl::DefaultHandler(m);
}

void TCustomForm::AlignControls(TControl *control, TRect &rect)
{
    TWinControl::AlignControls(control, rect);
    // After the base class has placed the aligned controls, rect is the space left over. The
    // client window fills it, at the bottom of the z-order and never with a negative size.
    if (FClientHandle)
        SetWindowPos(FClientHandle, HWND_BOTTOM, rect.Left, rect.Top, std::max(rect.Width(), 0),
                     std::max(rect.Height(), 0), SWP_NOACTIVATE);
}

// Looks from the nearest to the most general: popup menus from the focused control up to the form,
// then the menu bar, then the form's actions. The first match runs and ends the search; without a
// focused control the popup menus are skipped.
bool TCustomForm::IsShortCut(TShortCut shortCut, TControl *focused)
{
    if (shortCut == scNone)
        return false;
    for (TControl *c = focused; c; c = c->Parent()) {
        if (TPopupMenu *popup = c->PopupMenu())
            if (TMenuItem *item = popup->Items()->FindShortCut(shortCut)) {
                item->Click();
                return true;
            }
        if (c == this)
            break;
    }
    if (FMenu && FMenu->IsShortCut(shortCut))
        return true;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto *action = dynamic_cast<TCustomAction *>(Components(i));
        // A disabled or hidden action does not use up the shortcut, so a later one with the same
        // keys can still run.
        if (action && action->ShortCut() == shortCut && action->Enabled() && action->Visible()) {
            action->Execute();
            return true;
        }
    }
    return false;
}

void TCustomForm::DragMove()
{
    if (!HandleAllocated())
        return;
    // The control that was pressed may hold the mouse, and the system's move loop needs it. The
    // message then starts a move as if the caption had been dragged.
    ReleaseCapture();
    SendMessageA(WindowHandle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

void TCustomForm::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_CLOSE:
        // Not passed on, because the system's default for WM_CLOSE destroys the window without
        // regard to the close action.
        Close();
        return;
    case WM_COMMAND:
        // A command of the menu bar (not a control's notification).
        if (m.LParam == 0 && HIWORD(m.WParam) == 0 && FMenu && FMenu->DispatchCommand(LOWORD(m.WParam)))
            return;
        TWinControl::WndProc(m);
        return;
    case WM_SIZE:
        // The base class handles the new size first, so the application hears of it afterwards.
        TWinControl::WndProc(m);
        if (Application && Application->MainForm() == this)
            Application->MainFormSized(m.WParam);
        return;
    case WM_QUERYENDSESSION:
        // The session may end only when the form's close query agrees.
        m.Result = CloseQuery() ? TRUE : FALSE;
        return;
    case WM_ENDSESSION:
        // WParam is zero when the session is not ending after all, for instance because another
        // program refused.
        if (m.WParam && Application && Application->MainForm() == this)
            Application->Terminate();
        return;
    case WM_ACTIVATE:
        FActive = LOWORD(m.WParam) != WA_INACTIVE;
        // The system would give the focus to the window itself, and the
        // form then to its control: the focus goes straight to the control
        // (each change of focus is slow under Wine). Minimised, the window
        // takes no focus from the system.
        if (!FActive || HIWORD(m.WParam) != 0 || !IsWindowVisible(WindowHandle()))
            DefaultHandler(m);
        if (FActive) {
            SetWindowFocus();
            Fire(OnActivate, this);
        } else {
            Fire(OnDeactivate, this);
        }
        return;
    case WM_GETMINMAXINFO: {
        // The system's defaults are filled in first; a constraint of 0 means no limit and leaves
        // them as they are.
        DefaultHandler(m);
        auto *mmi = reinterpret_cast<MINMAXINFO *>(m.LParam);
        const TSizeConstraints &c = Constraints();
        if (c.MinWidth > 0)
            mmi->ptMinTrackSize.x = c.MinWidth;
        if (c.MinHeight > 0)
            mmi->ptMinTrackSize.y = c.MinHeight;
        if (c.MaxWidth > 0)
            mmi->ptMaxTrackSize.x = c.MaxWidth;
        if (c.MaxHeight > 0)
            mmi->ptMaxTrackSize.y = c.MaxHeight;
        return;
    }
    case WM_WINDOWPOSCHANGING:
        // Every road to the screen (Show, a restore or a minimise from
        // hidden) passes here while the window is still hidden.
        if (FControlWindowsOnShow && (reinterpret_cast<const WINDOWPOS *>(m.LParam)->flags & SWP_SHOWWINDOW)) {
            // Cleared before the child windows are made, so that a show message arriving meanwhile
            // does not start the work again.
            FControlWindowsOnShow = false;
            CreateChildHandles();
        }
        TWinControl::WndProc(m);
        return;
    case CM_VISIBLECHANGED:
        if (Parent()) {
            TWinControl::WndProc(m);
            return;
        }
        ShowWindowNow(FVisible);
        return;
    case CM_DIALOGKEY:
        // GetKeyState is negative while a key is down, so this means Alt is up. Below, Ctrl+Tab is
        // left to the base class, and Tab goes forward unless Shift is down.
        if (GetKeyState(VK_MENU) >= 0) {
            switch (m.WParam) {
            case VK_TAB:
                if (GetKeyState(VK_CONTROL) >= 0) {
                    SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                    m.Result = 1;
                    return;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                if (FActiveControl && FActiveControl->Parent()) {
                    // Arrow keys move among the controls of the active control's parent, right and
                    // down going forward. Without an active control the key is left unhandled,
                    // with m.Result unchanged.
                    FActiveControl->Parent()->SelectNext(FActiveControl,
                                                         m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
                    m.Result = 1;
                }
                return;
            }
        }
        TWinControl::WndProc(m);
        return;
    default:
        TWinControl::WndProc(m);
    }
}

} // namespace corvale
