#pragma once
// The windows of the model's prompts (the message and the delay window) and
// their owners. A prompt's owner (TPromptOwner) is the window handle of the
// form or control it is shown over; PromptOwner makes one from a control.
#include "framework/Form.h"
#include "model/Prompts.h"

namespace corvale {

TPromptOwner PromptOwner(TWinControl *Control);
// The window behind a prompt owner; nullptr when there is none or it is no
// longer a window.
HWND PromptOwnerWindow(TPromptOwner Owner);
// Whether a window can stand over this owner: it exists, is shown and is not
// minimised.
bool CanStandOverOwner(HWND Owner);

// A prompt window belongs to its owner's form while it can stand over it.
// Over a minimised or hidden owner it stands on its own, so that it is never
// hidden with the owner.
class TPromptForm : public TForm {
public:
    TPromptForm(TComponent *AOwner, HWND OwnerWindow);

protected:
    void CreateParams(TCreateParams &Params) override;
};

} // namespace corvale
