#pragma once
// TfmMain: the program's main window. It owns the document, the alarm list
// and the data module for the whole run; it opens the document at its first
// idle moment and decides whether it shows itself or starts in the
// notification area; its one-second timer drives the alarms, the change of
// day and the day icon (TMainTimer); it keeps the settings in the registry,
// answers the global hot keys, routes help and closes in order.
//
// The event and account pages, the document commands and the tool windows
// reach the window through the entry points declared below (FillEventList,
// ShowUserAccntList, the menu handlers), defined beside their pages
// (EventPageMain.cpp, MainFormAccounts.cpp, MainFormTools.cpp).
#include "app/logic/AccountPage.h"
#include "app/logic/GlobalHotKeys.h"
#include "app/logic/MainTimer.h"
#include "app/logic/SettingsStorage.h"
#include "app/logic/Startup.h"
#include "controls/FcListViewItems.h"
#include "framework/Form.h"

#include <memory>
#include <string>
#include <string_view>

namespace corvale {

class TCVStream;
class TdmMain;
class TDocumentCommands;
class TDialogRunnerSlot;
class IDialogRunner;
class TEventPageView;
class TMainDocumentHost;
class TAlarmList;
class TCustomEvent;
class TFcBorder;
class TFcPageControl;
class TFcTabSheet;
class TShape;
class TFcStatusBar;
class TFcClockStatus;
class TFcStatusPane;
class TFcTrayIcon;
class TTimer;
class TFcVersionInfo;
class TImageList;
class THelpRouter;
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TFcToolbar;
class TFcToolButton;
class TFcListView;
class TFcPanel;
class TFcEdit;
class TFcButton;
class TLabel;
class TListItem;
class TListColumn;

class TfmMain : public TForm, public IMainTimerHost {
public:
    explicit TfmMain(TComponent *AOwner);
    ~TfmMain() override;

    // The objects of the run (none in a window whose creation stopped early).
    TCVStream *Document() const;
    TDocumentCommands &Documents() { return *FDocuments; }
    TEventPageView &EventPage() { return *FEventPage; }
    // The windows the commands open (the event editor, export, find, file
    // information); none: each is cancelled at once.
    void SetDialogRunner(IDialogRunner *Runner);
    TImageList *ImageList() const { return FImageList; }
    TMainTimer &MainTimer() { return *FMainTimer; }
    const TMainWindowSettings &WindowSettings() const { return FWindowSettings; }
    bool MinimizedToTray() const { return FMinimizedToTray; }
    int FilterIndex() const;
    void SetFilterIndex(int Value);

    // Start-up and shut-down.
    void AppFirstIdle(TObject *Sender, bool &Done);
    void ShowTrayIcon();
    bool ShowWelcome();
    void AppMessage(MSG &Msg, bool &Handled);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void FormDestroy();
    void miAppExitClick(TObject *Sender);

    // Settings (registry) and hot keys.
    void LoadSettings();
    void SaveSettings();
    void SetMainFontSize(int Size);
    void RegisterHotKeys();
    void UnregisterHotKeys();

    // The main timer and what hangs on it.
    void TimerTimer(TObject *Sender);
    void CheckAlarms() { FMainTimer->CheckAlarms(); }
    void DayRefresh(bool IncludeTimed);
    void ResetNextEvent() { FMainTimer->ResetNextEvent(); }
    void UpdateTrayIcon() { FMainTimer->UpdateTrayIcon(); }
    void UpdateTrayHint() { FMainTimer->UpdateTrayHint(); }
    void ExecuteShortcut(const std::string &Link) override;

    // The document.
    bool OpenDocument();
    bool NewDocument();
    bool OpenDocumentDialog();
    void AutoSave() override;
    // True when the user cancelled.
    bool SaveIfNeeded();
    bool SaveDocumentAs(bool Copy);
    bool SaveAsDialogOpen() const;
    void UpdateCaption();
    // Before a document is freed, everything that refers to it lets go; then
    // the window works on the new one.
    void ReleaseDocument();
    void DocumentInForce(TCVStream &Doc);

