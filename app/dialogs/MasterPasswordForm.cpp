/*
 * Builds a borderless dialog with three password boxes and sets mrOk only when the typed passwords
 * pass their checks. As constructed it asks for a new password and its confirmation;
 * SetCurrentPasswordHash also opens the current-password box and supplies the digest that box is
 * checked against. OK tests the current password first, then the new pair, and a refusal leaves
 * the window open with the focus on the box to retype. The destructor wipes the boxes and the
 * digest, so a caller must read the passwords while the form still exists.
 */
#include "app/dialogs/MasterPasswordForm.h"

#include "app/dialogs/PasswordBox.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/logic/MasterPasswordRules.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "model/Prompts.h"

namespace corvale {

TfmMasterPassword::TfmMasterPassword(TComponent *AOwner) : TForm(AOwner)
{
    TLoadingScope loading(this);
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 376, 296); // borderless: the client is the whole window
    SetHelpContext(MasterPasswordHelpContext);
    Chrome.Build(*this, "Master Password", {DialogTitleHeight, 56, ChromeFooterColor, fsFlatRounded});
    auto label = [&](const char *Caption, int Top) {
        return Place<TLabel>(paMain, Bounds(22, Top + 3, 150, 17), [&](TLabel &l) {
            l.SetCaption(Caption);
            l.SetTransparent(true);
        });
    };
    auto edit = [&](int Top) {
        return Place<TFcEdit>(paMain, Bounds(180, Top, 170, 23), [](TFcEdit &e) {
            MakePasswordBox(e);
            e.SetFrameVisible(true);
        });
    };
    laCurrentPassword = label("Current password", 63);
    edOldPassword = edit(63);
    laNewPassword = label("New password", 89);
    edNewPassword = edit(89);
    laConfirmNewPassword = label("Confirm new password", 115);
    edConfirmNewPassword = edit(115);
    laNote = Place<TLabel>(paMain, Bounds(22, 152, 331, 72), [&](TLabel &l) {
        l.SetCaption("Please choose a password that is easy for you to remember, but difficult for anyone else "
                     "to guess. Check the help file for tips on choosing a good password.");
        l.SetAutoSize(false);
        l.SetWordWrap(true);
        l.SetTransparent(true);
    });
    // mrNone leaves the closing to buOKClick, which sets mrOk itself once both checks have passed.
    buOK = Chrome.FooterButton("&OK", mrNone, Bounds(116, 15, 66, 26));
    buOK->SetDefault(true);
    buOK->OnClick = Method(this, &TfmMasterPassword::buOKClick);
    buCancel = Chrome.FooterButton("Ca&ncel", mrCancel, Bounds(190, 15, 66, 26));
    buCancel->SetCancel(true);
    buHelp = Chrome.HelpButton(Bounds(293, 15, 66, 26));

    // Without a digest there is no old password to ask for, so the form starts in first-password
    // mode.
    laCurrentPassword->SetEnabled(false);
    edOldPassword->SetEnabled(false);
    SetActiveControl(edNewPassword);
}

// The passwords typed are secrets: their boxes are emptied before the
// window's memory goes back to the system.
TfmMasterPassword::~TfmMasterPassword()
{
    for (TFcEdit *Edit : {edOldPassword, edNewPassword, edConfirmNewPassword})
        if (Edit)
            Edit->ClearText();
    CurrentHash.fill(0);
}

void TfmMasterPassword::SetCurrentPasswordHash(const TPasswordDigest &Digest)
{
    CurrentHash = Digest;
    laCurrentPassword->SetEnabled(true);
    edOldPassword->SetEnabled(true);
    SetActiveControl(edOldPassword);
}

void TfmMasterPassword::buOKClick(TObject *)
{
    // The box's enabled state doubles as the mode flag: while it is disabled, the old password is
    // not checked and CurrentHash is not consulted.
    if (edOldPassword->Enabled() && !VerifyMasterPassword(PromptOwner(this), GetOldPassword().View(), CurrentHash)) {
        edOldPassword->SetFocus();
        return;
    }
    const TNewPasswordCheck Check =
        CheckNewPassword(GetNewPassword().View(), edConfirmNewPassword->SecretText().View());
    if (Check != TNewPasswordCheck::Accepted) {
        MessageDialog(NewPasswordRefusal(Check), TMessageKind::mtInformation, mbOKOnly, 0, nullptr);
        edNewPassword->SetFocus();
        return;
    }
    SetModalResult(mrOk);
}

} // namespace corvale
