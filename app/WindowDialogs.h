#pragma once
// The real windows behind the main window's dialog runner: the event
// editor, the export wizard, the find window and the file information.
#include "app/logic/DialogRunner.h"
#include "framework/Object.h"

namespace corvale {

class TfmMain;
class TfmFindEvent;

class TWindowDialogs : public IDialogRunner {
public:
    explicit TWindowDialogs(TfmMain &Main) : FMain(Main) {}

    std::unique_ptr<TCustomEvent> NewEvent(const TCustomEvent *Template) override;
    bool EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple) override;
    void ShowExport(TExportKind Kind) override;
    void ShowFindEvent() override;
    bool HasSearchString() override;
    void FindNext(bool Backward) override;
    void ShowFileInfo(const TFileInfo &Info) override;

private:
    // The find window, made on first use and kept for the run (owned by the
    // main window), so that its history and last text last.
    TfmFindEvent *FindEventWindow();

    TfmMain &FMain;
    TfmFindEvent *FFind = nullptr;
    TLifeGuard FFindAlive;
};

} // namespace corvale
