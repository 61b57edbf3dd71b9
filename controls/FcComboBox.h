#pragma once
// TFcCustomComboBox / TFcComboBox: the library's framed combo box. It
// completes typed text from its items (edit styles), selects by a typed
// prefix (list styles), can be read-only, draws a flat drop button and the
// frame inside its client area, and tells of matches, texts that are no item
// and the end of a list selection. TFcComboBox adds Values, a value per item.
// The typing rules are TComboSearch (controls/logic/ComboBoxSearch.h).
#include "controls/FcComboBoxBase.h"
#include "controls/FramedControl.h"
#include "controls/logic/ComboBoxSearch.h"
#include "framework/Timer.h"

#include <memory>

namespace corvale {

using TFcDeleteComboItemEvent = TEvent<void(TObject *Sender, void *Item)>;

class TFcCustomComboBox : public TFcFramed<TCustomComboBox> {
public:
    explicit TFcCustomComboBox(TComponent *AOwner);
    ~TFcCustomComboBox() override;

    bool AutoComplete() const { return FSearch.Options.AutoComplete; }
    void SetAutoComplete(bool value) { FSearch.Options.AutoComplete = value; }
    bool AllowEdit() const { return FSearch.Options.AllowEdit; }
    void SetAllowEdit(bool value) { FSearch.Options.AllowEdit = value; }
    bool KeepSearchCase() const { return FSearch.Options.KeepSearchCase; }
    void SetKeepSearchCase(bool value) { FSearch.Options.KeepSearchCase = value; }
    bool ReadOnly() const { return FSearch.Options.ReadOnly; }
    virtual void SetReadOnly(bool value);
    bool BeepOnInvalidKey() const { return FBeepOnInvalidKey; }
    void SetBeepOnInvalidKey(bool value) { FBeepOnInvalidKey = value; }
    bool FlatButtons() const { return FFlatButtons; }
    virtual void SetFlatButtons(bool value);
    TColor FlatButtonColor() const { return FFlatButtonColor; }
    virtual void SetFlatButtonColor(TColor value);
    int DropDownWidth() const { return FDropDownWidth; }
    virtual void SetDropDownWidth(int value);
    bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool value) { FTabOnEnter = value; }
    // Also gives the control the opposite Ctl3D.
    void SetFrameVisible(bool value) override;
    // The frame controller also sets the flat button by name.
    bool SetPublishedProperty(const std::string &name, const TPropertyValue &value) override;
    // The obsolete frame properties of old layouts.
    virtual void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }
    const std::string &SearchText() const { return FSearch.SearchText; }

    int Add(const std::string &text) { return Items().Add(text); }
    void Delete(int index) { Items().Delete(index); }
    void Insert(int index, const std::string &text) { Items().Insert(index, text); }
    int Count() const { return Items().Count(); }
    virtual int IndexOf(const std::string &text) const { return Items().IndexOf(text); }
    // Sets the text without completing it.
    virtual void SetTextNoComplete(const std::string &text);
    // The first item beginning with `prefix` (the system's comparison,
    // without regard to case); -1 when none or when `prefix` is empty.
    virtual int FindItemByPrefix(const std::string &prefix);

    bool Focused() const override { return FHasFocus; }
    // Repaints the frame (painted inside the client area).
    void RedrawFrame() override;
    // The search timer, for tests that move time on.
    TTimer &SearchTimer() { return *FSearchTimer; }

    // An item that carries data was deleted; its data is cleared by then.
    // Also fired for each such item when the combo box is freed: a handler
    // must not free the combo box then.
    TFcDeleteComboItemEvent OnDeleteItem;
    TNotifyEvent OnMatch;
    TNotifyEvent OnNotInList;
    TNotifyEvent OnSelEndCancel;
    TNotifyEvent OnSelEndOk;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage &message) override;
    void EditWndProc(TMessage &message) override;
    void ComboCommand(TMessage &message) override;
    void KeyPress(char &key) override;
    void PaintWindow(HDC dc) override;
    void FrameStateChanged(bool viaMouse, bool value) override;
    void DrawItemState(int index, TRect rect, TOwnerDrawState state) override;
    void CloseUp() override;

    virtual void InvalidKey();
    virtual void DeleteItem(void *item);
    virtual void Match();
    virtual void NotInList();
    virtual void SelEndCancel();
    virtual void SelEndOk();
    virtual bool DoMouseWheelDown();
    virtual bool DoMouseWheelUp();

    // OnKeyPress and what the control adds, as for a key message; false
    // when a handler freed the control.
    bool RunKeyPress(char &key);
    // OnClick then OnChange; false when a handler freed the control.
    bool ClickThenChange();
    // The frame, the flat button and the rings inside the client area.
    void PaintInside(TCanvas &canvas);
    void PaintFlatButton(TCanvas &canvas, const TRect &button);
    TRect ButtonRect() const;

private:
    // Binds the typing rules to this control.
    class TSearchHost;
    friend class TSearchHost;

    void FocusGained();
    void FocusLost();
    // The text as the window holds it (UTF-16, characters outside the code
    // page too), and written so, without completing it.
    std::wstring WideText() const;
    void SetWideTextNoComplete(const std::wstring &text);
    // The text as the typing rules keep it (IComboSearchHost::Text).
    std::string TextForSearch() const;
    void MouseWheel(TMessage &m);
    void SearchTimerTick(TObject *);
    void DeleteItemsWithData();

    std::unique_ptr<IComboSearchHost> FHost;
    TComboSearch FSearch;
    std::unique_ptr<TTimer> FSearchTimer;
    bool FBeepOnInvalidKey = true;
    bool FFlatButtons = false;
    TColor FFlatButtonColor = clBtnFace;
    int FDropDownWidth = 0;
    bool FTabOnEnter = false;
    bool FHasFocus = false;
};

class TFcComboBox : public TFcCustomComboBox {
public:
    explicit TFcComboBox(TComponent *AOwner);

    TStrings &Values() { return FValues; }
    void SetValues(const TStrings &values) { FValues.Assign(values); }
    std::string GetItemValue(int index) const;
    std::string Value() const;
    void SetValue(const std::string &value);

protected:
    void Change() override;
    void Click() override;

private:
    void ValuesChanged();
    // Value := the selected item's value, quietly.
    void FollowSelection();

    TStringList FValues;
    std::string FValue;
    bool FSettingValue = false;
    bool FValuesChanged = false;
};

} // namespace corvale
