// Event order and alarm order, sorted insertion, groups in name order.
#include "EventTestSupport.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

namespace {

TCustomEvent Make(TDateTime Date, bool Alarm = false, TDateTime AlarmTime = 0)
{
    TCustomEvent e;
    e.PredefIndex = -1;
    e.EventDate = Date;
    e.Alarm = Alarm;
    e.AlarmTime = AlarmTime;
    return e;
}

} // namespace

TEST(Order, CompareEvents)
{
    const TDateTime d = Day(2024, 6, 1);
    const struct {
        const char *What;
        TCustomEvent A, B;
        int Expected;
    } cases[] = {
        {"earlier day first", Make(d), Make(d + 1), -1},
        {"a timed event sorts by day first", Make(d + 1 + 0.1), Make(d + 0.9), 1},
        {"both timed: by moment", Make(d + 0.25), Make(d + 0.5), -1},
        {"timed before untimed", Make(d + 0.75), Make(d), -1},
        {"untimed after timed", Make(d), Make(d + 0.75), 1},
        {"without alarm before with alarm", Make(d), Make(d, true, d + 0.1), -1},
        {"with alarm after without", Make(d, true, d + 0.1), Make(d), 1},
        {"both alarms: by alarm time", Make(d, true, d + 0.2), Make(d, true, d + 0.1), 1},
        {"alarm times compare without their days", Make(d, true, d - 5 + 0.1), Make(d, true, d + 0.1), 0},
        {"within a millisecond", Make(d + 0.5), Make(d + 0.5 + 0.5 * kOneMillisecond), 0},
        {"a millisecond apart", Make(d + 0.5), Make(d + 0.5 + 2 * kOneMillisecond), -1},
        {"equal", Make(d), Make(d), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CompareEvents(&c.A, &c.B), c.Expected) << c.What;
        EXPECT_EQ(CompareEvents(&c.B, &c.A), -c.Expected) << c.What << " (reversed)";
    }
}

TEST(Order, AddSortedGoesAfterEqualEvents)
{
    TCustomEventList list;
    const TDateTime d = Day(2024, 6, 1);
    TCustomEvent a = Make(d), b = Make(d), timed = Make(d + 0.5), later = Make(d + 1);
    EXPECT_EQ(list.AddSorted(&later), 0);
    EXPECT_EQ(list.AddSorted(&a), 0);
    EXPECT_EQ(list.AddSorted(&b), 1); // after the equal one
    EXPECT_EQ(list.AddSorted(&timed), 0);
    EXPECT_EQ(list.GetItem(1), &a);
    EXPECT_EQ(list.GetItem(2), &b);
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.Remove(&a), -1);
    EXPECT_EQ(list.AddSorted(&a), 2); // back after its equal
    try {
        list.GetItem(4);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (4)");
    }
    EXPECT_THROW(list.GetItem(-1), EListError);
}

TEST(Order, AlarmListByAlarmTime)
{
    TAlarmList alarms;
    const TDateTime d = Day(2024, 6, 1);
    TCustomEvent nine = Make(d, true, d + 0.375), eight = Make(d, true, d + 1.0 / 3),
                 nineToo = Make(d, true, d + 0.375);
    alarms.AddSorted(&nine);
    alarms.AddSorted(&eight);
    alarms.AddSorted(&nineToo);
    EXPECT_EQ(alarms.GetItem(0), &eight);
    EXPECT_EQ(alarms.GetItem(1), &nine);
    EXPECT_EQ(alarms.GetItem(2), &nineToo);
    EXPECT_EQ(CompareAlarms(&nine, &nineToo), 0);
    alarms.Remove(&nine);
    alarms.Remove(&nine); // not there any more: nothing happens
    EXPECT_EQ(alarms.Count(), 2);
}

TEST(Order, SortingAListOfEqualAndNearEventsIsSafe)
{
    // Moments within a millisecond compare equal, so equality is not
    // transitive; sorting must still stay inside the list.
    TEventList list;
    const TDateTime d = Day(2024, 6, 1) + 0.5;
    for (int i = 0; i < 200; ++i) {
        auto *e = new TCustomEvent(Make(d + (i % 7) * 0.4 * kOneMillisecond));
        list.Add(e);
    }
    list.Sort();
    for (int i = 1; i < list.Count(); ++i)
        EXPECT_LE(list.GetItem(i - 1)->EventDate, list.GetItem(i)->EventDate + kOneMillisecond);
}

