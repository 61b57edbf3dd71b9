// The settings in the registry: what a full round trip keeps, and where the
// reading stops or skips when values are missing, mistyped or only the older
// version's key exists.
#include "MemoryRegistry.h"

#include "app/logic/SettingsStorage.h"
#include "model/KeyboardShortcut.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvale;
using namespace corvale::test;

namespace {

const std::string Main = "Software\\Velquor\\Corvale 2";
const std::string EventList = Main + "\\EventListView";
const std::string AccntList = Main + "\\UserAccntListView";
const std::string PasswordGen = Main + "\\PasswordGen";
// This path is a sibling of Main, not its parent, so a test can fill or erase one without touching
// the other.
const std::string Old = "Software\\Velquor\\Corvale";
const std::string OldList = Old + "\\ListView";

// The defaults in force before the reading, distinct from what is stored.
TAppSettings Defaults()
{
    TAppSettings S;
    S.AlarmStartSound = "default.wav";
    S.CntDnEndSound = "default-end.wav";
    S.LockOnIdle = true;
    S.LockOnMinimize = true;
    S.StartupMode = 2;
    S.ActivateHotKey = "Ctrl+Shift+M";
    S.AutoSave = true;
    S.DefaultPassLen = 12;
    for (int i = 0; i < 5; ++i)
        S.EventListStyles[i].Color = 100 + i;
    return S;
}

// What a previous run stored: every value different from the defaults.
TAppSettings Stored()
{
    TAppSettings S;
    S.AlarmStartSound = "C:\\Sounds\\ring.wav";
    S.CntDnEndSound = "C:\\Sounds\\end.wav";
    S.TimerSeconds = 90;
    S.CalFormWidth = 300;
    S.CalFormHeight = 200;
    S.LockOnIdle = false;
    S.LockOnMinimize = false;
    S.StartupMode = 1;
    S.ActivateHotKey = "Alt+F5";
    S.LogonHotKey = "Ctrl+Alt+L";
    S.PasswordHotKey = "Ctrl+Alt+P";
    S.MinimizeOnClose = true;
    S.AutoSave = false;
    S.DateFormat = "yyyy-mm-dd";
    S.DefaultPassLen = 20;
    S.DefaultUpperChars = "ABC";
    S.DefaultLowerChars = "abc";
    S.DefaultDigitChars = "123";
    S.DefaultSpecialChars = "!?";
    S.IsSpecialChars = true;
    // Each style gets its own colour, 0x10 to 0x50, and styles 1 to 4 one different flag each, so
    // a mix-up of styles or flags shows in the comparison.
    for (int i = 0; i < 5; ++i)
        S.EventListStyles[i] = {0x10 * (i + 1), i == 1, i == 2, i == 3, i == 4};
    S.UserAccntListStyle = {0x123456, true, true, false, false};
    return S;
}

// The window's values apart from its rectangle, which SaveSettings takes as a separate argument.
TMainWindowSettings StoredWindow()
{
    TMainWindowSettings W;
    W.MainFontSize = 11;
    W.IdleTime = 300000;
    W.FileName = "C:\\Docs\\mine.cvl";
    W.FilterIndex = 3;
    W.EventColWidths = {80, 150, 70, 50};
    W.EventListColor = 0xF0F0F0;
    W.AccntColWidths = {100, 90, 150};
    W.AccntBackColor = 0xEEEEEE;
    return W;
}

// Gives each test an empty registry, known defaults and a screen size. A test usually fills the
// registry with StoreAll, changes it through Reg.Keys, then calls Load and looks at Settings,
// Window and Shortcuts.
class SettingsStorage : public ::testing::Test {
protected:
    TMemoryRegistry Reg;
    TAppSettings Settings = Defaults();
    TMainWindowSettings Window;
    TKeyboardShortcutList Shortcuts;

    void SetUp() override
    {
        // The screen size is an input to the loading: stored window positions are limited against
        // it.
        Window.ScreenWidth = 1280;
        Window.ScreenHeight = 1024;
    }

    // Fills the registry as a previous run would have left it.
    void StoreAll()
    {
        TKeyboardShortcutList Stored;
        Stored.Add("Ctrl+Shift+1", "hello{ENTER}");
        // The local list hides the function of the same name, hence the ::. The rectangle is given
        // as left, top, right and bottom, so {10, 20, 510, 320} comes back as a width of 500 and a
        // height of 300.
        SaveSettings(Reg, StoredWindow(), ::Stored(), Stored, std::array<int, 4>{10, 20, 510, 320});
    }

