// The preferences' rules: loading, the page marks, what applying writes,
// the date formats, and the hot keys and shortcut rows.
#include "app/dialogs/logic/PreferencesRules.h"
#include "model/KeyboardShortcut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

// Checks the preferences rules without any window: a fixture loads a state from settings and
// shortcuts, the tests edit it, and ApplyPreferences writes it back. Effects on the running
// program go through the host interface, which is replaced here by a log of calls in order. Only
// pages marked in the state may be applied, and applying clears the marks. The remaining tests
// call the rule functions directly with small tables.
class HostLog : public IPreferencesHost {
public:
    std::vector<std::string> Calls;
    TColor ListColor = 0xFFFFFF;
    void RefillEventList() override { Calls.push_back("refill"); }
    void SetMainFontSize(int Size) override { Calls.push_back("font " + std::to_string(Size)); }
    TColor EventListColor() override { return ListColor; }
    void SetEventListColor(TColor Color) override { Calls.push_back("event color " + std::to_string(Color)); }
    void RepaintEventList() override { Calls.push_back("repaint events"); }
    void SetUserAccntListColor(TColor Color) override { Calls.push_back("account color " + std::to_string(Color)); }
    void SetIdleInterval(int Ms) override { Calls.push_back("idle " + std::to_string(Ms)); }
    void SetCountdownEndSound(const std::string &File) override { Calls.push_back("end sound " + File); }
};

class Preferences : public ::testing::Test {
protected:
    // The shared defaults are reset and then copied, so a test changes only its own settings. The
    // second shortcut has no key, to cover the "None" row.
    void SetUp() override
    {
        InitAppSettings();
        Settings = AppSettings;
        Settings.DateFormat = "MMM dd, yyyy";
        Settings.ActivateHotKey = "Ctrl+Alt+C";
        Shortcuts.Add("Ctrl+Shift+L", "{ID}");
        Shortcuts.Add("", "plain");
    }
    // The last value is the idle interval in milliseconds: 300000 loads as 5 minutes.
    TPreferencesState Load() { return LoadPreferences(Settings, Shortcuts, {9, 0xFFFFFF, 0xEEEEEE, 300000}); }

    TAppSettings Settings;
    TKeyboardShortcutList Shortcuts;
    HostLog Host;
};

TEST_F(Preferences, LoadingAndClosingWritesNothing)
{
    TPreferencesState S = Load();
    EXPECT_EQ(S.DateFormatItem, 9) << "stored with capital M, selected again";
    EXPECT_EQ(S.FontSizeItem, 1);
    EXPECT_EQ(S.IdleMinutes, 5);
    EXPECT_EQ(S.Shortcuts, (std::vector<TShortcutRow>{{"Ctrl+Shift+L", "{ID}"}, {"None", "plain"}}));
    EXPECT_FALSE(S.AnyMarked());
    // The state was loaded but nothing was marked, so applying it must leave settings, shortcuts
    // and host as they were.
    const TAppSettings Before = Settings;
    const std::string ShortcutsBefore = Shortcuts.GetAsText();
    ApplyPreferences(S, Settings, Shortcuts, Host);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Settings.DateFormat, Before.DateFormat);
    EXPECT_EQ(Settings.ActivateHotKey, Before.ActivateHotKey);
    EXPECT_EQ(Shortcuts.GetAsText(), ShortcutsBefore);
}

TEST_F(Preferences, OnlyMarkedPagesAreApplied)
{
    const struct {
        TPrefsPage Page;
        std::vector<std::string> Calls;
    } Cases[] = {
        {ppGeneral, {"refill", "font 12"}},
        {ppEventList, {"event color 255"}},
        {ppUserAccntList, {"account color 65280", "idle 420000"}},
        {ppSounds, {"end sound end.wav"}},
        {ppHotKeys, {}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Page);
        // Each round applies to this copy and to a copy of the list, while Settings stays
        // untouched as the reference for the comparisons below.
        TAppSettings Before = Settings;
        TKeyboardShortcutList List;
        List.SetAsText(Shortcuts.GetAsText());
        TPreferencesState S = Load();
        // Values of all five pages are changed here but only one page is marked further down, so a
        // change leaking from an unmarked page is caught.
        S.DateFormatItem = 0;
        S.FontSizeItem = 4;
        S.EventBackColor = 0xFF;
        S.EventStyles[2].Bold = !Settings.EventListStyles[2].Bold;
        S.UserAccntBackColor = 0xFF00;
        // Seven minutes reach the host as 420000 ms.
        S.IdleMinutes = 7;
        S.LockOnIdle = !Settings.LockOnIdle;
        S.StartSound = "start.wav";
        S.EndSound = "end.wav";
        S.AppHotKeys[1] = ShortCut('L', scCtrl | scAlt);
        S.Shortcuts.pop_back();
        S.Marked[C.Page] = true;
        Host.Calls.clear();
        ApplyPreferences(S, Before, List, Host);
        EXPECT_EQ(Host.Calls, C.Calls);
        EXPECT_FALSE(S.AnyMarked());
        // Each comparison must hold exactly when its page is the marked one, which tests both that
        // the page was written and that the others were not.
        EXPECT_EQ(Before.DateFormat == "yyyy-MM-dd", C.Page == ppGeneral);
        EXPECT_EQ(Before.EventListStyles[2].Bold != Settings.EventListStyles[2].Bold, C.Page == ppEventList);
        EXPECT_EQ(Before.LockOnIdle != Settings.LockOnIdle, C.Page == ppUserAccntList);
        EXPECT_EQ(Before.AlarmStartSound == "start.wav", C.Page == ppSounds);
        EXPECT_EQ(Before.LogonHotKey == "Ctrl+Alt+L", C.Page == ppHotKeys);
        // One of the two rows was removed from the state; the list shrinks to 1 only when the hot
        // key page is applied.
        EXPECT_EQ(List.Count(), C.Page == ppHotKeys ? 1 : 2);
    }
}

