#pragma once
// A stand-in for the windows the main window's commands open: each call is
// logged and answered by the function a test set for it (none: cancelled).
#include "app/logic/DialogRunner.h"
#include "model/EventUnit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvale::test {

class ScriptedDialogs : public IDialogRunner {
public:
    std::vector<std::string> Log;
    // The new event's wizard: given the template (duplicating) or none.
    std::function<std::unique_ptr<TCustomEvent>(const TCustomEvent *)> OnNewEvent;
    // The editing wizard: changes the event and answers OK (true) or Cancel.
    std::function<bool(TCustomEvent &, TEventEditMode, bool)> OnEditEvent;
    std::function<void()> OnFileInfo;
    bool SearchString = false;
    TFileInfo LastFileInfo;

    std::unique_ptr<TCustomEvent> NewEvent(const TCustomEvent *Template) override
    {
        Log.push_back(Template ? "new event from " + Template->GetName() : "new event");
        return OnNewEvent ? OnNewEvent(Template) : nullptr;
    }
    bool EditEvent(TCustomEvent &Event, TEventEditMode Mode, bool Multiple) override
    {
        Log.push_back("edit " + Event.GetName() + " mode " + std::to_string(Mode) + (Multiple ? " multiple" : ""));
        return OnEditEvent ? OnEditEvent(Event, Mode, Multiple) : false;
    }
    void ShowExport(TExportKind Kind) override { Log.push_back("export " + std::to_string(static_cast<int>(Kind))); }
    void ShowFindEvent() override { Log.push_back("find"); }
    bool HasSearchString() override { return SearchString; }
    void FindNext(bool Backward) override { Log.push_back(Backward ? "find previous" : "find next"); }
    void ShowFileInfo(const TFileInfo &Info) override
    {
        LastFileInfo = Info;
        Log.push_back("file info");
        if (OnFileInfo)
            OnFileInfo();
    }
};

} // namespace corvale::test
