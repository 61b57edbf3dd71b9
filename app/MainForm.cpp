/*
 * Builds the main window, brings the program up and down, and passes events from the window, tray
 * icon, hot keys and timer to the objects that answer them. The constructor creates the controls,
 * then FormCreate loads the settings into them, makes the window and registers the hot keys. The
 * rest of the start waits for the first idle moment, when AppFirstIdle opens the document, shows
 * or hides the window and at last starts the timer. FormDestroy undoes this, saving before it
 * releases. FWindowSettings and AppSettings carry the stored choices between registry and
 * controls.
 */
#include "app/MainForm.h"

#include "app/EventPage.h"
#include "app/logic/AccountPage.h"
#include "controls/FcListView.h"
#include "app/HelpRouter.h"
#include "app/InstanceControl.h"
#include "app/WinRegistry.h"
#include "app/logic/ShutDown.h"
#include "app/dialogs/ShowAlarmForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "controls/FcBorder.h"
#include "controls/FcEdit.h"
#include "controls/FcPageControl.h"
#include "controls/FcStatusBar.h"
#include "controls/FcStatusPane.h"
#include "controls/SystemQueries.h"
#include "controls/FcTrayIcon.h"
#include "controls/FcVersionInfo.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "framework/Hint.h"
#include "framework/ImageList.h"
#include "framework/Label.h"
#include "framework/Menu.h"
#include "framework/Shape.h"
#include "framework/Timer.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/CommonUnit.h"
#include "model/DocumentsFolder.h"
#include "model/EventUnit.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "model/Locale.h"
#include "model/MainData.h"
#include "model/Prompts.h"
#include "platform/Platform.h"
#include "platform/StartupTrace.h"

#include <windowsx.h>

#include <algorithm>
#include <array>

namespace corvale {

// Set by the constructor before anything is built, so code that runs during construction can
// already reach the form through it; null again once that form is destroyed.
TfmMain *fmMain = nullptr;

namespace {

constexpr TColor MarginBrush = 0xF7F7F7;
constexpr TColor MarginPen = 0xE0DFE3;
constexpr TColor ImageMask = 0xFF00FF;
constexpr int MarginWidth = 4;
// The program's hints: dark text on pale yellow, shown after a second and
// for ten.
constexpr TColor HintTextColor = 0x303030;
constexpr TColor HintColor = 0xF0FBFF;
constexpr unsigned HintPauseMs = 1000;
constexpr unsigned HintHidePauseMs = 10000;

// Callers append a file name straight to this, so it has to end in a separator, which
// ExtractFilePath keeps: C:\Apps\Corvale.exe gives the folder with its last backslash.
std::string ProgramFolder() { return ExtractFilePath(SystemFolders().ProgramFileName()); }

// Stops at the shorter of the array and the list's columns, so a mismatch in number leaves the
// extra columns as they were built. A negative stored width counts as 0: {120, -5} sets 120 and 0.
template <std::size_t N>
void SetColumnWidths(TFcListView &List, const std::array<std::int32_t, N> &Widths)
{
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(List.Columns().Count()); ++i)
        List.Columns().Item(static_cast<int>(i))->SetWidth(std::max(Widths[i], std::int32_t{0}));
}

// Entries beyond the list's last column keep the value they held, so SaveSettings hands back what
// was loaded for them.
template <std::size_t N>
void GetColumnWidths(const TFcListView &List, std::array<std::int32_t, N> &Widths)
{
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(List.Columns().Count()); ++i)
        Widths[i] = List.Columns().Item(static_cast<int>(i))->Width();
}

} // namespace

// Adds one item and returns it, so the caller can tag it, hide it or hang a submenu on it. The
// parent may be the bar itself, a menu on it or an item within one, which is how Copy to Clipboard
// gets its own items.
TMenuItem *MenuItem(TMenuItem *Parent, const std::string &Caption, TNotifyEvent OnClick, int Image, TShortCut Key)
{
    TMenuItem *item = Parent->Add(Caption, std::move(OnClick));
    item->SetShortCut(Key);
    item->SetImageIndex(Image);
    return item;
}

// The order matters: FormCreate's LoadSettings writes to the event list, the account list and the
// password label, all of which BuildWindow has to have made.
TfmMain::TfmMain(TComponent *AOwner) : TForm(AOwner)
{
    fmMain = this;
    BuildWindow();
    StartupMark("control windows");
    FormCreate();
}

TfmMain::~TfmMain()
{
    // Saving comes first: SaveSettings still reads the column widths and colours from the two
    // lists.
    FormDestroy();
    // The rows own the accounts: they go while the window's handlers still can.
    if (lvUserAccnts) {
        ClearUserAccntList();
        // Detached so that the list, destroyed later with the form's other components, cannot call
        // a handler of a form already gone.
        lvUserAccnts->OnDeletion = {};
    }
    if (fmMain == this)
        fmMain = nullptr;
}

