#pragma once
// What the event editor's controls hold, and the three transfers between an
// event and them: loading an event, writing the controls back into it, and
// the summary of the last page. A window binds its controls to these
// fields; everything here is tested without one.
#include "model/DateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvale {

class TCustomEvent;
class TEventGroupList;

// The event editor's controls, by what they hold.
struct TEventEditorFields {
    int HolidayIndex = -1;    // the name list's selected holiday; -1 for a typed name
    std::string NameText;     // the name list's text
    std::string EditName;     // the plain name box of the name-only mode
    int GroupIndex = -1;      // the selected group, -1 for none or a typed name
    std::string GroupText;    // the group box's text
    int DaysNotice = 0;
    bool AutoClear = false;
    TDateTime NextDate = 0;   // the event's day (whole days)
    TDateTime EventTime = 0;  // the time picker: its time of day counts
    bool Every = true;        // "Every" rather than "Once only"
    int FreqUnitCnt = 1;
    int FreqFactor = 1;       // 0 year, 1 month, 2 week, 3 day
    bool ChangingDay = false; // a formulated day rather than a fixed one
    int DayAdj = 4;           // "last"
    int DayOfWeek = 0;        // "day"
    int Month = 0;            // 0..11
    int Year = 2000;
    std::array<bool, 7> WeekDays{}; // [0] Sunday .. [6] Saturday
    bool Alarm = false;
    TDateTime AlarmTime = 0;
    bool PopupAlarmWindow = false;
    int AlarmMinutes = 0;
    bool OpenAlarmFile = false;
    std::string AlarmShortcut;
    bool DeleteEvent = true; // "Delete the event" rather than "Keep ..."
    std::string Notes;
    // Whether the user set the alarm time and the countdown apart from the
    // event's own time (set by loading, read by the alarm pages).
    bool AlarmTimeSet = false;
    bool AlarmMinutesSet = false;
};

// (Minute of the day of A) - (minute of the day of B), as a 16-bit value.
std::int16_t MinutesBetweenTimes(TDateTime A, TDateTime B);

// Loads Event into Fields: only what the event sets; the rest keeps what
// it holds.
void LoadEventFields(const TCustomEvent &Event, const TEventGroupList &Groups, TEventEditorFields &Fields);

// Writes Fields into Event: every field, whatever the mode shows (those the
// mode does not show hold what was loaded). A new event takes its cleared
// flag from auto-clear first. A typed group name joins the group of that
// name in any case, or makes a new one in name order.
void SaveEventFields(const TEventEditorFields &Fields, int EditMode, bool NewEvent, TCustomEvent &Event,
                     TEventGroupList &Groups);

// A holiday's frequency and next date: every 4 years for "Election Day USA"
// (index 22), every year for the others, next on or after Today.
struct THolidayDefaults {
    int FreqUnitCnt = 1;
    int FreqFactor = 0;
    TDateTime NextDate = 0;
};
THolidayDefaults HolidayDefaults(int HolidayIndex, TDateTime Today);

// The items of the unit, day-adjective and day-kind lists, by index: the
// lists are filled from them and the summary reads them.
const std::vector<const char *> &FreqUnitItems();
const std::vector<const char *> &DayAdjItems();
const std::vector<const char *> &DayOfWeekItems();

// The unit list's items: in the plural while the count is above 1.
std::string FreqUnitItem(int FreqFactor, int FreqUnitCnt);

// "Once only", "Every month", "Every 3 weeks on Monday and Sunday".
std::string SummaryFrequencyText(const TEventEditorFields &Fields);

// The summary's lines (the holiday's next date is taken by the caller first).
std::vector<std::string> BuildConfirmation(const TEventEditorFields &Fields);

} // namespace corvale
