/*
 * Pops up a control's hint after the pointer has rested on it, and tells listeners the text at
 * once. Application mouse reports reach MouseMoved through the hook that Hints() installs; on a
 * change of control it drops the old popup and starts the show timer. ShowTick checks the control
 * again, opens the popup and starts the hide timer, whose tick destroys it. FHintControl keeps the
 * last reported control, so further moves over it do not bring back a hint that was hidden or
 * cancelled.
 */
#include "framework/Hint.h"

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Control.h"
#include "framework/Timer.h"

#include <algorithm>

namespace corvale {

namespace {

constexpr const char *HintClassName = "CorvaleHintWindow";
constexpr int HintMarginX = 4, HintMarginY = 2;

// The effective ShowHint and Hint of a control.
bool HasHint(const TControl *c) { return c && c->ShowHint() && !c->Hint().empty(); }

} // namespace

THintWindow::THintWindow() = default;

THintWindow::~THintWindow() { ReleaseHandle(); }

LRESULT CALLBACK THintWindow::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has stored the object that ActivateHint passes as the creation
    // parameter, so WM_PAINT tests it.
    auto *self = reinterpret_cast<THintWindow *>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE: {
        auto *cs = reinterpret_cast<CREATESTRUCTA *>(lParam);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        break;
    }
    case WM_PAINT:
        if (self) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            RECT rc;
            GetClientRect(wnd, &rc);
            self->PaintTo(dc, ToTRect(rc));
            EndPaint(wnd, &ps);
            return 0;
        }
        break;
    case WM_NCHITTEST:
        // The pointer passes through to what is below.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// Lines wrap at 300 pixels, and DT_CALCRECT narrows the width for short text. Each side then gets
