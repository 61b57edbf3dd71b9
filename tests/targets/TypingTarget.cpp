// A stand-in for another program that the hot keys type into: one window
// with two edit fields, Tab moving between them. The tests start it as a
// process of its own and read the fields back with WM_GETTEXT.
#include <windows.h>

namespace {

constexpr const char *ClassName = "CorvaleTypingTarget";
// Asked by the tests (answered 1 or 0): whether the window is in front with
// the focus in a field, as this program sees it once it has taken in the
// window system's events. The system moves the front at once; a program
// follows in its own time, and under Wine a focus change read late (another
// program took the X focus earlier) still gives the front away, to the
// desktop window.
constexpr UINT InFrontQuery = WM_APP + 1;
HWND First = nullptr;
HWND Second = nullptr;
HWND Saved = nullptr;

LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_CREATE: {
        auto *Instance = reinterpret_cast<CREATESTRUCTA *>(LParam)->hInstance;
        const DWORD Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        First = CreateWindowExA(0, "EDIT", "", Style, 10, 10, 360, 24, Wnd, reinterpret_cast<HMENU>(1), Instance,
                                nullptr);
        Second = CreateWindowExA(0, "EDIT", "", Style, 10, 44, 360, 24, Wnd, reinterpret_cast<HMENU>(2), Instance,
                                 nullptr);
        return 0;
    }
    case WM_ACTIVATE:
        // As a dialog does: the field that had the focus gets it back when
        // the window comes to the front again.
        if (LOWORD(WParam) == WA_INACTIVE) {
            if (HWND Focus = GetFocus(); Focus == First || Focus == Second)
                Saved = Focus;
        } else {
            SetFocus(Saved ? Saved : First);
        }
        return 0;
    case InFrontQuery: {
        // A wait of no time reads the window system's pending events.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
        const HWND Focus = GetFocus();
        return GetForegroundWindow() == Wnd && (Focus == First || Focus == Second);
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA Class{};
    Class.lpfnWndProc = Proc;
    Class.hInstance = Instance;
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = ClassName;
    RegisterClassA(&Class);
    HWND Wnd = CreateWindowExA(0, ClassName, "Typing target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 120,
                               nullptr, nullptr, Instance, nullptr);
    MSG Msg;
    while (GetMessageA(&Msg, nullptr, 0, 0) > 0) {
        // Tab moves between the fields as in a dialog.
        if (IsDialogMessageA(Wnd, &Msg))
            continue;
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return 0;
}
