#include "framework/Application.h"

#include "framework/Form.h"
#include "framework/TypedChar.h"

#include <algorithm>

namespace corvale {

TApplication *Application = nullptr;

bool RunHandler(TObject *sender, const std::function<void()> &handler)
{
    TLifeGuard alive(sender);
    try {
        handler();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        if (Application)
            Application->HandleException(alive ? sender : nullptr, e.what());
    } catch (...) {
        if (Application)
            Application->HandleException(alive ? sender : nullptr, "");
    }
    return alive.Alive();
}

TApplication::TApplication() : TComponent(nullptr), FPrevious(Application)
{
    Application = this;
    ErrorBox = [this](const std::string &text, const std::string &caption) {
        MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
    };
}

TApplication::~TApplication()
{
    Destroying();
    FMouseControl = nullptr;
    // Components waiting for release go with the application.
    while (!FReleased.empty()) {
        TComponent *component = FReleased.back().Component;
        FReleased.pop_back();
        delete component;
    }
    // Owned forms are freed by the component base while Application still
    // names this object, so that they can report to it.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    FMainForm = nullptr;
    if (Application == this)
        Application = FPrevious;
}

std::string TApplication::Title() const
{
    if (!FTitle.empty())
        return FTitle;
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

void TApplication::Run()
{
    if (FMainForm && FShowMainForm)
        FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage()
{
    FreeReleased();
    MSG msg;
    if (!ProcessMessage(msg))
        Idle();
}

void TApplication::Terminate()
{
    FTerminated = true;
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage(MSG &msg)
{
    // Taken and dispatched as UTF-16: a Unicode window (every native control)
    // gets the character that was typed, which the ANSI calls would first
    // have narrowed to the code page; the system converts for the program's
    // own ANSI windows as those calls would.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    try {
        Fire(OnMessage, msg, handled);
    } catch (const std::exception &e) {
        HandleException(this, e.what());
        handled = true;
    } catch (...) {
        HandleException(this, "");
        handled = true;
    }
    if (!handled && !IsKeyMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

bool TApplication::IsKeyMsg(MSG &msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        break;
    default:
        return false;
    }
    // The nearest window of ours: a native part of a control (the edit of a
    // combo box) stands for the control.
    HWND wnd = GetCapture() ? GetCapture() : msg.hwnd;
    TWinControl *control = nullptr;
    for (HWND w = wnd; w && !control; w = GetParent(w))
        control = TWinControl::FindControl(w);
    if (!control)
        return false;
    try {
        if (IsShortCutOrHelpKey(control, msg))
            return true;
        // A character goes to the dialog keys in the code page, as every key handler sees it.
        WPARAM key = msg.wParam;
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
            key = static_cast<unsigned char>(TTypedChar(msg.wParam, true).Key());
        return control->Perform(CN_BASE + msg.message, key, msg.lParam) != 0;
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        HandleException(control, e.what());
    } catch (...) {
        HandleException(control, "");
    }
    return true;
}

bool TApplication::IsShortCutOrHelpKey(TWinControl *control, const MSG &msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    const auto key = static_cast<std::uint16_t>(msg.wParam);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return false;
    TShortCut modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= scShift;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= scCtrl;
    // The context bit of a key message says Alt is down even when the key
    // state has not caught up.
    if (GetKeyState(VK_MENU) < 0 || (msg.lParam & (1 << 29)))
        modifiers |= scAlt;
    if (key == VK_F1 && modifiers == 0)
        return HelpForControl(control);
    TCustomForm *form = GetParentForm(control);
    return form && form->IsShortCut(ShortCut(key, modifiers), control);
}

bool TApplication::HelpCommand(std::uint16_t command, std::uintptr_t data)
{
    bool callHelp = true;
    if (!OnHelp)
        return false;
    return OnHelp(command, data, callHelp);
}

bool TApplication::HelpContext(THelpContext context)
{
    if (context == 0)
        return false;
    return HelpCommand(HELP_CONTEXT, static_cast<std::uintptr_t>(context));
}

bool TApplication::HelpForControl(TControl *focused)
{
    THelpContext context = 0;
    for (TControl *c = focused; c && context == 0; c = c->Parent())
        context = c->HelpContext();
    if (context == 0)
        if (TCustomForm *form = GetParentForm(focused))
            context = form->HelpContext();
    HelpContext(context);
    // F1 asks for help whether or not a topic was found; it types nothing.
    return true;
}

void TApplication::Minimize()
{
    if (!FMainForm || !FMainForm->HandleAllocated())
        return;
    HWND wnd = FMainForm->WindowHandle();
    if (IsIconic(wnd))
        return;
    if (IsWindowVisible(wnd)) {
        ShowWindow(wnd, SW_MINIMIZE);
        return;
    }
    // SW_MINIMIZE would show a window that was never shown (a program that
    // starts in the notification area). It becomes iconic where it is, still
    // hidden, so that a restore later shows it in its place.
    SetWindowLongPtrA(wnd, GWL_STYLE, GetWindowLongPtrA(wnd, GWL_STYLE) | WS_MINIMIZE);
    MainFormSized(SIZE_MINIMIZED);
}

void TApplication::Restore()
{
    if (FMainForm && FMainForm->HandleAllocated() && IsIconic(FMainForm->WindowHandle()))
        ShowWindow(FMainForm->WindowHandle(), SW_RESTORE);
}

void TApplication::BringToFront()
{
    if (!FMainForm || !FMainForm->HandleAllocated())
        return;
    // The window the user last worked in: a dialog above the main window.
    HWND wnd = GetLastActivePopup(FMainForm->WindowHandle());
    if (!wnd || !IsWindowVisible(wnd) || !IsWindowEnabled(wnd))
        wnd = FMainForm->WindowHandle();
    SetForegroundWindow(wnd);
}

void TApplication::MainFormSized(WPARAM kind)
{
    if (kind == SIZE_MINIMIZED && !FMinimized) {
        FMinimized = true;
        Fire(OnMinimize, this);
    } else if ((kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED) && FMinimized) {
        FMinimized = false;
        Fire(OnRestore, this);
    }
}

void TApplication::Idle()
{
    bool done = true;
    try {
        // A copy: a handler may remove itself (a one-shot first-idle step).
        const TIdleEvent handler = OnIdle;
        Fire(handler, this, done);
    } catch (const std::exception &e) {
        HandleException(this, e.what());
    } catch (...) {
        HandleException(this, "");
    }
    if (done && !FTerminated)
        WaitMessage();
}

void TApplication::HandleException(TObject *sender, const std::string &message)
{
    if (OnException) {
        try {
            OnException(sender, message);
            return;
        } catch (...) {
            // A failing exception handler falls back to the error box.
        }
    }
    ShowException(message);
}

void TApplication::ShowException(const std::string &message)
{
    std::string text = message.empty() ? "An unexpected error occurred" : message;
    if (static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    if (ErrorBox)
        ErrorBox(text, Title());
}

void TApplication::SetMouseControl(TControl *control)
{
    if (control == FMouseControl)
        return;
    TControl *old = FMouseControl;
    FMouseControl = control;
    if (old)
        old->Perform(CM_MOUSELEAVE);
    // The leave handler may have moved on already.
    if (control && FMouseControl == control)
        control->Perform(CM_MOUSEENTER);
}

void TApplication::MouseMoved(TControl *control, TMessage &message)
{
    if (OnHintMouseMessage)
        OnHintMouseMessage(control, message);
    SetMouseControl(control);
}

void TApplication::MouseLeftWindow(TWinControl *control)
{
    if (!FMouseControl)
        return;
    if (FMouseControl == control ||
        (FMouseControl->Parent() == control && !dynamic_cast<TWinControl *>(FMouseControl)))
        SetMouseControl(nullptr);
}

void TApplication::ControlRemoved(TControl *control)
{
    if (!FMouseControl)
        return;
    for (TControl *c = FMouseControl; c; c = c->Parent())
        if (c == control) {
            FMouseControl = nullptr;
            return;
        }
}

void TApplication::ControlDestroyed(TControl *control)
{
    if (FMouseControl == control)
        FMouseControl = nullptr;
}

TCustomForm *TApplication::ModalForm() const
{
    for (auto it = FModalForms.rbegin(); it != FModalForms.rend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

void TApplication::FormDestroyed(TCustomForm *form)
{
    std::replace(FModalForms.begin(), FModalForms.end(), form, static_cast<TCustomForm *>(nullptr));
    if (FMainForm == form)
        FMainForm = nullptr;
}

void TApplication::ReleaseComponent(TComponent *component)
{
    FReleased.push_back({component, FModalLevel});
    // Wakes a loop that waits for messages.
    PostMessageA(nullptr, WM_NULL, 0, 0);
}

void TApplication::ReleasedDestroyed(TComponent *component)
{
    std::erase_if(FReleased, [component](const TReleased &r) { return r.Component == component; });
}

void TApplication::FreeReleased()
{
    // A component released inside a nested loop goes once that loop has
    // returned: handlers further up the stack may still use it until then.
    for (std::size_t i = 0; i < FReleased.size();) {
        if (FModalLevel <= std::max(FReleased[i].Level - 1, 0)) {
            TComponent *component = FReleased[i].Component;
            FReleased.erase(FReleased.begin() + static_cast<std::ptrdiff_t>(i));
            delete component;
            i = 0;
        } else {
            ++i;
        }
    }
}

} // namespace corvale
