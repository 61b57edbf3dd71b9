/*
 * Converts between the stored settings and the copies that the preferences dialog edits.
 * LoadPreferences fills a TPreferencesState from the settings, the shortcut list and values of the
 * main window; ApplyPreferences writes its marked pages back and tells the host what to refresh.
 * Several helpers are two halves of one conversion, such as ShortcutRows and StoreShortcutRows, so
 * a change to one half needs the matching change in the other.
 */
#include "app/dialogs/logic/PreferencesRules.h"

#include "model/KeyboardShortcut.h"

#include <algorithm>
#include <cctype>

namespace corvale {

// Pages are ten apart: ppSounds, with value 3, gives 130.
int PrefsHelpContext(TPrefsPage Page) { return 100 + 10 * static_cast<int>(Page); }

const std::array<const char *, 10> &DateFormatItems()
{
    static const std::array<const char *, 10> Items = {"yyyy-mm-dd", "mm-dd-yyyy", "dd-mm-yyyy", "yyyy/mm/dd",
                                                       "mm/dd/yyyy", "dd/mm/yyyy", "yyyy.mm.dd", "mm.dd.yyyy",
                                                       "dd.mm.yyyy", "mmm dd, yyyy"};
    return Items;
}

int DateFormatIndex(const std::string &Stored)
{
    // DateFormatForItem gives months a capital M while the list has small letters; lowering a copy
    // lets "yyyy-MM-dd" match item 0.
    std::string Lower = Stored;
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    const auto &Items = DateFormatItems();
    for (std::size_t I = 0; I < Items.size(); ++I)
        if (Lower == Items[I])
            return static_cast<int>(I);
    return -1;
}

std::string DateFormatForItem(int Index)
{
    const auto &Items = DateFormatItems();
    // The -1 that DateFormatIndex returns for no match gives an empty format here.
    if (Index < 0 || Index >= static_cast<int>(Items.size()))
        return "";
    std::string Format = Items[static_cast<std::size_t>(Index)];
    std::replace(Format.begin(), Format.end(), 'm', 'M');
    return Format;
}

// Size 8 gives 0 and 12 gives 4. A size of 20 is held to 4, which ApplyPreferences turns into 12
// by adding 8.
int FontSizeIndex(int FontSize) { return std::clamp(FontSize - 8, 0, 4); }

// Bold counts 2 and italic 1, so bold italic is 3; FlagsOfUserAccntFontStyle takes the sum apart
// again.
int UserAccntFontStyleIndex(bool Bold, bool Italic) { return (Bold ? 2 : 0) + (Italic ? 1 : 0); }

void FlagsOfUserAccntFontStyle(int Index, bool &Bold, bool &Italic)
{
    // An index outside 0..3, such as -1, clears both flags.
    Bold = Index == 2 || Index == 3;
    Italic = Index == 1 || Index == 3;
}

std::string RowHotKeyCaption(const std::string &HotKeyText) { return HotKeyText.empty() ? "None" : HotKeyText; }

std::vector<TShortcutRow> ShortcutRows(const TKeyboardShortcutList &List)
{
    std::vector<TShortcutRow> Rows;
    for (int I = 0; I < List.Count(); ++I)
        Rows.push_back({RowHotKeyCaption(List.GetItem(I)->HotKey), List.GetItem(I)->Keys});
    return Rows;
}

void StoreShortcutRows(const std::vector<TShortcutRow> &Rows, TKeyboardShortcutList &List)
{
    // The rows replace the whole list in row order, and the caption "None" goes back to an empty
    // hot key.
    List.Clear();
    for (const TShortcutRow &Row : Rows)
        List.Add(Row.HotKey == "None" ? "" : Row.HotKey, Row.Keys);
}

TShortCut ResolveAppHotKey(TShortCut Key, TShortCut OtherA, TShortCut OtherB, const std::vector<TShortcutRow> &Rows)
{
    // Several hot keys may be none at once, so none does not count as a clash.
    if (Key == scNone)
        return Key;
    if (Key == OtherA || Key == OtherB)
        return scNone;
    for (const TShortcutRow &Row : Rows)
        if (TextToShortCut(Row.HotKey) == Key)
            return scNone;
    return Key;
}

std::vector<TShortCut> UsedHotKeysFor(const std::vector<TShortcutRow> &Rows, int Modified,
                                      const std::array<TShortCut, 3> &AppKeys)
{
    std::vector<TShortCut> Used;
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Used.push_back(static_cast<int>(I) == Modified ? scNone : TextToShortCut(Rows[I].HotKey));
    Used.insert(Used.end(), AppKeys.begin(), AppKeys.end());
    return Used;
}

std::string DeleteShortcutsQuestion(std::size_t Selected)
{
    return std::string("Delete selected shortcut") + (Selected >= 2 ? "s" : "") + "?";
}

bool TPreferencesState::AnyMarked() const
{
    return std::any_of(Marked.begin(), Marked.end(), [](bool M) { return M; });
}

TPreferencesState LoadPreferences(const TAppSettings &Settings, const TKeyboardShortcutList &Shortcuts,
                                  const TPreferencesSources &From)
{
    TPreferencesState S;
    S.StartupMode = Settings.StartupMode;
    S.DateFormatItem = DateFormatIndex(Settings.DateFormat);
    S.AutoSave = Settings.AutoSave;
    S.MinimizeOnClose = Settings.MinimizeOnClose;
    S.FontSizeItem = FontSizeIndex(From.MainFontSize);
    S.EventStyles = Settings.EventListStyles;
    S.EventBackColor = From.EventListColor;
    S.UserAccntStyle = Settings.UserAccntListStyle;
    S.UserAccntBackColor = From.UserAccntListColor;
    S.LockOnMinimize = Settings.LockOnMinimize;
    S.LockOnIdle = Settings.LockOnIdle;
    // Whole minutes, rounded down and held to 1..90: 150000 ms gives 2, and 30000 ms gives 1
    // instead of 0.
    S.IdleMinutes = std::clamp(From.IdleIntervalMs / 60000, 1, 90);
    S.StartSound = Settings.AlarmStartSound;
    S.EndSound = Settings.CntDnEndSound;
    // ApplyPreferences writes these three back by index, so the order must stay the same in both
    // places.
    S.AppHotKeys = {TextToShortCut(Settings.ActivateHotKey), TextToShortCut(Settings.LogonHotKey),
                    TextToShortCut(Settings.PasswordHotKey)};
    S.Shortcuts = ShortcutRows(Shortcuts);
    return S;
}

namespace {

std::string HotKeyText(TShortCut Key) { return Key == scNone ? std::string() : ShortCutToText(Key); }

} // namespace

void ApplyPreferences(TPreferencesState &State, TAppSettings &Settings, TKeyboardShortcutList &Shortcuts,
                      IPreferencesHost &Host)
{
    if (State.Marked[ppGeneral]) {
        Settings.StartupMode = static_cast<std::uint8_t>(State.StartupMode);
        const std::string Format = DateFormatForItem(State.DateFormatItem);
        // The refill is asked for only when the format differs, and after the new one is stored,
        // so a host that reads the settings finds it.
        if (Format != Settings.DateFormat) {
            Settings.DateFormat = Format;
            Host.RefillEventList();
        }
        Settings.MinimizeOnClose = State.MinimizeOnClose;
        Settings.AutoSave = State.AutoSave;
        Host.SetMainFontSize(State.FontSizeItem + 8);
    }
    if (State.Marked[ppEventList]) {
        Settings.EventListStyles = State.EventStyles;
        // The styles may have changed while the colour did not, so a repaint is asked for when no
        // new colour is set.
        if (State.EventBackColor != Host.EventListColor())
            Host.SetEventListColor(State.EventBackColor);
        else
            Host.RepaintEventList();
    }
    if (State.Marked[ppUserAccntList]) {
        // Only colour, bold and italic are edited here.
        TListItemStyle Style = Settings.UserAccntListStyle;
        Style.Color = State.UserAccntStyle.Color;
        Style.Bold = State.UserAccntStyle.Bold;
        Style.Italic = State.UserAccntStyle.Italic;
        Settings.UserAccntListStyle = Style;
        Host.SetUserAccntListColor(State.UserAccntBackColor);
        Settings.LockOnMinimize = State.LockOnMinimize;
        Settings.LockOnIdle = State.LockOnIdle;
        // Held to the range again because the state can be edited after loading; 90 minutes is
        // 5400000 ms and fits an int.
        Host.SetIdleInterval(std::clamp(State.IdleMinutes, 1, 90) * 60000);
    }
    if (State.Marked[ppSounds]) {
        Settings.AlarmStartSound = State.StartSound;
        Settings.CntDnEndSound = State.EndSound;
        Host.SetCountdownEndSound(State.EndSound);
    }
    if (State.Marked[ppHotKeys]) {
        Settings.ActivateHotKey = HotKeyText(State.AppHotKeys[0]);
        Settings.LogonHotKey = HotKeyText(State.AppHotKeys[1]);
        Settings.PasswordHotKey = HotKeyText(State.AppHotKeys[2]);
        StoreShortcutRows(State.Shortcuts, Shortcuts);
    }
    // Cleared last, as the tests above read the marks; applying again without a new change writes
    // nothing.
    State.ClearChanges();
}

} // namespace corvale
