// The start-up defaults of every program-wide setting.
#include "model/AppSettings.h"
#include "model/UserAccnt.h"
#include "portable/common/FakeFolderSystem.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace corvale;
using corvale::test::TFakeFolderSystem;

namespace {

// Gives a style as text so that one string comparison covers colour and flags together. The colour
// prints without leading zeros, so 0x80FF becomes "$80FF", and the flags follow in a fixed order
// that the expected strings must keep.
std::string Text(const TListItemStyle &s)
{
    std::ostringstream out;
    // The cast prints a colour with the top bit set as its unsigned 32-bit pattern, as in
    // "$FF000008".
    out << "$" << std::hex << std::uppercase << static_cast<std::uint32_t>(s.Color) << (s.Bold ? " bold" : "")
        << (s.Italic ? " italic" : "") << (s.Underline ? " underline" : "")
        << (s.Strikeout ? " strikeout" : "");
    return out.str();
}

// The unary plus promotes a small integer type to int, so a byte holding 12 reads "12".
template <typename T> std::string Text(T v) { return std::to_string(+v); }
// Being an exact non-template match, this wins over the template for a bool, which would otherwise
// print as 1 or 0.
std::string Text(bool v) { return v ? "true" : "false"; }

// Describes a machine whose program folder and Documents value are fixed, so the expected paths in
// the tests do not depend on where they run.
TFakeFolderSystem FakeSystem()
{
    TFakeFolderSystem system;
    system.Program = "C:\\Apps\\Corvale\\Corvale.exe";
    system.Registry[{"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Personal"}] = {
        TRegistryValueKind::String, "C:\\Users\\ann\\Documents"};
    return system;
}

} // namespace

// Compares each setting as text in a single table, after first spoiling several of them, so a row
// passes because the start set the value and not because it was still untouched.
TEST(AppSettings, EveryDefaultAfterStart)
{
    // Leave values behind that a second start must put back.
    AppSettings.TimerSeconds = 99;
    AppSettings.DateFormat = "yyyy";
    AppSettings.Shortcuts = "x\ty\r\n";
    AppSettings.EventListStyles[2].Italic = true;
    // This counter is a global of its own, outside AppSettings, and has to be spoiled and checked
    // separately.
    FailedPasswordAttempts = 2;

    InitAppSettings(FakeSystem());
    const TAppSettings &s = AppSettings;
    // The rows copy the actual values while the table is being built, so it must come after
    // InitAppSettings.
    const struct {
        const char *Name;
        std::string Actual, Expected;
    } rows[] = {
        {"FileSignature", FileSignature, "cv20"},
        {"DocumentsDir", DocumentsDir, "C:\\Users\\ann\\Documents"},
        {"EventListStyles[0] past and cleared", Text(s.EventListStyles[0]), "$FF0000"},
        {"EventListStyles[1] due for notice", Text(s.EventListStyles[1]), "$80FF"},
        {"EventListStyles[2] current day", Text(s.EventListStyles[2]), "$FF"},
        {"EventListStyles[3] past due", Text(s.EventListStyles[3]), "$FF bold"},
        {"EventListStyles[4] future", Text(s.EventListStyles[4]), "$8000"},
        {"AlarmStartSound", s.AlarmStartSound, "C:\\Apps\\Corvale\\AlarmStart.wav"},
        {"CntDnEndSound", s.CntDnEndSound, "C:\\Apps\\Corvale\\TimerEnd.wav"},
        {"DefaultPassLen", Text(s.DefaultPassLen), "12"},
        {"DefaultUpperChars", s.DefaultUpperChars, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"DefaultLowerChars", s.DefaultLowerChars, "abcdefghijklmnopqrstuvwxyz"},
        {"DefaultDigitChars", s.DefaultDigitChars, "1234567890"},
        {"DefaultSpecialChars", s.DefaultSpecialChars, "!@#$%^&*()_-+=[]|\\:;\"'<,>.?/~`"},
        {"IsUpperChars", Text(s.IsUpperChars), "true"},
        {"IsLowerChars", Text(s.IsLowerChars), "true"},
        {"IsDigitChars", Text(s.IsDigitChars), "true"},
        {"IsSpecialChars", Text(s.IsSpecialChars), "true"},
        {"LockOnIdle", Text(s.LockOnIdle), "true"},
        {"LockOnMinimize", Text(s.LockOnMinimize), "true"},
        {"MinimizeOnClose", Text(s.MinimizeOnClose), "false"},
        {"AutoSave", Text(s.AutoSave), "true"},
        {"StartupMode", Text(s.StartupMode), "2"},
        {"DefaultHotKeyMask", DefaultHotKeyMask, "{ID}{TAB}{PASSWORD}"},
        {"LogonHotKey", s.LogonHotKey, "Ctrl+Shift+L"},
        {"ActivateHotKey", s.ActivateHotKey, "Ctrl+Shift+M"},
        {"PasswordHotKey", s.PasswordHotKey, "Ctrl+Shift+P"},
        {"FailedPasswordAttempts", Text(FailedPasswordAttempts), "0"},
        {"UserAccntListStyle", Text(s.UserAccntListStyle), "$FF000008"},
        // Not given a default: 0, false or empty until the settings are read.
        {"TimerSeconds", Text(s.TimerSeconds), "0"},
        {"CalFormWidth", Text(s.CalFormWidth), "0"},
        {"CalFormHeight", Text(s.CalFormHeight), "0"},
        {"DateFormat", s.DateFormat, ""},
        {"Shortcuts", s.Shortcuts, ""},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all wrong defaults by
    // name.
    for (const auto &r : rows)
        EXPECT_EQ(r.Actual, r.Expected) << r.Name;
    // The literal above holds two escapes, the backslash and the double quote; the count of 30
    // confirms that each stands for one character.
    EXPECT_EQ(s.DefaultSpecialChars.size(), 30u);
}

// With no registry value, the expected folder is HOMEDRIVE, HOMEPATH and "My Documents" joined:
// "C:" + "\Users\ann" + "\My Documents".
TEST(AppSettings, DocumentsFolderFallsBackWhenTheRegistryHasNone)
{
    TFakeFolderSystem system = FakeSystem();
    system.Registry.clear();
    system.Env = {{"HOMEDRIVE", "C:"}, {"HOMEPATH", "\\Users\\ann"}};
    system.Folders = {"C:\\Users\\ann\\My Documents"};
    InitAppSettings(system);
    EXPECT_EQ(DocumentsDir, "C:\\Users\\ann\\My Documents");
}

// The program's folder is unknown here, so just the end of the sound's path is checked.
TEST(AppSettings, RealSystemStart)
{
    // The program's own start: the sounds lie beside the running program.
    InitAppSettings();
    EXPECT_EQ(FileSignature, "cv20");
    const auto &sound = AppSettings.AlarmStartSound;
    // Must be an ASSERT: with a shorter path the unsigned subtractions of 14 and 15 below would
    // wrap around.
    ASSERT_GT(sound.size(), std::string("AlarmStart.wav").size());
    EXPECT_EQ(sound.substr(sound.size() - 14), "AlarmStart.wav");
    // The file name has 14 characters, so the one before it is at size - 15.
    const char sep = sound[sound.size() - 15];
    EXPECT_TRUE(sep == '\\' || sep == '/') << sound;
}
