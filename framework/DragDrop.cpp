#include "framework/DragDrop.h"

#include "framework/Application.h"
#include "framework/DockForm.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>

namespace corvale {

namespace {

// Where a control stands on the screen.
TRect ScreenBounds(const TControl *c)
{
    if (auto *win = dynamic_cast<const TWinControl *>(c); win && win->HandleAllocated()) {
        RECT r;
        GetWindowRect(win->WindowHandle(), &r);
        return ToTRect(r);
    }
    if (!c->Parent())
        return c->BoundsRect();
    const TPoint o = c->Parent()->ClientToScreen({c->Left(), c->Top()});
    return Bounds(o.X, o.Y, c->Width(), c->Height());
}

TPoint CursorPos()
{
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

// Inverts a frame of the given width on the screen through a halftone
// brush; drawing it twice gives the screen back.
void InvertScreenFrame(const TRect &r, int width)
{
    static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH brush = CreatePatternBrush(bits);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, brush);
    const int w = std::min({width, r.Width() / 2, r.Height() / 2});
    if (w > 0) {
        PatBlt(dc, r.Left, r.Top, r.Width(), w, PATINVERT);
        PatBlt(dc, r.Left, r.Bottom - w, r.Width(), w, PATINVERT);
        PatBlt(dc, r.Left, r.Top + w, w, r.Height() - 2 * w, PATINVERT);
        PatBlt(dc, r.Right - w, r.Top + w, w, r.Height() - 2 * w, PATINVERT);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(brush);
    DeleteObject(bits);
}

} // namespace

// ---- drag objects -----------------------------------------------------------

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) { return Accepted ? crDrag : crNoDrop; }

void TBaseDragControlObject::EndDrag(TObject *Target, int X, int Y) { FControl->DoEndDrag(Target, X, Y); }

TCursor TDragControlObject::GetDragCursor(bool Accepted, int, int)
{
    return Accepted ? Control()->DragCursor() : crNoDrop;
}

TDragDockObject::TDragDockObject(TControl *AControl) : TBaseDragControlObject(AControl)
{
    FStartRect = FDockRect = ScreenBounds(AControl);
}

TDragDockObject::~TDragDockObject() { EraseDragDockImage(); }

void TDragDockObject::EndDrag(TObject *Target, int X, int Y) { Control()->DoEndDock(Target, X, Y); }

void TDragDockObject::DrawDragDockImage()
{
    EraseDragDockImage();
    FShownRect = FDockRect;
    FShownWidth = FrameWidth();
    InvertScreenFrame(FShownRect, FShownWidth);
    FShown = true;
}

void TDragDockObject::EraseDragDockImage()
{
    if (!FShown)
        return;
    FShown = false;
    InvertScreenFrame(FShownRect, FShownWidth);
}

// ---- the capture window -----------------------------------------------------

// The hidden window that holds the mouse while a drag goes on. It is a
// control of the layer so that the application routes keys to it while it
// has the capture (Escape cancels).
class TDragCaptureWindow : public TWinControl {
public:
    TDragCaptureWindow() : TWinControl(nullptr) {}

protected:
    void CreateParams(TCreateParams &p) override
    {
        TWinControl::CreateParams(p);
        p.Style = WS_POPUP;
        p.ExStyle = WS_EX_TOOLWINDOW;
        p.WndParent = nullptr;
        p.WinClassName = "CorvaleDragCapture";
        p.X = p.Y = p.Width = p.Height = 0;
    }
    void WndProc(TMessage &m) override;
};

// ---- the manager ------------------------------------------------------------

// One drag from its beginning to its end. Kept alive by whoever runs its
// handlers, so that a drag the manager has dropped (its control went away)
// is not freed under them.
struct TDragSession {
    TDragTracker Tracker;
    TControl *Control = nullptr;
    TDragKind Kind = dkDrag;
    TDragObject *Object = nullptr;
    std::unique_ptr<TDragObject> Owned; // a drag object the manager made
    bool Abandoned = false;             // the dragged control went away
    bool Ended = false;                 // dropped or cancelled (perhaps by a handler)
    int Running = 0;                    // handlers running now