    // The pages: the event list (true when it met an event due for notice)
    // and the account list.
    bool FillEventList() override;
    void RepaintEventList() override;
    void FillGroupFilter();
    void ClearUserAccntList();
    // False locks the account list, true shows it.
    void ShowUserAccntList(bool Visible);
    bool AccountListShown() const;
    void FillUserAccntList();
    void AddUserAccntItem(std::unique_ptr<TCustomUserAccnt> Accnt, std::string_view Description,
                          std::string_view Link);
    void EditUserAccnt(TCustomUserAccnt *Accnt);
    void SetMasterPassword();
    bool RequireMasterPassword();
    void FocusPasswordEdit();
    // The event list takes the keyboard focus, now or when the window shows.
    void FocusEventList();
    void ShowNothingToCopy(const std::string &What);
    void StampLastUsed(TCustomUserAccnt &Accnt);
    void AppIdle(TObject *Sender, bool &Done);
    void IdleTimerTimer(TObject *Sender);
    // The event list's background colour (the preferences set it).
    TColor EventListColor() const;
    void SetEventListColor(TColor Color);
    // Types a keyboard string into the window in front (global hot keys).
    void AutoType(const std::string &Keys);
    void TypeAccountField(THotKeyAction Action);

    // Notification area.
    void TrayIconMinimizeApp(TObject *Sender);
    void TrayIconRestoreApp(TObject *Sender);
    void TrayIconBalloonHintClick(TObject *Sender);
    void miAppHideClick(TObject *Sender);
    void pmiShowEventListClick(TObject *Sender);
    void pmiShowUserAccntListClick(TObject *Sender);

    // Menu commands.
    void miAppPreferencesClick(TObject *Sender);
    void miAppCheckForUpdatesClick(TObject *Sender);
    void miFileNewClick(TObject *Sender);
    void miFileOpenClick(TObject *Sender);
    void miFileSaveClick(TObject *Sender);
    void miFileSaveAsClick(TObject *Sender);
    void miFileSaveCopyAsClick(TObject *Sender);
    void miFileInfoClick(TObject *Sender);
    void buAddEventClick(TObject *Sender);
    void buEditEventClick(TObject *Sender);
    void miEditEventAutoClearClick(TObject *Sender);
    void buDeleteEventsClick(TObject *Sender);
    void miExportEventsClick(TObject *Sender);
    void buClearEventsClick(TObject *Sender);
    void buRollForwardOnceClick(TObject *Sender);
    void miRollForwardToDateClick(TObject *Sender);
    void miExecuteLinkClick(TObject *Sender);
    void miFindEVentClick(TObject *Sender);
    void miFindEventAgainClick(TObject *Sender);
    void buRefreshEventListClick(TObject *Sender);
    void buAddUserAccntClick(TObject *Sender);
    void buEditUserAccntClick(TObject *Sender);
    void buDeleteUserAccntClick(TObject *Sender);
    void miExportUserAccntsClick(TObject *Sender);
    void buOpenLinkClick(TObject *Sender);
    void pmiCopyLogonIDClick(TObject *Sender);
    void pmiCopyPasswordClick(TObject *Sender);
    void pmiCopyLinkClick(TObject *Sender);
    void pmiCopyNotesClick(TObject *Sender);
    void buLockUserAccntListClick(TObject *Sender);
    void miMasterPasswordClick(TObject *Sender);
    void buUnlockPasswordsClick(TObject *Sender);
    void lvUserAccntsSelectItem(TObject *Sender, TListItem *Item, bool Selected);
    void lvUserAccntsColumnClick(TObject *Sender, TListColumn *Column);
    void lvUserAccntsKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    void lvUserAccntsDblClick(TObject *Sender);
    void lvUserAccntsDeletion(TObject *Sender, TListItem *Item);
    void lvUserAccntsCustomDrawItem(TObject *Sender, TListItem *Item, TCustomDrawState State, bool &DefaultDraw);
    void tsUserAccntsResize(TObject *Sender);
    void edPasswordKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    void miToolsCalendarClick(TObject *Sender);
    void miToolsDateCalcClick(TObject *Sender);
    void miToolsTimerClick(TObject *Sender);
    void miToolsPasswordGenClick(TObject *Sender);
    // The open countdown timer, if any, takes the new end sound.
    void SetCountdownEndSound(const std::string &FileName);
    void miHelpGettingStartedClick(TObject *Sender);
    void miHelpContentsClick(TObject *Sender);
    void miHelpIndexClick(TObject *Sender);
    void miHelpCorvaleHomePageClick(TObject *Sender);
    void miHelpSupportPageClick(TObject *Sender);
    void miHelpVelquorForumsClick(TObject *Sender);
    void miHelpVelquorHomePageClick(TObject *Sender);

