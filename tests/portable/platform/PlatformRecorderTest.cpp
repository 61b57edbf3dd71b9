// The platform seam's installer, the translation of the tray's callback
// messages, and the recorder's log and scripted answers where they hold rules
// of their own (hot-key conflicts, atoms, keyboard state, balloons, time).
#include "model/DateTime.h"
#include "platform/InboundEvents.h"
#include "support/PlatformRecorder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvale;
using corvale::test::PlatformRecorder;
using corvale::test::Steps;

// Drives a PlatformRecorder through the interfaces that Platform() hands out, then checks the
// returned values, the state kept by the recorder or the exact text of its log. Constructing a
// recorder makes it the current platform and its destruction restores the one before, so a
// recorder must exist before a test calls Platform(). Scripted answers and refusals are set on the
// recorder itself and take effect in later calls through the interfaces. One log is shared by all
// the interfaces, which is why an expected list fixes the order of calls as well as their wording.
// The callback message table alone needs no recorder.
TEST(PlatformInstaller, RecorderInstallsItselfAndPutsBackThePrevious)
{
    {
        PlatformRecorder outer;
        EXPECT_EQ(&Platform(), &outer);
        {
            // Recorders nest like a stack: the inner one takes over here, and the end of its block
            // must bring the outer one back.
            PlatformRecorder inner;
            EXPECT_EQ(&Platform(), &inner);
            Platform().Sound().PlayWaveFile("inner.wav");
            EXPECT_EQ(inner.Log(), (Steps{"sound.play inner.wav"}));
        }
        EXPECT_EQ(&Platform(), &outer);
        // The sound went to the inner recorder only; a call is not passed on to the recorder
        // underneath.
        EXPECT_TRUE(outer.Log().empty());
    }
#ifndef _WIN32
    // With both recorders gone nothing is installed, and outside Windows there is no default to
    // fall back on, so the call throws instead of returning a reference.
    EXPECT_THROW(Platform(), std::logic_error) << "no system platform outside Windows";
#endif
}

TEST(PlatformInstaller, OneLogKeepsTheOrderAcrossInterfaces)
{
    PlatformRecorder rec;
    IPlatform &p = Platform();
    p.Foreground().SetForeground(TWindowHandle{42});
    p.Keyboard().SendKeyEvent(0x41, 0, 0);
    p.Keyboard().SendKeyEvent(0x41, 0, keyUp);
    // Both flags travel in one argument: keyUp chooses "keys.up" and keyExtended adds "ext". The
    // scan code is logged here because it is not zero, unlike in the calls above.
    p.Keyboard().SendKeyEvent(0x25, 0x4B, keyExtended | keyUp);
    p.Clipboard().SetClipboardText("secret");
    p.Sound().PlayWaveFile("C:\\x.wav");
    p.Shell().Execute(TWindowHandle{7}, "open", "C:\\Corvale.url", "", "", swShowMaximized);
    // An empty verb is logged as "default", and NoWindow leaves out the "wnd=" part. Parameters
    // and directory appear only when they are not empty, as the line before shows.
    p.Shell().Execute(NoWindow, "", "notes.txt", "-a", "C:\\", swShowDefault);
    p.MessageBoxes().ShowMessageBox(NoWindow, "SendKeys", "No Close");
    // The bar in the text is not escaped, so title and text cannot be told apart by splitting the
    // log entry at bars.
    p.MessageBoxes().ShowMessageBox(TWindowHandle{7}, "Corvale", "a|b");
    EXPECT_EQ(rec.Log(), (Steps{"foreground.set 42", "keys.down 0x41", "keys.up 0x41",
                                "keys.up 0x25 scan=0x4B ext", "clipboard.set secret", "sound.play C:\\x.wav",
                                "shell.open C:\\Corvale.url show=3 wnd=7",
                                "shell.default notes.txt params=-a dir=C:\\ show=10",
                                "msgbox.ok SendKeys|No Close", "msgbox.ok Corvale|a|b wnd=7"}));
    rec.ClearLog();
    EXPECT_TRUE(rec.Log().empty());
}

