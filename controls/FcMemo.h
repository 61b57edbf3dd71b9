#pragma once
// TFcMemo: the framed multi-line edit, with Enter as Tab, the caret's line and
// column, events when they may have changed and when cutting or pasting
// becomes possible, and its own wheel scrolling. TFcHotKeyEdit: the framed
// hot-key control. Both ask the window for the focus at paint time.
#include "controls/FramedControl.h"
#include "framework/NativeEdits.h"

namespace corvale {

using TLineColChangeEvent = TEvent<void(TObject *Sender, int Line, int Column)>;
using TClipboardChangeEvent = TEvent<void(TObject *Sender, bool HasSelection, bool HasText)>;

class TFcMemo : public TFcFramed<TCustomMemo> {
public:
    explicit TFcMemo(TComponent *AOwner);

    bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool value) { FTabOnEnter = value; }
    // 1-based, through the edit control.
    int Line() const;
    void SetLine(int value);
    int Column() const;
    void SetColumn(int value);
    void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }

    TLineColChangeEvent OnLineColChange;
    TClipboardChangeEvent OnClipboardChange;

protected:
    virtual void LineColChange();
    virtual void ClipboardChange();
    void CreateWnd() override;
    void Change() override;
    void Click() override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void KeyUp(WORD &key, TShiftState shift) override;
    void KeyPress(char &key) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

private:
    int CaretCharIndex(int &line) const;
    bool FTabOnEnter = false;
};

class TFcHotKeyEdit : public TFcFramed<THotKey> {
public:
    explicit TFcHotKeyEdit(TComponent *AOwner);
    void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }
};

} // namespace corvale