    // Components, in creation order.
    TFcBorder *FcBorder1;
    TFcPageControl *PageControl;
    TFcTabSheet *tsEvents, *tsUserAccnts;
    TShape *shLeft, *shRight, *shBottom;
    TFcStatusBar *statusBar;
    TFcStatusPane *spYearDays;
    TFcClockStatus *FcClockStatus1;
    TImageList *ilDateIcons = nullptr;
    TPopupMenu *pmTrayIcon;
    TMenuItem *pmiShowEventList, *pmiShowUserAccntList, *pmiCalendar, *pmiDateCalc, *pmiTimer,
        *pmiPasswordGen, *pmiCloseCorvale;
    TFcTrayIcon *TrayIcon;
    TTimer *Timer, *IdleTimer;
    TFcVersionInfo *VersionInfo;
    THelpRouter *HelpRouter;
    TMainMenu *MainMenu;
    TMenuItem *miApplication, *miAppPreferences, *miAppCheckForUpdates, *miAppHide, *miAppExit;
    TMenuItem *File1, *miFileNew, *miFileOpen, *miFileSave, *miFileSaveAs, *miFileSaveCopyAs, *miFileInfo;
    TMenuItem *miEvents, *miNewEvent, *miDuplicateEvent, *miEditEvent, *miDeleteEvents, *miExportEvents,
        *miClearEvents, *miRollForward, *miRollForwardToDate, *miExecuteLink, *miFindEVent, *miFindNextEvent,
        *miFindPreviousEvent, *miRefreshEventList;
    TMenuItem *miUserAccnts, *miNewUserAccnt, *miEditUserAccnt, *miDeleteUserAccnt, *miExportUserAccnts,
        *miOpenLink, *miCopyToClipbrd, *miLockUserAccntList, *miMasterPassword;
    TMenuItem *miTools, *miToolsCalendar, *miToolsDateCalc, *miToolsTimer, *miToolsPasswordGen;
    TMenuItem *Help1, *miHelpGettingStarted, *miHelpContents, *miHelpIndex, *Weblinks1;
    // The account page.
    TFcToolbar *tbUserAccnt = nullptr;
    TFcToolButton *buAddUserAccnt = nullptr, *buEditUserAccnt = nullptr, *buDeleteUserAccnt = nullptr,
                  *buOpenLink = nullptr, *buCopyToClipbrd = nullptr, *buLockUserAccntList = nullptr;
    TFcListView *lvUserAccnts = nullptr;
    TFcPanel *paUnlockUserAccntList = nullptr;
    TLabel *laMasterPassword = nullptr;
    TFcEdit *edPassword = nullptr;
    TFcButton *buUnlockPasswords = nullptr;
    TPopupMenu *pmUserAccntList = nullptr, *pmCopyToClipbrd = nullptr;
    TMenuItem *pmiNewUserAccnt = nullptr, *pmiEditUserAccnt = nullptr, *pmiDeleteUserAccnt = nullptr,
              *pmiExportUserAccnts = nullptr, *pmiOpenLink = nullptr, *pmiCopyToClipbrd = nullptr,
              *pmiLockUserAccntList = nullptr, *pmiMasterPassword = nullptr;

protected:
    void WndProc(TMessage &Message) override;
    void CreateParams(TCreateParams &p) override;
    void CreateWnd() override;

private:
    void BuildWindow();
    void BuildMenus();
    void BuildEventPage();
    void FormCreate();
    void PageControlChange(TObject *Sender);
    void WMSysCommand(TMessage &Message);
    void WMHotKey(TMessage &Message);
    void OpenUrlFile(const std::string &Name);
    // The account page (MainFormAccounts.cpp).
    void BuildAccountPage();
    void EnableAccountCommands();
    void HideAccountTexts();
    void ShowAccountTexts();
    void ShowAccountRow(TListItem &Row, std::string_view Description, std::string_view Link);
    void SortAccountRows();
    void CopyAccountField(TAccountField What);
    void InstallIdleLock();
    void RemoveIdleLock();
    bool TypePrepared(std::string_view Prepared);
    // The typing of Accnt, if any, stamps nothing: its row was deleted.
    void ForgetTypedAccount(const TCustomUserAccnt *Accnt);
    // The tool windows (MainFormTools.cpp) that do not survive the trip to
    // the notification area.
    void CloseToolWindows();
    void ClearToolWindowTags();

