#pragma once
// THelpRouter: takes over the application's help hook and carries every help
// request of the program to compiled HTML Help, through the platform's help
// seam. Only one may exist: it owns the application's hook while it lives and
// gives the previous one back when it goes.
#include "app/logic/HelpRouting.h"
#include "framework/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace corvale {

class THelpRouter : public TComponent {
public:
    // Throws "Multiple instances of THelpRouter are not allowed" when a router exists.
    explicit THelpRouter(TComponent *AOwner);
    ~THelpRouter() override;

    THelpType HelpType() const { return FRouting.HelpType; }
    void SetHelpType(THelpType value) { FRouting.HelpType = value; }
    TShowType ShowType() const { return FRouting.ShowType; }
    void SetShowType(TShowType value) { FRouting.ShowType = value; }
    const std::string &Helpfile() const { return FRouting.Helpfile; }
    void SetHelpfile(const std::string &value) { FRouting.Helpfile = value; }
    const std::string &CHMPopupTopics() const { return FRouting.CHMPopupTopics; }
    void SetCHMPopupTopics(const std::string &value) { FRouting.CHMPopupTopics = value; }
    THelpRouting::THook &OnHelp() { return FRouting.OnHelp; }

    // The application's help hook.
    bool RouteHelp(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp);
    // The table of contents; the index at a keyword.
    void ShowContents();
    void ShowHelpIndex(const std::string &Keyword);
    // A popup of a text, or of a topic of the popup topics file when Text is none.
    bool ShowTextPopup(int X, int Y, const std::string *Text, unsigned ContextId);

    // The help file of a request: the router's own, else the application's.
    std::string GetHelpFile() const;
    // The window that asks: the program's active window, else its main window.
    std::uintptr_t GetHelpWindow() const;

private:
    std::unique_ptr<IHelpSystem> FSystem;
    THelpRouting FRouting;
};

} // namespace corvale
