/*
 * Turns a control into an opaque owner handle and that handle back into a window, and drops the
 * owner at window creation when a prompt could not stand over it.
 */
#include "app/dialogs/PromptForm.h"

#include "framework/Placement.h"

namespace corvale {

TPromptOwner PromptOwner(TWinControl *Control) { return Control ? Control->Handle() : nullptr; }

HWND PromptOwnerWindow(TPromptOwner Owner)
{
    HWND wnd = static_cast<HWND>(Owner);
    return wnd && IsWindow(wnd) ? wnd : nullptr;
}

bool CanStandOverOwner(HWND Owner)
{
    const std::optional<TOwnerPlacement> placement = ReadOwnerPlacement(Owner);
    return placement && CanCentreOnOwner(&*placement);
}

TPromptForm::TPromptForm(TComponent *AOwner, HWND OwnerWindow) : TForm(AOwner)
{
    SetOwnerWindow(OwnerWindow);
}

void TPromptForm::CreateParams(TCreateParams &Params)
{
    TForm::CreateParams(Params);
    // Tested after the base call, which may itself fill in WndParent.
    if (Params.WndParent && !CanStandOverOwner(Params.WndParent))
        Params.WndParent = nullptr;
}

} // namespace corvale
