#pragma once
// TfmDateCalc: the days between two dates, or the date a number of days
// after another. A tool window of the main window; it frees itself when
// closed.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/StandaloneForm.h"
#include "app/dialogs/ToolWindowSlot.h"
#include "controls/FcDateTimePicker.h"
#include "controls/FcEdit.h"

namespace corvale {

inline constexpr THelpContext DateCalcHelpContext = 70;

class TfmDateCalc;
// The open date calculator, if any.
extern TToolWindowSlot<TfmDateCalc> fmDateCalc;

class TfmDateCalc : public TStandaloneForm {
public:
    explicit TfmDateCalc(TComponent *AOwner);

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laFromDate, *laToDate, *laDays;
    TFcDateTimePicker *dpFromDate, *dpToDate;
    TFcNumericEdit *neDays;
    TFcButton *buClose;

    void dpDateChange(TObject *Sender);
    void neDaysChange(TObject *Sender);

private:
    void buCloseClick(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
};

} // namespace corvale
