#pragma once
// TCustomComboBox: the system's combo box with its edit part and drop-down
// list. Its items (with their objects) live in the window and are kept across
// a re-creation of it; the edit part is subclassed so that the control sees
// its keys and focus; owner-drawn items are painted through DrawItem. The
// framed combo boxes of the library build on it.
#include "framework/NativeEdits.h"
#include "framework/Canvas.h"
#include "framework/OwnerDraw.h"
#include "framework/WinControl.h"

// <windows.h> makes GetObject a macro for GetObjectA: the string lists'
// member must keep its own name here, as where the lists are compiled.
#undef GetObject
#include "framework/logic/Strings.h"

#include <memory>

namespace corvale {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

using TMeasureItemEvent = TEvent<void(TWinControl *Control, int Index, int &Height)>;

class TCustomComboBox;

// The items of a combo box: in its window while it has one, else kept here.
class TComboBoxStrings : public TStrings {
public:
    explicit TComboBoxStrings(TCustomComboBox &combo) : FCombo(combo) {}

    int Count() const override;
    std::string Get(int index) const override;
    void *GetObject(int index) const override;
    void PutObject(int index, void *object) override;
    void Clear() override;
    void Delete(int index) override;
    void InsertObject(int index, const std::string &text, void *object) override;
    int AddObject(const std::string &text, void *object) override;
    int IndexOf(const std::string &text) const override;

private:
    friend class TCustomComboBox;
    HWND Window() const;
    TCustomComboBox &FCombo;
    // The items while there is no window.
    TStringList FKept;
};

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent *AOwner);
    ~TCustomComboBox() override;

    TStrings &Items() { return *FItems; }
    const TStrings &Items() const { return *FItems; }
    void SetItems(const TStrings &items) { FItems->Assign(items); }
    int ItemIndex() const;
    virtual void SetItemIndex(int value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    int ItemHeight() const;
    virtual void SetItemHeight(int value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool value) { FAutoDropDown = value; }
    bool AutoCloseUp() const { return FAutoCloseUp; }
    void SetAutoCloseUp(bool value) { FAutoCloseUp = value; }
    bool Ctl3D() const { return FCtl3D; }
    // The system's combo box draws its own sunken edge: this is only kept.
    void SetCtl3D(bool value) { FCtl3D = value; }
    // The styles with an edit part.
    bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
    HWND EditHandle() const { return FEditHandle; }

    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    std::string SelText() const;
    void SelectAll();
    // Selects part of the edit text (start, length).
    void SetEditSel(int start, int length);

    std::string GetText() const override;
    // The control or its edit part has the focus.
    virtual bool Focused() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnSelect;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    friend class TComboBoxStrings;

    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage &message) override;
    // Messages of the edit part; the default hands them to the control's key
    // and focus handling, then to the edit's own procedure.
    virtual void EditWndProc(TMessage &message);
    void DefaultEditHandler(TMessage &message);
    // The key handling of the edit part's key messages (OnKeyDown, OnKeyPress);
    // true when the key was used.
    bool EditKeyHandling(TMessage &message);

    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    // One item of the draw notification, with the canvas set up (the
    // selected colours taken); -1 is the empty edit part.
    virtual void DrawItemState(int index, TRect rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int &height);
    // Reflected notifications (CBN_*); true when handled.
    virtual void ComboCommand(TMessage &message);
    void AdjustDropDown();
    bool IsOwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }

    // Colours of the edit part and the list.
    void ColorChild(TMessage &message);

    // Bound to the item's device context while an item is drawn.
    TCanvas FCanvas;
    // The window is going away with its items saved (their deletion fires nothing).
    bool FDestroyingWindow = false;

private:
    static LRESULT EditHook(void *data, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void DrawItemMessage(TMessage &m);
    void MeasureItemMessage(TMessage &m);

    std::unique_ptr<TComboBoxStrings> FItems;
    TComboBoxStyle FStyle = csDropDown;
    TEditCharCase FCharCase = ecNormal;
    bool FSorted = false;
    bool FAutoDropDown = false;
    bool FAutoCloseUp = false;
    bool FCtl3D = true;
    int FMaxLength = 0;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    // The selection while there is no window.
    int FKeptItemIndex = -1;
    HWND FEditHandle = nullptr;
    HWND FListHandle = nullptr;
    TBrush FChildBrush;
};

} // namespace corvale
