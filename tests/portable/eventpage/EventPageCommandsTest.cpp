// The event page's commands against a document: filling, inserting, editing,
// clearing, rolling forward and deleting keep every row with its event and
// every event of the filter with its row; the group entries follow the
// document's groups.
#include "portable/eventpage/EventPageFakes.h"

using namespace corvale;
using namespace corvale::test;

namespace {

// Every row shows an event of the document, and every event the filter shows
// has exactly one row (after a fill, or under "[All Events]").
void ExpectRowsInStep(const TEventPageRules &Page, const FakeRows &Rows, const TCVStream &Doc, bool EveryShownEvent)
{
    for (TCustomEvent *E : Rows.Events) {
        EXPECT_GE(Doc.Events->IndexOf(E), 0) << "a row without its event";
    }
    if (!EveryShownEvent)
        return;
    for (TCustomEvent *E : *Doc.Events) {
        // Counting to exactly 1 catches a shown event that was left out as well as one that was
        // inserted twice.
        if (Page.Shows(*E)) {
            EXPECT_EQ(std::count(Rows.Events.begin(), Rows.Events.end(), E), 1) << E->GetName();
        }
    }
}

TEST_F(EventPageTest, FillSelectsFirstRowNotClearedEarlierAndScrollsItToTheTop)
{
    Add("a", Day(2026, 12, 1), true);
    Add("b", Day(2026, 12, 2), true);
    Add("c", Day(2026, 12, 3));
    Add("d", Day(2026, 12, 20));
    EXPECT_TRUE(Page.FillEventList()) << "c is past due: due for notice";
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Rows 0 and 1 hold cleared events, so the selection lands on row 2, "c", the first one still
    // open.
    EXPECT_EQ(Rows.NextSelected(0), 2);
    EXPECT_EQ(Rows.SelectedCount(), 1);
    EXPECT_EQ(Rows.Top, 2);
    EXPECT_EQ(Rows.Focused, 2);
    // A depth of 0 means that each BeginUpdate of the fill was matched by an EndUpdate; a real
    // list left inside an update would stop repainting.
    EXPECT_EQ(Rows.Depth, 0);
    EXPECT_TRUE(Host.Commands.EditClick);
}

TEST_F(EventPageTest, FillWithEveryRowClearedEarlierSelectsTheLast)
{
    Add("a", Day(2026, 12, 1), true);
    Add("b", Day(2026, 12, 2), true);
    Page.FillEventList();
    EXPECT_EQ(Rows.NextSelected(0), 1);
    EXPECT_EQ(Rows.Top, 1);
}

TEST_F(EventPageTest, FillOfAnEmptyOrFilteredOutListScrollsNowhere)
{
    Page.FillEventList();
    EXPECT_EQ(Rows.RowCount(), 0);
    // The fake starts Top and Focused at -1, so -1 here means the page never asked for a row that
    // does not exist.
    EXPECT_EQ(Rows.Top, -1);
    EXPECT_EQ(Rows.Focused, -1);
    EXPECT_FALSE(Host.Commands.Edit);

    // Add touches the document alone; the rows are filled when Choose reports the new filter
    // entry. The 20th lies after today, the 10th, so nothing is past due.
    Add("future", Day(2026, 12, 20));
    Choose(efPastDue);
    EXPECT_EQ(Rows.RowCount(), 0);
    EXPECT_EQ(Rows.Top, -1);
    EXPECT_EQ(Rows.Focused, -1);
}

TEST_F(EventPageTest, DueForNoticeIsSeenWhateverTheFilterShows)
{
    TEventGroup &Work = Group("Work");
    TCustomEvent &Soon = Add("soon", Day(2026, 12, 12));
    // Five days' notice before the 12th begins on the 7th, so on the 10th this event is due for
    // notice although its date is still to come.
    Soon.DaysNotice = 5;
    Add("work", Day(2026, 12, 30), false, &Work);
    Page.FillGroupFilter();
    Choose(efPastDue);
    // Neither filter chosen here shows "soon", yet the flag stays true: it has to be worked out
    // over the document's events, not over the rows.
    EXPECT_TRUE(Page.EventsDueForNotice);
    Choose(FixedFilterCount); // Work
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"work"}));
    EXPECT_TRUE(Page.EventsDueForNotice);
}

