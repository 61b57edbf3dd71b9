// Help routing: which help call each classic command becomes for each help
// type and show type, the popup position, and the fallbacks when the HTML
// Help control is missing.
#include "app/logic/HelpRouting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

// A recording IHelpSystem takes the place of the real help engines, and the tests compare the text
// it logs with the calls THelpRouting is expected to make. A command goes into RouteHelp, or a
// popup request into ShowTextPopup, and the router calls back into the recorder, which adds one
// line to Log per help call, in call order. An empty Log therefore means that no engine was asked
// for anything. The Loaded and Available flags are the recorder's answers about the HTML Help
// control, so a test sets them before it routes a command.
class HelpRecorder : public IHelpSystem {
public:
    std::vector<std::string> Log;
    bool Loaded = true;
    bool Available = true;
    std::uintptr_t Answer = 0x1234;

    bool HtmlHelpLoaded() override { return Loaded; }
    bool HtmlHelpAvailable() override { return Available; }
    std::uintptr_t HtmlHelp(std::uintptr_t Window, const std::string &File, unsigned Command,
                            std::uintptr_t Data) override
    {
        // The expected texts in the tests repeat this format character for character, so a change
        // here has to be made there too. The window is written in this line but not in the popup
        // and WinHelp lines.
        Log.push_back("hh " + std::to_string(Window) + " '" + File + "' " + std::to_string(Command) + " " +
                      std::to_string(Data));
        return Answer;
    }
    std::uintptr_t HtmlHelpPopup(std::uintptr_t Window, const std::string &Address, const THelpPopup &P) override
    {
        Log.push_back("popup '" + Address + "' topic " + std::to_string(P.Topic) + " '" + P.Text + "' at " +
                      std::to_string(P.X) + "," + std::to_string(P.Y));
        return Answer;
    }
    bool WinHelp(std::uintptr_t Window, const std::string &File, unsigned Command, std::uintptr_t Data) override
    {
        Log.push_back("winhelp '" + File + "' " + std::to_string(Command) + " " + std::to_string(Data));
        return true;
    }
    void CursorPos(int &X, int &Y) override
    {
        // A fixed cursor makes the fallback position recognisable: a popup logged "at 300,200"
        // took its place from here and not from a stored position.
        X = 300;
        Y = 200;
    }
};

using Steps = std::vector<std::string>;
const std::string File = "C:\\Corvale\\Corvale.chm";
// Not zero on purpose of the comparison: the expected lines start with "hh 0", which shows that
// the router does not hand this window on to HtmlHelp.
constexpr std::uintptr_t Window = 77;

