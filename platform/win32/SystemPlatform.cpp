/*
 * Joins the separate Win32 services behind the one IPlatform interface. Each accessor forwards to
 * the function of the same purpose in win32, which returns a reference to its own static object,
 * so this class holds no state and owns none of the services.
 */
#include "platform/win32/Win32Parts.h"

namespace corvale {

namespace {

class TSystemPlatform : public IPlatform {
public:
    ISound &Sound() override { return win32::Sound(); }
    IShell &Shell() override { return win32::Shell(); }
    INotificationArea &NotificationArea() override { return win32::NotificationArea(); }
    IHotKeys &HotKeys() override { return win32::HotKeys(); }
    IKeyboard &Keyboard() override { return win32::Keyboard(); }
    IForegroundWindow &Foreground() override { return win32::Foreground(); }
    IClipboard &Clipboard() override { return win32::Clipboard(); }
    IMessageBoxes &MessageBoxes() override { return win32::MessageBoxes(); }
    IHtmlHelp &Help() override { return win32::Help(); }
    IFileDialogs &FileDialogs() override { return win32::FileDialogs(); }
    IColorDialog &ColorDialog() override { return win32::ColorDialog(); }
    ITickCount &Ticks() override { return win32::Ticks(); }
};

} // namespace

IPlatform &SystemPlatform()
{
    // Built on the first call and kept until the process ends.
    static TSystemPlatform platform;
    return platform;
}

} // namespace corvale
