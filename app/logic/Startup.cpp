/*
 * Decides the action at start, repeats the welcome choice until a document opens, and screens
 * close requests and window messages. Windows and dialogs are reached through callbacks or plain
 * values; only the close query and the idle input test keep state between calls.
 */
#include "app/logic/Startup.h"

namespace corvale {

TStartupAction StartupAction(bool DocumentOpened, int StartupMode, bool EventsDueForNotice)
{
    if (!DocumentOpened)
        return TStartupAction::Welcome;
    if (StartupMode == 2 || (StartupMode == 0 && EventsDueForNotice))
        return TStartupAction::ShowWindow;
    return TStartupAction::MinimizeToTray;
}

bool RunWelcomeLoop(const std::function<std::uint8_t()> &Show, const std::function<bool()> &NewDocument,
                    const std::function<bool()> &OpenDocumentDialog)
{
    for (;;) {
        switch (Show()) {
        case WelcomeNewFile:
            if (NewDocument())
                return true;
            // Leaves the switch, not the loop, so a cancelled choice shows the welcome window
            // again.
            break;
        case WelcomeOpenFile:
            if (OpenDocumentDialog())
                return true;
            break;
        default:
            return false;
        }
    }
}

bool TCloseQuery::CanClose(bool SaveAsDialogOpen, const std::function<bool()> &SaveIfNeeded)
{
    if (FClosing)
        return false;
    FClosing = true;
    // Clears the flag on every way out, exceptions included; declared after the FClosing test, so
    // a refused nested call leaves the outer query's flag set.
    struct TDone {
        bool &Flag;
        ~TDone() { Flag = false; }
    } Done{FClosing};
    if (SaveAsDialogOpen)
        return false;
    return !SaveIfNeeded();
}

bool TIdleInput::IsInput(unsigned Message, TPoint Cursor)
{
    constexpr unsigned WmKeyFirst = 0x100, WmKeyLast = 0x109;
    constexpr unsigned WmMouseMove = 0x200, WmMouseLast = 0x20E;
    constexpr unsigned WmNcMouseMove = 0xA0, WmNcMouseLast = 0xAD;
    constexpr unsigned WmHotKey = 0x312;
    if (Message == WmMouseMove || Message == WmNcMouseMove) {
        // Client and non-client moves share FLastMove, empty at first: the first move counts, a
        // second at the same point does not.
        const bool Moved = FLastMove != Cursor;
        FLastMove = Cursor;
        return Moved;
    }
    return (Message >= WmKeyFirst && Message <= WmKeyLast) || (Message > WmMouseMove && Message <= WmMouseLast) ||
           (Message > WmNcMouseMove && Message <= WmNcMouseLast) || Message == WmHotKey;
}

bool WheelHandled(bool ControlFound, std::intptr_t ControlAnswer, bool ControlIsTarget)
{
    if (!ControlFound)
        return false;
    // A zero answer still drops the message unless that control is the target.
    return ControlAnswer != 0 || !ControlIsTarget;
}

} // namespace corvale
