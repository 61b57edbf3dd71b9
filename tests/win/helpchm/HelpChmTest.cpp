// The built help file in the system's help control: a context opens a help
// window, both called directly and through the router on the application's
// help hook, and unloading the control first closes every help window.
#include "support/win32/ControlFixture.h"

#include "app/HelpRouter.h"
#include "platform/Platform.h"

#include <filesystem>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

std::string BuiltHelpFile() { return std::filesystem::absolute(CORVALE_HELP_FILE).string(); }

// Every top-level window of the help control's class now.
std::vector<HWND> HelpWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND wnd, LPARAM data) -> BOOL {
            char cls[64] = {};
            GetClassNameA(wnd, cls, sizeof cls);
            if (std::string(cls) == "HH Parent")
                reinterpret_cast<std::vector<HWND> *>(data)->push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class HelpChmTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        Platform().Help().UnloadHtmlHelp();
        FrameworkTest::TearDown();
    }
};

} // namespace

TEST_F(HelpChmTest, AContextOpensAWindowAndUnloadingClosesIt)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltHelpFile())) << BuiltHelpFile();
    IHtmlHelp &help = Platform().Help();
    ASSERT_TRUE(help.HtmlHelpAvailable());
    // Getting started, the two pages and the sample-document notice.
    for (std::uintptr_t context : {10u, 12u, 14u, 180u}) {
        SCOPED_TRACE(context);
        const TWindowHandle wnd = help.CallHtmlHelp(NoWindow, BuiltHelpFile(), hhHelpContext, context);
        ASSERT_NE(wnd, NoWindow);
        EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(wnd)));
        Pump();
    }
    EXPECT_FALSE(HelpWindows().empty());
    const TWindowHandle unknown = help.CallHtmlHelp(NoWindow, BuiltHelpFile(), hhHelpContext, 123456);
    EXPECT_EQ(unknown, NoWindow) << "a context the file does not map opens nothing";

    help.UnloadHtmlHelp();
    Pump();
    EXPECT_TRUE(HelpWindows().empty()) << "no help window outlives the control";
    EXPECT_FALSE(help.HtmlHelpLoaded());
}

TEST_F(HelpChmTest, TheRouterCarriesTheApplicationsContextToTheFile)
{
    app->SetHelpFile(BuiltHelpFile());
    TForm *form = app->CreateForm<TForm>();
    THelpRouter router(form);
    router.SetHelpType(THelpType::htHTMLhelp);
    EXPECT_TRUE(app->HelpContext(12)) << "the help window opened";
    Pump();
    EXPECT_FALSE(HelpWindows().empty());
    // The quit request closes them all; the control stays loaded.
    app->HelpCommand(HELP_QUIT, 0);
    Pump();
    EXPECT_TRUE(HelpWindows().empty());
}