TEST_F(EventPageTest, InsertionRow)
{
    Add("b", Day(2026, 12, 5));
    Add("d", Day(2026, 12, 20));
    Add("f", Day(2026, 12, 28));
    // Today is the 10th, so under past due only "b" has a row. An "x" on the 6th goes in after it
    // at row 1; one on the 17th joins the document but gets no row, hence -1.
    const struct {
        int Entry;
        TDateTime Date;
        int Row; // -1: not shown
        std::vector<std::string> Rows;
    } Cases[] = {
        {efAllEvents, Day(2026, 12, 1), 0, {"x", "b", "d", "f"}},
        {efAllEvents, Day(2026, 12, 21), 2, {"b", "d", "x", "f"}},
        {efAllEvents, Day(2026, 12, 31), 3, {"b", "d", "f", "x"}},
        // Ungrouped shows all of them too, found by order rather than index.
        {efUngrouped, Day(2026, 12, 21), 2, {"b", "d", "x", "f"}},
        {efPastDue, Day(2026, 12, 6), 1, {"b", "x"}},
        {efPastDue, Day(2026, 12, 17), -1, {"b"}},
    };
    for (const auto &C : Cases) {
        Choose(C.Entry);
        Host.Log.clear();
        auto E = Simple(C.Date, ffYear);
        E->Name = "x";
        // The reference is taken before release() hands the event over; it is needed afterwards to
        // find the event in the document again.
        TCustomEvent &X = *E;
        Page.InsertEventItem(*E.release());
        EXPECT_EQ(Rows.Names(), C.Rows) << C.Entry;
        // The next event is worked out anew even when the filter hides the new one, since it may
        // still be the next to come.
        EXPECT_EQ(Host.Log, (std::vector<std::string>{"reset next"}));
        if (C.Row >= 0) {
            EXPECT_EQ(Rows.NextSelected(0), C.Row);
            EXPECT_EQ(Rows.SelectedCount(), 1);
            EXPECT_EQ(Rows.Focused, C.Row);
            EXPECT_EQ(Rows.Visible, C.Row);
        }
        ExpectRowsInStep(Page, Rows, Doc, true);
        // Taking "x" out again gives the following case the same three events. Its row is left
        // behind until the next Choose refills the list, so the rows must not be read in between.
        Doc.Events->Delete(Doc.Events->IndexOf(&X));
    }
}

TEST_F(EventPageTest, AddingWhilePastDueIsShownAddsToTheDocumentOnly)
{
    Add("old", Day(2026, 12, 1));
    Choose(efPastDue);
    Dialogs.OnNewEvent = [](const TCustomEvent *) {
        auto E = Simple(Day(2026, 12, 17), ffYear);
        E->Name = "next week";
        return E;
    };
    Host.Log.clear();
    Page.AddEvent(false);
    // The 17th is not past due, so the new event stands in the document's list while the rows
    // remain as they were.
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"old", "next week"}));
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"old"}));
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"reset next"}));
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(EventPageTest, AddingLinksTheGroupAndTodaysLaterAlarm)
{
    TEventGroup &Work = Group("Work");
    Page.FillGroupFilter();
    Choose(FixedFilterCount);
    TCustomEvent &First = Add("first", Day(2026, 12, 14), false, &Work);
    Page.FillEventList();
    // AddEvent(true) takes the selected row's event as its template, so a row has to be selected
    // first.
    Rows.Select({0});
    Dialogs.OnNewEvent = [&](const TCustomEvent *Template) {
        EXPECT_EQ(Template, &First);
        // The clock stands at 9:00 on the 10th. An alarm at 16:00 the same day is still ahead,
        // which is what puts the new event in the alarm list.
        auto E = Simple(At(2026, 12, 10, 17, 0), ffYear);
        E->Name = "copy";
        E->Alarm = true;
        E->AlarmTime = At(2026, 12, 10, 16, 0);
        E->Group = Doc.Groups->FindOrAdd("Alpha"); // a new group, before Work
        return E;
    };
    Page.AddEvent(true);
    EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"new event from first"}));
    ASSERT_EQ(Alarms.Count(), 1);
    EXPECT_EQ(Alarms.GetItem(0)->Name, "copy");
    // Alpha sorts before Work and is therefore item 0. The dialog only set the event's Group
    // pointer; the count of 1 shows that the page also entered the event in the group's own list.
    EXPECT_EQ(Doc.Groups->GetItem(0)->Count(), 1);
    // The Work entry moved down one place and stays selected.
    EXPECT_EQ(Filter.Texts().back(), "Work");
    EXPECT_EQ(Filter.Index, FixedFilterCount + 1);
    // PreviousFilter has to move with the entry: it tells the page which group is being left at
    // the next change of filter, and a stale index would point at Alpha.
    EXPECT_EQ(Page.PreviousFilter, FixedFilterCount + 1);
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"first"}));

    // Cancelled: nothing changes.
    Doc.Modified = false;
    Dialogs.OnNewEvent = nullptr;
    Page.AddEvent(false);
    EXPECT_EQ(Doc.Events->Count(), 2);
    EXPECT_FALSE(Doc.Modified);
}