    // IMainTimerHost
    void SetTimerEnabled(bool Enabled) override;
    void PlayAlarmSound() override;
    void ShowAlarmWindow(TCustomEvent &Event) override;
    void Wait(int Milliseconds) override;
    void ShowBalloon(const std::string &Title, const std::string &Text, int Seconds) override;
    void RestoreOnEventsPage() override;
    void SetTrayIcon(int Index) override;
    void SetTrayHint(const std::string &Hint) override;
    void SetYearDays(const std::string &Caption) override;
    bool ModalDialogOpen() override;

    std::unique_ptr<TdmMain> FdmMain;
    TImageList *FImageList = nullptr;
    std::unique_ptr<TAlarmList> FAlarmList;
    std::unique_ptr<TDialogRunnerSlot> FDialogSlot;
    // The real windows behind the slot (tests put a script there instead).
    std::unique_ptr<IDialogRunner> FWindowDialogs;
    std::unique_ptr<TEventPageView> FEventPage;
    std::unique_ptr<TMainDocumentHost> FDocumentHost;
    // The document in force and the "&File" commands.
    std::unique_ptr<TDocumentCommands> FDocuments;
    std::unique_ptr<TGlobalHotKeys> FHotKeys;
    // The alarm pass, the next event and the last check live in the timer's
    // rules, the close query's flag in its own; the window keeps the rest.
    std::unique_ptr<TMainTimer> FMainTimer;
    TCloseQuery FCloseQuery;
    // Which messages restart the idle lock's time.
    TIdleInput FIdleInput;
    TMainWindowSettings FWindowSettings;
    bool FMinimizedToTray = false;
    // An update check is waiting for its answer (MainFormTools.cpp).
    bool FCheckingForUpdates = false;
    std::unique_ptr<TAccountSort> FAccountSort;
    std::unique_ptr<IUserAccntSource> FAccountRows;
    // The accounts the hot keys are typing, innermost first; deleting a row
    // clears its account there (MainFormAccounts.cpp).
    struct TTypedAccount;
    TTypedAccount *FTypedAccounts = nullptr;
};

// The one main window while it exists.
extern TfmMain *fmMain;

// One item of the main window's menus: its caption ("-" a separator), its
// command, and optionally its image and shortcut.
TMenuItem *MenuItem(TMenuItem *Parent, const std::string &Caption, TNotifyEvent OnClick = {}, int Image = -1,
                    TShortCut Key = scNone);

} // namespace corvale
