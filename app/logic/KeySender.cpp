#include "app/logic/KeySender.h"

#include "model/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvale {

namespace {

constexpr std::uint8_t VkShift = 16, VkControl = 17, VkAlt = 18, VkEnter = 13, VkNumLock = 144;
constexpr std::uint16_t NoKey = 0xFFFF;

struct TKeyName {
    std::string_view Name;
    std::uint8_t Key;
};

// In ascending byte order of the names, for the binary search.
constexpr std::array<TKeyName, 41> KeyNameTable{{
    {"BACKSPACE", 8}, {"BKSP", 8},       {"BREAK", 3},     {"BS", 8},       {"CAPSLOCK", 20}, {"CLEAR", 12},
    {"DEL", 46},      {"DELETE", 46},    {"DOWN", 40},     {"END", 35},     {"ENTER", 13},    {"ESC", 27},
    {"ESCAPE", 27},   {"F1", 112},       {"F10", 121},     {"F11", 122},    {"F12", 123},     {"F13", 124},
    {"F14", 125},     {"F15", 126},      {"F16", 127},     {"F2", 113},     {"F3", 114},      {"F4", 115},
    {"F5", 116},      {"F6", 117},       {"F7", 118},      {"F8", 119},     {"F9", 120},      {"HELP", 47},
    {"HOME", 36},     {"INS", 45},       {"LEFT", 37},     {"NUMLOCK", 144}, {"PGDN", 34},    {"PGUP", 33},
    {"PRTSC", 42},    {"RIGHT", 39},     {"SCROLLLOCK", 145}, {"TAB", 9},   {"UP", 38},
}};

bool IsExtended(std::uint8_t Key) { return (Key >= 33 && Key <= 40) || Key == 45 || Key == 46; }

// A repeat count: a whole decimal number, blanks around it allowed, taken as
// a 16-bit number.
std::uint16_t ParseCount(std::string_view Text)
{
    const auto First = Text.find_first_not_of(' ');
    const auto Last = Text.find_last_not_of(' ');
    const std::string_view Digits = First == std::string_view::npos ? Text : Text.substr(First, Last - First + 1);
    long long Value = 0;
    const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    if (Digits.empty() || Error != std::errc() || End != Digits.data() + Digits.size())
        throw EKeyCountError("'" + std::string(Text) + "' is not a valid integer value");
    return static_cast<std::uint16_t>(Value);
}

// Seconds of a pause code in the system's number format, as milliseconds;
// 1000 when not a number.
int PauseOf(std::string_view Text)
{
    // Read from a buffer of its own: the code is part of a secret string.
    const std::size_t First = Text.find_first_not_of(' ');
    const std::size_t Last = Text.find_last_not_of(' ');
    char Number[32] = {};
    if (First == std::string_view::npos || Last - First + 1 >= sizeof Number)
        return 1000;
    // The system's decimal separator, and no other, becomes the point that
    // strtod reads in the C locale.
    const std::string_view Digits = Text.substr(First, Last - First + 1);
    const std::string &Separator = FormatSettings().DecimalSeparator;
    for (std::size_t From = 0, To = 0; From < Digits.size(); ++To) {
        if (!Separator.empty() && Digits.substr(From).starts_with(Separator)) {
            Number[To] = '.';
            From += Separator.size();
        } else if (Digits[From] == '.') {
            return 1000;
        } else {
            Number[To] = Digits[From++];
        }
    }
    char *End = nullptr;
    const double Seconds = std::strtod(Number, &End);
    if (End == Number || *End != '\0' || !std::isfinite(Seconds))
        return 1000;
    return static_cast<int>(std::clamp(std::trunc(Seconds * 1000), 0.0, static_cast<double>(MaxWaitMs)));
}

} // namespace

std::uint16_t KeyNameToVirtualKey(std::string_view Name)
{
    const auto Found = std::lower_bound(KeyNameTable.begin(), KeyNameTable.end(), Name,
                                        [](const TKeyName &E, std::string_view N) { return E.Name < N; });
    return Found != KeyNameTable.end() && Found->Name == Name ? Found->Key : NoKey;
}

namespace {

// Unwind a string's typing: when the window in front is no longer the
// target, and when the system did not take a Unicode keystroke.
struct TTargetLost {};
struct TKeyRefused {};

} // namespace

