#pragma once
// The event editor's page routing and button rules: which page Next leads
// to, which buttons each mode shows on each page, and the small rules of
// its pages. The window binds its fifteen hidden pages to these.
#include "model/DateTime.h"

#include <array>
#include <string>

namespace corvale {

enum TEventPage {
    epName = 0, epGroup, epDaysNotice, epAutoClear, epFrequency, epSameOrChangingDay, epMonthlyCriteria,
    epWeekDays, epDate, epTime, epAlarm, epAlarmAction, epDisposition, epNotes, epConfirmation,
    EventPageCount
};

// The edit modes (the Tag of the main window's Modify items).
enum TEventEditMode {
    emFull = 0, emName, emGroup, emDaysNotice, emAutoClear, emDateAndFrequency, emTime, emAlarm,
    emDisposition, emNotes
};

// The page a mode opens on.
TEventPage FirstPage(int EditMode);
// Modes that show one page with OK and Cancel.
bool IsSinglePageMode(int EditMode);

// What Next reads on the page it leaves.
struct TRouteAnswers {
    bool HolidaySelected = false;
    bool OnceOnly = false;
    int FreqFactor = 1; // 0 year, 1 month, 2 week, 3 day
    bool FixDay = true;
    bool Alarm = false;
};
TEventPage NextPage(TEventPage Current, int EditMode, const TRouteAnswers &Answers);

struct TWizardButtons {
    bool Next = false;
    bool Finish = false;
    bool Back = false;
    friend bool operator==(const TWizardButtons &, const TWizardButtons &) = default;
};
TWizardButtons WizardButtons(int EditMode, TEventPage Page, bool OnceOnly, bool Alarm);

// "New Event Frequency", "Event - Days Notice".
std::string EventPageTitle(bool NewEvent, const std::string &PageHint);
const char *EventPageHint(TEventPage Page);

// The alarm-action pages' button: a link to run needs its text; without
// one, the popup window must be chosen.
bool AlarmActionsComplete(bool OpenAlarmFile, bool LinkNotEmpty, bool PopupAlarmWindow);

// The countdown proposed on entering the alarm-action page: the minutes
// from the alarm to the event when the alarm is earlier, else 0, within
// 0..100.
int DefaultCountdown(TDateTime EventTime, TDateTime AlarmTime);

// WeekDays[0] is Sunday. The picked date when its week day is checked;
// otherwise today, or the first checked day after it.
TDateTime MoveToCheckedWeekDay(TDateTime Picked, const std::array<bool, 7> &WeekDays, TDateTime Today);

// A weekly event's picked date must fall on a checked day.
bool DateFitsWeekDays(int FreqFactor, TDateTime Picked, const std::array<bool, 7> &WeekDays);

// The group and notice texts speaking of several events.
std::string ForMultipleEvents(std::string Text);

// Footer positions of the single-page modes: OK and Cancel centred, 8 apart.
struct TCentredPair {
    int FirstLeft = 0;
    int SecondLeft = 0;
};
TCentredPair CentredButtons(int FooterWidth, int FirstWidth, int SecondWidth);

} // namespace corvale
