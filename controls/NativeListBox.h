#pragma once
// TCustomListBox: the system's list box. Its items live in the window while
// there is one (texts, and an object pointer as each item's data) and in a
// string list while there is none, so they survive a re-creation of the
// window with the selection and the scroll position.
#include "framework/NativeEdits.h"
#include "framework/Canvas.h"
#include "framework/OwnerDraw.h"

// <windows.h> makes GetObject a macro for GetObjectA: the string lists'
// member must keep its own name here, as where the lists are compiled.
#undef GetObject
#include "framework/logic/Strings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvale {

// The system refused to take a line.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCustomListBox;

// Item `index` of a list box window as the program's text; `found` false
// when there is no such item. Read in the window's own character set.
std::string ListBoxItemText(HWND wnd, int index, bool &found);
// LB_FINDSTRING from the top, in the window's character set: the first item
// that begins with `prefix`, or LB_ERR.
int ListBoxFindPrefix(HWND wnd, const std::string &prefix);

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// The items of a list box.
class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TCustomListBox &listBox);

    int Count() const override;
    std::string Get(int index) const override;
    void Put(int index, const std::string &text) override;
    void *GetObject(int index) const override;
    void PutObject(int index, void *object) override;
    void Clear() override;
    void Delete(int index) override;
    void InsertObject(int index, const std::string &text, void *object) override;
    int AddObject(const std::string &text, void *object) override;

    TCustomListBox &ListBox() const { return FListBox; }

protected:
    void SetUpdateState(bool updating) override;
    // The window, or nullptr while the items are kept aside.
    HWND Window() const;
    // Adds (index < 0) or inserts a line; the index it went to.
    int InsertLine(int index, const std::string &text, void *object);
    // The lines were put in another order (a sort, or a sorted window taking
    // them back): line i is now the one that was at order[i]. What is kept
    // beside each line moves with it here.
    virtual void LinesReordered(const std::vector<int> &) {}

private:
    friend class TCustomListBox;
    // Sorts the kept lines as a sorted list keeps them, telling LinesReordered.
    void SortStore();
    // Puts the kept lines into a new window: a sorted window places each
    // itself, another takes them in their order.
    void RestoreLines(const TStringList &kept);

    TCustomListBox &FListBox;
    // The items while there is no window; a list box holds repeated lines.
    TStringList FStore;
};

class TCustomListBox : public TEditBase {
public:
    explicit TCustomListBox(TComponent *AOwner);
    ~TCustomListBox() override;

    virtual TStrings &Items() { return *FItems; }
    int Count() { return Items().Count(); }
    void Clear() { Items().Clear(); }

    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    int ItemIndex() const;
    void SetItemIndex(int value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int TopIndex() const;
    void SetTopIndex(int value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    virtual void SelectAll();

    // The item at a client point; with existing, -1 outside every item,
    // else the item count below the last one.
    int ItemAtPos(TPoint p, bool existing) const;
    TRect ItemRect(int index) const;

    // The canvas owner-drawn items are painted on.
    TCanvas &Canvas() { return FCanvas; }

    TDrawItemEvent OnDrawItem;

protected:
    friend class TListBoxStrings;
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage &message) override;
    // Shares the client width out among the columns of a multi-column list.
    void UpdateColumnWidth();
    // Paints an owner-drawn item: OnDrawItem, or the text on the brush.
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int &height);
    // Replaces the items object (the check list's own collection).
    void SetItemsObject(std::unique_ptr<TListBoxStrings> items);
    TListBoxStrings &ListItems() { return *FItems; }

private:
    void CnDrawItem(TMessage &m);

    std::unique_ptr<TListBoxStrings> FItems;
    TCanvas FCanvas;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    bool FIntegralHeight = false;
    int FColumns = 0;
    // Kept while there is no window.
    int FItemIndex = -1;
    int FTopIndex = 0;
};

} // namespace corvale