TEST(NotifyIconEvents, CallbackMessagesTable)
{
    struct Case {
        std::uintptr_t lParam;
        // An empty optional marks a message that the tray code has no event for.
        std::optional<TNotifyIconEvent> event;
    };
    const Case cases[] = {
        {0x0201, TNotifyIconEvent::nieLButtonDown},
        {0x0202, TNotifyIconEvent::nieLButtonUp},
        {0x0203, TNotifyIconEvent::nieLButtonDblClick},
        {0x0204, TNotifyIconEvent::nieRButtonDown},
        {0x0205, TNotifyIconEvent::nieRButtonUp},
        {0x0206, TNotifyIconEvent::nieRButtonDblClick},
        {0x0403, TNotifyIconEvent::nieBalloonHide},
        {0x0404, TNotifyIconEvent::nieBalloonTimeout},
        {0x0405, TNotifyIconEvent::nieBalloonClick},
        {0x0200, std::nullopt}, // mouse move
        {0x0207, std::nullopt},
        {0x0402, std::nullopt}, // balloon shown
        {0, std::nullopt},
    };
    // The failure text prints the message number in hexadecimal, to match the table.
    for (const Case &c : cases)
        EXPECT_EQ(NotifyIconEventOf(c.lParam), c.event) << std::hex << c.lParam;
}

TEST(RecorderShell, ScriptedCodesThenSuccess)
{
    PlatformRecorder rec;
    // The codes queue up and each Execute takes the next one; once the queue is empty, calls
    // succeed.
    rec.AnswerShell(2).AnswerShell(31);
    IShell &shell = Platform().Shell();
    EXPECT_EQ(shell.Execute(NoWindow, "open", "a", "", "", swShowNormal), 2);
    EXPECT_EQ(shell.Execute(NoWindow, "open", "b", "", "", swShowNormal), 31);
    EXPECT_TRUE(ShellSucceeded(shell.Execute(NoWindow, "open", "c", "", "", swShowNormal)));
    // The limit follows the ShellExecute convention: values up to 32 are errors, so 32 fails and
    // 33 is the first success.
    EXPECT_FALSE(ShellSucceeded(32));
    EXPECT_TRUE(ShellSucceeded(33));
}

