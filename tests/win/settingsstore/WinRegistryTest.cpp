// The settings storage against the real registry, with the current user's
// hive redirected to a scratch key so that the test touches no real settings.
#include "app/WinRegistry.h"
#include "app/logic/SettingsStorage.h"
#include "model/KeyboardShortcut.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// SetUp and TearDown both delete this key with everything below it, so it must name a key that
// holds nothing else.
const char *const Scratch = "Software\\Corvale Tests\\RedirectedHive";

class RedirectedHive : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an interrupted run may have left. The result is ignored because the key is
        // normally absent. This must happen before the override below, after which
        // HKEY_CURRENT_USER means the scratch key itself.
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Scratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Hive,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, Hive), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // Passing nullptr gives HKEY_CURRENT_USER its usual meaning again. It has to come before
        // the deletion, since the Scratch path would otherwise be looked up inside the redirected
        // hive and the real scratch key would stay behind.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(Hive);
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch);
    }
    HKEY Hive = nullptr;
};

} // namespace

TEST_F(RedirectedHive, SettingsRoundTrip)
{
    TAppSettings Out;
    Out.AlarmStartSound = "C:\\ring.wav";
    Out.LockOnIdle = true;
    Out.DateFormat = "dd/mm/yyyy";
    Out.EventListStyles[3] = {0x0000FF, true, false, false, false};
    TMainWindowSettings W;
    W.MainFontSize = 10;
    W.FileName = "C:\\Docs\\a.cvl";
    TKeyboardShortcutList Shortcuts;
    Shortcuts.Add("Ctrl+Shift+1", "abc");
    {
        // The inner scope destroys the writing object before anything is read back; the loading
        // further down uses a TWinRegistry of its own.
        TWinRegistry Reg;
        // The array holds left, top, right and bottom, while the settings keep a size: 450 - 50
        // gives the width 400 and 360 - 60 the height 300 expected below.
        SaveSettings(Reg, W, Out, Shortcuts, std::array<int, 4>{50, 60, 450, 360});
    }

    // The values landed in the redirected hive, typed as the program stores them.
    DWORD Type = 0, Value = 0, Size = sizeof Value;
    // Reads through the Hive handle with the plain API, so the check does not depend on
    // TWinRegistry. RRF_RT_ANY accepts whatever type is stored, which leaves the type to be
    // checked separately.
    ASSERT_EQ(RegGetValueA(Hive, "Software\\Velquor\\Corvale 2", "MainFormWidth", RRF_RT_ANY, &Type, &Value, &Size),
              ERROR_SUCCESS);
    EXPECT_EQ(Type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Value, 400u);

    TAppSettings In;
    TMainWindowSettings R;
    R.ScreenWidth = 1280;
    R.ScreenHeight = 1024;
    TKeyboardShortcutList ReadShortcuts;
    TWinRegistry Reg;
    // The date format passed here differs from the saved one, so reading "dd/mm/yyyy" back shows
    // that the stored value wins.
    LoadSettings(Reg, R, In, ReadShortcuts, "M/d/yyyy");
    EXPECT_EQ(In.AlarmStartSound, "C:\\ring.wav");
    EXPECT_EQ(In.DateFormat, "dd/mm/yyyy");
    EXPECT_EQ(In.EventListStyles[3], Out.EventListStyles[3]);
    EXPECT_EQ(R.FileName, "C:\\Docs\\a.cvl");
    EXPECT_EQ(R.MainFontSize, 10);
    EXPECT_EQ((std::array{R.Left, R.Top, R.Width, R.Height}), (std::array{50, 60, 400, 300}));
    EXPECT_EQ(ReadShortcuts.Count(), 1);
}

TEST_F(RedirectedHive, WrongTypeEndsTheReading)
{
    HKEY Key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(Hive, "Software\\Velquor\\Corvale 2", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key,
                              nullptr),
              ERROR_SUCCESS);
    const char Text[] = "wide";
    // sizeof counts the terminating null too, 5 bytes for "wide", as REG_SZ data should include
    // it.
    RegSetValueExA(Key, "MainFormWidth", 0, REG_SZ, reinterpret_cast<const BYTE *>(Text), sizeof Text);
    RegCloseKey(Key);

    TWinRegistry Reg;
    ASSERT_TRUE(Reg.OpenKeyReadOnly("Software\\Velquor\\Corvale 2"));
    EXPECT_THROW(Reg.ReadInteger("MainFormWidth"), ERegistryError);
    // The same value still reads as a string, so the exception above came from its type and not
    // from a missing value.
    EXPECT_EQ(Reg.ReadString("MainFormWidth"), "wide");
    EXPECT_THROW(Reg.ReadString("Missing"), ERegistryError);
}
