// The event editor's routes, buttons and page rules.
#include "app/dialogs/logic/EventWizard.h"
#include "model/DateTime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvale;

namespace {

// Walks Next from the mode's first page until the buttons offer Finish.
std::vector<int> Route(int Mode, const TRouteAnswers &A)
{
    // The page is stored before its buttons are asked, so the last page, the one without Next, is
    // part of the route.
    std::vector<int> Pages;
    TEventPage Page = FirstPage(Mode);
    // The guard stops a walk that would circle for ever. The longest routes expected below have 12
    // pages, so a stuck walk ends at 20 and fails the comparison.
    for (int Guard = 0; Guard < 20; ++Guard) {
        Pages.push_back(Page);
        if (!WizardButtons(Mode, Page, A.OnceOnly, A.Alarm).Next)
            break;
        Page = NextPage(Page, Mode, A);
    }
    return Pages;
}

TEST(EventWizard, FullModeRoutes)
{
    // Read the rows against each other: a holiday jumps from page 3 to 10, past the date pages;
    // page 11 comes with an alarm, page 12 with once only. The third answer is the frequency,
    // which picks page 5, 7 or neither after page 4, but a once only event goes from 4 to 8
    // whatever it holds.
    const struct {
        const char *What;
        TRouteAnswers Answers;
        std::vector<int> Expected;
    } Cases[] = {
        {"monthly, simple date", {false, false, 1, true, false}, {0, 1, 2, 3, 4, 5, 8, 9, 10, 13, 14}},
        {"yearly, formulated, alarm", {false, false, 0, false, true}, {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 13, 14}},
        {"weekly", {false, false, 2, true, false}, {0, 1, 2, 3, 4, 7, 8, 9, 10, 13, 14}},
        {"daily", {false, false, 3, true, false}, {0, 1, 2, 3, 4, 8, 9, 10, 13, 14}},
        {"once only, alarm", {false, true, 1, true, true}, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14}},
        {"holiday", {true, false, 1, true, false}, {0, 1, 2, 3, 10, 13, 14}},
        {"holiday, once only, alarm", {true, true, 1, true, true}, {0, 1, 2, 3, 10, 11, 12, 13, 14}},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Route(emFull, C.Answers), C.Expected) << C.What;
}

TEST(EventWizard, PartialModes)
{
    EXPECT_EQ(Route(emDateAndFrequency, {false, false, 1, true, false}), (std::vector<int>{4, 5, 8, 9}))
        << "Finish on the time page";
    EXPECT_EQ(Route(emDateAndFrequency, {false, true, 1, true, false}), (std::vector<int>{4, 8, 9, 12}))
        << "once only: on to the disposition";
    EXPECT_EQ(Route(emAlarm, {false, false, 1, true, false}), (std::vector<int>{10}));
    EXPECT_EQ(Route(emAlarm, {false, false, 1, true, true}), (std::vector<int>{10, 11}));
    for (int Mode : {emName, emGroup, emDaysNotice, emTime, emDisposition, emNotes}) {
        EXPECT_TRUE(IsSinglePageMode(Mode));
        EXPECT_EQ(Route(Mode, {}).size(), 1u) << Mode;
    }
    EXPECT_EQ(FirstPage(emNotes), epNotes);
    EXPECT_FALSE(IsSinglePageMode(emAlarm));

    // The third flag is false on a mode's first page and true on a later one; the first two are
    // opposites in each case here.
    EXPECT_EQ(WizardButtons(emFull, epName, false, false), (TWizardButtons{true, false, false}));
    EXPECT_EQ(WizardButtons(emFull, epConfirmation, false, false), (TWizardButtons{false, true, true}));
    EXPECT_EQ(WizardButtons(emDateAndFrequency, epFrequency, false, false), (TWizardButtons{true, false, false}));
    EXPECT_EQ(WizardButtons(emDateAndFrequency, epDate, false, false), (TWizardButtons{true, false, true}));
    EXPECT_EQ(WizardButtons(emAlarm, epAlarmAction, false, true), (TWizardButtons{false, true, true}));
    EXPECT_EQ(WizardButtons(emNotes, epNotes, false, false), (TWizardButtons{false, true, false}));
}

