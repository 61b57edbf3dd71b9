/*
 * Works out what the events page shows and carries out its commands on the document's events,
 * reaching rows, filter box, dialogs and the rest of the window through interfaces. The selected
 * filter entry decides which events get a row; a fill builds all the rows anew, while the commands
 * change single rows in step with the event list. An edit or a roll forward ends in
 * UpdateEditedEvent, which refreshes the row in place or takes the event out and has
 * InsertEventItem sort it in again. Rows and filter entries hold plain pointers into the document,
 * so they must be dropped before it is freed. After a change of rows or selection,
 * SelectionChanged works out the enabled commands again.
 */
#include "app/logic/EventPage.h"

#include "model/Clock.h"
#include "model/FileUnit.h"
#include "platform/StartupTrace.h"

#include <algorithm>

namespace corvale {

// The sub-items are name, days left and alarm time, in that order. The alarm time stays empty
// while Alarm is off, whatever AlarmTime still holds.
TEventRowTexts EventRowTexts(const TCustomEvent &E)
{
    TEventRowTexts T;
    T.Caption = E.GetDateStr();
    T.SubItems = {E.GetDisplayName(), E.GetDaysLeftStr(), E.Alarm ? E.GetAlarmTimeStr() : std::string()};
    T.Image = E.Cleared ? ClearedEventImage : NoImage;
    return T;
}

const TListItemStyle &EventRowStyle(const TCustomEvent &E)
{
    return AppSettings.EventListStyles[GetEventStatus(E)];
}

std::string EventInfoTip(const TCustomEvent &E)
{
    std::vector<std::string> Lines;
    Lines.push_back("Event: " + E.GetName());
    Lines.push_back("Date: " + E.GetLongDateStr());
    if (E.HasTime())
        Lines.push_back("Time: " + E.GetTimeStr());
    if (E.Group)
        Lines.push_back("Group: " + E.Group->Name);
    Lines.push_back("Notice: " + E.GetDaysNoticeStr() + " days");
    Lines.push_back("Frequency: " + E.GetFrequencyStr());
    Lines.push_back("Auto-clear: " + E.GetAutoClearStr());
    if (E.Alarm) {
        Lines.push_back("Alarm: " + E.GetAlarmTimeStr());
        Lines.push_back("Alarm Actions:");
        if (E.PopupAlarmWindow) {
            std::string Line = "   - Popup window";
            // Zero minutes means no countdown, so the line then ends after "Popup window".
            if (E.AlarmMinutes != 0)
                Line += " with " + E.GetAlarmMinutesStr() + "-minute countdown";
            Lines.push_back(Line);
        }
        if (E.RunAlarmShortcut)
            Lines.push_back("   - Execute: " + E.AlarmShortcut);
    }
    // A recurring event shows no disposition, just as EventCommandsFor offers emDisposition for
    // non-recurring events only.
    if (!E.Recurring)
        Lines.push_back("Disposition: " + E.GetDispositionStr());
    if (!E.Notes.empty())
        Lines.push_back("Notes: " + E.Notes);
    std::string Tip;
    for (const std::string &Line : Lines) {
        // The separator goes before each line but the first, so the tip neither starts nor ends
        // with a line break. The test works because the first line always holds at least "Event:
        // ".
        if (!Tip.empty())
            Tip += "\r\n";
        Tip += Line;
    }
    return Tip;
}

TEventCommands EventCommandsFor(int Selected, const TCustomEvent *E)
{
    TEventCommands C;
    // Both the count and the pointer are tested, so a null E turns off every command that would
    // read the event.
    const bool Any = Selected >= 1 && E;
    const bool One = Selected == 1 && E;
    // Name, date and time can be edited only for an event whose PredefIndex is negative.
    const bool User = One && E->PredefIndex < 0;
    C.Edit = C.Delete = C.Clear = Any;
    C.AutoClearChecked = Any && E->AutoClear;
    C.EditClick = One;
    C.Duplicate = One;
    C.EditModes[emFull] = C.EditModes[emAlarm] = C.EditModes[emNotes] = One;
    C.EditModes[emName] = C.EditModes[emDateAndFrequency] = C.EditModes[emTime] = User;
    C.EditModes[emDisposition] = User && !E->Recurring;
    // These three modes stay on for any selection, even an empty one: they can apply to several
    // events at once, and EditEvent and ToggleAutoClear return by themselves when nothing is
    // selected.
    C.EditModes[emGroup] = C.EditModes[emDaysNotice] = C.EditModes[emAutoClear] = true;
    C.RollForward = One && E->Recurring;
    C.ExecuteLink = One && !E->AlarmShortcut.empty();
    // C.Clear is true only with a non-null E, so it guards the read of Cleared. The caption
    // follows the first selected event, the same one whose state ClearEvents inverts for the whole
    // selection.
    C.ClearCaption = C.Clear && E->Cleared ? "Mark as Non-&cleared" : "Mark as &Cleared";
    return C;
}

// ---- filter ------------------------------------------------------------------

TEventList &TEventPageRules::Events() const { return *FDocument->Events; }
// Like Events(), this dereferences FDocument without a test, so a caller must already know that a
// document is set.
TEventGroupList &TEventPageRules::Groups() const { return *FDocument->Groups; }

void TEventPageRules::MarkModified()
{
    if (FDocument)
        FDocument->Modified = true;
}

// Null for a fixed entry and also for index -1, when nothing is chosen in the box.
TEventGroup *TEventPageRules::SelectedGroupEntry() const
{
    const int Index = FFilter.ItemIndex();
    return Index >= FixedFilterCount ? FFilter.ItemGroup(Index) : nullptr;
}

namespace {

// Whether the fixed filter entry Entry shows E (a group entry shows nothing
// here).
bool PassesFixedFilter(int Entry, const TCustomEvent &E)
{
    switch (Entry) {
    case efAllEvents:
        return true;
    case efPastDue:
        return E.IsPastDue();
    case efCurrentDay:
        return E.IsCurrentDay();
    case efDueForNotice:
        return E.IsDueForNotice();
    case efUngrouped:
        return E.Group == nullptr;
    default:
        return false;
    }
}

} // namespace

bool TEventPageRules::EventPassesFilter(const TCustomEvent &E) const
{
    return PassesFixedFilter(FFilter.ItemIndex(), E);
}

// The test for a null group matters: with a fixed entry selected SelectedGroupEntry() is null too,
// and without the test every ungrouped event would match it.
bool TEventPageRules::EventInGroupFilter(const TCustomEvent &E) const
{
    return E.Group && E.Group == SelectedGroupEntry();
}

// The texts must stand in the order of TEventFilter, because an entry's index in the box is used
// directly as the filter value.
void TEventPageRules::FillFixedFilters()
{
    for (const char *Text : FixedFilterTexts)
        FFilter.AddItem(Text, nullptr);
}

// The fixed entry is selected before the group entries are replaced, so the selection never rests
// on an entry being deleted. PreviousFilter is set as well; otherwise the next FilterChanged could
// take an old group index for a group of the new document. The rows are not filled here.
void TEventPageRules::ResetFilter(bool AllEvents)
{
    if (AllEvents)
        FilterIndex = efAllEvents;
    FFilter.SetItemIndex(FilterIndex);
    PreviousFilter = FilterIndex;
    FillGroupFilter();
}

void TEventPageRules::FillGroupFilter()
{
    // Entries move up after each deletion, so the same index is deleted until only the fixed ones
    // remain: with 8 entries, index 5 is deleted three times.
    while (FFilter.ItemCount() > FixedFilterCount)
        FFilter.DeleteItem(FixedFilterCount);
    if (!FDocument)
        return;
    for (TEventGroup *G : Groups())
        FFilter.AddItem(G->Name, G);
}

void TEventPageRules::RefreshGroupFilter()
{
    // Rebuilds only when the document has more groups than the box has entries for them: 7 entries
    // are 5 fixed and 2 groups, so a third group causes a rebuild.
    if (!FDocument || FFilter.ItemCount() - FixedFilterCount >= Groups().Count())
        return;
    int Index = FFilter.ItemIndex();
    // The selected group must be read before FillGroupFilter deletes the entry that holds it.
    TEventGroup *Selected = SelectedGroupEntry();
    FillGroupFilter();
    // A group added before the selected one moves its entry down: follow
    // the group itself to its new place.
    if (Selected)
        Index = FixedFilterCount + Groups().IndexOf(Selected);
    FFilter.SetItemIndex(Index);
    PreviousFilter = Index;
}

// Leaving a group entry whose group has become empty deletes both the entry and the group from the
// document. The group survives as long as its entry stays selected, so a filter in use does not
// vanish when its last event goes.
void TEventPageRules::FilterChanged()
{
    int Index = FFilter.ItemIndex();
    const int Previous = PreviousFilter;
    if (FDocument && Previous != Index && Previous >= FixedFilterCount && Previous < FFilter.ItemCount()) {
        TEventGroup *G = FFilter.ItemGroup(Previous);
        if (G && G->Count() == 0) {
            const int At = Groups().IndexOf(G);
            FFilter.DeleteItem(Previous);
            if (At >= 0)
                Groups().Delete(At);
            // The deletion shifts later entries by one: leaving entry 6 for entry 8 makes the
            // chosen entry number 7.
            if (Index > Previous)
                --Index;
            FFilter.SetItemIndex(Index);
            MarkModified();
        }
    }
    // Only a fixed entry is remembered. A group choice leaves FilterIndex at the last fixed one,
    // which ResetFilter(false) selects again.
    if (Index >= 0 && Index < FixedFilterCount)
        FilterIndex = Index;
    PreviousFilter = Index;
    FillEventList();
}

// ---- rows --------------------------------------------------------------------

bool TEventPageRules::FillEventList()
{
    FRows.BeginUpdate();
    FRows.DeleteAllRows();
    EventsDueForNotice = false;
    if (FDocument) {
        // The entry is read once: asking the box costs a message per event.
        const int Entry = FFilter.ItemIndex();
        // A non-null G means the rows come from the group's own list, in that list's order, and
        // the loop over all events then only looks for one due for notice.
        TEventGroup *G = Entry >= FixedFilterCount ? FFilter.ItemGroup(Entry) : nullptr;
        for (TCustomEvent *E : Events()) {
            // Whatever the filter, the change of day brings the window back
            // for an event due for notice; a group entry does not hide it.
            if (!EventsDueForNotice && E->IsDueForNotice())
                EventsDueForNotice = true;
            if (!G && PassesFixedFilter(Entry, *E))
                AddRow(*E);
        }
        if (G)
            for (TCustomEvent *E : *G)
                AddRow(*E);
    }
    // Selects the first row that is not both cleared and before today, so the list opens where
    // events still matter. If all rows are old and cleared the last one is taken; with no rows
    // RowCount() - 1 gives -1 and nothing is selected.
    int Selected = -1;
    const TDateTime Today = Date();
    for (int Row = 0; Row < FRows.RowCount() && Selected < 0; ++Row) {
        const TCustomEvent *E = FRows.RowEvent(Row);
        if (!(E->Cleared && E->GetDate() < Today))
            Selected = Row;
    }
    if (Selected < 0)
        Selected = FRows.RowCount() - 1;
    if (Selected >= 0)
        FRows.SetSelected(Selected, true);
    FRows.EndUpdate();
    // An empty list (or one filtered to nothing) has no row to show.
    if (Selected >= 0) {
        FRows.ScrollToTop(Selected);
        FRows.FocusRow(Selected);
    }
    StartupMark("event rows");
    SelectionChanged();
    return EventsDueForNotice;
}

// The commands are worked out after the rows are gone, so they find no selected event and those
// that need one are turned off.
void TEventPageRules::DropRows()
{
    FRows.BeginUpdate();
    FRows.DeleteAllRows();
    FRows.EndUpdate();
    SelectionChanged();
}

// Compares addresses, not contents, so a duplicate with the same texts is not mistaken for E.
int TEventPageRules::FindRow(const TCustomEvent &E) const
{
    for (int Row = 0; Row < FRows.RowCount(); ++Row)
        if (FRows.RowEvent(Row) == &E)
            return Row;
    return -1;
}

TCustomEvent *TEventPageRules::SelectedEvent() const
{
    const int Row = FRows.NextSelected(0);
    return Row >= 0 ? FRows.RowEvent(Row) : nullptr;
}

std::vector<int> TEventPageRules::SelectedRows() const
{
    std::vector<int> Result;
    // Searching on from Row + 1 gives the rows in ascending order. The callers that delete rows
    // rely on this when they walk the result backwards.
    for (int Row = FRows.NextSelected(0); Row >= 0; Row = FRows.NextSelected(Row + 1))
        Result.push_back(Row);
    return Result;
}

// Returns events rather than row numbers, so the result still names the same events after rows
// have been inserted or deleted.
std::vector<TCustomEvent *> TEventPageRules::SelectedEvents() const
{
    std::vector<TCustomEvent *> Result;
    for (int Row : SelectedRows())
        Result.push_back(FRows.RowEvent(Row));
    return Result;
}

TEventCommands TEventPageRules::Commands() const { return EventCommandsFor(FRows.SelectedCount(), SelectedEvent()); }

void TEventPageRules::SelectionChanged() { FHost.ApplyCommands(Commands()); }

// ---- commands ----------------------------------------------------------------

void TEventPageRules::AddAlarmIfToday(TCustomEvent &E)
{
    // The clock is read once, so the date and the time are tested against the same moment. At
    // 14:00 an alarm for 15:30 today is added; one for 13:00, for exactly 14:00 or for tomorrow is
    // not.
    const TDateTime Moment = Now();
    if (E.Alarm && DateOf(E.AlarmTime) == DateOf(Moment) && E.AlarmTime > Moment)
        FAlarms.AddSorted(&E);
}

void TEventPageRules::AddEvent(bool Duplicate)
{
    if (!FDocument)
        return;
    const TCustomEvent *Template = nullptr;
    if (Duplicate) {
        Template = SelectedEvent();
        if (!Template)
            return;
    }
    std::unique_ptr<TCustomEvent> New = FDialogs.NewEvent(Template);
    // No event back from the dialog means that nothing is added and the document is not marked as
    // modified.
    if (!New)
        return;
    // From here the unique_ptr no longer frees the event; InsertEventItem puts the plain pointer
    // into the document's event list.
    TCustomEvent &N = *New.release();
    if (N.Group)
        N.Group->AddSorted(&N);
    RefreshGroupFilter();
    InsertEventItem(N);
    // The new row was selected while the list was frozen, which tells
    // nobody: the commands follow it here.
    SelectionChanged();
    AddAlarmIfToday(N);
    MarkModified();
}

void TEventPageRules::InsertEventItem(TCustomEvent &E)
{
    const int Index = Events().AddSorted(&E);
    // An event that the filter hides still joins the document's list; it gets no row, and the
    // selection stays as it was.
    if (!Shows(E)) {
        FHost.ResetNextEvent();
        return;
    }
    int Row = FRows.RowCount();
    // With all events shown, rows and list run in parallel, so the list index is the row, limited
    // to the row count because a row cannot be inserted past the end. Under another filter the
    // index does not fit, and the event goes before the first row that compares greater, or last
    // if there is none.
    if (FFilter.ItemIndex() == efAllEvents) {
        Row = std::min(Index, Row);
    } else {
        for (int R = 0; R < FRows.RowCount(); ++R)
            if (CompareEvents(FRows.RowEvent(R), &E) > 0) {
                Row = R;
                break;
            }
    }
    FRows.BeginUpdate();
    FRows.ClearSelection();
    FRows.InsertRow(Row, E);
    FRows.SetSelected(Row, true);
    FRows.FocusRow(Row);
    FRows.MakeVisible(Row);
    FRows.EndUpdate();
    FHost.ResetNextEvent();
}

// The Edit command is also on for several selected rows, so the count is tested again here.
void TEventPageRules::EditButtonClick()
{
    if (FRows.SelectedCount() == 1)
        EditEvent(emFull);
}

void TEventPageRules::EditEvent(TEventEditMode Mode)
{
    if (Mode == emAutoClear) {
        ToggleAutoClear();
        return;
    }
    std::vector<TCustomEvent *> Selected = SelectedEvents();
    if (Selected.empty())
        return;
    TCustomEvent &E = *Selected.front();
    // The dialog writes into E itself, so the old date, alarm and group must be taken before it
    // opens. For the alarm, 0 stands for none, which makes switching it on or off count as a
    // change.
    const TDateTime OldDate = E.EventDate;
    const TDateTime OldAlarm = E.Alarm ? TDateTime(E.AlarmTime) : 0;
    TEventGroup *OldGroup = E.Group;
    if (!FDialogs.EditEvent(E, Mode, Selected.size() > 1))
        return;
    TEventGroup *G = E.Group;
    // The dialog has only changed the Group pointer, not the lists of the groups. The old group is
    // put back so that SetGroupOfSelected sees a difference and moves E from one list to the
    // other; otherwise it would skip E.
    E.Group = OldGroup;
    SetGroupOfSelected(G);
    // The rest of the selection was taken before its rows could leave the
    // list: a row removed for its new group still gets the days of notice.
    Selected.erase(Selected.begin());
    CopyDaysNotice(E, Selected);
    UpdateEditedEvent(E, OldAlarm, OldDate);
}

void TEventPageRules::SetGroupOfSelected(TEventGroup *G)
{
    for (TCustomEvent *E : SelectedEvents()) {
        if (E->Group == G)
            continue;
        if (E->Group)
            E->Group->Remove(E);
        E->Group = G;
        if (G)
            G->AddSorted(E);
    }
    const int Index = FFilter.ItemIndex();
    // Under "[Ungrouped Events]" or a group entry, rows whose new group is not the entry's own no
    // longer belong. ItemGroup is null for the ungrouped entry, so taking events out of their
    // group keeps their rows there.
    if ((Index == efUngrouped || Index >= FixedFilterCount) && FFilter.ItemGroup(Index) != G) {
        const std::vector<int> Rows = SelectedRows();
        // Deletes from the last row up so that the remaining numbers stay valid: with rows 2 and
        // 5, deleting 2 first would move the other to 4.
        for (auto Row = Rows.rbegin(); Row != Rows.rend(); ++Row)
            FRows.DeleteRow(*Row);
    }
    RefreshGroupFilter();
}

void TEventPageRules::CopyDaysNotice(const TCustomEvent &E, const std::vector<TCustomEvent *> &Others)
{
    for (TCustomEvent *Other : Others) {
        Other->DaysNotice = E.DaysNotice;
        // The new days of notice can take an event out of the chosen filter. Its row may already
        // have gone with the change of group, hence the test of FindRow's result.
        if (!Shows(*Other)) {
            const int Row = FindRow(*Other);
            if (Row >= 0)
                FRows.DeleteRow(Row);
        }
    }
}

void TEventPageRules::UpdateEditedEvent(TCustomEvent &E, TDateTime OldAlarm, TDateTime OldDate)
{
    const TDateTime NewAlarm = E.Alarm ? TDateTime(E.AlarmTime) : 0;
    // E's own row, wherever it is: the selection may have lost it (a row
    // removed for its new group) or hold another event.
    const int Row = FindRow(E);
    // With date and alarm unchanged, the event keeps its place in the lists, and its row is
    // refilled or, if the filter no longer shows it, deleted.
    if (E.EventDate == OldDate && NewAlarm == OldAlarm) {
        if (Row >= 0) {
            if (Shows(E))
                FRows.UpdateRow(Row);
            else
                FRows.DeleteRow(Row);
        }
        SelectionChanged();
        if (&E == FHost.NextEvent())
            FHost.UpdateTrayHint();
    } else {
        // The event leaves the list and loses its row before InsertEventItem adds both again at
        // the new place; otherwise it would be listed twice. It is only taken out here, not freed,
        // since E is used further on.
        Events().Remove(&E);
        if (Row >= 0)
            FRows.DeleteRow(Row);
        // The group's own list keeps date order too (a group entry lists it).
        if (E.Group && E.EventDate != OldDate) {
            E.Group->Remove(&E);
            E.Group->AddSorted(&E);
        }
        InsertEventItem(E);
        if (NewAlarm != OldAlarm) {
            // An old alarm of 0 was never there to remove. The new one is added only if it is
            // still to come today.
            if (OldAlarm != 0)
                FAlarms.Remove(&E);
            AddAlarmIfToday(E);
        }
        SelectionChanged();
    }
    MarkModified();
}

void TEventPageRules::ToggleAutoClear()
{
    std::vector<TCustomEvent *> Selected = SelectedEvents();
    if (Selected.empty())
        return;
    // The first selected event decides for all, so a mixed selection ends up uniform: on, off, off
    // becomes all off. The rows need no refill because their texts do not show this setting.
    const bool Value = !Selected.front()->AutoClear;
    for (TCustomEvent *E : Selected)
        E->AutoClear = Value;
    SelectionChanged();
    MarkModified();
}

void TEventPageRules::ClearEvents()
{
    const TCustomEvent *First = SelectedEvent();
    if (!First)
        return;
    // As with auto-clear, the inverted state of the first event is given to the whole selection.
    // Here each row is refilled, since its image depends on Cleared.
    const bool Value = !First->Cleared;
    for (int Row : SelectedRows()) {
        FRows.RowEvent(Row)->Cleared = Value;
        FRows.UpdateRow(Row);
    }
    FHost.ResetNextEvent();
    SelectionChanged();
    MarkModified();
}

void TEventPageRules::DeleteEvents()
{
    const int Count = FRows.SelectedCount();
    if (Count == 0 || !FDocument)
        return;
    const std::string Question = std::string("Delete selected event") + (Count >= 2 ? "s" : "") + "?";
    // The selected rows are collected only after the answer, so their numbers are current even if
    // the list changed while the question was open.
    if (MessageDialog(Question, TMessageKind::mtConfirmation, mbYesNo, 0, FHost.Owner()) != mrYes)
        return;
    TEventList &List = Events();
    FRows.BeginUpdate();
    // From the last row up, so that each row's index still holds. The event
    // is looked for where its row stands first, then anywhere: a rollover
    // may have moved it away from its row's index.
    const std::vector<int> Rows = SelectedRows();
    for (auto At = Rows.rbegin(); At != Rows.rend(); ++At) {
        const int Row = *At;
        // The event must be read before its row is deleted, as the number then belongs to the next
        // row.
        TCustomEvent *E = FRows.RowEvent(Row);
        FRows.DeleteRow(Row);
        // Under a filter, row 1 may show the event at list index 9; the quick test then fails and
        // IndexOf finds it. An event no longer in the list gives -1 and only its row goes.
        int Index = Row < List.Count() && List.GetItem(Row) == E ? Row : List.IndexOf(E);
        if (Index >= 0)
            List.Delete(Index); // also out of its group and the alarm list
    }
    FRows.EndUpdate();
    MarkModified();
    FHost.ResetNextEvent();
    SelectionChanged();
}

void TEventPageRules::RollForwardEvent(bool ToDate)
{
    TCustomEvent *E = SelectedEvent();
    if (!E || !E->Recurring)
        return;
    const TDateTime OldDate = E->EventDate;
    const TDateTime OldAlarm = E->Alarm ? TDateTime(E->AlarmTime) : 0;
    // One day past the event's present date is passed for a single step, so an event on 10 May is
    // rolled with 11 May; with ToDate it is today.
    E->RollOver(ToDate ? Date() : E->GetDate() + 1);
    // Shares the path of an edit: a new date or alarm moves the event to its new place in the list
    // and among the rows.
    UpdateEditedEvent(*E, OldAlarm, OldDate);
}

void TEventPageRules::ExecuteLink()
{
    if (const TCustomEvent *E = SelectedEvent())
        FHost.ExecuteShortcut(E->AlarmShortcut);
}

void TEventPageRules::ExportEvents()
{
    // Events() is reached only when a document is set, because the left side is tested first.
    if (!FDocument || Events().Count() == 0) {
        MessageDialog("No event to export!", TMessageKind::mtInformation, mbOKOnly, 0, FHost.Owner());
        return;
    }
    FDialogs.ShowExport(TExportKind::Events);
}

void TEventPageRules::FindEvent()
{
    if (!FHost.EventsPageActive())
        return;
    // Counts rows, not the document's events, so a filter that shows nothing also leads to the
    // message.
    if (FRows.RowCount() > 0)
        FDialogs.ShowFindEvent();
    else
        MessageDialog("No events to find!", TMessageKind::mtInformation, mbOKOnly, 0, FHost.Owner());
}

void TEventPageRules::FindEventAgain(bool Backward)
{
    if (!FHost.EventsPageActive())
        return;
    // With no search text yet there is nothing to repeat, so the find dialog is opened instead.
    if (FDialogs.HasSearchString())
        FDialogs.FindNext(Backward);
    else
        FindEvent();
}

// Returns true for the list's keys even when the command is off and nothing happens, so the caller
// can treat the key as handled. Insert is not checked against the commands, because adding needs
// no selection; AddEvent itself tests for a document.
bool TEventPageRules::KeyDown(unsigned Key)
{
    const TEventCommands C = Commands();
    switch (Key) {
    case vkReturn:
        if (C.Edit)
            EditButtonClick();
        return true;
    case vkSpace:
        if (C.Clear)
            ClearEvents();
        return true;
    case vkInsert:
        AddEvent(false);
        return true;
    case vkDelete:
        if (C.Delete)
            DeleteEvents();
        return true;
    default:
        return false;
    }
}

void TEventPageRules::DoubleClick()
{
    if (Commands().Edit)
        EditButtonClick();
}

} // namespace corvale