    TObject *Source() const { return Owned ? static_cast<TObject *>(Control) : Object; }
    TDragDockObject *Docking() const
    {
        return Kind == dkDock ? static_cast<TDragDockObject *>(Object) : nullptr;
    }
};

class TDragManager {
public:
    static TDragManager &Instance()
    {
        static TDragManager manager;
        return manager;
    }

    TDragSession *Session() const { return FSession.get(); }

    void Begin(TControl *control, bool immediate, int threshold);
    void PointerMoved(TPoint screen);
    // The button went up (drop) or the drag was called off.
    void Finish(bool drop);
    void CaptureLost(HWND newCapture);
    void ControlFreed(TControl *control);

    // Moves a control into a site once the site it leaves agreed.
    static bool DockInto(TControl *control, TWinControl *site, TDragDockObject &source);
    // A control is going away: its drag ends, it leaves its site, and the
    // controls docked in it forget it.
    static void ControlGoing(TControl *control);

private:
    TControl *FindDragTarget(TPoint screen) const;
    TWinControl *FindDockSite(const std::shared_ptr<TDragSession> &s, TPoint screen);
    // Tells the controls what the rules say; false once the drag was
    // abandoned, or (unless these are its last notes) ended meanwhile.
    bool Run(const std::shared_ptr<TDragSession> &s, const std::vector<TDragNote> &notes, bool last = false);
    void TakeCapture();
    void ReleaseDragCapture();
    // Leaves the target of an abandoned drag, once no handler of it runs.
    void EndAbandoned(const std::shared_ptr<TDragSession> &s);

    std::shared_ptr<TDragSession> FSession;
    TDragCaptureWindow *FWindow = nullptr;
    bool FChangingCapture = false;
};

void TDragCaptureWindow::WndProc(TMessage &m)
{
    TDragManager &manager = TDragManager::Instance();
    switch (m.Msg) {
    case WM_MOUSEMOVE: {
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        ::ClientToScreen(WindowHandle(), &p);
        manager.PointerMoved({p.x, p.y});
        return;
    }
    case WM_LBUTTONUP: {
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        ::ClientToScreen(WindowHandle(), &p);
        manager.PointerMoved({p.x, p.y});
        manager.Finish(true);
        return;
    }
    case CN_KEYDOWN:
        if (m.WParam == VK_ESCAPE && manager.Session()) {
            manager.Finish(false);
            m.Result = 1;
        }
        return;
    case CN_SYSKEYDOWN:
    case CN_CHAR:
    case CN_SYSCHAR:
    case CN_KEYUP:
        return;
    case WM_CAPTURECHANGED:
        manager.CaptureLost(reinterpret_cast<HWND>(m.LParam));
        return;
    case WM_CANCELMODE:
        if (manager.Session())
            manager.Finish(false);
        return;
    default:
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST)
            return;
        TWinControl::WndProc(m);
    }
}

void TDragManager::TakeCapture()
{
    if (!FWindow)
        FWindow = new TDragCaptureWindow; // lives as long as the program, like the timers' window
    FChangingCapture = true;
    SetCapture(FWindow->Handle());
    FChangingCapture = false;
}

void TDragManager::ReleaseDragCapture()
{
    if (!FWindow || GetCapture() != FWindow->WindowHandle())
        return;
    FChangingCapture = true;
    ReleaseCapture();
    FChangingCapture = false;
}

void TDragManager::Begin(TControl *control, bool immediate, int threshold)
{
    if (FSession || !control || control->IsDestroying())
        return;
    auto s = std::make_shared<TDragSession>();
    s->Control = control;
    s->Kind = control->DragKind();
    FSession = s;
    TLifeGuard alive(control);
    // The start handlers may supply the drag object (and may free the control).
    ++s->Running;
    if (s->Kind == dkDock) {
        TDragDockObject *dock = nullptr;
        RunHandler(control, [&] { control->DoStartDock(dock); });
        s->Object = dock;
    } else {
        TDragObject *object = nullptr;
        RunHandler(control, [&] { control->DoStartDrag(object); });
        s->Object = object;
    }
    --s->Running;
    if (s->Abandoned || !alive || FSession != s) {
        if (FSession == s)
            FSession.reset();
        return;
    }
    if (!s->Object) {
        if (s->Kind == dkDock)
            s->Owned = std::make_unique<TDragDockObject>(control);
        else
            s->Owned = std::make_unique<TDragControlObject>(control);
        s->Object = s->Owned.get();
    }
    const TPoint start = CursorPos();
    if (TDragDockObject *dock = s->Docking()) {
        // It floats with the size it had before a site sized it.
        const TRect now = ScreenBounds(control);
        dock->FStartPos = start;
        dock->FStartRect = Bounds(now.Left, now.Top, control->UndockWidth(), control->UndockHeight());
        dock->FDockRect = dock->FStartRect;
        dock->FFloating = true;
    }
    s->Object->FDragPos = start;
    s->Tracker.Begin(immediate, start, threshold < 0 ? SystemDragThreshold() : TSize{threshold, threshold});
    // The press that began the drag will not come back up to the control.
    control->FControlState.Exclude(csLButtonDown).Exclude(csClicked);
    TakeCapture();
    if (immediate)
        PointerMoved(start);
}