TEST(RecorderHotKeys, AtomsAndConflictsBehaveAsTheSystem)
{
    PlatformRecorder rec;
    // RefuseAtom makes adding that name return 0, and HoldHotKey plays another program that
    // already owns Ctrl+Shift+P.
    rec.RefuseAtom("CorvaleHK1").HoldHotKey(modControl | modShift, 'P');
    IHotKeys &keys = Platform().HotKeys();
    const TWindowHandle main{5};

    std::uint16_t restore = keys.AddGlobalAtom("CorvaleRestore");
    // String atoms start at 0xC000, which is the 49152 seen in the log below.
    EXPECT_GE(restore, 0xC000);
    EXPECT_EQ(keys.AddGlobalAtom("corvalerestore"), restore) << "names ignore case; one more reference";
    EXPECT_EQ(keys.AddGlobalAtom("CorvaleHK1"), 0);
    // The refused name used up no number, so this atom is 49153, the one right after the first.
    std::uint16_t logon = keys.AddGlobalAtom("CorvaleLogon");
    EXPECT_NE(logon, restore);

    EXPECT_TRUE(keys.RegisterKey(main, restore, modControl | modShift, 'M'));
    // The clash is decided by the modifiers and the key, not by the id: a different atom does not
    // help.
    EXPECT_FALSE(keys.RegisterKey(main, logon, modControl | modShift, 'M')) << "taken by our first key";
    EXPECT_FALSE(keys.RegisterKey(main, logon, modControl | modShift, 'P')) << "held by another program";
    EXPECT_TRUE(keys.UnregisterKey(main, restore));
    EXPECT_FALSE(keys.UnregisterKey(main, restore)) << "already gone";
    EXPECT_TRUE(keys.RegisterKey(main, logon, modControl | modShift, 'M')) << "freed by unregistering";
    // The name was added twice, in two spellings, so it takes two deletions to free it. After
    // that, adding it again gives a new number.
    keys.DeleteGlobalAtom(restore);
    keys.DeleteGlobalAtom(restore);
    EXPECT_NE(keys.AddGlobalAtom("CorvaleRestore"), restore) << "both references released";

    // The log records attempts, not results: refused registrations and the second unregistering
    // read just like the successful ones. 0x6 is Control (2) plus Shift (4), and 0x4D is 'M'.
    EXPECT_EQ(rec.Log(), (Steps{"atom.add CorvaleRestore", "atom.add corvalerestore", "atom.add CorvaleHK1",
                                "atom.add CorvaleLogon", "hotkey.register 49152 0x6 0x4D wnd=5",
                                "hotkey.register 49153 0x6 0x4D wnd=5",
                                "hotkey.register 49153 0x6 0x50 wnd=5", "hotkey.unregister 49152 wnd=5",
                                "hotkey.unregister 49152 wnd=5", "hotkey.register 49153 0x6 0x4D wnd=5",
                                "atom.delete 49152", "atom.delete 49152", "atom.add CorvaleRestore"}));
}

TEST(RecorderKeyboard, UsLayoutKeyScanTable)
{
    struct Case {
        char ch;
        // The low byte is the virtual key and the high byte the shift state, as in VkKeyScan: 'A'
        // is 0x141, Shift (1) with key 0x41.
        std::int16_t code;
    };
    const Case cases[] = {
        {'a', 0x41},  {'A', 0x141}, {'z', 0x5A},  {'0', 0x30},         {')', 0x130},        {'!', 0x131},
        {'+', 0x1BB}, {'=', 0xBB},  {'{', 0x1DB}, {'}', 0x1DD},        {'~', 0x1C0},        {'"', 0x1DE},
        {' ', 0x20},  {'\t', 0x09}, {'\r', 0x0D}, {'\x01', NoKeyScan}, {'\xE9', NoKeyScan},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlatformRecorder::UsKeyScan(c.ch), c.code) << "character " << int(c.ch);

    PlatformRecorder rec;
    // 0x632 splits into shift state 6, Control (2) plus Alt (4), and key 0x32, the '2' key.
    rec.ScriptKeyScan('\xE9', 0x632).ScriptScanCode(0x41, 0x1E); // an AltGr letter
    EXPECT_EQ(Platform().Keyboard().KeyScan('\xE9'), 0x632);
    EXPECT_EQ(Platform().Keyboard().KeyScan('a'), 0x41);
    EXPECT_EQ(Platform().Keyboard().MapKey(0x41, 0), 0x1Eu);
    // A key without a scripted scan code maps to 0.
    EXPECT_EQ(Platform().Keyboard().MapKey(0x42, 0), 0u);
    EXPECT_TRUE(rec.Log().empty()) << "questions are not logged";
}

