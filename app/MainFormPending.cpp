// The main window's entry points whose pages, commands and windows are not
// built yet. Each one moves to the unit that builds it (the event page, the
// account page, the document commands, the tool windows), which deletes it
// from here.
#include "app/MainForm.h"

namespace corvale {

// Event page.
bool TfmMain::FillEventList() { return false; }
void TfmMain::RepaintEventList() {}
void TfmMain::FillGroupFilter() {}
void TfmMain::buAddEventClick(TObject *) {}
void TfmMain::buEditEventClick(TObject *) {}
void TfmMain::miEditEventAutoClearClick(TObject *) {}
void TfmMain::buDeleteEventsClick(TObject *) {}
void TfmMain::miExportEventsClick(TObject *) {}
void TfmMain::buClearEventsClick(TObject *) {}
void TfmMain::buRollForwardOnceClick(TObject *) {}
void TfmMain::miRollForwardToDateClick(TObject *) {}
void TfmMain::miExecuteLinkClick(TObject *) {}
void TfmMain::miFindEVentClick(TObject *) {}
void TfmMain::miFindEventAgainClick(TObject *) {}
void TfmMain::buRefreshEventListClick(TObject *) {}

// The event list's background, for the preferences.
TColor TfmMain::EventListColor() const { return clWindow; }
void TfmMain::SetEventListColor(TColor) {}

// The export wizard.
void TfmMain::ShowExportDialog(bool) {}

// Document commands.
bool TfmMain::OpenDocumentDialog() { return false; }
bool TfmMain::SaveDocumentAs(bool) { return false; }
void TfmMain::miFileNewClick(TObject *) {}
void TfmMain::miFileOpenClick(TObject *) {}
void TfmMain::miFileSaveClick(TObject *) {}
void TfmMain::miFileSaveAsClick(TObject *) {}
void TfmMain::miFileSaveCopyAsClick(TObject *) {}
void TfmMain::miFileInfoClick(TObject *) {}

// Preferences, the update check and the tool windows.
void TfmMain::miToolsCalendarClick(TObject *) {}
void TfmMain::miToolsDateCalcClick(TObject *) {}
void TfmMain::miToolsTimerClick(TObject *) {}

} // namespace corvale
