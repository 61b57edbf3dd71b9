#include "app/WindowDialogs.h"

#include "app/EventPage.h"
#include "app/MainForm.h"
#include "app/dialogs/ExportForm.h"
#include "app/dialogs/FileInfoForm.h"
#include "app/dialogs/FindEventForm.h"
#include "model/EventUnit.h"

namespace corvale {

std::unique_ptr<TCustomEvent> TWindowDialogs::NewEvent(const TCustomEvent *) { return nullptr; }

bool TWindowDialogs::EditEvent(TCustomEvent &, TEventEditMode, bool) { return false; }

void TWindowDialogs::ShowExport(TExportKind Kind)
{
    const bool Accounts = Kind == TExportKind::Accounts;
    TfmExport Window(nullptr);
    Window.SetListView(Accounts ? FMain.lvUserAccnts : FMain.EventPage().lvEvents);
    Window.SetDocument(FMain.Document());
    Window.SetExportKind(Accounts);
    Window.ShowModal();
}

void TWindowDialogs::ShowFileInfo(const TFileInfo &Info)
{
    TfmFileInfo Window(nullptr);
    Window.SetFileName(Info.FileName);
    Window.SetPendingChanges(Info.PendingChanges);
    Window.SetEventCnt(Info.EventCount);
    Window.SetUserAccntCnt(Info.AccountCount);
    Window.ShowModal();
}

TfmFindEvent *TWindowDialogs::FindWindow()
{
    if (!FFindAlive) {
        FFind = new TfmFindEvent(&FMain, *FMain.EventPage().lvEvents, &FMain);
        FFindAlive = TLifeGuard(FFind);
    }
    return FFind;
}

void TWindowDialogs::ShowFindEvent()
{
    TfmFindEvent *Find = FindWindow();
    Find->Show();
    Find->BringToFront();
}

bool TWindowDialogs::HasSearchString() { return FFindAlive && FFind->HasSearchString(); }

void TWindowDialogs::FindNext(bool Backward)
{
    if (HasSearchString())
        FFind->FindNext(Backward);
}

} // namespace corvale
