#pragma once
// TFcListView: the report list view with the framed-control behaviour, an
// owner-drawn column header that shows a sort arrow in the sort column (left
// of the caption, right of it or at the item's right edge), hot-tracked
// header items under visual styles, check-state events, an item context menu
// that also answers the Apps key and Shift+F10 (one menu per request), the
// last report column widened to fill the client width, an optional
// alphabetic sort on column clicks and wheel scrolling of its own. The rules
// are in controls/logic/ListViewLogic.h.
#include "controls/FcListViewItems.h"
#include "controls/FramedControl.h"

#include <cstdint>
#include <optional>

namespace corvale {

class TPopupMenu;

// The common-controls version (major/minor packed as 0xMMMMmmmm) the list
// view acts on: the loaded library's, unless a test has put another in
// (Wine reports 5.81 while it loads the version-6 library).
std::uint32_t ListViewComCtlVersion();
void SetListViewComCtlVersion(std::optional<std::uint32_t> version);

using TFcLVCheckStateChanging =
    TEvent<void(TObject *Sender, TListItem *Item, bool ToBeChecked, bool &AllowChange)>;
using TFcLVOnItemContextMenuEvent =
    TEvent<void(TObject *Sender, TListItem *Item, TPoint &Pos, TPopupMenu *&Menu)>;

class TFcCustomListView : public TFcFramed<TCustomListView> {
public:
    explicit TFcCustomListView(TComponent *AOwner);
    ~TFcCustomListView() override;

    bool AlphaSortAll() const { return FAlphaSortAll; }
    void SetAlphaSortAll(bool value) { FAlphaSortAll = value; }
    bool EditOnRowClick() const { return FEditOnRowClick; }
    void SetEditOnRowClick(bool value) { FEditOnRowClick = value; }
    bool FillLastColumn() const { return FFillLastColumn; }
    virtual void SetFillLastColumn(bool value);
    bool HeaderDefaultDrawing() const { return FHeaderDefaultDrawing; }
    void SetHeaderDefaultDrawing(bool value);
    TFcLVHeaderSortDisplayMode HeaderSortDisplayMode() const { return FHeaderSortDisplayMode; }
    void SetHeaderSortDisplayMode(TFcLVHeaderSortDisplayMode value);
    // The column that shows the sort arrow (-1 none), and its direction
    // (false ascending: arrow up).
    int HeaderSortColumn() const { return FHeaderSortColumn; }
    void SetHeaderSortColumn(int value);
    bool HeaderSortDirection() const { return FHeaderSortDirection; }
    void SetHeaderSortDirection(bool value);
    // The header item under the mouse while visual styles are active, or -1.
    int HotHeaderItem() const { return FHotHeaderItem; }

    void SetViewStyle(TViewStyle value) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl *parent) override;
    virtual void StretchLastColumn();
    void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }

    TFcLVCheckStateChanging OnCheckStateChanging;
    TLVNotifyEvent OnCheckStateChange;
    TFcLVOnItemContextMenuEvent OnItemContextMenu;

protected:
    void CreateWnd() override;
    void WndProc(TMessage &message) override;
    void Loaded() override;
    bool ListNotify(NMHDR &header, LRESULT &result) override;
    bool IsCustomDrawn() const override;
    bool CustomDrawItem(TListItem *item, TCustomDrawState state) override;
    void ColClick(TListColumn *column) override;
    void ColumnsChanged() override { UpdateHeaderFormats(); }
    void KeyDown(WORD &key, TShiftState shift) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;

    virtual void CheckStateChanged(TListItem *item);
    virtual bool CanChangeCheckState(TListItem *item, bool toBeChecked);
    virtual void ShowItemContextMenu(TPoint pos);
    virtual void PopupItemMenu(TPoint pos);
    virtual void DoItemContextMenu(TListItem *item, TPoint &pos, TPopupMenu *&menu);

    // Writes every header item's format for the display mode.
    void UpdateHeaderFormats();

private:
    static LRESULT HeaderHook(void *self, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HeaderWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void HookHeader();
    void UnhookHeader();
    void HeaderNotify(TMessage &m);
    void DrawHeaderItem(const DRAWITEMSTRUCT &dis);
    void DrawHeaderContent(int index, const TRect &r);
    void InvalidateHeaderItem(int index);
    void InvalidateHeader(bool erase);
    void SetHotHeaderItem(int value);
    void PlainPopup(TPoint pos);
    bool ScrollByWheel(int direction);

    bool FAlphaSortAll = false;
    TAlphaSortCycle FAlphaSort;
    bool FFillLastColumn = true;
    bool FEditOnRowClick = false;
    bool FMenuShown = false;
    TCanvas FHeaderCanvas;
    int FHeaderSortColumn = -1;
    bool FHeaderSortDirection = false;
    TFcLVHeaderSortDisplayMode FHeaderSortDisplayMode = hsdmRightOfText;
    bool FHeaderDefaultDrawing = true;
    int FHeaderFormatNesting = 0;
    HWND FHookedHeader = nullptr;
    bool FRightClickOnItem = false;
    bool FLoadingStretch = false;
    int FHotHeaderItem = -1;
    bool FHeaderPressed = false;
    bool FStretching = false;
};

class TFcListView : public TFcCustomListView {
public:
    explicit TFcListView(TComponent *AOwner) : TFcCustomListView(AOwner) {}
};

} // namespace corvale
