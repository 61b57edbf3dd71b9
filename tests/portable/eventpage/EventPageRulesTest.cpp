// The event page's rules: which events each filter entry shows, the state a
// row is drawn in, the info tip, and what a selection enables.
#include "portable/eventpage/EventPageFakes.h"

using namespace corvale;
using namespace corvale::test;

namespace {

// Each entry is checked from two sides: the rows left in the list after Choose, and the answer
// Shows gives for every event in the document, so the list and the single-event test cannot drift
// apart.
TEST_F(EventPageTest, FilterEntriesAgainstEventStates)
{
    TEventGroup &Work = Group("Work");
    TEventGroup &Home = Group("Home");
    // The two past events are both ungrouped and differ in the cleared mark. That mark keeps
    // pastcleared out of the past due and notice entries, while all events and ungrouped still
    // show it.
    Add("pastdue", Day(2026, 12, 1));
    Add("pastcleared", Day(2026, 12, 2), true);
    Add("today", Day(2026, 12, 10), false, &Work);
    TCustomEvent &Soon = Add("notice", Day(2026, 12, 13), false, &Home);
    Soon.DaysNotice = 3; // 3 days left: due, on the edge
    TCustomEvent &Later = Add("future", Day(2026, 12, 14), false, &Work);
    Later.DaysNotice = 3; // 4 days left
    // Today with a time of day already passed: past due, no longer today's...
    TCustomEvent &Morning = Add("morning", At(2026, 12, 10, 8, 0));
    // Must follow the creation of the groups and come before the first Choose. Work was created
    // before Home, yet Home is listed first: groups stand in name order after the five fixed
    // entries, so entry 5 is Home and entry 6 is Work.
    Page.FillGroupFilter();
    ASSERT_EQ(Filter.Texts(), (std::vector<std::string>{"[All Events]", "[Past Due Events]", "[Current Day Events]",
                                                        "[Events Due for Notice]", "[Ungrouped Events]", "Home",
                                                        "Work"}));
    (void)Morning;

    // Names are expected in event order, not in the order of adding: morning was added last but
    // precedes today, because a timed event sorts before an untimed one of the same day. It also
    // shows under both past due and current day. The notice entry takes in past due and current
    // events besides those inside their notice.
    const struct {
        int Entry;
        std::vector<std::string> Shown;
    } Cases[] = {
        {efAllEvents, {"pastdue", "pastcleared", "morning", "today", "notice", "future"}},
        {efPastDue, {"pastdue", "morning"}},
        {efCurrentDay, {"morning", "today"}},
        {efDueForNotice, {"pastdue", "morning", "today", "notice"}},
        {efUngrouped, {"pastdue", "pastcleared", "morning"}},
        {5, {"notice"}},
        {6, {"today", "future"}},
    };
    for (const auto &C : Cases) {
        Choose(C.Entry);
        EXPECT_EQ(Rows.Names(), C.Shown) << "entry " << C.Entry;
        for (const TCustomEvent *E : *Doc.Events) {
            const bool Listed = std::find(C.Shown.begin(), C.Shown.end(), E->GetName()) != C.Shown.end();
            EXPECT_EQ(Page.Shows(*E), Listed) << "entry " << C.Entry << " " << E->GetName();
            // A group entry passes nothing by the fixed test, only by its own.
            if (C.Entry >= FixedFilterCount) {
                EXPECT_FALSE(Page.EventPassesFilter(*E)) << E->GetName();
            }
        }
    }
    // The loop ends on the two group entries, and choosing them leaves the index at the fixed
    // entry before them. The check therefore depends on the order of the cases.
    EXPECT_EQ(Page.FilterIndex, efUngrouped) << "the last fixed entry chosen is kept";
}

TEST_F(EventPageTest, RowStateFollowsDaysLeftAndNotice)
{
    // AppSettings is shared by all tests, so it is put back at the end. Keep the checks in between
    // as EXPECT: a failing ASSERT would return before the restore.
    const TAppSettings Saved = AppSettings;
    for (int i = 0; i < 5; ++i)
        AppSettings.EventListStyles[static_cast<std::size_t>(i)] = TListItemStyle{100 + i, i == 3, i == 0, false, i == 0};
    // The cases sit on both sides of each boundary, seen from 10 December. The 15th is 5 days off
    // and due with a notice of 5; the 16th is 6 days off and still future. An untimed event today
    // stays current all day, whatever its notice, while one at 8:59 is already past due.
    const struct {
        const char *What;
        TDateTime Date;
        bool Cleared;
        int Notice;
        TEventStatus Status;
    } Cases[] = {
        {"passed, cleared", Day(2026, 12, 9), true, 0, esPastCleared},
        {"passed, not cleared", Day(2026, 12, 9), false, 0, esPastDue},
        {"time of day passed", At(2026, 12, 10, 8, 59), false, 0, esPastDue},
        {"today, 0 days left", Day(2026, 12, 10), false, 5, esCurrentDay},
        {"today, later on", At(2026, 12, 10, 18, 0), false, 0, esCurrentDay},
        {"days left equal to the notice", Day(2026, 12, 15), false, 5, esDueForNotice},
        {"one day beyond the notice", Day(2026, 12, 16), false, 5, esFuture},
        {"tomorrow without notice", Day(2026, 12, 11), false, 0, esFuture},
    };
    for (const auto &C : Cases) {
        auto E = Simple(C.Date, ffYear);
        E->Cleared = C.Cleared;
        E->DaysNotice = static_cast<std::uint16_t>(C.Notice);
        EXPECT_EQ(GetEventStatus(*E), C.Status) << C.What;
        // Compares addresses, not values: the style has to be the settings' own entry at the
        // status's index, and an equal copy would fail.
        EXPECT_EQ(&EventRowStyle(*E), &AppSettings.EventListStyles[C.Status]) << C.What;
    }
    AppSettings = Saved;
}

TEST_F(EventPageTest, RowTexts)
{
    const TAppSettings Saved = AppSettings;
    AppSettings.DateFormat = "m/d/yyyy";
    auto E = Simple(Day(2026, 12, 14), ffYear);
    E->Name = "Dentist";
    // The columns are name, days left (10 to 14 December gives 4) and alarm time. Simple fills
    // AlarmTime too, so the empty last column shows that the Alarm flag decides.
    EXPECT_EQ(EventRowTexts(*E), (TEventRowTexts{"12/14/2026", {"Dentist", "4", ""}, NoImage}));
    E->Alarm = true;
    E->AlarmTime = At(2026, 12, 14, 7, 30);
    E->Cleared = true;
    EXPECT_EQ(EventRowTexts(*E), (TEventRowTexts{"12/14/2026", {"Dentist", "4", "7:30am"}, ClearedEventImage}));
    AppSettings = Saved;
}

// Lines that do not apply are left out entirely, not shown empty: the plain event has no time,
// group, alarm, disposition or notes line.
TEST_F(EventPageTest, InfoTipLines)
{
    TEventGroup &Work = Group("Work");
    auto Plain = Simple(Day(2026, 12, 14), ffYear);
    Plain->Name = "Dentist";
    Plain->DaysNotice = 7;
    // Date and frequency wording is taken from the event itself, so this test pins only where
    // those texts stand in the tip.
    const std::string Long = Plain->GetLongDateStr();
    const std::string Freq = Plain->GetFrequencyStr();
    EXPECT_EQ(EventInfoTip(*Plain), "Event: Dentist\r\nDate: " + Long + "\r\nNotice: 7 days\r\nFrequency: " + Freq +
                                        "\r\nAuto-clear: No");

    auto Full = Simple(At(2026, 12, 14, 15, 45), ffYear);
    Full->Name = "Review";
    Full->Group = &Work;
    Full->AutoClear = true;
    Full->Recurring = false;
    Full->DeleteEvent = true;
    Full->Alarm = true;
    Full->AlarmTime = At(2026, 12, 14, 15, 30);
    Full->PopupAlarmWindow = true;
    Full->AlarmMinutes = 15;
    Full->RunAlarmShortcut = true;
    Full->AlarmShortcut = "https://example.org";
    Full->Notes = "bring slides";
    EXPECT_EQ(EventInfoTip(*Full), "Event: Review\r\nDate: " + Full->GetLongDateStr() +
                                       "\r\nTime: 3:45pm\r\nGroup: Work\r\nNotice: 0 days\r\nFrequency: " +
                                       Full->GetFrequencyStr() +
                                       "\r\nAuto-clear: Yes\r\nAlarm: 3:30pm\r\nAlarm Actions:\r\n   - Popup window with "
                                       "15-minute countdown\r\n   - Execute: https://example.org\r\nDisposition: "
                                       "Delete once passed\r\nNotes: bring slides");

    // A window without a countdown, no link: the actions line stands alone
    // when neither action is set.
    Full->AlarmMinutes = 0;
    Full->RunAlarmShortcut = false;
    // With the notes gone the disposition is the last line, which lets the final check show that
    // the tip does not end in a line break.
    Full->Notes.clear();
    Full->Group = nullptr;
    EXPECT_NE(EventInfoTip(*Full).find("Alarm Actions:\r\n   - Popup window\r\nDisposition"), std::string::npos);
    Full->PopupAlarmWindow = false;
    const std::string Tip = EventInfoTip(*Full);
    EXPECT_NE(Tip.find("Alarm Actions:\r\nDisposition: Delete once passed"), std::string::npos);
    EXPECT_NE(Tip.substr(Tip.size() - 2), "\r\n");
}

TEST(EventCommandsTable, EnablingBySelection)
{
    // There is no fixture here, so this object sets the clock and the locale. It is not used by
    // name but must live until the test ends.
    TNamedDay Today{At(2026, 12, 10, 9, 0)};
    auto Make = [](bool Holiday, bool Recurring, bool Link) {
        auto E = Simple(Day(2026, 12, 14), ffYear);
        // An index of 0 or more marks a predefined holiday, -1 a user's own event.
        E->PredefIndex = Holiday ? 0 : -1;
        E->Recurring = Recurring;
        E->AlarmShortcut = Link ? "notepad.exe" : "";
        return E;
    };
    // Modes 2, 3 and 4 are expected on for every count, even with nothing selected.
    const std::array<bool, 10> AnySelection{false, false, true, true, true, false, false, false, false, false};
    for (int n : {0, 1, 2})
        for (bool Holiday : {false, true})
            for (bool Recurring : {false, true})
                for (bool Link : {false, true}) {
                    auto E = Make(Holiday, Recurring, Link);
                    // The count and the event are passed separately, and the event is null when
                    // the count is 0. With 2 selected, a recurring or linked event must still not
                    // enable roll forward or the link.
                    const TEventCommands C = EventCommandsFor(n, n ? E.get() : nullptr);
                    const std::string What = "n=" + std::to_string(n) + (Holiday ? " holiday" : " user") +
                                             (Recurring ? " recurring" : " once") + (Link ? " link" : "");
                    EXPECT_EQ(C.Edit, n >= 1) << What;
                    EXPECT_EQ(C.Delete, n >= 1) << What;
                    EXPECT_EQ(C.Clear, n >= 1) << What;
                    EXPECT_EQ(C.EditClick, n == 1) << What;
                    EXPECT_EQ(C.Duplicate, n == 1) << What;
                    std::array<bool, 10> Modes = AnySelection;
                    if (n == 1) {
                        Modes[emFull] = Modes[emAlarm] = Modes[emNotes] = true;
                        Modes[emName] = Modes[emDateAndFrequency] = Modes[emTime] = !Holiday;
                        // A disposition can be edited only for a single user event that does not
                        // recur; a holiday or a recurring event leaves it off.
                        Modes[emDisposition] = !Holiday && !Recurring;
                    }
                    EXPECT_EQ(C.EditModes, Modes) << What;
                    EXPECT_EQ(C.RollForward, n == 1 && Recurring) << What;
                    EXPECT_EQ(C.ExecuteLink, n == 1 && Link) << What;
                    EXPECT_EQ(C.ClearCaption, "Mark as &Cleared") << What;
                }
}

TEST(EventCommandsTable, ClearCaptionAndAutoClearCheckFollowTheFirstEvent)
{
    TNamedDay Today{At(2026, 12, 10, 9, 0)};
    auto E = Simple(Day(2026, 12, 14), ffYear);
    E->Cleared = true;
    E->AutoClear = true;
    // The caption offers the opposite of the event's present state, even with two selected.
    // Without an event it falls back to marking as cleared, and the auto-clear check is off.
    EXPECT_EQ(EventCommandsFor(2, E.get()).ClearCaption, "Mark as Non-&cleared");
    EXPECT_TRUE(EventCommandsFor(2, E.get()).AutoClearChecked);
    EXPECT_EQ(EventCommandsFor(0, nullptr).ClearCaption, "Mark as &Cleared");
    EXPECT_FALSE(EventCommandsFor(0, nullptr).AutoClearChecked);
    E->Cleared = false;
    E->AutoClear = false;
    EXPECT_EQ(EventCommandsFor(1, E.get()).ClearCaption, "Mark as &Cleared");
    EXPECT_FALSE(EventCommandsFor(1, E.get()).AutoClearChecked);
}

} // namespace