void TfmMain::BuildWindow()
{
    TLoadingScope loading(this);
    // The window itself is needed early (the instance map, the hot keys);
    // its controls get their windows as it first shows, once the settings
    // and the document have set what they hold.
    SetControlWindowsOnShow(true);
    SetCaption("Corvale");
    SetBounds(0, 0, DefaultMainFormWidth, DefaultMainFormHeight);
    SetConstraints({385, DefaultMainFormHeight, 0, 0});
    SetPosition(poScreenCenter);
    Font().SetName("Arial");
    Font().SetHeight(-13);
    SetHelpContext(12);
    OnCloseQuery = Method(this, &TfmMain::FormCloseQuery);
    FImageList = new TImageList(this);
    FImageList->ResourceLoad("MAINIMAGES", ImageMask);
    BuildMenus();
    StartupMark("image list and menu bar");

    // The bounds fit together before any alignment: 4 + 394 + 4 = 402 across, 4 + 206 + 4 + 23 =
    // 237 down, and 312 + 90 = 402 within the status bar. The strips and bars take the edges, and
    // the page control, aligned to the client area, takes what they leave. Its starting bounds are
    // literals and do not follow MarginWidth.
    FcBorder1 = Place<TFcBorder>(this, Bounds(0, 0, 402, 4), [&](TFcBorder &b) {
        b.SetAlign(alTop);
        b.SetBorderOuter(fsPopup);
        b.SetBorderSides({sdTop});
    });
    statusBar = Place<TFcStatusBar>(this, Bounds(0, 214, 402, 23), [&](TFcStatusBar &s) {
        s.SetAlign(alBottom);
        s.SetBorderOuter(fsNone);
    });
    spYearDays = Place<TFcStatusPane>(statusBar, Bounds(312, 0, 90, 23), [&](TFcStatusPane &p) {
        p.SetAlign(alRight);
        p.SetAlignment(taCenter);
    });
    FcClockStatus1 = Place<TFcClockStatus>(statusBar, Bounds(0, 0, 312, 23), [&](TFcClockStatus &c) {
        c.SetAlign(alClient);
        c.SetAlignment(taCenter);
        c.SetInterval(1000);
        c.SetFormat("DDDD, MMMM D, YYYY - h:nn AM/PM");
    });
    shBottom = Place<TShape>(this, Bounds(0, 210, 402, MarginWidth), [&](TShape &s) {
        s.SetAlign(alBottom);
        s.SetBrushColor(MarginBrush);
        s.SetPenColor(MarginPen);
    });
    shLeft = Place<TShape>(this, Bounds(0, 4, MarginWidth, 206), [&](TShape &s) {
        s.SetAlign(alLeft);
        s.SetBrushColor(MarginBrush);
        s.SetPenColor(MarginPen);
    });
    shRight = Place<TShape>(this, Bounds(398, 4, MarginWidth, 206), [&](TShape &s) {
        s.SetAlign(alRight);
        s.SetBrushColor(MarginBrush);
        s.SetPenColor(MarginPen);
    });
    PageControl = Place<TFcPageControl>(this, Bounds(4, 4, 394, 206), [&](TFcPageControl &p) {
        p.SetAlign(alClient);
        p.SetTabHeight(22);
        p.SetTabStyle(tsSingleSlant);
        p.SetMultiLine(false);
        p.TextColors().SetSelected(0xA65300);
        p.TextColors().SetUnselected(0x505050);
        p.SetShowFocusRect(false);
        p.SetShowShadow(false);
        p.OnChange = Method(this, &TfmMain::PageControlChange);
    });
    tsEvents = Place<TFcTabSheet>(PageControl, Bounds(0, 0, 394, 184), [&](TFcTabSheet &t) {
        t.SetPageControl(PageControl);
        t.SetCaption("Events");
        t.SetHelpContext(12);
    });
    StartupMark("frame and page control");
    BuildEventPage();
    StartupMark("events page");
    tsUserAccnts = Place<TFcTabSheet>(PageControl, Bounds(0, 0, 394, 184), [&](TFcTabSheet &t) {
        t.SetPageControl(PageControl);
        t.SetCaption("&User Accounts");
        t.SetHelpContext(14);
    });
    // The account page is not shown at the start: its controls' windows are
    // made once the window has been painted (or when the page first shows).
    tsUserAccnts->SetChildWindowsLater(true);
    PageControl->SetActivePageDefault(tsEvents);
    // The keys of the list (Insert, Delete, Enter, the arrows) work at once.
    SetActiveControl(FEventPage->lvEvents);

    pmTrayIcon = new TPopupMenu(this);
    pmTrayIcon->SetTag(9999);
    // Opened as the right button goes down: the release that follows picks nothing.
    pmTrayIcon->SetTrackButton(TTrackButton::tbLeftButton);
    pmiShowEventList =
        MenuItem(pmTrayIcon->Items(), "&Event List...", Method(this, &TfmMain::pmiShowEventListClick));
    pmiShowUserAccntList =
        MenuItem(pmTrayIcon->Items(), "&User Account List", Method(this, &TfmMain::pmiShowUserAccntListClick));
    MenuItem(pmTrayIcon->Items(), "-");
    pmiCalendar = MenuItem(pmTrayIcon->Items(), "&Calendar...", Method(this, &TfmMain::miToolsCalendarClick));
    pmiDateCalc =
        MenuItem(pmTrayIcon->Items(), "&Date Calculator...", Method(this, &TfmMain::miToolsDateCalcClick));
    pmiTimer = MenuItem(pmTrayIcon->Items(), "Countdown &Timer...", Method(this, &TfmMain::miToolsTimerClick));
    pmiPasswordGen = MenuItem(pmTrayIcon->Items(), "Random &Password Generator...", Method(this, &TfmMain::miToolsPasswordGenClick));
    MenuItem(pmTrayIcon->Items(), "-");
    pmiCloseCorvale = MenuItem(pmTrayIcon->Items(), "E&xit", Method(this, &TfmMain::miAppExitClick));
    TrayIcon = new TFcTrayIcon(this);
    StartupMark("tray icon");
    // The icon stays out of the notification area, with no picture, until AppFirstIdle gives it
    // the day's index and ShowTrayIcon loads the images and enables it.
    TrayIcon->SetEnabled(false);
    TrayIcon->SetIconIndex(-1);
    TrayIcon->SetRestoreOn(ticLeftClick);
    TrayIcon->SetPopupMenuOn(ticRightClick);
    TrayIcon->SetPopupMenu(pmTrayIcon);
    TrayIcon->OnMinimizeApp = Method(this, &TfmMain::TrayIconMinimizeApp);
    TrayIcon->OnRestoreApp = Method(this, &TfmMain::TrayIconRestoreApp);
    TrayIcon->OnBalloonHintClick = Method(this, &TfmMain::TrayIconBalloonHintClick);
    Timer = new TTimer(this);
    // Off until the end of AppFirstIdle: TimerTimer uses FMainTimer without a test, and that
    // object is made only in FormCreate.
    Timer->SetEnabled(false);
    Timer->SetOnTimer(Method(this, &TfmMain::TimerTimer));
    IdleTimer = new TTimer(this);
    IdleTimer->SetEnabled(false);
    IdleTimer->SetInterval(DefaultIdleTime);
    VersionInfo = new TFcVersionInfo(this);
    HelpRouter = new THelpRouter(this);
    HelpRouter->SetHelpType(THelpType::htHTMLhelp);
    HelpRouter->SetCHMPopupTopics("CSHelp.txt");
    StartupMark("timers and help");
    BuildAccountPage();
    StartupMark("accounts page");
}

