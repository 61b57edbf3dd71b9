#pragma once
// Turns a keyboard string into keystrokes for the window in front: brace
// codes for named keys ({TAB}, {F5}, {TAB 3}), the escapes {{} and {}}, the
// prefix modifiers + ^ % with ( ) groups, ~ for Enter; and the front end
// that protects a user's keyboard string from being read as modifiers and
// splits it at its {WAIT n} pauses.
#include "platform/ForegroundWindow.h"
#include "platform/Keyboard.h"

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
    // The sender's own message box ("SendKeys", OK).
    virtual void ShowSendKeysError(const std::string &Text) = 0;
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

    // Types Text; true when its end was reached, false for an empty text or a
    // brace that is never closed. Modifiers pressed by prefixes are released
    // however the typing ends.
    bool SendKeys(std::string_view Text, bool Wait);
    IKeyboard &Keyboard() const { return FKeyboard; }

private:
    IKeyboard &FKeyboard;
    IKeySenderHost &FHost;
    bool FShiftDown = false;
    bool FControlDown = false;
    bool FAltDown = false;
    bool FUsingParens = false;
    bool FWait = false;

    void Post(std::uint8_t Key, std::uint8_t Scan, std::uint32_t Flags);
    void PressKey(std::uint8_t Key, std::uint16_t Count, bool WithRelease);
    void ReleaseKey(std::uint8_t Key);
    void SendCombinedKey(std::uint16_t Code, std::uint16_t Count, bool WithRelease);
    void ReleaseModifiers();
    void ReleaseAll();
    std::uint8_t ScanOf(std::uint8_t Key);
    bool SendBrace(std::string_view Text, std::size_t &I);
};

// The front end's protection: every + ^ % ( ) ~ of a keyboard string is typed
// as that character, "{{" is a literal "{" and "}}" a literal "}".
std::string EscapeKeyboardString(std::string Keys);

// A text typed as it is: every character the sender would read as syntax
// (+ ^ % ( ) ~ { }) is written as its brace code.
std::string LiteralKeys(std::string_view Text);

// An account's keyboard string with its placeholders filled: "{ID}", "{PASSWORD}"
// and "{NOTES}" (case ignored) become the logon ID, the password and the notes.
// The result is ready for TAutoTyper::TypePrepared: the string's own syntax is
// protected as for any keyboard string, and the filled-in values are typed
// literally (a password holding braces or "{WAIT" is typed as written, and a
// logon ID that reads "{PASSWORD}" is not replaced by the password).
std::string FillAccountKeys(std::string_view Mask, std::string_view LogonID, std::string_view Password,
                            std::string_view Notes);

// A keyboard string cut at its "{WAIT n}" codes: each part is typed, then
// its pause (n seconds, 1 when missing or not a number) is kept.
struct TTypingPart {
    std::string Keys;
    int PauseMs = 0;
};
std::vector<TTypingPart> SplitAtWaits(std::string Keys);

// The longest pause a "{WAIT n}" may ask: the typing blocks the program.
inline constexpr int MaxWaitMs = 60000;

// Typing a keyboard string into the window that was in front when the hot
// key arrived: that window is brought back first (tried every 100 ms, for a
// bounded time: a string holding a password is never typed into whatever
// else happens to be in front), then the string is protected and typed part
// by part with its pauses.
// The first error a keyboard string would show, read through Keyboard's
// layout without sending a key; empty when it has none.
std::string KeyboardStringError(IKeyboard &Keyboard, const std::string &Prepared);

class TAutoTyper {
public:
    // Activate asks the window to come back to the front (the system command
    // of a hot key, then the foreground request); true when it was accepted.
    using TActivate = std::function<bool(TWindowHandle Target)>;

    TAutoTyper(IForegroundWindow &Foreground, IKeySenderHost &Host, TKeySender &Sender, TActivate Activate)
        : FForeground(Foreground), FHost(Host), FSender(Sender), FActivate(std::move(Activate))
    {
    }

    enum class TResult {
        Typed,
        NoTarget, // no window was in front, or it did not come back: nothing typed
        Invalid,  // the string has an error (shown through the host): nothing typed
    };
    TResult AutoType(const std::string &Keys) { return TypePrepared(EscapeKeyboardString(Keys)); }
    // The same for a string already protected (FillAccountKeys, LiteralKeys).
    // The whole string is checked before the first key goes out, so an
    // error box cannot come up half-way and take the rest of the keys.
    TResult TypePrepared(const std::string &Keys);

    static constexpr int ActivationTries = 50;

private:
    IForegroundWindow &FForeground;
    IKeySenderHost &FHost;
    TKeySender &FSender;
    TActivate FActivate;
};

} // namespace corvale