TEST(RecorderKeyboard, TypedTextReadsTheKeyEventsBack)
{
    PlatformRecorder rec;
    rec.ScriptKeyScan('\xE9', 0x632); // an AltGr letter: Control and Alt
    IKeyboard &kb = Platform().Keyboard();
    auto press = [&](std::uint8_t key) {
        kb.SendKeyEvent(key, 0, 0);
        kb.SendKeyEvent(key, 0, keyUp);
    };
    press('A');
    kb.SendKeyEvent(0x10, 0, 0);
    // Shift is still down, so 0xBB is read as 0x1BB, which the US layout gives for "+"; without
    // Shift it would be "=".
    press(0xBB); // Shift + "=": "+"
    press('B');  // still shifted
    kb.SendKeyEvent(0x10, 0, keyUp);
    press(0x09);
    press(0x25); // an arrow: no character
    // Control and Alt held over '2' make up the scripted 0x632, so the three keys read back as the
    // single character 0xE9.
    kb.SendKeyEvent(0x11, 0, 0);
    kb.SendKeyEvent(0x12, 0, 0);
    press('2');
    kb.SendKeyEvent(0x12, 0, keyUp);
    kb.SendKeyEvent(0x11, 0, keyUp);
    // This puts a clipboard entry between key entries in the same log; TypedText must pass over
    // it.
    Platform().Clipboard().SetClipboardText("not keys");
    press('1');
    // A key that yields no character shows as its code in braces. The literal is split because a
    // hexadecimal escape would otherwise swallow the "1" after it.
    EXPECT_EQ(rec.TypedText(), "a+B\t{0x25}\xE9"
                               "1");
}

TEST(RecorderKeyboard, UnicodeKeystrokesReadBackThroughTheCodePage)
{
    PlatformRecorder rec;
    // The first script maps four bytes to one character outside the basic plane, a pair of UTF-16
    // units; the second makes a byte that has no character.
    rec.ScriptCharacter("\xF0\x9F\x94\x91", u"\U0001F511").ScriptCharacter("\x81", u"");
    IKeyboard &kb = Platform().Keyboard();
    const struct {
        const char *text;
        // The number of bytes used by the first character of the text, 0 when there is none.
        // "\x80x" gives 1 because the "x" is left for the next call.
        std::size_t taken;
        std::u16string units;
    } cases[] = {
        {"\x80x", 1, u"\u20AC"}, {"\xE9", 1, u"\u00E9"},
        {"a", 1, u"a"},          {"\xF0\x9F\x94\x91!", 4, u"\U0001F511"},
        {"\x81", 0, u""},        {"", 0, u""},
    };
    for (const auto &c : cases) {
        TUtf16Character ch;
        EXPECT_EQ(kb.CharacterUnits(c.text, ch), c.taken) << c.text;
        // The units are compared only when a character was taken; after a 0 the test expects
        // nothing of them.
        if (c.taken) {
            EXPECT_EQ(std::u16string(ch.Units.data(), ch.Count), c.units) << c.text;
        }
    }

    auto type = [&](char16_t unit) {
        // A refused key-down ends the expression, so no key-up is sent for a key that never went
        // down.
        return kb.SendUnicodeKeyEvent(unit, 0) && kb.SendUnicodeKeyEvent(unit, keyUp);
    };
    EXPECT_TRUE(type(0x20AC));
    kb.SendKeyEvent('A', 0, 0);
    kb.SendKeyEvent('A', 0, keyUp);
    // The two halves of U+1F511 arrive as separate keystrokes, each with its own down and up, and
    // TypedText has to join them before it looks up the four bytes.
    EXPECT_TRUE(type(0xD83D) && type(0xDD11));
    EXPECT_TRUE(type(0x4E2D)); // no character of the code page
    // From here Unicode keys fail. The attempt is still logged, with "refused" at its end, but it
    // adds nothing to the typed text and leaves no key down.
    rec.RefuseUnicodeKeys();
    EXPECT_FALSE(kb.SendUnicodeKeyEvent(0xE9, 0));
    EXPECT_EQ(rec.TypedText(), "\x80"
                               "a\xF0\x9F\x94\x91{U+4E2D}");
    EXPECT_EQ(rec.Log().front(), "keys.down U+20AC");
    EXPECT_EQ(rec.Log().back(), "keys.down U+00E9 refused");
    EXPECT_TRUE(rec.KeysDown().empty());
}

