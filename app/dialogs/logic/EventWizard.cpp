/*
 * Decides the path through the event editor's pages and which buttons each page offers. The edit
 * mode picks the first page, the user's answers pick each next one, and the button rules decide
 * whether that step is offered at all, so routes and buttons must be changed together. Several
 * rules compare pages by their numeric order, which makes the order of the page values part of the
 * logic. The rest are small checks for alarms, weekdays, wording and layout.
 */
#include "app/dialogs/logic/EventWizard.h"

#include "model/EventUnit.h"

#include <algorithm>

namespace corvale {

namespace {

void ReplaceFirst(std::string &Text, const std::string &From, const std::string &To)
{
    // Only the first match changes, and a text without one stays as it is.
    if (const auto At = Text.find(From); At != std::string::npos)
        Text.replace(At, From.size(), To);
}

} // namespace

TEventPage FirstPage(int EditMode)
{
    switch (EditMode) {
    case emGroup: return epGroup;
    case emDaysNotice: return epDaysNotice;
    case emDateAndFrequency: return epFrequency;
    case emTime: return epTime;
    case emAlarm: return epAlarm;
    case emDisposition: return epDisposition;
    case emNotes: return epNotes;
    // Full editing and name-only editing both begin at the name page.
    default: return epName;
    }
}

bool IsSinglePageMode(int EditMode)
{
    switch (EditMode) {
    case emName:
    case emGroup:
    case emDaysNotice:
    case emTime:
    case emDisposition:
    case emNotes: return true;
    // Date-and-frequency and alarm editing are absent because they can lead on to further pages.
    default: return false;
    }
}

TEventPage NextPage(TEventPage Current, int EditMode, const TRouteAnswers &Answers)
{
    switch (Current) {
    // A holiday brings its own frequency and date, so the pages from frequency to time are
    // skipped.
    case epAutoClear: return Answers.HolidaySelected ? epAlarm : epFrequency;
    case epFrequency:
        // Asked before the unit, because a once-only event may still hold a stored unit such as
        // weekly.
        if (Answers.OnceOnly)
            return epDate;
        switch (Answers.FreqFactor) {
        case ffWeek:
            return epWeekDays;
        case ffYear:
        case ffMonth:
            return epSameOrChangingDay;
        default: return epDate;
        }
    case epSameOrChangingDay: return Answers.FixDay ? epDate : epMonthlyCriteria;
    // A formulated day needs no date page: a monthly event with a changing day goes from frequency
    // to same-or-changing, then to the criteria, then to time.
    case epMonthlyCriteria: return epTime;
    case epWeekDays: return epDate;
    case epDate: return epTime;
    // In date-and-frequency mode this step is reachable only for a once-only event, since
    // WizardButtons otherwise offers Finish on the time page.
    case epTime: return EditMode == emDateAndFrequency ? epDisposition : epAlarm;
    case epAlarm:
        if (Answers.Alarm)
            return epAlarmAction;
        return Answers.OnceOnly ? epDisposition : epNotes;
    case epAlarmAction: return Answers.OnceOnly ? epDisposition : epNotes;
    // The remaining pages follow in numeric order, and the confirmation page leads to itself.
    default: return static_cast<TEventPage>(std::min(Current + 1, static_cast<int>(epConfirmation)));
    }
}

TWizardButtons WizardButtons(int EditMode, TEventPage Page, bool OnceOnly, bool Alarm)
{
    TWizardButtons B;
    // Exactly one of Next and Finish is set. Single-page modes match none of these cases and so
    // get Finish at once; alarm editing gets Next only while the alarm is on, as the actions page
    // is pointless without it.
    B.Next = (EditMode == emFull && Page < epConfirmation) ||
             (EditMode == emDateAndFrequency && Page >= epFrequency && Page <= epDate) ||
             (EditMode == emDateAndFrequency && Page == epTime && OnceOnly) ||
             (EditMode == emAlarm && Page == epAlarm && Alarm);
    B.Finish = !B.Next;
    B.Back = (EditMode == emFull && Page > epName) || (EditMode == emDateAndFrequency && Page > epFrequency) ||
             (EditMode == emAlarm && Page >= epAlarmAction);
    return B;
}

std::string EventPageTitle(bool NewEvent, const std::string &PageHint)
{
    return std::string(NewEvent ? "New " : "") + "Event " + PageHint;
}

const char *EventPageHint(TEventPage Page)
{
    // Indexed by page value, so the texts must keep the order of the pages. The two "Next
    // Occurrence" entries belong to different pages.
    static const char *const Hints[EventPageCount] = {
        "Name",       "Group",           "- Days Notice", "- Auto-Clear", "Frequency",
        "- Simple / Formulated Date",    "Next Occurrence", "- Week Days", "Next Occurrence",
        "Time",       "Alarm",           "Alarm Actions", "Disposition",  "Notes",
        "Details Confirmation"};
    return Page >= 0 && Page < EventPageCount ? Hints[Page] : "";
}

bool AlarmActionsComplete(bool OpenAlarmFile, bool LinkNotEmpty, bool PopupAlarmWindow)
{
    // When a file is to be opened its link decides alone: a popup does not make up for an empty
    // link.
    return OpenAlarmFile ? LinkNotEmpty : PopupAlarmWindow;
}

int DefaultCountdown(TDateTime EventTime, TDateTime AlarmTime)
{
    if (!(AlarmTime < EventTime))
        return 0;
    auto MinuteOfDay = [](TDateTime Value) {
        const TTimeParts Time = DecodeTime(Value);
        return Time.Hour * 60 + Time.Minute;
    };
    // An event at 14:30 with an alarm at 14:00 gives 30; an alarm four hours ahead is held to 100.
    // An alarm on an earlier day but at a later time of day gives a negative difference, held to
    // 0.
    return std::clamp(MinuteOfDay(EventTime) - MinuteOfDay(AlarmTime), 0, 100);
}

TDateTime MoveToCheckedWeekDay(TDateTime Picked, const std::array<bool, 7> &WeekDays, TDateTime Today)
{
    // DayOfWeek counts from 1 for Sunday and the array from 0.
    auto Checked = [&](TDateTime Day) { return WeekDays[static_cast<std::size_t>(DayOfWeek(Day) - 1)]; };
    if (Checked(Picked))
        return Picked;
    // Without this return the search below would never end.
    if (std::none_of(WeekDays.begin(), WeekDays.end(), [](bool D) { return D; }))
        return Picked; // nothing to move to (Next stays disabled then)
    // The search starts from today, not from the picked date, and takes at most six steps: on a
    // Wednesday with only Monday checked, it moves five days on. The result carries no time of
    // day.
    TDateTime Day = DateOf(Today);
    while (!Checked(Day))
        Day += 1;
    return Day;
}

bool DateFitsWeekDays(int FreqFactor, TDateTime Picked, const std::array<bool, 7> &WeekDays)
{
    return FreqFactor != ffWeek || WeekDays[static_cast<std::size_t>(DayOfWeek(Picked) - 1)];
}

std::string ForMultipleEvents(std::string Text)
{
    ReplaceFirst(Text, "this event belongs", "these events belong");
    ReplaceFirst(Text, "this event is", "these events are");
    return Text;
}

TCentredPair CentredButtons(int FooterWidth, int FirstWidth, int SecondWidth)
{
    // The 8 is the gap between the buttons. A footer of 300 with two buttons of 75 puts them at 71
    // and 154, leaving 71 on either side.
    const int First = (FooterWidth - FirstWidth - SecondWidth - 8) / 2;
    return {First, First + FirstWidth + 8};
}

} // namespace corvale
