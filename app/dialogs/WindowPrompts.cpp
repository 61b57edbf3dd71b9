/*
 * Each prompt builds its window on the stack, sets it up and shows it modally, so the call blocks
 * until the window closes, and the window is destroyed on return. The message window's modal
 * result goes back to the caller unchanged.
 */
#include "app/dialogs/WindowPrompts.h"

#include "app/dialogs/DelayForm.h"
#include "app/dialogs/MessageForm.h"

namespace corvale {

std::int32_t TWindowPrompts::MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                                           std::int32_t HelpContext, TPromptOwner Owner)
{
    TfmMessage form(nullptr, PromptOwnerWindow(Owner));
    form.SetMessageText(Msg);
    form.SetDialogKind(Kind);
    form.CreateButtons(Buttons);
    form.SetHelpContext(HelpContext);
    return form.ShowModal();
}

void TWindowPrompts::ShowDelay(TPromptOwner Owner, std::int32_t Seconds)
{
    TfmDelay form(nullptr, PromptOwnerWindow(Owner));
    form.SetDelaySeconds(Seconds);
    form.PlaceOverOwner();
    form.ShowModal();
}

} // namespace corvale
