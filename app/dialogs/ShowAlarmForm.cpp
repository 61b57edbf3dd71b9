/*
 * Shows one alarm's name, time and countdown in a stay-on-top window. The constructor only lays
 * out the controls and leaves the timer off; SetAlarm then fills the labels, starts FCountdown and
 * lets the timer run. Each tick passes the current time to FCountdown and redraws the bar and the
 * time left from it, until the countdown ends or the window is closed.
 */
#include "app/dialogs/ShowAlarmForm.h"

#include "framework/Builder.h"
#include "model/Clock.h"
#include "platform/Platform.h"

namespace corvale {

namespace {

constexpr int AlarmWidth = 243;
constexpr int AlarmHeight = 233;
constexpr int CaptionLeft = 10;
constexpr int CaptionWidth = 100; // the captions end here, the values start after
// 10 + 100 + 6 puts the values at 116, which leaves them 243 - 116 - 10 = 117 pixels up to the
// right margin.
constexpr int ValueLeft = CaptionLeft + CaptionWidth + 6;
constexpr int RowHeight = 20;
constexpr TColor clSkyBlue = 0xF0CAA6;

} // namespace

TfmShowAlarm::TfmShowAlarm(TComponent *AOwner) : TStandaloneForm(AOwner)
{
    TLoadingScope loading(this);
    SetCaption("Corvale Alarm");
    SetFormStyle(fsStayOnTop);
    SetBounds(0, 0, AlarmWidth, AlarmHeight);
    Chrome.Build(*this, "Corvale Alarm", {DialogTitleHeight, ChromeFooterHeight, ChromeFooterColor, fsNone});
    const auto caption = [&](int Top, const char *Text) {
        return Place<TLabel>(paMain, Bounds(CaptionLeft, Top, CaptionWidth, RowHeight), [&](TLabel &l) {
            l.SetAutoSize(false);
            l.SetAlignment(taRightJustify);
            l.SetTransparent(true);
            l.SetCaption(Text);
        });
    };
    const auto value = [&](int Top) {
        return Place<TLabel>(paMain, Bounds(ValueLeft, Top, AlarmWidth - ValueLeft - CaptionLeft, RowHeight),
                             [&](TLabel &l) {
                                 l.SetAutoSize(false);
                                 l.SetTransparent(true);
                                 l.SetShowAccelChar(false);
                             });
    };
    laEventName = Place<TLabel>(paMain, Bounds(CaptionLeft, 48, AlarmWidth - 2 * CaptionLeft, 38), [&](TLabel &l) {
        l.SetAutoSize(false);
        l.SetWordWrap(true);
        l.SetAlignment(taCenter);
        l.SetTransparent(true);
        l.SetShowAccelChar(false); // an event's name is plain text
    });
    Label1 = caption(92, "Alarm Time: ");
    laTime = value(92);
    Label2 = caption(92 + RowHeight, "Countdown: ");
    laDuration = value(92 + RowHeight);
    Label3 = caption(92 + 2 * RowHeight, "Time Left:");
    laTimeLeft = value(92 + 2 * RowHeight);
    ProgressBar = Place<TFcProgressBar>(paMain, Bounds(CaptionLeft + 10, 160, AlarmWidth - 2 * CaptionLeft - 20, 18),
                                        [&](TFcProgressBar &b) {
                                            b.SetBarColor(clSkyBlue);
                                            b.SetShowPercent(false);
                                            b.SetInteriorOffset(0);
                                        });
    buCancel = Chrome.FooterButton("&Close", mrCancel, Bounds((AlarmWidth - 75) / 2, 8, 75, 25));
    buCancel->SetCancel(true);
    buCancel->SetHelpContext(906);
    buCancel->OnClick = Method(this, &TfmShowAlarm::buCancelClick);
    Timer = new TTimer(this);
    Timer->SetEnabled(false);
    Timer->SetInterval(100);
    Timer->SetOnTimer(Method(this, &TfmShowAlarm::TimerTimer));
    OnClose = Method(this, &TfmShowAlarm::FormClose);
}

void TfmShowAlarm::SetAlarm(const TCustomEvent &Event)
{
    laEventName->SetCaption(Event.GetDisplayName());
    laTime->SetCaption(Event.GetAlarmTimeStr());
    laDuration->SetCaption(CountdownMinutesText(Event.AlarmMinutes));
    // Until the first tick, the time left reads the same as the full countdown.
    laTimeLeft->SetCaption(laDuration->Caption());
    AlarmTime = Event.AlarmTime;
    // Start comes before the lines below because they read the total, the completed part and the
    // running state from FCountdown.
    FCountdown.Start(Event.AlarmMinutes, AlarmTime);
    ProgressBar->SetTotalParts(static_cast<std::uint32_t>(FCountdown.Total()));
    ProgressBar->SetPartsComplete(static_cast<std::uint32_t>(FCountdown.Completed()));
    // If the countdown is not running after Start, the timer stays off, so no tick comes and no
    // end sound plays.
    Timer->SetEnabled(FCountdown.Running());
}

void TfmShowAlarm::TimerTimer(TObject *)
{
    if (!FCountdown.Running())
        return;
    const bool ended = FCountdown.Tick(Now());
    // Drawn before the check on ended, so that the last tick also shows its final values.
    ShowCountdown();
    if (!ended)
        return;
    // Stopped before the sound is started, so that no later tick follows the end of the countdown.
    Timer->SetEnabled(false);
    // Asynchronous; a missing file stays silent and nothing is reported.
    if (!EndSound.empty())
        Platform().Sound().PlayWaveFile(EndSound);
}

void TfmShowAlarm::ShowCountdown()
{
    ProgressBar->SetPartsComplete(static_cast<std::uint32_t>(FCountdown.Completed()));
    laTimeLeft->SetCaption(TimeLeftText(FCountdown.Left()));
}

void TfmShowAlarm::buCancelClick(TObject *) { Close(); }

// Closing a window that is still counting stops it without the end sound.
void TfmShowAlarm::FormClose(TObject *, TCloseAction &Action)
{
    Timer->SetEnabled(false);
    // caFree has the closed form destroyed together with the timer it owns, so a pointer to it
    // must not be used after closing.
    Action = caFree;
}

} // namespace corvale
