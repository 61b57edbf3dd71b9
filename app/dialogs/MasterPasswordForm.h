#pragma once
// TfmMasterPassword: sets a document's first master password or changes it.
// It only collects and checks the passwords; the caller re-enciphers the
// accounts and stores the new digest after a result of mrOk.
#include "app/dialogs/DialogChrome.h"
#include "controls/FcEdit.h"
#include "model/UserAccnt.h"

#include <string>

namespace corvale {

inline constexpr THelpContext MasterPasswordHelpContext = 160;

class TfmMasterPassword : public TForm {
public:
    explicit TfmMasterPassword(TComponent *AOwner);
    ~TfmMasterPassword() override;

    // Change mode: the current password is asked for and checked against Digest.
    void SetCurrentPasswordHash(const TPasswordDigest &Digest);
    // The passwords typed, read straight into secrets.
    TSecret GetOldPassword() const { return edOldPassword->SecretText(); }
    TSecret GetNewPassword() const { return edNewPassword->SecretText(); }

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laCurrentPassword, *laNewPassword, *laConfirmNewPassword, *laNote;
    TFcEdit *edOldPassword, *edNewPassword, *edConfirmNewPassword;
    TFcButton *buOK, *buCancel, *buHelp;

private:
    void buOKClick(TObject *Sender);

    TPasswordDigest CurrentHash{};
};

} // namespace corvale
