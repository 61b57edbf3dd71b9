#pragma once
// The narrow seam between the program and the system: everything it asks of
// the outside world goes through the one platform in force. The Windows build
// puts the system's implementation there by default; tests install a recorder
// and check what was asked, in order.
//
// "Now" and "today" are not here: they come from the model's replaceable clock
// (model/Clock.h), which the recorder can drive together with its tick count.
#include "platform/Clipboard.h"
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/ForegroundWindow.h"
#include "platform/Handles.h"
#include "platform/HotKeys.h"
#include "platform/HtmlHelp.h"
#include "platform/Keyboard.h"
#include "platform/MessageBoxes.h"
#include "platform/NotificationArea.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TickCount.h"

namespace corvale {

class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual ISound &Sound() = 0;
    virtual IShell &Shell() = 0;
    virtual INotificationArea &NotificationArea() = 0;
    virtual IHotKeys &HotKeys() = 0;
    virtual IKeyboard &Keyboard() = 0;
    virtual IForegroundWindow &Foreground() = 0;
    virtual IClipboard &Clipboard() = 0;
    virtual IMessageBoxes &MessageBoxes() = 0;
    virtual IHtmlHelp &Help() = 0;
    virtual IFileDialogs &FileDialogs() = 0;
    virtual IColorDialog &ColorDialog() = 0;
    virtual ITickCount &Ticks() = 0;
};

// The platform in force: the installed one, else the system's. Outside
// Windows there is no system platform, and asking without one installed
// throws std::logic_error.
IPlatform &Platform();

// Puts Platform in place (nullptr goes back to the system's) and returns the
// one it replaced (nullptr when that was the system's). The caller keeps it
// alive while it is installed.
IPlatform *InstallPlatform(IPlatform *Platform);

#ifdef _WIN32
// The system's implementation (platform/win32/).
IPlatform &SystemPlatform();
#endif

} // namespace corvale