TEST_F(Preferences, DateFormatsAndLists)
{
    EXPECT_EQ(DateFormatIndex("mmm dd, yyyy"), 9);
    EXPECT_EQ(DateFormatIndex("dd.MM.yyyy"), 8);
    EXPECT_EQ(DateFormatIndex("d/M/yy"), -1) << "the system's own format selects nothing";
    EXPECT_EQ(DateFormatForItem(9), "MMM dd, yyyy");
    EXPECT_EQ(DateFormatForItem(-1), "") << "no item stores an empty format";
    // Sizes outside the list go to its nearest end: 30 selects the last item, 3 the first.
    EXPECT_EQ(FontSizeIndex(30), 4);
    EXPECT_EQ(FontSizeIndex(3), 0);
    EXPECT_EQ(PrefsHelpContext(ppHotKeys), 140);

    // Each index is turned into its bold and italic flags and back, so the two functions must stay
    // each other's inverse.
    for (int I = 0; I < 4; ++I) {
        bool Bold = false, Italic = false;
        FlagsOfUserAccntFontStyle(I, Bold, Italic);
        EXPECT_EQ(UserAccntFontStyleIndex(Bold, Italic), I);
    }
}

TEST_F(Preferences, HotKeyClashesAndShortcutRows)
{
    const TShortCut CtrlAltC = ShortCut('C', scCtrl | scAlt), CtrlShiftL = ShortCut('L', scCtrl | scShift);
    const std::vector<TShortcutRow> Rows = {{"Ctrl+Shift+L", "{ID}"}, {"None", "plain"}};
    // A clash is answered with scNone, which clears the key; a key without a clash comes back
    // unchanged.
    EXPECT_EQ(ResolveAppHotKey(CtrlAltC, CtrlAltC, 0, Rows), scNone) << "the activation key";
    EXPECT_EQ(ResolveAppHotKey(CtrlShiftL, 0, 0, Rows), scNone) << "a row's key";
    EXPECT_EQ(ResolveAppHotKey(ShortCut('Q', 0), CtrlAltC, 0, Rows), ShortCut('Q', 0)) << "no modifier is allowed";
    // The rows come first, then the three program keys. The row being modified counts as 0 so that
    // it does not clash with itself, and a "None" row is 0 too.
    EXPECT_EQ(UsedHotKeysFor(Rows, 0, {CtrlAltC, 0, 0}), (std::vector<TShortCut>{0, 0, CtrlAltC, 0, 0}))
        << "the modified row keeps its own key";
    // With -1 no row is being modified, so the first row's key counts as used.
    EXPECT_EQ(UsedHotKeysFor(Rows, -1, {0, 0, 0}), (std::vector<TShortCut>{CtrlShiftL, 0, 0, 0, 0}));
    EXPECT_EQ(DeleteShortcutsQuestion(1), "Delete selected shortcut?");
    EXPECT_EQ(DeleteShortcutsQuestion(3), "Delete selected shortcuts?");
    EXPECT_TRUE(CanModifyShortcut(1));
    EXPECT_FALSE(CanModifyShortcut(2));
    EXPECT_TRUE(CanDeleteShortcuts(2));

    TKeyboardShortcutList List;
    StoreShortcutRows(Rows, List);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.GetItem(1)->HotKey, "") << "\"None\" is stored empty";
    // Reading the list back turns the empty key into "None" again, so storing and loading loses
    // nothing.
    EXPECT_EQ(ShortcutRows(List), Rows);
}

} // namespace
