// What the windows show for an event: display names with anniversaries,
// frequency words, date and time texts and the display state.
#include "EventTestSupport.h"

#include "model/AppSettings.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

// These tests pin the wording and display state an event gives for its stored fields, mostly
// through tables of cases that build a fresh event, set a few fields and compare the result.
// Names, frequencies, dates and states come from the event's own methods, with the word tables and
// ordinal suffixes also checked directly. A TNamedDay placed at the start of a test supplies the
// moment that "today" and "past" are measured from, so it must exist before the event is
// questioned. The date test also changes the shared AppSettings format and puts it back at its
// end.
TEST(Texts, DisplayNameFillsInTheAnniversary)
{
    TNamedDay today(Day(2024, 6, 1));
    // Only a first bracket pair holding a plain or signed number is replaced; anything else stays
    // as typed. The long run of nines is one less than a power of ten that 65536 divides, so it
    // reads as 65535, and 2000 - 65535 wraps to 2001.
    const struct {
        const char *Name;
        int Year;
        const char *Expected;
    } cases[] = {
        {"Wedding [1990]", 2015, "Wedding 25th"},
        {"Wedding [1990]", 2001, "Wedding 11th"},
        {"Wedding [1990]", 2011, "Wedding 21st"},
        {"Wedding [1990]", 1992, "Wedding 2nd"},
        {"Wedding [1990]", 1993, "Wedding 3rd"},
        {"Wedding [1990]", 2002, "Wedding 12th"},
        {"Wedding [1990]", 2003, "Wedding 13th"},
        {"Wedding [1990]", 2090, "Wedding 100th"},
        {"Wedding [1990]", 2091, "Wedding 101st"},
        {"Wedding [1990]", 2101, "Wedding 111th"},
        {"Wedding [1990]", 2102, "Wedding 112th"},
        {"Wedding [1990]", 2103, "Wedding 113th"},
        {"Wedding [1990]", 2112, "Wedding 122nd"},
        {"Wedding [1990]", 1990, "Wedding 0th"},
        {"[2000] years [1990]", 2010, "10th years [1990]"},
        {"Party [abc]", 2010, "Party [abc]"},
        {"Party []", 2010, "Party []"},
        {"Party ]1990[", 2010, "Party ]1990["},
        {"Party [1990", 2010, "Party [1990"},
        {"Party [+1990]", 2010, "Party 20th"},
        {"Party [19 90]", 2010, "Party [19 90]"},
        // A year after the event's reads as 65536 minus the difference.
        {"Future [2010]", 2000, "Future 65526th"},
        // Any length of digits, without overflow: the year modulo 65536.
        {"Big [99999999999999999999999]", 2000, "Big 2001st"},
    };
    for (const auto &c : cases) {
        TCustomEvent e;
        // With -1 the event shows its own Name; an index into the predefined names would override
        // it, as the Canada Day case below shows.
        e.PredefIndex = -1;
        e.Name = c.Name;
        e.EventDate = Day(c.Year, 3, 1);
        EXPECT_EQ(e.GetDisplayName(), c.Expected) << c.Name << " in " << c.Year;
    }

    TCustomEvent birthday;
    birthday.PredefIndex = -1;
    birthday.Name = "Birthday";
    birthday.EventDate = At(2024, 8, 2, 19, 30);
    // The time is appended because 19:30 is not midnight. The dated cases above carry no time and
    // so get no " at ..." part.
    EXPECT_EQ(birthday.GetDisplayName(), "Birthday at 7:30pm");

    TCustomEvent canada;
    canada.PredefIndex = 8;
    canada.Name = "ignored";
    canada.EventDate = Day(2017, 7, 1);
    // Name is ignored once PredefIndex points at a predefined event. That name goes through the
    // same bracket rule: 2017 - 1867 = 150.
    EXPECT_EQ(canada.GetName(), "Canada Day -- [1867]");
    EXPECT_EQ(canada.GetDisplayName(), "Canada Day -- 150th");
    canada.PredefIndex = 90;
    EXPECT_THROW(canada.GetName(), std::out_of_range);
}

