#include "framework/WinControl.h"

#include "framework/Application.h"
#include "framework/DialogKeys.h"
#include "framework/DragDrop.h"
#include "framework/Form.h"
#include "framework/WindowHook.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace corvale {

namespace {

UINT gNextChildId = 100;

std::map<std::string, bool> &RegisteredClasses()
{
    static std::map<std::string, bool> classes;
    return classes;
}

// The control of every attached window. Kept here rather than in a window
// property: every message to one of our windows (and every notification
// reflected to a child) looks its control up, and under Wine each GetProp is
// a round trip to the server, thousands of them while a list fills.
class TAttachedControls {
public:
    void Add(HWND Wnd, TWinControl *Control)
    {
        std::lock_guard<std::mutex> guard(FLock);
        FMap[Wnd] = Control;
    }
    void Remove(HWND Wnd, const TWinControl *Control)
    {
        std::lock_guard<std::mutex> guard(FLock);
        auto it = FMap.find(Wnd);
        if (it != FMap.end() && it->second == Control)
            FMap.erase(it);
    }
    // Whatever window it may still be listed for: a freed control is never found.
    void Forget(const TWinControl *Control)
    {
        std::lock_guard<std::mutex> guard(FLock);
        std::erase_if(FMap, [&](const auto &entry) { return entry.second == Control; });
    }
    TWinControl *Find(HWND Wnd)
    {
        std::lock_guard<std::mutex> guard(FLock);
        auto it = FMap.find(Wnd);
        return it == FMap.end() ? nullptr : it->second;
    }

private:
    std::mutex FLock;
    std::unordered_map<HWND, TWinControl *> FMap;
};

TAttachedControls &AttachedControls()
{
    static TAttachedControls controls;
    return controls;
}

} // namespace

TWinControl::TWinControl(TComponent *AOwner) : TControl(AOwner) { FBrush.SetColor(FColor); }

TWinControl::~TWinControl()
{
    Destroying();
    // A docked control leaves its site while it is still its site's child.
    DragDockControlFreed(this);
    // Leave the parent while still a windowed control, so that it drops this
    // one from its keyboard order and its form from its focus.
    SetParent(nullptr);
    // Children go first; each takes itself off the list.
    while (!FControls.empty()) {
        TControl *child = FControls.back();
        RemoveControl(child);
        delete child;
    }
    if (FHandle)
        DestroyHandle();
    AttachedControls().Forget(this);
}

TWinControl *TWinControl::FindControl(HWND wnd)
{
    if (!wnd)
        return nullptr;
    return AttachedControls().Find(wnd);
}

HWND TWinControl::Handle()
{
    if (!FHandle)
        CreateHandle();
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams &p)
{
    p.Caption = FText;
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) {
        p.Style |= WS_CLIPCHILDREN;
        p.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!FEnabled)
        p.Style |= WS_DISABLED;
    if (FTabStop)
        p.Style |= WS_TABSTOP;
    p.X = FLeft;
    p.Y = FTop;
    p.Width = FWidth;
    p.Height = FHeight;
    if (Parent())
        p.WndParent = Parent()->Handle();
}

void TWinControl::CreateHandle()
{
    if (FHandle)
        return;
    if (Parent() && !Parent()->HandleAllocated())
        Parent()->CreateHandle(); // creates this one too
    if (FHandle)
        return;
    CreateWnd();
    if (ChildWindowsWithOwn() && !(FChildWindowsLater && !FVisible))
        CreateChildHandles();
    UpdateShowing();
}

void TWinControl::MakeChildWindows()
{
    FChildWindowsLater = false;
    if (FHandle)
        CreateChildHandles();
    else if (Parent() && Parent()->HandleAllocated())
        CreateHandle();
}

void TWinControl::CreateChildHandles()
{
    // Hidden children too: a control on a page not shown still answers
    // through its window (its change notifications, its selection). A
    // hidden one whose controls wait for their windows waits with them.
    for (std::size_t i = 0; i < FControls.size(); ++i)
        if (auto *win = dynamic_cast<TWinControl *>(FControls[i]);
            win && !win->FHandle && !(win->FChildWindowsLater && !win->FVisible))
            win->CreateHandle();
}

