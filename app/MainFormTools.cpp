// The main window's tool windows: each opened once by its Tools command
// (also in the icon's menu), shown again later, and closed on the trip to
// the notification area. Also the preferences and the check for a newer
// version.
#include "app/MainForm.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "app/dialogs/TimerForm.h"
#include "app/logic/UpdateCheck.h"
#include "controls/FcVersionInfo.h"
#include "controls/FcListView.h"
#include "controls/FcTrayIcon.h"
#include "framework/Application.h"
#include "framework/Timer.h"
#include "app/dialogs/PromptForm.h"
#include "model/FileUnit.h"
#include "model/Prompts.h"
#include "model/UpdateFetch.h"
#include "model/AppSettings.h"

namespace corvale {

void TfmMain::miToolsPasswordGenClick(TObject *)
{
    fmPasswordGen.Show(
        [] {
            auto *Window = new TfmPasswordGen(Application);
            Window->SetToolMode();
            return Window;
        },
        FMinimizedToTray, [this] { TrayIcon->RestoreApp(); });
}

void TfmMain::miToolsCalendarClick(TObject *)
{
    fmCalendar.Show([] { return new TfmCalendar(Application); }, FMinimizedToTray,
                    [this] { TrayIcon->RestoreApp(); });
}

void TfmMain::miToolsDateCalcClick(TObject *)
{
    fmDateCalc.Show([] { return new TfmDateCalc(Application); }, FMinimizedToTray,
                    [this] { TrayIcon->RestoreApp(); });
}

void TfmMain::miToolsTimerClick(TObject *)
{
    fmTimer.Show(
        [this] {
            auto *Window = new TfmTimer(Application);
            Window->EndSound = AppSettings.CntDnEndSound;
            Window->SetImages(ImageList());
            Window->RestoreApp = [this] { TrayIcon->RestoreApp(); };
            return Window;
        },
        FMinimizedToTray, [this] { TrayIcon->RestoreApp(); });
}

void TfmMain::SetCountdownEndSound(const std::string &FileName)
{
    if (TfmTimer *Window = fmTimer.Window())
        Window->EndSound = FileName;
}

// The countdown timer stays while it counts or is paused, marked to bring
// the program back when it ends; idle, it closes with the others.
void TfmMain::CloseToolWindows()
{
    fmCalendar.CloseWindow();
    fmDateCalc.CloseWindow();
    if (TfmTimer *Window = fmTimer.Window()) {
        if (Window->Counting() || Window->Paused())
            Window->SetTag(1);
        else
            Window->Close();
    }
    fmPasswordGen.CloseWindow();
}

void TfmMain::ClearToolWindowTags()
{
    if (TfmTimer *Window = fmTimer.Window())
        Window->SetTag(0);
}

namespace {

// What the preferences change in the main window.
class TMainPreferencesHost : public IPreferencesHost {
public:
    explicit TMainPreferencesHost(TfmMain &Main) : FMain(Main) {}
    void RefillEventList() override { FMain.FillEventList(); }
    void SetMainFontSize(int Size) override { FMain.SetMainFontSize(Size); }
    TColor EventListColor() override { return FMain.EventListColor(); }
    void SetEventListColor(TColor Color) override { FMain.SetEventListColor(Color); }
    void RepaintEventList() override { FMain.RepaintEventList(); }
    void SetUserAccntListColor(TColor Color) override
    {
        FMain.lvUserAccnts->SetColor(Color);
        FMain.lvUserAccnts->Invalidate();
    }
    void SetIdleInterval(int Milliseconds) override { FMain.IdleTimer->SetInterval(static_cast<unsigned>(Milliseconds)); }
    void SetCountdownEndSound(const std::string &FileName) override { FMain.SetCountdownEndSound(FileName); }

private:
    TfmMain &FMain;
};

} // namespace

void TfmMain::miAppPreferencesClick(TObject *)
{
    // The dialog's hot-key boxes must be able to take any key; the keys are
    // registered again however the dialog ends, a failure inside it too.
    UnregisterHotKeys();
    struct TRegisterAgain {
        TfmMain &Main;
        ~TRegisterAgain()
        {
            try {
                Main.RegisterHotKeys();
            } catch (...) {
            }
        }
    } Again{*this};
    TMainPreferencesHost Host(*this);
    TfmPreferences Window(nullptr, Host,
                          {Font().Size(), EventListColor(), lvUserAccnts->Color(),
                           static_cast<int>(IdleTimer->Interval())});
    Window.ShowModal();
    if (AppSettings.LockOnIdle && Document() && Document()->HasPassword && AccountListShown())
        InstallIdleLock();
    else
        RemoveIdleLock();
}

void TfmMain::miAppCheckForUpdatesClick(TObject *)
{
    // The fetch serves the window's messages while it waits, so the command
    // can be chosen again from inside it: one check at a time, its command
    // greyed meanwhile and given back only while the window still exists.
    if (FCheckingForUpdates)
        return;
    struct TRunning {
        TfmMain &Main;
        TLifeGuard Alive;
        explicit TRunning(TfmMain &M) : Main(M), Alive(&M)
        {
            Main.FCheckingForUpdates = true;
            Main.miAppCheckForUpdates->SetEnabled(false);
        }
        ~TRunning()
        {
            if (!Alive)
                return;
            Main.FCheckingForUpdates = false;
            Main.miAppCheckForUpdates->SetEnabled(true);
        }
    } Running(*this);
    const TLifeGuard &Alive = Running.Alive;
    // Closing the program, or the window going away, ends the wait at once
    // and nothing is shown.
    const auto Closing = [Alive] { return !Alive || !Application || Application->Terminated(); };
    TUpdateFetchOptions Options;
    Options.Pump = [] {
        if (Application)
            Application->ProcessMessages();
    };
    Options.Cancelled = Closing;
    const std::string Latest = GetLatestVersion(Options);
    if (Closing())
        return;
    if (!IsNewerVersion(Latest, VersionInfo->GetVersionString(2))) {
        MessageDialog(NoUpdateText, TMessageKind::mtInformation, mbOKOnly, 0, PromptOwner(this));
        return;
    }
    if (MessageDialog(NewVersionQuestion, TMessageKind::mtConfirmation, mbYesNoCancel, 0, PromptOwner(this)) ==
            mrYes &&
        Alive)
        OpenUrlFile("Install.url");
}

} // namespace corvale