// Needs FImageList to be loaded first, since the menu takes it here and the image numbers passed
// to MenuItem index into it. The handlers are bound to this form, which also owns the menu.
void TfmMain::BuildMenus()
{
    MainMenu = new TMainMenu(this);
    MainMenu->SetImages(FImageList);
    TMenuItem *bar = MainMenu->Items();

    miApplication = MenuItem(bar, "&Application");
    miAppPreferences =
        MenuItem(miApplication, "&Preferences...", Method(this, &TfmMain::miAppPreferencesClick), 21);
    MenuItem(miApplication, "-");
    miAppCheckForUpdates =
        MenuItem(miApplication, "&Check for Updates", Method(this, &TfmMain::miAppCheckForUpdatesClick));
    MenuItem(miApplication, "-");
    miAppHide = MenuItem(miApplication, "&Minimize", Method(this, &TfmMain::miAppHideClick));
    miAppExit =
        MenuItem(miApplication, "E&xit", Method(this, &TfmMain::miAppExitClick), 22, ShortCut(VK_F4, scAlt));

    File1 = MenuItem(bar, "&File");
    miFileNew = MenuItem(File1, "&New...", Method(this, &TfmMain::miFileNewClick), 23, ShortCut('N', scCtrl));
    miFileOpen = MenuItem(File1, "&Open...", Method(this, &TfmMain::miFileOpenClick), 7, ShortCut('O', scCtrl));
    MenuItem(File1, "-");
    miFileSave = MenuItem(File1, "&Save", Method(this, &TfmMain::miFileSaveClick), 25, ShortCut('S', scCtrl));
    miFileSaveAs = MenuItem(File1, "Save &as...", Method(this, &TfmMain::miFileSaveAsClick));
    miFileSaveCopyAs = MenuItem(File1, "Save &Copy as...", Method(this, &TfmMain::miFileSaveCopyAsClick));
    MenuItem(File1, "-");
    miFileInfo = MenuItem(File1, "&Information...", Method(this, &TfmMain::miFileInfoClick));

    miEvents = MenuItem(bar, "&Event");
    miNewEvent = MenuItem(miEvents, "&New...", Method(this, &TfmMain::buAddEventClick));
    miDuplicateEvent = MenuItem(miEvents, "D&uplicate...", Method(this, &TfmMain::buAddEventClick));
    // Shares buAddEventClick with New; the tag on the sender is what sets the two apart. Find
    // Previous carries a tag for the same reason.
    miDuplicateEvent->SetTag(1);
    // Its items come with the events page, which builds all three modify menus.
    miEditEvent = MenuItem(miEvents, "&Modify");
    miDeleteEvents = MenuItem(miEvents, "&Delete...", Method(this, &TfmMain::buDeleteEventsClick));
    miExportEvents = MenuItem(miEvents, "&Export...", Method(this, &TfmMain::miExportEventsClick));
    MenuItem(miEvents, "-");
    miClearEvents = MenuItem(miEvents, "Mark as &Cleared", Method(this, &TfmMain::buClearEventsClick));
    miRollForward = MenuItem(miEvents, "&Roll Forward Once", Method(this, &TfmMain::buRollForwardOnceClick));
    miRollForwardToDate =
        MenuItem(miEvents, "R&oll Forward to Date", Method(this, &TfmMain::miRollForwardToDateClick));
    miExecuteLink = MenuItem(miEvents, "E&xecute Link", Method(this, &TfmMain::miExecuteLinkClick));
    MenuItem(miEvents, "-");
    miFindEVent = MenuItem(miEvents, "&Find...", Method(this, &TfmMain::miFindEVentClick), -1, ShortCut('F', scCtrl));
    miFindNextEvent =
        MenuItem(miEvents, "Find &Next", Method(this, &TfmMain::miFindEventAgainClick), -1, ShortCut(VK_F3, 0));
    miFindPreviousEvent = MenuItem(miEvents, "Find Pre&vious", Method(this, &TfmMain::miFindEventAgainClick), -1, ShortCut(VK_F3, scShift));
    miFindPreviousEvent->SetTag(1);
    MenuItem(miEvents, "-");
    miRefreshEventList = MenuItem(miEvents, "Refresh &List", Method(this, &TfmMain::buRefreshEventListClick));

    miUserAccnts = MenuItem(bar, "&User Account");
    // Matches the start on the events page; from then on PageControlChange sets the visibility of
    // this menu and of the event menu together.
    miUserAccnts->SetVisible(false);
    miNewUserAccnt = MenuItem(miUserAccnts, "&New...", Method(this, &TfmMain::buAddUserAccntClick), 0);
    miEditUserAccnt = MenuItem(miUserAccnts, "&Modify...", Method(this, &TfmMain::buEditUserAccntClick), 3);
    miDeleteUserAccnt = MenuItem(miUserAccnts, "&Delete...", Method(this, &TfmMain::buDeleteUserAccntClick), 1);
    miExportUserAccnts = MenuItem(miUserAccnts, "&Export...", Method(this, &TfmMain::miExportUserAccntsClick), 27);
    MenuItem(miUserAccnts, "-");
    miOpenLink = MenuItem(miUserAccnts, "&Open Link", Method(this, &TfmMain::buOpenLinkClick), 31);
    miCopyToClipbrd = MenuItem(miUserAccnts, "&Copy to Clipboard", {}, 29);
    MenuItem(miCopyToClipbrd, "&Logon ID", Method(this, &TfmMain::pmiCopyLogonIDClick));
    MenuItem(miCopyToClipbrd, "&Password", Method(this, &TfmMain::pmiCopyPasswordClick));
    MenuItem(miCopyToClipbrd, "L&ink", Method(this, &TfmMain::pmiCopyLinkClick));
    MenuItem(miCopyToClipbrd, "&Notes", Method(this, &TfmMain::pmiCopyNotesClick));
    MenuItem(miUserAccnts, "-");
    miLockUserAccntList =
        MenuItem(miUserAccnts, "&Lock User Account List", Method(this, &TfmMain::buLockUserAccntListClick), 33);
    miMasterPassword =
        MenuItem(miUserAccnts, "Set / Change Master &Password...", Method(this, &TfmMain::miMasterPasswordClick),
                 34);

    miTools = MenuItem(bar, "&Tools");
    miToolsCalendar = MenuItem(miTools, "&Calendar...", Method(this, &TfmMain::miToolsCalendarClick));
    miToolsDateCalc = MenuItem(miTools, "&Date Calculator...", Method(this, &TfmMain::miToolsDateCalcClick));
    miToolsTimer = MenuItem(miTools, "Countdown &Timer...", Method(this, &TfmMain::miToolsTimerClick));
    miToolsPasswordGen =
        MenuItem(miTools, "Random &Password Generator...", Method(this, &TfmMain::miToolsPasswordGenClick));

    Help1 = MenuItem(bar, "Help");
    miHelpGettingStarted = MenuItem(Help1, "&Getting Started", Method(this, &TfmMain::miHelpGettingStartedClick));
    miHelpContents = MenuItem(Help1, "&Contents", Method(this, &TfmMain::miHelpContentsClick));
    miHelpIndex = MenuItem(Help1, "&Index", Method(this, &TfmMain::miHelpIndexClick));
    MenuItem(Help1, "-");
    Weblinks1 = MenuItem(Help1, "&Web Links");
    MenuItem(Weblinks1, "Corvale Home Page", Method(this, &TfmMain::miHelpCorvaleHomePageClick));
    MenuItem(Weblinks1, "-");
    MenuItem(Weblinks1, "Technical Support", Method(this, &TfmMain::miHelpSupportPageClick));
    MenuItem(Weblinks1, "Velquor Forums", Method(this, &TfmMain::miHelpVelquorForumsClick))->SetVisible(false);
    MenuItem(Weblinks1, "Velquor Home Page", Method(this, &TfmMain::miHelpVelquorHomePageClick));
    SetMenu(MainMenu);
}

