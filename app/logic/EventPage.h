#pragma once
// The events page of the main window without its window: which events the
// list shows (the filter box's fixed entries and one entry per group), how the
// rows are kept in step with the document's event list, which commands a
// selection enables, the texts of a row and of its info tip, and the commands
// that add, edit, clear, roll forward and delete events. The window implements
// the rows, the filter box and the host, and calls these from its handlers.
#include "app/logic/DialogRunner.h"
#include "model/AppSettings.h"
#include "model/EventUnit.h"
#include "model/Prompts.h"

#include <array>
#include <string>
#include <vector>

namespace corvale {

class TCVStream;

// The fixed entries of the filter box; the group entries follow them.
enum TEventFilter : int {
    efAllEvents = 0,
    efPastDue = 1,
    efCurrentDay = 2,
    efDueForNotice = 3,
    efUngrouped = 4,
};
inline constexpr int FixedFilterCount = 5;
inline constexpr const char *FixedFilterTexts[FixedFilterCount] = {
    "[All Events]", "[Past Due Events]", "[Current Day Events]", "[Events Due for Notice]",
    "[Ungrouped Events]"};

// The image of a cleared event's row; none otherwise.
inline constexpr int ClearedEventImage = 5;
inline constexpr int NoImage = -1;

// One row's caption, three sub-items and image.
struct TEventRowTexts {
    std::string Caption;
    std::array<std::string, 3> SubItems;
    int Image = NoImage;
    friend bool operator==(const TEventRowTexts &, const TEventRowTexts &) = default;
};
TEventRowTexts EventRowTexts(const TCustomEvent &E);
// The look of a row: the display style of the event's state.
const TListItemStyle &EventRowStyle(const TCustomEvent &E);
// The info tip of a row, lines joined by CR LF.
std::string EventInfoTip(const TCustomEvent &E);

// What a selection enables. EditModes is indexed by the modify menus' Tags.
struct TEventCommands {
    bool Edit = false;      // the edit button, its menu items
    bool Delete = false;    // the delete button and items
    bool Clear = false;     // the clear button and items
    bool EditClick = false; // the edit button's own click edits
    bool Duplicate = false;
    std::array<bool, EventEditModeCount> EditModes{};
    bool AutoClearChecked = false;
    bool RollForward = false;
    bool ExecuteLink = false;
    std::string ClearCaption;
    friend bool operator==(const TEventCommands &, const TEventCommands &) = default;
};
// Selected: how many rows are selected; E: the first selected row's event.
TEventCommands EventCommandsFor(int Selected, const TCustomEvent *E);

// The list view's rows as the page keeps them: each row shows one event of
// the document (it does not own it).
class IEventRows {
public:
    virtual ~IEventRows() = default;
    virtual int RowCount() const = 0;
    virtual TCustomEvent *RowEvent(int Row) const = 0;
    // Inserts a row for Event at Row, filled from it.
    virtual void InsertRow(int Row, TCustomEvent &Event) = 0;
    // Fills the row again from its event.
    virtual void UpdateRow(int Row) = 0;
    virtual void DeleteRow(int Row) = 0;
    virtual void DeleteAllRows() = 0;
    // The first selected row at or after From; -1 when none.
    virtual int NextSelected(int From) const = 0;
    virtual int SelectedCount() const = 0;
    virtual void SetSelected(int Row, bool Selected) = 0;
    virtual void ClearSelection() = 0;
    virtual void FocusRow(int Row) = 0;
    // Scrolls so that Row is the top row.
    virtual void ScrollToTop(int Row) = 0;
    virtual void MakeVisible(int Row) = 0;
    // Painting frozen while many rows change.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};

// The filter box's entries: the five fixed ones, then one per group.
class IFilterBox {
public:
    virtual ~IFilterBox() = default;
    virtual int ItemCount() const = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int Index) = 0;
    // The group of an entry; none for a fixed entry.
    virtual TEventGroup *ItemGroup(int Index) const = 0;
    virtual void AddItem(const std::string &Text, TEventGroup *Group) = 0;
    virtual void DeleteItem(int Index) = 0;
};

// The rest of the main window that the page's commands reach.
class IEventPageHost {
public:
    virtual ~IEventPageHost() = default;
    virtual void ResetNextEvent() = 0;
    virtual void UpdateTrayHint() = 0;
    virtual const TCustomEvent *NextEvent() const = 0;
    virtual void DayRefresh(bool IncludeTimed) = 0;
    virtual void ExecuteShortcut(const std::string &Link) = 0;
    // Enables the page's buttons and menu items.
    virtual void ApplyCommands(const TEventCommands &Commands) = 0;
    virtual bool EventsPageActive() const = 0;
    virtual TPromptOwner Owner() const = 0;
};

// The keys the list answers.
enum : unsigned { vkReturn = 0x0D, vkSpace = 0x20, vkInsert = 0x2D, vkDelete = 0x2E };

class TEventPageRules {
public:
    TEventPageRules(IEventRows &Rows, IFilterBox &Filter, IEventPageHost &Host, IDialogRunner &Dialogs,
               TAlarmList &Alarms)
        : FRows(Rows), FFilter(Filter), FHost(Host), FDialogs(Dialogs), FAlarms(Alarms)
    {
    }