// The new row is selected inside the list's update, when the list tells
// nobody: the commands must follow it all the same.
TEST_F(EventPageTest, TheCommandsFollowTheNewRowAfterAddAndDuplicate)
{
    Page.FillEventList();
    ASSERT_FALSE(Host.Commands.Edit);
    Dialogs.OnNewEvent = [](const TCustomEvent *Template) {
        auto E = Simple(Day(2026, 12, 17), ffYear);
        E->Name = Template ? "copy of " + Template->Name : "first";
        return E;
    };
    Page.AddEvent(false); // into the empty list
    ASSERT_EQ(Rows.Names(), (std::vector<std::string>{"first"}));
    ASSERT_EQ(Rows.SelectedCount(), 1);
    // The commands the host was last given are compared with those worked out afresh for one
    // selected row, so a missing update after the insertion shows up here.
    EXPECT_EQ(Host.Commands, EventCommandsFor(1, Rows.RowEvent(0)));
    EXPECT_TRUE(Host.Commands.Edit && Host.Commands.Delete && Host.Commands.Clear && Host.Commands.Duplicate);

    Page.AddEvent(true);
    ASSERT_EQ(Rows.Names(), (std::vector<std::string>{"first", "copy of first"}));
    EXPECT_EQ(Page.SelectedEvent()->Name, "copy of first");
    EXPECT_EQ(Host.Commands, EventCommandsFor(1, Page.SelectedEvent()));

    // Two rows selected, then a new event: one row again.
    Rows.Select({0, 1});
    // Selecting in the fake tells nobody, so the test reports the change itself, as the real list
    // would.
    Page.SelectionChanged();
    ASSERT_FALSE(Host.Commands.Duplicate);
    Page.AddEvent(false);
    ASSERT_EQ(Rows.SelectedCount(), 1);
    EXPECT_TRUE(Host.Commands.Duplicate);
    EXPECT_TRUE(Host.Commands.EditModes[emFull]);
}

TEST_F(EventPageTest, RefreshGroupFilterFollowsTheSelectedGroup)
{
    TEventGroup &B = Group("B");
    Group("D");
    Page.FillGroupFilter();
    // With five fixed entries B starts at 5 and D at 6. Adding A gives A 5, B 6, D 7, so a
    // selected D goes from 6 to 7. E then goes in at 8, behind the selected entry 5, which stays.
    // C shifts later groups but not a fixed entry.
    const struct {
        int Selected;
        const char *NewGroup;
        int Expected;
    } Cases[] = {
        {6, "A", 7},  // D moves down behind A
        {5, "E", 5},  // B stays, E goes after D
        {efPastDue, "C", efPastDue},
    };
    for (const auto &C : Cases) {
        // The index is set without FilterChanged, so the refresh has to read the selection from
        // the box and bring PreviousFilter into line with it.
        Filter.Index = C.Selected;
        Doc.Groups->FindOrAdd(C.NewGroup);
        Page.RefreshGroupFilter();
        EXPECT_EQ(Filter.ItemCount(), FixedFilterCount + Doc.Groups->Count());
        EXPECT_EQ(Filter.Index, C.Expected) << C.NewGroup;
        EXPECT_EQ(Page.PreviousFilter, C.Expected) << C.NewGroup;
        if (C.Expected >= FixedFilterCount) {
            EXPECT_NE(Filter.ItemGroup(C.Expected), nullptr);
        }
    }
    EXPECT_EQ(Filter.ItemGroup(FixedFilterCount + 1), &B);
    // No group added: nothing is refilled.
    Filter.Index = 6;
    // The 2 is a marker that differs from the selected 6: a refill would overwrite it with 6, so
    // finding it unchanged proves that the refresh returned early.
    Page.PreviousFilter = 2;
    Page.RefreshGroupFilter();
    EXPECT_EQ(Page.PreviousFilter, 2);
}