void TKeySender::Guard(std::uint32_t Flags)
{
    // Only a key going down can type into the wrong window; a key going up
    // must always go out, or a modifier would stay held.
    if (!(Flags & keyUp) && FGuard && !FGuard())
        throw TTargetLost{};
}

void TKeySender::Post(std::uint8_t Key, std::uint8_t Scan, std::uint32_t Flags)
{
    Guard(Flags);
    FKeyboard.SendKeyEvent(Key, Scan, Flags);
    FHeld[Key] = !(Flags & keyUp);
    if (FWait)
        FHost.PumpKeyboardMessages();
}

void TKeySender::PostUnicode(char16_t Unit, std::uint32_t Flags)
{
    Guard(Flags);
    // A character left out would leave a password typed wrong and reported
    // as typed: typing stops instead.
    if (!FKeyboard.SendUnicodeKeyEvent(Unit, Flags))
        throw TKeyRefused{};
    if (FWait)
        FHost.PumpKeyboardMessages();
}

// Types the character Text begins with, Count times: through its key in the
// layout or, where the layout has none, as Unicode keystrokes of its UTF-16
// units. The number of bytes it takes; 0 when Text begins with no character
// of the code page, and nothing is sent.
std::size_t TKeySender::SendCharacter(std::string_view Text, std::uint16_t Count)
{
    TUtf16Character Character; // of a password, maybe
    struct TCleanse {
        TUtf16Character &Character;
        ~TCleanse() { CleanseBytes(&Character, sizeof Character); }
    } Cleanse{Character};
    const std::size_t Length = FKeyboard.CharacterUnits(Text, Character);
    if (Length <= 1) {
        const std::int16_t Code = FKeyboard.KeyScan(Text[0]);
        // Virtual key 0xFF is no key: the system may answer so for a
        // character its layout names but cannot press.
        if (Code != NoKeyScan && (Code & 0xFF) != 0xFF) {
            SendCombinedKey(static_cast<std::uint16_t>(Code), Count, true);
            return 1;
        }
    }
    for (std::uint16_t I = 0; I < Count && Length > 0; ++I)
        for (std::size_t U = 0; U < Character.Count; ++U) {
            PostUnicode(Character.Units[U], 0);
            PostUnicode(Character.Units[U], keyUp);
        }
    return Length;
}

std::uint8_t TKeySender::ScanOf(std::uint8_t Key) { return static_cast<std::uint8_t>(FKeyboard.MapKey(Key, 0)); }

void TKeySender::PressKey(std::uint8_t Key, std::uint16_t Count, bool WithRelease)
{
    if (Key == VkNumLock) {
        // The lock's state is flipped in the keyboard table; no key is sent.
        const bool On = FKeyboard.KeyState(VkNumLock) & 1;
        TKeyboardState State{};
        if (FKeyboard.ReadKeyboardState(State)) {
            State[VkNumLock] = static_cast<std::uint8_t>(On ? State[VkNumLock] & ~1 : State[VkNumLock] | 1);
            FKeyboard.WriteKeyboardState(State);
        }
        return;
    }
    const std::uint8_t Scan = ScanOf(Key);
    const std::uint32_t Ext = IsExtended(Key) ? keyExtended : 0;
    for (std::uint16_t i = 0; i < Count; ++i) {
        Post(Key, Scan, Ext);
        if (WithRelease)
            Post(Key, Scan, Ext | keyUp);
    }
}

void TKeySender::ReleaseKey(std::uint8_t Key) { Post(Key, ScanOf(Key), keyUp); }

void TKeySender::SendCombinedKey(std::uint16_t Code, std::uint16_t Count, bool WithRelease)
{
    const std::uint8_t Mods = static_cast<std::uint8_t>(Code >> 8);
    if (Mods & 1)
        PressKey(VkShift, 1, false);
    if (Mods & 2)
        PressKey(VkControl, 1, false);
    if (Mods & 4)
        PressKey(VkAlt, 1, false);
    PressKey(static_cast<std::uint8_t>(Code & 0xFF), Count, WithRelease);
    if (Mods & 1)
        ReleaseKey(VkShift);
    if (Mods & 2)
        ReleaseKey(VkControl);
    if (Mods & 4)
        ReleaseKey(VkAlt);
}

void TKeySender::ReleaseModifiers()
{
    if (FUsingParens)
        return;
    ReleaseAll();
}

