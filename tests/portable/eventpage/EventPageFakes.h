/*
 * Lets the event page's rules run without a window, by standing in for the list, the filter box
 * and the host they talk to. The fixture builds the rules over these parts and a document of its
 * own; a test sets up events, rows or the filter entry, calls a command, and reads the result back
 * from the public fields. The fakes never call the page, so a test must report a change of
 * selection or filter itself. Rows and filter entries hold plain pointers to events and groups
 * that belong to the document.
 */
#pragma once
// The event page's window parts as plain records: rows in a vector, the
// filter box's entries, and a host that logs what the page asked of it.
#include "app/logic/EventPage.h"
#include "model/FileUnit.h"
#include "portable/events/EventTestSupport.h"
#include "support/PromptRecorder.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvale::test {

class FakeRows : public IEventRows {
public:
    // The two vectors run in parallel, one flag for each row, so an insertion or deletion must
    // change both at the same place.
    std::vector<TCustomEvent *> Events;
    std::vector<bool> Selected;
    int Focused = -1, Top = -1, Visible = -1;
    int Depth = 0;
    int Updates = 0;

    int RowCount() const override { return static_cast<int>(Events.size()); }
    // at() throws on a row that does not exist, -1 included, so a wrong index from the page fails
    // the test at once.
    TCustomEvent *RowEvent(int Row) const override { return Events.at(static_cast<std::size_t>(Row)); }
    void InsertRow(int Row, TCustomEvent &Event) override
    {
        // Row may equal RowCount(), which appends; the other row calls need an existing row.
        EXPECT_TRUE(Row >= 0 && Row <= RowCount()) << Row;
        Events.insert(Events.begin() + Row, &Event);
        Selected.insert(Selected.begin() + Row, false);
    }
    void UpdateRow(int Row) override
    {
        EXPECT_TRUE(Row >= 0 && Row < RowCount()) << Row;
        ++Updates;
    }
    void DeleteRow(int Row) override
    {
        // ASSERT leaves the function on a bad row, so erase is not reached with an iterator
        // outside the vector.
        ASSERT_TRUE(Row >= 0 && Row < RowCount()) << Row;
        Events.erase(Events.begin() + Row);
        Selected.erase(Selected.begin() + Row);
    }
    void DeleteAllRows() override
    {
        Events.clear();
        Selected.clear();
    }
    int NextSelected(int From) const override
    {
        // The search includes From itself, so NextSelected(0) gives the first selected row, and
        // going on from a row means passing Row + 1.
        for (int Row = std::max(From, 0); Row < RowCount(); ++Row)
            if (Selected[static_cast<std::size_t>(Row)])
                return Row;
        return -1;
    }
    int SelectedCount() const override { return static_cast<int>(std::count(Selected.begin(), Selected.end(), true)); }
    void SetSelected(int Row, bool Value) override
    {
        ASSERT_TRUE(Row >= 0 && Row < RowCount()) << Row;
        Selected[static_cast<std::size_t>(Row)] = Value;
    }
    void ClearSelection() override { std::fill(Selected.begin(), Selected.end(), false); }
    void FocusRow(int Row) override
    {
        EXPECT_TRUE(Row >= 0 && Row < RowCount()) << "focus " << Row;
        Focused = Row;
    }
    void ScrollToTop(int Row) override
    {
        EXPECT_TRUE(Row >= 0 && Row < RowCount()) << "scroll " << Row;
        Top = Row;
    }
    void MakeVisible(int Row) override
    {
        EXPECT_TRUE(Row >= 0 && Row < RowCount()) << "visible " << Row;
        Visible = Row;
    }
    void BeginUpdate() override { ++Depth; }
    void EndUpdate() override { --Depth; }

    // Selects exactly these rows.
    void Select(std::initializer_list<int> Rows)
    {
        ClearSelection();
        for (int Row : Rows)
            SetSelected(Row, true);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> N;
        for (const TCustomEvent *E : Events)
            N.push_back(E->GetName());
        return N;
    }
};

