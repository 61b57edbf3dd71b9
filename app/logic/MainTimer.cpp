#include "app/logic/MainTimer.h"

#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/EventUnit.h"
#include "platform/StartupTrace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvale {

namespace {

// Clears a busy flag however the guarded pass ends.
class TBusy {
public:
    explicit TBusy(bool &Flag) : FFlag(Flag) { FFlag = true; }
    ~TBusy() { FFlag = false; }
    TBusy(const TBusy &) = delete;
    TBusy &operator=(const TBusy &) = delete;

private:
    bool &FFlag;
};

bool FiresWindow(const TCustomEvent &E) { return E.PopupAlarmWindow && (E.AutoClear || !E.Cleared); }

// At a change of day: a pause before the rollover, and how long the balloon
// that tells of it stays.
constexpr int DayChangeWaitMs = 2000;
constexpr int NewDayBalloonSeconds = 10;

} // namespace

std::string YearDaysText(TDateTime Day)
{
    const int Year = YearOf(Day);
    const int DayOfYear = static_cast<int>(DateOf(Day) - EncodeDate(Year, 1, 1)) + 1;
    const int DaysInYear = IsLeapYear(Year) ? 366 : 365;
    return " " + std::to_string(DayOfYear) + " + " + std::to_string(DaysInYear - DayOfYear);
}

std::string TrayHintText(const TCustomEvent *Next, TDateTime Moment)
{
    if (!Next)
        return "No future or past due event in the list";
    std::string Hint = "Next event: " + Next->GetDisplayName() + "\r\nDate: " + FormatLongDate(Next->EventDate);
    if (Next->HasTime())
        Hint += " at " + FormatDateTime("h:nnam/pm", Next->EventDate);
    const double Days = Next->EventDate - DateOf(Moment);
    Hint += "\r\nDays left: " + std::to_string(static_cast<long long>(std::trunc(Days)));
    return Hint;
}

int TMainTimer::EventCount() const { return FEvents ? FEvents->Count() : 0; }

TCustomEvent *TMainTimer::EventAt(int Index) const { return FEvents->GetItem(Index); }

void TMainTimer::Tick()
{
    FHost.SetTimerEnabled(false);
    struct TReenable {
        IMainTimerHost &Host;
        ~TReenable() { Host.SetTimerEnabled(true); }
    } Reenable{FHost};
    CheckAlarms();
    if (Date() > LastCheck) {
        if (DayChangedAt == 0)
            DayChangedAt = Now();
        // A change of day can free events: while a dialog may hold one, it
        // waits for a tick with no dialog open (and the next-event check,
        // which would take the new day as seen, waits with it).
        if (!FHost.ModalDialogOpen())
            ChangeOfDay();
    } else {
        DayChangedAt = 0;
        NextEventCheck();
    }
}

void TMainTimer::ChangeOfDay()
{
    // Taken first, so that a step that fails does not bring the change of day
    // (and its two-second wait) back at every tick.
    LastCheck = Now();
    const TDateTime Since = std::exchange(DayChangedAt, 0);
    FHost.Wait(DayChangeWaitMs);
    // The alarms of the new day that fell due while the change waited still
    // fire (late), in the next pass.
    DayRefresh(true, Since);
    FHost.AutoSave();
    FHost.ShowBalloon("A new day started", "Your event list has been updated.", NewDayBalloonSeconds);
    if (EventsDueForNotice)
        FHost.RestoreOnEventsPage();
}

void TMainTimer::CheckAlarms()
{
    if (CheckingAlarms)
        return;
    TBusy Busy(CheckingAlarms);
    while (FAlarms.Count() > 0) {
        TCustomEvent *E = FAlarms.GetItem(0);
        if (Now() < E->AlarmTime)
            break;
        // Taken out before anything that runs a nested message loop, so that
        // whatever that loop changes, this entry and no other is gone.
        FAlarms.Remove(E);
        LastAlarmFired = std::max<TDateTime>(LastAlarmFired, E->AlarmTime);
        const bool Window = FiresWindow(*E);
        if (E->RunAlarmShortcut || Window)
            FHost.PlayAlarmSound();
        if (Window)
            FHost.ShowAlarmWindow(*E);
        if (E->RunAlarmShortcut)
            FHost.ExecuteShortcut(E->AlarmShortcut);
    }
}

void TMainTimer::BuildAlarmList() { BuildAlarmList(Now()); }

void TMainTimer::BuildAlarmList(TDateTime AlarmsAfter)
{
    FAlarms.Clear();
    const TDateTime Today = Date();
    const TDateTime After = std::max(AlarmsAfter, LastAlarmFired);
    for (int i = 0; i < EventCount(); ++i) {
        TCustomEvent *E = EventAt(i);
        if (E->GetDate() > Today)
            break;
        if (E->Alarm && E->AlarmTime > After)
            FAlarms.AddSorted(E);
    }
}

void TMainTimer::DayRefresh(bool IncludeTimed) { DayRefresh(IncludeTimed, Now()); }

void TMainTimer::DayRefresh(bool IncludeTimed, TDateTime AlarmsAfter)
{
    // Rolled over first: combined the other way round, a modified document
    // would skip the rollover.
    if (FEvents) {
        const bool Rolled = FEvents->RollOverEvents(IncludeTimed);
        if (FModified)
            *FModified = Rolled || *FModified;
    }
    BuildAlarmList(AlarmsAfter);
    EventsDueForNotice = FHost.FillEventList();
    StartupMark("event commands");
    ResetNextEvent();
    StartupMark("next event");
    FHost.SetYearDays(YearDaysText(LastCheck));
}

void TMainTimer::ResetNextEvent()
{
    NextEventIndex = 0;
    NextEvent = EventCount() > 0 ? EventAt(0) : nullptr;
    UpdateTrayIcon();
    UpdateTrayHint();
    NextEventCheck();
}

void TMainTimer::AdvanceNextEvent()
{
    ++NextEventIndex;
    while (NextEventIndex < EventCount()) {
        TCustomEvent *E = EventAt(NextEventIndex);
        NextEvent = E;
        if (!E->Cleared)
            return;
        if (E->HasTime() ? E->EventDate > LastCheck : E->GetDate() > DateOf(LastCheck))
            return;
        ++NextEventIndex;
    }
    NextEvent = nullptr;
}

void TMainTimer::NextEventCheck()
{
    LastCheck = Now();
    if (NextEventIndex >= EventCount() || !NextEvent)
        return;
    const bool Passed = NextEvent->HasTime() ? NextEvent->EventDate < LastCheck
                                             : DateOf(LastCheck) > NextEvent->GetDate();
    if (!Passed)
        return;
    if (NextEvent->Cleared) {
        AdvanceNextEvent();
        UpdateTrayIcon();
        UpdateTrayHint();
    } else if (IconIndex < PastDueIcons) {
        UpdateTrayIcon();
        FHost.RepaintEventList();
    }
}

void TMainTimer::UpdateTrayIcon()
{
    int Offset = PlainIcons;
    if (NextEvent && NextEvent->IsPastDue())
        Offset = PastDueIcons;
    const TDateTime Today = Date();
    for (int i = NextEventIndex; Offset == PlainIcons && i < EventCount(); ++i) {
        const TCustomEvent *E = EventAt(i);
        if (E->GetDate() > Today)
            break;
        if (!E->Cleared)
            Offset = UnclearedIcons;
    }
    IconIndex = DayOf(Today) - 1 + Offset;
    FHost.SetTrayIcon(IconIndex);
}

void TMainTimer::UpdateTrayHint() { FHost.SetTrayHint(TrayHintText(NextEvent, Now())); }

} // namespace corvale