void TKeySender::ReleaseAll()
{
    if (FShiftDown)
        ReleaseKey(VkShift);
    if (FControlDown)
        ReleaseKey(VkControl);
    if (FAltDown)
        ReleaseKey(VkAlt);
    FShiftDown = FControlDown = FAltDown = false;
}

void TKeySender::ReleaseHeld()
{
    for (std::size_t Key = 0; Key < FHeld.size(); ++Key)
        if (FHeld[Key])
            ReleaseKey(static_cast<std::uint8_t>(Key));
}

// At the "{" of Text[I]; leaves I on the last character used. False when
// the brace is never closed.
bool TKeySender::SendBrace(std::string_view Text, std::size_t &I)
{
    if (I + 1 < Text.size() && Text[I + 1] == '{') {
        SendCharacter("{", 1);
        ReleaseModifiers();
        I += 2;
        return true;
    }
    const std::size_t Close = Text.find('}', I + 1);
    if (Close == std::string_view::npos) {
        FHost.ShowSendKeysError("No Close");
        return false;
    }
    if (Close + 1 < Text.size() && Text[Close + 1] == '}') {
        SendCharacter("}", 1);
        ReleaseModifiers();
        I = Close + 1;
        return true;
    }
    // At most 20 characters of the code are kept, upper case, in a buffer
    // of their own (the text is a secret string).
    char Upper[20];
    const std::size_t Length = std::min<std::size_t>(Close - I - 1, sizeof Upper);
    for (std::size_t K = 0; K < Length; ++K)
        Upper[K] = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[I + 1 + K])));
    const std::string_view Code(Upper, Length);
    I = Close;
    std::string_view Key = Code;
    std::uint16_t Count = 1;
    if (const auto Blank = Code.find(' '); Blank != std::string_view::npos) {
        Key = Code.substr(0, Blank);
        Count = ParseCount(Code.substr(Blank + 1));
    }
    if (Key.size() == 1) {
        if (SendCharacter(Key, Count) == 0) {
            FHost.ShowSendKeysError("Invalid Key Name");
            return true;
        }
    } else if (const std::uint16_t VirtualKey = KeyNameToVirtualKey(Key); VirtualKey != NoKey) {
        SendCombinedKey(VirtualKey, Count, true);
    } else {
        FHost.ShowSendKeysError("Invalid Key Name");
        return true;
    }
    ReleaseModifiers();
    return true;
}

bool TKeySender::SendKeys(std::string_view Text, bool Wait)
{
    if (Text.empty())
        return false;
    FWait = Wait;
    FInterrupted = FKeyRefused = false;
    FShiftDown = FControlDown = FAltDown = FUsingParens = false;
    FHeld.fill(false);
    // A string that stops early (no closing brace, a bad count, another
    // window in front) must not leave a key held down on the user's keyboard.
    struct TRelease {
        TKeySender &Sender;
        ~TRelease()
        {
            Sender.FUsingParens = false;
            if (Sender.FInterrupted)
                Sender.FShiftDown = Sender.FControlDown = Sender.FAltDown = false;
            else
                Sender.ReleaseAll();
            Sender.ReleaseHeld();
        }
    } Release{*this};
    try {
        return SendText(Text);
    } catch (const TTargetLost &) {
        FInterrupted = true;
        return false;
    } catch (const TKeyRefused &) {
        FInterrupted = FKeyRefused = true;
        return false;
    }
}

bool TKeySender::SendText(std::string_view Text)
{
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        switch (C) {
        case '+':
            FShiftDown = true;
            PressKey(VkShift, 1, false);
            break;
        case '^':
            FControlDown = true;
            PressKey(VkControl, 1, false);
            break;
        case '%':
            FAltDown = true;
            PressKey(VkAlt, 1, false);
            break;
        case '(':
            FUsingParens = true;
            break;
        case ')':
            FUsingParens = false;
            ReleaseModifiers();
            break;
        case '~':
            PressKey(VkEnter, 1, true);
            ReleaseModifiers();
            break;
        case '{':
            if (!SendBrace(Text, I))
                return false;
            break;
        default: {
            const std::size_t Length = SendCharacter(Text.substr(I), 1);
            if (Length == 0) {
                FHost.ShowSendKeysError("Invalid KeyName");
                break;
            }
            I += Length - 1;
            ReleaseModifiers();
            FHost.Pause(20);
        }
        }
    }
    return true;
}

