#pragma once
// TfmPasswordGen: draws random passwords of a chosen length from up to four
// editable character sets. Modal from the account editor (preset with the
// account's password, read back on OK), or a tool window of the main window
// that draws one at once and frees itself when closed.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/SecretLabel.h"
#include "app/dialogs/ToolWindowSlot.h"
#include "app/dialogs/logic/PasswordGenRules.h"
#include "controls/FcBorder.h"
#include "controls/FcCheckBox.h"
#include "controls/FcEdit.h"
#include "controls/FcSpinEdit.h"

#include <string_view>

namespace corvale {

inline constexpr THelpContext PasswordGenHelpContext = 80;

class TfmPasswordGen;
// The open tool window, if any.
extern TToolWindowSlot<TfmPasswordGen> fmPasswordGen;

class TfmPasswordGen : public TForm {
public:
    explicit TfmPasswordGen(TComponent *AOwner);

    // The shown password, a secret from the moment it is drawn or preset.
    TSecret Password() const { return laPassword->SecretText().Copy(); }
    void SetPassword(std::string_view Value) { laPassword->SetSecretText(Value); }
    void SetToolMode();
    bool ToolMode() const { return FToolMode; }

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laPasswordSize;
    TFcSpinEdit *sePasswordSize;
    TLabel *laCharacters;
    TFcBorder *bdCharSets;
    TLabel *laUseCharacters;
    TFcCheckBox *ckUpperCase;
    TFcEdit *edUppercase;
    TFcCheckBox *ckLowerCase;
    TFcEdit *edLowercase;
    TFcCheckBox *ckDigits;
    TFcEdit *edDigits;
    TFcCheckBox *ckSpecialChars;
    TFcEdit *edSpecialChars;
    TFcButton *buSaveSettings;
    TLabel *laPasswordCaption;
    TSecretLabel *laPassword;
    TFcButton *buGenerate, *buCopy;
    TFcButton *buOK, *buCancel, *buHelp;

private:
    void FormCreate();
    void FormClose(TObject *Sender, TCloseAction &Action);
    void buGenerateClick(TObject *Sender);
    void buCopyClick(TObject *Sender);
    void buSaveSettingsClick(TObject *Sender);
    void ckUpperCaseClick(TObject *Sender);
    void SetEditChange(TObject *Sender);
    void SetEditKeyPress(TObject *Sender, char &Key);
    void buCancelClick(TObject *Sender);

    TFcCheckBox *BoxOf(TObject *Edit) const;
    TCharSetKind KindOf(TObject *Edit) const;
    std::uint8_t PasswordLength();

    bool FToolMode = false;
};

} // namespace corvale