void TWinControl::CreateWnd()
{
    TCreateParams p;
    CreateParams(p);
    if ((p.Style & WS_CHILD) && !p.WndParent)
        throw std::logic_error("a child control needs a parent with a window");
    if ((p.Style & WS_CHILD) && !p.Menu)
        p.Menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(gNextChildId++));
    FControlState.Include(csCreating);
    try {
        CreateWindowHandle(p);
    } catch (...) {
        FControlState.Exclude(csCreating);
        throw;
    }
    FControlState.Exclude(csCreating);
    if (!FHandle)
        throw std::runtime_error("could not create a window of class " +
                                 (p.NativeClass.empty() ? p.WinClassName : p.NativeClass));
    if (FFont)
        SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), 0);
    UpdateBoundsFromWindow();
}

void TWinControl::CreateWindowHandle(const TCreateParams &p)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!p.NativeClass.empty()) {
        // A system control: created as it is, then subclassed; what our
        // procedure does not handle goes on to the control's own.
        HWND wnd = CreateWindowExA(p.ExStyle, p.NativeClass.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y,
                                   p.Width, p.Height, p.WndParent, p.Menu, instance, nullptr);
        if (!wnd)
            return;
        if (!HookWindow(wnd, &NativeHook, this)) {
            DestroyWindow(wnd);
            return;
        }
        FHooked = true;
        Attach(wnd);
        return;
    }
    auto &classes = RegisteredClasses();
    if (!classes.count(p.WinClassName)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = p.ClassStyle;
        wc.lpfnWndProc = &InitWndProc;
        wc.hInstance = instance;
        wc.hIcon = p.Icon;
        wc.hIconSm = p.SmallIcon;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = p.Background;
        wc.lpszClassName = p.WinClassName.c_str();
        if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return;
        classes[p.WinClassName] = true;
    }
    FDefWndProc = &DefWindowProcA;
    CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                    p.Height, p.WndParent, p.Menu, instance, this);
}

void TWinControl::Attach(HWND wnd)
{
    FHandle = wnd;
    AttachedControls().Add(wnd, this);
}

void TWinControl::Detach(HWND wnd)
{
    AttachedControls().Remove(wnd, this);
    if (FHooked)
        UnhookWindow(wnd, this);
    if (FHandle == wnd) {
        FHandle = nullptr;
        FDefWndProc = nullptr;
        FHooked = false;
    }
}

LRESULT CALLBACK TWinControl::InitWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl *control = FindControl(wnd);
    if (!control && msg == WM_NCCREATE) {
        auto *cs = reinterpret_cast<CREATESTRUCTA *>(lParam);
        control = static_cast<TWinControl *>(cs->lpCreateParams);
        // The system hands an MDI child the creation data wrapped in an MDICREATESTRUCT.
        if ((cs->dwExStyle & WS_EX_MDICHILD) && cs->lpCreateParams)
            control =
                reinterpret_cast<TWinControl *>(static_cast<MDICREATESTRUCTA *>(cs->lpCreateParams)->lParam);
        if (control)
            control->Attach(wnd);
    }
    if (!control)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    return Dispatch(control, wnd, msg, wParam, lParam);
}

LRESULT TWinControl::NativeHook(void *control, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(static_cast<TWinControl *>(control), wnd, msg, wParam, lParam);
}

LRESULT TWinControl::Dispatch(TWinControl *control, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage m{msg, wParam, lParam, 0};
    // A handler may free the control: from then on neither it nor its window
    // is touched here.
    bool alive = RunHandler(control, [&] { control->WindowProc(m); });
    // The window is gone; the control may live on and create another.
    if (msg == WM_NCDESTROY && alive)
        control->Detach(wnd);
    return m.Result;
}

void TWinControl::DestroyWnd()
{
    if (!FHandle)
        return;
    FText = GetText();
    HWND wnd = FHandle;
    DestroyWindow(wnd);
    if (FHandle == wnd)
        Detach(wnd);
}

void TWinControl::DestroyHandle()
{
    if (!FHandle)
        return;
    FControlState.Include(csDestroyingHandle);
    for (std::size_t i = 0; i < FControls.size(); ++i)
        if (auto *win = dynamic_cast<TWinControl *>(FControls[i]))
            win->DestroyHandle();
    DestroyWnd();
    FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    if (!FHandle)
        return;
    bool hadFocus = Focused();
    DestroyHandle();
    if (!Parent() || Parent()->HandleAllocated())
        CreateHandle();
    if (hadFocus && FHandle)
        ::SetFocus(FHandle);
}

