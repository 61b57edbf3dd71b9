// Loading an event into the editor's fields, writing them back, and the
// summary: every field a page does not show survives an edit unchanged.
#include "app/dialogs/logic/EventEditorData.h"
#include "model/DateTime.h"
#include "model/EventUnit.h"
#include "model/Locale.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Gives each test English formats and a list holding the one group "Work". Work points at the
// list's own entry, so a test can tell joining that group from creating another with the same
// name.
class EventEditorData : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFormatSettings(&EnglishFormatSettings());
        Work = Groups.Add("Work");
    }
    // The format settings are set through a free function and outlast the fixture, so they are
    // reset here before another test runs.
    void TearDown() override { SetFormatSettings(nullptr); }

    // A timed, weekly event with an alarm 15 minutes before, a countdown
    // that differs from that, a link and notes.
    static TCustomEvent TimedEvent()
    {
        TCustomEvent E;
        E.PredefIndex = -1;
        E.Name = "Team meeting";
        // Day and time share one value, the time being the fraction of the day, which is why the
        // two encoded parts are added.
        E.EventDate = EncodeDate(2026, 12, 14) + EncodeTime(9, 30, 0);
        E.AlarmTime = EncodeDate(2026, 12, 14) + EncodeTime(9, 15, 0);
        // Deliberately not the 15 minutes between alarm and event, so a countdown recomputed from
        // the two times would be noticed.
        E.AlarmMinutes = 5;
        E.Alarm = true;
        E.PopupAlarmWindow = true;
        E.RunAlarmShortcut = true;
        E.AlarmShortcut = "C:\\notes.txt";
        E.Recurring = true;
        // A count of 1 with factor 2 is "every week"; the factor picks the unit, the count how
        // many of them.
        E.FreqUnitCnt = 1;
        E.FreqFactor = 2;
        E.FixDay = true;
        // Weekdays count from 1 for Sunday, so 2 and 4 are Monday and Wednesday.
        E.SetWeekDay(2, true); // Monday
        E.SetWeekDay(4, true); // Wednesday
        // A weekly event has no use for these two, so they are the sort of value a save could drop
        // without anyone seeing it.
        E.DayAdj = 2;
        E.DayKind = 5;
        E.DaysNotice = 3;
        E.Notes = "agenda";
        E.DeleteEvent = true;
        E.Cleared = true;
        return E;
    }

    TEventGroupList Groups;
    TEventGroup *Work = nullptr;
};

// Compares every stored field.
void ExpectSameEvent(const TCustomEvent &A, const TCustomEvent &B)
{
    // Expectations instead of assertions, so one run lists every field that differs.
    EXPECT_EQ(A.Name, B.Name);
    EXPECT_EQ(A.PredefIndex, B.PredefIndex);
    // Groups are compared by pointer: an equally named copy would count as a difference.
    EXPECT_EQ(A.Group, B.Group);
    // Exact comparison without tolerance. Fields that split day and time must put them together
    // again to the very same value.
    EXPECT_EQ(A.EventDate, B.EventDate);
    EXPECT_EQ(A.AlarmTime, B.AlarmTime);
    EXPECT_EQ(A.AlarmMinutes, B.AlarmMinutes);
    EXPECT_EQ(A.Alarm, B.Alarm);
    EXPECT_EQ(A.PopupAlarmWindow, B.PopupAlarmWindow);
    EXPECT_EQ(A.RunAlarmShortcut, B.RunAlarmShortcut);
    EXPECT_EQ(A.AlarmShortcut, B.AlarmShortcut);
    EXPECT_EQ(A.Recurring, B.Recurring);
    EXPECT_EQ(A.FreqUnitCnt, B.FreqUnitCnt);
    EXPECT_EQ(A.FreqFactor, B.FreqFactor);
    EXPECT_EQ(A.FixDay, B.FixDay);
    EXPECT_EQ(A.WeekDays, B.WeekDays);
    EXPECT_EQ(A.DayAdj, B.DayAdj);
    EXPECT_EQ(A.DayKind, B.DayKind);
    EXPECT_EQ(A.DaysNotice, B.DaysNotice);
    EXPECT_EQ(A.AutoClear, B.AutoClear);
    EXPECT_EQ(A.DeleteEvent, B.DeleteEvent);
    EXPECT_EQ(A.Cleared, B.Cleared);
    EXPECT_EQ(A.Notes, B.Notes);
}

