// The keystroke sender against the platform recorder's US layout: brace
// codes, escapes, prefixes, repeat counts, the lock key, errors; and the
// front end's protection, pauses and the bounded wait for the target window.
#include "app/logic/KeySender.h"
#include "model/Locale.h"
#include "support/PlatformRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace corvale;
using namespace corvale::test;

namespace {

class SenderHost : public IKeySenderHost {
public:
    explicit SenderHost(Steps &Log) : FLog(Log) {}
    void Pause(int Ms) override
    {
        FLog.push_back("pause " + std::to_string(Ms));
        if (OnPause)
            OnPause(Ms);
    }
    // What happens elsewhere while the program sleeps.
    std::function<void(int Ms)> OnPause;
    void PumpKeyboardMessages() override { ++Pumps; }
    void ShowSendKeysError(const std::string &Text) override { FLog.push_back("error " + Text); }
    void ShowCountError(const std::string &Text) override { FLog.push_back("count error " + Text); }
    void ShowTypingWarning(const std::string &Text) override { FLog.push_back("warning " + Text); }
    int Pumps = 0;

private:
    Steps &FLog;
};

// The recorder's log and the host's pauses and errors, in one order.
class KeySender : public ::testing::Test {
protected:
    PlatformRecorder Rec;
    Steps HostLog;
    SenderHost Host{HostLog};
    TKeySender Sender{Rec, Host};