void TWinControl::UpdateShowing()
{
    if (!FHandle || !Parent())
        return;
    bool show = FVisible;
    if (show != (IsWindowVisible(FHandle) || (GetWindowLongA(FHandle, GWL_STYLE) & WS_VISIBLE)))
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::InsertControl(TControl *control)
{
    if (!control || control->FParent == this)
        return;
    if (control->FParent)
        control->FParent->RemoveControl(control);
    FControls.push_back(control);
    control->FParent = this;
    if (auto *win = dynamic_cast<TWinControl *>(control))
        FTabList.push_back(win);
    if (!control->IsLoading()) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_PARENTSHOWHINTCHANGED);
    }
    control->UpdateAnchorRules();
    if (auto *win = dynamic_cast<TWinControl *>(control); win && FHandle) {
        // A control placed while its window is being built gets its own
        // window once loading ends, made once with every property already
        // set: a style set after creation costs a whole new window.
        if (win->FHandle)
            win->ReparentWindow();
        else if (!win->IsLoading())
            win->CreateHandle();
    } else {
        control->Invalidate();
    }
    AlignControl(control);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl *control)
{
    if (!control || control->FParent != this)
        return;
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (auto *form = GetParentForm(this))
        if (auto *win = dynamic_cast<TWinControl *>(control))
            form->DefocusControl(win, true);
    // A form taken off its parent keeps its window, which stands on its
    // own again; any other control's window goes with the parent it needs.
    auto *form = dynamic_cast<TCustomForm *>(control);
    const bool keepWindow = form && form->FHandle && form->FormStyle() != fsMDIChild && !IsDestroying() &&
                            !form->IsDestroying();
    if (auto *win = dynamic_cast<TWinControl *>(control)) {
        if (win->FHandle && !keepWindow)
            win->DestroyHandle();
        std::erase(FTabList, win);
    } else {
        control->Invalidate();
    }
    if (Application)
        Application->ControlRemoved(control);
    std::erase(FControls, control);
    control->FParent = nullptr;
    if (keepWindow)
        form->ReparentWindow();
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (!IsDestroying())
        Realign();
}

void TWinControl::ReparentWindow()
{
    TCreateParams p;
    CreateParams(p);
    const bool child = (p.Style & WS_CHILD) != 0;
    const HWND parent = child && Parent() ? Parent()->FHandle : nullptr;
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(FHandle, GWL_STYLE));
    if (child == ((style & WS_CHILD) != 0)) {
        if (child)
            ::SetParent(FHandle, parent);
        return;
    }
    // A top-level window (a form's) placed on a control, or taken off it: it
    // takes the styles a window made for its new place would have, so that a
    // child loses its caption bar and sizing frame and a top-level window
    // gets them back. Whether it is shown or enabled stays as it is.
    const DWORD kept = WS_VISIBLE | WS_DISABLED;
    const auto newStyle = static_cast<LONG_PTR>((p.Style & ~kept) | (style & kept));
    const UINT flags = SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (child) {
        // The styles first: a window that becomes a child must be one when it gets its parent.
        SetWindowLongPtrA(FHandle, GWL_STYLE, newStyle);
        SetWindowLongPtrA(FHandle, GWL_EXSTYLE, static_cast<LONG_PTR>(p.ExStyle));
        ::SetParent(FHandle, parent);
        SetWindowPos(FHandle, nullptr, p.X, p.Y, p.Width, p.Height, flags | SWP_NOZORDER);
    } else {
        // Where it stands on the screen now, above the program's other windows.
        RECT r{};
        GetWindowRect(FHandle, &r);
        ::SetParent(FHandle, nullptr);
        SetWindowLongPtrA(FHandle, GWL_STYLE, newStyle);
        SetWindowLongPtrA(FHandle, GWL_EXSTYLE, static_cast<LONG_PTR>(p.ExStyle));
        // A top-level window's owner, which keeps it above that window.
        SetWindowLongPtrA(FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(p.WndParent));
        SetWindowPos(FHandle, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
    }
}