TEST(Groups, FindOrAddKeepsNameOrderWithoutRegardToCase)
{
    TEventGroupList groups;
    TEventGroup *work = groups.FindOrAdd("Work");
    EXPECT_EQ(groups.Count(), 1);
    TEventGroup *home = groups.FindOrAdd("home");
    EXPECT_EQ(groups.GetItem(0), home);
    EXPECT_EQ(groups.GetItem(1), work);
    EXPECT_EQ(groups.FindOrAdd("WORK"), work);
    EXPECT_EQ(work->Name, "Work");
    EXPECT_EQ(groups.Count(), 2);
    // Letters fold to upper case: "_" (95) sorts after "Z" (90).
    groups.FindOrAdd("_misc");
    EXPECT_EQ(groups.GetItem(2)->Name, "_misc");
    TEventGroup *zoo = groups.FindOrAdd("zoo");
    EXPECT_EQ(groups.GetItem(2), zoo);
    EXPECT_EQ(groups.GetItem(3)->Name, "_misc");
    EXPECT_EQ(groups.IndexOf(work), 1);
    EXPECT_THROW(groups.GetItem(5), EListError);
}

TEST(Groups, FindOrAddRefusesAGroupPastPosition127)
{
    TEventGroupList groups;
    for (int i = 0; i < TEventGroupList::kMaxGroups; ++i)
        groups.Add("Group " + std::to_string(1000 + i));
    // Existing names are still found; a new one is refused with a clear error.
    EXPECT_EQ(groups.FindOrAdd("group 1000"), groups.GetItem(0));
    try {
        groups.FindOrAdd("One too many");
        FAIL();
    } catch (const EListError &e) {
        EXPECT_STREQ(e.what(), "A document holds at most 128 groups");
    }
    EXPECT_EQ(groups.Count(), 128);
    // The document reader appends whatever a file holds.
    groups.Add("Read from a file");
    EXPECT_EQ(groups.Count(), 129);
}

TEST(Groups, EventsKnowTheirGroupIndex)
{
    TEventGroupList groups;
    TEventGroup *g = groups.Add("Family");
    g->Index = 3;
    TCustomEvent e = Make(Day(2024, 1, 1));
    EXPECT_EQ(e.GetGroupIndex(), -1);
    e.Group = g;
    g->Add(&e);
    EXPECT_EQ(e.GetGroupIndex(), 3);
    // Freeing a group leaves its events without one.
    groups.Delete(0);
    EXPECT_EQ(e.Group, nullptr);
    EXPECT_EQ(e.GetGroupIndex(), -1);
    EXPECT_EQ(groups.Count(), 0);
    EXPECT_THROW(groups.Delete(0), EListError);
}

// An event keeps its group as a number that the group takes when an event
// first refers to it and gives back when it is freed; numbers given back are
// used again only after every other. An event finds its group as long as
// the group lives, and no group once it is freed without the event being
// listed in it.
TEST(Groups, AnEventFindsItsGroupWhileTheGroupLives)
{
    TCustomEvent e;
    auto first = std::make_unique<TEventGroup>("first");
    e.Group = first.get();
    EXPECT_EQ(e.Group, first.get());
    EXPECT_EQ(e.Group->Name, "first");
    const TCustomEvent copy = e;
    EXPECT_EQ(copy.Group, first.get());
    first.reset();
    EXPECT_EQ(e.Group, nullptr);
    EXPECT_EQ(copy.Group, nullptr);

    // More groups come and go than there are numbers: each is found by the
    // event referring to it, and a group alive throughout keeps its own.
    TEventGroup kept("kept");
    TCustomEvent keeper;
    keeper.Group = &kept;
    for (int i = 0; i < 70000; ++i) {
        TEventGroup g("g" + std::to_string(i));
        TCustomEvent f;
        f.Group = &g;
        ASSERT_EQ(f.Group, &g) << i;
    }
    EXPECT_EQ(keeper.Group, &kept);
    keeper.Group = nullptr;
    EXPECT_EQ(keeper.Group, nullptr);
}
