#pragma once
// How the model asks and tells the user: the one message box and the delay
// window. The windows put their implementation in place at start-up; tests put
// a recorder there. The model never includes a window header.
#include "base/ModalResult.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace corvale {

// The kind of a message: its title word and picture.
enum class TMessageKind : std::uint8_t {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4, // the application's title and no picture
};

// The buttons, in the order they are placed from left to right.
enum class TMessageButton : std::uint8_t {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
};
inline constexpr int MessageButtonCount = 11;

// A 16-bit set of buttons, bit i for button value i.
class TMessageButtons {
public:
    constexpr TMessageButtons() = default;
    constexpr explicit TMessageButtons(std::uint16_t Bits) : FBits(Bits) {}
    constexpr TMessageButtons(std::initializer_list<TMessageButton> Buttons)
    {
        for (TMessageButton b : Buttons)
            FBits |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(b));
    }
    constexpr bool Contains(TMessageButton b) const { return (FBits >> static_cast<unsigned>(b)) & 1u; }
    constexpr std::uint16_t Bits() const { return FBits; }
    friend constexpr bool operator==(TMessageButtons, TMessageButtons) = default;

private:
    std::uint16_t FBits = 0;
};

// The sets in use.
inline constexpr TMessageButtons mbOKOnly{TMessageButton::mbOK};                       // value 4
inline constexpr TMessageButtons mbYesNo{TMessageButton::mbYes, TMessageButton::mbNo}; // value 3
inline constexpr TMessageButtons mbYesNoCancel{TMessageButton::mbYes, TMessageButton::mbNo,
                                               TMessageButton::mbCancel}; // value 11

// Closing the message window by its "X" gives mrCancel whatever the buttons.

struct TMessageButtonInfo {
    const char *Caption; // "&" marks the access key
    TModalResult Result; // mrNone: the button does not close the window (Help)
};

// Caption and result of each button, indexed by button value.
inline constexpr TMessageButtonInfo MessageButtonInfo[MessageButtonCount] = {
    {"&Yes", mrYes},
    {"&No", mrNo},
    {"OK", mrOk},
    {"Cancel", mrCancel},
    {"&Abort", mrAbort},
    {"&Retry", mrRetry},
    {"&Ignore", mrIgnore},
    {"&All", mrAll},
    {"N&o to All", mrNoToAll},
    {"Yes to &All", mrYesToAll},
    {"&Help", mrNone},
};

// Title word of each kind but the custom one, which shows the application's title.
inline constexpr const char *MessageKindTitle[4] = {"Warning", "Error", "Information", "Confirm"};

// The window a message or the delay is shown over; opaque to the model.
// nullptr means none: the message is centred on the screen.
using TPromptOwner = void *;

class IPrompts {
public:
    virtual ~IPrompts() = default;
    // Shows Msg modally and returns the result of the button that closed it.
    virtual std::int32_t MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                                       std::int32_t HelpContext, TPromptOwner Owner) = 0;
    // Covers Owner for Seconds seconds; returns when the delay window has closed.
    virtual void ShowDelay(TPromptOwner Owner, std::int32_t Seconds) = 0;
};

// Puts Prompts in place (nullptr removes it) and returns the one it replaced.
IPrompts *SetPrompts(IPrompts *Prompts);
IPrompts *CurrentPrompts();

// With no implementation in place a message returns mrCancel, as if closed
// unanswered, and the delay returns at once.
std::int32_t MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                           std::int32_t HelpContext, TPromptOwner Owner);
void ShowDelay(TPromptOwner Owner, std::int32_t Seconds);

} // namespace corvale