TEST_F(EventPageTest, LeavingAnEmptiedGroupRemovesIt)
{
    TEventGroup &A = Group("A");
    TEventGroup &B = Group("B");
    Group("C");
    Add("a", Day(2026, 12, 14), false, &A);
    Add("b", Day(2026, 12, 15), false, &B);
    Page.FillGroupFilter();
    // Leaving a group that still has events keeps it.
    Choose(6); // B
    Choose(5); // A
    EXPECT_EQ(Doc.Groups->Count(), 3);
    EXPECT_FALSE(Doc.Modified);

    Choose(6); // B
    Rows.Select({0});
    Prompts.Answer(mrYes);
    Page.DeleteEvents();
    EXPECT_EQ(B.Count(), 0);
    EXPECT_EQ(Doc.Groups->Count(), 3) << "an emptied group stays until the filter leaves it";
    // Deleting the event set the flag already; it is lowered so that the check at the end sees the
    // removal of the group alone.
    Doc.Modified = false;
    Choose(7); // C, after B: one place up once B is gone
    EXPECT_EQ(Doc.Groups->Count(), 2);
    EXPECT_EQ(Filter.Texts().back(), "C");
    // The box was set to 7, but B's entry at 6 goes away during the change, so C ends at 6. The
    // selection and PreviousFilter must both follow, or the next change would treat the wrong
    // entry as the one left.
    EXPECT_EQ(Filter.Index, 6);
    EXPECT_EQ(Filter.ItemGroup(6)->Name, "C");
    EXPECT_EQ(Page.PreviousFilter, 6);
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(EventPageTest, LeavingAnEmptiedGroupForAnEarlierEntry)
{
    TEventGroup &A = Group("A");
    Group("B");
    Add("a", Day(2026, 12, 14), false, &A);
    Page.FillGroupFilter();
    Choose(6); // B, empty from the start
    Choose(efCurrentDay);
    EXPECT_EQ(Doc.Groups->Count(), 1);
    // The chosen entry stands before the removed one, so unlike in the test above its index must
    // not be lowered.
    EXPECT_EQ(Filter.Index, efCurrentDay);
    EXPECT_EQ(Page.FilterIndex, efCurrentDay);
    EXPECT_EQ(Filter.ItemCount(), FixedFilterCount + 1);
}

TEST_F(EventPageTest, DeletingTwoRows)
{
    Add("a", Day(2026, 12, 1));
    TCustomEvent &B = Add("b", At(2026, 12, 10, 18, 0));
    B.Alarm = true;
    B.AlarmTime = At(2026, 12, 10, 17, 0);
    Add("c", Day(2026, 12, 20));
    // Add does not touch the alarm list, so the pending alarm is entered by hand; the deletion has
    // to take it out, or the list would keep a pointer to a deleted event.
    Alarms.AddSorted(&B);
    Page.FillEventList();
    Rows.Select({0, 1});

    Prompts.Answer(mrNo);
    Page.DeleteEvents();
    EXPECT_EQ(Doc.Events->Count(), 3);
    EXPECT_FALSE(Doc.Modified);

    // Answering No left both rows selected, so the second call asks about the same two events.
    Prompts.Answer(mrYes);
    Host.Log.clear();
    Page.DeleteEvents();
    EXPECT_EQ(Prompts.Records().back(),
              RecordedPrompt::Message("Delete selected events?", TMessageKind::mtConfirmation, mbYesNo, 0,
                                      Host.Owner()));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Alarms.Count(), 0);
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"reset next"}));
    // No row is selected once the two are gone, so the commands that need a row are off until "c"
    // is selected.
    EXPECT_FALSE(Host.Commands.Edit);

    Rows.Select({0});
    Prompts.Answer(mrYes);
    Page.DeleteEvents();
    EXPECT_EQ(Prompts.Records().back().Text, "Delete selected event?");
    EXPECT_EQ(Doc.Events->Count(), 0);
}

