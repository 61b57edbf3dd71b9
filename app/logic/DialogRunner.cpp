/*
 * Forwards the main window's dialog calls to whichever runner Target points to. With no Target,
 * the calls that return something answer as if cancelled, with nullptr or false, and the others do
 * nothing. Target is a plain pointer that is not deleted here, so its owner must reset it before
 * the runner goes away.
 */
#include "app/logic/DialogRunner.h"

#include "model/EventUnit.h"

namespace corvale {

std::unique_ptr<TCustomEvent> TDialogRunnerSlot::NewEvent(const TCustomEvent *Template)
{
    return Target ? Target->NewEvent(Template) : nullptr;
}

bool TDialogRunnerSlot::EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple)
{
    return Target && Target->EditEvent(Event, Mode, Multiple);
}

void TDialogRunnerSlot::ShowExport(TExportKind Kind)
{
    if (Target)
        Target->ShowExport(Kind);
}

void TDialogRunnerSlot::ShowFindEvent()
{
    if (Target)
        Target->ShowFindEvent();
}

bool TDialogRunnerSlot::HasSearchString() { return Target && Target->HasSearchString(); }

void TDialogRunnerSlot::FindNext(bool Backward)
{
    if (Target)
        Target->FindNext(Backward);
}

void TDialogRunnerSlot::ShowFileInfo(const TFileInfo &Info)
{
    if (Target)
        Target->ShowFileInfo(Info);
}

} // namespace corvale
