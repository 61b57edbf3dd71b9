#pragma once
// TFcTrayIcon: one icon in the shell's notification area, with its tip,
// balloons, a pop-up menu and the program's minimise to and restore from the
// notification area. The icon's messages arrive at a hidden top-level window
// of its own, so that the shell's "TaskbarCreated" broadcast (the icon is put
// back) and the end of the session reach it.
#include <windows.h>

#include "controls/logic/TrayIconLogic.h"
#include "framework/Component.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "platform/NotificationArea.h"

#include <string>

namespace corvale {

using TFcQueryEndSessionEvent = TEvent<void(TObject *Sender, bool &AllowSessionToEnd)>;

class TFcTrayIcon : public TComponent {
public:
    explicit TFcTrayIcon(TComponent *AOwner);
    ~TFcTrayIcon() override;

    virtual bool Animate() const;
    virtual void SetAnimate(bool value);
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    bool HideOnMinimize() const { return FHideOnMinimize; }
    void SetHideOnMinimize(bool value) { FHideOnMinimize = value; }
    const std::string &Hint() const { return FHint; }
    virtual void SetHint(const std::string &value);
    TPopupMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu *value);
    TCustomImageList *Icons() const { return FIcons; }
    virtual void SetIcons(TCustomImageList *value);
    int IconIndex() const { return FIconIndex; }
    virtual void SetIconIndex(int value);
    virtual unsigned Interval() const;
    virtual void SetInterval(unsigned value);
    TFcTrayIconClicks RestoreOn() const { return FRestoreOn; }
    void SetRestoreOn(TFcTrayIconClicks value) { FRestoreOn = value; }
    TFcTrayIconClicks PopupMenuOn() const { return FPopupMenuOn; }
    void SetPopupMenuOn(TFcTrayIconClicks value) { FPopupMenuOn = value; }

    // Minimises the program; with the icon shown (and HideOnMinimize) its
    // window leaves the task bar.
    void MinimizeApp();
    // Restores the program and brings it to the front; nothing while the
    // pop-up menu is open.
    void RestoreApp();
    void ShowBalloonHint(const std::string &Title, const std::string &Text, std::uint8_t TimeoutSeconds,
                         std::uint8_t IconKind);
    void HideBalloonHint();
    // The icon becomes the program's own icon.
    void UseApplicationIcon();

    // The hidden window the shell talks to.
    HWND WindowHandle() const { return Window(); }
    // The message number of the shell's "TaskbarCreated" broadcast.
    static UINT TaskbarCreatedMessage();
    // The record as handed to the shell the next time.
    TNotifyIconRecord Record() const;

    TNotifyEvent OnBalloonHintHide;
    TNotifyEvent OnBalloonHintClose;
    TNotifyEvent OnBalloonHintClick;
    TNotifyEvent OnMinimizeApp;
    TNotifyEvent OnRestoreApp;
    TNotifyEvent OnLButtonDown;
    TNotifyEvent OnLButtonUp;
    TNotifyEvent OnLButtonDblClick;
    TNotifyEvent OnRButtonDown;
    TNotifyEvent OnRButtonUp;
    TNotifyEvent OnRButtonDblClick;
    TFcQueryEndSessionEvent OnQueryEndSession;
    TNotifyEvent OnEndSession;

protected:
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;

    virtual void DoQueryEndSession(bool &Allow);
    virtual void DoEndSession();
    virtual void LButtonDown();
    virtual void LButtonUp();
    virtual void LButtonDblClick();
    virtual void RButtonDown();
    virtual void RButtonUp();
    virtual void RButtonDblClick();
    virtual void DoMinimizeApp();
    virtual void DoRestoreApp();

private:
    static LRESULT CALLBACK TrayWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool &handled);
    void MouseMessage(TTrayMouse mouse);
    void ShowPopupMenu();
    void UpdateNotifyIcon();
    void AskShellVersion();
    void AddOrRemoveIcon();
    void RemoveNotifyIcon();
    // The icon wanted, from now on; it is made when a record needs it.
    enum class TIconChoice { Application, FromList, FromListOrNone };
    void ChooseIcon(TIconChoice choice);
    HICON CurrentIcon() const;
    HWND Window() const;
    void ImageListChanged();
    void AnimateIcon(TObject *Sender);
    void ApplicationRestored(TObject *Sender);
    void MinimizeAppEvent(TObject *Sender) { MinimizeApp(); }
    void HookApplication();
    void UnhookApplication();

    TTrayRecord FRecord;
    // Made only when the notification area is told of the icon: each one
    // costs the window system a new icon (most of a millisecond under Wine),
    // and the icon changes several times before the program shows it.
    TIconChoice FIconChoice = TIconChoice::Application;
    mutable bool FIconMade = false;
    mutable HICON FIcon = nullptr; // owned
    TCustomImageList *FIcons = nullptr;
    TChangeLink FIconsLink;
    TPopupMenu *FPopupMenu = nullptr;
    TTimer *FTimer = nullptr;
    std::string FHint;
    int FIconIndex = 0;
    bool FEnabled = true;
    mutable HWND FWindow = nullptr;
    bool FHideOnMinimize = true;
    bool FReAdding = false;
    // Added to the notification area and not taken away since.
    bool FInArea = false;
    bool FMenuShowing = false;
    bool FRestoring = false;
    // The shell's version is asked when the icon first goes to the shell or
    // a balloon is asked for: asking loads the shell.
    bool FShellVersionKnown = false;
    TFcTrayIconClicks FRestoreOn = ticLeftDblClick;
    TFcTrayIconClicks FPopupMenuOn = ticRightClickUp;
};

} // namespace corvale
