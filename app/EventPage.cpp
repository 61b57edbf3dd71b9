/*
 * Builds the events page's menus, tool bar and list, and lets the page's rules work on them
 * through three interfaces: rows, filter box and host. User input reaches the rules either through
 * the handlers here or by way of the main window's click methods, and the rules answer by calling
 * the row, filter and host methods. There is no separate table of rows: each list item carries the
 * address of its event. The menus must exist before the tool bar and the list that attach them,
 * and all controls before the rules are first asked to fill or select something.
 */
#include "app/EventPage.h"

#include "app/ListItemStyle.h"

#include "app/MainForm.h"
#include "controls/FcComboBox.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "controls/FcToolButton.h"
#include "controls/FcToolbar.h"
#include "framework/Builder.h"
#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "model/AppSettings.h"
#include "model/FileUnit.h"
#include "platform/StartupTrace.h"

namespace corvale {

// The rules receive this object three times, as rows, filter box and host, while the control
// pointers are still unset. They may keep the references at that point but must not call through
// them until the Build calls below have run.
TEventPageView::TEventPageView(TfmMain &Form, TAlarmList &Alarms, IDialogRunner &Dialogs)
    : FForm(Form), FRules(*this, *this, *this, Dialogs, Alarms)
{
    StartupMark("events page rules");
    // Menus come first because BuildToolbar hands pmEditEvent to the edit button and BuildList
    // hands pmEventList to the list. In another order those pointers would be read before they are
    // set.
    BuildMenus();
    StartupMark("events page menus");
    BuildToolbar();
    BuildList();
    // efAllEvents is used directly as a position in the box, so the fixed entries must already be
    // there when it is selected.
    FRules.FillFixedFilters();
    SetItemIndex(efAllEvents);
    // Sets the starting state of the buttons and menu items, as no selection change has done so
    // yet.
    ApplyCommands(FRules.Commands());
}

TEventPageView::~TEventPageView()
{
    // The controls belong to the window and outlive this object by a moment.
    lvEvents->OnSelectItem = {};
    lvEvents->OnCustomDrawItem = {};
    lvEvents->OnInfoTip = {};
    lvEvents->OnKeyDown = {};
    lvEvents->OnDblClick = {};
    cbEventFilter->OnChange = {};
    // The other tool buttons are bound to the main window and not to this object, so their
    // handlers can stay.
    buEditEvent->OnClick = {};
}

// ---- building ----------------------------------------------------------------

void TEventPageView::BuildMenus()
{
    TfmMain &F = FForm;
    // Both popup menus are given the window as owner; this object never deletes them.
    pmEditEvent = new TPopupMenu(&F);
    pmEventList = new TPopupMenu(&F);
    TMenuItem *list = pmEventList->Items();
    pmiNewEvent = MenuItem(list, "&New...", Method(&F, &TfmMain::buAddEventClick));
    pmiDuplicateEvent = MenuItem(list, "D&uplicate...", Method(&F, &TfmMain::buAddEventClick));
    // New and Duplicate share one click method. It compares the sender's tag with 1 and so asks
    // the rules for a duplicate only from an item tagged like this one.
    pmiDuplicateEvent->SetTag(1);
    // No click handler here: the item only opens the submenu of edit modes that the loop below
    // fills.
    pmiEditEvent = MenuItem(list, "&Modify");
    pmiDeleteEvents = MenuItem(list, "&Delete...", Method(&F, &TfmMain::buDeleteEventsClick));
    pmiExportEvents = MenuItem(list, "&Export...", Method(&F, &TfmMain::miExportEventsClick));
    MenuItem(list, "-");
    pmiClearEvents = MenuItem(list, "Mark as &Cleared", Method(&F, &TfmMain::buClearEventsClick));
    pmiRollForward = MenuItem(list, "&Roll Forward Once", Method(&F, &TfmMain::buRollForwardOnceClick));
    pmiRollForwardToDate = MenuItem(list, "R&oll Forward to Date", Method(&F, &TfmMain::miRollForwardToDateClick));
    pmiExecuteLink = MenuItem(list, "E&xecute Link", Method(&F, &TfmMain::miExecuteLinkClick));
    MenuItem(list, "-");
    pmiRefreshEventList = MenuItem(list, "Refresh &List", Method(&F, &TfmMain::buRefreshEventListClick));

    // The same modify items in the main menu, the context menu and the edit
    // button's drop-down, each item's Tag its edit mode.
    static constexpr std::array<const char *, EventEditModeCount> Captions{
        "&Full Edit...", "&Event Name...", "Event &Group...", "Days &Notice...", "Auto-&clear",
        "&Date && Frequency...", "&Time...", "&Alarm...", "D&isposition...", "N&otes..."};
    // The order gives the first index of EditItems: 0 is the main menu, 1 the context menu, 2 the
    // drop-down. The main menu's miEditEvent must exist before this page is built.
    TMenuItem *parents[3] = {F.miEditEvent, pmiEditEvent, pmEditEvent->Items()};
    for (std::size_t menu = 0; menu < EditItems.size(); ++menu)
        for (int mode = 0; mode < EventEditModeCount; ++mode) {
            // One number serves as caption index, tag and place in EditItems, so Captions must
            // keep the order of the edit modes. Mode 6, for example, shows "&Time..." and carries
            // tag 6, which the window's buEditEventClick turns back into the mode. Auto-clear has
            // a handler of its own because it toggles at once and needs no mode.
            TMenuItem *edit = MenuItem(parents[menu], Captions[static_cast<std::size_t>(mode)],
                                       mode == emAutoClear ? Method(&F, &TfmMain::miEditEventAutoClearClick)
                                                           : Method(&F, &TfmMain::buEditEventClick));
            edit->SetTag(mode);
            edit->SetDefault(mode == emFull);
            EditItems[menu][static_cast<std::size_t>(mode)] = edit;
        }
}

void TEventPageView::BuildToolbar()
{
    TfmMain &F = FForm;
    tbEvents = Place<TFcToolbar>(F.tsEvents, Bounds(0, 0, 394, 31), [&](TFcToolbar &t) {
        t.SetAlign(alTop);
        // One row of a fixed height: a window shrunk (or minimised) to
        // nothing must neither fold the bar into a column nor have it size
        // itself against the page's alignment for ever.
        t.SetWrapControls(false);
        t.SetAutoResize(false);
        t.SetImages(F.ImageList());
    });
    buClearEvents = Place<TFcToolButton>(tbEvents, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
        b.SetImageIndex(5);
        b.SetDisabledIndex(6);
        b.SetHint("Mark selected events as cleared (or non-cleared)");
        b.SetShowHint(true);
        // Stays off until ApplyCommands turns it on, as do the edit and delete buttons. The
        // refresh and add buttons are not touched there and remain usable with nothing selected.
        b.SetEnabled(false);
        b.OnClick = Method(&F, &TfmMain::buClearEventsClick);
    });
    buRefreshEventList = Place<TFcToolButton>(tbEvents, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
        b.SetImageIndex(37);
        b.SetDisabledIndex(38);
        b.SetHint("Refresh event list");
        b.SetShowHint(true);
        b.OnClick = Method(&F, &TfmMain::buRefreshEventListClick);
    });
    Place<TFcSpacer>(tbEvents, Bounds(0, 0, 8, 25), [&](TFcSpacer &s) { s.SetGrooved(true); });
    buAddEvent = Place<TFcToolButton>(tbEvents, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
        b.SetImageIndex(0);
        b.SetHint("Add event");
        b.SetShowHint(true);
        b.OnClick = Method(&F, &TfmMain::buAddEventClick);
    });
    buEditEvent = Place<TFcToolButton>(tbEvents, Bounds(0, 0, 39, 25), [&](TFcToolButton &b) {
        b.SetImageIndex(3);
        b.SetDisabledIndex(4);
        b.SetToolStyle(tsDropDown);
        b.SetDropDownMenu(pmEditEvent);
        b.SetHint("Modify selected events");
        b.SetShowHint(true);
        b.SetEnabled(false);
        // The click goes to this object because the window's buEditEventClick would read the
        // sender's tag as an edit mode, and this button is given none. The rules decide what a
        // plain click edits; the drop-down offers the single modes.
        b.OnClick = Method(this, &TEventPageView::buEditEventOwnClick);
    });
    buDeleteEvents = Place<TFcToolButton>(tbEvents, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
        b.SetImageIndex(1);
        b.SetDisabledIndex(2);
        b.SetHint("Delete selected events");
        b.SetShowHint(true);
        b.SetEnabled(false);
        b.OnClick = Method(&F, &TfmMain::buDeleteEventsClick);
    });
    Place<TFcSpacer>(tbEvents, Bounds(0, 0, 8, 25), [&](TFcSpacer &s) { s.SetGrooved(true); });
    cbEventFilter = Place<TFcComboBox>(tbEvents, Bounds(0, 2, 184, 22), [&](TFcComboBox &c) {
        // A list-only box takes no typed text, so a filter can only be one of the entries added
        // through AddItem.
        c.SetStyle(csDropDownList);
        c.SetDropDownCount(12);
        c.OnChange = Method(this, &TEventPageView::cbEventFilterClick);
    });
}

