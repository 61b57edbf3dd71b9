#pragma once
// TfmMessage: the program's one message box. It shows a message with the
// title and picture of its kind and a row of buttons chosen by a set, sized
// to its text, and gives the result of the button that closed it. Ctrl+C
// anywhere in it copies the message.
// It is centred on its owner window (a form, or a control's form), or on the
// screen when the owner is missing, minimised or hidden.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/logic/MessageButtons.h"
#include "app/dialogs/logic/MessageLayout.h"
#include "framework/Bitmap.h"
#include "framework/Image.h"
#include "model/Prompts.h"

#include <memory>
#include <string>
#include <vector>

namespace corvale {

class TfmMessage : public TPromptForm, private IMessageTextMeasurer {
public:
    // OwnerWindow: the window the message is shown over (a form or a
    // control), or nullptr for the screen.
    TfmMessage(TComponent *AOwner, HWND OwnerWindow);

    // The steps of MessageDialog, in this order, then SetHelpContext.
    void SetMessageText(const std::string &Text);
    void SetDialogKind(TMessageKind Kind);
    void CreateButtons(TMessageButtons Set);

    const TMessageLayout &Layout() const { return FLayout; }
    const std::vector<TFcButton *> &Buttons() const { return FButtons; }
    const std::string &MessageText() const { return FMessageText; }

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TImage *imgInformation, *imgWarning, *imgConfirmation, *imgError;
    TLabel *laMsg;
    TFcButton *CancelButton = nullptr, *NoButton = nullptr, *OKButton = nullptr;

private:
    void FormKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    TFcButton *CreateButton(TMessageButton Button, int Left);

    int LineWidth(std::string_view Line) const override;
    int WrappedHeight(const std::string &Text, int Width) const override;

    TMessageLayout FLayout;
    std::vector<TFcButton *> FButtons;
    std::string FMessageText;
    std::unique_ptr<TBitmap> FMeasureBitmap;
};

} // namespace corvale
