#pragma once
// The rules of the program's start and end that need no window: what the
// first idle moment does with the window, the welcome window's loop, the
// main window's close query, and the application-wide message filter.
#include "base/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace corvale {

enum class TStartupAction { ShowWindow, MinimizeToTray, Welcome };

// After the first document was (or was not) opened: StartupMode 2 shows the
// window, 0 shows it only when an event is due for notice, any other value
// minimises to the notification area; without a document, the welcome window.
TStartupAction StartupAction(bool DocumentOpened, int StartupMode, bool EventsDueForNotice);

// The welcome window's choices.
enum : std::uint8_t { WelcomeClose = 0, WelcomeNewFile = 1, WelcomeOpenFile = 2 };

// Shows the welcome window until a choice yields a document or the user
// closes it; true when a document was opened. Show returns the choice.
bool RunWelcomeLoop(const std::function<std::uint8_t()> &Show, const std::function<bool()> &NewDocument,
                    const std::function<bool()> &OpenDocumentDialog);

// The main window's close query. Closing is refused while another query runs
// (a close request from the tray menu behind the save question) and while
// the plain Save As dialog is open; otherwise a changed document is settled
// first, and cancelling that refuses the close.
class TCloseQuery {
public:
    // SaveIfNeeded returns true when the user cancelled.
    bool CanClose(bool SaveAsDialogOpen, const std::function<bool()> &SaveIfNeeded);
    bool Closing() const { return FClosing; }

private:
    bool FClosing = false;
};

// The application-wide message filter's part in the idle lock: which
// messages mean that the user is there, so that the idle time starts again.
// Only input counts: the keys, the mouse over the program's windows (their
// client and non-client areas, buttons and wheel), and the program's global
// hot keys. What the program causes itself does not: its timers, repaints,
// the notification area's updates, messages it posts or sends to itself,
// nor a mouse move that finds the pointer where it was (the system reports
// one when a window appears or changes under a resting pointer).
class TIdleInput {
public:
    // Message with the pointer's screen position when it was queued.
    bool IsInput(unsigned Message, TPoint Cursor);

private:
    std::optional<TPoint> FLastMove;
};

// A mouse-wheel turn goes to the control under the pointer. ControlAnswer:
// what that control returned (none found: not called); true when the
// original message is then handled (dropped).
bool WheelHandled(bool ControlFound, std::intptr_t ControlAnswer, bool ControlIsTarget);

} // namespace corvale