void TEventPageView::BuildList()
{
    TfmMain &F = FForm;
    lvEvents = Place<TFcListView>(F.tsEvents, Bounds(0, 31, 394, 153), [&](TFcListView &l) {
        l.SetAlign(alClient);
        l.SetViewStyle(vsReport);
        l.SetRowSelect(true);
        l.SetMultiSelect(true);
        l.SetReadOnly(true);
        // Keeps the selected rows visible when the focus moves to another control, such as the
        // filter box, since the commands still act on them.
        l.SetHideSelection(false);
        // Header clicks do nothing: the order of the rows is set by the positions the rules pass
        // to InsertRow.
        l.SetColumnClick(false);
        l.SetFillLastColumn(false);
        l.SetFrameSides({sdTop});
        l.SetSmallImages(F.ImageList());
        l.SetShowHint(true);
        l.SetPopupMenu(pmEventList);
        // The first column shows the item's caption and the other three its sub-items, so a change
        // of columns must go together with the order of the texts from EventRowTexts.
        l.Columns().Add("    Date", DefaultEventColWidths[0]);
        l.Columns().Add("Event", DefaultEventColWidths[1]);
        l.Columns().Add("Days Left", DefaultEventColWidths[2], lcaCenter);
        l.Columns().Add("Alarm", DefaultEventColWidths[3], lcaCenter);
        l.OnSelectItem = Method(this, &TEventPageView::lvEventsSelectItem);
        // The handler makes no use of the draw state, so a plain 0 is passed in its place.
        l.OnCustomDrawItem = [this](TObject *Sender, TListItem *Item, TCustomDrawState State, bool &Default) {
            lvEventsCustomDrawItem(Sender, Item, 0, Default);
            (void)State;
        };
        l.OnInfoTip = Method(this, &TEventPageView::lvEventsInfoTip);
        // The key travels through a local and back, so that the 0 which lvEventsKeyDown writes for
        // a handled key reaches the list.
        l.OnKeyDown = [this](TObject *Sender, WORD &Key, TShiftState) {
            unsigned short k = Key;
            lvEventsKeyDown(Sender, k, 0);
            Key = k;
        };
        l.OnDblClick = Method(this, &TEventPageView::lvEventsDblClick);
    });
}

