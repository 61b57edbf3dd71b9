#pragma once
// The real windows behind the main window's dialog runner: the export
// wizard and the file information. The event editor and the find window
// are not built yet, so their commands are cancelled at once.
#include "app/logic/DialogRunner.h"

namespace corvale {

class TfmMain;

class TWindowDialogs : public IDialogRunner {
public:
    explicit TWindowDialogs(TfmMain &Main) : FMain(Main) {}

    std::unique_ptr<TCustomEvent> NewEvent(const TCustomEvent *Template) override;
    bool EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple) override;
    void ShowExport(TExportKind Kind) override;
    void ShowFindEvent() override {}
    bool HasSearchString() override { return false; }
    void FindNext(bool) override {}
    void ShowFileInfo(const TFileInfo &Info) override;

private:
    TfmMain &FMain;
};

} // namespace corvale
