#pragma once
// The preferences' rules. The dialog works on copies (TPreferencesState)
// loaded from the settings and the main window; a page's change marks it,
// and applying writes only the marked pages back, through the settings and
// a small host interface onto the main window.
#include "base/Color.h"
#include "base/ShortCuts.h"
#include "model/AppSettings.h"

#include <array>
#include <string>
#include <vector>

namespace corvale {

class TKeyboardShortcutList;

enum TPrefsPage { ppGeneral = 0, ppEventList, ppUserAccntList, ppSounds, ppHotKeys, PrefsPageCount };
int PrefsHelpContext(TPrefsPage Page);

// The ten offered date formats, in list order.
const std::array<const char *, 10> &DateFormatItems();
// The item matching a stored format (compared in lower case), or -1.
int DateFormatIndex(const std::string &Stored);
// The format stored (and used for the sample) for an item: every "m" becomes
// "M". Empty for no item.
std::string DateFormatForItem(int Index);

// The font size list "8".."12": the index of a size, held to the list.
int FontSizeIndex(int FontSize);
// The account list's style list: Regular, Italic, Bold, Bold Italic.
int UserAccntFontStyleIndex(bool Bold, bool Italic);
void FlagsOfUserAccntFontStyle(int Index, bool &Bold, bool &Italic);

// A shortcut row as the list shows it: "None" for no hot key.
struct TShortcutRow {
    std::string HotKey;
    std::string Keys;
    friend bool operator==(const TShortcutRow &, const TShortcutRow &) = default;
};
std::vector<TShortcutRow> ShortcutRows(const TKeyboardShortcutList &List);
void StoreShortcutRows(const std::vector<TShortcutRow> &Rows, TKeyboardShortcutList &List);
std::string RowHotKeyCaption(const std::string &HotKeyText);

// An application hot key equal to one of the other two or to a row's is
// reset to none.
TShortCut ResolveAppHotKey(TShortCut Key, TShortCut OtherA, TShortCut OtherB, const std::vector<TShortcutRow> &Rows);
// The keys the shortcut editor must refuse: each row's (0 for the row being
// modified, Modified -1 for a new row), then the three application keys.
std::vector<TShortCut> UsedHotKeysFor(const std::vector<TShortcutRow> &Rows, int Modified,
                                      const std::array<TShortCut, 3> &AppKeys);
std::string DeleteShortcutsQuestion(std::size_t Selected);
inline bool CanModifyShortcut(std::size_t Selected) { return Selected == 1; }
inline bool CanDeleteShortcuts(std::size_t Selected) { return Selected >= 1; }

// What applying asks of the main window.
class IPreferencesHost {
public:
    virtual ~IPreferencesHost() = default;
    virtual void RefillEventList() = 0;
    virtual void SetMainFontSize(int Size) = 0;
    virtual TColor EventListColor() = 0;
    virtual void SetEventListColor(TColor Color) = 0;
    virtual void RepaintEventList() = 0;
    virtual void SetUserAccntListColor(TColor Color) = 0;
    virtual void SetIdleInterval(int Milliseconds) = 0;
    // The open countdown timer, if any, takes the new end sound.
    virtual void SetCountdownEndSound(const std::string &FileName) = 0;
};

// Everything the dialog edits, page by page.
struct TPreferencesState {
    // General
    int StartupMode = 0; // 0 conditional, 1 minimised, 2 normal; another stored value shows no choice
    int DateFormatItem = -1;
    bool AutoSave = false;
    bool MinimizeOnClose = false;
    int FontSizeItem = 0;
    // Event list
    std::array<TListItemStyle, 5> EventStyles{};
    TColor EventBackColor = 0;
    // Account list
    TListItemStyle UserAccntStyle{};
    TColor UserAccntBackColor = 0;
    bool LockOnMinimize = false;
    bool LockOnIdle = false;
    int IdleMinutes = 2;
    // Sounds
    std::string StartSound;
    std::string EndSound;
    // Hot keys
    std::array<TShortCut, 3> AppHotKeys{}; // activation, auto-login, auto-fill
    std::vector<TShortcutRow> Shortcuts;

    std::array<bool, PrefsPageCount> Marked{};
    bool AnyMarked() const;
    void ClearChanges() { Marked.fill(false); }
};

struct TPreferencesSources {
    int MainFontSize = 9;
    TColor EventListColor = 0;
    TColor UserAccntListColor = 0;
    int IdleIntervalMs = 120000;
};
TPreferencesState LoadPreferences(const TAppSettings &Settings, const TKeyboardShortcutList &Shortcuts,
                                  const TPreferencesSources &From);

// Writes the marked pages, then clears the marks.
void ApplyPreferences(TPreferencesState &State, TAppSettings &Settings, TKeyboardShortcutList &Shortcuts,
                      IPreferencesHost &Host);

} // namespace corvale
