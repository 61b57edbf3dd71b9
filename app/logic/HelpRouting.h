#pragma once
// Carries the classic help commands that every help request of the program
// raises (F1, a message's help context, the Help menu) to compiled HTML Help:
// which help call each command becomes, the popup position, and the text
// popups read from the topics file inside the help file.
#include "model/FileSystem.h" // ChangeFileExt

#include <cstdint>
#include <functional>
#include <string>

namespace corvale {

enum class THelpType { htWinhelp, htHTMLhelp, htMixedMode };
enum class TShowType { stDefault, stMain, stPopup };

// The classic help commands.
enum : std::uint16_t {
    HelpContext = 1,
    HelpQuit = 2,
    HelpIndex = 3,
    HelpContextPopup = 8,
    HelpFinder = 11,
    HelpSetPopupPos = 13,
    // The router's own: Data 0 the contents, anything else the index.
    HelpContentsOrIndex = 15,
    HelpKey = 0x101,
    HelpPartialKey = 0x105,
};

// The HTML Help commands the router sends.
enum : unsigned {
    HhDisplayToc = 1,
    HhDisplayIndex = 2,
    HhDisplayTextPopup = 14,
    HhHelpContext = 15,
    HhCloseAll = 18,
};

// A text popup: a topic of the topics file (Topic not 0) or a text, at a
// point of the screen.
struct THelpPopup {
    unsigned Topic = 0;
    std::string Text;
    int X = 0;
    int Y = 0;
};

// What the router asks of the system; window handles are opaque.
class IHelpSystem {
public:
    virtual ~IHelpSystem() = default;
    // The HTML Help control is loaded.
    virtual bool HtmlHelpLoaded() = 0;
    // Loads the control when needed; true when its entry point is known.
    virtual bool HtmlHelpAvailable() = 0;
    // The entry point; an empty File passes none. Returns the window made (0
    // when none).
    virtual std::uintptr_t HtmlHelp(std::uintptr_t Window, const std::string &File, unsigned Command,
                                    std::uintptr_t Data) = 0;
    virtual std::uintptr_t HtmlHelpPopup(std::uintptr_t Window, const std::string &Address,
                                         const THelpPopup &Popup) = 0;
    virtual bool WinHelp(std::uintptr_t Window, const std::string &File, unsigned Command, std::uintptr_t Data) = 0;
    virtual void CursorPos(int &X, int &Y) = 0;
};

class THelpRouting {
public:
    // The application's help hook: Command and Data of the classic help call;
    // CallHelp tells the application whether to run its own help after.
    using THook = std::function<bool(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp)>;

    explicit THelpRouting(IHelpSystem &System) : FSystem(System) {}

    THelpType HelpType = THelpType::htWinhelp;
    TShowType ShowType = TShowType::stDefault;
    std::string Helpfile;
    std::string CHMPopupTopics = "CSHelp.txt";
    THook OnHelp;
    // The hook the router took over from the application.
    THook Previous;

    // File: the help file of the request (the router's own when set, else the
    // active form's or the application's); Window: the window that asks.
    bool RouteHelp(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp, const std::string &File,
                   std::uintptr_t Window);
    bool ShowTextPopup(int X, int Y, const std::string *Text, unsigned ContextId, const std::string &File,
                       std::uintptr_t Window);

    bool PopupPending() const { return FPopupX != 0 || FPopupY != 0; }

private:
    IHelpSystem &FSystem;
    int FPopupX = 0;
    int FPopupY = 0;

    bool RouteHtmlHelp(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp, const std::string &File,
                       std::uintptr_t Window);
};

} // namespace corvale