// ---- Start-up --------------------------------------------------------------

void TfmMain::FormCreate()
{
    // Keeps the run loop from showing the form by itself; AppFirstIdle decides whether it appears
    // at all and sets this back.
    Application->SetShowMainForm(false);
    // The settings (and the shortcut list they fill) before the window: it
    // is then made where and as large as they say, not moved once made, a
    // costly step for a top-level window even while hidden.
    FdmMain = std::make_unique<TdmMain>();
    // The default document. It has to be set before LoadSettings, as setting it afterwards would
    // replace a file name read from the registry.
    FWindowSettings.FileName = ProgramFolder() + "Sample.cvl";
    LoadSettings();
    StartupMark("settings applied");
    // The window is made here, once, with its controls and menus already
    // set: made earlier, each control placed and each menu item added would
    // rebuild the menu bar and lay out again.
    Handle();
    StartupMark("window handle");
    try {
        CreateInstanceMap(Handle());
    } catch (const std::exception &e) {
        // Without the map a second start could not find this one: nothing
        // more is created, nothing is saved, and the program ends once the
        // error is shown.
        FdmMain.reset();
        // With FdmMain empty, FormDestroy returns at once, which is what keeps AutoSave and
        // SaveSettings from running. The return below also leaves OnIdle unset, so AppFirstIdle
        // does not go on with the start.
        Application->ShowException(e.what());
        Application->Terminate();
        return;
    }
    StartupMark("instance map");
    AlarmList = FAlarmList.get();
    FMainTimer = std::make_unique<TMainTimer>(*this, *FAlarmList);
    FHotKeys = std::make_unique<TGlobalHotKeys>(Platform().HotKeys(), AsWindowHandle(Handle()));
    Application->SetHelpFile(ProgramFolder() + "Corvale.chm");
    StartupMark("data module");
    // Comes after LoadSettings, whose shortcuts it registers, and after FHotKeys is made: with
    // FHotKeys null, RegisterHotKeys does nothing and reports nothing.
    RegisterHotKeys();
    StartupMark("hot keys");
    SetMenuFont("Arial", 10);
    // The size is left alone here, because SetMainFontSize may already have set it from the
    // settings.
    Hints().HintFont().SetName("Arial");
    Hints().HintFont().SetColor(HintTextColor);
    Hints().SetHintColor(HintColor);
    Hints().SetHintPause(HintPauseMs);
    Hints().SetHintHidePause(HintHidePauseMs);
    // Puts the rest of the start off until the message loop runs and has nothing waiting.
    Application->OnIdle = Method(this, &TfmMain::AppFirstIdle);
}

