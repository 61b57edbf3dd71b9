/*
 * Takes a classic help command through the hooks, adjusts it to the show type, then sends it to
 * WinHelp or HTML Help according to HelpType. CallHelp carries the outcome: once it is false, the
 * application has nothing more to run. A popup takes two commands in order, as HelpSetPopupPos
 * stores a point that the next HelpContextPopup uses up.
 */
#include "app/logic/HelpRouting.h"

#include <algorithm>
#include <cctype>

namespace corvale {

namespace {

bool EndsWithNoCase(const std::string &Text, const std::string &Tail)
{
    // The size test must come first: the backward comparison runs over the whole Tail and would
    // pass the start of a shorter Text.
    return Text.size() >= Tail.size() &&
           std::equal(Tail.rbegin(), Tail.rend(), Text.rbegin(), [](char A, char B) {
               return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
           });
}

bool HasFolder(const std::string &File) { return File.find_first_of("\\/:") != std::string::npos; }

std::string FolderOf(const std::string &File)
{
    // The separator stays on the result, so a bare name can be appended directly: "C:\Help\a.hlp"
    // gives "C:\Help\".
    const auto Slash = File.find_last_of("\\/:");
    return Slash == std::string::npos ? std::string() : File.substr(0, Slash + 1);
}

} // namespace

bool THelpRouting::RouteHelp(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp, const std::string &File,
                             std::uintptr_t Window)
{
    bool Result = false;
    if (OnHelp)
        Result = OnHelp(Command, Data, CallHelp);
    // Asked only while CallHelp is still true; its answer then replaces the one from OnHelp.
    if (CallHelp && Previous)
        Result = Previous(Command, Data, CallHelp);
    if (!CallHelp)
        return Result;

    // This precedes the choice of engine because mixed mode looks at the command: a popup turned
    // into HelpContext here goes to HTML Help, not WinHelp.
    if (ShowType == TShowType::stMain) {
        if (Command == HelpContextPopup)
            Command = HelpContext;
        else if (Command == HelpSetPopupPos)
            Command = 0;
    }
    const bool Html = HelpType == THelpType::htHTMLhelp ||
                      (HelpType == THelpType::htMixedMode && Command != HelpContextPopup && Command != HelpSetPopupPos);
    if (Html)
        return RouteHtmlHelp(Command, Data, CallHelp, File, Window);

    // The classic help engine.
    if (Command == 0) {
        Result = true;
    } else {
        std::string HelpFile = File;
        // Only a topics file ending in ".hlp" replaces File; the default "CSHelp.txt" does not. A
        // bare name is looked for in File's folder.
        if (Command == HelpContextPopup && HelpType == THelpType::htMixedMode &&
            EndsWithNoCase(CHMPopupTopics, ".hlp"))
            HelpFile = HasFolder(CHMPopupTopics) ? CHMPopupTopics : FolderOf(File) + CHMPopupTopics;
        Result = FSystem.WinHelp(Window, ChangeFileExt(HelpFile, ".hlp"), Command, Data);
    }
    CallHelp = false;
    return Result;
}

bool THelpRouting::RouteHtmlHelp(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp,
                                 const std::string &File, std::uintptr_t Window)
{
    if (Command == HelpQuit && !FSystem.HtmlHelpLoaded()) {
        // Nothing was ever opened, so nothing to close.
        CallHelp = false;
        return true;
    }
    // CallHelp stays true on this path, which tells the caller that the request was not handled.
    if (!FSystem.HtmlHelpAvailable())
        return false;
    const std::string Chm = ChangeFileExt(File, ".chm");
    std::uintptr_t Made = 0;
    switch (Command) {
    case HelpContext:
        Made = FSystem.HtmlHelp(0, Chm, HhHelpContext, Data);
        break;
    case HelpQuit:
        Made = FSystem.HtmlHelp(0, std::string(), HhCloseAll, 0);
        break;
    case HelpIndex:
    case HelpFinder:
        Made = FSystem.HtmlHelp(0, Chm, HhDisplayToc, 0);
        break;
    case HelpContentsOrIndex:
        Made = FSystem.HtmlHelp(0, Chm, Data == 0 ? HhDisplayToc : HhDisplayIndex, 0);
        break;
    case HelpKey:
    case HelpPartialKey:
        Made = FSystem.HtmlHelp(0, Chm, HhDisplayIndex, Data);
        break;
    case HelpSetPopupPos:
        // The point packed in Data: signed low word x, signed high word y.
        FPopupX = static_cast<std::int16_t>(Data & 0xFFFF);
        FPopupY = static_cast<std::int16_t>((Data >> 16) & 0xFFFF);
        break;
    case HelpContextPopup: {
        int X = FPopupX, Y = FPopupY;
        // A stored point of (0, 0) counts as none, and the cursor's position is used instead.
        if (!PopupPending())
            FSystem.CursorPos(X, Y);
        ShowTextPopup(X, Y, nullptr, static_cast<unsigned>(Data), File, Window);
        // The point serves one popup; left in place, it would also position the next.
        FPopupX = FPopupY = 0;
        CallHelp = false;
        return true;
    }
    default:
        break;
    }
    CallHelp = false;
    return Made != 0;
}

bool THelpRouting::ShowTextPopup(int X, int Y, const std::string *Text, unsigned ContextId,
                                 const std::string &File, std::uintptr_t Window)
{
    if (!FSystem.HtmlHelpAvailable())
        return false;
    THelpPopup Popup;
    // A given Text wins over ContextId: the topic becomes 0 and Address stays empty.
    Popup.Topic = Text ? 0 : ContextId;
    if (Text)
        Popup.Text = *Text;
    Popup.X = X;
    Popup.Y = Y;
    std::string Address;
    if (Popup.Topic != 0) {
        if (CHMPopupTopics.empty())
            CHMPopupTopics = "CSHelp.txt";
        // With File "app.hlp" and the default topics name, this gives "app.chm::/CSHelp.txt", a
        // file inside the compiled help. A name with a folder is used as it stands.
        Address = HasFolder(CHMPopupTopics) ? CHMPopupTopics : ChangeFileExt(File, ".chm") + "::/" + CHMPopupTopics;
    }
    return FSystem.HtmlHelpPopup(Window, Address, Popup) != 0;
}

} // namespace corvale