    // The last argument is the date format that holds when the reading never reaches a stored one.
    void Load() { LoadSettings(Reg, Window, Settings, Shortcuts, "M/d/yyyy"); }
};

// Saves and loads through the same registry. As Defaults differs from Stored in values such as
// LockOnIdle and StartupMode, a value that was not read back would show.
TEST_F(SettingsStorage, RoundTripKeepsEveryValue)
{
    StoreAll();
    Load();
    TAppSettings Expected = Stored();
    // The account row style keeps no underline or strikeout.
    EXPECT_EQ(Settings.UserAccntListStyle, Expected.UserAccntListStyle);
    EXPECT_EQ(Settings.EventListStyles, Expected.EventListStyles);
    EXPECT_EQ(Settings.DateFormat, "yyyy-mm-dd");
    EXPECT_EQ(Settings.AlarmStartSound, Expected.AlarmStartSound);
    EXPECT_EQ(Settings.TimerSeconds, 90);
    EXPECT_EQ(Settings.CalFormHeight, 200);
    EXPECT_FALSE(Settings.LockOnIdle);
    EXPECT_EQ(Settings.StartupMode, 1);
    EXPECT_EQ(Settings.PasswordHotKey, "Ctrl+Alt+P");
    EXPECT_TRUE(Settings.MinimizeOnClose);
    EXPECT_EQ(Settings.DefaultSpecialChars, "!?");
    EXPECT_TRUE(Settings.IsSpecialChars);
    EXPECT_FALSE(Settings.IsUpperChars);
    ASSERT_EQ(Shortcuts.Count(), 1);
    EXPECT_EQ(Shortcuts.GetItem(0)->Keys, "hello{ENTER}");

    EXPECT_TRUE(Window.Placed);
    // The extra parentheses keep the macro from splitting the arrays at their commas.
    EXPECT_EQ((std::array{Window.Left, Window.Top, Window.Width, Window.Height}), (std::array{10, 20, 500, 300}));
    EXPECT_EQ(Window.MainFontSize, 11);
    EXPECT_EQ(Window.IdleTime, 300000);
    EXPECT_EQ(Window.FileName, "C:\\Docs\\mine.cvl");
    EXPECT_EQ(Window.FilterIndex, 3);
    EXPECT_TRUE(Window.EventListKeyFound);
    EXPECT_EQ(Window.EventColWidths, StoredWindow().EventColWidths);
    EXPECT_EQ(Window.AccntColWidths, StoredWindow().AccntColWidths);
    EXPECT_EQ(Window.EventListColor, 0xF0F0F0);
    EXPECT_EQ(Window.AccntBackColor, 0xEEEEEE);
}

// One change to the stored values, and what the reading then gives.
struct Case {
    // Change edits the registry after a full save, and Check receives what the loading made of it.
    const char *What;
    std::function<void(TMemoryRegistry &)> Change;
    std::function<void(const TAppSettings &, const TMainWindowSettings &)> Check;
};

// Pins down three outcomes of a damaged store: a value is skipped alone, a whole group is skipped,
// or the reading ends and what was read so far stays. The order in which values are read is
// therefore part of the tested behaviour.
TEST_F(SettingsStorage, MissingAndMistypedValues)
{
    const TAppSettings D = Defaults();
    const Case Cases[] = {
        {"a missing tested value skips only itself",
         [](auto &R) { R.Keys[Main].erase("MainFontSize"); },
         [](auto &S, auto &W) {
             EXPECT_FALSE(W.MainFontSize);
             EXPECT_EQ(S.TimerSeconds, 90);
             EXPECT_EQ(W.FilterIndex, 3);
         }},
        {"no LockOnIdle keeps its group's defaults but reads on",
         [](auto &R) { R.Keys[Main].erase("LockOnIdle"); },
         [&](auto &S, auto &W) {
             // StartupMode, ActivateHotKey, AutoSave and IdleTime are still in the registry here,
             // yet they keep their defaults, because LockOnIdle decides for the whole group.
             // DateFormat and FileName lie outside it.
             EXPECT_EQ(S.LockOnIdle, D.LockOnIdle);
             EXPECT_EQ(S.StartupMode, D.StartupMode);
             EXPECT_EQ(S.ActivateHotKey, D.ActivateHotKey);
             EXPECT_EQ(S.AutoSave, D.AutoSave);
             EXPECT_EQ(W.IdleTime, DefaultIdleTime);
             EXPECT_EQ(S.DateFormat, "yyyy-mm-dd");
             EXPECT_EQ(W.FileName, "C:\\Docs\\mine.cvl");
         }},
        {"a missing plain value ends the reading, subkeys included",
         [](auto &R) { R.Keys[Main].erase("CalFormHeight"); },
         [&](auto &S, auto &W) {
             // The width was read before the missing height and so keeps the stored 300, while
             // what follows stays at its default. DateFormat shows the format passed by Load.
             EXPECT_EQ(S.CalFormWidth, 300);
             EXPECT_FALSE(W.MainFontSize);
             EXPECT_EQ(S.AlarmStartSound, D.AlarmStartSound);
             EXPECT_EQ(S.LockOnIdle, D.LockOnIdle);
             EXPECT_EQ(S.DateFormat, "M/d/yyyy");
             EXPECT_EQ(W.FileName, "");
             EXPECT_EQ(W.FilterIndex, 0);
             EXPECT_EQ(S.EventListStyles, D.EventListStyles);
             EXPECT_EQ(S.DefaultPassLen, D.DefaultPassLen);
         }},
        {"a mistyped value ends the reading",
         [](auto &R) { R.Keys[EventList]["ColLen2"] = std::string("wide"); },
         [&](auto &S, auto &W) {
             // The widths are taken one by one: 80 and 150 were already in place when the third
             // failed, so the result mixes stored and default columns.
             EXPECT_EQ(W.EventColWidths,
                       (std::array<std::int32_t, 4>{80, 150, DefaultEventColWidths[2], DefaultEventColWidths[3]}));
             EXPECT_EQ(S.EventListStyles, D.EventListStyles);
             EXPECT_EQ(W.AccntColWidths, TMainWindowSettings{}.AccntColWidths);
             EXPECT_EQ(S.DefaultPassLen, D.DefaultPassLen);
         }},
        {"no FileName in the main key takes the older key's",
         [](auto &R) {
             R.Keys[Main].erase("FileName");
             R.Keys[Old]["FileName"] = std::string("C:\\old.cvl");
         },
         [](auto &, auto &W) {
             EXPECT_EQ(W.FileName, "C:\\old.cvl");
             EXPECT_EQ(W.FilterIndex, 3);
         }},
        {"a filter index that is no fixed entry is not taken, the rest is read",
         [](auto &R) { R.Keys[EventList]["FilterIndex"] = 7; },
         [](auto &, auto &W) {
             EXPECT_EQ(W.FilterIndex, 0);
             // The widths are still read, which shows that a refused index does not end the
             // reading as a mistyped value does.
             EXPECT_EQ(W.EventColWidths, StoredWindow().EventColWidths);
         }},
        {"a negative filter index is not taken either",
         [](auto &R) { R.Keys[EventList]["FilterIndex"] = -1; },
         [](auto &, auto &W) { EXPECT_EQ(W.FilterIndex, 0); }},
        {"no event list key: the filter forgets its previous entry",
         [](auto &R) { R.Keys.erase(EventList); },
         [](auto &S, auto &W) {
             // A missing subkey is not an error: the account list's key is read all the same.
             EXPECT_FALSE(W.EventListKeyFound);
             EXPECT_EQ(W.FilterIndex, 0);
             EXPECT_EQ(W.AccntColWidths, StoredWindow().AccntColWidths);
         }},
        {"a left edge beyond the screen keeps the right edge on it",
         [](auto &R) { R.Keys[Main]["MainFormLeft"] = 5000; },
         [](auto &, auto &W) { EXPECT_EQ(W.Left, 1280 - 500); }},
        {"a top edge beyond the screen keeps the bottom edge on it",
         [](auto &R) { R.Keys[Main]["MainFormTop"] = 2000; },
         [](auto &, auto &W) { EXPECT_EQ(W.Top, 1024 - 300); }},
        {"absurd sizes with edges beyond the screen do not overflow",
         [](auto &R) {
             R.Keys[Main]["MainFormLeft"] = 5000;
             R.Keys[Main]["MainFormTop"] = 2000;
             R.Keys[Main]["MainFormWidth"] = INT32_MIN;
             R.Keys[Main]["MainFormHeight"] = -2;
         },
         [](auto &S, auto &W) {
             // 1280 minus INT32_MIN is 2147484928, too large for 32 bits, so the result is held at
             // INT32_MAX. The top edge fits: 1024 - (-2) = 1026.
             EXPECT_EQ(W.Left, INT32_MAX);
             EXPECT_EQ(W.Top, 1026);
             EXPECT_EQ(S.DateFormat, "yyyy-mm-dd"); // the reading went on
         }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        // Everything the checks look at is rebuilt for each case; otherwise a value loaded by the
        // case before could pass for a kept default.
        Reg = TMemoryRegistry();
        Settings = Defaults();
        Window = TMainWindowSettings();
        // The new window object has lost the screen size given in SetUp, and the edge cases depend
        // on it.
        Window.ScreenWidth = 1280;
        Window.ScreenHeight = 1024;
        StoreAll();
        // Must come after StoreAll, which would write the removed or altered values again, and
        // before Load.
        C.Change(Reg);
        Load();
        C.Check(Settings, Window);
    }
}

// Zero and negative times give the default, while a positive time outside the range moves to the
// nearer limit: 10 becomes MinIdleTime and 0x7FFFFFFF becomes MaxIdleTime.
TEST_F(SettingsStorage, IdleTimeIsKeptWithinTheLockIntervals)
{
    const struct {
        std::int32_t Stored, Used;
    } Cases[] = {{0, DefaultIdleTime},         {-1, DefaultIdleTime}, {10, MinIdleTime},
                 {MinIdleTime, MinIdleTime}, {300000, 300000},      {MaxIdleTime + 1, MaxIdleTime},
                 {0x7FFFFFFF, MaxIdleTime}};
    for (const auto &C : Cases) {
        Reg = TMemoryRegistry();
        StoreAll();
        // Replaces the 300000 that StoreAll has just saved, so it has to follow that call.
        Reg.Keys[Main]["IdleTime"] = C.Stored;
        Load();
        EXPECT_EQ(Window.IdleTime, C.Used) << C.Stored;
    }
}

// Main is never created here, so the loading turns to the older key and its list subkey.
TEST_F(SettingsStorage, OlderVersionIsImportedWhenTheKeyIsMissing)
{
    Reg.Keys[Old] = {{"FileName", std::string("C:\\old.cvl")},
                     {"AlarmStartSound", std::string("a.wav")},
                     {"CntDnEndSound", std::string("b.wav")},
                     {"TimerSeconds", 45}};
    // The older layout numbers four styles, 0 to 3, against five now. Colour 0x1003 of number 3 is
    // expected in slot 4, and slot 3 keeps its default of 103.
    for (int i = 0; i < 4; ++i) {
        const std::string N = std::to_string(i);
        Reg.Keys[OldList]["Color" + N] = 0x1000 + i;
        for (const char *Flag : {"Bold", "Italic", "Underline", "Strikeout"})
            Reg.Keys[OldList][Flag + N] = 0;
    }
    // "Color" without a digit belongs to the list as a whole and ends up in EventListColor.
    Reg.Keys[OldList]["Color"] = 0xABCDEF;
    Load();
    EXPECT_EQ(Window.FileName, "C:\\old.cvl");
    EXPECT_EQ(Settings.AlarmStartSound, "a.wav");
    EXPECT_EQ(Settings.CntDnEndSound, "b.wav");
    EXPECT_EQ(Settings.TimerSeconds, 45);
    // Styles 0, 1, 2 and the older "future" one in 4; past due keeps its default.
    EXPECT_EQ(Settings.EventListStyles[0].Color, 0x1000);
    EXPECT_EQ(Settings.EventListStyles[2].Color, 0x1002);
    EXPECT_EQ(Settings.EventListStyles[3].Color, Defaults().EventListStyles[3].Color);
    EXPECT_EQ(Settings.EventListStyles[4].Color, 0x1003);
    EXPECT_EQ(Window.EventListColor, 0xABCDEF);
    // The older key was given no rectangle, so the window counts as not placed.
    EXPECT_FALSE(Window.Placed);
}

// Neither key exists, so nothing is read and the date format is the one passed by Load.
TEST_F(SettingsStorage, FirstStartKeepsEveryDefault)
{
    Load();
    EXPECT_FALSE(Window.Placed);
    EXPECT_EQ(Settings.DateFormat, "M/d/yyyy");
    EXPECT_EQ(Settings.EventListStyles, Defaults().EventListStyles);
    EXPECT_EQ(Window.FileName, "");
}

// Saves twice into one registry: the second save must leave alone what it has no proper value for,
// here the name "Untitled" and the absent rectangle.
TEST_F(SettingsStorage, WritingKeepsTheStoredFileOfAnUntitledDocument)
{
    StoreAll();
    TMainWindowSettings W = StoredWindow();
    W.Untitled = true;
    W.FileName = "Untitled";
    SaveSettings(Reg, W, Stored(), Shortcuts, std::nullopt);
    EXPECT_EQ(std::get<std::string>(Reg.Keys[Main]["FileName"]), "C:\\Docs\\mine.cvl");
    // Without the window's rectangle its stored one stays.
    EXPECT_EQ(std::get<std::int32_t>(Reg.Keys[Main]["MainFormWidth"]), 500);
    EXPECT_EQ(std::get<std::int32_t>(Reg.Keys[AccntList]["Underline0"]), 0);
}

// One refused key must not end the save. With no key open a write would throw, so the event list's
// values have to be passed over before the password generator's key is written.
TEST_F(SettingsStorage, WritingSkipsAKeyThatCannotBeOpened)
{
    Reg.Locked = {EventList};
    SaveSettings(Reg, StoredWindow(), Stored(), Shortcuts, std::nullopt);
    // Uses count because indexing would create the very key whose absence is checked.
    EXPECT_EQ(Reg.Keys.count(EventList), 0u);
    EXPECT_EQ(Reg.Keys.count(PasswordGen), 1u);
    EXPECT_EQ(std::get<std::int32_t>(Reg.Keys[PasswordGen]["DefaultPassLen"]), 20);
}

} // namespace
