#pragma once
// Turns a keyboard string into keystrokes for the window in front: brace
// codes for named keys ({TAB}, {F5}, {TAB 3}), the escapes {{} and {}}, the
// prefix modifiers + ^ % with ( ) groups, ~ for Enter; and the front end
// that protects a user's keyboard string from being read as modifiers and
// splits it at its {WAIT n} pauses. A character that no key of the layout
// gives is typed as a Unicode keystroke, never left out.
#include "base/Secret.h"
#include "platform/ForegroundWindow.h"
#include "platform/Keyboard.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

// What the sender asks of its window besides the keyboard.
class IKeySenderHost {
public:
    virtual ~IKeySenderHost() = default;
    // A plain, blocking pause.
    virtual void Pause(int Milliseconds) = 0;
    // Lets the program's own keyboard messages through, so that keys typed
    // into its own windows arrive in order.
    virtual void PumpKeyboardMessages() = 0;
    // The sender's own messages ("Invalid Key Name", "No Close"), in the
    // system's message box with the caption "SendKeys" and OK only.
    virtual void ShowSendKeysError(const std::string &Text) = 0;
    // A repeat count that is not a whole number: no message of the sender's,
    // but the program's conversion error.
    virtual void ShowCountError(const std::string &Text) = 0;
    // Tells the user why typing did not happen or stopped, in the program's
    // own message window (never a box that could take the keys).
    virtual void ShowTypingWarning(const std::string &Text) = 0;
};

// A repeat count that is not a whole number.
class EKeyCountError : public std::exception {
public:
    explicit EKeyCountError(std::string Text) : FText(std::move(Text)) {}
    const char *what() const noexcept override { return FText.c_str(); }

private:
    std::string FText;
};

// The virtual key of a brace name ("TAB", "F5"...), 0xFFFF when unknown.
std::uint16_t KeyNameToVirtualKey(std::string_view Name);

class TKeySender {
public:
    TKeySender(IKeyboard &Keyboard, IKeySenderHost &Host) : FKeyboard(Keyboard), FHost(Host) {}

    // Types Text; true when its end was reached, false for an empty text, a
    // brace that is never closed or an interruption. Every key that typing
    // pressed is released however the typing ends.
    bool SendKeys(std::string_view Text, bool Wait);
    IKeyboard &Keyboard() const { return FKeyboard; }

    // Asked before every key goes down (a key going up is always sent): when
    // it answers false, typing stops at once, every key still down is
    // released, and Interrupted() tells so until the next SendKeys. Typing
    // stops the same way when the system does not take a Unicode keystroke,
    // and KeyRefused() tells so as well.
    void SetGuard(std::function<bool()> StillOnTarget) { FGuard = std::move(StillOnTarget); }
    bool Interrupted() const { return FInterrupted; }
    bool KeyRefused() const { return FKeyRefused; }

private:
    IKeyboard &FKeyboard;
    IKeySenderHost &FHost;
    bool FShiftDown = false;
    bool FControlDown = false;
    bool FAltDown = false;
    bool FUsingParens = false;
    bool FWait = false;
    bool FInterrupted = false;
    bool FKeyRefused = false;
    std::function<bool()> FGuard;
    std::array<bool, 256> FHeld{}; // keys this sender left down

    void Guard(std::uint32_t Flags);
    void Post(std::uint8_t Key, std::uint8_t Scan, std::uint32_t Flags);
    void PostUnicode(char16_t Unit, std::uint32_t Flags);
    std::size_t SendCharacter(std::string_view Text, std::uint16_t Count);
    void PressKey(std::uint8_t Key, std::uint16_t Count, bool WithRelease);
    void ReleaseKey(std::uint8_t Key);
    void SendCombinedKey(std::uint16_t Code, std::uint16_t Count, bool WithRelease);
    void ReleaseModifiers();
    void ReleaseAll();
    void ReleaseHeld();
    bool SendText(std::string_view Text);
    std::uint8_t ScanOf(std::uint8_t Key);
    bool SendBrace(std::string_view Text, std::size_t &I);
};