TEST(Texts, OrdinalSuffixes)
{
    // The last two digits decide before the last one does: 111 and 1011 end in 11 and take "th",
    // while 101 and 1021 take "st". 65535 is the largest difference that the 16-bit wrap of the
    // anniversary can produce.
    const struct {
        unsigned N;
        const char *Suffix;
    } cases[] = {{0, "th"},   {1, "st"},   {2, "nd"},   {3, "rd"},    {4, "th"},    {11, "th"},
                 {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"},   {23, "rd"},   {101, "st"},
                 {111, "th"}, {112, "th"}, {113, "th"}, {1011, "th"}, {1021, "st"}, {65535, "th"}};
    for (auto c : cases)
        EXPECT_STREQ(OrdinalSuffix(c.N), c.Suffix) << c.N;
}

TEST(Texts, FrequencyInWords)
{
    // Days are numbered from 1 for Sunday to 7 for Saturday. The text lists them from Monday to
    // Sunday whatever order they are passed in, so {1, 2, 4} ends with Sunday and {7, 6, 5} comes
    // out ascending.
    auto weekly = [](int Count, std::initializer_list<int> Days) {
        return Weekly(Day(2024, 1, 1), Count, Days);
    };
    // The adjective index counts from zero, so 1 gives "second". A weekly unit has no such phrase,
    // and the formulated weekly case reads just "Every week".
    struct {
        std::unique_ptr<TCustomEvent> Event;
        const char *Expected;
    } cases[] = {
        {Simple(Day(2024, 1, 1), ffYear), "Every year"},
        {Simple(Day(2024, 1, 1), ffMonth, 3), "Every 3 months"},
        {Simple(Day(2024, 1, 1), ffDay, 2), "Every 2 days"},
        {weekly(1, {2}), "Every week on Monday"},
        {weekly(2, {2, 4}), "Every 2 weeks on Monday and Wednesday"},
        {weekly(1, {1, 2, 4}), "Every week on Monday, Wednesday and Sunday"},
        {weekly(1, {1}), "Every week on Sunday"},
        {weekly(1, {7, 6, 5}), "Every week on Thursday, Friday and Saturday"},
        {weekly(1, {}), "Every week"},
        {Formulated(Day(2024, 1, 1), ffYear, 1, 1, dkSunday), "Every year on the second Sunday of the month"},
        {Formulated(Day(2024, 1, 1), ffMonth, 1, daLast, dkWeekendDay),
         "Every month on the last weekend day of the month"},
        {Formulated(Day(2024, 1, 1), ffWeek, 1, 0, 0), "Every week"},
    };
    // The loop takes a reference because each case owns its event through a unique_ptr, which
    // can't be copied.
    for (auto &c : cases)
        EXPECT_EQ(c.Event->GetFrequencyStr(), c.Expected);

    TCustomEvent once;
    EXPECT_EQ(once.GetFrequencyStr(), "Once only");
    // A holiday's text ends after its unit.
    TCustomEvent holiday;
    holiday.PredefIndex = 37;
    // An event left at its defaults reads "Once only", so Recurring has to be set before the count
    // can show.
    holiday.Recurring = true;
    holiday.FreqUnitCnt = 1;
    EXPECT_EQ(holiday.GetFrequencyStr(), "Every year");
    holiday.PredefIndex = 22;
    holiday.FreqUnitCnt = 4;
    EXPECT_EQ(holiday.GetFrequencyStr(), "Every 4 years");
}

TEST(Texts, WordTablesRefuseIndexesOutsideThem)
{
    // Units, adjectives and day kinds are plain integers, so a value outside the tables can reach
    // the text code. It must throw there instead of reading past the end of a table.
    auto unit7 = Simple(Day(2024, 1, 1), 7);
    EXPECT_THROW(unit7->GetFrequencyStr(), std::out_of_range);
    auto adj9 = Formulated(Day(2024, 1, 1), ffMonth, 1, 9, 3);
    EXPECT_THROW(adj9->GetFrequencyStr(), std::out_of_range);
    auto kind12 = Formulated(Day(2024, 1, 1), ffMonth, 1, 0, 12);
    EXPECT_THROW(kind12->GetFrequencyStr(), std::out_of_range);
    EXPECT_THROW(FreqUnitWord(-1), std::out_of_range);
    EXPECT_EQ(DayKindWord(9), "Saturday");
    EXPECT_EQ(DayAdjWord(4), "last");
}

TEST(Texts, DatesTimesAndNumbers)
{
    TNamedDay today(At(2024, 6, 15, 10, 0));
    // AppSettings is shared by all tests in the program. The checks here are EXPECTs, which carry
    // on after a failure and so still reach the restoring line; an ASSERT would return early and
    // leave the changed format behind.
    std::string savedFormat = AppSettings.DateFormat;
    AppSettings.DateFormat = "dd/mm/yyyy";

    TCustomEvent e;
    e.PredefIndex = -1;
    e.EventDate = At(2024, 6, 10, 21, 5);
    e.AlarmTime = At(2024, 6, 10, 0, 30);
    e.DaysNotice = 14;
    e.AlarmMinutes = 5;
    EXPECT_EQ(e.GetDateStr(), "10/06/2024");
    // The long form keeps its own layout and does not follow DateFormat.
    EXPECT_EQ(e.GetLongDateStr(), "Monday, June 10, 2024");
    EXPECT_EQ(e.GetTimeStr(), "9:05pm");
    EXPECT_EQ(e.GetAlarmTimeStr(), "12:30am");
    // Days left goes negative once the date has passed: 10 June seen from 15 June is -5.
    EXPECT_EQ(e.GetDaysLeftStr(), "-5");
    EXPECT_EQ(e.GetDaysNoticeStr(), "14");
    EXPECT_EQ(e.GetAlarmMinutesStr(), "5");
    EXPECT_EQ(e.GetAutoClearStr(), "No");
    EXPECT_EQ(e.GetDispositionStr(), "Keep for future reference");
    e.AutoClear = e.DeleteEvent = true;
    EXPECT_EQ(e.GetAutoClearStr(), "Yes");
    EXPECT_EQ(e.GetDispositionStr(), "Delete once passed");

    EXPECT_TRUE(e.HasTime());
    // SetTime replaces only the time of day; 10 June stays, and 21:05 becomes 7:00.
    e.SetTime(EncodeTime(7, 0, 0));
    EXPECT_TRUE(SameDateTime(e.EventDate, At(2024, 6, 10, 7, 0)));
    // Zero is midnight and also means "no time", so an event can't be timed at exactly midnight.
    e.SetTime(0);
    EXPECT_FALSE(e.HasTime());
    EXPECT_EQ(e.GetTime(), 0);
    AppSettings.DateFormat = savedFormat;
}

TEST(States, DisplayStateOfAnEvent)
{
    // Saturday 15 June 2024, 10:00.
    TNamedDay today(At(2024, 6, 15, 10, 0));
    // Cleared matters only once the moment has passed: "tonight" is cleared and still counts as
    // the current day. Being due for notice goes by the day instead, so this morning's cleared
    // event is past and yet due. The notice limit is inclusive: 18 June is 3 days off and due with
    // notice 3, 19 June is 4 days off and not.
    const struct {
        const char *What;
        TDateTime Date;
        bool Cleared;
        int Notice;
        TEventStatus Expected;
        bool DueForNotice;
    } cases[] = {
        {"yesterday, cleared", Day(2024, 6, 14), true, 0, esPastCleared, false},
        {"yesterday, not cleared", Day(2024, 6, 14), false, 0, esPastDue, true},
        {"this morning, cleared", At(2024, 6, 15, 9, 0), true, 0, esPastCleared, true},
        {"this morning, not cleared", At(2024, 6, 15, 9, 0), false, 0, esPastDue, true},
        {"today, untimed", Day(2024, 6, 15), false, 0, esCurrentDay, true},
        {"tonight", At(2024, 6, 15, 20, 0), true, 0, esCurrentDay, true},
        {"in three days, notice 3", Day(2024, 6, 18), false, 3, esDueForNotice, true},
        {"in four days, notice 3", Day(2024, 6, 19), false, 3, esFuture, false},
        {"long ago, not cleared, notice 0", Day(2020, 1, 1), false, 0, esPastDue, true},
    };
    for (const auto &c : cases) {
        TCustomEvent e;
        e.PredefIndex = -1;
        e.EventDate = c.Date;
        e.Cleared = c.Cleared;
        e.DaysNotice = static_cast<std::uint16_t>(c.Notice);
        EXPECT_EQ(GetEventStatus(e), c.Expected) << c.What;
        EXPECT_EQ(e.IsDueForNotice(), c.DueForNotice) << c.What;
    }
    // An event at exactly the current moment is not past yet; the clock has to move beyond it.
    // Passing does not take it out of today, so it stays the current day with 0 days left.
    TCustomEvent now;
    now.EventDate = At(2024, 6, 15, 10, 0);
    EXPECT_FALSE(now.IsPast());
    today.Clock().Advance(kOneMillisecond * 2);
    EXPECT_TRUE(now.IsPast());
    EXPECT_TRUE(now.IsCurrentDay());
    EXPECT_EQ(now.GetDaysLeft(), 0);
}
