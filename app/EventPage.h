#pragma once
// The main window's events page: its tool bar, filter box, report list and
// menus, bound to the page's rules (app/logic/EventPage.h). The list view's
// rows, the filter box's entries and the window's commands are what the
// rules reach through their interfaces.
#include "app/logic/DocumentCommands.h"
#include "app/logic/EventPage.h"
#include "framework/Component.h"

#include <array>
#include <memory>

namespace corvale {

class TfmMain;
class TFcToolbar;
class TFcToolButton;
class TFcComboBox;
class TFcListView;
class TListItem;
class TPopupMenu;
class TMenuItem;
class TObject;

class TEventPageView : public IEventRows, public IFilterBox, public IEventPageHost {
public:
    // Builds the page's controls on the window's events sheet.
    TEventPageView(TfmMain &Form, TAlarmList &Alarms, IDialogRunner &Dialogs);
    ~TEventPageView() override;

    TEventPageRules &Rules() { return FRules; }

    TFcToolbar *tbEvents;
    TFcToolButton *buClearEvents, *buRefreshEventList, *buAddEvent, *buEditEvent, *buDeleteEvents;
    TFcComboBox *cbEventFilter;
    TFcListView *lvEvents;
    TPopupMenu *pmEventList, *pmEditEvent;
    TMenuItem *pmiNewEvent, *pmiDuplicateEvent, *pmiEditEvent, *pmiDeleteEvents, *pmiExportEvents,
        *pmiClearEvents, *pmiRollForward, *pmiRollForwardToDate, *pmiExecuteLink, *pmiRefreshEventList;
    // The three modify menus (main menu, context menu, drop-down), each by Tag.
    std::array<std::array<TMenuItem *, EventEditModeCount>, 3> EditItems{};

    // IEventRows
    int RowCount() const override;
    TCustomEvent *RowEvent(int Row) const override;
    void InsertRow(int Row, TCustomEvent &Event) override;
    void UpdateRow(int Row) override;
    void DeleteRow(int Row) override;
    void DeleteAllRows() override;
    int NextSelected(int From) const override;
    int SelectedCount() const override;
    void SetSelected(int Row, bool Selected) override;
    void ClearSelection() override;
    void FocusRow(int Row) override;
    void ScrollToTop(int Row) override;
    void MakeVisible(int Row) override;
    void BeginUpdate() override;
    void EndUpdate() override;

    // IFilterBox
    int ItemCount() const override;
    int ItemIndex() const override;
    void SetItemIndex(int Index) override;
    TEventGroup *ItemGroup(int Index) const override;
    void AddItem(const std::string &Text, TEventGroup *Group) override;
    void DeleteItem(int Index) override;

    // IEventPageHost
    void ResetNextEvent() override;
    void UpdateTrayHint() override;
    const TCustomEvent *NextEvent() const override;
    void DayRefresh(bool IncludeTimed) override;
    void ExecuteShortcut(const std::string &Link) override;
    void ApplyCommands(const TEventCommands &Commands) override;
    bool EventsPageActive() const override;
    TPromptOwner Owner() const override;

    // The window's handlers.
    void lvEventsSelectItem(TObject *Sender, TListItem *Item, bool Selected);
    void lvEventsCustomDrawItem(TObject *Sender, TListItem *Item, unsigned State, bool &DefaultDraw);
    void lvEventsInfoTip(TObject *Sender, TListItem *Item, std::string &InfoTip);
    void lvEventsKeyDown(TObject *Sender, unsigned short &Key, unsigned Shift);
    void lvEventsDblClick(TObject *Sender);
    void cbEventFilterClick(TObject *Sender);
    void buEditEventOwnClick(TObject *Sender);

private:
    void BuildToolbar();
    void BuildList();
    void BuildMenus();
    TListItem *Item(int Row) const;
    void FillItem(TListItem &Item, TCustomEvent &Event);

    TfmMain &FForm;
    TEventPageRules FRules;
};

// What the document commands ask of the main window.
class TMainDocumentHost : public IDocumentHost {
public:
    explicit TMainDocumentHost(TfmMain &Form) : F(Form) {}

    TPromptOwner Owner() const override;
    TWindowHandle Window() const override;
    void ReleaseDocument() override;
    void DocumentInForce(TCVStream &Doc) override;
    void ShowEventsPage() override;
    void ResetEventFilter(bool AllEvents) override;
    void DayRefresh(bool IncludeTimed) override;
    void ShowUserAccntList(bool Show) override;
    void EnableLockCommands(bool HasPassword) override;
    void SetCaption(const std::string &Caption) override;
    void PrepareDialogs() override;

private:
    TfmMain &F;
};

} // namespace corvale