    Steps Send(std::string_view Text, bool Expected = true)
    {
        Rec.ClearLog();
        HostLog.clear();
        EXPECT_EQ(Sender.SendKeys(Text, false), Expected) << Text;
        return Keys();
    }
    // Key events only.
    Steps Keys() const
    {
        Steps S;
        for (const auto &E : Rec.Log())
            if (E.rfind("keys.", 0) == 0)
                S.push_back(E);
        return S;
    }
};

TEST_F(KeySender, BraceCodesAndCharacters)
{
    const struct {
        std::string_view Text;
        Steps Expected;
    } Cases[] = {
        {"{TAB}", {"keys.down 0x09", "keys.up 0x09"}},
        {"{tab}", {"keys.down 0x09", "keys.up 0x09"}},
        {"{TAB 3}", {"keys.down 0x09", "keys.up 0x09", "keys.down 0x09", "keys.up 0x09", "keys.down 0x09",
                     "keys.up 0x09"}},
        {"{TAB 0}", {}},
        // A count is taken as a 16-bit number, a negative one too.
        {"{TAB 65537}", {"keys.down 0x09", "keys.up 0x09"}},
        {"{TAB -65535}", {"keys.down 0x09", "keys.up 0x09"}},
        {"{BS}{BKSP}", {"keys.down 0x08", "keys.up 0x08", "keys.down 0x08", "keys.up 0x08"}},
        {"{PRTSC}{BREAK}", {"keys.down 0x2A", "keys.up 0x2A", "keys.down 0x03", "keys.up 0x03"}},
        {"{DEL}", {"keys.down 0x2E ext", "keys.up 0x2E ext"}},
        // {a} is the capital letter; a plain a is not.
        {"{a}", {"keys.down 0x10", "keys.down 0x41", "keys.up 0x41", "keys.up 0x10"}},
        {"a", {"keys.down 0x41", "keys.up 0x41"}},
        {"{{}", {"keys.down 0x10", "keys.down 0xDB", "keys.up 0xDB", "keys.up 0x10"}},
        {"{}}", {"keys.down 0x10", "keys.down 0xDD", "keys.up 0xDD", "keys.up 0x10"}},
        {"{+}", {"keys.down 0x10", "keys.down 0xBB", "keys.up 0xBB", "keys.up 0x10"}},
        {"~", {"keys.down 0x0D", "keys.up 0x0D"}},
        // A prefix holds its modifier for the next key, or a ( ) group.
        {"^c", {"keys.down 0x11", "keys.down 0x43", "keys.up 0x43", "keys.up 0x11"}},
        {"+(ab)", {"keys.down 0x10", "keys.down 0x41", "keys.up 0x41", "keys.down 0x42", "keys.up 0x42",
                   "keys.up 0x10"}},
        {"%{F4}", {"keys.down 0x12", "keys.down 0x73", "keys.up 0x73", "keys.up 0x12"}},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Send(C.Text), C.Expected) << C.Text;
}

TEST_F(KeySender, PausesAfterPlainCharactersOnly)
{
    Send("ab{TAB}");
    EXPECT_EQ(HostLog, (Steps{"pause 20", "pause 20"}));
}

TEST_F(KeySender, ScanCodesAndExtendedKeys)
{
    Rec.ScriptScanCode(0x25, 0x4B);
    EXPECT_EQ(Send("{LEFT}"), (Steps{"keys.down 0x25 scan=0x4B ext", "keys.up 0x25 scan=0x4B ext"}));
}

TEST_F(KeySender, NumLockFlipsTheLockWithoutAKeystroke)
{
    Rec.ClearLog();
    Sender.SendKeys("{NUMLOCK}", false);
    EXPECT_EQ(Rec.Log(), (Steps{"keys.state 0x90=0x01"}));
}

TEST_F(KeySender, AltGrLettersAreSentWithControlAndAlt)
{
    Rec.ScriptKeyScan('e', 0x645);
    EXPECT_EQ(Send("e"), (Steps{"keys.down 0x11", "keys.down 0x12", "keys.down 0x45", "keys.up 0x45",
                                "keys.up 0x11", "keys.up 0x12"}));
    // The braces too, where the layout has them there (German: AltGr 7 and
    // 0), not on the US layout's bracket keys, which type other characters.
    Rec.ScriptKeyScan('{', 0x637).ScriptKeyScan('}', 0x630);
    EXPECT_EQ(Send("{{}{}}"), (Steps{"keys.down 0x11", "keys.down 0x12", "keys.down 0x37", "keys.up 0x37",
                                     "keys.up 0x11", "keys.up 0x12", "keys.down 0x11", "keys.down 0x12",
                                     "keys.down 0x30", "keys.up 0x30", "keys.up 0x11", "keys.up 0x12"}));
}

// A layout without parentheses and braces (the stock virtual display's, as
// Wine reads it, has no key for "(" and ")"), nor, as US layouts, for "é",
// "€" or "§"; a code page whose "\xF0\x9F\x94\x91" is one character beyond
// the 16-bit range.
class KeySenderWithoutKeys : public KeySender {
protected:
    KeySenderWithoutKeys()
    {
        for (const char C : {'(', ')', '{', '}'})
            Rec.ScriptKeyScan(C, NoKeyScan);
        Rec.ScriptKeyScan('\xA7', 0x1FF); // a key the system names but cannot press
        Rec.ScriptCharacter(Key, u"\U0001F511");
    }
    static constexpr const char *Key = "\xF0\x9F\x94\x91";
};

TEST_F(KeySenderWithoutKeys, ACharacterWithoutAKeyIsTypedAsUnicodeKeystrokes)
{
    const struct {
        std::string Text;
        Steps Expected;
    } Cases[] = {
        {"a\xE9"
         "b",
         {"keys.down 0x41", "keys.up 0x41", "keys.down U+00E9", "keys.up U+00E9", "keys.down 0x42",
          "keys.up 0x42"}},
        {"\x80", {"keys.down U+20AC", "keys.up U+20AC"}},
        {"\xA7", {"keys.down U+00A7", "keys.up U+00A7"}},
        // One-character keys: as field values are typed, and with a count.
        {"{(}x{)}",
         {"keys.down U+0028", "keys.up U+0028", "keys.down 0x58", "keys.up 0x58", "keys.down U+0029",
          "keys.up U+0029"}},
        {"{\xE9 2}", {"keys.down U+00E9", "keys.up U+00E9", "keys.down U+00E9", "keys.up U+00E9"}},
        {"{\xE9 0}", {}},
        {"{{}{}}", {"keys.down U+007B", "keys.up U+007B", "keys.down U+007D", "keys.up U+007D"}},
        // Both units of a surrogate pair, the character taken whole.
        {std::string(Key) + "x",
         {"keys.down U+D83D", "keys.up U+D83D", "keys.down U+DD11", "keys.up U+DD11", "keys.down 0x58",
          "keys.up 0x58"}},
        // A prefix still holds its modifier around it.
        {"+\x80", {"keys.down 0x10", "keys.down U+20AC", "keys.up U+20AC", "keys.up 0x10"}},
    };
    for (const auto &C : Cases) {
        EXPECT_EQ(Send(C.Text), C.Expected) << C.Text;
        for (const std::string &E : HostLog)
            EXPECT_EQ(E, "pause 20") << C.Text;
        EXPECT_TRUE(Rec.KeysDown().empty()) << C.Text;
    }
}

TEST_F(KeySenderWithoutKeys, ARefusedUnicodeKeystrokeStopsTheTyping)
{
    Rec.RefuseUnicodeKeys();
    EXPECT_EQ(Send("+(a\xE9"
                   "b)",
                   false),
              (Steps{"keys.down 0x10", "keys.down 0x41", "keys.up 0x41", "keys.down U+00E9 refused",
                     "keys.up 0x10"}));
    EXPECT_TRUE(Sender.Interrupted());
    EXPECT_TRUE(Sender.KeyRefused());
    EXPECT_TRUE(Rec.KeysDown().empty());

    Rec.RefuseUnicodeKeys(false);
    EXPECT_EQ(Send("\xE9"), (Steps{"keys.down U+00E9", "keys.up U+00E9"}));
    EXPECT_FALSE(Sender.Interrupted());
    EXPECT_FALSE(Sender.KeyRefused());
}

TEST_F(KeySender, Errors)
{
    EXPECT_FALSE(Sender.SendKeys("", false));

    EXPECT_EQ(Send("{NOSUCHKEY}x"), (Steps{"keys.down 0x58", "keys.up 0x58"}));
    EXPECT_EQ(HostLog.front(), "error Invalid Key Name");

    // A byte that begins no character of the code page (a lead byte alone)
    // and has no key: told, never left out silently.
    Rec.ScriptCharacter("\x81", u"");
    EXPECT_EQ(Send("\x81y"), (Steps{"keys.down 0x59", "keys.up 0x59"}));
    EXPECT_EQ(HostLog.front(), "error Invalid KeyName");
    EXPECT_EQ(Send("{\x81}y"), (Steps{"keys.down 0x59", "keys.up 0x59"}));
    EXPECT_EQ(HostLog.front(), "error Invalid Key Name");

    // An unclosed brace stops the typing, and a held prefix is let go.
    EXPECT_EQ(Send("+{TAB", false), (Steps{"keys.down 0x10", "keys.up 0x10"}));
    EXPECT_EQ(HostLog, (Steps{"error No Close"}));

    Rec.ClearLog();
    EXPECT_THROW(Sender.SendKeys("^{TAB x}", false), EKeyCountError);
    EXPECT_EQ(Keys(), (Steps{"keys.down 0x11", "keys.up 0x11"}));
}

TEST_F(KeySender, WaitLetsTheOwnKeyboardMessagesThrough)
{
    Sender.SendKeys("a", true);
    EXPECT_EQ(Host.Pumps, 2);
}

TEST(KeyNames, EveryNameIsFound)
{
    for (const char *Name : {"BACKSPACE", "BKSP", "BREAK", "BS", "CAPSLOCK", "CLEAR", "DEL", "DELETE", "DOWN", "END",
                             "ENTER", "ESC", "ESCAPE", "F1", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F2",
                             "F3", "F4", "F5", "F6", "F7", "F8", "F9", "HELP", "HOME", "INS", "LEFT", "NUMLOCK",
                             "PGDN", "PGUP", "PRTSC", "RIGHT", "SCROLLLOCK", "TAB", "UP"})
        EXPECT_NE(KeyNameToVirtualKey(Name), 0xFFFF) << Name;
    EXPECT_EQ(KeyNameToVirtualKey("tab"), 0xFFFF);
    EXPECT_EQ(KeyNameToVirtualKey("F17"), 0xFFFF);
}

TEST(KeyboardStrings, Protection)
{
    EXPECT_EQ(EscapeKeyboardString("a+b"), "a{+}b");
    EXPECT_EQ(EscapeKeyboardString("{{x}}"), "{{}x{}}");
    EXPECT_EQ(EscapeKeyboardString("^%()~"), "{^}{%}{(}{)}{~}");
    EXPECT_EQ(EscapeKeyboardString("{ID}{TAB}{WAIT 0.5}{F5 2}"), "{ID}{TAB}{WAIT 0.5}{F5 2}");
}

TEST(KeyboardStrings, PausesSplitTheString)
{
    TScopedFormatSettings English(EnglishFormatSettings());
    const struct {
        std::string Keys;
        std::vector<std::pair<std::string, int>> Parts;
    } Cases[] = {
        {"abc", {{"abc", 0}}},
        {"a{WAIT}b", {{"a", 1000}, {"b", 0}}},
        {"a{WAIT 0.5}b", {{"a", 500}, {"b", 0}}},
        {"a{WAIT  2 }b", {{"a", 2000}, {"b", 0}}},
        {"{WAIT 1}", {{"", 1000}, {"", 0}}},
        {"a{WAIT x}b", {{"a", 1000}, {"b", 0}}},
        {"a{WAIT -3}b", {{"a", 0}, {"b", 0}}},
        {"a{WAIT 99999}b", {{"a", MaxWaitMs}, {"b", 0}}},
        // The pauses of one string together stay within the bound.
        {"{WAIT 20}a{WAIT 20}b{WAIT 5}", {{"", 20000}, {"a", MaxWaitMs - 20000}, {"b", 0}, {"", 0}}},
        {"a{WAIT", {{"a", 1000}, {"", 0}}},
        {"a{wait 1}b", {{"a{wait 1}b", 0}}},
    };
    for (const auto &C : Cases) {
        std::vector<std::pair<std::string, int>> Got;
        for (const auto &P : SplitAtWaits(C.Keys))
            Got.emplace_back(std::string(P.Keys.View()), P.PauseMs);
        EXPECT_EQ(Got, C.Parts) << C.Keys;
    }
}

// A pause's seconds are read in the system's number format: its decimal
// separator, and no other.
TEST(KeyboardStrings, PausesReadTheSystemsDecimalSeparator)
{
    TFormatSettings Comma = EnglishFormatSettings();
    Comma.DecimalSeparator = ",";
    const struct {
        const TFormatSettings &Settings;
        const char *Pause;
        int Ms;
    } Cases[] = {
        {Comma, "{WAIT 1,5}", 1500},
        {Comma, "{WAIT  0,25 }", 250},
        {Comma, "{WAIT 2}", 2000},
        {Comma, "{WAIT 1.5}", 1000},
        {Comma, "{WAIT 1,5,5}", 1000},
        {EnglishFormatSettings(), "{WAIT 1.5}", 1500},
        {EnglishFormatSettings(), "{WAIT 1,5}", 1000},
    };
    for (const auto &C : Cases) {
        TScopedFormatSettings Use(C.Settings);
        const std::vector<TTypingPart> Parts = SplitAtWaits(std::string("a") + C.Pause + "b");
        ASSERT_EQ(Parts.size(), 2u) << C.Pause;
        EXPECT_EQ(Parts[0].PauseMs, C.Ms) << C.Pause << " with \"" << C.Settings.DecimalSeparator << "\"";
    }
}

class AutoType : public ::testing::Test {
protected:
    PlatformRecorder Rec;
    Steps HostLog;
    SenderHost Host{HostLog};
    TKeySender Sender{Rec, Host};
    int Activations = 0;
    int RefuseFirst = 0;
    TAutoTyper Typer{Rec, Host, Sender, [this](TWindowHandle Wnd) {
                         ++Activations;
                         return Activations > RefuseFirst && Rec.SetForeground(Wnd);
                     }};
};

TEST_F(AutoType, BringsTheTargetBackThenTypes)
{
    Rec.PutInFront(TWindowHandle{42});
    RefuseFirst = 2;
    EXPECT_EQ(Typer.AutoType("a+{WAIT 0.5}b"), TAutoTyper::TResult::Typed);
    EXPECT_EQ(Rec.Log().front(), "foreground.set 42");
    EXPECT_EQ(HostLog, (Steps{"pause 100", "pause 100", "pause 250", "pause 20", "pause 500", "pause 20"}));
}

TEST_F(AutoType, NeverTypesIntoAnotherWindow)
{
    // The target does not come back: nothing is typed, after a bounded wait.
    Rec.PutInFront(TWindowHandle{42});
    RefuseFirst = 1000;
    EXPECT_EQ(Typer.AutoType("secret"), TAutoTyper::TResult::NoTarget);
    EXPECT_EQ(Activations, TAutoTyper::ActivationTries);
    for (const auto &E : Rec.Log())
        EXPECT_EQ(E.rfind("keys.", 0), std::string::npos) << E;

    // No window in front at all.
    Rec.PutInFront(NoWindow);
    EXPECT_EQ(Typer.AutoType("secret"), TAutoTyper::TResult::NoTarget);
}

TEST_F(AutoType, AnInvalidStringTypesNothingAtAll)
{
    // The sender's own messages, and a repeat count's conversion error,
    // which is none of them.
    const struct {
        const char *Keys, *Shown;
    } Cases[] = {
        {"user{TAB}pass{NOSUCHKEY}", "error Invalid Key Name"},
        {"user{TAB", "error No Close"},
        {"a\x81", "error Invalid KeyName"},
        {"a{TAB x}b", "count error 'X' is not a valid integer value"},
    };
    Rec.ScriptCharacter("\x81", u"");
    for (const auto &C : Cases) {
        Rec.ClearLog();
        HostLog.clear();
        Rec.PutInFront(TWindowHandle{42});
        EXPECT_EQ(Typer.AutoType(C.Keys), TAutoTyper::TResult::Invalid) << C.Keys;
        EXPECT_EQ(HostLog, (Steps{C.Shown})) << C.Keys;
        EXPECT_TRUE(Rec.Log().empty()) << "not a key, not even the activation: " << C.Keys;
    }
    EXPECT_EQ(KeyboardStringError(Rec, "{TAB 3}x"), "");
}

} // namespace

