// The global hot keys against the platform recorder: registering under named
// atoms, the messages of a refused atom or a key held elsewhere, unregistering,
// and which action each identifier answers.
#include "app/logic/GlobalHotKeys.h"
#include "model/KeyboardShortcut.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

namespace {

// These tests drive TGlobalHotKeys against a platform recorder that logs atom and hot key calls,
// and a prompt recorder that keeps the messages shown. RegisterAll takes the three keys of the
// settings first and then the shortcut list, and uses the number of each new atom as the hot key's
// identifier. Answer later maps such an identifier back to an action, and UnregisterAll gives keys
// and atoms back. An identifier of 0 means that nothing is registered. This window handle shows up
// in the log as "wnd=7".
constexpr TWindowHandle Main{7};

class GlobalHotKeys : public ::testing::Test {
protected:
    // Declared before Keys, since members are built in this order and Keys is constructed with
    // Rec.
    PlatformRecorder Rec;
    PromptRecorder Prompts;
    TGlobalHotKeys Keys{Rec, Main};
    TKeyboardShortcutList Shortcuts;
    TAppSettings Settings;

    void SetUp() override
    {
        Settings.ActivateHotKey = "Ctrl+Shift+M";
        Settings.LogonHotKey = "Ctrl+Shift+L";
        Settings.PasswordHotKey = "Ctrl+Shift+P";
    }
};

TEST_F(GlobalHotKeys, RegistersEachUnderItsAtom)
{
    Shortcuts.Add("Alt+F5", "hello");
    // An entry without a hot key is passed over: no atom, no message, and its HotKeyId stays 0.
    Shortcuts.Add("", "never");
    Keys.RegisterAll(Settings, Shortcuts);
    // In "0x6 0x4D" the first number holds the modifiers, Control and Shift, and the second is the
    // key M. The shortcut's Alt+F5 becomes 0x1 and 0x74, and its atom name ends in its list
    // position, 0.
    EXPECT_EQ(Rec.Log(), (Steps{"atom.add CorvaleRestore", "hotkey.register 49152 0x6 0x4D wnd=7",
                                "atom.add CorvaleLogon", "hotkey.register 49153 0x6 0x4C wnd=7",
                                "atom.add CorvalePassword", "hotkey.register 49154 0x6 0x50 wnd=7",
                                "atom.add CorvaleHK0", "hotkey.register 49155 0x1 0x74 wnd=7"}));
    EXPECT_EQ(Shortcuts.GetItem(0)->HotKeyId, 49155);
    EXPECT_EQ(Shortcuts.GetItem(1)->HotKeyId, 0);
    EXPECT_TRUE(Prompts.Records().empty());

    Rec.ClearLog();
    Keys.UnregisterAll(Shortcuts);
    // The hot key goes before the atom that supplies its identifier, pair by pair in the order of
    // registering.
    EXPECT_EQ(Rec.Log(), (Steps{"hotkey.unregister 49152 wnd=7", "atom.delete 49152", "hotkey.unregister 49153 wnd=7",
                                "atom.delete 49153", "hotkey.unregister 49154 wnd=7", "atom.delete 49154",
                                "hotkey.unregister 49155 wnd=7", "atom.delete 49155"}));
    EXPECT_EQ(Keys.LogonId, 0);
    EXPECT_EQ(Shortcuts.GetItem(0)->HotKeyId, 0);
}

TEST_F(GlobalHotKeys, FailuresAreReportedOneByOne)
{
    // Three kinds of failure in one run: no atom to be had, a key held elsewhere, and a key this
    // program has just taken itself. None of them stops the registering of the keys that follow.
    Rec.RefuseAtom("CorvaleLogon");
    Rec.HoldHotKey(modControl | modShift, 'P');
    // Two shortcuts with the same keys: the second is refused.
    Shortcuts.Add("Ctrl+F9", "a");
    Shortcuts.Add("Ctrl+F9", "b");
    Keys.RegisterAll(Settings, Shortcuts);
    EXPECT_NE(Keys.ActivateId, 0);
    EXPECT_EQ(Keys.LogonId, 0);
    EXPECT_EQ(Keys.PasswordId, 0);
    EXPECT_NE(Shortcuts.GetItem(0)->HotKeyId, 0);
    EXPECT_EQ(Shortcuts.GetItem(1)->HotKeyId, 0);
    const std::string Held = "Unable to register hot key Ctrl+Shift+P.\r\n\nThis hot key may have been already "
                             "registered by another application.";
    const std::string Twice = "Unable to register hot key Ctrl+F9.\r\n\nThis hot key may have been already "
                              "registered by another application.";
    // The refused atom is an error that names the atom, while a refused key is a warning that
    // names the key. The messages come in the order of registering.
    EXPECT_EQ(Prompts.Records(),
              (std::vector<RecordedPrompt>{
                  RecordedPrompt::Message("Error adding global atom 'CorvaleLogon'.", TMessageKind::mtError, mbOKOnly),
                  RecordedPrompt::Message(Held, TMessageKind::mtWarning, mbOKOnly),
                  RecordedPrompt::Message(Twice, TMessageKind::mtWarning, mbOKOnly)}));
}

TEST_F(GlobalHotKeys, TextsThatAreNoKeyRegisterNothing)
{
    // No hot key at all: nothing is said.
    for (const char *Text : {"", "None"})
        EXPECT_EQ(Keys.RegisterOne(Text, "CorvaleTest"), 0) << Text;
    EXPECT_TRUE(Prompts.Records().empty());
    // A text that reads as no key is refused with the warning.
    EXPECT_EQ(Keys.RegisterOne("Banana", "CorvaleTest"), 0);
    EXPECT_EQ(Prompts.Texts(), (std::vector<std::string>{"Unable to register hot key Banana.\r\n\nThis hot key may "
                                                         "have been already registered by another application."}));
    // Not even an atom was requested, so a text that is no key leaves nothing to release.
    EXPECT_TRUE(Rec.Log().empty());
}

TEST_F(GlobalHotKeys, AnswersInTheirOrder)
{
    Shortcuts.Add("Alt+F5", "first");
    Shortcuts.Add("Alt+F6", "second");
    Keys.RegisterAll(Settings, Shortcuts);
    // A shortcut sharing an identifier: the first in the list answers.
    Shortcuts.GetItem(1)->HotKeyId = Shortcuts.GetItem(0)->HotKeyId;
    // Receives the matching shortcut when the answer is TypeShortcut, so the caller knows whose
    // keys to type.
    const TKeyboardShortcut *Found = nullptr;
    EXPECT_EQ(Keys.Answer(Keys.LogonId, Shortcuts, &Found), THotKeyAction::TypeLogon);
    EXPECT_EQ(Keys.Answer(Keys.PasswordId, Shortcuts, &Found), THotKeyAction::TypePassword);
    EXPECT_EQ(Keys.Answer(Keys.ActivateId, Shortcuts, &Found), THotKeyAction::Activate);
    EXPECT_EQ(Keys.Answer(Shortcuts.GetItem(0)->HotKeyId, Shortcuts, &Found), THotKeyAction::TypeShortcut);
    EXPECT_EQ(Found->Keys, "first");
    EXPECT_EQ(Keys.Answer(12345, Shortcuts, &Found), THotKeyAction::None);
    // Keys that failed to register hold 0, so an identifier of 0 must not find one of them.
    EXPECT_EQ(Keys.Answer(0, Shortcuts, &Found), THotKeyAction::None);
}

} // namespace