TEST(EventWizard, PageRules)
{
    EXPECT_EQ(EventPageTitle(true, EventPageHint(epFrequency)), "New Event Frequency");
    EXPECT_EQ(EventPageTitle(false, EventPageHint(epDaysNotice)), "Event - Days Notice");

    EXPECT_TRUE(AlarmActionsComplete(false, false, true));
    EXPECT_FALSE(AlarmActionsComplete(true, false, true)) << "a link to run needs its text";
    EXPECT_TRUE(AlarmActionsComplete(true, true, false));
    EXPECT_FALSE(AlarmActionsComplete(false, true, false));

    const TDateTime Day = EncodeDate(2026, 12, 14);
    // The result is the minutes from the second time to the first: 10:00 less 9:30 is 30. A second
    // time an hour after the first would give -60 and is held at 0; 23:00 less 1:00 would give
    // 1320.
    EXPECT_EQ(DefaultCountdown(Day + EncodeTime(10, 0, 0), Day + EncodeTime(9, 30, 0)), 30);
    EXPECT_EQ(DefaultCountdown(Day + EncodeTime(10, 0, 0), Day + EncodeTime(10, 0, 0)), 0);
    EXPECT_EQ(DefaultCountdown(Day + EncodeTime(10, 0, 0), Day + EncodeTime(11, 0, 0)), 0);
    EXPECT_EQ(DefaultCountdown(Day + EncodeTime(23, 0, 0), Day + EncodeTime(1, 0, 0)), 100) << "held to 100";

    // The closing "this event is" has no "due" after it and stays in the singular.
    EXPECT_EQ(ForMultipleEvents("If this event belongs to a group; this event is due; this event is"),
              "If these events belong to a group; these events are due; this event is");
    // The two buttons and the gap of 8 take 66 + 8 + 66 = 140; the 239 left over is halved and
    // rounded down to 119.
    const TCentredPair Pair = CentredButtons(379, 66, 66);
    EXPECT_EQ(Pair.FirstLeft, 119);
    EXPECT_EQ(Pair.SecondLeft, 119 + 66 + 8);
}

TEST(EventWizard, WeeklyDates)
{
    // 2026-12-14 is a Monday; today is Wednesday 2026-12-16.
    const TDateTime Monday = EncodeDate(2026, 12, 14), Today = EncodeDate(2026, 12, 16);
    // Index 0 is Sunday, so the flags set at 1 and 5 are Monday and Friday, and the one at 3 below
    // is Wednesday.
    const std::array<bool, 7> MonFri = {false, true, false, false, false, true, false};
    const std::array<bool, 7> Wed = {false, false, false, true, false, false, false};
    EXPECT_EQ(MoveToCheckedWeekDay(Monday, MonFri, Today), Monday) << "kept: its day is checked";
    EXPECT_EQ(MoveToCheckedWeekDay(Monday, Wed, Today), Today) << "today's day is checked";
    // Tuesday the 15th is unchecked and so is today, the 16th; the next checked day from today is
    // the 18th.
    EXPECT_EQ(MoveToCheckedWeekDay(Monday + 1, MonFri, Today), EncodeDate(2026, 12, 18)) << "the Friday after today";
    // The first argument is the frequency, numbered as in the routes above: 2 is weekly, 1
    // monthly.
    EXPECT_TRUE(DateFitsWeekDays(2, Monday, MonFri));
    EXPECT_FALSE(DateFitsWeekDays(2, Monday + 1, MonFri));
    EXPECT_TRUE(DateFitsWeekDays(1, Monday + 1, MonFri)) << "only a weekly event";
}

} // namespace
