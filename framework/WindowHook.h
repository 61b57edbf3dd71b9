#pragma once
// A procedure put in front of a window's own (a native control's, or a child
// window a control watches), through the window procedure itself rather than
// the common controls' subclass chain: that chain looks itself up in a window
// property on every message, and under Wine each such lookup is a round trip
// to the server (some 0.1 ms a message, against a microsecond). Set through
// the wide call, the window stays a Unicode one, as it is under that chain.
//
// The hook's owner is found from the window in a table of this process. What
// its procedure does not take goes on with CallOwnWndProc. Unhooked, the
// window gets its own procedure back, unless another was put in front since:
// then the hook stays in the chain and passes everything on, until the
// window goes.
#include <windows.h>

namespace corvale {

using TWindowHookProc = LRESULT (*)(void *Owner, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// False when the window could not be hooked (or is hooked already).
bool HookWindow(HWND Wnd, TWindowHookProc Proc, void *Owner);
// Owner's hook off the window; nothing when it has none.
void UnhookWindow(HWND Wnd, const void *Owner);
// The window's own procedure, for a message the hook does not take; the
// system's default when the window is not hooked.
LRESULT CallOwnWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

} // namespace corvale