// Second half of the start, run once. It opens the document, asks StartupAction how to appear,
// carries that out and only then attaches the message handler and starts the timer. The day's icon
// has index day minus one, so the 1st uses 0 and the 31st uses 30.
void TfmMain::AppFirstIdle(TObject *, bool &)
{
    StartupMark("first idle");
    // Removed before anything else can run a message loop: a question or dialog during the opening
    // would otherwise reach idle again and enter this method a second time.
    Application->OnIdle = {};
    Application->SetShowMainForm(true);
    // The day's icon first, so that the icon comes in with it.
    TrayIcon->SetIconIndex(DayOf(Date()) - 1);
    StartupMark("day icon");
    const bool opened = OpenDocument();
    StartupMark("document opened");
    const TStartupAction action = StartupAction(opened, AppSettings.StartupMode, FMainTimer->EventsDueForNotice);
    // COM serves what comes later (the shell's dialogs, help); setting it up
    // makes a window of its own, so a window shown at once is painted first.
    // A question of the opening that leads to a dialog has set it up already.
    if (action != TStartupAction::ShowWindow)
        InitUserInterfaceCom();
    switch (action) {
    case TStartupAction::ShowWindow:
        Show();
        StartupMark("window shown");
        // The window is painted before the icon goes into the notification
        // area: adding it waits on the shell's own window, which may be slow
        // to answer at log-on.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        StartupMark("window painted");
        InitUserInterfaceCom();
        ShowTrayIcon();
        StartupMark("notification-area icon");
        break;
    case TStartupAction::MinimizeToTray:
        // The icon goes in before the window is put away, so that the user has something to bring
        // it back with. Show is not called on this path; TrayIconRestoreApp does that later.
        ShowTrayIcon();
        TrayIcon->MinimizeApp();
        break;
    case TStartupAction::Welcome:
        ShowTrayIcon();
        // A false answer leaves before OnMessage and Timer are set, so the start does not turn
        // them on for a program that is ending.
        if (!ShowWelcome()) {
            Close();
            return;
        }
        Show();
        break;
    }
    tsUserAccnts->MakeChildWindows();
    StartupMark("account page's windows");
    SeedRandomGenerator();
    StartupMark("random numbers seeded");
    Application->OnMessage = Method(this, &TfmMain::AppMessage);
    // Last, so that the first tick finds the document opened and the account page complete.
    Timer->SetEnabled(true);
}

void TfmMain::ShowTrayIcon()
{
    // The day icons serve only the notification area: loaded as the icon
    // first goes there, after the window is painted.
    if (!ilDateIcons) {
        ilDateIcons = new TImageList(this);
        ilDateIcons->ResourceLoad("DATEICONS", ImageMask);
        TrayIcon->SetIcons(ilDateIcons);
    }
    TrayIcon->SetEnabled(true);
}

// Passes RunWelcomeLoop three actions: ask, start a new document, open one through the dialog. The
// form is captured by reference, so it has to outlive the loop; it is freed on return. False makes
// AppFirstIdle close the program.
bool TfmMain::ShowWelcome()
{
    const std::unique_ptr<TfmWelcome> welcome = std::make_unique<TfmWelcome>(nullptr);
    return RunWelcomeLoop([&] { return welcome->Ask(); }, [this] { return NewDocument(); },
                          [this] { return OpenDocumentDialog(); });
}