TEST(HelpRouting, CommandsBecomeHelpCalls)
{
    const struct {
        THelpType Type;
        TShowType Show;
        std::uint16_t Command;
        // Data reaches the help call for a context or a key, as 0xBEEF logged in decimal as 48879.
        // For HelpContentsOrIndex it is a switch instead: 0 gives command 1 and 5 gives command 2,
        // both with 0 as the logged data.
        std::uintptr_t Data;
        // An empty list stands for a command that makes no help call, such as the unknown 99.
        // CallHelp must still come back false for it.
        Steps Expected;
    } Cases[] = {
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpContext, 12,
         {"hh 0 'C:\\Corvale\\Corvale.chm' 15 12"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpQuit, 0, {"hh 0 '' 18 0"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpIndex, 0, {"hh 0 'C:\\Corvale\\Corvale.chm' 1 0"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpFinder, 0, {"hh 0 'C:\\Corvale\\Corvale.chm' 1 0"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpContentsOrIndex, 0,
         {"hh 0 'C:\\Corvale\\Corvale.chm' 1 0"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpContentsOrIndex, 5,
         {"hh 0 'C:\\Corvale\\Corvale.chm' 2 0"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpKey, 0xBEEF,
         {"hh 0 'C:\\Corvale\\Corvale.chm' 2 48879"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpPartialKey, 9, {"hh 0 'C:\\Corvale\\Corvale.chm' 2 9"}},
        {THelpType::htHTMLhelp, TShowType::stDefault, 99, 0, {}},
        // A popup without a position set opens at the mouse cursor.
        {THelpType::htHTMLhelp, TShowType::stDefault, HelpContextPopup, 902,
         {"popup 'C:\\Corvale\\Corvale.chm::/CSHelp.txt' topic 902 '' at 300,200"}},
        // The main help window instead of popups.
        {THelpType::htHTMLhelp, TShowType::stMain, HelpContextPopup, 902,
         {"hh 0 'C:\\Corvale\\Corvale.chm' 15 902"}},
        // Mixed mode keeps popups with the classic engine.
        {THelpType::htMixedMode, TShowType::stDefault, HelpContextPopup, 902,
         {"winhelp 'C:\\Corvale\\Corvale.hlp' 8 902"}},
        {THelpType::htMixedMode, TShowType::stDefault, HelpContext, 14, {"hh 0 'C:\\Corvale\\Corvale.chm' 15 14"}},
        {THelpType::htWinhelp, TShowType::stDefault, HelpContext, 14, {"winhelp 'C:\\Corvale\\Corvale.hlp' 1 14"}},
        {THelpType::htWinhelp, TShowType::stMain, HelpSetPopupPos, 5, {}},
    };
    // The router keeps state between calls, such as a popup position, so every case gets a new
    // recorder and router.
    for (const auto &C : Cases) {
        HelpRecorder Rec;
        THelpRouting Router(Rec);
        Router.HelpType = C.Type;
        Router.ShowType = C.Show;
        // Starts as true so that the check for false below proves the router cleared it.
        bool CallHelp = true;
        Router.RouteHelp(C.Command, C.Data, CallHelp, File, Window);
        EXPECT_EQ(Rec.Log, C.Expected) << "command " << C.Command;
        EXPECT_FALSE(CallHelp) << "command " << C.Command;
    }
}

TEST(HelpRouting, PopupPositionIsUsedOnce)
{
    HelpRecorder Rec;
    THelpRouting Router(Rec);
    Router.HelpType = THelpType::htHTMLhelp;
    bool CallHelp = true;
    // x = -5, y = 40 packed as signed words.
    Router.RouteHelp(HelpSetPopupPos, (40u << 16) | 0xFFFBu, CallHelp, File, Window);
    // Storing a position makes no help call of its own; it waits for the next popup.
    EXPECT_TRUE(Rec.Log.empty());
    CallHelp = true;
    Router.RouteHelp(HelpContextPopup, 906, CallHelp, File, Window);
    CallHelp = true;
    Router.RouteHelp(HelpContextPopup, 906, CallHelp, File, Window);
    // The low word 0xFFFB is 65531, which as a signed 16-bit number is 65531 - 65536 = -5, a place
    // left of the primary screen's origin. The first popup uses up the stored position, so the
    // same command sent again falls back to the cursor.
    EXPECT_EQ(Rec.Log, (Steps{"popup 'C:\\Corvale\\Corvale.chm::/CSHelp.txt' topic 906 '' at -5,40",
                              "popup 'C:\\Corvale\\Corvale.chm::/CSHelp.txt' topic 906 '' at 300,200"}));
}

TEST(HelpRouting, MissingControlLeavesTheHelpToTheApplication)
{
    HelpRecorder Rec;
    Rec.Loaded = false;
    Rec.Available = false;
    THelpRouting Router(Rec);
    Router.HelpType = THelpType::htHTMLhelp;

    bool CallHelp = true;
    // A false result with CallHelp left true tells the caller that the help request is still open.
    EXPECT_FALSE(Router.RouteHelp(HelpContext, 10, CallHelp, File, Window));
    EXPECT_TRUE(CallHelp);
    // Closing when nothing was opened is done at once.
    CallHelp = true;
    EXPECT_TRUE(Router.RouteHelp(HelpQuit, 0, CallHelp, File, Window));
    EXPECT_FALSE(CallHelp);
    EXPECT_TRUE(Rec.Log.empty());
}

TEST(HelpRouting, OwnHandlerAndPreviousHookComeFirst)
{
    HelpRecorder Rec;
    THelpRouting Router(Rec);
    Router.HelpType = THelpType::htHTMLhelp;
    Steps Order;
    // Returning false and leaving CallHelp alone does not end the chain, so the previous hook
    // still gets its turn.
    Router.OnHelp = [&](std::uint16_t, std::uintptr_t, bool &) {
        Order.push_back("own");
        return false;
    };
    Router.Previous = [&](std::uint16_t, std::uintptr_t, bool &CallHelp) {
        Order.push_back("previous");
        // The previous hook takes the request over, and its true result comes back from RouteHelp
        // without a help call.
        CallHelp = false;
        return true;
    };
    bool CallHelp = true;
    EXPECT_TRUE(Router.RouteHelp(HelpContext, 10, CallHelp, File, Window));
    EXPECT_EQ(Order, (Steps{"own", "previous"}));
    EXPECT_TRUE(Rec.Log.empty());
}

TEST(HelpRouting, TextPopups)
{
    HelpRecorder Rec;
    THelpRouting Router(Rec);
    const std::string Text = "Plain text";
    // With a text given, the topic number is not used: 902 goes in and topic 0 is logged.
    Router.ShowTextPopup(1, 2, &Text, 902, File, Window);
    Router.CHMPopupTopics = "";
    // Without a text the topic counts, and "Help\Other" gets the .chm extension before the topic
    // file is appended.
    Router.ShowTextPopup(3, 4, nullptr, 902, "Help\\Other", Window);
    Router.CHMPopupTopics = "D:\\Topics.txt";
    // A file named in CHMPopupTopics becomes the whole address, so nothing of the help file's name
    // is left in it.
    Router.ShowTextPopup(5, 6, nullptr, 12, File, Window);
    EXPECT_EQ(Rec.Log, (Steps{"popup '' topic 0 'Plain text' at 1,2",
                              "popup 'Help\\Other.chm::/CSHelp.txt' topic 902 '' at 3,4",
                              "popup 'D:\\Topics.txt' topic 12 '' at 5,6"}));
}

TEST(HelpRouting, ChangeFileExtension)
{
    EXPECT_EQ(ChangeFileExt("C:\\a\\Corvale.hlp", ".chm"), "C:\\a\\Corvale.chm");
    // The dot in the folder name "a.b" begins no extension. The new one is appended to the file
    // name, and the folder stays whole.
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\Corvale", ".chm"), "C:\\a.b\\Corvale.chm");
    EXPECT_EQ(ChangeFileExt("", ".chm"), ".chm");
}

} // namespace
