#pragma once
// The program-wide settings: plain values shared by every window, given their
// defaults once at start (InitAppSettings), then read from the registry at
// start and written back at shut-down, and edited by the preferences.
#include <array>
#include <cstdint>
#include <string>

namespace corvale {

class IFolderSystem;
class TEventList;
class TEventGroupList;
class TAlarmList;

// A list row's look: a colour ($BBGGRR or a system colour) and four flags.
struct TListItemStyle {
    std::int32_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    friend bool operator==(const TListItemStyle &, const TListItemStyle &) = default;
};

// Each value is named by its registry value name. A default-constructed record
// holds 0, false and empty text everywhere: the start-up defaults come only from
// InitAppSettings, so that there is one place that states them.
struct TAppSettings {
    std::string AlarmStartSound;
    std::string CntDnEndSound;
    std::int32_t TimerSeconds = 0;
    std::uint16_t CalFormWidth = 0;
    std::uint16_t CalFormHeight = 0;
    bool LockOnIdle = false;
    bool LockOnMinimize = false;
    // 0 show only when an event is due for notice, else minimise; 1 always
    // minimise; 2 always show.
    std::uint8_t StartupMode = 0;
    std::string ActivateHotKey;
    std::string LogonHotKey;
    std::string PasswordHotKey;
    bool MinimizeOnClose = false;
    bool AutoSave = false;
    // Empty until the settings are read, which first set the system's short
    // date format.
    std::string DateFormat;
    std::uint8_t DefaultPassLen = 0;
    std::string DefaultUpperChars;
    std::string DefaultLowerChars;
    std::string DefaultDigitChars;
    std::string DefaultSpecialChars;
    bool IsUpperChars = false;
    bool IsLowerChars = false;
    bool IsDigitChars = false;
    bool IsSpecialChars = false;
    // The keyboard-shortcut list in its text form.
    std::string Shortcuts;
    // Indexed by TEventStatus: past and cleared, due for notice, current day,
    // past due, future.
    std::array<TListItemStyle, 5> EventListStyles{};
    TListItemStyle UserAccntListStyle{};
};

extern TAppSettings AppSettings;

// The four-character tag every save writes.
extern std::string FileSignature;
// The user's documents folder, computed at start: the first folder of the open
// and save dialogs.
extern std::string DocumentsDir;
// The keyboard string given to a new account; not stored.
extern std::string DefaultHotKeyMask;
// (FailedPasswordAttempts, reset here too, lives with the master-password check.)

// The event and group lists of the document in force (the main window points
// them at each document it puts in force) and the main window's alarm list.
// None is owned here; all are null until the main window sets them.
extern TEventList *EventList;
extern TEventGroupList *GroupList;
extern TAlarmList *AlarmList;

// Gives every program-wide value above its start-up default, in a fixed order,
// and seeds the password generator. Called once when the program starts,
// before any window exists; the folders come from System (the real system
// unless a test passes its own).
void InitAppSettings();
void InitAppSettings(const IFolderSystem &System);

} // namespace corvale