namespace {

// What a prepared string types, read back as text through the recorder's layout.
std::string Typed(const TSecret &Prepared)
{
    PlatformRecorder Rec;
    Steps Log;
    SenderHost Host{Log};
    TKeySender Sender{Rec, Host};
    for (const auto &Part : SplitAtWaits(Prepared.View()))
        if (!Part.Keys.Empty())
            Sender.SendKeys(Part.Keys.View(), false);
    return Rec.TypedText();
}

TEST(AccountKeys, PlaceholdersAreFilledOnceAndTypedLiterally)
{
    const struct {
        const char *Mask, *Id, *Password, *Notes, *Expected;
    } Cases[] = {
        {"{ID}{TAB}{PASSWORD}~", "ann", "s3cret", "", "ann\ts3cret~"},
        {"{id}{Tab}{password}", "ann", "pw", "", "ann\tpw"},
        {"{ID} {NOTES}", "a+b", "", "(note)", "a+b (note)"},
        // Values are never read as syntax or as placeholders.
        {"{PASSWORD}", "", "p{a}s}s{{", "", "p{a}s}s{{"},
        {"{ID}|{PASSWORD}", "{PASSWORD}", "x", "", "{PASSWORD}|x"},
        {"{PASSWORD}", "", "1{WAIT 9}2", "", "1{WAIT 9}2"},
        {"{ID}+1", "u", "", "", "u+1"},
        // Characters without a key on the layout.
        {"{ID}{TAB}{PASSWORD}", "Jos\xE9", "\x80uro\xA7", "", "Jos\xE9\t\x80uro\xA7"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Typed(FillAccountKeys(C.Mask, C.Id, C.Password, C.Notes)), C.Expected) << C.Mask;
}

TEST(AccountKeys, LiteralKeysTypeTheirText)
{
    for (const char *Text : {"plain", "+^%()~", "{}", "}{", "{{}}", "a{TAB}b"})
        EXPECT_EQ(Typed(LiteralKeys(Text)), Text) << Text;
}

} // namespace

namespace {

TEST(KeyboardStrings, EveryEscapeTypesItsCharacters)
{
    // Read in one pass: a special character is typed as itself whatever
    // stands next to it, and never becomes a modifier.
    const struct {
        const char *Keys, *Typed;
    } Cases[] = {
        {"a+b", "a+b"},       {"+}}", "+}"},        {"a+}}", "a+}"},     {"{%}", "{%}"},
        {"{+}", "{+}"},       {"{{x}}", "{x}"},     {"{{+}}", "{+}"},    {"^%()~", "^%()~"},
        {"(a)", "(a)"},       {"}", "}"},           {"{}", "{}"},        {"{}}", "{}"},
        {"{{}}", "{}"},       {"x{TAB}y", "x\ty"},  {"{TAB}}}", "\t}"},  {"{a}", "A"},
        {"{a{TAB}", "{a\t"},  {"%{F4}", "%{0x73}"}, {"~}}", "~}"},       {"{(x)}", "{(x)}"},
    };
    for (const auto &C : Cases) {
        PlatformRecorder Rec;
        Steps Log;
        SenderHost Host{Log};
        TKeySender Sender{Rec, Host};
        EXPECT_TRUE(Sender.SendKeys(EscapeKeyboardString(C.Keys).View(), false)) << C.Keys;
        EXPECT_EQ(Rec.TypedText(), C.Typed) << C.Keys;
        for (const std::string &Event : Rec.Log())
            EXPECT_NE(Event, "keys.down 0x12") << "an Alt chord from " << C.Keys;
        EXPECT_TRUE(Log.empty() || Log == Steps(Log.size(), "pause 20")) << C.Keys;
    }
}

TEST(AccountKeys, ALoneBraceOfTheMaskNeverJoinsAValue)
{
    // "{{" is a literal "{": the placeholder after it is text, and the
    // logon ID cannot close a brace code.
    EXPECT_EQ(Typed(FillAccountKeys("{{ID}", "TAB}", "", "")), "{ID}");
    EXPECT_EQ(Typed(FillAccountKeys("{{{ID}", "TAB}", "", "")), "{TAB}");
}

// The typing of one prepared string into window 42, while window 99 takes
// the front after a given number of key events or during a pause.
struct TStolenTyping {
    PlatformRecorder Rec;
    Steps HostLog;
    SenderHost Host{HostLog};
    TKeySender Sender{Rec, Host};
    int Activations = 0;
    TAutoTyper Typer{Rec, Host, Sender, [this](TWindowHandle Wnd) {
                         ++Activations;
                         return Rec.SetForeground(Wnd);
                     }};
    static constexpr TWindowHandle Target{42}, Other{99};

