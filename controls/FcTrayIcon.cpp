#include "controls/FcTrayIcon.h"

#include "framework/Application.h"
#include "framework/Form.h"
#include "platform/Platform.h"

namespace corvale {

namespace {

const char TrayWindowClass[] = "CorvaleTrayIconWindow";

TWindowHandle AsWindow(HWND wnd)
{
    return TWindowHandle{reinterpret_cast<std::uintptr_t>(wnd)};
}

// A copy of the program's icon (its first icon resource, else the system's
// application icon), owned by the caller.
HICON CopyApplicationIcon()
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    if (!icon)
        icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION
    return icon ? CopyIcon(icon) : nullptr;
}

HWND ApplicationWindow()
{
    if (!Application || !Application->MainForm() || !Application->MainForm()->HandleAllocated())
        return nullptr;
    return Application->MainForm()->WindowHandle();
}

} // namespace

UINT TFcTrayIcon::TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

TFcTrayIcon::TFcTrayIcon(TComponent *AOwner) : TComponent(AOwner)
{
    FTimer = new TTimer(this);
    FIconsLink.OnChange = [this] { ImageListChanged(); };

    FTimer->SetEnabled(false);
    FTimer->SetOnTimer(Method(this, &TFcTrayIcon::AnimateIcon));
    FTimer->SetInterval(1000);

    // Nothing is told to the shell: the icon is not in the notification
    // area until it is added.
    if (!IsDesigning())
        HookApplication();
}

HWND TFcTrayIcon::Window() const
{
    if (FWindow)
        return FWindow;
    // A hidden top-level window rather than a message-only one: the shell's
    // "TaskbarCreated" broadcast and the end of the session reach only
    // top-level windows. Made when the shell is first told of the icon (or
    // asked for): a window that a starting program does not show costs it
    // a few milliseconds under Wine.
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = TrayWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = TrayWindowClass;
        return RegisterClassA(&wc);
    }();
    (void)atom;
    TaskbarCreatedMessage();
    FWindow = CreateWindowExA(WS_EX_TOOLWINDOW, TrayWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleA(nullptr), const_cast<TFcTrayIcon *>(this));
    return FWindow;
}

TFcTrayIcon::~TFcTrayIcon()
{
    Destroying();
    if (!IsDesigning())
        RemoveNotifyIcon();
    if (FWindow) {
        SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
        DestroyWindow(FWindow);
    }
    SetIcons(nullptr);
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    if (FIcon)
        DestroyIcon(FIcon);
}

void TFcTrayIcon::HookApplication()
{
    if (!Application)
        return;
    // Guarded, so that an application that outlives this icon calls nothing freed.
    TLifeGuard alive(this);
    Application->OnMinimize = [this, alive](TObject *Sender) {
        if (alive)
            MinimizeAppEvent(Sender);
    };
    Application->OnRestore = [this, alive](TObject *Sender) {
        if (alive)
            ApplicationRestored(Sender);
    };
}

TNotifyIconRecord TFcTrayIcon::Record() const
{
    TNotifyIconRecord record;
    record.Version5 = FRecord.Version5;
    record.Wnd = AsWindow(Window());
    record.Id = reinterpret_cast<std::uintptr_t>(this);
    record.Flags = FRecord.Flags;
    record.CallbackMessage = TrayCallbackMessage;
    record.Icon = TIconHandle{reinterpret_cast<std::uintptr_t>(CurrentIcon())};
    record.Tip = FRecord.Tip;
    record.Info = FRecord.Info;
    record.InfoTitle = FRecord.InfoTitle;
    record.TimeoutMs = FRecord.TimeoutMs;
    record.InfoFlags = FRecord.InfoFlags;
    return record;
}

void TFcTrayIcon::Loaded()
{
    TComponent::Loaded();
    ChooseIcon(TIconChoice::FromListOrNone);
    if (!IsDesigning() && FEnabled)
        AddOrRemoveIcon();
    UpdateNotifyIcon();
}

void TFcTrayIcon::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FPopupMenu)
        FPopupMenu = nullptr;
    if (component == FIcons)
        SetIcons(nullptr);
}

void TFcTrayIcon::ChooseIcon(TIconChoice choice)
{
    FIconChoice = choice;
    FIconMade = false;
}

HICON TFcTrayIcon::CurrentIcon() const
{
    if (FIconMade)
        return FIcon;
    HICON icon = nullptr;
    const std::optional<int> image = TrayImageIndex(FIcons != nullptr, FIconIndex, FIcons ? FIcons->Count() : 0);
    if (FIconChoice != TIconChoice::Application && image)
        icon = FIcons->GetIcon(*image);
    // After loading, an index outside the list leaves no image.
    else if (FIconChoice != TIconChoice::FromListOrNone || !FIcons)
        icon = CopyApplicationIcon();
    if (FIcon)
        DestroyIcon(FIcon);
    FIcon = icon;
    FIconMade = true;
    return FIcon;
}