// ---- rows --------------------------------------------------------------------

TListItem *TEventPageView::Item(int Row) const { return lvEvents->Items().Item(Row); }

int TEventPageView::RowCount() const { return lvEvents->Items().Count(); }

// Row must be an existing row. The cast holds because FillItem stores the address of a
// TCustomEvent and nothing else.
TCustomEvent *TEventPageView::RowEvent(int Row) const { return static_cast<TCustomEvent *>(Item(Row)->Data()); }

// New and updated rows are both filled here, so they cannot show different things for the same
// event. The item keeps the event's address, not a copy: drawing, tips and RowEvent follow it, so
// a row must be deleted before its event is.
void TEventPageView::FillItem(TListItem &Item, TCustomEvent &Event)
{
    const TEventRowTexts texts = EventRowTexts(Event);
    Item.SetData(&Event);
    Item.SetCaption(texts.Caption);
    Item.SetSubItems({texts.SubItems.begin(), texts.SubItems.end()});
    Item.SetImageIndex(texts.Image);
}

// A position at or past the end appends. With three rows, Row 3 or 9 adds a fourth at the end,
// while Row 1 inserts and moves the old row 1 down to 2.
void TEventPageView::InsertRow(int Row, TCustomEvent &Event)
{
    TListItem *item = Row >= RowCount() ? lvEvents->Items().Add() : lvEvents->Items().Insert(Row);
    FillItem(*item, Event);
}