TEST_F(EventPageTest, DeletingFindsAnEventThatMovedAboveItsRow)
{
    // A group lists its events in the order they joined it; a rollover moves
    // dates without moving them in their group, so a group's rows can stand
    // below their events' places in the event list.
    TEventGroup &G = Group("G");
    TCustomEvent &Late = Add("late", Day(2026, 12, 1), false, &G);
    Add("early", Day(2026, 12, 3), false, &G);
    Page.FillGroupFilter();
    Choose(FixedFilterCount);
    ASSERT_EQ(Rows.Names(), (std::vector<std::string>{"late", "early"}));
    // The new date moves "late" behind "early" in the event list, while the group and its rows
    // keep their order. Row 1 now belongs to list place 0, so a search that started at the row's
    // number and went down would miss it.
    Late.EventDate = Late.AlarmTime = Day(2026, 12, 24);
    Doc.Events->Sort();
    ASSERT_EQ(ListNames(), (std::vector<std::string>{"early", "late"}));

    Rows.Select({1}); // "early": row 1, but now first in the list
    Prompts.Answer(mrYes);
    Page.DeleteEvents();
    Rows.Select({0});
    Prompts.Answer(mrYes);
    Page.DeleteEvents();
    EXPECT_EQ(Doc.Events->Count(), 0);
    EXPECT_EQ(Rows.RowCount(), 0);
    EXPECT_EQ(G.Count(), 0);
}

TEST_F(EventPageTest, FullEditMovingTheRowOutOfTheGroupFilterDeletesItsOwnRow)
{
    TEventGroup &Work = Group("Work");
    TEventGroup &Home = Group("Home");
    TCustomEvent &A = Add("a", Day(2026, 12, 14), false, &Work);
    Add("b", Day(2026, 12, 15), false, &Work);
    Page.FillGroupFilter();
    // Home sorts before Work, so Work is the second group entry although it was created first.
    Choose(FixedFilterCount + 1); // Work
    ASSERT_EQ(Rows.Names(), (std::vector<std::string>{"a", "b"}));
    Rows.Select({0});
    Dialogs.OnEditEvent = [&](TCustomEvent &E, TEventEditMode, bool Multiple) {
        EXPECT_FALSE(Multiple);
        // The dialog only sets the pointer. Taking the event out of Work's list and entering it in
        // Home's is the page's part, checked by the two IndexOf calls below.
        E.Group = &Home;
        // Moving "a" to the 22nd also puts it behind "b" in the event list. Its row is still 0
        // while its new list place is 1, so deleting by the new place would take away b's row.
        E.EventDate = E.AlarmTime = Day(2026, 12, 22);
        return true;
    };
    Page.EditEvent(emFull);
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"b"})) << "b's row must stay";
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(A.Group, &Home);
    EXPECT_EQ(Home.IndexOf(&A), 0);
    EXPECT_EQ(Work.IndexOf(&A), -1);
    EXPECT_TRUE(Doc.Modified);
    ExpectRowsInStep(Page, Rows, Doc, true);
}

TEST_F(EventPageTest, GroupEditOfSeveralRowsCarriesGroupAndNoticeToEach)
{
    TEventGroup &Work = Group("Work");
    TCustomEvent &A = Add("a", Day(2026, 12, 14));
    TCustomEvent &B = Add("b", Day(2026, 12, 15));
    Add("c", Day(2026, 12, 16));
    Page.FillGroupFilter();
    Choose(efUngrouped);
    Rows.Select({0, 1});
    Dialogs.OnEditEvent = [&](TCustomEvent &E, TEventEditMode Mode, bool Multiple) {
        EXPECT_EQ(Mode, emGroup);
        EXPECT_TRUE(Multiple);
        E.Group = &Work;
        E.DaysNotice = 9;
        return true;
    };
    // Once "a" has a group it leaves the ungrouped rows and "b" slides from row 1 to row 0 in the
    // middle of the command; "b" must still be reached and get both values.
    Page.EditEvent(emGroup);
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(A.Group, &Work);
    EXPECT_EQ(B.Group, &Work);
    EXPECT_EQ(B.DaysNotice, 9) << "a row removed for its group still gets the notice";
    EXPECT_EQ(Work.Count(), 2);
}

