/*
 * Runs a countdown in a borderless window that stays on top. The three spins give the length,
 * which Start stores in AppSettings and hands to FCountdown; a message timer then feeds FCountdown
 * the readings of Moment, and the label and bar are redrawn from its answers. SetRunning switches
 * the controls between setting and counting, while a pause keeps the spins locked so that Start
 * can resume the same count. At zero the controls are released first, then the program is restored
 * if need be, the window comes forward and the end sound plays.
 */
#include "app/dialogs/TimerForm.h"

#include "framework/Builder.h"
#include "model/AppSettings.h"
#include "model/DateTime.h"
#include "platform/Platform.h"

#include <algorithm>

namespace corvale {

TToolWindowSlot<TfmTimer> fmTimer;

namespace {

constexpr int TimerWidth = 267;
constexpr int TimerHeight = 207;
constexpr int SpinMax = 999;
// Pictures of the shared image list (each followed by its greyed twin).
constexpr int StartImage = 13;
constexpr int PauseImage = 15;
constexpr int StopImage = 17;
constexpr TColor clSkyBlue = 0xF0CAA6;

} // namespace

TfmTimer::TfmTimer(TComponent *AOwner) : TStandaloneForm(AOwner)
{
    TLoadingScope loading(this);
    SetCaption("Countdown Timer");
    SetFormStyle(fsStayOnTop);
    SetBounds(0, 0, TimerWidth, TimerHeight); // borderless: the client is the whole window
    SetHelpContext(TimerHelpContext);
    Chrome.Build(*this, "Countdown Timer", {ToolTitleHeight, ChromeFooterHeight, ChromeFooterColor, fsNone});
    // The actions, not the buttons, carry caption, shortcut and enabled state, so the handlers
    // below enable and disable the actions and only show or hide the buttons.
    const auto action = [&](const char *Caption, const char *Hint, TShortCut Key, bool Enabled, int Image,
                            auto Handler) {
        auto *a = new TAction(this);
        a->SetCaption(Caption);
        a->SetHint(Hint);
        a->SetShortCut(Key);
        a->SetEnabled(Enabled);
        a->SetImageIndex(Image);
        a->OnExecute = Method(this, Handler);
        return a;
    };
    acStartTimer = action("Start", "Start timer", VK_F8, true, StartImage, &TfmTimer::buStartClick);
    acPauseTimer = action("Pause", "Pause timer", VK_F9, false, PauseImage, &TfmTimer::buPauseClick);
    acStopTimer = action("Stop", "Stop timer", VK_F10, false, StopImage, &TfmTimer::buStopClick);
    const auto caption = [&](const char *Text, const TRect &Bounds) {
        return Place<TLabel>(paMain, Bounds, [&](TLabel &l) {
            l.SetCaption(Text);
            l.SetTransparent(true);
        });
    };
    const auto spin = [&](int Left) {
        return Place<TFcSpinEdit>(paMain, Bounds(Left, 60, 62, 22), [&](TFcSpinEdit &s) {
            s.SetFrameVisible(true);
            s.SetMin(0);
            s.SetMax(SpinMax);
            s.SetIntegersOnly(true);
            s.SetAllowKeyEdit(true);
            // Hooked after the range is set: seTimeChange reads all three spins, the label and the
            // bar, some of which do not exist yet while the first spin is being built.
            s.OnChange = Method(this, &TfmTimer::seTimeChange);
        });
    };
    laHours = caption("Hours", Bounds(28, 42, 62, 17));
    seHours = spin(28);
    laMinutes = caption("Minutes", Bounds(102, 42, 62, 17));
    seMinutes = spin(102);
    laSeconds = caption("Seconds", Bounds(176, 42, 62, 17));
    seSeconds = spin(176);
    laTimeLeftCaption = caption("Time left:", Bounds(28, 96, 60, 17));
    laTimeLeft = Place<TLabel>(paMain, Bounds(92, 96, 150, 17), [&](TLabel &l) {
        l.SetAutoSize(false);
        l.SetTransparent(true);
    });
    ProgressBar = Place<TFcProgressBar>(paMain, Bounds(28, 122, 210, 18), [&](TFcProgressBar &b) {
        b.SetBarColor(clSkyBlue);
        b.SetShowPercent(false);
        b.SetInteriorOffset(0);
    });
    // Each picture's greyed twin follows it in the strip; Start and Pause
    // share their place and are the default button in turn.
    const auto footerButton = [&](TAction *Action, int Left, bool Default) {
        return Place<TFcBitBtn>(paFooter, Bounds(Left, 8, 75, 25), [&](TFcBitBtn &b) {
            b.SetKind(bkCustom);
            b.SetAction(Action);
            // Start has picture 13 and so 14 when disabled, Pause 15 and 16, Stop 17 and 18.
            b.SetDisabledIndex(Action->ImageIndex() + 1);
            b.SetSpacing(0);
            b.SetDefault(Default);
        });
    };
    buStartTimer = footerButton(acStartTimer, 16, true);
    buPauseTimer = footerButton(acPauseTimer, 16, true);
    buPauseTimer->SetVisible(false);
    buStopTimer = footerButton(acStopTimer, 96, false);
    // The window is shown without blocking, so the button has no modal result and closes through
    // its own handler.
    buClose = Chrome.FooterButton("Close", mrNone, Bounds(176, 8, 75, 25));
    buClose->SetCancel(true);
    buClose->OnClick = Method(this, &TfmTimer::buCloseClick);
    Timer = new TTimer(this);
    Timer->SetEnabled(false);
    // The interval, in milliseconds, only sets how often the display is refreshed. The time itself
    // comes from Moment, so late or skipped ticks do not lengthen the count.
    Timer->SetInterval(100);
    Timer->SetOnTimer(Method(this, &TfmTimer::TimerTimer));
    OnClose = Method(this, &TfmTimer::FormClose);
    SetActiveControl(seHours);
    FormCreate();
}

void TfmTimer::SetImages(TCustomImageList *Images)
{
    for (TFcBitBtn *Button : {buStartTimer, buPauseTimer, buStopTimer})
        Button->SetImages(Images);
}

void TfmTimer::FormCreate()
{
    const THms Stored = SplitSeconds(AppSettings.TimerSeconds);
    seHours->SetIntValue(Stored.Hours);
    seMinutes->SetIntValue(Stored.Minutes);
    seSeconds->SetIntValue(Stored.Seconds);
    // Called directly, so that the label matches the stored time even if setting the spins
    // reported no change.
    seTimeChange(nullptr);
}

// A typed 1234 or -5 may stand in a spin: what is read is always in range.
THms TfmTimer::Entry()
{
    const auto read = [](TFcSpinEdit *Spin) { return std::clamp(Spin->IntValue(), 0, SpinMax); };
    return {read(seHours), read(seMinutes), read(seSeconds)};
}

void TfmTimer::ShowTimeLeft(int Hours, int Minutes, int Seconds)
{
    laTimeLeft->SetCaption(CountdownTimeText({Hours, Minutes, Seconds}));
}

void TfmTimer::ShowProgress()
{
    ProgressBar->SetTotalParts(static_cast<std::uint32_t>(FCountdown.Total()));
    ProgressBar->SetPartsComplete(static_cast<std::uint32_t>(FCountdown.Completed()));
}

void TfmTimer::SetRunning(bool Running)
{
    Timer->SetEnabled(Running);
    acPauseTimer->SetEnabled(Running);
    buPauseTimer->SetVisible(Running);
    acStopTimer->SetEnabled(Running);
    for (TFcSpinEdit *Spin : {seHours, seMinutes, seSeconds})
        Spin->SetEnabled(!Running);
    acStartTimer->SetEnabled(!Running);
    buStartTimer->SetVisible(!Running);
}

TDateTime TfmTimer::Moment()
{
    const std::uint32_t Tick = Platform().Ticks().TickCount();
    // The unsigned difference stays right across one wrap: from 4294967290 to 10 it is 16. Each
    // call also moves FLastTick on, so a reading changes the state, and two readings must lie less
    // than one full wrap apart.
    FElapsedMs += static_cast<std::uint32_t>(Tick - FLastTick); // wraps after 49.7 days
    FLastTick = Tick;
    return static_cast<TDateTime>(FElapsedMs) / kMSecsPerDay;
}

void TfmTimer::seTimeChange(TObject *)
{
    const THms Shown = NormalizeEntry(Entry());
    ShowTimeLeft(Shown.Hours, Shown.Minutes, Shown.Seconds);
    FCountdown.ResetCompleted();
    ProgressBar->SetPartsComplete(0);
}

void TfmTimer::buStartClick(TObject *)
{
    // A fresh start stores the length, which FormCreate offers again next time, and takes a new
    // reference tick, so that the idle time since the last reading is not added to FElapsedMs. A
    // resume keeps the stored length.
    if (!FCountdown.Paused()) {
        AppSettings.TimerSeconds = EntrySeconds(Entry());
        FLastTick = Platform().Ticks().TickCount();
    }
    FCountdown.Start(Moment(), AppSettings.TimerSeconds);
    ShowProgress();
    SetRunning(true);
}

void TfmTimer::buPauseClick(TObject *)
{
    // SetRunning(false) would not do here: it would unlock the spins, whose change resets the
    // completed part, and disable Stop, which must still work during a pause.
    Timer->SetEnabled(false);
    FCountdown.Pause();
    buStartTimer->SetVisible(true);
    acStartTimer->SetEnabled(true);
    buPauseTimer->SetVisible(false);
    acPauseTimer->SetEnabled(false);
}

void TfmTimer::buStopClick(TObject *)
{
    SetRunning(false);
    FCountdown.Stop();
    ProgressBar->SetPartsComplete(0);
    // The spins' own values, not normalised.
    const THms Own = Entry();
    ShowTimeLeft(Own.Hours, Own.Minutes, Own.Seconds);
    if (seHours->CanFocus())
        seHours->SetFocus();
}

void TfmTimer::TimerTimer(TObject *)
{
    if (!FCountdown.Running())
        return;
    const bool Ended = FCountdown.Tick(Moment());
    ShowProgress();
    const THms Left = SplitSeconds(FCountdown.Left());
    ShowTimeLeft(Left.Hours, Left.Minutes, Left.Seconds);
    if (!Ended)
        return;
    // The timer goes off before any outside code is called, so that no further tick can handle the
    // same end again.
    SetRunning(false);
    if (Tag() == 1 && RestoreApp) {
        // RestoreApp is supplied from outside and may lead to this window being freed. The guard
        // tells, and after that no member may be touched.
        TLifeGuard Alive(this);
        RestoreApp();
        if (!Alive)
            return;
    }
    Show();
    BringToFront();
    // Asynchronous; a missing file stays silent and nothing is reported.
    if (!EndSound.empty())
        Platform().Sound().PlayWaveFile(EndSound);
}

void TfmTimer::buCloseClick(TObject *) { Close(); }

// Closing stops the count without the end sound; the window frees itself.
void TfmTimer::FormClose(TObject *, TCloseAction &Action)
{
    Timer->SetEnabled(false);
    Action = caFree;
}

} // namespace corvale
