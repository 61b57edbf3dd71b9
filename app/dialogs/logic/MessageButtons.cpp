/*
 * Builds a message's button row by testing the button values in ascending order, noting on the way
 * which button Esc will press.
 */
#include "app/dialogs/logic/MessageButtons.h"

namespace corvale {

TMessageButtonRow::TMessageButtonRow(TMessageButtons Set)
{
    int cancel = -1, no = -1, ok = -1;
    for (int value = 0; value < MessageButtonCount; ++value) {
        auto button = static_cast<TMessageButton>(value);
        if (!Set.Contains(button))
            continue;
        // Taken before push_back, so it is the position the button is about to get.
        int index = Count();
        FButtons.push_back(button);
        if (button == TMessageButton::mbCancel)
            cancel = index;
        else if (button == TMessageButton::mbNo)
            no = index;
        else if (button == TMessageButton::mbOK)
            ok = index;
    }
    // Yes, No and OK without Cancel give the index of No.
    FCancelIndex = cancel >= 0 ? cancel : no >= 0 ? no : ok;
}

const char *TMessageButtonRow::Caption(TMessageButton Button)
{
    // The table is indexed by the enum value, so its entries must keep the order of
    // TMessageButton.
    return MessageButtonInfo[static_cast<int>(Button)].Caption;
}

std::int32_t TMessageButtonRow::Result(TMessageButton Button)
{
    return MessageButtonInfo[static_cast<int>(Button)].Result;
}

} // namespace corvale