// The front end's protection, read in one pass from left to right: every
// + ^ % ( ) ~ of a keyboard string is typed as that character, "{{" is a
// literal "{" and "}}" a literal "}", whatever stands next to them; a brace
// code ({TAB}, {WAIT 2}, {F5 3}) stays a code. Braces around something that
// cannot be a code (one holding + ^ % ( ) ~ or "{", or nothing) are typed as
// they stand, so "{%}" types those three characters. A "{" that is never
// closed is left for the sender to report.
TSecret EscapeKeyboardString(std::string_view Keys);

// A text typed as it is: every character the sender would read as syntax
// (+ ^ % ( ) ~ { }) is written as its brace code.
TSecret LiteralKeys(std::string_view Text);

// An account's keyboard string with its placeholders filled: "{ID}", "{PASSWORD}"
// and "{NOTES}" (case ignored) become the logon ID, the password and the notes.
// The result is ready for TAutoTyper::TypePrepared: the string's own syntax is
// protected as for any keyboard string, and the filled-in values are typed
// literally (a password holding braces or "{WAIT" is typed as written, and a
// logon ID that reads "{PASSWORD}" is not replaced by the password).
TSecret FillAccountKeys(std::string_view Mask, std::string_view LogonID, std::string_view Password,
                        std::string_view Notes);

// A keyboard string cut at its "{WAIT n}" codes: each part is typed, then
// its pause (n seconds, 1 when missing or not a number) is kept. Every part
// but the last is followed by a pause code.
struct TTypingPart {
    TSecret Keys;
    int PauseMs = 0;
};
std::vector<TTypingPart> SplitAtWaits(std::string_view Keys);

// The longest the pauses of one keyboard string may add up to: typing
// blocks the program. A pause that would go beyond is cut short.
inline constexpr int MaxWaitMs = 30000;

// The first error a keyboard string would show, read through Keyboard's
// layout without sending a key; empty when it has none. CountError tells
// whether it is a repeat count's rather than one of the sender's messages.
std::string KeyboardStringError(IKeyboard &Keyboard, std::string_view Prepared, bool *CountError = nullptr);

inline constexpr const char *NotTypedText =
    "The window to type into could not be brought to the front, so nothing was typed.";
inline constexpr const char *TypingStoppedText =
    "Another window came to the front while typing, so typing stopped and nothing more was typed.";
inline constexpr const char *KeyRefusedText =
    "The window in front did not take a typed character, so typing stopped and nothing more was typed.";

// Typing a keyboard string into the window that was in front when the hot
// key arrived, and into no other: that window is brought back first (tried
// every 100 ms, for a bounded time), and it must still be in front before
// every key goes down. When another window comes to the front, or the
// system does not take a character, typing stops at once, the keys it holds
// down are released and the user is told. After each pause code the window
// is brought back in the same bounded way, or typing stops there.
class TAutoTyper {
public:
    // Activate asks the window to come back to the front; true when the
    // request was accepted (the switch itself may complete later).
    using TActivate = std::function<bool(TWindowHandle Target)>;

    TAutoTyper(IForegroundWindow &Foreground, IKeySenderHost &Host, TKeySender &Sender, TActivate Activate)
        : FForeground(Foreground), FHost(Host), FSender(Sender), FActivate(std::move(Activate))
    {
    }

    enum class TResult {
        Typed,
        NoTarget,    // no window was in front, or it did not come back: nothing typed
        Invalid,     // the string has an error (shown through the host): nothing typed
        Interrupted, // another window came to the front: typing stopped there
    };
    TResult AutoType(std::string_view Keys) { return TypePrepared(EscapeKeyboardString(Keys).View()); }
    // The same for a string already protected (FillAccountKeys, LiteralKeys).
    // The whole string is checked before the first key goes out, so an
    // error box cannot come up half-way and take the rest of the keys.
    TResult TypePrepared(std::string_view Keys);

    static constexpr int ActivationTries = 50;

private:
    // Brings Target to the front, bounded; true when it is there.
    bool BringBack(TWindowHandle Target);
    // Tells the user that typing stopped half-way.
    TResult Stopped();

    IForegroundWindow &FForeground;
    IKeySenderHost &FHost;
    TKeySender &FSender;
    TActivate FActivate;
};

} // namespace corvale
