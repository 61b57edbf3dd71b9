#pragma once
// The model's prompts shown as the program's windows: the message window and
// the delay window. WinMain puts one in place for the program's run.
#include "model/Prompts.h"

namespace corvale {

class TWindowPrompts : public IPrompts {
public:
    std::int32_t MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                               std::int32_t HelpContext, TPromptOwner Owner) override;
    void ShowDelay(TPromptOwner Owner, std::int32_t Seconds) override;
};

} // namespace corvale
