#pragma once
// The program-wide settings: plain values shared by every window, given their
// defaults once at start (InitAppSettings), then read from the registry at
// start and written back at shut-down, and edited by the preferences.
#include <array>
#include <cstdint>
#include <string>

namespace corvale {

// A list row's look: a colour ($BBGGRR or a system colour) and four flags.
struct TListItemStyle {
    std::int32_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    friend bool operator==(const TListItemStyle &, const TListItemStyle &) = default;
};

// Each value is named by its registry value name.
struct TAppSettings {
    std::string AlarmStartSound;
    std::string CntDnEndSound;
    std::int32_t TimerSeconds = 0;
    std::uint16_t CalFormWidth = 0;
    std::uint16_t CalFormHeight = 0;
    bool LockOnIdle = true;
    bool LockOnMinimize = true;
    std::uint8_t StartupMode = 2;
    std::string ActivateHotKey;
    std::string LogonHotKey;
    std::string PasswordHotKey;
    bool MinimizeOnClose = false;
    bool AutoSave = true;
    std::string DateFormat;
    std::uint8_t DefaultPassLen = 12;
    std::string DefaultUpperChars;
    std::string DefaultLowerChars;
    std::string DefaultDigitChars;
    std::string DefaultSpecialChars;
    bool IsUpperChars = true;
    bool IsLowerChars = true;
    bool IsDigitChars = true;
    bool IsSpecialChars = true;
    std::string Shortcuts;
    std::array<TListItemStyle, 5> EventListStyles{};
    TListItemStyle UserAccntListStyle{};
};

extern TAppSettings AppSettings;

} // namespace corvale