// Sees messages before they are dispatched. User input stops the idle timer; a wheel message is
// also sent on to the control under the pointer, where the system may have addressed it to the
// window with the focus.
void TfmMain::AppMessage(MSG &Msg, bool &Handled)
{
    // Only the user's input restarts the idle time: the clock pane's
    // repaint every second and the program's other messages must not.
    if (FIdleInput.IsInput(Msg.message, {Msg.pt.x, Msg.pt.y}))
        IdleTimer->SetEnabled(false);
    if (Msg.message != WM_MOUSEWHEEL)
        return;
    // The macros keep the sign, which a screen left of or above the main one needs: a low word of
    // 0xFFF6 is -10, not 65526.
    const POINT pt{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
    TWinControl *control = nullptr;
    // The window under the pointer may be a part inside a control that the framework does not
    // know, so the search climbs through the parents to the first one FindControl recognises. When
    // none is found, the message goes its normal way.
    for (HWND wnd = WindowFromPoint(pt); wnd && !control; wnd = GetParent(wnd))
        control = TWinControl::FindControl(wnd);
    if (!control)
        return;
    const LRESULT answer = control->Perform(CM_MOUSEWHEEL, Msg.wParam, Msg.lParam);
    Handled = WheelHandled(true, answer, control->WindowHandle() == Msg.hwnd);
}

void TfmMain::CreateParams(TCreateParams &p)
{
    TForm::CreateParams(p);
    // The program's icon comes with the window's own class: given to the
    // window once it is made, each of its two sizes cost the window system
    // a new icon for the window (some 5 ms under Wine). The parameters are
    // also asked for the frame's size before the window exists, once per
    // control placed: the shared icon, the same handle on every load, is
    // looked up once.
    static const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    p.WinClassName = "CorvaleMainWindow";
    p.Icon = icon;
    p.SmallIcon = p.Icon;
}

void TfmMain::CreateWnd()
{
    TForm::CreateWnd();
    StartupMark("main window's own window");
}

namespace {

// The start-up phase a message to the main window ends, once it is handled
// (the probe keeps the first of each).
const char *StartupPhaseDone(const TMessage &Message)
{
    switch (Message.Msg) {
    case WM_PAINT:
        return "main window painted";
    // This message comes before the change takes place, and also for moves and resizes;
    // SWP_SHOWWINDOW picks out the one that makes the window visible.
    case WM_WINDOWPOSCHANGING:
        return reinterpret_cast<const WINDOWPOS *>(Message.LParam)->flags & SWP_SHOWWINDOW ? "control windows made"
                                                                                            : nullptr;
    case WM_SIZE:
        return "first layout";
    case WM_ACTIVATE:
        return "activated";
    case WM_ERASEBKGND:
        return "background erased";
    default:
        return nullptr;
    }
}

} // namespace

void TfmMain::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_SYSCOMMAND:
        WMSysCommand(Message);
        return;
    case WM_HOTKEY:
        WMHotKey(Message);
        return;
    default:
        TForm::WndProc(Message);
        if (const char *phase = StartupPhaseDone(Message))
            StartupMark(phase);
    }
}

// SC_CLOSE is 0xF060, so a parameter of 0xF063 still matches after the mask. A close taken here
// does not go on to the base class, so it minimises the program instead of ending it, and
// TrayIconMinimizeApp saves on the way. Exit in the menus calls Close rather than sending this
// command, and so still ends the program.
void TfmMain::WMSysCommand(TMessage &Message)
{
    // The low four bits of a system command are the system's own.
    if ((Message.WParam & 0xFFF0) == SC_CLOSE && AppSettings.MinimizeOnClose) {
        TrayIcon->MinimizeApp();
        Message.Result = 0;
        return;
    }
    TForm::WndProc(Message);
}

void TfmMain::FormCloseQuery(TObject *, bool &CanClose)
{
    // SaveIfNeeded is passed as a callback and not called first, so FCloseQuery can give its
    // answer for an open Save As dialog without starting a save.
    CanClose = FCloseQuery.CanClose(SaveAsDialogOpen(), [this] { return SaveIfNeeded(); });
}

void TfmMain::miAppExitClick(TObject *) { Close(); }

void TfmMain::FormDestroy()
{
    // After a failed start there is nothing to save; the static object in InstanceControl.cpp
    // still frees the mutex when the process ends.
    if (!FdmMain)
        return;
    // A tick during the steps below would work on lists already freed.
    Timer->SetEnabled(false);
    // Two groups: the saves, which need the document and the lists intact, then the releases. A
    // plain pointer such as AlarmList is cleared beside the owner it points into, so that a test
    // for null works afterwards. The instance objects stand last in the list, behind the saves and
    // the other releases. What went wrong comes back as text.
    const std::string error = RunShutDown({[this] { AutoSave(); }, [this] { SaveSettings(); }},
                                          {[this] {
                                               if (Document())
                                                   ReleaseDocument();
                                               FDocuments.reset();
                                               EventList = nullptr;
                                               GroupList = nullptr;
                                           },
                                           [this] { UnregisterHotKeys(); },
                                           [this] {
                                               AlarmList = nullptr;
                                               FAlarmList.reset();
                                           },
                                           [this] { FdmMain.reset(); }, [] { ReleaseInstanceObjects(); }});
    if (!error.empty() && Application)
        Application->ShowException(error);
}

// ---- Settings and hot keys -------------------------------------------------

void TfmMain::LoadSettings()
{
    TWinRegistry registry;
    FWindowSettings.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    FWindowSettings.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Qualified because the member of the same name hides the free function that reads the
    // registry.
    corvale::LoadSettings(registry, FWindowSettings, AppSettings, *KeyboardShortcutList,
                          FormatSettings().ShortDateFormat);
    if (FWindowSettings.Placed) {
        // Without this, poScreenCenter from BuildWindow would still apply and centre the window
        // instead of leaving it at the stored place.
        SetPosition(poDesigned);
        SetBounds(FWindowSettings.Left, FWindowSettings.Top, FWindowSettings.Width, FWindowSettings.Height);
    }
    StartupMark("settings read");
    if (FWindowSettings.MainFontSize)
        SetMainFontSize(*FWindowSettings.MainFontSize);
    IdleTimer->SetInterval(static_cast<unsigned>(FWindowSettings.IdleTime));
    SetFilterIndex(FWindowSettings.FilterIndex);
    TFcListView &events = *FEventPage->lvEvents;
    SetColumnWidths(events, FWindowSettings.EventColWidths);
    StartupMark("event list columns");
    events.SetColor(FWindowSettings.EventListColor);
    SetColumnWidths(*lvUserAccnts, FWindowSettings.AccntColWidths);
    lvUserAccnts->SetColor(FWindowSettings.AccntBackColor);
}