TEST(RecorderKeyboard, StateFollowsEventsAndWrites)
{
    PlatformRecorder rec;
    IKeyboard &kb = Platform().Keyboard();
    EXPECT_EQ(kb.KeyState(0x10), 0);
    kb.SendKeyEvent(0x10, 0, 0);
    EXPECT_LT(kb.KeyState(0x10), 0) << "down: the high bit";
    kb.SendKeyEvent(0x10, 0, keyUp);
    // Only the high bit is tested, since the low bit is the toggle and may have changed with the
    // press.
    EXPECT_EQ(kb.KeyState(0x10) & 0x8000, 0);

    // Turning Num Lock on through the state table, as the key sender does.
    TKeyboardState state;
    ASSERT_TRUE(kb.ReadKeyboardState(state));
    EXPECT_EQ(kb.KeyState(0x90) & 1, 0);
    // The low bit of a key's byte is its toggle state; 0x90 is Num Lock.
    state[0x90] |= 0x01;
    ASSERT_TRUE(kb.WriteKeyboardState(state));
    EXPECT_EQ(kb.KeyState(0x90) & 1, 1);
    // Writing the same table again changes no key, so the log gets a bare "keys.state": only bytes
    // that differ from the current state are listed.
    kb.WriteKeyboardState(state);
    EXPECT_EQ(rec.Log(), (Steps{"keys.down 0x10", "keys.up 0x10", "keys.state 0x90=0x01", "keys.state"}));
}

TEST(RecorderNotificationArea, IconsBalloonsAndRefusals)
{
    PlatformRecorder rec;
    INotificationArea &area = Platform().NotificationArea();
    EXPECT_EQ(area.ShellMajorVersion(), 6u);
    TNotifyIconRecord icon;
    icon.Wnd = TWindowHandle{3};
    icon.Id = 77;
    icon.Flags = nifMessage | nifIcon;
    icon.CallbackMessage = 0x2422;
    icon.Icon = TIconHandle{11};
    // Refused calls are logged too, which is why the expected log opens with a modify and holds
    // two equal adds.
    EXPECT_FALSE(area.ModifyIcon(icon)) << "not added yet";
    EXPECT_TRUE(area.AddIcon(icon));
    EXPECT_FALSE(area.AddIcon(icon)) << "the same icon twice";
    icon.Flags |= nifTip;
    icon.Tip = "Saturday";
    EXPECT_TRUE(area.ModifyIcon(icon));
    EXPECT_EQ(rec.TrayIcons().at(77).Tip, "Saturday");

    // With nifInfo and a text, the modify is logged as a balloon instead of as a change of the
    // icon.
    icon.Flags = nifInfo;
    icon.InfoTitle = "A new day started";
    icon.Info = "Your event list has been updated.";
    icon.TimeoutMs = 10000;
    icon.InfoFlags = niifInfo;
    EXPECT_TRUE(area.ModifyIcon(icon));
    icon.Flags = nifMessage | nifIcon | nifTip | nifInfo;
    // An empty text with nifInfo set takes the balloon down. The log then shows only
    // "tray.balloon.hide", although the other flags are set as well.
    icon.Info.clear();
    EXPECT_TRUE(area.ModifyIcon(icon));
    EXPECT_TRUE(area.DeleteIcon(icon));
    EXPECT_FALSE(area.DeleteIcon(icon));

    // The icon was just deleted, so the failure below comes from the refusal and not from a
    // duplicate.
    rec.RefuseTrayAdd();
    EXPECT_FALSE(area.AddIcon(icon));
    EXPECT_TRUE(rec.TrayIcons().empty());

    EXPECT_EQ(
        rec.Log(),
        (Steps{"tray.modify 77 icon=11 msg=0x2422", "tray.add 77 icon=11 msg=0x2422 wnd=3",
               "tray.add 77 icon=11 msg=0x2422 wnd=3", "tray.modify 77 icon=11 tip=Saturday msg=0x2422",
               "tray.balloon 77 A new day started|Your event list has been updated. timeout=10000 kind=1",
               "tray.balloon.hide 77", "tray.delete 77", "tray.delete 77",
               "tray.add 77 icon=11 tip=Saturday msg=0x2422 wnd=3"}));
}

