#pragma once
// TFcCustomListBox: the system's list box with the framed-control behaviour,
// a typed-prefix search that remembers what was typed for 1.5 seconds, group
// headings (items beginning with GroupPrefix) in their own font and gradient,
// hints for items too wide to show, a horizontal scroll bar that follows the
// widest item, wheel scrolling and Enter as Tab. The rules are in
// controls/logic/ListBoxLogic.h.
#include "controls/FramedControl.h"
#include "controls/NativeListBox.h"
#include "controls/logic/ListBoxLogic.h"
#include "framework/Hint.h"
#include "framework/Timer.h"

#include <memory>

namespace corvale {

class TFcCustomListBox : public TFcFramed<TCustomListBox>, protected IListItems, protected IListSearchHost {
public:
    explicit TFcCustomListBox(TComponent *AOwner);
    ~TFcCustomListBox() override;

    // The item's text, less the prefix of a heading; empty outside the items.
    std::string ItemCaption(int index);
    virtual bool IsGroupItem(int index);
    virtual int ItemGroupIndex(int index);
    virtual bool ItemHasGroup(int index) { return ItemGroupIndex(index) != -1; }
    // The first item beginning with the text, regardless of case; -1 for none.
    int FindItemByPrefix(const std::string &text) override;
    void SelectAll() override;
    void SetItemIndex(int index) override { TCustomListBox::SetItemIndex(index); }

    bool IncrementalSearch() const { return FIncrementalSearch; }
    void SetIncrementalSearch(bool value) { FIncrementalSearch = value; }
    bool BeepOnInvalidKey() const { return FBeepOnInvalidKey; }
    void SetBeepOnInvalidKey(bool value) { FBeepOnInvalidKey = value; }
    bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool value) { FTabOnEnter = value; }
    // The scrollable width in pixels.
    int HorzExtent() const { return FHorzExtent; }
    virtual void SetHorzExtent(int value);
    bool HorzScrollBar() const { return FHorzScrollBar; }
    virtual void SetHorzScrollBar(bool value);
    virtual int ItemIndent() const { return FItemIndent; }
    virtual void SetItemIndent(int value);
    bool ShowItemHints() const { return FShowItemHints; }
    void SetShowItemHints(bool value) { FShowItemHints = value; }
    bool UseGradients() const { return FUseGradients; }
    virtual void SetUseGradients(bool value);
    TColor GroupColor() const { return FGroupColor; }
    virtual void SetGroupColor(TColor value);
    TFont &GroupFont() { return *FGroupFont; }
    virtual void SetGroupFont(const TFont &value) { FGroupFont->Assign(value); }
    bool GroupFontChanged() const { return FGroupFontChanged; }
    const std::string &GroupPrefix() const { return FGroups.Prefix; }
    virtual void SetGroupPrefix(const std::string &value);
    bool ShowGroups() const { return FShowGroups; }
    virtual void SetShowGroups(bool value);
    // The typed prefix the search remembers.
    const std::string &SearchText() const { return FSearch.Text(); }
    TTimer &SearchTimer() { return *FSearchTimer; }
    THintWindow *ItemHintWindow() const { return FHintWindow.get(); }

    virtual void UpdateHorzExtent();
    virtual void UpdateItemHeight();
    void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }

    TNotifyEvent OnMatch;
    // Published for stored layouts; these controls never fire it.
    TNotifyEvent OnDeleteItems;

protected:
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void WndProc(TMessage &message) override;
    void Loaded() override;
    void Resize() override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;

    void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
    virtual void DrawListItem(int index, TRect rect, TOwnerDrawState state);
    virtual void DrawGroupItem(int index, TRect rect, TOwnerDrawState state);
    virtual void DrawItemText(int index, TRect rect, TOwnerDrawState state);
    // Run after every change of GroupFont.
    virtual void AfterGroupFontChanged() {}
    virtual void Match();
    // The colours of a heading: its text and its band.
    virtual void GroupColors(TColor &text, TColor &band);
    // Whether the items are inside BeginUpdate/EndUpdate.
    bool ItemsUpdating() { return Items().UpdateCount() > 0; }
    const TListGroups &Groups() const { return FGroups; }
    // The vertical offset of a line of text in an item.
    int TextTop(const TRect &rect);
    // Writes a line of an item at its text position, clipped to the item:
    // 2 pixels in from the left, or right-aligned 2 pixels in from the right.
    void WriteItemLine(const TRect &rect, const std::string &text);
    // The left-aligned writing (the tabbed list box expands Tabs at its stops).
    virtual void WriteLeftAligned(int x, int y, const std::string &text);

    // The items as the rules see them.
    int ItemCount() const override;
    std::string ItemText(int index) const override;

    // The search's host.
    void Beep() override;
    void SelectFound(int index) override;
    bool KeyPressed(char key) override;
    bool Matched() override;
    void PostTab() override;
    void RestartTimer() override;
    void StopTimer() override;

private:
    void WmChar(TMessage &m);
    void ShowItemHint(TPoint client);
    void HideItemHint();
    void Wheel(bool down);
    void SearchTimerTick(TObject *);

    bool FIncrementalSearch = true;
    bool FBeepOnInvalidKey = true;
    int FHorzExtent = 0;
    bool FHorzScrollBar = false;
    TListPrefixSearch FSearch;
    TTimer *FSearchTimer = nullptr;
    bool FTabOnEnter = false;
    int FItemIndent = 0;
    bool FShowItemHints = true;
    std::unique_ptr<THintWindow> FHintWindow;
    bool FUseGradients = true;
    TColor FGroupColor = clInactiveCaptionText;
    std::unique_ptr<TFont> FGroupFont;
    bool FGroupFontChanged = false;
    TListGroups FGroups;
    bool FShowGroups = false;
};

class TFcListBox : public TFcCustomListBox {
public:
    using TFcCustomListBox::TFcCustomListBox;
};

} // namespace corvale
