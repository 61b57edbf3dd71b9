#pragma once
// TCustomListView: the common controls' list view with its items and columns
// kept by the control, so that they live through a re-creation of the window
// (a creation-time style changing) and so that the window asks for the texts
// and images it paints (callback items) instead of holding copies. Each item
// carries a caption, sub-item texts, an image index and a Data pointer that
// the list does not own. Events: custom drawing per item (font colour and
// style, background), info tips, deletion, selection, column clicks, the
// framework's click, double click and key events. BeginUpdate/EndUpdate
// switch the window's painting off and on (filling thousands of rows with
// painting on is very slow). Clear fires OnDeletion for every item;
// destroying the list does not (its owner may already be half gone).
#include "base/EnumSet.h"
#include "framework/NativeEdits.h"
#include "controls/logic/ListViewLogic.h"
#include "framework/Canvas.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

class TCustomImageList;
class TCustomListView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// The state of an item being custom drawn (cdsSelected, cdsFocused, ...).
enum TCustomDrawStateFlag { cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot };
using TCustomDrawState = TSet<TCustomDrawStateFlag>;

class TListItem {
public:
    explicit TListItem(TCustomListView *owner) : FOwner(owner) {}
    TListItem(const TListItem &) = delete;
    TListItem &operator=(const TListItem &) = delete;

    TCustomListView *ListView() const { return FOwner; }
    int Index() const { return FIndex; }

    const std::string &Caption() const { return FCaption; }
    void SetCaption(std::string_view value);
    const std::vector<std::string> &SubItems() const { return FSubItems; }
    void SetSubItems(const std::vector<std::string> &value);
    void AddSubItem(const std::string &text);
    // Sets sub-item `index` (0 is the second column), adding empty ones before it.
    void SetSubItem(int index, std::string_view text);
    // Overwrites the caption and every sub-item text where they lie, then
    // empties them: for a row that showed secrets.
    void WipeTexts();
    // Not owned by the list.
    void *Data() const { return FData; }
    void SetData(void *value) { FData = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);

    bool Selected() const;
    void SetSelected(bool value);
    bool Focused() const;
    void SetFocused(bool value);
    bool Checked() const;
    void SetChecked(bool value);
    // Scrolls the item into view.
    void MakeVisible(bool partialOK = false);
    // The item's rectangle in client coordinates (LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL).
    TRect DisplayRect(int code = LVIR_BOUNDS) const;
    // Deletes the item (OnDeletion first).
    void Delete();

private:
    friend class TListItems;
    friend class TCustomListView;
    TCustomListView *FOwner;
    int FIndex = -1;
    std::string FCaption;
    std::vector<std::string> FSubItems;
    void *FData = nullptr;
    int FImageIndex = -1;
    // The state while there is no window (kept across re-creation).
    UINT FState = 0;
};

class TListItems {
public:
    explicit TListItems(TCustomListView *owner) : FOwner(owner) {}
    int Count() const { return static_cast<int>(FItems.size()); }
    TListItem *Item(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    TListItem *operator[](int index) const { return Item(index); }
    TListItem *Add();
    TListItem *Insert(int index);
    void Delete(int index);
    // Deletes every item (OnDeletion for each, first to last).
    void Clear();
    int IndexOf(const TListItem *item) const { return item && item->FOwner == FOwner ? item->FIndex : -1; }
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TCustomListView;
    void Renumber(std::size_t from);
    TCustomListView *FOwner;
    std::vector<std::unique_ptr<TListItem>> FItems;
};

class TListColumn {
public:
    explicit TListColumn(TCustomListView *owner) : FOwner(owner) {}
    int Index() const { return FIndex; }
    const std::string &Caption() const { return FCaption; }
    void SetCaption(const std::string &value);
    // The width the window shows (the user may drag it).
    int Width() const;
    void SetWidth(int value);
    TLVColumnAlign Alignment() const { return FAlignment; }
    void SetAlignment(TLVColumnAlign value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

private:
    friend class TListColumns;
    friend class TCustomListView;
    TCustomListView *FOwner;
    int FIndex = -1;
    std::string FCaption;
    int FWidth = 50;
    TLVColumnAlign FAlignment = lcaLeft;
    int FImageIndex = -1;
    int FTag = 0;
};

class TListColumns {
public:
    explicit TListColumns(TCustomListView *owner) : FOwner(owner) {}
    int Count() const { return static_cast<int>(FColumns.size()); }
    TListColumn *Item(int index) const { return FColumns.at(static_cast<std::size_t>(index)).get(); }
    TListColumn *operator[](int index) const { return Item(index); }
    TListColumn *Add();
    // Adds a column with a caption, width and alignment.
    TListColumn *Add(const std::string &caption, int width, TLVColumnAlign alignment = lcaLeft);
    void Clear();

private:
    TCustomListView *FOwner;
    std::vector<std::unique_ptr<TListColumn>> FColumns;
};

using TLVCustomDrawItemEvent =
    TEvent<void(TObject *Sender, TListItem *Item, TCustomDrawState State, bool &DefaultDraw)>;
using TLVInfoTipEvent = TEvent<void(TObject *Sender, TListItem *Item, std::string &InfoTip)>;
using TLVDeletedEvent = TEvent<void(TObject *Sender, TListItem *Item)>;
using TLVNotifyEvent = TLVDeletedEvent;
using TLVSelectItemEvent = TEvent<void(TObject *Sender, TListItem *Item, bool Selected)>;
using TLVEditingEvent = TEvent<void(TObject *Sender, TListItem *Item, bool &AllowEdit)>;
using TLVEditedEvent = TEvent<void(TObject *Sender, TListItem *Item, std::string &S)>;
using TLVColumnClickEvent = TEvent<void(TObject *Sender, TListColumn *Column)>;
// Answers <0, 0 or >0 as Item1 sorts before, with or after Item2.
using TLVCompare = std::function<int(TListItem *Item1, TListItem *Item2)>;

class TCustomListView : public TEditBase {
public:
    explicit TCustomListView(TComponent *AOwner);
    ~TCustomListView() override;