TEST(RecorderForeground, SetWaitAndRefusal)
{
    PlatformRecorder rec;
    rec.PutInFront(TWindowHandle{9});
    IForegroundWindow &fg = Platform().Foreground();
    EXPECT_EQ(fg.ForegroundWindow(), TWindowHandle{9});
    EXPECT_TRUE(fg.SetForeground(TWindowHandle{42}));
    EXPECT_TRUE(fg.WaitForeground(TWindowHandle{42}, 1000));
    // The refusal covers both setting and waiting, and window 42 stays in front. Both calls are
    // logged as usual.
    rec.RefuseForeground();
    EXPECT_FALSE(fg.SetForeground(TWindowHandle{9}));
    EXPECT_FALSE(fg.WaitForeground(TWindowHandle{9}, 1000));
    EXPECT_EQ(fg.ForegroundWindow(), TWindowHandle{42});
    EXPECT_EQ(rec.Log(),
              (Steps{"foreground.set 42", "foreground.wait 42", "foreground.set 9", "foreground.wait 9"}));
}

TEST(RecorderClipboard, HoldsWhatWasSet)
{
    PlatformRecorder rec;
    IClipboard &clip = Platform().Clipboard();
    EXPECT_FALSE(clip.ClipboardHasText());
    EXPECT_EQ(clip.ClipboardText(), std::nullopt);
    // This plays another program filling the clipboard, so it changes the content without a log
    // entry.
    rec.SetClipboardContent("from elsewhere");
    EXPECT_EQ(clip.ClipboardText(), "from elsewhere");
    clip.SetClipboardText("secret");
    EXPECT_EQ(clip.ClipboardText(), "secret");
    EXPECT_EQ(rec.Log(), (Steps{"clipboard.set secret"}));
}

TEST(RecorderHelp, CommandsAndTheirData)
{
    PlatformRecorder rec;
    IHtmlHelp &help = Platform().Help();
    // Nothing is loaded yet, so this call leaves no entry; the only "help.unload" in the log comes
    // from the later one.
    help.UnloadHtmlHelp();
    EXPECT_FALSE(help.HtmlHelpLoaded());
    EXPECT_EQ(help.CallHtmlHelp(NoWindow, "C:\\Corvale.chm", hhHelpContext, 14), TWindowHandle{900});
    EXPECT_TRUE(help.HtmlHelpLoaded()) << "loaded at first use";
    const char *keyword = "alarm";
    // The meaning of the last argument depends on the command: a number for a help context, but
    // the address of the keyword for the index. An empty keyword is left out of the log.
    help.CallHtmlHelp(TWindowHandle{5}, "C:\\Corvale.chm", hhDisplayIndex,
                      reinterpret_cast<std::uintptr_t>(keyword));
    help.CallHtmlHelp(NoWindow, "C:\\Corvale.chm", hhDisplayIndex, reinterpret_cast<std::uintptr_t>(""));
    help.CallHtmlHelp(NoWindow, "C:\\Corvale.chm", hhDisplayToc, 0);
    help.CallHtmlHelp(NoWindow, "C:\\Corvale.chm::/CSHelp.txt", hhDisplayTextPopup, 0x1234);
    help.CallHtmlHelp(NoWindow, "", hhCloseAll, 0);
    help.UnloadHtmlHelp();
    EXPECT_EQ(rec.Log(), (Steps{"help.context C:\\Corvale.chm 14", "help.index C:\\Corvale.chm alarm wnd=5",
                                "help.index C:\\Corvale.chm", "help.toc C:\\Corvale.chm",
                                "help.popup C:\\Corvale.chm::/CSHelp.txt", "help.closeall", "help.unload"}));

    rec.ClearLog();
    // Once the control is missing, a call returns NoWindow and is not logged, unlike refusals in
    // the other interfaces.
    rec.HtmlHelpMissing();
    EXPECT_FALSE(help.HtmlHelpAvailable());
    EXPECT_EQ(help.CallHtmlHelp(NoWindow, "C:\\Corvale.chm", hhHelpContext, 10), NoWindow);
    EXPECT_TRUE(rec.Log().empty()) << "nothing reaches a missing control";
}

