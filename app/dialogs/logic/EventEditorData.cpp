/*
 * Copies an event into the editor's fields and back, and turns those fields into the summary text.
 * Loading fills even the values that a page may hide, because saving writes the whole set back
 * whichever mode was used. Unit, day-word and weekday values are list indexes shared by the
 * fields, the item lists and the summary, so their order must stay in step. Holidays are held by
 * index and typed events by name, and both directions branch on that.
 */
#include "app/dialogs/logic/EventEditorData.h"

#include "model/DateFormat.h"
#include "model/EventUnit.h"
#include "model/Holidays.h"

#include <cmath>

namespace corvale {

namespace {

constexpr int ElectionDayUsa = 22;

// Sunday first, matching the WeekDays array whose indexes are used to read it.
const char *const DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

int MinuteOfDay(TDateTime Value)
{
    const TTimeParts Time = DecodeTime(Value);
    return Time.Hour * 60 + Time.Minute;
}

const char *Item(const std::vector<const char *> &Items, int Index)
{
    // An index outside the list gives an empty text, so a stored value that matches no item cannot
    // read past the end.
    return Index >= 0 && Index < static_cast<int>(Items.size()) ? Items[static_cast<std::size_t>(Index)] : "";
}

} // namespace

std::int16_t MinutesBetweenTimes(TDateTime A, TDateTime B)
{
    // Days are ignored: 08:30 against 09:00 gives -30, whatever the dates. The result lies between
    // -1439 and 1439, so the narrowing loses nothing.
    return static_cast<std::int16_t>(MinuteOfDay(A) - MinuteOfDay(B));
}

void LoadEventFields(const TCustomEvent &Event, const TEventGroupList &Groups, TEventEditorFields &Fields)
{
    Fields.NextDate = Event.GetDate();
    // Rules a page does not show must survive an edit that writes every
    // field back: a holiday keeps its frequency (every 4 years for an
    // election), a once-only event its stored unit, any event its stored day
    // words and weekdays.
    Fields.Every = Event.Recurring;
    Fields.FreqUnitCnt = Event.FreqUnitCnt;
    Fields.FreqFactor = Event.FreqFactor;
    Fields.DayAdj = Event.DayAdj;
    Fields.DayOfWeek = Event.DayKind;
    // The event numbers its weekdays from 1 and the array from 0; saving makes the same shift in
    // reverse.
    for (int d = 1; d <= 7; ++d)
        Fields.WeekDays[d - 1] = Event.GetWeekDay(d);
    // A negative index means a typed name. For a holiday the name is looked up from its index,
    // since saving clears the stored one.
    if (Event.PredefIndex < 0) {
        Fields.HolidayIndex = -1;
        Fields.NameText = Event.Name;
        // Only yearly and monthly events can fall on a formulated day. Otherwise ChangingDay,
        // Month and Year keep what Fields already held, so the caller should pass freshly made
        // fields. The month becomes zero-based: March is 2.
        if (Event.Recurring && (Event.FreqFactor == ffYear || Event.FreqFactor == ffMonth) && !Event.FixDay) {
            Fields.ChangingDay = true;
            Fields.Month = MonthOf(Event.EventDate) - 1;
            Fields.Year = YearOf(Event.EventDate);
        }
        // Only "keep" is set here; "delete" stays as the page shows it.
        if (!Event.Recurring && !Event.DeleteEvent)
            Fields.DeleteEvent = false;
    } else {
        Fields.HolidayIndex = Event.PredefIndex;
        Fields.NameText = std::string(HolidayName(Event.PredefIndex));
    }
    // A group that is not found in the list gives a negative index and an empty text, and GetItem
    // is then not called.
    Fields.GroupIndex = Event.Group ? Groups.IndexOf(Event.Group) : -1;
    Fields.GroupText = Event.Group && Fields.GroupIndex >= 0 ? Groups.GetItem(Fields.GroupIndex)->Name : "";
    Fields.DaysNotice = Event.DaysNotice;
    Fields.AutoClear = Event.AutoClear;
    Fields.EventTime = Event.EventDate;
    Fields.Alarm = Event.Alarm;
    Fields.AlarmTime = Event.AlarmTime;
    // The whole date-times are compared here, so an alarm at the same time on another day also
    // counts as set.
    Fields.AlarmTimeSet = Event.AlarmTime != Event.EventDate;
    Fields.PopupAlarmWindow = Event.PopupAlarmWindow;
    Fields.AlarmMinutes = Event.AlarmMinutes;
    // An event at 10:00 with an alarm at 09:45 and a 15-minute countdown counts as not set by the
    // user; a 10-minute countdown there counts as set.
    Fields.AlarmMinutesSet = MinutesBetweenTimes(Event.EventDate, Event.AlarmTime) !=
                             static_cast<std::int16_t>(Event.AlarmMinutes);
    Fields.AlarmShortcut = Event.AlarmShortcut;
    Fields.OpenAlarmFile = Event.RunAlarmShortcut;
    Fields.Notes = Event.Notes;
}

void SaveEventFields(const TEventEditorFields &Fields, int EditMode, bool NewEvent, TCustomEvent &Event,
                     TEventGroupList &Groups)
{
    // The flag is taken over only for a new event: editing an existing one must not change whether
    // it has been cleared.
    if (NewEvent)
        Event.Cleared = Fields.AutoClear;
    Event.PredefIndex = static_cast<std::int8_t>(Fields.HolidayIndex);
    // Mode 1 reads the plain name box, the other modes the name list's text. A holiday stores no
    // name of its own, only its index.
    if (Fields.HolidayIndex == -1)
        Event.Name = EditMode == 1 ? Fields.EditName : Fields.NameText;
    else
        Event.Name.clear();
    // A valid selection wins over the text. The text is read only without one, and an empty text
    // then takes the event out of its group.
    if (Fields.GroupIndex >= 0 && Fields.GroupIndex < Groups.Count())
        Event.Group = Groups.GetItem(Fields.GroupIndex);
    else if (!Fields.GroupText.empty())
        Event.Group = Groups.FindOrAdd(Fields.GroupText);
    else
        Event.Group = nullptr;
    Event.DaysNotice = static_cast<std::uint16_t>(Fields.DaysNotice);
    Event.AutoClear = Fields.AutoClear;
    // The order matters: EventDate first receives the whole day, then SetTime is called, and
    // DayOfMonth further down is derived from the finished date.
    Event.EventDate = DateOf(Fields.NextDate);
    Event.SetTime(Fields.EventTime);
    Event.Recurring = Fields.Every;
    Event.FreqUnitCnt = static_cast<std::int8_t>(Fields.FreqUnitCnt);
    Event.FreqFactor = static_cast<std::uint8_t>(Fields.FreqFactor);
    // A weekly or daily event is stored with a fixed day, so a ChangingDay left over from another
    // unit has no effect.
    Event.FixDay = (Fields.FreqFactor == ffYear || Fields.FreqFactor == ffMonth) ? !Fields.ChangingDay : true;
    Event.DayOfMonth = static_cast<std::uint8_t>(DayOf(Event.EventDate));
    Event.DayAdj = static_cast<std::uint8_t>(Fields.DayAdj);
    Event.DayKind = static_cast<std::uint8_t>(Fields.DayOfWeek);
    for (int d = 1; d <= 7; ++d)
        Event.SetWeekDay(d, Fields.WeekDays[d - 1]);
    Event.Alarm = Fields.Alarm;
    Event.PopupAlarmWindow = Fields.PopupAlarmWindow;
    // The alarm is placed on the event's day; only the time comes from the alarm field, so moving
    // the event moves its alarm too.
    Event.AlarmTime = ComposeDateTime(Fields.NextDate, Fields.AlarmTime);
    Event.AlarmMinutes = static_cast<std::uint16_t>(Fields.AlarmMinutes);
    Event.RunAlarmShortcut = Fields.OpenAlarmFile;
    Event.AlarmShortcut = Fields.AlarmShortcut;
    Event.DeleteEvent = Fields.DeleteEvent;
    Event.Notes = Fields.Notes;
}

THolidayDefaults HolidayDefaults(int HolidayIndex, TDateTime Today)
{
    // The next date is worked out from Today, so the result goes stale as days pass.
    return {HolidayIndex == ElectionDayUsa ? 4 : 1, ffYear, GetHolidayDate(HolidayIndex, Today)};
}

const std::vector<const char *> &FreqUnitItems()
{
    // The positions are the FreqFactor values, 0 to 3. The list is built on the first call and
    // lives until the program ends, so the returned reference stays valid.
    static const std::vector<const char *> Items = {"year", "month", "week", "day"};
    return Items;
}

const std::vector<const char *> &DayAdjItems()
{
    // The positions are the stored DayAdj values: reordering the items would change the meaning of
    // saved events.
    static const std::vector<const char *> Items = {"first", "second", "third", "fourth", "last"};
    return Items;
}

const std::vector<const char *> &DayOfWeekItems()
{
    // Positions are the stored day kinds: 0 to 2 are general kinds, and the named days run from 3
    // for Sunday to 9 for Saturday.
    static const std::vector<const char *> Items = {"day",    "week day", "weekend day", "Sunday",
                                                    "Monday", "Tuesday",  "Wednesday",   "Thursday",
                                                    "Friday", "Saturday"};
    return Items;
}

std::string FreqUnitItem(int FreqFactor, int FreqUnitCnt)
{
    std::string Unit = Item(FreqUnitItems(), FreqFactor);
    if (FreqUnitCnt > 1 && !Unit.empty())
        Unit += "s";
    return Unit;
}

std::string SummaryFrequencyText(const TEventEditorFields &Fields)
{
    if (!Fields.Every)
        return "Once only";
    std::string Text = "Every ";
    // A count of 1 is left unsaid: "Every month", but "Every 3 months".
    if (Fields.FreqUnitCnt > 1)
        Text += std::to_string(Fields.FreqUnitCnt) + " ";
    Text += FreqUnitItem(Fields.FreqFactor, Fields.FreqUnitCnt);
    // A holiday's date follows its own rule, so the day words and weekdays it may still hold are
    // not shown.
    if (Fields.HolidayIndex >= 0)
        return Text;
    if ((Fields.FreqFactor == ffYear || Fields.FreqFactor == ffMonth) && Fields.ChangingDay) {
        Text += std::string(" on the ") + Item(DayAdjItems(), Fields.DayAdj) + " " +
                Item(DayOfWeekItems(), Fields.DayOfWeek) + " of the month";
    } else if (Fields.FreqFactor == ffWeek) {
        // Monday to Saturday, then Sunday last.
        std::vector<std::string> Days;
        for (int Day : {1, 2, 3, 4, 5, 6, 0})
            if (Fields.WeekDays[static_cast<std::size_t>(Day)])
                Days.push_back(DayNames[Day]);
        std::string List;
        for (std::size_t I = 0; I < Days.size(); ++I) {
            // The last day is joined with "and", the ones before it with commas: "Monday,
            // Wednesday and Sunday". A single day gets no separator.
            if (I > 0)
                List += I + 1 == Days.size() ? " and " : ", ";
            List += Days[I];
        }
        Text += " on " + List;
    }
    return Text;
}

std::vector<std::string> BuildConfirmation(const TEventEditorFields &Fields)
{
    std::vector<std::string> Lines;
    // Puts an empty line before its entry. Code that pushes lines directly has to add its own
    // spacing.
    auto Add = [&](std::string Line) {
        Lines.emplace_back();
        Lines.push_back(std::move(Line));
    };
    Lines.push_back("Please review your entries and click Finish to save them, or Back to make additional changes.");
    Add("Event: " + Fields.NameText);
    Add("Date: " + FormatLongDate(Fields.NextDate));
    // Midnight stands for no time given, so the line is left out.
    if (TimeOf(Fields.EventTime) != 0)
        Add("Time: " + FormatDateTime("h:nn am/pm", TimeOf(Fields.EventTime)));
    if (!Fields.GroupText.empty())
        Add("Group: " + Fields.GroupText);
    Add("Days Notice: " + std::to_string(Fields.DaysNotice));
    Add(std::string("Auto-Clear: ") + (Fields.AutoClear ? "Yes" : "No"));
    Add("Frequency: " + SummaryFrequencyText(Fields));
    Lines.emplace_back();
    // Only a once-only event with a typed name has a disposition to show; for the others the
    // stored DeleteEvent is not mentioned.
    if (Fields.HolidayIndex < 0 && !Fields.Every) {
        Lines.push_back(std::string("Disposition: ") +
                        (Fields.DeleteEvent ? "Delete the event" : "Keep the event for future reference"));
        Lines.emplace_back();
    }
    if (Fields.Alarm) {
        Lines.push_back("Alarm Time: " + FormatDateTime("hh:nnam/pm", TimeOf(Fields.AlarmTime)));
        Lines.emplace_back();
        Lines.push_back("Alarm Actions:");
        // The actions are independent: either, both or neither may be listed, and a countdown of 0
        // is not mentioned.
        if (Fields.PopupAlarmWindow) {
            std::string Popup = "    - Popup window";
            if (Fields.AlarmMinutes > 0)
                Popup += " with " + std::to_string(Fields.AlarmMinutes) + "-minute countdown";
            Lines.push_back(Popup);
        }
        if (Fields.OpenAlarmFile)
            Lines.push_back("    - Execute: " + Fields.AlarmShortcut);
    } else {
        Lines.push_back("Alarm: N/A");
    }
    Add("Notes: " + Fields.Notes);
    return Lines;
}

} // namespace corvale
