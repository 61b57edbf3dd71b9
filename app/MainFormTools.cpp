// The main window's tool windows: each opened once by its Tools command
// (also in the icon's menu), shown again later, and closed on the trip to
// the notification area.
#include "app/MainForm.h"

#include "app/dialogs/PasswordGenForm.h"
#include "controls/TrayIcon.h"
#include "framework/Application.h"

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

} // namespace corvale
