#pragma once
// The windows that the main window's commands open and wait for: the event
// editor wizard, the export window, the find window and the file-information
// window. The main window puts the real windows behind this interface; tests
// put a script there.
#include "app/dialogs/logic/EventWizard.h"

#include <cstddef>
#include <memory>
#include <string>

namespace corvale {

class TCustomEvent;

// The event editor's edit modes: TEventEditMode of the wizard's rules.
inline constexpr int EventEditModeCount = 10;

// What the export window exports.
enum class TExportKind : int { Events = 0, Accounts = 1 };

// What the file-information window shows.
struct TFileInfo {
    std::string FileName;
    bool PendingChanges = false;
    std::size_t EventCount = 0;
    std::size_t AccountCount = 0;
};

class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    // The wizard for a new event, modal. With a Template (duplicating), the
    // wizard starts from a copy of it. Returns the event made on OK, or none
    // when cancelled. The group the wizard chose is set in the event's Group
    // but the event is not yet linked into it.
    virtual std::unique_ptr<TCustomEvent> NewEvent(const TCustomEvent *Template) = 0;
    // The wizard on an existing event in Mode, modal; Multiple rewords it for
    // several selected events. True on OK, and then Event holds the result
    // (its Group set to the group chosen, not linked); on Cancel Event is
    // untouched.
    virtual bool EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple) = 0;
    // The export window for a list, modal.
    virtual void ShowExport(TExportKind Kind) = 0;
    // The find window, without blocking.
    virtual void ShowFindEvent() = 0;
    // Whether a search text was entered before, and searching again with it.
    virtual bool HasSearchString() = 0;
    virtual void FindNext(bool Backward) = 0;
    // The file-information window, modal.
    virtual void ShowFileInfo(const TFileInfo &Info) = 0;
};

// The main window's runner: hands each call to the runner in place (the
// real windows, or a test's script); with none, every window is cancelled
// at once and opens nothing.
class TDialogRunnerSlot : public IDialogRunner {
public:
    IDialogRunner *Target = nullptr;

    std::unique_ptr<TCustomEvent> NewEvent(const TCustomEvent *Template) override;
    bool EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple) override;
    void ShowExport(TExportKind Kind) override;
    void ShowFindEvent() override;
    bool HasSearchString() override;
    void FindNext(bool Backward) override;
    void ShowFileInfo(const TFileInfo &Info) override;
};

} // namespace corvale
