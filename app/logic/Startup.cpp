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
    struct TDone {
        bool &Flag;
        ~TDone() { Flag = false; }
    } Done{FClosing};
    if (SaveAsDialogOpen)
        return false;
    return !SaveIfNeeded();
}

bool StopsIdleTimer(unsigned Message)
{
    constexpr unsigned WmTimer = 0x113, WmSysTimer = 0x118;
    return Message != WmTimer && Message != WmSysTimer;
}

bool WheelHandled(bool ControlFound, std::intptr_t ControlAnswer, bool ControlIsTarget)
{
    if (!ControlFound)
        return false;
    return ControlAnswer != 0 || !ControlIsTarget;
}

} // namespace corvale