TControl *TDragManager::FindDragTarget(TPoint screen) const
{
    HWND wnd = WindowFromPoint(ToPOINT(screen));
    TWinControl *win = nullptr;
    const HWND desktop = GetDesktopWindow();
    // A native part of a control (the edit of a combo box) stands for the control.
    for (HWND w = wnd; w && w != desktop && !win; w = GetAncestor(w, GA_PARENT))
        win = TWinControl::FindControl(w);
    if (!win || win == FWindow || !win->Enabled())
        return nullptr;
    // A control without a window of its own takes the drag over its part of its parent.
    if (TControl *inner = win->ControlAtPos(win->ScreenToClient(screen)))
        return inner;
    return win;
}

namespace {

struct TSiteWalk {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM data)
{
    reinterpret_cast<TSiteWalk *>(data)->windows.push_back(wnd);
    return TRUE;
}

// Parents between a window and its top-level window.
int WindowDepth(HWND wnd)
{
    int depth = 0;
    const HWND desktop = GetDesktopWindow();
    for (HWND w = GetAncestor(wnd, GA_PARENT); w && w != desktop; w = GetAncestor(w, GA_PARENT))
        ++depth;
    return depth;
}

} // namespace

TWinControl *TDragManager::FindDockSite(const std::shared_ptr<TDragSession> &s, TPoint screen)
{
    TControl *client = s->Control;
    auto *clientWin = dynamic_cast<TWinControl *>(client);
    // The program's windows from the front, each with its child windows
    // (the forms of a multiple-document window included).
    std::vector<std::pair<HWND, int>> windows;
    const DWORD thread = GetCurrentThreadId();
    int z = 0;
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
        if (GetWindowThreadProcessId(top, nullptr) != thread || !IsWindowVisible(top))
            continue;
        TSiteWalk walk;
        walk.windows.push_back(top);
        EnumChildWindows(top, &CollectWindow, reinterpret_cast<LPARAM>(&walk));
        for (HWND w : walk.windows)
            windows.emplace_back(w, z);
        ++z;
    }
    std::vector<TDockSiteCandidate> candidates;
    for (const auto &[wnd, order] : windows) {
        TWinControl *site = TWinControl::FindControl(wnd);
        if (!site || site == FWindow || !site->DockSite() || !site->Showing() || !site->Enabled() ||
            !IsWindowEnabled(wnd))
            continue;
        // Not into itself, nor into one of its own controls.
        if (site == client || (clientWin && clientWin->ContainsControl(site)))
            continue;
        TDockSiteCandidate c;
        c.Site = static_cast<TControl *>(site);
        c.ZOrder = order;
        c.Depth = WindowDepth(wnd);
        c.CanDock = true;
        TLifeGuard siteAlive(site);
        ++s->Running;
        RunHandler(site, [&] { site->GetSiteInfo(client, c.InfluenceRect, screen, c.CanDock); });
        --s->Running;
        if (s->Abandoned)
            return nullptr;
        if (siteAlive)
            candidates.push_back(c);
    }
    return static_cast<TWinControl *>(
        static_cast<TControl *>(const_cast<void *>(ChooseDockSite(candidates, screen))));
}

