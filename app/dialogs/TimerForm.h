#pragma once
// TfmTimer: the countdown timer tool window. The user sets hours, minutes
// and seconds and starts, pauses, resumes or stops the count; at zero the
// window comes forward and plays the end sound once. It stands on its own
// (the count goes on while the program sits in the notification area) and
// frees itself when closed.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/StandaloneForm.h"
#include "app/dialogs/ToolWindowSlot.h"
#include "app/dialogs/logic/CountdownTimer.h"
#include "controls/FcBitBtn.h"
#include "controls/FcSpinEdit.h"
#include "controls/FcProgressBar.h"
#include "framework/Action.h"
#include "framework/Timer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace corvale {

inline constexpr THelpContext TimerHelpContext = 90;

class TfmTimer;
// The open timer window, if any.
extern TToolWindowSlot<TfmTimer> fmTimer;

class TfmTimer : public TStandaloneForm {
public:
    explicit TfmTimer(TComponent *AOwner);

    // Played at zero; set by the main window (the countdown-end sound).
    std::string EndSound;
    // Brings the program back from the notification area; called at zero
    // when the Tag is 1 (the main window went there while counting).
    std::function<void()> RestoreApp;

    bool Paused() const { return FCountdown.Paused(); }
    // Counting: the message timer is on.
    bool Counting() const { return Timer->Enabled(); }
    const TCountdownTimer &Countdown() const { return FCountdown; }

    void ShowTimeLeft(int Hours, int Minutes, int Seconds);
    void SetRunning(bool Running);
    // The buttons' pictures come from the program's shared image list, which
    // the main window owns and hands over after creating the window.
    void SetImages(TCustomImageList *Images);

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laHours, *laMinutes, *laSeconds;
    TFcSpinEdit *seHours, *seMinutes, *seSeconds;
    TLabel *laTimeLeftCaption, *laTimeLeft;
    TFcProgressBar *ProgressBar;
    TAction *acStartTimer, *acPauseTimer, *acStopTimer;
    TFcBitBtn *buStartTimer, *buPauseTimer, *buStopTimer;
    TFcButton *buClose;
    TTimer *Timer;

    void seTimeChange(TObject *Sender);
    void buStartClick(TObject *Sender);
    void buPauseClick(TObject *Sender);
    void buStopClick(TObject *Sender);
    void TimerTimer(TObject *Sender);

private:
    void buCloseClick(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void FormCreate();
    THms Entry();
    void ShowProgress();
    // A moment of the monotonic tick count, as days: a change of the wall
    // clock (daylight saving, an adjustment) does not move the end.
    TDateTime Moment();

    TCountdownTimer FCountdown;
    std::uint32_t FLastTick = 0;
    std::uint64_t FElapsedMs = 0;
};

} // namespace corvale