namespace {

// The characters the sender reads as modifiers, groups or Enter.
bool IsPrefixCharacter(char C) { return std::string_view("+^%()~").find(C) != std::string_view::npos; }

bool SameNoCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (std::toupper(static_cast<unsigned char>(A[I])) != std::toupper(static_cast<unsigned char>(B[I])))
            return false;
    return true;
}

// What may stand between the braces of a code: a key name with an optional
// count ("TAB 3"), a pause ("WAIT 0.5"), a single character.
bool IsBraceCode(std::string_view Inside)
{
    return !Inside.empty() && Inside.find_first_of("+^%()~{") == std::string_view::npos;
}

struct TPlaceholder {
    std::string_view Name;
    std::string_view Value;
};

// Appends the protected form of Keys to Out, in one pass from left to
// right; each placeholder found on the way (case ignored) is replaced by its
// value, typed literally.
void AppendProtected(TSecret &Out, std::string_view Keys, const std::vector<TPlaceholder> &Placeholders)
{
    Out.Reserve(Out.Size() + Keys.size() * 3);
    for (std::size_t I = 0; I < Keys.size();) {
        const char C = Keys[I];
        const char Next = I + 1 < Keys.size() ? Keys[I + 1] : '\0';
        if (IsPrefixCharacter(C)) {
            Out.Append('{').Append(C).Append('}');
            ++I;
        } else if (C == '{' && Next == '{') {
            Out += "{{}";
            I += 2;
        } else if (C == '}') {
            // "}}" is one literal "}"; a "}" that closes nothing is typed too.
            Out += "{}}";
            I += Next == '}' ? 2 : 1;
        } else if (C != '{') {
            Out += C;
            ++I;
        } else if (const auto Found = std::find_if(Placeholders.begin(), Placeholders.end(),
                                                   [&](const TPlaceholder &P) {
                                                       return SameNoCase(Keys.substr(I, P.Name.size()), P.Name);
                                                   });
                   Found != Placeholders.end()) {
            Out += LiteralKeys(Found->Value).View();
            I += Found->Name.size();
        } else if (const std::size_t Close = Keys.find('}', I + 1); Close == std::string_view::npos) {
            // Never closed: left as it is, for the sender to report.
            Out.Append(Keys.substr(I));
            I = Keys.size();
        } else if (IsBraceCode(Keys.substr(I + 1, Close - I - 1))) {
            Out.Append(Keys.substr(I, Close - I + 1));
            I = Close + 1;
        } else {
            // Braces around what cannot be a code are characters.
            Out += "{{}";
            ++I;
        }
    }
}

} // namespace

TSecret EscapeKeyboardString(std::string_view Keys)
{
    TSecret Result;
    AppendProtected(Result, Keys, {});
    return Result;
}

TSecret LiteralKeys(std::string_view Text)
{
    TSecret Result;
    Result.Reserve(Text.size() * 3);
    for (const char C : Text) {
        if (IsPrefixCharacter(C) || C == '{' || C == '}')
            Result.Append('{').Append(C).Append('}');
        else
            Result += C;
    }
    return Result;
}

TSecret FillAccountKeys(std::string_view Mask, std::string_view LogonID, std::string_view Password,
                        std::string_view Notes)
{
    TSecret Result;
    AppendProtected(Result, Mask, {{"{ID}", LogonID}, {"{PASSWORD}", Password}, {"{NOTES}", Notes}});
    return Result;
}

std::vector<TTypingPart> SplitAtWaits(std::string_view Keys)
{
    std::vector<TTypingPart> Parts;
    int Left = MaxWaitMs; // for all the pauses of the string together
    std::size_t From = 0;
    for (std::size_t Wait; (Wait = Keys.find("{WAIT", From)) != std::string_view::npos;) {
        TTypingPart Part{TSecret(Keys.substr(From, Wait - From)), 1000};
        From = Wait + 5;
        // The pause runs to the next "}"; without one, only "{WAIT" goes.
        const std::size_t Close = Keys.find('}', From);
        if (Close != std::string_view::npos && Close > From)
            Part.PauseMs = PauseOf(Keys.substr(From, Close - From));
        if (Close != std::string_view::npos)
            From = Close + 1;
        Part.PauseMs = std::min(Part.PauseMs, Left);
        Left -= Part.PauseMs;
        Parts.push_back(std::move(Part));
    }
    Parts.push_back({TSecret(Keys.substr(From)), 0});
    return Parts;
}