void TDragManager::PointerMoved(TPoint screen)
{
    std::shared_ptr<TDragSession> s = FSession;
    // A handler that runs a message loop of its own sees no further moves.
    if (!s || s->Running > 0)
        return;
    TDragDockObject *dock = s->Docking();
    TControl *target = nullptr;
    // Targets are looked for (and dock sites asked) only once the drag follows the pointer.
    if (s->Tracker.Follows(screen)) {
        target = dock ? static_cast<TControl *>(FindDockSite(s, screen)) : FindDragTarget(screen);
        if (s->Abandoned)
            return;
    }
    const std::vector<TDragNote> notes = s->Tracker.MoveTo(screen, target);
    if (s->Tracker.Phase() != TDragTracker::phDragging)
        return;
    s->Object->FDragPos = screen;
    s->Object->FDragTarget = target;
    s->Object->FDragTargetPos = target ? target->ScreenToClient(screen) : screen;
    if (dock) {
        // Floating unless a site places the control (its DockOver says where).
        dock->FFloating = true;
        dock->FDockRect = FloatingDockRect(dock->FStartRect, dock->FStartPos, screen);
    }
    if (!Run(s, notes))
        return;
    const TPoint local = s->Object->FDragTargetPos;
    if (dock) {
        if (!s->Tracker.Target() || !s->Tracker.Accepted()) {
            dock->FFloating = true;
            dock->FDockRect = FloatingDockRect(dock->FStartRect, dock->FStartPos, screen);
        }
        dock->DrawDragDockImage();
    }
    ::SetCursor(CursorHandle(s->Object->GetDragCursor(s->Tracker.Accepted(), local.X, local.Y)));
}

bool TDragManager::Run(const std::shared_ptr<TDragSession> &s, const std::vector<TDragNote> &notes, bool last)
{
    for (const TDragNote &note : notes) {
        auto *target = static_cast<TControl *>(const_cast<void *>(note.Target));
        const TPoint local = target ? target->ScreenToClient(s->Object->FDragPos) : s->Object->FDragPos;
        TLifeGuard targetAlive(target);
        bool accept = false;
        ++s->Running;
        switch (note.Kind) {
        case dnOver:
            if (TDragDockObject *dock = s->Docking()) {
                auto *site = static_cast<TWinControl *>(target);
                dock->FFloating = false;
                accept = true;
                RunHandler(site, [&] { site->DockOver(dock, local.X, local.Y, note.State, accept); });
            } else {
                RunHandler(target,
                           [&] { target->DragOver(s->Source(), local.X, local.Y, note.State, accept); });
            }
            break;
        case dnDrop:
            s->Object->FDropped = true;
            if (TDragDockObject *dock = s->Docking()) {
                RunHandler(target, [&] { DockInto(s->Control, static_cast<TWinControl *>(target), *dock); });
            } else {
                RunHandler(target, [&] { target->DragDrop(s->Source(), local.X, local.Y); });
            }
            break;
        case dnEnd:
            // The end belongs to the dragged control: told only while it lives.
            if (!s->Abandoned)
                RunHandler(s->Control, [&] { s->Object->EndDrag(target, local.X, local.Y); });
            break;
        }
        --s->Running;
        if (s->Abandoned) {
            EndAbandoned(s);
            return false;
        }
        // A handler ended the drag (a modal window takes the mouse): the rest is for nobody.
        if (s->Ended && !last)
            return false;
        if (!targetAlive)
            s->Tracker.ForgetTarget(target);
        else if (note.Kind == dnOver && note.State != dsDragLeave)
            s->Tracker.SetAccepted(accept);
    }
    return true;
}

void TDragManager::Finish(bool drop)
{
    std::shared_ptr<TDragSession> s = FSession;
    if (!s)
        return;
    TDragDockObject *dock = s->Docking();
    const bool dragging = s->Tracker.Phase() == TDragTracker::phDragging;
    // A docking drag let go where no site takes it floats the control there.
    const bool floatIt = dock && drop && dragging && (!s->Tracker.Target() || !s->Tracker.Accepted());
    const TRect floatRect =
        dock ? FloatingDockRect(dock->FStartRect, dock->FStartPos, s->Object->FDragPos) : TRect{};
    std::vector<TDragNote> notes = drop ? s->Tracker.Release() : s->Tracker.Cancel();
    // The drag is over for everyone before its handlers run: they may begin another.
    FSession.reset();
    s->Ended = true;
    s->Object->FCancelling = !drop;
    if (dock)
        dock->EraseDragDockImage();
    ReleaseDragCapture();
    ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (floatIt) {
        // Floating comes before the end, which then names the floating window.
        const auto end =
            std::find_if(notes.begin(), notes.end(), [](const TDragNote &n) { return n.Kind == dnEnd; });
        std::vector<TDragNote> before(notes.begin(), end);
        if (!Run(s, before, true))
            return;
        TLifeGuard alive(s->Control);
        ++s->Running;
        RunHandler(s->Control, [&] { s->Control->ManualFloat(floatRect); });
        --s->Running;
        if (s->Abandoned || !alive)
            return;
        s->Object->FDropped = true;
        // A form floats as its own window, and so is that window.
        TControl *floating = s->Control->HostDockSite();
        if (!floating && s->Control->Floating())
            floating = s->Control;
        notes = {{dnEnd, floating, dsDragMove}};
    }
    Run(s, notes, true);
}