// "b" today at 18:00 with its alarm at 17:00 (pending), "a" tomorrow; b's row selected.
class EditingTest : public EventPageTest {
protected:
    TCustomEvent &TodaysAlarmFirst()
    {
        // "a" is added first but falls on the 11th, so "b", on the 10th, sorts before it and is
        // the event at row 0.
        Add("a", Day(2026, 12, 11));
        TCustomEvent &B = Add("b", At(2026, 12, 10, 18, 0));
        B.Alarm = true;
        B.AlarmTime = At(2026, 12, 10, 17, 0);
        Alarms.AddSorted(&B);
        Page.FillEventList();
        Rows.Select({0});
        return B;
    }
};

TEST_F(EditingTest, EditingNotesKeepsTheRowAndTheAlarm)
{
    TCustomEvent &B = TodaysAlarmFirst();
    ASSERT_EQ(Rows.RowEvent(0), &B);
    // With "b" as the host's next event, a change to its notes refreshes the tray hint. The date
    // is unchanged, so the next event is not worked out again.
    Host.Next = &B;
    Dialogs.OnEditEvent = [](TCustomEvent &E, TEventEditMode, bool) {
        E.Notes = "changed";
        return true;
    };
    Host.Log.clear();
    Page.EditEvent(emNotes);
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"b", "a"}));
    // One update and the same order: the row is redrawn in place.
    EXPECT_EQ(Rows.Updates, 1);
    EXPECT_EQ(Alarms.Count(), 1);
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"tray hint"}));
    EXPECT_TRUE(Doc.Modified);

    // Cancelled: nothing.
    Doc.Modified = false;
    Dialogs.OnEditEvent = nullptr;
    Page.EditEvent(emNotes);
    EXPECT_FALSE(Doc.Modified);
}

TEST_F(EditingTest, EditingTheDateMovesTheRowAndTheAlarm)
{
    TodaysAlarmFirst();
    Dialogs.OnEditEvent = [](TCustomEvent &E, TEventEditMode, bool) {
        // The 12th is after a's 11th, so b's row goes from 0 to 1, and the selection goes with it.
        // The second edit below relies on that, as it works on the selected row.
        E.EventDate = At(2026, 12, 12, 18, 0);
        E.AlarmTime = At(2026, 12, 12, 17, 0);
        return true;
    };
    Page.EditEvent(emDateAndFrequency);
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Rows.NextSelected(0), 1);
    EXPECT_EQ(Alarms.Count(), 0) << "no longer today's";

    // Back to today, later than now: in the alarm list again.
    Dialogs.OnEditEvent = [](TCustomEvent &E, TEventEditMode, bool) {
        E.EventDate = At(2026, 12, 10, 20, 0);
        E.AlarmTime = At(2026, 12, 10, 19, 0);
        return true;
    };
    Page.EditEvent(emAlarm);
    EXPECT_EQ(Alarms.Count(), 1);
    ExpectRowsInStep(Page, Rows, Doc, true);
}

