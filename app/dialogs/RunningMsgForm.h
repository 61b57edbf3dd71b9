#pragma once
// TfmCorvaleRunning: the notice a second instance shows before it hands over
// to the first one. It closes itself after four seconds, or on OK (Enter and
// Esc too); it has no title strip and cannot be dragged.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/StandaloneForm.h"
#include "framework/Timer.h"

namespace corvale {

class TfmCorvaleRunning : public TStandaloneForm {
public:
    explicit TfmCorvaleRunning(TComponent *AOwner);

    TDialogChrome Chrome;
    TFcPanel *paMain, *paFooter;
    TLabel *Label1;
    TFcButton *buOK;
    TTimer *Timer;

private:
    void FormShow(TObject *Sender);
    void TimerTimer(TObject *Sender);
};

// Shows the notice modally (no owner) and frees it once it has closed.
void ShowCorvaleRunning();

} // namespace corvale