bool TWinControl::ContainsControl(const TControl *control) const
{
    for (const TControl *c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

TControl *TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const
{
    for (std::size_t i = FControls.size(); i-- > 0;) {
        TControl *c = FControls[i];
        if (dynamic_cast<TWinControl *>(c))
            continue;
        if (!c->Visible() || !(c->Enabled() || allowDisabled))
            continue;
        if (c->BoundsRect().Contains(p) &&
            c->Perform(CM_HITTEST, 0, MAKELPARAM(p.X - c->Left(), p.Y - c->Top())) != 0)
            return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage &m)
{
    // By index against a changing list: a handler may free a control, or
    // this one.
    TLifeGuard alive(this);
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->WindowProc(m);
        if (m.Result != 0 || !alive)
            return;
    }
}

void TWinControl::NotifyControls(UINT msg)
{
    for (std::size_t i = 0; i < FControls.size(); ++i)
        FControls[i]->Perform(msg);
}

void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl *control)
{
    if (IsDestroying())
        return;
    // A minimised window has no client area: aligned children placed in it
    // would shrink to nothing and keep that size once it is restored. The
    // restore's own WM_SIZE aligns them again.
    if (FAlignLevel != 0 || IsLoading() || (HandleAllocated() && IsIconic(WindowHandle()))) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    // A handler run by the alignment (a resize) may ask for another one, for
    // example by freeing a child; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        FControlState.Exclude(csAlignmentNeeded);
        DisableAlign();
        TRect r = GetClientRect();
        AlignControls(control, r);
        --FAlignLevel;
        if (!FControlState.Contains(csAlignmentNeeded))
            break;
        control = nullptr;
    }
    FControlState.Exclude(csAlignmentNeeded);
}

void TWinControl::AdjustClientRect(TRect &) {}

