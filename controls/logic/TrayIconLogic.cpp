/*
 * Turns tray settings into the shell's record and the shell's numbers back into typed values,
 * without calling the system itself. The functions share no state; the caller carries the record
 * from one to the next. Order matters for its flags: the tip and clear functions adjust them,
 * while filling a balloon replaces them.
 */
#include "controls/logic/TrayIconLogic.h"

namespace corvale {

namespace {

// The system's mouse messages and balloon notices, as they arrive in LParam.
constexpr std::uint32_t wmLButtonDown = 0x0201;
constexpr std::uint32_t wmLButtonUp = 0x0202;
constexpr std::uint32_t wmLButtonDblClk = 0x0203;
constexpr std::uint32_t wmRButtonDown = 0x0204;
constexpr std::uint32_t wmRButtonUp = 0x0205;
constexpr std::uint32_t wmRButtonDblClk = 0x0206;
constexpr std::uint32_t ninBalloonHide = 0x0403;
constexpr std::uint32_t ninBalloonTimeout = 0x0404;
constexpr std::uint32_t ninBalloonUserClick = 0x0405;

std::string Cut(const std::string &Text, std::size_t Limit)
{
    return Text.size() > Limit ? Text.substr(0, Limit) : Text;
}

} // namespace

std::size_t TrayTipLimit(bool Version5)
{
    // The shell's tip fields hold 128 and 64 characters, and one place goes to the terminating
    // null.
    return Version5 ? 127 : 63;
}

void SetTrayTip(TTrayRecord &Record, const std::string &Hint)
{
    Record.Tip = Cut(Hint, TrayTipLimit(Record.Version5));
    if (Hint.empty())
        Record.Flags &= ~trayflags::Tip;
    else
        Record.Flags |= trayflags::Tip;
}

std::uint32_t TrayBalloonKind(std::uint8_t IconKind)
{
    return IconKind <= 3 ? IconKind : 0;
}

void FillTrayBalloon(TTrayRecord &Record, const std::string &Title, const std::string &Text,
                     std::uint8_t TimeoutSeconds, std::uint8_t IconKind)
{
    // Assigned rather than added, so Message, Icon and a Tip flag set earlier are gone after this
    // call.
    Record.Flags = trayflags::Info;
    Record.Info = Cut(Text, 255);
    Record.InfoTitle = Cut(Title, 63);
    Record.TimeoutMs = TimeoutSeconds * 1000u;
    Record.InfoFlags = TrayBalloonKind(IconKind);
}

void ClearTrayBalloon(TTrayRecord &Record)
{
    // An info flag with an empty text is how the shell is asked to remove a balloon, so the title
    // can stay.
    Record.Flags |= trayflags::Info;
    Record.Info.clear();
}

std::optional<int> TrayImageIndex(bool HasIcons, int IconIndex, int IconCount)
{
    if (HasIcons && IconIndex >= 0 && IconIndex < IconCount)
        return IconIndex;
    return std::nullopt;
}

int NextTrayAnimationIndex(int IconIndex, int IconCount)
{
    // With 4 images, 2 gives 3 and 3 gives 0; -1 gives 0 too. With no images, index 0 stays 0,
    // which TrayImageIndex then rejects.
    return IconIndex >= IconCount - 1 ? 0 : IconIndex + 1;
}

std::optional<TTrayMouse> TrayMouseFromMessage(std::uint32_t Message)
{
    switch (Message) {
    case wmLButtonDown: return TTrayMouse::LButtonDown;
    case wmLButtonUp: return TTrayMouse::LButtonUp;
    case wmLButtonDblClk: return TTrayMouse::LButtonDblClick;
    case wmRButtonDown: return TTrayMouse::RButtonDown;
    case wmRButtonUp: return TTrayMouse::RButtonUp;
    case wmRButtonDblClk: return TTrayMouse::RButtonDblClick;
    default: return std::nullopt;
    }
}

TFcTrayIconClicks TrayMouseAction(TTrayMouse Mouse)
{
    switch (Mouse) {
    case TTrayMouse::LButtonDown: return ticLeftClick;
    case TTrayMouse::LButtonUp: return ticLeftClickUp;
    case TTrayMouse::LButtonDblClick: return ticLeftDblClick;
    case TTrayMouse::RButtonDown: return ticRightClick;
    case TTrayMouse::RButtonUp: return ticRightClickUp;
    case TTrayMouse::RButtonDblClick: return ticRightDblClick;
    }
    return ticNone;
}

TTrayMouseSteps TrayMouseSteps(TTrayMouse Mouse, TFcTrayIconClicks RestoreOn, TFcTrayIconClicks PopupMenuOn)
{
    const TFcTrayIconClicks action = TrayMouseAction(Mouse);
    // Both are true when the two settings name the same click. A setting of ticNone matches
    // nothing, because each of the six mouse values has its own action.
    return {RestoreOn == action, PopupMenuOn == action};
}

std::optional<TTrayBalloonNotice> TrayBalloonNoticeFromMessage(std::uint32_t Message)
{
    switch (Message) {
    case ninBalloonHide: return TTrayBalloonNotice::Hide;
    case ninBalloonTimeout: return TTrayBalloonNotice::Timeout;
    case ninBalloonUserClick: return TTrayBalloonNotice::UserClick;
    default: return std::nullopt;
    }
}

} // namespace corvale
