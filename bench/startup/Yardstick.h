#pragma once
// What the start-up benchmark's yardsticks share: a window of the main
// window's size that paints itself in the face colour and ends the program
// when it goes, shown and served until then.
#include <windows.h>

namespace yardstick {

// The face-coloured paint and the end of the program with the window; the
// rest to the system.
inline LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        FillRect(dc, &ps.rcPaint, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        EndPaint(Wnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
}

// A window of class Class (registered here with Proc, which passes on what
// it does not answer to WindowProc), of the main window's default size.
inline HWND MakeWindow(HINSTANCE Instance, WNDPROC Proc, const char *Class, const char *Caption, DWORD Style,
                       HMENU Menu)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = Instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = Class;
    RegisterClassA(&wc);
    return CreateWindowA(Class, Caption, Style, CW_USEDEFAULT, CW_USEDEFAULT, 402, 260, nullptr, Menu, Instance,
                         nullptr);
}

// Shows the window and serves its messages until it is closed.
inline int Run(HWND Wnd, int Show)
{
    ShowWindow(Wnd, Show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

} // namespace yardstick