namespace {

// Reads the layout like the real keyboard, and sends nothing.
class TDryKeyboard : public IKeyboard {
public:
    explicit TDryKeyboard(IKeyboard &Real) : FReal(Real) {}
    void SendKeyEvent(std::uint8_t, std::uint8_t, std::uint32_t) override {}
    std::int16_t KeyScan(char Ch) override { return FReal.KeyScan(Ch); }
    std::size_t CharacterUnits(std::string_view Text, TUtf16Character &Character) override
    {
        return FReal.CharacterUnits(Text, Character);
    }
    bool SendUnicodeKeyEvent(char16_t, std::uint32_t) override { return true; }
    std::uint32_t MapKey(std::uint32_t Code, std::uint32_t MapType) override { return FReal.MapKey(Code, MapType); }
    std::int16_t KeyState(std::int32_t VirtualKey) override { return FReal.KeyState(VirtualKey); }
    bool ReadKeyboardState(TKeyboardState &State) override { return FReal.ReadKeyboardState(State); }
    bool WriteKeyboardState(const TKeyboardState &) override { return true; }

private:
    IKeyboard &FReal;
};

class TDryHost : public IKeySenderHost {
public:
    void Pause(int) override {}
    void PumpKeyboardMessages() override {}
    void ShowSendKeysError(const std::string &Text) override
    {
        if (Error.empty())
            Error = Text;
    }
    void ShowCountError(const std::string &) override {}
    void ShowTypingWarning(const std::string &) override {}
    std::string Error;
};

} // namespace

std::string KeyboardStringError(IKeyboard &Keyboard, std::string_view Prepared, bool *CountError)
{
    TDryKeyboard Dry(Keyboard);
    TDryHost Host;
    TKeySender Sender(Dry, Host);
    if (CountError)
        *CountError = false;
    try {
        for (const TTypingPart &Part : SplitAtWaits(Prepared))
            if (!Part.Keys.Empty())
                Sender.SendKeys(Part.Keys.View(), false);
    } catch (const EKeyCountError &Error) {
        if (CountError)
            *CountError = true;
        return Error.what();
    }
    return Host.Error;
}

TAutoTyper::TResult TAutoTyper::Stopped()
{
    FHost.ShowTypingWarning(FSender.KeyRefused() ? KeyRefusedText : TypingStoppedText);
    return TResult::Interrupted;
}

bool TAutoTyper::BringBack(TWindowHandle Target)
{
    for (int Try = 0; Try < ActivationTries; ++Try) {
        if (FActivate(Target) && FForeground.WaitForeground(Target, 100))
            return true;
        FHost.Pause(100);
    }
    return false;
}

TAutoTyper::TResult TAutoTyper::TypePrepared(std::string_view Keys)
{
    if (Keys.empty())
        return TResult::Typed;
    bool CountError = false;
    if (const std::string Error = KeyboardStringError(FSender.Keyboard(), Keys, &CountError);
        !Error.empty()) {
        if (CountError)
            FHost.ShowCountError(Error);
        else
            FHost.ShowSendKeysError(Error);
        return TResult::Invalid;
    }
    const TWindowHandle Target = FForeground.ForegroundWindow();
    if (Target == NoWindow || !BringBack(Target)) {
        FHost.ShowTypingWarning(NotTypedText);
        return TResult::NoTarget;
    }
    FHost.Pause(250);
    FSender.SetGuard([this, Target] { return FForeground.ForegroundWindow() == Target; });
    struct TUnguard {
        TKeySender &Sender;
        ~TUnguard() { Sender.SetGuard({}); }
    } Unguard{FSender};
    const std::vector<TTypingPart> Parts = SplitAtWaits(Keys);
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        if (!Parts[I].Keys.Empty())
            FSender.SendKeys(Parts[I].Keys.View(), true);
        if (FSender.Interrupted())
            return Stopped();
        if (I + 1 == Parts.size())
            break;
        if (Parts[I].PauseMs > 0)
            FHost.Pause(Parts[I].PauseMs);
        // Another window may have come to the front during the pause: the
        // target comes back, or nothing more is typed.
        if (FForeground.ForegroundWindow() != Target && !BringBack(Target))
            return Stopped();
    }
    return TResult::Typed;
}

} // namespace corvale