// The texts and the image are fixed when a row is filled, so a changed event needs this call to
// show them. The font style and the tip are worked out anew each time they are wanted.
void TEventPageView::UpdateRow(int Row) { FillItem(*Item(Row), *RowEvent(Row)); }

void TEventPageView::DeleteRow(int Row) { lvEvents->Items().Delete(Row); }

void TEventPageView::DeleteAllRows() { lvEvents->Items().Clear(); }

// Gives the first selected row at or after From, or -1. The list searches behind a given item,
// hence From - 1: with rows 2 and 5 selected, From 3 searches behind row 2 and finds 5. Passing
// the last result plus one walks through the whole selection.
int TEventPageView::NextSelected(int From) const
{
    if (From <= 0) {
        TListItem *first = lvEvents->Selected();
        return first ? first->Index() : -1;
    }
    // From may equal the row count: with four rows, From 4 searches behind row 3 and finds
    // nothing. From 5 would ask for row 4, which does not exist.
    if (From > RowCount())
        return -1;
    TListItem *next = lvEvents->NextSelected(Item(From - 1));
    return next ? next->Index() : -1;
}

int TEventPageView::SelectedCount() const { return lvEvents->SelCount(); }

void TEventPageView::SetSelected(int Row, bool Selected) { Item(Row)->SetSelected(Selected); }

void TEventPageView::ClearSelection() { lvEvents->ClearSelection(); }

void TEventPageView::FocusRow(int Row) { Item(Row)->SetFocused(true); }

void TEventPageView::ScrollToTop(int Row)
{
    TListItem *top = lvEvents->TopItem();
    // An empty list has no top item to measure from, and the scroll message needs an existing
    // window.
    if (!top || !lvEvents->HandleAllocated())
        return;
    // LVM_SCROLL takes a distance in pixels in report view, not a row number. With rows 17 pixels
    // high and row 4 on top, row 10 gives 6 * 17 = 102 and scrolls down; row 2 gives -34 and
    // scrolls up. The list stops at its end, so one of the last rows may not reach the top.
    const int dy = Item(Row)->DisplayRect().Top - top->DisplayRect().Top;
    SendMessageA(lvEvents->WindowHandle(), LVM_SCROLL, 0, dy);
}

void TEventPageView::MakeVisible(int Row) { Item(Row)->MakeVisible(false); }

void TEventPageView::BeginUpdate() { lvEvents->BeginUpdate(); }

void TEventPageView::EndUpdate() { lvEvents->EndUpdate(); }

// ---- filter box --------------------------------------------------------------

int TEventPageView::ItemCount() const { return cbEventFilter->Count(); }

int TEventPageView::ItemIndex() const { return cbEventFilter->ItemIndex(); }

void TEventPageView::SetItemIndex(int Index) { cbEventFilter->SetItemIndex(Index); }

TEventGroup *TEventPageView::ItemGroup(int Index) const
{
    // The fixed filters stand first and have no group. A negative index, as when nothing is
    // chosen, is caught by the same test.
    if (Index < FixedFilterCount || Index >= ItemCount())
        return nullptr;
    return static_cast<TEventGroup *>(cbEventFilter->Items().GetObject(Index));
}

// The entry keeps the group's address for ItemGroup to return, so the entry must go before the
// group does.
void TEventPageView::AddItem(const std::string &Text, TEventGroup *Group)
{
    cbEventFilter->Items().AddObject(Text, Group);
}

void TEventPageView::DeleteItem(int Index) { cbEventFilter->Delete(Index); }

// ---- host --------------------------------------------------------------------

void TEventPageView::ResetNextEvent() { FForm.ResetNextEvent(); }

void TEventPageView::UpdateTrayHint() { FForm.UpdateTrayHint(); }