class FakeFilter : public IFilterBox {
public:
    std::vector<std::pair<std::string, TEventGroup *>> Items;
    int Index = -1;

    int ItemCount() const override { return static_cast<int>(Items.size()); }
    int ItemIndex() const override { return Index; }
    void SetItemIndex(int I) override { Index = I; }
    TEventGroup *ItemGroup(int I) const override
    {
        return I >= 0 && I < ItemCount() ? Items[static_cast<std::size_t>(I)].second : nullptr;
    }
    void AddItem(const std::string &Text, TEventGroup *Group) override { Items.emplace_back(Text, Group); }
    void DeleteItem(int I) override
    {
        Items.erase(Items.begin() + I);
        // The selection follows its entry: with 7 selected, deleting 6 leaves 6, and deleting the
        // selected entry itself leaves none.
        if (Index == I)
            Index = -1;
        else if (Index > I)
            --Index;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> T;
        for (const auto &Item : Items)
            T.push_back(Item.first);
        return T;
    }
};

class FakePageHost : public IEventPageHost {
public:
    std::vector<std::string> Log;
    TEventCommands Commands;
    const TCustomEvent *Next = nullptr;
    bool Active = true;

    void ResetNextEvent() override { Log.push_back("reset next"); }
    void UpdateTrayHint() override { Log.push_back("tray hint"); }
    const TCustomEvent *NextEvent() const override { return Next; }
    void DayRefresh(bool IncludeTimed) override { Log.push_back(IncludeTimed ? "day refresh timed" : "day refresh"); }
    void ExecuteShortcut(const std::string &Link) override { Log.push_back("open " + Link); }
    void ApplyCommands(const TEventCommands &C) override { Commands = C; }
    bool EventsPageActive() const override { return Active; }
    // A made-up handle, there to be recognised in the recorded prompts and not to be used as a
    // window.
    TPromptOwner Owner() const override { return reinterpret_cast<TPromptOwner>(0x77); }
};

// A page over a document of its own on 10 December 2026, 9:00.
class EventPageTest : public testing::Test {
protected:
    TNamedDay Today{At(2026, 12, 10, 9, 0)};
    PromptRecorder Prompts;
    TCVStream Doc;
    TAlarmList Alarms;
    FakeRows Rows;
    FakeFilter Filter;
    FakePageHost Host;
    ScriptedDialogs Dialogs;
    // Declared last because it is built from the members above, which must exist before it and
    // outlast it.
    TEventPageRules Page{Rows, Filter, Host, Dialogs, Alarms};

    void SetUp() override
    {
        // The document comes first and the fixed entries before the reset, which needs entries to
        // choose from.
        Page.SetDocument(&Doc);
        Page.FillFixedFilters();
        Page.ResetFilter(true);
    }

    // A user event named Name, recurring yearly unless Once.
    TCustomEvent &Add(const std::string &Name, TDateTime Date, bool Cleared = false, TEventGroup *G = nullptr)
    {
        auto E = Simple(Date, ffYear);
        E->Name = Name;
        E->Cleared = Cleared;
        E->Group = G;
        TCustomEvent &Ref = *E;
        // The document's list takes the event over, so the returned reference holds until the
        // event is deleted there. Rows and alarms are not touched; a test fills or adds to them
        // itself.
        Doc.Events->AddSorted(E.release());
        // Setting the pointer above does not enter the event in its group's list; without this
        // step the group would count as empty.
        if (G)
            G->AddSorted(&Ref);
        return Ref;
    }
    TEventGroup &Group(const std::string &Name) { return *Doc.Groups->FindOrAdd(Name); }
    void Choose(int Entry)
    {
        // A user's choice changes the box before the page hears of it, so the page knows the entry
        // being left only from its own PreviousFilter.
        Filter.Index = Entry;
        Page.FilterChanged();
    }
    std::vector<std::string> ListNames() const
    {
        std::vector<std::string> N;
        for (const TCustomEvent *E : *Doc.Events)
            N.push_back(E->GetName());
        return N;
    }
};

} // namespace corvale::test