void TFcTrayIcon::UpdateNotifyIcon()
{
    // An icon not in the notification area has nothing there to change: the
    // add carries the record as it stands. (Each call waits on the shell; a
    // starting program makes none before its window is painted.)
    if (IsDesigning() || !FInArea)
        return;
    Platform().NotificationArea().ModifyIcon(Record());
}

void TFcTrayIcon::AskShellVersion()
{
    if (FShellVersionKnown)
        return;
    FShellVersionKnown = true;
    FRecord.Version5 = Platform().NotificationArea().ShellMajorVersion() >= 5;
    // A tip written before was cut for the version-5 record.
    if (!FRecord.Version5 && !FHint.empty())
        SetTrayTip(FRecord, FHint);
}

void TFcTrayIcon::AddOrRemoveIcon()
{
    if (FEnabled) {
        AskShellVersion();
        // A refused add leaves the icon off, so that writing true again
        // retries; but when the shell refuses a re-add because it still
        // holds the icon, the icon is there and stays on.
        INotificationArea &area = Platform().NotificationArea();
        FInArea = area.AddIcon(Record()) || (FReAdding && area.ModifyIcon(Record()));
        if (!FInArea)
            FEnabled = false;
        HookApplication();
    } else {
        RemoveNotifyIcon();
    }
}

void TFcTrayIcon::RemoveNotifyIcon()
{
    // An icon never added has nothing to take away (an enabled icon made in
    // code is switched off before it is first added).
    if (!FInArea)
        return;
    FInArea = false;
    Platform().NotificationArea().DeleteIcon(Record());
}

bool TFcTrayIcon::Animate() const
{
    return FTimer->Enabled();
}

void TFcTrayIcon::SetAnimate(bool value)
{
    FTimer->SetEnabled(value);
}

unsigned TFcTrayIcon::Interval() const
{
    return FTimer->Interval();
}

void TFcTrayIcon::SetInterval(unsigned value)
{
    FTimer->SetInterval(value);
}

void TFcTrayIcon::SetEnabled(bool value)
{
    if (value == FEnabled && !FReAdding)
        return;
    FEnabled = value;
    if (!IsDesigning() && !IsLoading())
        AddOrRemoveIcon();
}

void TFcTrayIcon::SetHint(const std::string &value)
{
    if (value == FHint)
        return;
    FHint = value;
    SetTrayTip(FRecord, value);
    UpdateNotifyIcon();
}

void TFcTrayIcon::SetPopupMenu(TPopupMenu *value) { SetWatched(FPopupMenu, value); }

void TFcTrayIcon::SetIconIndex(int value)
{
    FIconIndex = value;
    ChooseIcon(TIconChoice::FromList);
    UpdateNotifyIcon();
}

void TFcTrayIcon::SetIcons(TCustomImageList *value)
{
    if (!SetLinkedImages(FIcons, value, FIconsLink, this))
        return;
    if (!IsLoading() && !IsDestroying())
        SetIconIndex(FIconIndex);
}

void TFcTrayIcon::ImageListChanged()
{
    if (FIconsLink.Images() == FIcons)
        SetIconIndex(FIconIndex);
}

void TFcTrayIcon::UseApplicationIcon()
{
    ChooseIcon(TIconChoice::Application);
    UpdateNotifyIcon();
}

void TFcTrayIcon::AnimateIcon(TObject *)
{
    if (!FIcons || IsDesigning())
        return;
    SetIconIndex(NextTrayAnimationIndex(FIconIndex, FIcons->Count()));
}

void TFcTrayIcon::ShowBalloonHint(const std::string &Title, const std::string &Text, std::uint8_t TimeoutSeconds,
                                  std::uint8_t IconKind)
{
    AskShellVersion();
    if (!FRecord.Version5)
        return;
    HideBalloonHint();
    FillTrayBalloon(FRecord, Title, Text, TimeoutSeconds, IconKind);
    UpdateNotifyIcon();
    FRecord.Flags = trayflags::AfterBalloon;
}

void TFcTrayIcon::HideBalloonHint()
{
    AskShellVersion();
    if (!FRecord.Version5)
        return;
    ClearTrayBalloon(FRecord);
    UpdateNotifyIcon();
}

void TFcTrayIcon::MinimizeApp()
{
    TLifeGuard alive(this);
    if (Application)
        Application->Minimize(); // runs MinimizeApp once more, through the application's notification
    if (!alive)
        return;
    if (FEnabled && FHideOnMinimize)
        if (HWND wnd = ApplicationWindow())
            ShowWindow(wnd, SW_HIDE);
    DoMinimizeApp();
}

void TFcTrayIcon::RestoreApp()
{
    if (FMenuShowing)
        return;
    SurvivesHolding(this, FRestoring, true, [this] {
        TLifeGuard alive(this);
        if (Application)
            Application->Restore();
        if (!alive)
            return;
        if (FEnabled)
            if (HWND wnd = ApplicationWindow()) {
                ShowWindow(wnd, SW_RESTORE);
                Platform().Foreground().SetForeground(AsWindow(wnd));
            }
        DoRestoreApp();
    });
}

void TFcTrayIcon::ApplicationRestored(TObject *)
{
    if (!FRestoring)
        RestoreApp();
}

