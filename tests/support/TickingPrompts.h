#pragma once
// A message box stand-in that first runs a step (a timer tick, as the real
// modal loop would let in), then answers from a recorder.
#include "support/PromptRecorder.h"

#include <functional>

namespace corvale::test {

class TickingPrompts : public IPrompts {
public:
    explicit TickingPrompts(PromptRecorder &Inner) : FInner(Inner), FPrevious(SetPrompts(this)) {}
    ~TickingPrompts() override { SetPrompts(FPrevious); }
    TickingPrompts(const TickingPrompts &) = delete;
    TickingPrompts &operator=(const TickingPrompts &) = delete;
    std::function<void()> OnMessage;
    std::int32_t MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                               std::int32_t HelpContext, TPromptOwner Owner) override
    {
        if (OnMessage)
            OnMessage();
        return FInner.MessageDialog(Msg, Kind, Buttons, HelpContext, Owner);
    }
    void ShowDelay(TPromptOwner Owner, std::int32_t Seconds) override { FInner.ShowDelay(Owner, Seconds); }

private:
    PromptRecorder &FInner;
    IPrompts *FPrevious;
};

} // namespace corvale::test
