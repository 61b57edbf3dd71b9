#pragma once
// The system's implementation of each platform interface, one unit each, and
// the conversions between the portable handles and the system's.
#include "platform/Platform.h"

#include <string>

#include <windows.h>

namespace corvale::win32 {

inline HWND ToHwnd(TWindowHandle Wnd) { return reinterpret_cast<HWND>(HandleValue(Wnd)); }
inline TWindowHandle FromHwnd(HWND Wnd) { return TWindowHandle{reinterpret_cast<std::uintptr_t>(Wnd)}; }
inline HICON ToHicon(TIconHandle Icon) { return reinterpret_cast<HICON>(HandleValue(Icon)); }
// An optional text for a system call that takes a null pointer for "none".
inline const char *OrNull(const std::string &Text) { return Text.empty() ? nullptr : Text.c_str(); }

ISound &Sound();
IShell &Shell();
INotificationArea &NotificationArea();
IHotKeys &HotKeys();
IKeyboard &Keyboard();
IForegroundWindow &Foreground();
IClipboard &Clipboard();
IMessageBoxes &MessageBoxes();
IHtmlHelp &Help();
IFileDialogs &FileDialogs();
IColorDialog &ColorDialog();
ITickCount &Ticks();

} // namespace corvale::win32