TEST_F(EventEditorData, EveryModeWritesBackWhatItDidNotShow)
{
    TCustomEvent Stored = TimedEvent();
    Stored.Group = Work;
    Stored.DayOfMonth = 14;
    for (int Mode = 0; Mode <= 9; ++Mode) {
        SCOPED_TRACE("mode " + std::to_string(Mode));
        // A fresh copy for each mode, so a field lost in one mode is not blamed on the next.
        TCustomEvent Edited = Stored;
        TEventEditorFields Fields;
        LoadEventFields(Edited, Groups, Fields);
        Fields.EditName = Edited.Name; // the name-only mode's box starts with the name
        // The false says that the event already exists; new events, saved with true, are covered
        // further down.
        SaveEventFields(Fields, Mode, false, Edited, Groups);
        ExpectSameEvent(Edited, Stored);
    }
}

TEST_F(EventEditorData, LoadingSetsTheAlarmFlagsFromTheStoredTimes)
{
    TEventEditorFields Fields;
    TCustomEvent E = TimedEvent();
    LoadEventFields(E, Groups, Fields);
    // The alarm time counts as set when it differs from the event's time, the countdown when it
    // differs from the minutes between the two: 9:30 less 9:15 is 15, against a stored 5.
    EXPECT_TRUE(Fields.AlarmTimeSet);
    EXPECT_TRUE(Fields.AlarmMinutesSet) << "15 minutes apart, countdown 5";
    E.AlarmMinutes = 15;
    // The same Fields object is loaded again, so loading has to clear a flag left from before and
    // not just raise it.
    LoadEventFields(E, Groups, Fields);
    EXPECT_FALSE(Fields.AlarmMinutesSet);
    E.AlarmTime = E.EventDate;
    E.AlarmMinutes = 0;
    LoadEventFields(E, Groups, Fields);
    EXPECT_FALSE(Fields.AlarmTimeSet);
    EXPECT_FALSE(Fields.AlarmMinutesSet);
    // The result is the first time less the second, with no wrap at midnight: 10 - 1430 = -1420.
    EXPECT_EQ(MinutesBetweenTimes(EncodeTime(0, 10, 0), EncodeTime(23, 50, 0)), -1420);
}

TEST_F(EventEditorData, AHolidayKeepsItsFrequency)
{
    TCustomEvent Election;
    Election.PredefIndex = 22;
    Election.Recurring = true;
    // Four with factor 0 means every four years, unlike the yearly default of most dates, so a
    // save that puts in a standard frequency is caught.
    Election.FreqUnitCnt = 4;
    Election.FreqFactor = 0;
    Election.EventDate = EncodeDate(2028, 11, 7);
    Election.AlarmTime = Election.EventDate;
    TCustomEvent Edited = Election;
    TEventEditorFields Fields;
    LoadEventFields(Edited, Groups, Fields);
    Fields.Notes = "vote"; // the notes-only mode
    SaveEventFields(Fields, 9, false, Edited, Groups);
    EXPECT_EQ(Edited.FreqUnitCnt, 4);
    EXPECT_EQ(Edited.FreqFactor, 0);
    EXPECT_EQ(Edited.PredefIndex, 22);
    // The name stays empty, since the event is known by its PredefIndex; loading and saving must
    // not copy a holiday's name into it.
    EXPECT_EQ(Edited.Name, "");

    EXPECT_EQ(HolidayDefaults(22, EncodeDate(2026, 1, 1)).FreqUnitCnt, 4);
    const THolidayDefaults Christmas = HolidayDefaults(0, EncodeDate(2026, 1, 1));
    EXPECT_EQ(Christmas.FreqUnitCnt, 1);
    EXPECT_EQ(Christmas.FreqFactor, 0);
    // The next date is counted from the day passed in, not from today, and may not lie before it.
    EXPECT_GE(Christmas.NextDate, EncodeDate(2026, 1, 1));
}

TEST_F(EventEditorData, NamesAndGroupsOfANewEvent)
{
    TCustomEvent E;
    TEventEditorFields Fields;
    // -1 means that no holiday was picked. It decides alone: the name typed below matches a
    // holiday and must still be stored as plain text.
    Fields.HolidayIndex = -1;
    Fields.NameText = "Christmas Day"; // typed like a holiday, not picked
    Fields.GroupText = "work";
    Fields.AutoClear = false;
    Fields.NextDate = EncodeDate(2026, 12, 25);
    SaveEventFields(Fields, 0, true, E, Groups);
    EXPECT_EQ(E.PredefIndex, -1);
    EXPECT_EQ(E.Name, "Christmas Day");
    EXPECT_EQ(E.Group, Work) << "joins the group of that name in any case";
    EXPECT_FALSE(E.Cleared) << "a new event without auto-clear starts not cleared";

    Fields.GroupText = "Family";
    Fields.EditName = "from the name box";
    // Mode 1 takes the name from EditName where mode 0 took NameText, which still holds "Christmas
    // Day" and must be ignored now.
    SaveEventFields(Fields, 1, true, E, Groups);
    // "Family" matches no group, so saving adds one. An assertion, because the entries are read by
    // index next.
    ASSERT_EQ(Groups.Count(), 2);
    EXPECT_EQ(Groups.GetItem(0)->Name, "Family") << "in name order";
    EXPECT_EQ(E.Group, Groups.GetItem(0));
    EXPECT_EQ(E.Name, "from the name box") << "the name-only mode";
    Fields.GroupText = "";
    // An empty group text detaches the event from its group instead of creating a group without a
    // name.
    SaveEventFields(Fields, 0, false, E, Groups);
    EXPECT_EQ(E.Group, nullptr);
}