    TListItems &Items() { return FItems; }
    const TListItems &Items() const { return FItems; }
    TListColumns &Columns() { return FColumns; }
    const TListColumns &Columns() const { return FColumns; }

    TViewStyle ViewStyle() const { return FViewStyle; }
    virtual void SetViewStyle(TViewStyle value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    // Column headers answer clicks (OnColumnClick).
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool value);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool value);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool value);
    bool Checkboxes() const { return FCheckboxes; }
    void SetCheckboxes(bool value);
    TCustomImageList *SmallImages() const { return FSmallImages; }
    void SetSmallImages(TCustomImageList *value);

    // The first selected item, or none; setting it selects only that item.
    TListItem *Selected() const;
    void SetSelected(TListItem *item);
    // The next selected item after `item` (none: from the start), or none.
    TListItem *NextSelected(const TListItem *item) const;
    int SelCount() const;
    TListItem *ItemFocused() const;
    void SetItemFocused(TListItem *item);
    void ClearSelection();
    // The item at a client point, or none.
    TListItem *GetItemAt(int x, int y) const;
    TListItem *TopItem() const;

    // Sorts the items by a comparison (stable: equal items keep their order).
    void CustomSort(const TLVCompare &compare);

    // Window painting off and on, nested.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    // The canvas of the item being custom drawn: the handler sets its font
    // (colour, style) and brush.
    TCanvas &Canvas() { return FCanvas; }
    // The header window in report view, or none.
    HWND HeaderHandle() const;

    TLVCustomDrawItemEvent OnCustomDrawItem;
    TLVInfoTipEvent OnInfoTip;
    TLVDeletedEvent OnDeletion;
    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    // Label editing (not ReadOnly): may it start, and the text it ends with.
    TLVEditingEvent OnEditing;
    TLVEditedEvent OnEdited;

protected:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumn;
    friend class TListColumns;

    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage &message) override;
    void Notification(TComponent *component, TOperation operation) override;

    // Reflected notifications of the list view (CN_NOTIFY); true when answered.
    virtual bool ListNotify(NMHDR &header, LRESULT &result);
    virtual bool IsCustomDrawn() const;
    // Runs OnCustomDrawItem; false when the item must not be drawn by default.
    virtual bool CustomDrawItem(TListItem *item, TCustomDrawState state);
    virtual void ColClick(TListColumn *column);
    // OnEditing's answer: may the item's caption be edited.
    virtual bool CanEdit(TListItem *item);
    virtual void Delete(TListItem *item);
    virtual void DoSelectItem(TListItem *item, bool selected);
    // A column's caption, width, alignment or image changed, or the columns
    // were built again (the header's item formats may need writing again).
    virtual void ColumnsChanged() {}
    // The colour of the list's background and its text background.
    void ApplyListColors();

    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(WindowHandle(), msg, wParam, lParam);
    }

private:
    void InsertWindowItem(TListItem *item);
    void UpdateWindowItem(const TListItem *item);
    void WriteColumn(const TListColumn *column, bool insert);
    // The column into the window alone: whoever writes several at once says
    // ColumnsChanged once after them.
    void SendColumn(const TListColumn *column, bool insert);
    void RebuildColumns();
    void ItemRemoved(std::size_t index);
    void AllItemsRemoved();
    UINT ItemState(const TListItem *item, UINT mask) const;
    void SetItemState(TListItem *item, UINT state, UINT mask);
    void SetExtendedStyles();
    bool CustomDraw(NMLVCUSTOMDRAW &draw, LRESULT &result);
    void InfoTip(NMHDR &header);
    void DispInfo(NMHDR &header);

    TListItems FItems;
    TListColumns FColumns;
    TViewStyle FViewStyle = vsIcon;
    bool FRowSelect = false;
    bool FMultiSelect = false;
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FColumnClick = true;
    bool FShowColumnHeaders = true;
    bool FGridLines = false;
    bool FCheckboxes = false;
    TCustomImageList *FSmallImages = nullptr;
    int FUpdateCount = 0;
    // Set while the items are put into a new window or reordered, whose
    // notifications are not the user's.
    bool FFilling = false;
    TCanvas FCanvas;
};

} // namespace corvale
