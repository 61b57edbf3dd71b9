#pragma once
// TfmDelay: covers its owner window for a number of seconds with a wait text
// and a bar that fills once a second, and cannot be closed before the time
// is up.
#include "app/dialogs/PromptForm.h"
#include "controls/FcProgressBar.h"
#include "controls/FcPanel.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Timer.h"
#include "model/Prompts.h"

namespace corvale {

class TfmDelay : public TPromptForm {
public:
    // OwnerWindow: the window to cover, or nullptr.
    TfmDelay(TComponent *AOwner, HWND OwnerWindow);

    void SetDelaySeconds(int Seconds);
    // Covers the owner, or stands centred on the screen when the owner is
    // missing, minimised or hidden.
    void PlaceOverOwner();

    TFcPanel *paMain;
    TLabel *laDelay;
    TFcProgressBar *ProgressBar;
    TTimer *Timer;

private:
    void FormShow(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void TimerTimer(TObject *Sender);
};

} // namespace corvale
