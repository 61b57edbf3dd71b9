#pragma once
// TfmUserAccnt: edits one password-manager account, new or existing, in
// plain text. The fields are deciphered when it opens and enciphered back on
// OK with the document's cipher. While it is open, the hot keys type from
// its fields (through the six getters) instead of the selected account's.
#include "app/dialogs/DialogChrome.h"
#include "controls/FcComboBox.h"
#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcMenuButton.h"
#include "framework/Menu.h"
#include "model/UserAccnt.h"

#include <memory>
#include <string>

namespace corvale {

class TAccountCipher;

inline constexpr THelpContext UserAccntHelpContext = 40;

class TfmUserAccnt;
// The open editor, for the hot keys; none while no editor exists.
extern TfmUserAccnt *fmUserAccnt;

class TfmUserAccnt : public TForm {
public:
    explicit TfmUserAccnt(TComponent *AOwner);
    ~TfmUserAccnt() override;

    // The document's cipher: set before SetUserAccnt.
    void SetCipher(TAccountCipher *Value) { Cipher = Value; }
    // Fills the window from Accnt, or with a new account's defaults for none.
    // A damaged field throws EAccountDataError.
    void SetUserAccnt(TCustomUserAccnt *Accnt);
    // Enciphers the fields into the account being edited.
    void SaveUserAccnt();
    // The account made on OK for a new one; the caller takes it.
    std::unique_ptr<TCustomUserAccnt> TakeNewUserAccnt() { return std::move(FNewAccnt); }
    TCustomUserAccnt *UserAccnt() const { return FUserAccnt; }

    // The fields as they stand, each a secret read straight from its box.
    TSecret GetDescription() const { return edDesc->SecretText(); }
    TSecret GetHotKeyMask() const { return edMask->SecretText(); }
    TSecret GetLink() const { return edLink->SecretText(); }
    TSecret GetLogonID() const { return edLogonID->SecretText(); }
    TSecret GetPassword() const { return edPassword->SecretText(); }
    TSecret GetNotes() const { return moNotes->SecretText(); }

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laDesc, *laLogonID, *laPassword, *laLink, *laOnOpenLink, *laMask, *laNotes;
    TFcEdit *edDesc, *edLogonID, *edPassword;
    TFcButton *buGeneratePassword;
    TFcEdit *edLink;
    TFcButton *buBrowseLinks;
    TFcComboBox *cbOnOpenLink;
    TFcEdit *edMask;
    TFcMenuButton *buInsertInMask;
    TFcMemo *moNotes;
    TFcButton *buTestLink, *buOK, *buCancel, *buHelp;
    TPopupMenu *popMaskEntries;

private:
    void buOKClick(TObject *Sender);
    void buGeneratePasswordClick(TObject *Sender);
    void buBrowseLinksClick(TObject *Sender);
    void buTestLinkClick(TObject *Sender);
    void miSpecialKeyClick(TObject *Sender);
    void edLinkChange(TObject *Sender);

    TAccountCipher *Cipher = nullptr;
    TCustomUserAccnt *FUserAccnt = nullptr;
    std::unique_ptr<TCustomUserAccnt> FNewAccnt;
};

} // namespace corvale
