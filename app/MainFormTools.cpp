// The main window's tool windows: each opened once by its Tools command
// (also in the icon's menu), shown again later, and closed on the trip to
// the notification area.
#include "app/MainForm.h"

#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "controls/FcListView.h"
#include "controls/TrayIcon.h"
#include "framework/Application.h"
#include "framework/Timer.h"
#include "model/FileUnit.h"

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

void TfmMain::CloseToolWindows() { fmPasswordGen.CloseWindow(); }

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
    void SetCountdownEndSound(const std::string &) override {}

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

} // namespace corvale