TEST_F(EventPageTest, ClearingFollowsTheFirstSelectedRow)
{
    Add("a", Day(2026, 12, 11), true);
    TCustomEvent &B = Add("b", Day(2026, 12, 12));
    Page.FillEventList();
    Rows.Select({0, 1});
    Host.Log.clear();
    // The first row decides for all: "a" is cleared, so both become not cleared. "b" was so
    // already but is updated too, hence two updates. The second call finds "a" not cleared and
    // marks both.
    Page.ClearEvents();
    EXPECT_FALSE(Rows.RowEvent(0)->Cleared);
    EXPECT_FALSE(B.Cleared);
    EXPECT_EQ(Rows.Updates, 2);
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"reset next"}));
    EXPECT_EQ(Host.Commands.ClearCaption, "Mark as &Cleared");
    Page.ClearEvents();
    EXPECT_TRUE(B.Cleared);
    EXPECT_EQ(Host.Commands.ClearCaption, "Mark as Non-&cleared");
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(EventPageTest, AutoClearFollowsTheFirstSelectedRow)
{
    TCustomEvent &A = Add("a", Day(2026, 12, 11));
    TCustomEvent &B = Add("b", Day(2026, 12, 12));
    B.AutoClear = true;
    Page.FillEventList();
    Rows.Select({0, 1});
    // The new value is the opposite of a's, so it is true for both. Switching each row by itself
    // would have turned b's off.
    Page.EditEvent(emAutoClear);
    EXPECT_TRUE(A.AutoClear);
    EXPECT_TRUE(B.AutoClear);
    EXPECT_TRUE(Host.Commands.AutoClearChecked);
    EXPECT_TRUE(Dialogs.Log.empty()) << "no wizard";
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(EventPageTest, RollingForward)
{
    TCustomEvent &A = Add("a", Day(2026, 12, 1)); // monthly below
    A.FreqFactor = ffMonth;
    Add("b", Day(2026, 12, 15));
    Page.FillEventList();
    Rows.Select({0});
    // One step of a month takes the 1st of December to the 1st of January, past b's 15th, so the
    // two rows change places.
    Page.RollForwardEvent(false);
    EXPECT_EQ(A.EventDate, Day(2027, 1, 1));
    EXPECT_EQ(Rows.Names(), (std::vector<std::string>{"b", "a"}));

    // To date: a past event comes to its first date from today.
    A.EventDate = A.AlarmTime = Day(2026, 10, 1);
    // The date was changed behind the page's back, so the list is sorted and the rows refilled
    // before the command runs.
    Doc.Events->Sort();
    Page.FillEventList();
    Rows.Select({0});
    Page.RollForwardEvent(true);
    EXPECT_EQ(A.EventDate, Day(2027, 1, 1));
    ExpectRowsInStep(Page, Rows, Doc, true);
}

TEST_F(EventPageTest, KeysAndDoubleClick)
{
    Add("a", Day(2026, 12, 11));
    Add("b", Day(2026, 12, 12));
    const struct {
        unsigned Key; // 0: double click
        std::initializer_list<int> Selection;
        std::vector<std::string> Dialogs;
        int Prompts;
    } Cases[] = {
        {vkReturn, {0}, {"edit a mode 0"}, 0},
        {vkReturn, {0, 1}, {}, 0}, // the button's own click needs one row
        {vkReturn, {}, {}, 0},
        {0, {1}, {"edit b mode 0"}, 0},
        {0, {}, {}, 0},
        {vkInsert, {}, {"new event"}, 0},
        {vkDelete, {0}, {}, 1},
        {vkDelete, {}, {}, 0},
    };
    for (const auto &C : Cases) {
        // A fill makes a selection of its own, which Select then replaces, so a case does not
        // inherit anything from the one before.
        Page.FillEventList();
        Rows.Select(C.Selection);
        Dialogs.Log.clear();
        Prompts.Clear();
        // An answer is queued just for the case that prompts, and it is No, so "a" and "b" are
        // still there for the cases after it.
        if (C.Prompts)
            Prompts.Answer(mrNo);
        if (C.Key)
            EXPECT_TRUE(Page.KeyDown(C.Key));
        else
            Page.DoubleClick();
        EXPECT_EQ(Dialogs.Log, C.Dialogs) << C.Key;
        EXPECT_EQ(static_cast<int>(Prompts.Records().size()), C.Prompts) << C.Key;
    }
    Rows.Select({0});
    EXPECT_TRUE(Page.KeyDown(vkSpace));
    EXPECT_TRUE(Rows.RowEvent(0)->Cleared);
    Rows.ClearSelection();
    // With nothing selected there is no first row to take the state from; asking the fake for row
    // -1 would throw.
    Page.KeyDown(vkSpace);
    EXPECT_FALSE(Page.KeyDown('A'));
}

TEST_F(EventPageTest, ExportFindAndLink)
{
    // The document is still empty, so both commands give a message and no dialog opens.
    Page.ExportEvents();
    Page.FindEvent();
    EXPECT_EQ(Prompts.Texts(), (std::vector<std::string>{"No event to export!", "No events to find!"}));
    TCustomEvent &A = Add("a", Day(2026, 12, 11));
    A.AlarmShortcut = "https://example.org";
    Page.FillEventList();
    Rows.Select({0});
    Page.ExportEvents();
    Page.FindEvent();
    // There is no search string yet, so searching again opens the find dialog, the second "find"
    // in the log. With a string set, true searches backwards and false forwards.
    Page.FindEventAgain(true);
    Dialogs.SearchString = true;
    Page.FindEventAgain(true);
    Page.FindEventAgain(false);
    // Off the events page neither find command does anything, so the log ends at "find next".
    Host.Active = false;
    Page.FindEvent();
    Page.FindEventAgain(false);
    EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"export 0", "find", "find", "find previous", "find next"}));
    Host.Log.clear();
    Page.ExecuteLink();
    Page.RefreshList();
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"open https://example.org", "day refresh timed"}));
}

} // namespace