TEST_F(EventEditorData, FrequencyTexts)
{
    const struct {
        bool Every;
        int Count, Unit;
        bool Changing;
        std::array<bool, 7> Days;
        int Holiday;
        const char *Expected;
    } Cases[] = {
        {false, 1, 1, false, {}, -1, "Once only"},
        {true, 1, 1, false, {}, -1, "Every month"},
        {true, 3, 2, false, {true, true, false, false, false, false, false}, -1, "Every 3 weeks on Monday and Sunday"},
        {true, 1, 2, false, {false, true, false, true, false, true, false}, -1,
         "Every week on Monday, Wednesday and Friday"},
        {true, 1, 1, true, {}, -1, "Every month on the second Thursday of the month"},
        {true, 2, 0, true, {}, 5, "Every 2 years"},
        {true, 4, 3, false, {}, -1, "Every 4 days"},
    };
    for (const auto &C : Cases) {
        TEventEditorFields F;
        F.Every = C.Every;
        F.FreqUnitCnt = C.Count;
        F.FreqFactor = C.Unit;
        F.ChangingDay = C.Changing;
        // Set for every row although only the "second Thursday" one may show them, so the others
        // prove that they are ignored.
        F.DayAdj = 1;
        F.DayOfWeek = 7;
        F.WeekDays = C.Days;
        F.HolidayIndex = C.Holiday;
        EXPECT_EQ(SummaryFrequencyText(F), C.Expected);
    }
    // The unit comes first and the count second; the count only decides between singular and
    // plural.
    EXPECT_EQ(FreqUnitItem(1, 2), "months");
    EXPECT_EQ(FreqUnitItem(1, 1), "month");
}

TEST_F(EventEditorData, Summary)
{
    TEventEditorFields F;
    LoadEventFields(TimedEvent(), Groups, F);
    // TimedEvent belongs to no group, so the text is filled in by hand to get the group line.
    F.GroupText = "Work";
    // Event and alarm time are written differently, "9:30 am" and "09:15am", and both forms are
    // expected exactly so. DeleteEvent is on but no Disposition line appears, as that belongs to
    // events that happen once.
    const std::vector<std::string> Expected = {
        "Please review your entries and click Finish to save them, or Back to make additional changes.",
        "",
        "Event: Team meeting",
        "",
        "Date: Monday, December 14, 2026",
        "",
        "Time: 9:30 am",
        "",
        "Group: Work",
        "",
        "Days Notice: 3",
        "",
        "Auto-Clear: No",
        "",
        "Frequency: Every week on Monday and Wednesday",
        "",
        "Alarm Time: 09:15am",
        "",
        "Alarm Actions:",
        "    - Popup window with 5-minute countdown",
        "    - Execute: C:\\notes.txt",
        "",
        "Notes: agenda",
    };
    EXPECT_EQ(BuildConfirmation(F), Expected);

    F.Every = false;
    F.DeleteEvent = false;
    F.Alarm = false;
    // EventTime holds a day as well as a time, so setting it to the bare date means midnight,
    // which the summary treats as no time.
    F.EventTime = F.NextDate;
    F.GroupText = "";
    const std::vector<std::string> Lines = BuildConfirmation(F);
    // The time and group lines are gone with their blank lines, which moves everything after the
    // date up. Entry 9 is now the blank before the frequency.
    const std::vector<std::string> Tail(Lines.begin() + 9, Lines.end());
    EXPECT_EQ(Tail, (std::vector<std::string>{"", "Frequency: Once only", "",
                                               "Disposition: Keep the event for future reference", "",
                                               "Alarm: N/A", "", "Notes: agenda"}));
    EXPECT_EQ(Lines[4], "Date: Monday, December 14, 2026");
    EXPECT_EQ(Lines[6], "Days Notice: 3") << "no time line at midnight, no group line";
}

} // namespace