void TWinControl::AlignControls(TControl *, TRect &rect)
{
    TRect client = GetClientRect();
    TSize clientSize{client.Width(), client.Height()};
    AdjustClientRect(rect);
    std::vector<TAlignItem> items;
    std::vector<TControl *> aligned;
    for (TControl *c : FControls) {
        if (c->FAlign == alNone)
            continue;
        items.push_back({c->FAlign, c->BoundsRect(), c->FConstraints, c->FVisible});
        aligned.push_back(c);
    }
    AlignItems(rect, items);
    for (std::size_t i = 0; i < aligned.size(); ++i) {
        TControl *c = aligned[i];
        // A resize handler of an earlier child may have freed or moved this one.
        if (!items[i].Visible || std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        const TRect &b = items[i].Bounds;
        c->FAnchoring = true;
        c->SetBounds(b.Left, b.Top, b.Width(), b.Height());
        c->FAnchoring = false;
    }
    // Anchored children follow a change of the client size.
    if (clientSize != FLastClientSize) {
        for (std::size_t i = 0; i < FControls.size(); ++i) {
            TControl *c = FControls[i];
            if (c->FAlign != alNone || c->FAnchors == DefaultAnchors || c->FAnchorParentSize.cx <= 0)
                continue;
            TRect b = AnchorBounds(c->FAnchorOrigin, c->FAnchors, c->FAnchorParentSize, clientSize);
            c->FAnchoring = true;
            c->SetBounds(b.Left, b.Top, b.Width(), b.Height());
            c->FAnchoring = false;
        }
        FLastClientSize = clientSize;
    }
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    if (!FHandle && Parent() && Parent()->HandleAllocated())
        CreateHandle();
    Realign();
}

void TWinControl::SetTabStop(bool value)
{
    if (value == FTabStop)
        return;
    FTabStop = value;
    if (FHandle) {
        LONG style = GetWindowLongA(FHandle, GWL_STYLE);
        SetWindowLongA(FHandle, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto &list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!Parent())
        return;
    auto &list = Parent()->FTabList;
    std::erase(list, this);
    value = std::clamp(value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + value, this);
}

bool TWinControl::CanFocus() const
{
    const TCustomForm *form = GetParentForm(this);
    if (!form)
        return false;
    for (const TControl *c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
        if (c == form)
            break;
    }
    return true;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus()
{
    if (TCustomForm *form = GetParentForm(this); form && form != this)
        form->FocusControl(this);
    else if (HandleAllocated() && IsWindowVisible(FHandle))
        ::SetFocus(FHandle);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl *> &list) const
{
    for (TWinControl *c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl *TWinControl::FindNextControl(TWinControl *current, bool goForward, bool checkTabStop,
                                          bool checkParent)
{
    std::vector<TWinControl *> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    int n = static_cast<int>(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    int start = it == list.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - list.begin());
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl *c = list[static_cast<std::size_t>(i)];
        if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus())
            return c;
        if (i == start)
            break;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl *current, bool goForward, bool checkTabStop)
{
    if (TWinControl *next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::SelectFirst()
{
    TCustomForm *form = GetParentForm(this);
    if (!form)
        return;
    TWinControl *c = FindNextControl(nullptr, true, true, false);
    if (!c)
        c = FindNextControl(nullptr, true, false, false);
    if (c)
        c->SetFocus();
}

TRect TWinControl::GetClientRect() const
{
    if (FHandle) {
        RECT r;
        ::GetClientRect(FHandle, &r);
        return ToTRect(r);
    }
    return TControl::GetClientRect();
}

TPoint TWinControl::ClientOrigin() const
{
    if (FHandle) {
        POINT p{0, 0};
        ::ClientToScreen(FHandle, &p);
        return {p.x, p.y};
    }
    return TControl::ClientOrigin();
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    TSize size = ConstrainSize({width, height}, Constraints());
    width = size.cx;
    height = size.cy;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    if (FHandle) {
        // The window tells us its new bounds (WM_WINDOWPOSCHANGED), so that
        // handlers see the old ones until then, as with a resize by the user.
        if (!Survives(this, [&] {
                SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
            }))
            return; // a resize handler freed the control
        if (FLeft != left || FTop != top || FWidth != width || FHeight != height)
            UpdateBoundsFields(left, top, width, height); // a hidden top-level window may not report
    } else {
        bool resized = width != FWidth || height != FHeight;
        UpdateBoundsFields(left, top, width, height);
        if (resized)
            Realign();
    }
}

void TWinControl::UpdateBoundsFromWindow()
{
    if (!FHandle)
        return;
    RECT r;
    GetWindowRect(FHandle, &r);
    if (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD) {
        HWND parent = GetParent(FHandle);
        if (parent)
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    }
    if (r.left != FLeft || r.top != FTop || r.right - r.left != FWidth || r.bottom - r.top != FHeight)
        UpdateBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
    else
        Realign();
}

void TWinControl::Invalidate()
{
    if (FHandle)
        InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update()
{
    if (FHandle)
        UpdateWindow(FHandle);
}

bool TWinControl::Showing() const
{
    if (!FVisible)
        return false;
    if (Parent())
        return Parent()->Showing();
    return FHandle && IsWindowVisible(FHandle);
}

std::string TWinControl::GetText() const
{
    if (!FHandle)
        return FText;
    int n = GetWindowTextLengthA(FHandle);
    std::string s(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    int got = GetWindowTextA(FHandle, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(got, 0)));
    return s;
}

void TWinControl::PaintWindow(HDC dc)
{
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl *first)
{
    std::size_t start = 0;
    if (first) {
        auto it = std::find(FControls.begin(), FControls.end(), first);
        if (it != FControls.end())
            start = static_cast<std::size_t>(it - FControls.begin());
    }
    for (std::size_t i = start; i < FControls.size(); ++i) {
        TControl *c = FControls[i];
        if (dynamic_cast<TWinControl *>(c) || !c->Visible() || c->Width() <= 0 || c->Height() <= 0)
            continue;
        RECT box{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
        if (!RectVisible(dc, &box))
            continue;
        int saved = SaveDC(dc);
        POINT org;
        GetViewportOrgEx(dc, &org);
        SetViewportOrgEx(dc, org.x + c->Left(), org.y + c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        RestoreDC(dc, saved);
    }
}

void TWinControl::PaintHandler(TMessage &m)
{
    PAINTSTRUCT ps{};
    HWND wnd = FHandle;
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    bool own = dc == nullptr;
    if (own)
        dc = BeginPaint(wnd, &ps);
    int saved = SaveDC(dc);
    // Opaque windowless children cover their part of the window's own painting.
    for (TControl *c : FControls)
        if (!dynamic_cast<TWinControl *>(c) && c->Visible() && c->ControlStyle().Contains(csOpaque))
            ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    // A handler run while painting may free the control.
    TLifeGuard alive(this);
    try {
        PaintWindow(dc);
    } catch (...) {
        RestoreDC(dc, saved);
        if (own)
            EndPaint(wnd, &ps);
        throw;
    }
    RestoreDC(dc, saved);
    try {
        if (alive)
            PaintControls(dc, nullptr);
    } catch (...) {
        if (own)
            EndPaint(wnd, &ps);
        throw;
    }
    if (own)
        EndPaint(wnd, &ps);
}

bool TWinControl::IsControlMouseMsg(TMessage &m)
{
    TControl *target = nullptr;
    if (GetCapture() == FHandle) {
        TControl *captured = GetCaptureControl();
        if (captured && captured->Parent() == this)
            target = captured;
    } else {
        target = ControlAtPos({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
    }
    if (!target || target == this)
        return false;
    LPARAM lp = MAKELPARAM(GET_X_LPARAM(m.LParam) - target->Left(), GET_Y_LPARAM(m.LParam) - target->Top());
    m.Result = target->Perform(m.Msg, m.WParam, lp);
    return true;
}

bool TWinControl::ReflectToChild(TMessage &m)
{
    HWND child = nullptr;
    switch (m.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        child = reinterpret_cast<HWND>(m.LParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR *>(m.LParam)->hwndFrom;
        break;
    case WM_DRAWITEM: {
        auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(m.LParam);
        if (dis->CtlType != ODT_MENU)
            child = dis->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(m.LParam);
        if (mis->CtlType == ODT_MENU)
            break;
        if (FHandle)
            child = GetDlgItem(FHandle, static_cast<int>(mis->CtlID));
        if (!FindControl(child))
            if (TWinControl *creating = ChildBeingCreated()) {
                // Sent while the child's window is being made, before it is attached.
                m.Result = creating->Perform(CN_MEASUREITEM, m.WParam, m.LParam);
                return true;
            }
        break;
    }
    case WM_COMPAREITEM:
        child = reinterpret_cast<COMPAREITEMSTRUCT *>(m.LParam)->hwndItem;
        break;
    case WM_DELETEITEM:
        child = reinterpret_cast<DELETEITEMSTRUCT *>(m.LParam)->hwndItem;
        break;
    default:
        return false;
    }
    TWinControl *control = FindControl(child);
    if (!control || control == this)
        return false;
    m.Result = control->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
    return true;
}

TWinControl *TWinControl::ChildBeingCreated() const
{
    for (TControl *c : FControls)
        if (auto *win = dynamic_cast<TWinControl *>(c); win && win->FControlState.Contains(csCreating))
            return win;
    return nullptr;
}

void TWinControl::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_SETFOCUS:
        WmSetFocus(m);
        return;
    case WM_KILLFOCUS:
        DefaultHandler(m);
        return;
    case WM_PAINT:
        PaintHandler(m);
        return;
    case WM_PRINTCLIENT:
        WmPrintClient(m);
        return;
    case WM_ERASEBKGND:
        WmEraseBkgnd(m);
        return;
    case WM_SIZE:
        WmSize(m);
        return;
    case WM_WINDOWPOSCHANGED:
        WmWindowPosChanged(m);
        return;
    case WM_SETCURSOR:
        WmSetCursor(m);
        return;
    case WM_MOUSELEAVE:
        WmMouseLeave(m);
        return;
    case CM_MOUSEWHEEL:
        // The wheel turned over this control while another may have the
        // focus: the control scrolls itself as if it had it.
        m.Result = HandleAllocated() ? (SendMessageA(WindowHandle(), WM_MOUSEWHEEL, m.WParam, m.LParam), 1) : 0;
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
        WmKey(m);
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
    case CN_CHAR:
    case CN_SYSCHAR:
        RouteDialogKey(*this, m);
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED:
        Broadcast(m);
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_ENABLEDCHANGED:
        CmEnabledChanged(m);
        return;
    case CM_VISIBLECHANGED:
        CmVisibleChanged(m);
        return;
    case CM_COLORCHANGED:
        CmColorChanged(m);
        return;
    case CM_FONTCHANGED:
        CmFontChanged(m);
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case WM_SYSCOLORCHANGE:
        // The system tells top-level windows only; every control hears of it.
        DefaultHandler(m);
        Perform(CM_SYSCOLORCHANGE);
        return;
    case CM_SYSCOLORCHANGE:
        NotifyControls(CM_SYSCOLORCHANGE);
        return;
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    default:
        break;
    }
    if (MouseHandler(m) || ReflectToChild(m))
        return;
    TControl::WndProc(m);
}

void TWinControl::WmSetFocus(TMessage &m)
{
    // The form itself taking the focus counts too: its controls hear that
    // no control of theirs has it. Their exit and enter handlers may free this one.
    TLifeGuard alive(this);
    if (TCustomForm *form = GetParentForm(this))
        if (!form->SetFocusedControl(this) || !alive)
            return;
    DefaultHandler(m);
}

void TWinControl::WmPrintClient(TMessage &m)
{
    if (m.LParam & PRF_CLIENT) {
        TMessage paint{WM_PAINT, m.WParam, 0, 0};
        PaintHandler(paint);
    }
}

void TWinControl::WmEraseBkgnd(TMessage &m)
{
    RECT r;
    ::GetClientRect(FHandle, &r);
    FBrush.SetColor(FColor);
    ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, FBrush.Handle());
    m.Result = 1;
}

void TWinControl::WmSize(TMessage &m)
{
    TLifeGuard alive(this);
    DefaultHandler(m);
    if (alive)
        Realign();
}

void TWinControl::WmWindowPosChanged(TMessage &m)
{
    TLifeGuard alive(this);
    DefaultHandler(m);
    auto *wp = reinterpret_cast<WINDOWPOS *>(m.LParam);
    if (alive && (!(wp->flags & SWP_NOSIZE) || !(wp->flags & SWP_NOMOVE)))
        UpdateBoundsFromWindow();
}

void TWinControl::WmSetCursor(TMessage &m)
{
    if (LOWORD(m.LParam) == HTCLIENT && reinterpret_cast<HWND>(m.WParam) == FHandle) {
        POINT p;
        GetCursorPos(&p);
        TPoint local = ScreenToClient({p.x, p.y});
        TControl *c = ControlAtPos(local);
        TCursor cursor = c ? c->Cursor() : Cursor();
        if (cursor == crDefault && c)
            cursor = Cursor();
        if (cursor != crDefault) {
            ::SetCursor(CursorHandle(cursor));
            m.Result = 1;
            return;
        }
    }
    DefaultHandler(m);
}

void TWinControl::WmMouseLeave(TMessage &m)
{
    TLifeGuard alive(this);
    if (Application)
        Application->MouseLeftWindow(this);
    if (alive)
        DefaultHandler(m);
}

void TWinControl::WmKey(TMessage &m)
{
    // A key handler may free the control, which then counts as handled.
    bool handled = false;
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        handled = DoKeyDown(m);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        handled = DoKeyUp(m);
        break;
    default:
        handled = DoKeyPress(m);
        break;
    }
    if (!handled)
        DefaultHandler(m);
}

void TWinControl::CmEnabledChanged(TMessage &)
{
    if (!FEnabled && Parent())
        if (TCustomForm *form = GetParentForm(this))
            form->DefocusControl(this, false);
    if (FHandle)
        EnableWindow(FHandle, FEnabled);
    Invalidate();
}

void TWinControl::CmVisibleChanged(TMessage &)
{
    if (FVisible && FChildWindowsLater)
        MakeChildWindows();
    if (FHandle && Parent())
        UpdateShowing();
    else if (FVisible && Parent() && Parent()->HandleAllocated())
        CreateHandle();
    if (!FVisible && Parent())
        if (TCustomForm *form = GetParentForm(this))
            form->DefocusControl(this, false);
}

void TWinControl::CmColorChanged(TMessage &)
{
    FBrush.SetColor(FColor);
    Invalidate();
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CmFontChanged(TMessage &)
{
    if (FHandle)
        SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), 0);
    Invalidate();
    NotifyControls(CM_PARENTFONTCHANGED);
}

bool TWinControl::MouseHandler(TMessage &m)
{
    // Mouse messages over a windowless child are its own; the wheel goes to
    // the window with the focus.
    if (m.Msg < WM_MOUSEFIRST || m.Msg > WM_MOUSELAST || m.Msg == WM_MOUSEWHEEL || m.Msg == WM_MOUSEHWHEEL)
        return false;
    if (IsControlMouseMsg(m))
        return true;
    if (m.Msg == WM_MOUSEMOVE && FHandle) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, FHandle, 0};
        TrackMouseEvent(&tme);
    }
    return false;
}

void TWinControl::DefaultHandler(TMessage &m)
{
    if (m.Msg >= CN_BASE && m.Msg < CN_BASE + 0x400) {
        // A reflected notification nobody handled.
        UINT original = m.Msg - CN_BASE;
        if (original >= WM_CTLCOLORMSGBOX && original <= WM_CTLCOLORSTATIC) {
            HDC dc = reinterpret_cast<HDC>(m.WParam);
            SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font().Color())));
            SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FColor)));
            FBrush.SetColor(FColor);
            m.Result = reinterpret_cast<LRESULT>(FBrush.Handle());
        }
        return;
    }
    if (m.Msg >= CM_BASE && m.Msg < CN_BASE) {
        TControl::DefaultHandler(m);
        return;
    }
    if (FHandle && FHooked) {
        m.Result = CallOwnWndProc(FHandle, m.Msg, m.WParam, m.LParam);
        return;
    }
    if (FHandle && FDefWndProc) {
        m.Result = CallWindowProcA(FDefWndProc, FHandle, m.Msg, m.WParam, m.LParam);
        return;
    }
    TControl::DefaultHandler(m);
}