    TStolenTyping() { Rec.PutInFront(Target); }

    // Key events logged.
    std::size_t KeyEvents() const
    {
        return static_cast<std::size_t>(std::count_if(Rec.Log().begin(), Rec.Log().end(), [](const std::string &E) {
            return E.rfind("keys.", 0) == 0;
        }));
    }
    std::size_t Downs() const
    {
        return static_cast<std::size_t>(std::count_if(Rec.Log().begin(), Rec.Log().end(), [](const std::string &E) {
            return E.rfind("keys.down", 0) == 0;
        }));
    }
    bool Told() const
    {
        return std::count(HostLog.begin(), HostLog.end(), std::string("warning ") + TypingStoppedText) == 1;
    }
};

const TSecret LogonKeys = FillAccountKeys("{ID}{TAB}{PASSWORD}", "Ann", "s3cr+T", "");
// A password with characters that have no key on a layout without "(" and
// ")" (and with neither "é" nor "€", as US layouts).
const TSecret KeylessLogonKeys = FillAccountKeys("{ID}{TAB}{PASSWORD}", "Ann", "(\xE9\x80)+T", "");

void WithoutParentheses(PlatformRecorder &Rec)
{
    Rec.ScriptKeyScan('(', NoKeyScan).ScriptKeyScan(')', NoKeyScan);
}

TEST(TargetWindow, NothingGoesDownOnceAnotherWindowIsInFront)
{
    const struct {
        const TSecret &Keys;
        std::string Typed;
    } Cases[] = {
        {LogonKeys, "Ann\ts3cr+T"},
        {KeylessLogonKeys, "Ann\t(\xE9\x80)+T"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Typed);
        // The whole string goes out as these events when nobody interferes;
        // the last key to go down is the LastDown-th event.
        std::size_t LastDown = 0;
        {
            TStolenTyping Clean;
            WithoutParentheses(Clean.Rec);
            EXPECT_EQ(Clean.Typer.TypePrepared(C.Keys.View()), TAutoTyper::TResult::Typed);
            EXPECT_EQ(Clean.Rec.TypedText(), C.Typed);
            std::size_t Events = 0;
            for (const std::string &E : Clean.Rec.Log())
                if (E.rfind("keys.", 0) == 0 && ++Events && E.rfind("keys.down", 0) == 0)
                    LastDown = Events;
        }
        // Another window comes to the front after every event that another
        // key going down follows, also between a Shift going down and its
        // letter, and before each Unicode keystroke.
        for (std::size_t After = 1; After < LastDown; ++After) {
            SCOPED_TRACE("front changed after key event " + std::to_string(After));
            TStolenTyping T;
            WithoutParentheses(T.Rec);
            T.Rec.PutInFrontAfterKeyEvents(After, TStolenTyping::Other);
            std::size_t DownsBefore = 0;
            EXPECT_EQ(T.Typer.TypePrepared(C.Keys.View()), TAutoTyper::TResult::Interrupted);
            // Everything after the switch is a key going up.
            std::size_t Events = 0;
            for (const std::string &E : T.Rec.Log()) {
                if (E.rfind("keys.", 0) != 0)
                    continue;
                if (++Events > After)
                    EXPECT_EQ(E.rfind("keys.up", 0), 0u) << E;
                else
                    DownsBefore += E.rfind("keys.down", 0) == 0;
            }
            EXPECT_EQ(T.Downs(), DownsBefore);
            EXPECT_TRUE(T.Rec.KeysDown().empty()) << "a key was left down";
            EXPECT_TRUE(T.Told());
            EXPECT_EQ(C.Typed.rfind(T.Rec.TypedText(), 0), 0u) << T.Rec.TypedText();
        }
    }
}

// The key events after the Tab, the password's.
Steps PasswordEvents(const Steps &Log)
{
    Steps Events;
    bool AfterTab = false;
    for (const std::string &E : Log) {
        if (AfterTab && E.rfind("keys.", 0) == 0)
            Events.push_back(E);
        AfterTab = AfterTab || E == "keys.up 0x09";
    }
    return Events;
}

TEST(TargetWindow, AFieldValueWithoutKeysIsTypedWhole)
{
    TStolenTyping T;
    WithoutParentheses(T.Rec);
    EXPECT_EQ(T.Typer.TypePrepared(KeylessLogonKeys.View()), TAutoTyper::TResult::Typed);
    EXPECT_EQ(T.Rec.TypedText(), "Ann\t(\xE9\x80)+T");
    EXPECT_EQ(PasswordEvents(T.Rec.Log()),
              (Steps{"keys.down U+0028", "keys.up U+0028", "keys.down U+00E9", "keys.up U+00E9",
                     "keys.down U+20AC", "keys.up U+20AC", "keys.down U+0029", "keys.up U+0029",
                     "keys.down 0x10", "keys.down 0xBB", "keys.up 0xBB", "keys.up 0x10", "keys.down 0x10",
                     "keys.down 0x54", "keys.up 0x54", "keys.up 0x10"}));
    for (const std::string &E : T.HostLog)
        EXPECT_EQ(E.rfind("pause ", 0), 0u) << "neither an error nor a warning: " << E;
    EXPECT_TRUE(T.Rec.KeysDown().empty());
}

TEST(TargetWindow, ARefusedCharacterStopsTheTypingWithAWarning)
{
    TStolenTyping T;
    WithoutParentheses(T.Rec);
    T.Rec.RefuseUnicodeKeys();
    EXPECT_EQ(T.Typer.TypePrepared(KeylessLogonKeys.View()), TAutoTyper::TResult::Interrupted);
    EXPECT_EQ(T.Rec.TypedText(), "Ann\t");
    EXPECT_EQ(PasswordEvents(T.Rec.Log()), (Steps{"keys.down U+0028 refused"})) << "nothing after it";
    EXPECT_TRUE(T.Rec.KeysDown().empty());
    EXPECT_EQ(std::count(T.HostLog.begin(), T.HostLog.end(), std::string("warning ") + KeyRefusedText), 1);
    EXPECT_FALSE(T.Told()) << "another window did not come to the front";
}

TEST(TargetWindow, ChangedBetweenTwoKeys)
{
    TStolenTyping T;
    T.Rec.PutInFrontAfterKeyEvents(2, TStolenTyping::Other); // "a" down and up
    EXPECT_EQ(T.Typer.AutoType("ab"), TAutoTyper::TResult::Interrupted);
    EXPECT_EQ(T.Rec.TypedText(), "a");
    EXPECT_EQ(T.KeyEvents(), 2u);
    EXPECT_TRUE(T.Told());
}

TEST(TargetWindow, ChangedAfterTheLogonIDBeforeTheTab)
{
    TStolenTyping T;
    // Shift, A, A, Shift, then n twice: the logon ID is out.
    T.Rec.PutInFrontAfterKeyEvents(8, TStolenTyping::Other);
    EXPECT_EQ(T.Typer.TypePrepared(LogonKeys.View()), TAutoTyper::TResult::Interrupted);
    EXPECT_EQ(T.Rec.TypedText(), "Ann");
    EXPECT_EQ(T.KeyEvents(), 8u) << "neither the Tab nor the password";
    EXPECT_TRUE(T.Rec.KeysDown().empty());
    EXPECT_TRUE(T.Told());
}

TEST(TargetWindow, ChangedDuringAPause)
{
    // The target does not come back: the rest is not typed.
    {
        TStolenTyping T;
        T.Host.OnPause = [&](int Ms) {
            if (Ms == 1000) {
                T.Rec.PutInFront(TStolenTyping::Other);
                T.Rec.RefuseForeground();
            }
        };
        EXPECT_EQ(T.Typer.TypePrepared(FillAccountKeys("{ID}{TAB}{WAIT 1}{PASSWORD}", "ann", "pw", "").View()),
                  TAutoTyper::TResult::Interrupted);
        EXPECT_EQ(T.Rec.TypedText(), "ann\t");
        EXPECT_EQ(T.Activations, 1 + TAutoTyper::ActivationTries) << "a bounded wait for the target";
        EXPECT_TRUE(T.Rec.KeysDown().empty());
        EXPECT_TRUE(T.Told());
    }
    // The target comes back: the rest goes to it, after it is in front.
    {
        TStolenTyping T;
        T.Host.OnPause = [&](int Ms) {
            if (Ms == 1000)
                T.Rec.PutInFront(TStolenTyping::Other);
        };
        EXPECT_EQ(T.Typer.TypePrepared(FillAccountKeys("{ID}{WAIT 1}{PASSWORD}", "ann", "pw", "").View()),
                  TAutoTyper::TResult::Typed);
        EXPECT_EQ(T.Rec.TypedText(), "annpw");
        const Steps &Log = T.Rec.Log();
        const auto Back = std::find(Log.begin() + 1, Log.end(), "foreground.set 42");
        ASSERT_NE(Back, Log.end()) << "brought back after the pause";
        EXPECT_EQ(std::count_if(Back, Log.end(), [](const std::string &E) { return E == "keys.down 0x50"; }), 1)
            << "the password's p goes out after the target is back";
        EXPECT_FALSE(T.Told());
    }
}

TEST(TargetWindow, ThePausesOfAStringAreBoundedTogether)
{
    TStolenTyping T;
    EXPECT_EQ(T.Typer.AutoType("a{WAIT 20}b{WAIT 20}c{WAIT 20}d"), TAutoTyper::TResult::Typed);
    int Paused = 0;
    for (const std::string &E : T.HostLog)
        if (E.rfind("pause ", 0) == 0)
            Paused += std::stoi(E.substr(6));
    EXPECT_LE(Paused, MaxWaitMs + 250 + 4 * 20);
    EXPECT_EQ(T.Rec.TypedText(), "abcd");
}

} // namespace
