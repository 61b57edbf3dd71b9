#pragma once
// The notification-area icon's rules that need no window: the record it hands
// to the shell (flags, tip, balloon), which picture an index shows, and what
// each mouse message on the icon runs.
#include <cstdint>
#include <optional>
#include <string>

namespace corvale {

// Mouse actions on the icon that can restore the program or open its menu.
enum TFcTrayIconClicks : std::uint8_t {
    ticNone,
    ticLeftClick,
    ticLeftDblClick,
    ticLeftClickUp,
    ticRightClick,
    ticRightDblClick,
    ticRightClickUp,
};

// The record's flags and balloon kinds, with the shell's values.
namespace trayflags {
inline constexpr std::uint32_t Message = 0x01;
inline constexpr std::uint32_t Icon = 0x02;
inline constexpr std::uint32_t Tip = 0x04;
inline constexpr std::uint32_t Info = 0x10;
// What a fresh record carries, and what follows a balloon.
inline constexpr std::uint32_t Initial = Message | Icon;
inline constexpr std::uint32_t AfterBalloon = Message | Icon | Tip;
} // namespace trayflags

// The message the shell sends for mouse actions and balloon notices.
inline constexpr std::uint32_t TrayCallbackMessage = 0x2422;

// The part of the shell's record that the rules decide; the window, the
// identifier and the picture are added by the component.
struct TTrayRecord {
    bool Version5 = true;
    std::uint32_t Flags = trayflags::Initial;
    std::string Tip;
    std::string Info;
    std::string InfoTitle;
    std::uint32_t TimeoutMs = 0;
    std::uint32_t InfoFlags = 0;
};

// The longest tip the record keeps: 127 characters, 63 in the short record.
std::size_t TrayTipLimit(bool Version5);
// Puts a hint into the record: cut to the tip limit; a non-empty tip sets
// the tip flag, an empty one clears it.
void SetTrayTip(TTrayRecord &Record, const std::string &Hint);
// Fills the record for a balloon: the info flag alone, the text cut to 255
// characters and the title to 63, the time-out in milliseconds, and the kind
// by TrayBalloonKind.
void FillTrayBalloon(TTrayRecord &Record, const std::string &Title, const std::string &Text,
                     std::uint8_t TimeoutSeconds, std::uint8_t IconKind);
// Prepares the record to take a shown balloon away.
void ClearTrayBalloon(TTrayRecord &Record);
// Balloon kinds 0 none, 1 information, 2 warning, 3 error; any other value
// shows no picture rather than handing the shell an unknown flag.
std::uint32_t TrayBalloonKind(std::uint8_t IconKind);

// The image of the list that IconIndex shows, or none for the program's own
// icon (no list, or an index outside it, -1 included).
std::optional<int> TrayImageIndex(bool HasIcons, int IconIndex, int IconCount);
// The next step of the animation: back to 0 at or beyond the last image.
int NextTrayAnimationIndex(int IconIndex, int IconCount);

// The six mouse messages on the icon.
enum class TTrayMouse { LButtonDown, LButtonUp, LButtonDblClick, RButtonDown, RButtonUp, RButtonDblClick };
// The mouse message in the callback's LParam, or none for other notices.
std::optional<TTrayMouse> TrayMouseFromMessage(std::uint32_t Message);
// The click setting that matches a mouse message.
TFcTrayIconClicks TrayMouseAction(TTrayMouse Mouse);

// What one mouse message runs, in this order: the restore, the menu, then its own event.
struct TTrayMouseSteps {
    bool Restore = false;
    bool Popup = false;
    bool operator==(const TTrayMouseSteps &) const = default;
};
TTrayMouseSteps TrayMouseSteps(TTrayMouse Mouse, TFcTrayIconClicks RestoreOn, TFcTrayIconClicks PopupMenuOn);

// Balloon notices in the callback's LParam.
enum class TTrayBalloonNotice { Hide, Timeout, UserClick };
std::optional<TTrayBalloonNotice> TrayBalloonNoticeFromMessage(std::uint32_t Message);

} // namespace corvale
