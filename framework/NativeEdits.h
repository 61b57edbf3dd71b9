#pragma once
// Wrappers of the system's edit control (single- and multi-line) and the
// common controls' hot-key control: text and change notification, selection,
// the creation-time styles, the sunken client edge (Ctl3D) and the wheel.
// The control library's framed edits build on these.
#include "base/Secret.h"
#include "base/ShortCuts.h"
#include "framework/WinControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

using TMouseWheelEvent =
    TEvent<void(TObject *Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool &Handled)>;
using TMouseWheelUpDownEvent =
    TEvent<void(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled)>;

// Sounds the system's default beep through the platform seam.
void RefuseBeep();

// Windows with a sunken client edge and the wheel events.
class TEditBase : public TWinControl {
public:
    explicit TEditBase(TComponent *AOwner);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);

    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

protected:
    void CreateParams(TCreateParams &params) override;
    void WndProc(TMessage &message) override;
    // OnMouseWheel, then OnMouseWheelDown or OnMouseWheelUp; true when handled.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);

private:
    bool FCtl3D = true;
};

class TCustomEdit : public TEditBase {
public:
    explicit TCustomEdit(TComponent *AOwner);

    std::string GetText() const override;
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    void SelectAll();
    std::string SelText() const;
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    // Typed text goes through the OEM character set and back, so that it
    // holds only characters a file name of the OEM set can carry.
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool value);

    // A secret edit (a password, a deciphered account field) keeps its text
    // in its window only: a change does not copy it into the control, and a
    // window created again gets it back through a cleansed buffer. Read and
    // write its text with SecretText and SetSecretText, never through a
    // plain string.
    bool Secret() const { return FSecret; }
    void SetSecret(bool value) { FSecret = value; }
    TSecret SecretText() const;
    void SetSecretText(std::string_view text);
    // Empties the box without reading what it held.
    void ClearText();

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage &message) override;
    virtual void Change();
    void DoEnter() override;

    int FMaxLength = 0;
    char FPasswordChar = 0;
    bool FReadOnly = false;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    bool FOEMConvert = false;
    TEditCharCase FCharCase = ecNormal;

private:
    // Sets the window's text; false when a change handler freed the edit.
    bool WriteWindowText(const char *text);

    bool FSecret = false;
    TSecret FSecretKept; // a secret edit's text while it has no window
    bool FRestoringText = false; // a new window is given the kept text
};

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent *AOwner);

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string> &lines);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

protected:
    void CreateParams(TCreateParams &params) override;
    void WndProc(TMessage &message) override;
    void KeyPress(char &key) override;

    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
};

class THotKey : public TEditBase {
public:
    explicit THotKey(TComponent *AOwner);
    TShortCut HotKey() const;
    void SetHotKey(TShortCut value);
    // The combination as the program writes shortcuts ("Ctrl+Shift+M").
    std::string GetText() const override { return ShortCutToText(HotKey()); }

    // Fired when the user changes the combination (not when it is set in code).
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void WndProc(TMessage &message) override;

private:
    TShortCut FHotKey = 0;
};

} // namespace corvale
