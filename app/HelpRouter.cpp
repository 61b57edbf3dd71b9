// The system headers come first: they name the ANSI entry points through
// macros that would rename the help system's members, so the macros go
// before the router's header is read.
#include <windows.h>

#include <htmlhelp.h>
#undef HtmlHelp
#undef WinHelp

#include "app/HelpRouter.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "platform/HtmlHelp.h"
#include "platform/Platform.h"

#include <stdexcept>

namespace corvale {

namespace {

// The router that holds the application's hook, or null. Routers made at design time are not
// recorded here, so they do not count towards the limit of one.
THelpRouter *gRouter = nullptr;

TWindowHandle AsWindow(std::uintptr_t Window)
{
    return TWindowHandle{Window};
}

// The help calls over the platform's HTML Help seam.
class TPlatformHelpSystem : public IHelpSystem {
public:
    bool HtmlHelpLoaded() override { return Platform().Help().HtmlHelpLoaded(); }
    bool HtmlHelpAvailable() override { return Platform().Help().HtmlHelpAvailable(); }
    std::uintptr_t HtmlHelp(std::uintptr_t Window, const std::string &File, unsigned Command,
                            std::uintptr_t Data) override
    {
        return HandleValue(Platform().Help().CallHtmlHelp(AsWindow(Window), File, Command, Data));
    }
    std::uintptr_t HtmlHelpPopup(std::uintptr_t Window, const std::string &Address, const THelpPopup &Popup) override
    {
        HH_POPUP popup{};
        popup.cbStruct = sizeof popup;
        popup.hinst = nullptr;
        popup.idString = Popup.Topic;
        // The popup shows either a topic or a text. Topic 12 sets idString to 12 and leaves the
        // text null; topic 0 means that the text is used. Text and structure are passed by address
        // and must last until the call returns.
        popup.pszText = Popup.Topic == 0 ? Popup.Text.c_str() : nullptr;
        popup.pt.x = Popup.X;
        popup.pt.y = Popup.Y;
        popup.clrForeground = 0x1FFFFFFF; // the help control's default colours
        popup.clrBackground = 0x1FFFFFFF;
        // A margin of -1 leaves that side to the help control's default.
        popup.rcMargins = RECT{-1, -1, -1, -1};
        popup.pszFont = "MS Sans Serif, 8";
        return HandleValue(Platform().Help().CallHtmlHelp(AsWindow(Window), Address, hhDisplayTextPopup,
                                                          reinterpret_cast<std::uintptr_t>(&popup)));
    }
    bool WinHelp(std::uintptr_t Window, const std::string &File, unsigned Command, std::uintptr_t Data) override
    {
        return ::WinHelpA(reinterpret_cast<HWND>(Window), File.c_str(), Command, Data) != FALSE;
    }
    void CursorPos(int &X, int &Y) override
    {
        // Starting from zeros gives position 0, 0 if the cursor cannot be read.
        POINT pt{};
        GetCursorPos(&pt);
        X = pt.x;
        Y = pt.y;
    }
};

} // namespace

// FRouting is built on *FSystem, so FSystem must stay declared before it in the class.
THelpRouter::THelpRouter(TComponent *AOwner)
    : TComponent(AOwner), FSystem(std::make_unique<TPlatformHelpSystem>()), FRouting(*FSystem)
{
    // Tested before the hook is touched: a refused second router leaves the first one's hook and
    // gRouter as they were, and its own destructor does not run.
    if (gRouter)
        throw std::runtime_error("Multiple instances of THelpRouter are not allowed");
    if (!IsDesigning()) {
        if (Application) {
            // The earlier handler is saved before it is replaced, for the routing to use and the
            // destructor to put back. The new one captures this, so it must not outlive the
            // router.
            FRouting.Previous = Application->OnHelp;
            Application->OnHelp = [this](std::uint16_t Command, std::uintptr_t Data, bool &CallHelp) {
                return RouteHelp(Command, Data, CallHelp);
            };
        }
        gRouter = this;
    }
    FRouting.ShowType = TShowType::stDefault;
    FRouting.CHMPopupTopics = "CSHelp.txt";
}

THelpRouter::~THelpRouter()
{
    Destroying();
    // Only the router that took the hook gives it back.
    if (!IsDesigning() && gRouter == this) {
        if (Application)
            Application->OnHelp = FRouting.Previous;
        gRouter = nullptr;
    }
}

std::string THelpRouter::GetHelpFile() const
{
    if (!FRouting.Helpfile.empty())
        return FRouting.Helpfile;
    return Application ? Application->HelpFile() : std::string();
}

std::uintptr_t THelpRouter::GetHelpWindow() const
{
    if (HWND active = GetActiveWindow())
        return reinterpret_cast<std::uintptr_t>(active);
    if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
        return reinterpret_cast<std::uintptr_t>(Application->MainForm()->WindowHandle());
    return 0;
}

bool THelpRouter::RouteHelp(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp)
{
    // File and window are looked up for each request, so a new help file or another active window
    // counts from the next call on.
    return FRouting.RouteHelp(Command, Data, CallHelp, GetHelpFile(), GetHelpWindow());
}

void THelpRouter::ShowContents()
{
    if (Application)
        Application->HelpCommand(HelpContentsOrIndex, 0);
}

void THelpRouter::ShowHelpIndex(const std::string &Keyword)
{
    // The keyword is handed over as the address of a C string. At most 255 characters are copied
    // into the zeroed buffer, so a terminating zero is left; a keyword of 300 characters loses its
    // last 45.
    char buffer[256] = {};
    Keyword.copy(buffer, sizeof buffer - 1);
    if (Application)
        Application->HelpCommand(HelpKey, reinterpret_cast<std::uintptr_t>(buffer));
}

bool THelpRouter::ShowTextPopup(int X, int Y, const std::string *Text, unsigned ContextId)
{
    return FRouting.ShowTextPopup(X, Y, Text, ContextId, GetHelpFile(), GetHelpWindow());
}

} // namespace corvale
