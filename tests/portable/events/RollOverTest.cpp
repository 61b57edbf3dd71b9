// Rollover of single events and of the document's list: what moves, how far,
// what is deleted, and that a deleted event is left referenced nowhere.
#include "EventTestSupport.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

TEST(RollOver, OneEventMovesToItsNextOccurrence)
{
    auto e = Simple(At(2024, 3, 10, 9, 0), ffMonth);
    e->AlarmTime = At(2024, 3, 10, 8, 45);
    e->Cleared = true;
    e->AutoClear = false;
    EXPECT_FALSE(e->RollOver(Day(2024, 3, 10))); // not passed
    EXPECT_TRUE(e->RollOver(Day(2024, 3, 11)));
    EXPECT_TRUE(SameDateTime(e->EventDate, At(2024, 4, 10, 9, 0)));
    EXPECT_TRUE(SameDateTime(e->AlarmTime, At(2024, 4, 10, 8, 45))); // alarm keeps its time
    EXPECT_FALSE(e->Cleared);                                        // Cleared := AutoClear
}

class RollOverList : public testing::Test {
protected:
    // Saturday 15 June 2024, 10:00.
    TNamedDay Today{At(2024, 6, 15, 10, 0)};
    TEventList Events;
    TAlarmList Alarms;
    TEventGroupList Groups;

    TCustomEvent *Put(std::unique_ptr<TCustomEvent> E)
    {
        Events.Add(E.get());
        return E.release();
    }
};

TEST_F(RollOverList, UnclearedEventsStayPastDue)
{
    TCustomEvent *e = Put(Simple(Day(2024, 6, 10), ffDay));
    EXPECT_FALSE(Events.RollOverEvents(false));
    EXPECT_EQ(e->EventDate, Day(2024, 6, 10));
    EXPECT_TRUE(e->IsPastDue());
}

TEST_F(RollOverList, ClearedEventsMoveOneOccurrenceOrToToday)
{
    // Uncleared for five days, then cleared: it moves one day only, and comes
    // up past due again.
    TCustomEvent *daily = Put(Simple(Day(2024, 6, 10), ffDay));
    daily->Cleared = true;
    // Auto-clear, three occurrences behind: straight to the first one on or
    // after today.
    TCustomEvent *weekly = Put(Weekly(Day(2024, 5, 25), 1, {7}));
    weekly->Cleared = true;
    weekly->AutoClear = true;

    EXPECT_TRUE(Events.RollOverEvents(false));
    EXPECT_EQ(daily->EventDate, Day(2024, 6, 11));
    EXPECT_FALSE(daily->Cleared);
    EXPECT_TRUE(daily->IsPastDue());
    EXPECT_EQ(weekly->EventDate, Day(2024, 6, 15));
    EXPECT_TRUE(weekly->Cleared);
    // Sorted again afterwards.
    EXPECT_EQ(Events.GetItem(0), daily);
    EXPECT_EQ(Events.GetItem(1), weekly);
}

TEST_F(RollOverList, TimedEventsOfTodayOnlyWithIncludeTimed)
{
    TCustomEvent *morning = Put(Simple(At(2024, 6, 15, 8, 0), ffDay));
    morning->Cleared = true;
    TCustomEvent *autoMorning = Put(Simple(At(2024, 6, 15, 7, 0), ffDay));
    autoMorning->Cleared = autoMorning->AutoClear = true;
    TCustomEvent *evening = Put(Simple(At(2024, 6, 15, 20, 0), ffDay));
    evening->Cleared = true;

    EXPECT_FALSE(Events.RollOverEvents(false));
    EXPECT_TRUE(Events.RollOverEvents(true));
    EXPECT_TRUE(SameDateTime(morning->EventDate, At(2024, 6, 16, 8, 0)));
    // Auto-clear rolls from today, so a timed event of today stays on today.
    EXPECT_TRUE(SameDateTime(autoMorning->EventDate, At(2024, 6, 15, 7, 0)));
    EXPECT_TRUE(SameDateTime(evening->EventDate, At(2024, 6, 15, 20, 0)));
}

TEST_F(RollOverList, OnceOnlyEventsAreDeletedOrKept)
{
    TEventGroup *work = Groups.FindOrAdd("Work");
    auto once = [&](bool Delete) {
        auto e = Simple(Day(2024, 6, 1), ffDay);
        e->Recurring = false;
        e->Cleared = true;
        e->DeleteEvent = Delete;
        e->Group = work;
        TCustomEvent *p = Put(std::move(e));
        work->Add(p);
        Alarms.AddSorted(p);
        return p;
    };
    once(true);
    TCustomEvent *kept = once(false);
    once(true);
    TCustomEvent *future = Put(Simple(Day(2024, 7, 1), ffDay));

    EXPECT_TRUE(Events.RollOverEvents(false));
    // The deleted events are gone from the list, their group and the alarm
    // list (the sanitizer would report any later use of them).
    ASSERT_EQ(Events.Count(), 2);
    EXPECT_EQ(Events.GetItem(0), kept);
    EXPECT_EQ(Events.GetItem(1), future);
    ASSERT_EQ(work->Count(), 1);
    EXPECT_EQ(work->GetItem(0), kept);
    ASSERT_EQ(Alarms.Count(), 1);
    EXPECT_EQ(Alarms.GetItem(0), kept);
    EXPECT_EQ(kept->EventDate, Day(2024, 6, 1));
    EXPECT_EQ(GetEventStatus(*kept), esPastCleared);
}

TEST_F(RollOverList, ClearingTheListLeavesNoReferenceBehind)
{
    TEventGroup *home = Groups.FindOrAdd("Home");
    for (int i = 0; i < 3; ++i) {
        TCustomEvent *e = Put(Simple(Day(2024, 7, 1 + i), ffDay));
        e->Group = home;
        home->Add(e);
        Alarms.AddSorted(e);
    }
    TCustomEvent outsider;
    home->Add(&outsider);
    Events.Clear();
    EXPECT_EQ(Events.Count(), 0);
    ASSERT_EQ(home->Count(), 1);
    EXPECT_EQ(home->GetItem(0), &outsider);
    EXPECT_EQ(Alarms.Count(), 0);
    home->Remove(&outsider);

    TCustomEvent *e = Put(Simple(Day(2024, 7, 1), ffDay));
    Alarms.AddSorted(e);
    Events.Delete(0);
    EXPECT_EQ(Alarms.Count(), 0);
    EXPECT_THROW(Events.Delete(0), EListError);
}