namespace {

// The keyboard's shift state, with Alt also taken from the message (a key
// message posted by a test or another program does not change the key state).
TShiftState KeyShiftState(const TMessage &m)
{
    TShiftState s = KeyboardShiftState();
    if (m.LParam & (1 << 29))
        s.Include(ssAlt);
    return s;
}

} // namespace

bool TWinControl::PreviewThenHandle(TMessage &m, bool (TWinControl::*formPreview)(TMessage &),
                                    const std::function<bool(TMessage &)> &handle)
{
    TLifeGuard alive(this);
    TCustomForm *form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && (form->*formPreview)(m))
        return true;
    if (!alive)
        return true;
    bool consumed = handle(m);
    // A handler that freed the control has consumed the key.
    return consumed || !alive;
}

bool TWinControl::VirtualKey(TMessage &m, bool (TWinControl::*formPreview)(TMessage &),
                             void (TWinControl::*handler)(WORD &, TShiftState))
{
    return PreviewThenHandle(m, formPreview, [this, handler](TMessage &k) {
        WORD key = static_cast<WORD>(k.WParam);
        (this->*handler)(key, KeyShiftState(k));
        k.WParam = key;
        return key == 0;
    });
}

bool TWinControl::DoKeyDown(TMessage &m)
{
    return VirtualKey(m, &TWinControl::DoKeyDown, &TWinControl::KeyDown);
}