TEST(RecorderDialogs, ScriptedAnswersInOrder)
{
    PlatformRecorder rec;
    // Answers are used in the order given; nullopt stands for a dialog that the user cancelled.
    rec.AnswerFileDialog("C:\\Docs\\new.cvl").AnswerFileDialog(std::nullopt);
    TFileDialogRequest save;
    save.Kind = TFileDialogKind::fdSave;
    save.Title = "Save Copy As";
    save.FileName = "Copy of Corvale.cvl";
    save.Owner = TWindowHandle{5};
    EXPECT_EQ(Platform().FileDialogs().ExecuteFileDialog(save), "C:\\Docs\\new.cvl");
    TFileDialogRequest open;
    open.Filter = "Corvale files (*.cvl)|*.cvl|All files (*.*)|*.*";
    EXPECT_EQ(Platform().FileDialogs().ExecuteFileDialog(open), std::nullopt);
    // The log leaves out the filter, so it is checked on the kept request. The assertion stops the
    // test before an empty optional is read.
    ASSERT_TRUE(rec.LastFileDialog());
    EXPECT_EQ(rec.LastFileDialog()->Filter, open.Filter);

    TColorDialogAnswer chosen;
    chosen.Color = 0x00FF00;
    chosen.CustomColors[0] = 0x123456;
    rec.AnswerColorDialog(chosen).AnswerColorDialog(std::nullopt);
    TColorDialogRequest color;
    color.Color = 0xF0FBFF;
    EXPECT_EQ(Platform().ColorDialog().ExecuteColorDialog(color), chosen);
    EXPECT_EQ(Platform().ColorDialog().ExecuteColorDialog(color), std::nullopt);
    // The request never set its options, so this checks their default.
    EXPECT_EQ(rec.LastColorDialog()->Options, cdFullOpen);

    EXPECT_EQ(rec.Log(), (Steps{"dialog.save Save Copy As name=Copy of Corvale.cvl wnd=5", "dialog.open",
                                "dialog.color 0xF0FBFF", "dialog.color 0xF0FBFF"}));

    // Both queues are used up. A further dialog must fail the running test yet still return
    // nullopt; the macro catches that failure and demands exactly one, so a wrong return value
    // would show as well.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Platform().FileDialogs().ExecuteFileDialog(open), std::nullopt),
                            "no scripted answer");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Platform().ColorDialog().ExecuteColorDialog(color), std::nullopt),
                            "no scripted answer");
}

TEST(RecorderTime, TicksAndClockMoveTogether)
{
    const TDateTime start = EncodeDate(2024, 3, 1) + 0.5;
    PlatformRecorder rec;
    // 0xFFFFFF00 plus 0x200 passes 2^32 and leaves 0x100.
    rec.SetTickCount(0xFFFFFF00u);
    rec.AdvanceTime(0x200);
    EXPECT_EQ(Platform().Ticks().TickCount(), 0x100u) << "wraps as the system's count";
    rec.StartClock(start);
    EXPECT_EQ(Now(), start);
    // Six hours are 21,600,000 ms, a quarter of a day, so the clock goes from noon to 18:00 while
    // the tick count grows by the same milliseconds.
    rec.AdvanceTime(6 * 3600 * 1000);
    EXPECT_DOUBLE_EQ(Now(), start + 0.25);
    EXPECT_EQ(Platform().Ticks().TickCount(), 0x100u + 6 * 3600 * 1000);
}