void TFcTrayIcon::ShowPopupMenu()
{
    if (!FPopupMenu)
        return;
    POINT pt{};
    GetCursorPos(&pt);
    if (auto *form = dynamic_cast<TCustomForm *>(Owner()))
        if (form->HandleAllocated())
            Platform().Foreground().SetForeground(AsWindow(form->WindowHandle()));
    // The flag is down again once the menu has closed, even when it threw, and
    // before the chosen command runs: the command may restore the program.
    TMenuItem *chosen = nullptr;
    TPopupMenu *menu = FPopupMenu;
    TLifeGuard menuAlive(menu);
    if (!SurvivesHolding(this, FMenuShowing, true, [&] { chosen = menu->Choose(pt.x, pt.y); }))
        return;
    // Lets the menu's window go away when the user clicks elsewhere.
    PostMessageA(nullptr, WM_NULL, 0, 0);
    if (chosen && menuAlive)
        chosen->Click();
}

void TFcTrayIcon::MouseMessage(TTrayMouse mouse)
{
    const TTrayMouseSteps steps = TrayMouseSteps(mouse, FRestoreOn, FPopupMenuOn);
    TLifeGuard alive(this);
    if (steps.Restore)
        RestoreApp();
    if (!alive)
        return;
    if (steps.Popup)
        ShowPopupMenu();
    if (!alive)
        return;
    switch (mouse) {
    case TTrayMouse::LButtonDown: LButtonDown(); break;
    case TTrayMouse::LButtonUp: LButtonUp(); break;
    case TTrayMouse::LButtonDblClick: LButtonDblClick(); break;
    case TTrayMouse::RButtonDown: RButtonDown(); break;
    case TTrayMouse::RButtonUp: RButtonUp(); break;
    case TTrayMouse::RButtonDblClick: RButtonDblClick(); break;
    }
}

LRESULT CALLBACK TFcTrayIcon::TrayWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTA *>(lParam);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *self = reinterpret_cast<TFcTrayIcon *>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (self) {
        bool handled = false;
        LRESULT result = 0;
        try {
            result = self->HandleMessage(msg, wParam, lParam, handled);
        } catch (const std::exception &e) {
            handled = true;
            if (Application)
                Application->HandleException(nullptr, e.what());
        }
        if (handled)
            return result;
    }
    // Everything else, window creation included, takes the default answer.
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

LRESULT TFcTrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool &handled)
{
    TLifeGuard alive(this);
    LRESULT result = 0;
    if (msg == WM_QUERYENDSESSION) {
        handled = true;
        bool allow = true;
        DoQueryEndSession(allow);
        result = allow ? 1 : 0;
    } else if (msg == WM_ENDSESSION) {
        handled = true;
        DoEndSession();
        if (alive && wParam != 0) // 0: the end was cancelled, the icon stays
            RemoveNotifyIcon();
    } else if (msg == TrayCallbackMessage) {
        handled = true;
        const auto message = static_cast<std::uint32_t>(lParam);
        if (const std::optional<TTrayMouse> mouse = TrayMouseFromMessage(message)) {
            MouseMessage(*mouse);
        } else if (const std::optional<TTrayBalloonNotice> notice = TrayBalloonNoticeFromMessage(message)) {
            switch (*notice) {
            case TTrayBalloonNotice::Hide: Fire(OnBalloonHintHide, this); break;
            case TTrayBalloonNotice::Timeout: Fire(OnBalloonHintClose, this); break;
            case TTrayBalloonNotice::UserClick: Fire(OnBalloonHintClick, this); break;
            }
        }
    }
    if (alive && msg == TaskbarCreatedMessage()) {
        handled = true;
        // The shell came back without our icon: add it again. A disabled
        // icon stays away; a failed re-add only leaves it off.
        if (FEnabled) {
            try {
                SurvivesHolding(this, FReAdding, true, [this] { SetEnabled(true); });
            } catch (...) {
            }
        }
    }
    return result;
}

void TFcTrayIcon::DoQueryEndSession(bool &Allow)
{
    Fire(OnQueryEndSession, this, Allow);
}

void TFcTrayIcon::DoEndSession()
{
    Fire(OnEndSession, this);
}

void TFcTrayIcon::LButtonDown()
{
    Fire(OnLButtonDown, this);
}

void TFcTrayIcon::LButtonUp()
{
    Fire(OnLButtonUp, this);
}

void TFcTrayIcon::LButtonDblClick()
{
    Fire(OnLButtonDblClick, this);
}

void TFcTrayIcon::RButtonDown()
{
    Fire(OnRButtonDown, this);
}

void TFcTrayIcon::RButtonUp()
{
    Fire(OnRButtonUp, this);
}

void TFcTrayIcon::RButtonDblClick()
{
    Fire(OnRButtonDblClick, this);
}

void TFcTrayIcon::DoMinimizeApp()
{
    Fire(OnMinimizeApp, this);
}

void TFcTrayIcon::DoRestoreApp()
{
    Fire(OnRestoreApp, this);
}

} // namespace corvale
