#pragma once
// Which push buttons a message shows for a set of buttons: their order,
// captions and results, the default button (Enter) and the button Esc presses.
#include "model/Prompts.h"

#include <cstdint>
#include <vector>

namespace corvale {

class TMessageButtonRow {
public:
    explicit TMessageButtonRow(TMessageButtons Set);

    // Left to right, in the fixed order of the button values.
    const std::vector<TMessageButton> &Buttons() const { return FButtons; }
    int Count() const { return static_cast<int>(FButtons.size()); }
    // Indexes into Buttons(); -1 when there is no such button.
    int DefaultIndex() const { return FButtons.empty() ? -1 : 0; }
    // Esc acts on Cancel, else on No, else on OK; with none of them it does nothing.
    int CancelIndex() const { return FCancelIndex; }

    static const char *Caption(TMessageButton Button);
    // mrNone for Help, which does not close the window.
    static std::int32_t Result(TMessageButton Button);

private:
    std::vector<TMessageButton> FButtons;
    int FCancelIndex = -1;
};

} // namespace corvale
