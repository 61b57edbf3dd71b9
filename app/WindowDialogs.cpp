/*
 * Opens the program's dialogs on behalf of code that asks for them, filling each from the main
 * window's document, lists and images. The export and file details windows are modal and live for
 * one call. The find window is kept between calls, and FFindAlive tells whether FFind still points
 * to a living window.
 */
#include "app/WindowDialogs.h"

#include "app/EventPage.h"
#include "app/MainForm.h"
#include "app/dialogs/EventDialogs.h"
#include "app/dialogs/ExportForm.h"
#include "app/dialogs/FileInfoForm.h"
#include "app/dialogs/FindEventForm.h"
#include "framework/ImageList.h"
#include "model/EventUnit.h"
#include "model/FileUnit.h"

namespace corvale {

std::unique_ptr<TCustomEvent> TWindowDialogs::NewEvent(const TCustomEvent *Template)
{
    // The dialog takes the groups by reference, so without a document or its groups there is
    // nothing to open and the result is null.
    TCVStream *Document = FMain.Document();
    if (!Document || !Document->Groups)
        return nullptr;
    return RunNewEventDialog(nullptr, *Document->Groups, Template, FMain.ImageList());
}

bool TWindowDialogs::EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple)
{
    TCVStream *Document = FMain.Document();
    if (!Document || !Document->Groups)
        return false;
    return RunEditEventDialog(nullptr, *Document->Groups, Event, Mode, Multiple, FMain.ImageList());
}

void TWindowDialogs::ShowExport(TExportKind Kind)
{
    // Any kind other than Accounts exports the event list.
    const bool Accounts = Kind == TExportKind::Accounts;
    TfmExport Window(nullptr);
    Window.SetListView(Accounts ? FMain.lvUserAccnts : FMain.EventPage().lvEvents);
    Window.SetDocument(FMain.Document());
    Window.SetExportKind(Accounts);
    Window.ShowModal();
}

void TWindowDialogs::ShowFileInfo(const TFileInfo &Info)
{
    // The window is a local, which works because ShowModal returns only after it has closed.
    TfmFileInfo Window(nullptr);
    Window.SetFileName(Info.FileName);
    Window.SetPendingChanges(Info.PendingChanges);
    Window.SetEventCnt(Info.EventCount);
    Window.SetUserAccntCnt(Info.AccountCount);
    Window.ShowModal();
}

TfmFindEvent *TWindowDialogs::FindEventWindow()
{
    // Once the window is destroyed the guard turns false and FFind must not be used, so a new
    // window is made and guarded afresh.
    if (!FFindAlive) {
        FFind = new TfmFindEvent(&FMain, *FMain.EventPage().lvEvents, &FMain);
        FFindAlive = TLifeGuard(FFind);
    }
    return FFind;
}

void TWindowDialogs::ShowFindEvent()
{
    TfmFindEvent *Find = FindEventWindow();
    Find->Show();
    Find->BringToFront();
}

// The guard is tested first, so FFind is not touched when no window exists.
bool TWindowDialogs::HasSearchString() { return FFindAlive && FFind->HasSearchString(); }

void TWindowDialogs::FindNext(bool Backward)
{
    // With no find window or no search string this does nothing; it does not open the window to
    // ask for one.
    if (HasSearchString())
        FFind->FindNext(Backward);
}

} // namespace corvale
