#pragma once
// TCustomForm: a top-level window built from controls. It keeps the focused
// control, turns the keys of a dialog (Tab, arrows, Enter, Escape, Alt
// accelerators) into navigation and CM_DIALOGKEY / CM_DIALOGCHAR for its
// controls, and can be shown modally: other windows of the program are
// disabled until a ModalResult ends the form's own message loop.
#include "base/ModalResult.h"
#include "base/ShortCuts.h"
#include "framework/WinControl.h"

namespace corvale {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
// fsMDIForm: a multiple-document main window, whose client area is the
// system's MDI client window (ClientHandle) holding the fsMDIChild forms.
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStateFlag { fsModal, fsShown };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = TEvent<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = TEvent<void(TObject *Sender, bool &CanClose)>;

class TMainMenu;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent *AOwner);
    ~TCustomForm() override;

    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    TFormState FormState() const { return FFormState; }

    // Asks the close query and the close handler, then hides, frees or ends
    // the program as they decide.
    void Close();
    virtual bool CloseQuery();
    // Hides the form and frees it once the message loop that is running now
    // has returned.
    void Release() override;

    TWinControl *ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl *control);
    void FocusControl(TWinControl *control);
    // Moves the focus off a control that is being hidden, disabled or removed.
    void DefocusControl(TWinControl *control, bool removing);
    // Takes note of the control that has just received the focus.
    bool SetFocusedControl(TWinControl *control);
    bool Active() const { return FActive; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    // Set before the window exists; a change afterwards makes it again.
    void SetFormStyle(TFormStyle value);
    // The MDI client window of an fsMDIForm (made with the form's window on
    // first use), none for other forms.
    HWND ClientHandle();
    // The fsMDIChild forms in the client window, front-most first.
    int MDIChildCount() const;
    TCustomForm *MDIChildren(int index) const;
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }

    // The window this form belongs to (a control's window stands for its
    // form); set before the form's window is created. None: the innermost
    // modal form, else the main form. poOwnerFormCenter centres on it.
    HWND OwnerWindow() const { return FOwnerWindow; }
    void SetOwnerWindow(HWND value) { FOwnerWindow = value; }

    // The menu bar; the form does not own it.
    TMainMenu *Menu() const { return FMenu; }
    void SetMenu(TMainMenu *value);
    // Runs what a key with modifiers stands for: an item of the pop-up menus
    // of the focused control and its parents, of the menu bar, or an action
    // of the form. False when nothing enabled has that shortcut.
    virtual bool IsShortCut(TShortCut shortCut, TControl *focused = nullptr);

    // Lets the user drag a borderless window by a control that acts as its title.
    void DragMove();

    TRect GetClientRect() const override;
    bool Showing() const override;

    // The windows of the form's controls are made when the form is first
    // shown (or when one of them is asked for), not with the form's own
    // window: a form that needs its own window early but fills its
    // controls before it shows builds each of their windows once, with all
    // it holds. Set before the form's window exists.
    void SetControlWindowsOnShow(bool value) { FControlWindowsOnShow = value; }

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    friend class TWinControl;

    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DefaultHandler(TMessage &message) override;
    // The MDI client window takes what the aligned controls leave.
    void AlignControls(TControl *control, TRect &rect) override;
    bool ChildWindowsWithOwn() const override { return !FControlWindowsOnShow; }
    void Notification(TComponent *component, TOperation operation) override;
    void WndProc(TMessage &message) override;
    virtual void DoClose(TCloseAction &action);
    virtual void DoShow();
    virtual void DoHide();

private:
    void CloseModal();
    void ShowWindowNow(bool show);
    void PlaceOnShow();
    HWND DefaultOwnerWindow() const;
    void SetWindowFocus();

    TWinControl *FActiveControl = nullptr;
    TWinControl *FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
    TFormState FFormState;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TFormStyle FFormStyle = fsNormal;
    bool FKeyPreview = false;
    bool FActive = false;
    bool FPlaced = false;
    bool FControlWindowsOnShow = false;
    HWND FOwnerWindow = nullptr;
    TMainMenu *FMenu = nullptr;
    // The form's window is being made (its menu goes with it).
    bool FMakingWindow = false;
    HWND FClientHandle = nullptr;
    // The frame a window of the form's styles has, asked for each time a
    // control is placed or aligned before the window exists: the window
    // system is asked once per styles (some 60 microseconds a question under Wine).
    struct TFrameSize {
        DWORD Style = 0;
        DWORD ExStyle = 0;
        int Width = 0;
        int Height = 0;
        bool Known = false;
    };
    mutable TFrameSize FFrameSize;
};

// The form windows are built from: a TCustomForm with nothing added, the base
// of every window class of the program.
class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

} // namespace corvale