void TDragManager::CaptureLost(HWND newCapture)
{
    if (FChangingCapture || !FSession || (FWindow && newCapture == FWindow->WindowHandle()))
        return;
    Finish(false);
}

void TDragManager::EndAbandoned(const std::shared_ptr<TDragSession> &s)
{
    if (s->Running > 0)
        return;
    // The target is told the drag left it; the drag object stands in for
    // the control that went away.
    auto *target = static_cast<TControl *>(const_cast<void *>(s->Tracker.Target()));
    s->Tracker.Abandon();
    if (!target)
        return;
    const TPoint local = target->ScreenToClient(s->Object->FDragPos);
    bool accept = false;
    ++s->Running;
    if (TDragDockObject *dock = s->Docking()) {
        auto *site = static_cast<TWinControl *>(target);
        RunHandler(site, [&] { site->DockOver(dock, local.X, local.Y, dsDragLeave, accept); });
    } else {
        RunHandler(target, [&] { target->DragOver(s->Object, local.X, local.Y, dsDragLeave, accept); });
    }
    --s->Running;
}

void TDragManager::ControlFreed(TControl *control)
{
    std::shared_ptr<TDragSession> s = FSession;
    if (!s)
        return;
    if (s->Control != control) {
        s->Tracker.ForgetTarget(control);
        if (s->Object->FDragTarget == control)
            s->Object->FDragTarget = nullptr;
        return;
    }
    // The dragged control is going: the drag ends here, without its handlers.
    s->Abandoned = true;
    FSession.reset();
    if (TDragDockObject *dock = s->Docking())
        dock->EraseDragDockImage();
    ReleaseDragCapture();
    if (s->Tracker.Target() == control)
        s->Tracker.ForgetTarget(control);
    EndAbandoned(s);
}

bool TDragManager::DockInto(TControl *control, TWinControl *site, TDragDockObject &source)
{
    TWinControl *old = control->HostDockSite();
    if (old && old != site) {
        TLifeGuard alive(control), siteAlive(site);
        const bool allowed = old->DoUnDock(site, control);
        if (!allowed || !alive || !siteAlive)
            return false;
    }
    const TPoint p = site->ScreenToClient(source.DragPos());
    site->DockDrop(&source, p.X, p.Y);
    return true;
}

// ---- the public face --------------------------------------------------------

TDragObject *DragObject()
{
    TDragSession *s = TDragManager::Instance().Session();
    return s ? s->Object : nullptr;
}

TControl *DragControl()
{
    TDragSession *s = TDragManager::Instance().Session();
    return s ? s->Control : nullptr;
}

void CancelDrag() { TDragManager::Instance().Finish(false); }

TSize SystemDragThreshold()
{
    return {std::max(GetSystemMetrics(SM_CXDRAG), 1), std::max(GetSystemMetrics(SM_CYDRAG), 1)};
}