bool TWinControl::DoKeyUp(TMessage &m) { return VirtualKey(m, &TWinControl::DoKeyUp, &TWinControl::KeyUp); }

TTypedChar TWinControl::TypedChar(const TMessage &m) const
{
    return TTypedChar(m.WParam, FHandle && IsWindowUnicode(FHandle));
}

bool TWinControl::DoKeyPress(TMessage &m)
{
    // Converted once: the form's preview and every handler see the same
    // character of the code page, and one they leave alone goes on as typed.
    const TTypedChar typed = TypedChar(m);
    char key = typed.Key();
    if (HandleKeyPress(key))
        return true;
    m.WParam = typed.After(key);
    return false;
}

bool TWinControl::HandleKeyPress(char &key)
{
    TLifeGuard alive(this);
    TCustomForm *form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->HandleKeyPress(key))
        return true;
    if (!alive)
        return true;
    KeyPress(key);
    // A handler that freed the control has consumed the key.
    return key == 0 || !alive;
}

void TWinControl::KeyDown(WORD &key, TShiftState shift) { Fire(OnKeyDown, this, key, shift); }
void TWinControl::KeyUp(WORD &key, TShiftState shift) { Fire(OnKeyUp, this, key, shift); }
void TWinControl::KeyPress(char &key) { Fire(OnKeyPress, this, key); }
void TWinControl::DoEnter() { Fire(OnEnter, this); }
void TWinControl::DoExit() { Fire(OnExit, this); }

} // namespace corvale
