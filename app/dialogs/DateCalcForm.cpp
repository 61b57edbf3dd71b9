/*
 * Calculates both ways between two dates and a number of days. A change of either date recomputes
 * the count, and a change of the count moves the second date while the first stays put. Each
 * handler writes to the other side, so one write must not set off the other handler: the count's
 * handler is taken off while the count is set.
 */
#include "app/dialogs/DateCalcForm.h"

#include "app/dialogs/logic/DateCalcRules.h"
#include "framework/Builder.h"
#include "model/AppSettings.h"
#include "model/Clock.h"

namespace corvale {

TToolWindowSlot<TfmDateCalc> fmDateCalc;

namespace {

constexpr int DateCalcWidth = 201;
constexpr int DateCalcHeight = 176;

} // namespace

TfmDateCalc::TfmDateCalc(TComponent *AOwner) : TStandaloneForm(AOwner)
{
    TLoadingScope loading(this);
    SetCaption("Date Calculator");
    SetBounds(0, 0, DateCalcWidth, DateCalcHeight); // borderless: the client is the whole window
    SetHelpContext(DateCalcHelpContext);
    Chrome.Build(*this, "Date Calculator", {ToolTitleHeight, ChromeFooterHeight, ChromeFooterColor, fsNone});
    const auto caption = [&](const char *Text, int Top) {
        return Place<TLabel>(paMain, Bounds(14, Top + 3, 50, 17), [&](TLabel &l) {
            l.SetCaption(Text);
            l.SetTransparent(true);
        });
    };
    const std::string Format = PickerDateFormat(AppSettings.DateFormat);
    // Both pickers start on one reading of the date, which agrees with the count of 0 set below.
    const TDateTime Today = Date();
    const auto picker = [&](int Top) {
        return Place<TFcDateTimePicker>(paMain, Bounds(66, Top, 120, 22), [&](TFcDateTimePicker &d) {
            d.SetFrameVisible(true);
            d.SetFormat(Format);
            d.SetDateTime(Today);
            d.OnChange = Method(this, &TfmDateCalc::dpDateChange);
        });
    };
    laFromDate = caption("Date 1", 40);
    dpFromDate = picker(40);
    laToDate = caption("Date 2", 70);
    dpToDate = picker(70);
    laDays = caption("Days", 100);
    neDays = Place<TFcNumericEdit>(paMain, Bounds(66, 100, 120, 22), [&](TFcNumericEdit &e) {
        e.SetDisplayFormat(",0;-,0");
        e.SetValue(0);
        e.OnChange = Method(this, &TfmDateCalc::neDaysChange);
    });
    // (201 - 75) / 2 = 63 centres the button in the window.
    buClose = Chrome.FooterButton("&Close", mrNone, Bounds((DateCalcWidth - 75) / 2, 8, 75, 25));
    // Escape presses this button too.
    buClose->SetCancel(true);
    buClose->OnClick = Method(this, &TfmDateCalc::buCloseClick);
    OnClose = Method(this, &TfmDateCalc::FormClose);
    SetActiveControl(dpFromDate);
}

void TfmDateCalc::dpDateChange(TObject *)
{
    // Detached while set, so that the count does not move Date 2 back.
    const TNotifyEvent Saved = neDays->OnChange;
    neDays->OnChange = nullptr;
    neDays->SetValue(DaysBetweenDates(dpFromDate->Date(), dpToDate->Date()));
    // Put back at once, or the user's next edit of the count would no longer move Date 2.
    neDays->OnChange = Saved;
}

void TfmDateCalc::neDaysChange(TObject *)
{
    // Date 1 is needed twice: as the start of the count and for the limit on it, since how many
    // days still fit in a picker depends on where the count starts.
    const TDateTime From = dpFromDate->Date();
    // Setting the picker runs no change handler.
    dpToDate->SetDate(DateAfterDays(From, ClampDaysForPicker(From, neDays->IntValue())));
}

void TfmDateCalc::buCloseClick(TObject *) { Close(); }

void TfmDateCalc::FormClose(TObject *, TCloseAction &Action) { Action = caFree; }

} // namespace corvale