    // The document whose events the page shows (none: no rows may be made).
    void SetDocument(TCVStream *Document) { FDocument = Document; }
    TCVStream *Document() const { return FDocument; }

    // The last fixed filter entry chosen (stored in the settings).
    int FilterIndex = efAllEvents;
    // The entry selected before the current one (the box's Tag).
    int PreviousFilter = efAllEvents;
    // Set by the last fill: some event of the document is due for notice.
    bool EventsDueForNotice = false;

    // Filter tests for the selected entry; a row is shown when either holds.
    bool EventPassesFilter(const TCustomEvent &E) const;
    bool EventInGroupFilter(const TCustomEvent &E) const;
    bool Shows(const TCustomEvent &E) const { return EventPassesFilter(E) || EventInGroupFilter(E); }

    // Fills the filter box's five fixed entries (once, when the window is built).
    void FillFixedFilters();
    // Selects "[All Events]" for a new document (FilterIndex := 0) or the
    // stored fixed entry for an opened one, then the group entries.
    void ResetFilter(bool AllEvents);
    void FillGroupFilter();
    void RefreshGroupFilter();
    // The filter box's choice changed.
    void FilterChanged();

    // Rebuilds the rows; true when some event is due for notice.
    bool FillEventList();
    // Takes every row away (before the document is freed).
    void DropRows();

    // The selection changed (or an edit ended): enables the commands.
    void SelectionChanged();
    TEventCommands Commands() const;

    void AddEvent(bool Duplicate);
    void InsertEventItem(TCustomEvent &E);
    // The edit button's own click, a double click and Enter: edits when
    // exactly one row is selected.
    void EditButtonClick();
    void EditEvent(TEventEditMode Mode);
    void SetGroupOfSelected(TEventGroup *G);
    void CopyDaysNotice(const TCustomEvent &E, const std::vector<TCustomEvent *> &Others);
    void UpdateEditedEvent(TCustomEvent &E, TDateTime OldAlarm, TDateTime OldDate);
    void ToggleAutoClear();
    void ClearEvents();
    void DeleteEvents();
    void RollForwardEvent(bool ToDate);
    void RefreshList() { FHost.DayRefresh(true); }
    void ExecuteLink();
    void ExportEvents();
    void FindEvent();
    void FindEventAgain(bool Backward);
    // True when the key was one of the list's.
    bool KeyDown(unsigned Key);
    void DoubleClick();

    // The row showing E; -1 when none.
    int FindRow(const TCustomEvent &E) const;
    TCustomEvent *SelectedEvent() const;

private:
    IEventRows &FRows;
    IFilterBox &FFilter;
    IEventPageHost &FHost;
    IDialogRunner &FDialogs;
    TAlarmList &FAlarms;
    TCVStream *FDocument = nullptr;

    TEventList &Events() const;
    TEventGroupList &Groups() const;
    void MarkModified();
    TEventGroup *SelectedGroupEntry() const;
    std::vector<int> SelectedRows() const;
    std::vector<TCustomEvent *> SelectedEvents() const;
    void AddRow(TCustomEvent &E) { FRows.InsertRow(FRows.RowCount(), E); }
    void AddAlarmIfToday(TCustomEvent &E);
};

} // namespace corvale