HCURSOR DragCursorHandle()
{
    // An arrow with a small page below its tip, 32 x 32, hot spot at the tip.
    static HCURSOR cursor = [] {
        static const char *const art[] = {
            "X",
            "XX",
            "X.X",
            "X..X",
            "X...X",
            "X....X",
            "X.....X",
            "X......X",
            "X.......X",
            "X........X",
            "X.....XXXXX",
            "X..X..X",
            "X.X X..X",
            "XX  X..X",
            "X    X..X",
            "     X..X",
            "      XX",
            "",
            "     XXXXXXX",
            "     X.....X",
            "     X.....X",
            "     X.....X",
            "     X.....X",
            "     XXXXXXX",
        };
        BYTE andMask[128], xorMask[128];
        std::fill(std::begin(andMask), std::end(andMask), BYTE(0xFF));
        std::fill(std::begin(xorMask), std::end(xorMask), BYTE(0x00));
        for (int y = 0; y < static_cast<int>(std::size(art)); ++y)
            for (int x = 0; art[y][x]; ++x) {
                const int byte = y * 4 + x / 8;
                const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
                if (art[y][x] == 'X') {
                    andMask[byte] &= static_cast<BYTE>(~bit); // black
                } else if (art[y][x] == '.') {
                    andMask[byte] &= static_cast<BYTE>(~bit); // white
                    xorMask[byte] |= bit;
                }
            }
        return CreateCursor(GetModuleHandleA(nullptr), 0, 0, 32, 32, andMask, xorMask);
    }();
    return cursor;
}

void DragDockControlFreed(TControl *control) { TDragManager::ControlGoing(control); }

void TDragManager::ControlGoing(TControl *control)
{
    Instance().ControlFreed(control);
    // It leaves the site it is docked in.
    if (TWinControl *host = control->FHostDockSite) {
        control->FHostDockSite = nullptr;
        std::erase(host->FDockClients, control);
        if (!host->IsDestroying())
            host->DoRemoveDockClient(control);
    }
    // The controls docked in it forget it.
    if (auto *site = dynamic_cast<TWinControl *>(control)) {
        for (TControl *client : site->FDockClients)
            client->FHostDockSite = nullptr;
        site->FDockClients.clear();
    }
}

// ---- TControl ---------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (IsDesigning())
        return;
    TDragManager::Instance().Begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop)
{
    if (Dragging())
        TDragManager::Instance().Finish(Drop);
}

bool TControl::Dragging() const
{
    TDragSession *s = TDragManager::Instance().Session();
    return s && s->Control == this;
}

void TControl::DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        Fire(OnDragOver, this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject *Source, int X, int Y) { Fire(OnDragDrop, this, Source, X, Y); }

void TControl::DoStartDrag(TDragObject *&DragObject) { Fire(OnStartDrag, this, DragObject); }

void TControl::DoStartDock(TDragDockObject *&DragObject) { Fire(OnStartDock, this, DragObject); }

void TControl::DoEndDrag(TObject *Target, int X, int Y) { Fire(OnEndDrag, this, Target, X, Y); }

void TControl::DoEndDock(TObject *Target, int X, int Y) { Fire(OnEndDock, this, Target, X, Y); }

bool TControl::Floating() const
{
    // A form floats as its own window; any other control in a host window.
    if (dynamic_cast<const TCustomForm *>(this))
        return !FHostDockSite && !FParent;
    return dynamic_cast<TCustomDockForm *>(FHostDockSite) != nullptr;
}

bool TControl::ManualDock(TWinControl *NewDockSite, TControl *DropControl, TAlign ControlSide)
{
    if (!NewDockSite) {
        const TRect now = ScreenBounds(this);
        return ManualFloat(Bounds(now.Left, now.Top, UndockWidth(), UndockHeight()));
    }
    if (NewDockSite == this ||
        (dynamic_cast<TWinControl *>(this) && static_cast<TWinControl *>(this)->ContainsControl(NewDockSite)))
        return false;
    TDragDockObject source(this);
    const TRect site = ScreenBounds(NewDockSite);
    const TPoint centre{(site.Left + site.Right) / 2, (site.Top + site.Bottom) / 2};
    source.FDragPos = centre;
    source.FStartPos = centre;
    source.FStartRect = ScreenBounds(this);
    source.FDockRect = source.FStartRect;
    source.FDropAlign = ControlSide;
    source.FDropOnControl = DropControl;
    source.FFloating = false;
    TLifeGuard alive(this), siteAlive(NewDockSite);
    // The site takes what its query takes, whether dragged there or not.
    TRect influence;
    bool canDock = true;
    NewDockSite->GetSiteInfo(this, influence, centre, canDock);
    if (!alive || !siteAlive || !canDock)
        return false;
    NewDockSite->PositionDockRect(&source);
    if (!alive || !siteAlive)
        return false;
    return TDragManager::DockInto(this, NewDockSite, source);
}