// its margin and one pixel of frame: text of 120 x 13 gives 130 x 19, and the inset of 5 and 3 in
// PaintTo leaves 120 x 13 again.
TSize THintWindow::CalcHintSize(const std::string &text, TFont &font)
{
    HDC dc = GetDC(nullptr);
    TCanvas canvas(dc);
    canvas.Font().Assign(font);
    TRect r = Rect(0, 0, 300, 0);
    canvas.DrawText(text, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    canvas.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    return TSize{r.Width() + 2 * HintMarginX + 2, r.Height() + 2 * HintMarginY + 2};
}

void THintWindow::PaintTo(HDC dc, const TRect &r)
{
    TCanvas canvas(dc);
    canvas.Brush().SetColor(FColor);
    canvas.FillRect(r);
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(r);
    if (FFont)
        canvas.Font().Assign(*FFont);
    canvas.Brush().SetStyle(bsClear);
    TRect t = InflateRect(r, -(HintMarginX + 1), -(HintMarginY + 1));
    canvas.DrawText(FText, t, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    canvas.SetHandle(nullptr);
}

void THintWindow::ActivateHint(TPoint screen, const std::string &text, TColor color, TFont &font)
{
    FText = text;
    FColor = color;
    // Only the pointer is kept, for later repaints, so the font must outlive the window's use of
    // it.
    FFont = &font;
    const TSize size = CalcHintSize(text, font);
    TRect r = Bounds(screen.X, screen.Y, size.cx, size.cy);
    // Stay on the monitor's work area.
    POINT pt{screen.X, screen.Y};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Right and bottom are corrected first, left and top last, so a hint larger than the work area
    // keeps its top-left corner visible. With a right edge of 1920, a hint 130 wide at 1900 moves
    // left by 110 to 1790.
    if (GetMonitorInfoA(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info)) {
        if (r.Right > info.rcWork.right)
            r = OffsetRect(r, info.rcWork.right - r.Right, 0);
        if (r.Bottom > info.rcWork.bottom)
            r = OffsetRect(r, 0, info.rcWork.bottom - r.Bottom);
        if (r.Left < info.rcWork.left)
            r = OffsetRect(r, info.rcWork.left - r.Left, 0);
        if (r.Top < info.rcWork.top)
            r = OffsetRect(r, 0, info.rcWork.top - r.Top);
    }
    if (!FHandle) {
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.style = CS_SAVEBITS;
            wc.lpfnWndProc = WndProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = HintClassName;
            return RegisterClassA(&wc) != 0;
        }();
        (void)registered;
        // Created without WS_VISIBLE; SetWindowPos below shows it without activating it.
        FHandle =
            CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, HintClassName, "", WS_POPUP, r.Left, r.Top,
                            r.Width(), r.Height(), nullptr, nullptr, GetModuleHandleA(nullptr), this);
        if (!FHandle)
            return;
    }
    SetWindowTextA(FHandle, text.c_str());
    SetWindowPos(FHandle, HWND_TOPMOST, r.Left, r.Top, r.Width(), r.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(FHandle, nullptr, TRUE);
}

void THintWindow::ReleaseHandle()
{
    if (FHandle) {
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
}

bool THintWindow::Showing() const { return FHandle && IsWindowVisible(FHandle); }

THintManager::THintManager()
    : FFont(std::make_unique<TFont>()), FWindow(std::make_unique<THintWindow>()),
      FShowTimer(std::make_unique<TTimer>(nullptr)), FHideTimer(std::make_unique<TTimer>(nullptr))
{
    FFont->SetColor(clInfoText);
    FShowTimer->SetEnabled(false);
    FHideTimer->SetEnabled(false);
    FShowTimer->SetOnTimer([this](TObject *s) { ShowTick(s); });
    FHideTimer->SetOnTimer([this](TObject *s) { HideTick(s); });
}

// Members are destroyed in reverse order of declaration: the timers before the window their
// handlers use, and the window before the font it borrows.
THintManager::~THintManager() = default;

void THintManager::SetShowHint(bool value)
{
    FShowHint = value;
    if (!value)
        CancelHint();
}

void THintManager::MouseMoved(TControl *control, TPoint screen)
{
    FPointer = screen;
    // Comes before the early return, so listeners hear a control's changed Hint on the next move,
    // even while ShowHint is false.
    SetCurrentHint(control ? control->Hint() : std::string());
    if (control == FHintControl)
        return;
    // Must be read before ReleaseHandle, after which Showing is false. With the default pauses it
    // decides between 50 and 500 ms.
    const bool wasShowing = FWindow->Showing();
    FWindow->ReleaseHandle();
    FHideTimer->SetEnabled(false);
    FShowTimer->SetEnabled(false);
    FHintControl = control;
    FCancelled = false;
    if (!FShowHint || !HasHint(control))
        return;
    // Moving on from a shown hint brings the next one almost at once.
    FShowTimer->SetInterval(wasShowing ? FHintShortPause : FHintPause);
    FShowTimer->SetEnabled(true);
}

void THintManager::CancelHint()
{
    FShowTimer->SetEnabled(false);
    FHideTimer->SetEnabled(false);
    FWindow->ReleaseHandle();
    FCancelled = true;
}

void THintManager::ShowTick(TObject *)
{
    FShowTimer->SetEnabled(false);
    // This pointer may be stale, so it is only compared until MouseControl has matched it;
    // HasHint, which reads the control, must stay last in the test.
    TControl *c = FHintControl;
    // The control must still be the one under the pointer; the application
    // forgets a control that is freed, so this also tells that it still exists.
    if (FCancelled || !c || !Application || Application->MouseControl() != c || !HasHint(c))
        return;
    FWindow->ActivateHint(TPoint{FPointer.X, FPointer.Y + 20}, c->Hint(), FHintColor, *FFont);
    // With a pause of 0 the hint stays until the pointer reaches another control or the hint is
    // cancelled.
    if (FHintHidePause > 0) {
        FHideTimer->SetInterval(FHintHidePause);
        FHideTimer->SetEnabled(true);
    }
}

void THintManager::HideTick(TObject *)
{
    FHideTimer->SetEnabled(false);
    FWindow->ReleaseHandle();
}

void THintManager::SetCurrentHint(const std::string &hint)
{
    if (hint == FCurrentHint)
        return;
    FCurrentHint = hint;
    // A listener may remove itself or another one.
    const std::vector<TListener> listeners = FListeners;
    // Entries are matched by Id because std::function objects cannot be compared with each other.
    // A listener added during the walk is not in the copy and does not hear this change.
    for (const TListener &l : listeners) {
        if (std::none_of(FListeners.begin(), FListeners.end(),
                         [&](const TListener &x) { return x.Id == l.Id; }))
            continue;
        l.Call(hint);
    }
}

// Ids count up from 1 and are not reused after a removal. The new listener is not called here; it
// first hears the next change.
int THintManager::AddHintListener(std::function<void(const std::string &)> listener)
{
    const int id = FNextId++;
    FListeners.push_back({id, std::move(listener)});
    return id;
}

void THintManager::RemoveHintListener(int id)
{
    std::erase_if(FListeners, [id](const TListener &l) { return l.Id == id; });
}

// Each call checks the hook, so an application created after the manager is hooked at the next
// call; a handler already in place is kept.
THintManager &Hints()
{
    static THintManager *manager = [] {
        auto *m = new THintManager();
        return m;
    }();
    // Hook the application that is in force now (tests make several).
    if (Application && !Application->OnHintMouseMessage) {
        Application->OnHintMouseMessage = [](TControl *control, TMessage &) {
            POINT p{};
            GetCursorPos(&p);
            Hints().MouseMoved(control, TPoint{p.x, p.y});
        };
    }
    return *manager;
}

} // namespace corvale