void TfmMain::SaveSettings()
{
    FWindowSettings.MainFontSize = Font().Size();
    FWindowSettings.IdleTime = static_cast<std::int32_t>(IdleTimer->Interval());
    // With no document open, the name and the untitled mark keep their earlier values.
    if (const TCVStream *doc = Document()) {
        FWindowSettings.FileName = doc->FileName;
        FWindowSettings.Untitled = doc->Untitled;
    }
    FWindowSettings.FilterIndex = FilterIndex();
    // The widths as the user dragged them, the colours the preferences chose.
    const TFcListView &events = *FEventPage->lvEvents;
    GetColumnWidths(events, FWindowSettings.EventColWidths);
    FWindowSettings.EventListColor = events.Color();
    GetColumnWidths(*lvUserAccnts, FWindowSettings.AccntColWidths);
    FWindowSettings.AccntBackColor = lvUserAccnts->Color();
    std::optional<std::array<int, 4>> normal;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // HandleAllocated is asked first so that saving does not make a window just to measure it. The
    // normal rectangle is the restored one even while the window is minimised or maximised, and it
    // is passed on as edges: {100, 80, 500, 380} is a window of 400 by 300. Without a window,
    // normal stays empty.
    if (HandleAllocated() && GetWindowPlacement(WindowHandle(), &placement)) {
        const RECT &r = placement.rcNormalPosition;
        normal = std::array<int, 4>{r.left, r.top, r.right, r.bottom};
    }
    TWinRegistry registry;
    corvale::SaveSettings(registry, FWindowSettings, AppSettings, *KeyboardShortcutList, normal);
}

void TfmMain::SetMainFontSize(int Size)
{
    Font().SetSize(Size);
    // The label above the password and the status bar follow the text's height.
    laMasterPassword->Font().SetSize(Size);
    // Uses the label's height under the new font, with a gap of 4: an edit at 60 and a label 16
    // high put the label at 60 - 16 - 4 = 40 and make the status bar 16 + 8 = 24 high.
    laMasterPassword->SetTop(edPassword->Top() - laMasterPassword->Height() - 4);
    statusBar->SetHeight(laMasterPassword->Height() + 8);
    Hints().HintFont().SetSize(Size);
}

void TfmMain::RegisterHotKeys()
{
    if (FHotKeys)
        FHotKeys->RegisterAll(AppSettings, *KeyboardShortcutList);
}

void TfmMain::UnregisterHotKeys()
{
    if (FHotKeys && KeyboardShortcutList)
        FHotKeys->UnregisterAll(*KeyboardShortcutList);
}

void TfmMain::WMHotKey(TMessage &Message)
{
    if (!FHotKeys || !KeyboardShortcutList)
        return;
    const TKeyboardShortcut *shortcut = nullptr;
    // Answer turns the hot key's id into an action and can point shortcut at an entry of the list.
    // The pointer starts as null and is followed only under TypeShortcut.
    switch (const THotKeyAction action = FHotKeys->Answer(static_cast<std::int32_t>(Message.WParam),
                                                          *KeyboardShortcutList, &shortcut)) {
    case THotKeyAction::Activate:
        Application->Restore();
        Application->BringToFront();
        break;
    case THotKeyAction::TypeLogon:
    case THotKeyAction::TypePassword:
        TypeAccountField(action);
        break;
    case THotKeyAction::TypeShortcut:
        AutoType(shortcut->Keys);
        break;
    case THotKeyAction::None:
        break;
    }
}

// ---- The main timer --------------------------------------------------------

void TfmMain::TimerTimer(TObject *) { FMainTimer->Tick(); }

void TfmMain::DayRefresh(bool IncludeTimed) { FMainTimer->DayRefresh(IncludeTimed); }

void TfmMain::SetTimerEnabled(bool Enabled) { Timer->SetEnabled(Enabled); }

void TfmMain::PlayAlarmSound() { Platform().Sound().PlayWaveFile(AppSettings.AlarmStartSound); }

void TfmMain::ShowAlarmWindow(TCustomEvent &Event)
{
    // Earlier alarm windows stay open; each frees itself when closed.
    auto *alarm = new TfmShowAlarm(nullptr);
    alarm->SetAlarm(Event);
    alarm->EndSound = AppSettings.CntDnEndSound;
    alarm->Show();
}

void TfmMain::ExecuteShortcut(const std::string &Link)
{
    const std::intptr_t code =
        Platform().Shell().Execute(AsWindowHandle(Handle()), "open", Link, "", "", swShowMaximized);
    if (!ShellSucceeded(code))
        MessageDialog("Error #" + std::to_string(code) + " executing file or Internet shortcut!\r\n" + Link,
                      TMessageKind::mtWarning, mbOKOnly, 0, WindowHandle());
}

