#pragma once
// TfmShowAlarm: the window an alarm pops up. It names the event, shows the
// alarm time and, for an event with a countdown, counts the minutes down from
// the alarm time with a bar, playing the end sound once when the count runs
// out. It only informs: the user closes it, and it frees itself then. It
// stays on top and, having no window of the program to stand over, is
// centred on the screen, so that it shows while the program sits in the
// notification area.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/StandaloneForm.h"
#include "app/dialogs/logic/AlarmCountdown.h"
#include "controls/FcProgressBar.h"
#include "framework/Timer.h"
#include "model/EventUnit.h"

#include <string>

namespace corvale {

class TfmShowAlarm : public TStandaloneForm {
public:
    explicit TfmShowAlarm(TComponent *AOwner);

    // Fills the window from the event and starts the countdown.
    void SetAlarm(const TCustomEvent &Event);

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laEventName;
    TLabel *Label1, *laTime;
    TLabel *Label2, *laDuration;
    TLabel *Label3, *laTimeLeft;
    TFcProgressBar *ProgressBar;
    TFcButton *buCancel;
    TTimer *Timer;

    TDateTime AlarmTime = 0;
    // Played when the countdown ends; set by the creator.
    std::string EndSound;

    const TAlarmCountdown &Countdown() const { return FCountdown; }
    void TimerTimer(TObject *Sender);

private:
    void buCancelClick(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void ShowCountdown();

    TAlarmCountdown FCountdown;
};

} // namespace corvale
