/*
 * Loads the program's window and application settings from the registry and writes them back,
 * spread over a main key and three subkeys. Loading tries the main key first and turns to the
 * older program key only when the main key does not exist; the subkeys are read afterwards in
 * either case. The readers fill the caller's structures in place, so a value that is not reached
 * keeps what the caller put there. The registry object holds one open key at a time, which is why
 * each section opens its key, works on it and closes it before the next. Value names and counts in
 * the load and save halves must match.
 */
#include "app/logic/SettingsStorage.h"

#include "app/logic/EventPage.h"
#include "model/KeyboardShortcut.h"

#include <algorithm>
#include <cstdint>

namespace corvale {

namespace {

// Constants of one file are initialised from top to bottom, so MainKey and OldKey must stay above
// the paths built from them.
const std::string MainKey = SettingsKey;
const std::string EventListKey = MainKey + "\\EventListView";
const std::string AccntListKey = MainKey + "\\UserAccntListView";
const std::string PasswordGenKey = MainKey + "\\PasswordGen";
const std::string OldKey = OldSettingsKey;
const std::string OldListKey = OldKey + "\\ListView";

// Fills Style from the five values that share one numeric suffix, such as "Color3" and "Bold3".
// The fields are assigned one by one, so an error half-way leaves the earlier ones already
// changed.
void ReadStyle(IRegistry &R, int Digit, TListItemStyle &Style)
{
    // Gives a single character, so Digit must lie between 0 and 9; the callers pass 0 to 4.
    const std::string N(1, static_cast<char>('0' + Digit));
    Style.Color = R.ReadInteger("Color" + N);
    Style.Bold = R.ReadBool("Bold" + N);
    Style.Italic = R.ReadBool("Italic" + N);
    Style.Underline = R.ReadBool("Underline" + N);
    Style.Strikeout = R.ReadBool("Strikeout" + N);
}

void WriteStyle(IRegistry &R, int Digit, const TListItemStyle &Style)
{
    const std::string N(1, static_cast<char>('0' + Digit));
    R.WriteInteger("Color" + N, Style.Color);
    R.WriteBool("Bold" + N, Style.Bold);
    R.WriteBool("Italic" + N, Style.Italic);
    R.WriteBool("Underline" + N, Style.Underline);
    R.WriteBool("Strikeout" + N, Style.Strikeout);
}

// The edge Size before Far; the stored size may be any number, so the
// difference is taken without overflowing.
int EdgeBefore(int Far, std::int32_t Size)
{
    // With Far 1920 and Size 800 this gives 1120. With Size at INT32_MIN the true difference is
    // 2147485568, which is cut to INT32_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(Far) - Size, INT32_MIN, INT32_MAX));
}

// The callers test only for "AlarmStartSound", so a key that has it without "CntDnEndSound" raises
// ERegistryError here.
void ReadSounds(IRegistry &R, TAppSettings &S)
{
    S.AlarmStartSound = R.ReadString("AlarmStartSound");
    S.CntDnEndSound = R.ReadString("CntDnEndSound");
}

// Expects the main key to be open and closes it at the end. Values read without a ValueExists test
// are required: a missing one raises an error that LoadSettings catches, and the subkeys are then
// not read either.
void ReadMainKey(IRegistry &R, TMainWindowSettings &W, TAppSettings &S, TKeyboardShortcutList &Shortcuts)
{
    W.Placed = true;
    W.Width = R.ReadInteger("MainFormWidth");
    W.Height = R.ReadInteger("MainFormHeight");
    W.Left = R.ReadInteger("MainFormLeft");
    // A window stored beyond the right edge is pulled back: on a screen 1920 wide, a left of 2500
    // with a width of 800 becomes 1120. Width must therefore be read before Left, and Height
    // before Top.
    if (W.ScreenWidth < W.Left)
        W.Left = EdgeBefore(W.ScreenWidth, W.Width);
    W.Top = R.ReadInteger("MainFormTop");
    if (W.ScreenHeight < W.Top)
        W.Top = EdgeBefore(W.ScreenHeight, W.Height);
    S.CalFormWidth = static_cast<std::uint16_t>(R.ReadInteger("CalFormWidth"));
    S.CalFormHeight = static_cast<std::uint16_t>(R.ReadInteger("CalFormHeight"));
    if (R.ValueExists("MainFontSize"))
        W.MainFontSize = R.ReadInteger("MainFontSize");
    if (R.ValueExists("AlarmStartSound"))
        ReadSounds(R, S);
    if (R.ValueExists("TimerSeconds"))
        S.TimerSeconds = R.ReadInteger("TimerSeconds");
    // One value stands for the whole group: when "LockOnIdle" exists, the nine reads after it are
    // made without a test of their own.
    if (R.ValueExists("LockOnIdle")) {
        S.LockOnIdle = R.ReadBool("LockOnIdle");
        S.LockOnMinimize = R.ReadBool("LockOnMinimize");
        W.IdleTime = SaneIdleTime(R.ReadInteger("IdleTime"));
        S.StartupMode = static_cast<std::uint8_t>(R.ReadInteger("StartupMode"));
        S.ActivateHotKey = R.ReadString("ActivateHotKey");
        S.LogonHotKey = R.ReadString("LogonHotKey");
        S.PasswordHotKey = R.ReadString("PasswordHotKey");
        Shortcuts.SetAsText(R.ReadString("Shortcuts"));
        S.MinimizeOnClose = R.ReadBool("MinimizeOnClose");
        S.AutoSave = R.ReadBool("AutoSave");
    }
    if (R.ValueExists("DateFormat"))
        S.DateFormat = R.ReadString("DateFormat");
    if (R.ValueExists("FileName")) {
        W.FileName = R.ReadString("FileName");
    } else {
        // No file name here, so the older key is asked for one. The CloseKey below then closes
        // whichever of the two keys is open.
        R.CloseKey();
        if (R.OpenKeyReadOnly(OldKey) && R.ValueExists("FileName"))
            W.FileName = R.ReadString("FileName");
    }
    R.CloseKey();
}

// Takes over what the older key holds when there is no main key yet. Its list styles go in first,
// so that those in the newer subkey, if present, replace them in ReadSubkeys.
void ImportOldSettings(IRegistry &R, TMainWindowSettings &W, TAppSettings &S)
{
    if (R.OpenKeyReadOnly(OldKey)) {
        // Caught here rather than in LoadSettings, so that a bad value in this key does not keep
        // the list styles and the subkeys from being read.
        try {
            if (R.ValueExists("FileName"))
                W.FileName = R.ReadString("FileName");
            if (R.ValueExists("AlarmStartSound"))
                ReadSounds(R, S);
            if (R.ValueExists("TimerSeconds"))
                S.TimerSeconds = R.ReadInteger("TimerSeconds");
        } catch (const ERegistryError &) {
        }
        R.CloseKey();
    }
    // The older list had no past-due style: its fourth style is the future one.
    if (R.OpenKeyReadOnly(OldListKey)) {
        // The loop overwrites slots 0 to 3, so the past-due style is saved first. Afterwards slots
        // 0 to 2 hold the old styles, slot 4 the old fourth one, and slot 3 its former value
        // again.
        const TListItemStyle PastDue = S.EventListStyles[3];
        for (int i = 0; i <= 3; ++i)
            ReadStyle(R, i, S.EventListStyles[i]);
        S.EventListStyles[4] = S.EventListStyles[3];
        S.EventListStyles[3] = PastDue;
        W.EventListColor = R.ReadInteger("Color");
        R.CloseKey();
    }
}

// A subkey that does not exist is passed over and its settings stay as they are; a value missing
// from an existing subkey ends the reading, later subkeys included.
void ReadSubkeys(IRegistry &R, TMainWindowSettings &W, TAppSettings &S)
{
    // Set before any value is read, so it tells that the key exists, not that its contents could
    // be read.
    W.EventListKeyFound = R.OpenKeyReadOnly(EventListKey);
    if (W.EventListKeyFound) {
        // Only a fixed entry is ever stored; anything else would select a
        // group entry or nothing.
        if (R.ValueExists("FilterIndex"))
            if (const std::int32_t Stored = R.ReadInteger("FilterIndex"); Stored >= 0 && Stored < FixedFilterCount)
                W.FilterIndex = Stored;
        for (int i = 0; i < 4; ++i)
            W.EventColWidths[i] = R.ReadInteger("ColLen" + std::to_string(i));
        for (int i = 0; i < 5; ++i)
            ReadStyle(R, i, S.EventListStyles[i]);
        W.EventListColor = R.ReadInteger("Color");
        R.CloseKey();
    }
    if (R.OpenKeyReadOnly(AccntListKey)) {
        for (int i = 0; i < 3; ++i)
            W.AccntColWidths[i] = R.ReadInteger("ColLen" + std::to_string(i));
        // Underline and strikeout are not read for this list, although SaveSettings writes them.
        S.UserAccntListStyle.Color = R.ReadInteger("Color0");
        S.UserAccntListStyle.Bold = R.ReadBool("Bold0");
        S.UserAccntListStyle.Italic = R.ReadBool("Italic0");
        W.AccntBackColor = R.ReadInteger("BackColor");
        R.CloseKey();
    }
    if (R.OpenKeyReadOnly(PasswordGenKey)) {
        S.DefaultPassLen = static_cast<std::uint8_t>(R.ReadInteger("DefaultPassLen"));
        S.DefaultUpperChars = R.ReadString("DefaultUpperChars");
        S.DefaultLowerChars = R.ReadString("DefaultLowerChars");
        S.DefaultDigitChars = R.ReadString("DefaultDigitChars");
        S.DefaultSpecialChars = R.ReadString("DefaultSpecialChars");
        S.IsUpperChars = R.ReadBool("IsUpperChars");
        S.IsLowerChars = R.ReadBool("IsLowerChars");
        S.IsDigitChars = R.ReadBool("IsDigitChars");
        S.IsSpecialChars = R.ReadBool("IsSpecialChars");
        R.CloseKey();
    }
}

} // namespace

// Zero and negative numbers give the default instead of being raised to the minimum: -5 becomes
// DefaultIdleTime, not MinIdleTime. Positive numbers are clamped to the allowed range.
std::int32_t SaneIdleTime(std::int32_t Stored)
{
    if (Stored <= 0)
        return DefaultIdleTime;
    return std::clamp(Stored, MinIdleTime, MaxIdleTime);
}

// W's screen size must be set before the call, since the stored window position is checked against
// it.
void LoadSettings(IRegistry &R, TMainWindowSettings &W, TAppSettings &S, TKeyboardShortcutList &Shortcuts,
                  const std::string &SystemDateFormat)
{
    // Set before anything is read, so the system's format remains when no format is stored or the
    // reading stops early.
    S.DateFormat = SystemDateFormat;
    try {
        if (R.OpenKeyReadOnly(MainKey))
            ReadMainKey(R, W, S, Shortcuts);
        else
            ImportOldSettings(R, W, S);
        ReadSubkeys(R, W, S);
    } catch (const ERegistryError &) {
        // The first value that cannot be read ends the reading: everything
        // after it keeps its default.
    }
    // An error leaves the key it occurred in open; this closes it.
    R.CloseKey();
}

// A key that cannot be opened is skipped and the others are still tried. A failed write is not
// caught here: its ERegistryError reaches the caller and the remaining values are not written.
void SaveSettings(IRegistry &R, const TMainWindowSettings &W, const TAppSettings &S,
                  const TKeyboardShortcutList &Shortcuts, const std::optional<std::array<int, 4>> &NormalRect)
{
    if (R.OpenKey(MainKey, true)) {
        // Without a rectangle, the position and size already stored are left alone.
        if (NormalRect) {
            // Edges are turned into a size: 100, 50, 900, 650 is stored as width 800 and height
            // 600.
            const auto &[Left, Top, Right, Bottom] = *NormalRect;
            R.WriteInteger("MainFormWidth", Right - Left);
            R.WriteInteger("MainFormHeight", Bottom - Top);
            R.WriteInteger("MainFormLeft", Left);
            R.WriteInteger("MainFormTop", Top);
        }
        if (W.MainFontSize)
            R.WriteInteger("MainFontSize", *W.MainFontSize);
        R.WriteInteger("CalFormWidth", S.CalFormWidth);
        R.WriteInteger("CalFormHeight", S.CalFormHeight);
        R.WriteString("AlarmStartSound", S.AlarmStartSound);
        R.WriteString("CntDnEndSound", S.CntDnEndSound);
        R.WriteInteger("TimerSeconds", S.TimerSeconds);
        R.WriteBool("LockOnIdle", S.LockOnIdle);
        R.WriteBool("LockOnMinimize", S.LockOnMinimize);
        R.WriteInteger("IdleTime", W.IdleTime);
        R.WriteInteger("StartupMode", S.StartupMode);
        R.WriteString("ActivateHotKey", S.ActivateHotKey);
        R.WriteString("LogonHotKey", S.LogonHotKey);
        R.WriteString("PasswordHotKey", S.PasswordHotKey);
        R.WriteString("Shortcuts", Shortcuts.GetAsText());
        R.WriteBool("MinimizeOnClose", S.MinimizeOnClose);
        R.WriteBool("AutoSave", S.AutoSave);
        R.WriteString("DateFormat", S.DateFormat);
        // An untitled document leaves the stored name untouched, so the next load still finds the
        // last one saved.
        if (!W.Untitled)
            R.WriteString("FileName", W.FileName);
        R.CloseKey();
    }
    if (R.OpenKey(EventListKey, true)) {
        R.WriteInteger("FilterIndex", W.FilterIndex);
        for (int i = 0; i < 4; ++i)
            R.WriteInteger("ColLen" + std::to_string(i), W.EventColWidths[i]);
        for (int i = 0; i < 5; ++i)
            WriteStyle(R, i, S.EventListStyles[i]);
        R.WriteInteger("Color", W.EventListColor);
        R.CloseKey();
    }
    if (R.OpenKey(AccntListKey, true)) {
        for (int i = 0; i < 3; ++i)
            R.WriteInteger("ColLen" + std::to_string(i), W.AccntColWidths[i]);
        // Changed on a copy because S is const; the two effects are always stored as off for this
        // list.
        TListItemStyle Row = S.UserAccntListStyle;
        Row.Underline = false;
        Row.Strikeout = false;
        WriteStyle(R, 0, Row);
        R.WriteInteger("BackColor", W.AccntBackColor);
        R.CloseKey();
    }
    if (R.OpenKey(PasswordGenKey, true)) {
        R.WriteInteger("DefaultPassLen", S.DefaultPassLen);
        R.WriteString("DefaultUpperChars", S.DefaultUpperChars);
        R.WriteString("DefaultLowerChars", S.DefaultLowerChars);
        R.WriteString("DefaultDigitChars", S.DefaultDigitChars);
        R.WriteString("DefaultSpecialChars", S.DefaultSpecialChars);
        R.WriteBool("IsUpperChars", S.IsUpperChars);
        R.WriteBool("IsLowerChars", S.IsLowerChars);
        R.WriteBool("IsDigitChars", S.IsDigitChars);
        R.WriteBool("IsSpecialChars", S.IsSpecialChars);
        R.CloseKey();
    }
}

} // namespace corvale
