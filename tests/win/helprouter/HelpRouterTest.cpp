// The help router on the application's help hook, through the platform
// recorder: which help call each request becomes, the popup description it
// hands to the help control, and the one-router rule.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "app/HelpRouter.h"
#include "framework/Form.h"

#include <htmlhelp.h>

#include <stdexcept>
#include <string>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PlatformRecorder;
using corvale::test::Steps;

namespace {

// Also reads the popup description the router hands over.
class TPopupReader : public PlatformRecorder {
public:
    TWindowHandle CallHtmlHelp(TWindowHandle Wnd, const std::string &File, std::uint32_t Command,
                               std::uintptr_t Data) override
    {
        // Data is the address of a record for this command but a plain number, such as 14, for a
        // context call, so the command is checked before the cast. The fields are copied now
        // because the tests read them after the router's call has returned.
        if (Command == hhDisplayTextPopup && Data) {
            const auto *popup = reinterpret_cast<const HH_POPUP *>(Data);
            PopupSize = popup->cbStruct;
            PopupTopic = popup->idString;
            // A null text becomes "(none)", since a std::string may not be built from a null
            // pointer and the tests need to see that no text was passed.
            PopupText = popup->pszText ? popup->pszText : "(none)";
            PopupAt = popup->pt;
            PopupFont = popup->pszFont ? popup->pszFont : "";
        }
        return PlatformRecorder::CallHtmlHelp(Wnd, File, Command, Data);
    }
    int PopupSize = 0;
    UINT PopupTopic = 0;
    std::string PopupText;
    POINT PopupAt{};
    std::string PopupFont;
};

class HelpRouterTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        app->SetHelpFile("C:\\prog\\Corvale.chm");
        form = app->CreateForm<TForm>();
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so it is there for
    // the whole life of the form.
    TPopupReader rec;
    TForm *form = nullptr;
};

TEST_F(HelpRouterTest, OnlyOneRouterAndTheHookIsGivenBack)
{
    int previous = 0;
    // Set before the router is made, so that the router finds a handler to take over and later to
    // give back.
    app->OnHelp = [&](std::uint16_t, std::uintptr_t, bool &) {
        ++previous;
        return false;
    };
    // Made on the heap so that the test can delete it halfway and look at the hook afterwards.
    auto *router = new THelpRouter(form);
    // A try block rather than a throw check, because the text of the error is compared too.
    try {
        THelpRouter second(form);
        ADD_FAILURE() << "a second router was made";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Multiple instances of THelpRouter are not allowed");
    }
    // The first keeps the hook; the one it took over still runs before it.
    router->SetHelpType(THelpType::htHTMLhelp);
    EXPECT_TRUE(app->HelpContext(14));
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(rec.Log(), (Steps{"help.context C:\\prog\\Corvale.chm 14"}));
    delete router;
    // Emptied so that the empty log below proves the request no longer reached a router. The old
    // handler alone answers it, and its count goes from 1 to 2.
    rec.ClearLog();
    app->HelpContext(14);
    EXPECT_EQ(previous, 2);
    EXPECT_EQ(rec.Log(), Steps{});
    THelpRouter again(form); // the one router is gone: a new one may come
}

TEST_F(HelpRouterTest, CommandsBecomeHtmlHelpCalls)
{
    THelpRouter router(form);
    EXPECT_EQ(router.ShowType(), TShowType::stDefault);
    EXPECT_EQ(router.CHMPopupTopics(), "CSHelp.txt");
    router.SetHelpType(THelpType::htHTMLhelp);
    app->HelpContext(10);
    router.ShowContents();
    router.ShowHelpIndex("");
    router.ShowHelpIndex("alarm");
    // Set after three uses of the application's file, so the log shows the change: the last entry
    // names D:\other\Other.chm although the application's own file is still set.
    router.SetHelpfile("D:\\other\\Other.hlp"); // the router's own file, as .chm
    app->HelpContext(12);
    EXPECT_EQ(rec.Log(), (Steps{"help.context C:\\prog\\Corvale.chm 10", "help.toc C:\\prog\\Corvale.chm",
                                "help.index C:\\prog\\Corvale.chm", "help.index C:\\prog\\Corvale.chm alarm",
                                "help.context D:\\other\\Other.chm 12"}));
}

TEST_F(HelpRouterTest, ContextPopupFromTheTopicsFileWithASizedRecord)
{
    THelpRouter router(form);
    router.SetHelpType(THelpType::htHTMLhelp);
    form->Show();
    Pump();
    // The position travels in one number, x in the low word and y in the high word. 0xFFF6 is
    // 65526 unsigned and -10 as a signed 16-bit value, so a router that skips the sign would fail
    // the y check below.
    app->HelpCommand(HelpSetPopupPos, (std::uintptr_t(0xFFF6) << 16) | 40); // (40, -10)
    // Starts true, so that a false afterwards is the router's own doing.
    bool callHelp = true;
    EXPECT_TRUE(router.RouteHelp(HelpContextPopup, 180, callHelp));
    EXPECT_FALSE(callHelp);
    // Stops the test here on failure, because the next line reads entry 0. One entry also shows
    // that setting the position made no help call.
    ASSERT_EQ(rec.Log().size(), 1u);
    // Searching backwards from position 0 can match at the start only, so this tests the prefix
    // and leaves the rest of the entry open.
    EXPECT_EQ(rec.Log()[0].rfind("help.popup C:\\prog\\Corvale.chm::/CSHelp.txt", 0), 0u) << rec.Log()[0];
    // HH_POPUP holds pointers, so its size differs between 32-bit and 64-bit builds and cannot be
    // a fixed number.
    EXPECT_EQ(rec.PopupSize, static_cast<int>(sizeof(HH_POPUP)));
    EXPECT_EQ(rec.PopupTopic, 180u);
    EXPECT_EQ(rec.PopupText, "(none)");
    EXPECT_EQ(rec.PopupAt.x, 40);
    EXPECT_EQ(rec.PopupAt.y, -10);
    EXPECT_EQ(rec.PopupFont, "MS Sans Serif, 8");

    const std::string text = "Plain text";
    // The reverse of the topic popup: the text is passed directly and the topic number is 0.
    EXPECT_TRUE(router.ShowTextPopup(5, 6, &text, 0));
    EXPECT_EQ(rec.PopupTopic, 0u);
    EXPECT_EQ(rec.PopupText, "Plain text");
}

TEST_F(HelpRouterTest, MissingHelpControlLeavesTheRequestToTheApplication)
{
    rec.HtmlHelpMissing();
    THelpRouter router(form);
    router.SetHelpType(THelpType::htHTMLhelp);
    bool callHelp = true;
    // A false result with callHelp still true is how the router leaves the request to the
    // application.
    EXPECT_FALSE(router.RouteHelp(HelpContext, 10, callHelp));
    EXPECT_TRUE(callHelp);
    callHelp = true;
    EXPECT_TRUE(router.RouteHelp(HelpQuit, 0, callHelp)); // nothing loaded: nothing to close
    EXPECT_FALSE(callHelp);
    EXPECT_EQ(rec.Log(), Steps{});
}

} // namespace