// Waits without freezing the window: it sleeps until input arrives or the time is up, handles the
// messages and works out the rest anew. Zero or less returns at once, and termination ends the
// wait early. Since messages are handled, other handlers can run inside this call.
void TfmMain::Wait(int Milliseconds)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(Milliseconds);
    while (!Application->Terminated()) {
        const DWORD now = GetTickCount();
        // The subtraction wraps in 32 bits, so the wait survives the tick count passing its
        // maximum: with end 0x00000010 and now 0xFFFFFFF0 the rest is 0x20, or 32 ms. The signed
        // view makes a passed deadline negative.
        if (static_cast<int>(end - now) <= 0)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
        Application->ProcessMessages();
    }
}

void TfmMain::ShowBalloon(const std::string &Title, const std::string &Text, int Seconds)
{
    // The time is cut to eight bits, so Seconds has to stay within 0 to 255; 300 would arrive as
    // 44.
    TrayIcon->ShowBalloonHint(Title, Text, static_cast<std::uint8_t>(Seconds), niifInfo);
}

void TfmMain::RestoreOnEventsPage()
{
    PageControl->SetActivePage(tsEvents);
    TrayIcon->RestoreApp();
}

void TfmMain::SetTrayIcon(int Index)
{
    TrayIcon->UseApplicationIcon();
    TrayIcon->SetIconIndex(Index);
}

void TfmMain::SetTrayHint(const std::string &Hint) { TrayIcon->SetHint(Hint); }

void TfmMain::SetYearDays(const std::string &Caption) { spYearDays->SetCaption(Caption); }

bool TfmMain::ModalDialogOpen() { return Application->ModalLevel() > 0; }

// ---- Notification area -----------------------------------------------------

// Runs twice when the program goes from shown to the notification area:
// every step is harmless when repeated.
void TfmMain::TrayIconMinimizeApp(TObject *)
{
    AutoSave();
    // Document() is tested before HasPassword is read from it. AccountListShown lets a second run
    // skip a list that is already hidden.
    if (Document() && AppSettings.LockOnMinimize && Document()->HasPassword && AccountListShown())
        ShowUserAccntList(false);
    CloseToolWindows();
    // Read by the two popup handlers below, which restore the window only when it is away.
    FMinimizedToTray = true;
}

void TfmMain::TrayIconRestoreApp(TObject *)
{
    FMinimizedToTray = false;
    ClearToolWindowTags();
    FocusPasswordEdit();
    Show();
}

void TfmMain::TrayIconBalloonHintClick(TObject *) { RestoreOnEventsPage(); }

void TfmMain::miAppHideClick(TObject *) { TrayIcon->MinimizeApp(); }

void TfmMain::pmiShowEventListClick(TObject *)
{
    if (FMinimizedToTray)
        TrayIcon->RestoreApp();
    PageControl->SetActivePage(tsEvents);
}

void TfmMain::pmiShowUserAccntListClick(TObject *)
{
    if (FMinimizedToTray)
        TrayIcon->RestoreApp();
    PageControl->SetActivePage(tsUserAccnts);
}

void TfmMain::PageControlChange(TObject *)
{
    // What differs between the pages comes from one TPageSwitch, so the help context, menus and
    // captions change together. A page other than the accounts counts as the events page.
    const bool Accounts = PageControl->ActivePage() == tsUserAccnts;
    const TPageSwitch Switch = PageSwitchFor(Accounts);
    SetHelpContext(Switch.HelpContext);
    miEvents->SetVisible(Switch.EventsMenuVisible);
    miUserAccnts->SetVisible(Switch.AccountsMenuVisible);
    tsEvents->SetCaption(Switch.EventsCaption);
    tsUserAccnts->SetCaption(Switch.AccountsCaption);
    if (!Accounts)
        FocusEventList();
    // Called whichever page is active, here as in TrayIconRestoreApp, so the choice whether to
    // take the focus is left to FocusPasswordEdit.
    FocusPasswordEdit();
}

void TfmMain::FocusEventList()
{
    // Taken when the window next becomes active if it is hidden now (the
    // page chosen from the notification area before the window comes back).
    TWinControl *list = FEventPage->lvEvents;
    SetActiveControl(list);
    if (list->CanFocus())
        list->SetFocus();
}

// ---- Help ------------------------------------------------------------------

void TfmMain::miHelpGettingStartedClick(TObject *) { Application->HelpContext(10); }

void TfmMain::miHelpContentsClick(TObject *) { HelpRouter->ShowContents(); }

void TfmMain::miHelpIndexClick(TObject *) { HelpRouter->ShowHelpIndex(""); }

// The link files are looked for beside the program, so the path is built from its own folder and
// does not depend on the current directory.
void TfmMain::OpenUrlFile(const std::string &Name)
{
    // A missing shortcut file is not reported.
    Platform().Shell().Execute(AsWindowHandle(Handle()), "open", ProgramFolder() + Name, "", "", swShowMaximized);
}

void TfmMain::miHelpCorvaleHomePageClick(TObject *) { OpenUrlFile("Corvale.url"); }

void TfmMain::miHelpSupportPageClick(TObject *) { OpenUrlFile("Support.url"); }

void TfmMain::miHelpVelquorForumsClick(TObject *) { OpenUrlFile("Forums.url"); }

void TfmMain::miHelpVelquorHomePageClick(TObject *) { OpenUrlFile("Velquor.url"); }

} // namespace corvale
