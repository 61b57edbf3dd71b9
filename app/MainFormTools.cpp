// The main window's tool windows: each opened once by its Tools command
// (also in the icon's menu), shown again later, and closed on the trip to
// the notification area.
#include "app/MainForm.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/TimerForm.h"
#include "controls/TrayIcon.h"
#include "framework/Application.h"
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

} // namespace corvale