bool TControl::ManualFloat(const TRect &ScreenPos)
{
    if (auto *form = dynamic_cast<TCustomForm *>(this)) {
        // A form floats as its own window, with its caption bar and frame,
        // at ScreenPos.
        TLifeGuard alive(this);
        if (FHostDockSite && (!FHostDockSite->DoUnDock(nullptr, this) || !alive))
            return false;
        Dock(nullptr, ScreenPos);
        if (!alive)
            return false;
        if (Visible() && !FParent)
            form->Show();
        return true;
    }
    if (auto *host = dynamic_cast<TCustomDockForm *>(FHostDockSite); host && host->DockClientCount() == 1) {
        host->SetClientArea(ScreenPos);
        if (Visible())
            host->Show();
        return true;
    }
    TLifeGuard alive(this);
    if (FHostDockSite && (!FHostDockSite->DoUnDock(nullptr, this) || !alive))
        return false;
    auto *host = new TCustomDockForm(Application);
    Dock(host, ScreenPos);
    if (!alive)
        return false;
    if (Visible() && FHostDockSite == host)
        host->Show();
    return true;
}

void TControl::Dock(TWinControl *NewDockSite, const TRect &ARect)
{
    TWinControl *old = FHostDockSite;
    TLifeGuard alive(this);
    if (old == NewDockSite && NewDockSite) {
        NewDockSite->DoAddDockClient(this, ARect);
        return;
    }
    // The size to float with later is the one it had before a site sized it.
    const bool wasFree = !old || dynamic_cast<TCustomDockForm *>(old);
    if (wasFree && NewDockSite && !dynamic_cast<TCustomDockForm *>(NewDockSite)) {
        FUndockWidth = Width();
        FUndockHeight = Height();
    }
    FHostDockSite = NewDockSite;
    if (NewDockSite) {
        NewDockSite->FDockClients.push_back(this);
        TLifeGuard siteAlive(NewDockSite);
        NewDockSite->DoAddDockClient(this, ARect);
        if (!alive)
            return;
    } else {
        // Docked nowhere: on its own at ARect (a form, as its own window),
        // before the site it leaves frees what held it there.
        SetParent(nullptr);
        if (!alive)
            return;
        SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
    }
    if (old) {
        std::erase(old->FDockClients, this);
        if (!old->IsDestroying())
            old->DoRemoveDockClient(this);
    }
}

// ---- TWinControl ------------------------------------------------------------

void TWinControl::GetSiteInfo(TControl *Client, TRect &InfluenceRect, TPoint MousePos, bool &CanDock)
{
    InfluenceRect = InflateRect(ScreenBounds(this), 10, 10);
    Fire(OnGetSiteInfo, this, Client, InfluenceRect, MousePos, CanDock);
}

void TWinControl::PositionDockRect(TDragDockObject *Source)
{
    Source->SetDockRect(FloatingDockRect(Source->StartRect(), Source->StartPos(), Source->DragPos()));
}

void TWinControl::DockOver(TDragDockObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    TLifeGuard alive(this);
    PositionDockRect(Source);
    if (alive)
        Fire(OnDockOver, this, Source, X, Y, State, Accept);
}

void TWinControl::DockDrop(TDragDockObject *Source, int X, int Y)
{
    TLifeGuard alive(this);
    DockClient(Source, {X, Y});
    if (alive)
        Fire(OnDockDrop, this, Source, X, Y);
}

void TWinControl::DockClient(TDragDockObject *Source, TPoint)
{
    Source->Control()->Dock(this, Source->DockRect());
}

void TWinControl::DoAddDockClient(TControl *Client, const TRect &ARect)
{
    TLifeGuard alive(Client);
    Client->SetParent(this);
    if (!alive)
        return;
    const TPoint o = ScreenToClient({ARect.Left, ARect.Top});
    Client->SetBounds(o.X, o.Y, ARect.Width(), ARect.Height());
}

bool TWinControl::DoUnDock(TWinControl *NewTarget, TControl *Client)
{
    bool allow = true;
    if (!Fire(OnUnDock, this, Client, NewTarget, allow))
        return false;
    return allow;
}

} // namespace corvale
