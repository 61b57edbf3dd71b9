#pragma once
// The main window's one-second tick and what hangs on the clock: firing the
// alarms that came due, the change of day (rolling the events over, the
// balloon), tracking the next event, and the notification-area icon, its hint
// and the year-days pane. The window implements the host and runs Tick from
// its timer.
#include "model/DateTime.h"

#include <string>

namespace corvale {

class TCustomEvent;
class TEventList;
class TAlarmList;

class IMainTimerHost {
public:
    virtual ~IMainTimerHost() = default;
    virtual void SetTimerEnabled(bool Enabled) = 0;
    // The alarm sound, played asynchronously (a missing file is silent).
    virtual void PlayAlarmSound() = 0;
    // Opens a new alarm window for the event, without blocking.
    virtual void ShowAlarmWindow(TCustomEvent &Event) = 0;
    // Opens a link or file through the shell, warning when it fails (the
    // warning runs a nested message loop).
    virtual void ExecuteShortcut(const std::string &Link) = 0;
    // Refills the event list; true when it met an event due for notice.
    virtual bool FillEventList() = 0;
    virtual void AutoSave() = 0;
    // Waits, letting the window's messages run.
    virtual void Wait(int Milliseconds) = 0;
    virtual void ShowBalloon(const std::string &Title, const std::string &Text, int Seconds) = 0;
    // Shows the events page and brings the program back from the notification area.
    virtual void RestoreOnEventsPage() = 0;
    // Resets the tray icon to the program's and shows image Index of the day icons.
    virtual void SetTrayIcon(int Index) = 0;
    virtual void SetTrayHint(const std::string &Hint) = 0;
    virtual void SetYearDays(const std::string &Caption) = 0;
    virtual void RepaintEventList() = 0;
    // A modal dialog is open: it may hold an event that a change of day would free.
    virtual bool ModalDialogOpen() = 0;
};

// The three sets of day icons.
enum : int { PlainIcons = 0, UnclearedIcons = 31, PastDueIcons = 62 };

// " 344 + 21" on 10 December of a year of 365 days.
std::string YearDaysText(TDateTime Day);
// The tray hint for the next event (or none), seen at Moment.
std::string TrayHintText(const TCustomEvent *Next, TDateTime Moment);

class TMainTimer {
public:
    // Events: the document's list (replaced with the document: see SetEvents).
    TMainTimer(IMainTimerHost &Host, TAlarmList &Alarms) : FHost(Host), FAlarms(Alarms) {}

    void SetEvents(TEventList *Events, bool *Modified)
    {
        FEvents = Events;
        FModified = Modified;
        NextEvent = nullptr;
        NextEventIndex = 0;
    }

    void Tick();
    void CheckAlarms();
    void BuildAlarmList();
    void DayRefresh(bool IncludeTimed);
    void ResetNextEvent();
    void AdvanceNextEvent();
    void NextEventCheck();
    void UpdateTrayIcon();
    void UpdateTrayHint();

    TCustomEvent *NextEvent = nullptr;
    int NextEventIndex = 0;
    TDateTime LastCheck = 0;
    // The alarm time of the latest alarm fired: a clock set back brings its
    // moment again, and it has had its turn.
    TDateTime LastAlarmFired = 0;
    // The first tick that saw a new day, while the change waits for it (a
    // dialog open, the pause): the new day's alarms count from then.
    TDateTime DayChangedAt = 0;
    bool EventsDueForNotice = false;
    int IconIndex = -1;
    bool CheckingAlarms = false;

private:
    IMainTimerHost &FHost;
    TAlarmList &FAlarms;
    TEventList *FEvents = nullptr;
    bool *FModified = nullptr;

    int EventCount() const;
    TCustomEvent *EventAt(int Index) const;
    void ChangeOfDay();
    void DayRefresh(bool IncludeTimed, TDateTime AlarmsAfter);
    void BuildAlarmList(TDateTime AlarmsAfter);
};

} // namespace corvale
