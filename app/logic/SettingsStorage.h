#pragma once
// Reading the settings from the registry once at start and writing them back
// once at shut-down: the keys, the value names, the order of reading (values
// whose presence is tested first; any other missing or mistyped value ends
// the reading silently, and every later value keeps its default) and the
// import of the older version's key.
#include "app/logic/Registry.h"
#include "model/AppSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace corvale {

class TKeyboardShortcutList;

inline constexpr const char *SettingsKey = "Software\\Velquor\\Corvale 2";
inline constexpr const char *OldSettingsKey = "Software\\Velquor\\Corvale";

// The idle-lock interval the preferences can set, 1 to 90 minutes; a stored
// value outside it is brought inside (0 or less would stop the lock, and a
// huge one would make it fire after weeks).
inline constexpr std::int32_t DefaultIdleTime = 120000;
inline constexpr std::int32_t MinIdleTime = 60000;
inline constexpr std::int32_t MaxIdleTime = 90 * 60000;
std::int32_t SaneIdleTime(std::int32_t Stored);

// The main window's layout where the registry may replace it: the size, and
// each list's column widths and background. The window is built with these,
// and they are the settings' defaults. "Days Left" takes the width its
// caption needs (60 cut it to "Days ..."), two pixels of it from "Event":
// the four columns still fill the list beside its scroll bar, no wider.
inline constexpr int DefaultMainFormWidth = 402;
inline constexpr int DefaultMainFormHeight = 260;
inline constexpr std::array<std::int32_t, 4> DefaultEventColWidths{93, 142, 68, 60};
inline constexpr std::array<std::int32_t, 3> DefaultAccntColWidths{117, 71, 168};
inline constexpr std::int32_t DefaultListColor = 0xFFFFFF;

// The main window's own values that the registry keeps, with the defaults of
// its layout.
struct TMainWindowSettings {
    // The screen, for keeping a stored position on it.
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    // Set when a stored position was read; the window is centred otherwise.
    bool Placed = false;
    int Left = 0;
    int Top = 0;
    int Width = DefaultMainFormWidth;
    int Height = DefaultMainFormHeight;
    // Read only when stored; the window sets its font size before writing.
    std::optional<int> MainFontSize;
    std::int32_t IdleTime = DefaultIdleTime;
    // The document to open; written only for a titled document.
    std::string FileName;
    bool Untitled = false;
    // The last fixed entry (0 to 4) of the event filter.
    std::int32_t FilterIndex = 0;
    // False when the event list's key was missing: the filter box forgets the
    // entry chosen before the current one.
    bool EventListKeyFound = false;
    std::array<std::int32_t, 4> EventColWidths = DefaultEventColWidths;
    std::int32_t EventListColor = DefaultListColor;
    std::array<std::int32_t, 3> AccntColWidths = DefaultAccntColWidths;
    std::int32_t AccntBackColor = DefaultListColor;
};

// Reads in the fixed order; never throws (a failure ends the reading). The
// date format first becomes SystemDateFormat. Shortcuts are appended to
// ShortcutList.
void LoadSettings(IRegistry &Registry, TMainWindowSettings &Window, TAppSettings &Settings,
                  TKeyboardShortcutList &ShortcutList, const std::string &SystemDateFormat);

// Writes every key in order; a key that cannot be opened or created is
// skipped, a failing write raises ERegistryError. NormalRect is the window's
// restored rectangle (left, top, right, bottom), absent when it could not be
// read.
void SaveSettings(IRegistry &Registry, const TMainWindowSettings &Window, const TAppSettings &Settings,
                  const TKeyboardShortcutList &ShortcutList,
                  const std::optional<std::array<int, 4>> &NormalRect);

} // namespace corvale
