// The main window's events page and "&File" commands: its handlers hand each
// request to the page's rules or the document commands, and the window
// answers what the document commands ask of it.
#include "app/EventPage.h"
#include "app/WindowDialogs.h"
#include "app/MainForm.h"
#include "app/logic/DocumentCommands.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcToolButton.h"
#include "controls/SystemQueries.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "model/FileUnit.h"

namespace corvale {

namespace {

// Tells apart the items that share one click method. A sender that is null or no component gives
// 0, which the handlers below take as the plain case: a new event rather than a duplicate, or edit
// mode 0.
int TagOf(TObject *Sender)
{
    auto *component = dynamic_cast<TComponent *>(Sender);
    return component ? static_cast<int>(component->Tag()) : 0;
}

} // namespace

TPromptOwner TMainDocumentHost::Owner() const { return F.WindowHandle(); }
TWindowHandle TMainDocumentHost::Window() const { return AsWindowHandle(F.WindowHandle()); }
void TMainDocumentHost::ReleaseDocument() { F.ReleaseDocument(); }
void TMainDocumentHost::DocumentInForce(TCVStream &Doc) { F.DocumentInForce(Doc); }
void TMainDocumentHost::ShowEventsPage() { F.PageControl->SetActivePage(F.tsEvents); }
// Reaches the rules through the page, so BuildEventPage must have run before the document commands
// ask for this.
void TMainDocumentHost::ResetEventFilter(bool AllEvents) { F.EventPage().Rules().ResetFilter(AllEvents); }
void TMainDocumentHost::DayRefresh(bool IncludeTimed) { F.DayRefresh(IncludeTimed); }
void TMainDocumentHost::ShowUserAccntList(bool Show) { F.ShowUserAccntList(Show); }

void TMainDocumentHost::EnableLockCommands(bool HasPassword)
{
    // A document without a master password cannot be locked; with one, the
    // account page's enabling decides.
    if (HasPassword)
        return;
    // Each control is tested first, so one that has not been created is simply passed over.
    for (TMenuItem *item : {F.miLockUserAccntList, F.pmiLockUserAccntList})
        if (item)
            item->SetEnabled(false);
    if (F.buLockUserAccntList)
        F.buLockUserAccntList->SetEnabled(false);
}

void TMainDocumentHost::SetCaption(const std::string &Caption) { F.SetCaption(Caption); }

// The start-up sets COM up only once the window is painted, and the opening
// of the first document comes before: its Save As dialog and help need it.
void TMainDocumentHost::PrepareDialogs() { InitUserInterfaceCom(); }

// Each object is made after those it is given by reference: the slot and the alarm list before the
// page, the host before the document commands. The slot gets its target before anything that could
// ask for a dialog exists.
void TfmMain::BuildEventPage()
{
    FDialogSlot = std::make_unique<TDialogRunnerSlot>();
    FWindowDialogs = std::make_unique<TWindowDialogs>(*this);
    FDialogSlot->Target = FWindowDialogs.get();
    FAlarmList = std::make_unique<TAlarmList>();
    FEventPage = std::make_unique<TEventPageView>(*this, *FAlarmList, *FDialogSlot);
    FDocumentHost = std::make_unique<TMainDocumentHost>(*this);
    FDocuments = std::make_unique<TDocumentCommands>(*FDocumentHost, *FDialogSlot);
}

// The page and the document commands both hold the slot and not the runner behind it, so one
// assignment changes the dialogs of both. The runner is not owned here and must live as long as it
// is the target.
void TfmMain::SetDialogRunner(IDialogRunner *Runner) { FDialogSlot->Target = Runner; }

// Null until BuildEventPage has made the document commands, so it may be asked during start-up.
TCVStream *TfmMain::Document() const { return FDocuments ? FDocuments->Document() : nullptr; }

int TfmMain::FilterIndex() const { return FEventPage->Rules().FilterIndex; }

void TfmMain::SetFilterIndex(int Value) { FEventPage->Rules().FilterIndex = Value; }

// Must run while the document's events still exist. The rows go first because they hold bare
// addresses of events; then the rules, the alarm list and the timer let go of theirs.
void TfmMain::ReleaseDocument()
{
    FEventPage->Rules().DropRows();
    FEventPage->Rules().SetDocument(nullptr);
    FAlarmList->Clear();
    // The timer was given the addresses of the event list and of the document's Modified flag, and
    // the nulls take both away before the document goes.
    FMainTimer->SetEvents(nullptr, nullptr);
    ClearUserAccntList();
}

// The timer receives bare pointers into the document, so Doc must stay alive until ReleaseDocument
// has run. It is set before the rules, which can ask for its next event through the page.
void TfmMain::DocumentInForce(TCVStream &Doc)
{
    FMainTimer->SetEvents(Doc.Events.get(), &Doc.Modified);
    FEventPage->Rules().SetDocument(&Doc);
}

// ---- the document --------------------------------------------------------------

bool TfmMain::OpenDocument()
{
    // A failure is shown to the user and reported as false, so the caller sees an ordinary "not
    // opened" and no exception.
    try {
        return FDocuments->OpenDocument(FWindowSettings.FileName);
    } catch (const std::exception &e) {
        Application->ShowException(e.what());
        return false;
    }
}

bool TfmMain::NewDocument() { return FDocuments->NewDocument(); }

bool TfmMain::OpenDocumentDialog()
{
    // Handled as in OpenDocument, which matters for the menu command below: it ignores the result
    // and relies on the message shown here.
    try {
        return FDocuments->OpenDocumentDialog();
    } catch (const std::exception &e) {
        Application->ShowException(e.what());
        return false;
    }
}

void TfmMain::AutoSave()
{
    // A call that comes before the document commands are made does nothing.
    if (FDocuments)
        FDocuments->AutoSave();
}

bool TfmMain::SaveIfNeeded() { return FDocuments->SaveIfNeeded(); }

bool TfmMain::SaveDocumentAs(bool Copy) { return FDocuments->SaveDocumentAs(Copy); }

void TfmMain::UpdateCaption() { FDocuments->UpdateCaption(); }

bool TfmMain::SaveAsDialogOpen() const { return FDocuments && FDocuments->SaveAsDialogOpen(); }

void TfmMain::miFileNewClick(TObject *) { FDocuments->FileNew(); }

void TfmMain::miFileOpenClick(TObject *)
{
    // A true answer from SaveIfNeeded stops the command; it does not mean that all is well. Only
    // false lets the open dialog follow.
    if (!FDocuments->SaveIfNeeded())
        OpenDocumentDialog();
}

void TfmMain::miFileSaveClick(TObject *) { FDocuments->FileSave(); }

void TfmMain::miFileSaveAsClick(TObject *) { FDocuments->FileSaveAs(); }

void TfmMain::miFileSaveCopyAsClick(TObject *) { FDocuments->FileSaveCopyAs(); }

void TfmMain::miFileInfoClick(TObject *) { FDocuments->FileInfo(); }

// ---- the events page -------------------------------------------------------------

bool TfmMain::FillEventList() { return FEventPage->Rules().FillEventList(); }

void TfmMain::RepaintEventList() { FEventPage->lvEvents->Invalidate(); }

TColor TfmMain::EventListColor() const { return FEventPage->lvEvents->Color(); }

void TfmMain::SetEventListColor(TColor Color) { FEventPage->lvEvents->SetColor(Color); }

void TfmMain::FillGroupFilter() { FEventPage->Rules().FillGroupFilter(); }

// Serves both New and Duplicate: only tag 1 asks for a duplicate.
void TfmMain::buAddEventClick(TObject *Sender) { FEventPage->Rules().AddEvent(TagOf(Sender) == 1); }

void TfmMain::buEditEventClick(TObject *Sender)
{
    // The tag is cast without a range check, so whatever is bound to this handler must carry a tag
    // from 0 to EventEditModeCount - 1. Tag 2, the "Event &Group..." item, becomes edit mode 2.
    FEventPage->Rules().EditEvent(static_cast<TEventEditMode>(TagOf(Sender)));
}

void TfmMain::miEditEventAutoClearClick(TObject *) { FEventPage->Rules().ToggleAutoClear(); }

void TfmMain::buDeleteEventsClick(TObject *) { FEventPage->Rules().DeleteEvents(); }

void TfmMain::miExportEventsClick(TObject *) { FEventPage->Rules().ExportEvents(); }

void TfmMain::buClearEventsClick(TObject *) { FEventPage->Rules().ClearEvents(); }

void TfmMain::buRollForwardOnceClick(TObject *) { FEventPage->Rules().RollForwardEvent(false); }

void TfmMain::miRollForwardToDateClick(TObject *) { FEventPage->Rules().RollForwardEvent(true); }

void TfmMain::miExecuteLinkClick(TObject *) { FEventPage->Rules().ExecuteLink(); }

void TfmMain::miFindEVentClick(TObject *) { FEventPage->Rules().FindEvent(); }

// A sender tagged 1 passes true; one without a tag passes false.
void TfmMain::miFindEventAgainClick(TObject *Sender) { FEventPage->Rules().FindEventAgain(TagOf(Sender) == 1); }

void TfmMain::buRefreshEventListClick(TObject *) { FEventPage->Rules().RefreshList(); }

} // namespace corvale