const TCustomEvent *TEventPageView::NextEvent() const { return FForm.MainTimer().NextEvent; }

void TEventPageView::DayRefresh(bool IncludeTimed) { FForm.DayRefresh(IncludeTimed); }

void TEventPageView::ExecuteShortcut(const std::string &Link) { FForm.ExecuteShortcut(Link); }

bool TEventPageView::EventsPageActive() const { return FForm.PageControl->ActivePage() == FForm.tsEvents; }

TPromptOwner TEventPageView::Owner() const { return FForm.WindowHandle(); }

// Sets the buttons, the main menu and the context menu from one set of flags, so that a command is
// on or off wherever it is offered.
void TEventPageView::ApplyCommands(const TEventCommands &C)
{
    TfmMain &F = FForm;
    buEditEvent->SetEnabled(C.Edit);
    buDeleteEvents->SetEnabled(C.Delete);
    buClearEvents->SetEnabled(C.Clear);
    for (TMenuItem *item : {F.miEditEvent, pmiEditEvent})
        item->SetEnabled(C.Edit);
    for (TMenuItem *item : {F.miDeleteEvents, pmiDeleteEvents})
        item->SetEnabled(C.Delete);
    for (TMenuItem *item : {F.miClearEvents, pmiClearEvents}) {
        item->SetEnabled(C.Clear);
        // The rules supply the caption along with the flag, as the same command marks events as
        // cleared or as not cleared.
        item->SetCaption(C.ClearCaption);
    }
    for (TMenuItem *item : {F.miDuplicateEvent, pmiDuplicateEvent})
        item->SetEnabled(C.Duplicate);
    for (TMenuItem *item : {F.miRollForward, F.miRollForwardToDate, pmiRollForward, pmiRollForwardToDate})
        item->SetEnabled(C.RollForward);
    for (TMenuItem *item : {F.miExecuteLink, pmiExecuteLink})
        item->SetEnabled(C.ExecuteLink);
    for (const auto &menu : EditItems)
        for (int mode = 0; mode < EventEditModeCount; ++mode) {
            TMenuItem *item = menu[static_cast<std::size_t>(mode)];
            // EditItems starts out filled with nulls, so a place without an item is passed over.
            if (!item)
                continue;
            item->SetEnabled(C.EditModes[static_cast<std::size_t>(mode)]);
            if (mode == emAutoClear)
                item->SetChecked(C.AutoClearChecked);
        }
}

// ---- handlers ----------------------------------------------------------------

void TEventPageView::lvEventsSelectItem(TObject *, TListItem *, bool)
{
    // Selection changes during a batch update are not passed on one by one, so the code that ran
    // the batch has to see to the commands afterwards.
    if (!lvEvents->Updating())
        FRules.SelectionChanged();
}

void TEventPageView::lvEventsCustomDrawItem(TObject *, TListItem *Item, unsigned, bool &DefaultDraw)
{
    // The list still paints the row itself; only the font it will use is changed beforehand.
    DefaultDraw = true;
    const auto *event = Item ? static_cast<const TCustomEvent *>(Item->Data()) : nullptr;
    // InsertRow creates the item before FillItem gives it an event, so an item may be met without
    // one.
    if (!event)
        return;
    ApplyListItemStyle(lvEvents->Canvas().Font(), EventRowStyle(*event));
}

void TEventPageView::lvEventsInfoTip(TObject *, TListItem *Item, std::string &InfoTip)
{
    if (const auto *event = Item ? static_cast<const TCustomEvent *>(Item->Data()) : nullptr)
        InfoTip = EventInfoTip(*event);
}

void TEventPageView::lvEventsKeyDown(TObject *, unsigned short &Key, unsigned)
{
    // A key of 0 tells the list that the key has been dealt with.
    if (FRules.KeyDown(Key))
        Key = 0;
}

void TEventPageView::lvEventsDblClick(TObject *) { FRules.DoubleClick(); }

void TEventPageView::cbEventFilterClick(TObject *) { FRules.FilterChanged(); }

void TEventPageView::buEditEventOwnClick(TObject *) { FRules.EditButtonClick(); }

} // namespace corvale
