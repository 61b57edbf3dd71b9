// The main window's entry points whose pages, commands and windows are not
// built yet. Each one moves to the unit that builds it (the event page, the
// account page, the document commands, the tool windows, the start-up
// windows), which deletes it from here.
#include "app/MainForm.h"

#include "app/logic/Startup.h"

namespace corvale {

// Start-up windows.
std::uint8_t ShowWelcomeWindow() { return WelcomeClose; }
void ShowRunningNotice() {}
void TfmMain::ShowAlarmWindow(TCustomEvent &) {}

// Account page and typing.
void TfmMain::ClearUserAccntList() {}
void TfmMain::ShowUserAccntList(bool) {}
void TfmMain::AutoType(const std::string &) {}
void TfmMain::TypeAccountField(THotKeyAction) {}
void TfmMain::buAddUserAccntClick(TObject *) {}
void TfmMain::buEditUserAccntClick(TObject *) {}
void TfmMain::buDeleteUserAccntClick(TObject *) {}
void TfmMain::miExportUserAccntsClick(TObject *) {}
void TfmMain::buOpenLinkClick(TObject *) {}
void TfmMain::pmiCopyLogonIDClick(TObject *) {}
void TfmMain::pmiCopyPasswordClick(TObject *) {}
void TfmMain::pmiCopyLinkClick(TObject *) {}
void TfmMain::pmiCopyNotesClick(TObject *) {}
void TfmMain::buLockUserAccntListClick(TObject *) {}
void TfmMain::miMasterPasswordClick(TObject *) {}

// Preferences, the update check and the tool windows.
void TfmMain::miAppPreferencesClick(TObject *) {}
void TfmMain::miAppCheckForUpdatesClick(TObject *) {}
void TfmMain::miToolsCalendarClick(TObject *) {}
void TfmMain::miToolsDateCalcClick(TObject *) {}
void TfmMain::miToolsTimerClick(TObject *) {}
void TfmMain::miToolsPasswordGenClick(TObject *) {}

} // namespace corvale
