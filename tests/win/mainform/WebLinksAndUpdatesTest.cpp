// The Help menu's web links and the check for a newer version, from the main
// window: the shortcut files the build writes beside the program, the shell
// call that opens them, and the update check against a TLS server of our own
// on 127.0.0.1 (the program's host routed there through the sockets layer),
// with its two answers, its guard against being started twice and its end
// when the program closes meanwhile.
#include "MainFormFixture.h"

#include "app/dialogs/PromptForm.h"
#include "app/logic/UpdateCheck.h"
#include "framework/Menu.h"
#include "model/Sockets.h"
#include "model/UpdateFetch.h"
#include "support/PromptRecorder.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace corvale::test {
namespace {

std::string FolderOf(const std::string &Path) { return Path.substr(0, Path.find_last_of('\\') + 1); }

// The folder of the running program: this test program here.
std::string RunningProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

std::string Ok(const std::string &Body) { return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + Body; }

// A thread timer whose callback runs whatever the test set, from inside the
// message pump of the command under test.
std::function<void()> OnTick;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (OnTick)
        OnTick();
}

class WebLinksAndUpdatesTest : public RecordedMainFormTest {
protected:
    void TearDown() override
    {
        if (FTimer)
            KillTimer(nullptr, FTimer);
        OnTick = nullptr;
        SetEndpointOverride({});
        RecordedMainFormTest::TearDown();
    }

    TfmMain *StartQuietly()
    {
        TfmMain *fm = StartOnSample();
        Recorder->ClearLog();
        return fm;
    }

    void RouteTo(const TTlsTestServer &Server)
    {
        SetEndpointOverride([Port = Server.Port()](const std::string &, std::uint16_t) {
            return std::optional<TIPv4Endpoint>(TIPv4Endpoint{0x7F000001, Port});
        });
    }

    void TickWhileWaiting(std::function<void()> Call)
    {
        OnTick = std::move(Call);
        FTimer = SetTimer(nullptr, 0, 20, Tick);
    }

    std::vector<std::string> ShellCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string &step : Recorder->Log())
            if (step.rfind("shell.", 0) == 0)
                calls.push_back(step);
        return calls;
    }

    static std::string OpenedMaximised(TfmMain *Form, const std::string &Name)
    {
        return "shell.open " + RunningProgramFolder() + Name + " show=3 wnd=" +
               std::to_string(reinterpret_cast<std::uintptr_t>(Form->Handle()));
    }

    UINT_PTR FTimer = 0;
};

TEST_F(WebLinksAndUpdatesTest, TheBuildWritesEveryShortcutBesideTheProgram)
{
    const std::string folder = FolderOf(ProgramPath());
    for (const char *name : {"Corvale.url", "Support.url", "Forums.url", "Velquor.url", "Install.url"}) {
        SCOPED_TRACE(name);
        // Read the way the shell reads an Internet shortcut.
        char url[512] = {};
        GetPrivateProfileStringA("InternetShortcut", "URL", "", url, sizeof url, (folder + name).c_str());
        EXPECT_EQ(std::string(url).rfind("https://", 0), 0u) << url;
    }
}

TEST_F(WebLinksAndUpdatesTest, EveryWebLinkOpensItsShortcutMaximised)
{
    TfmMain *fm = StartQuietly();
    const struct {
        const char *Caption;
        const char *File;
    } Links[] = {{"Corvale Home Page", "Corvale.url"},
                 {"Technical Support", "Support.url"},
                 {"Velquor Forums", "Forums.url"},
                 {"Velquor Home Page", "Velquor.url"}};
    std::vector<std::string> expected;
    for (const auto &L : Links) {
        TMenuItem *item = nullptr;
        for (int i = 0; i < fm->Weblinks1->Count(); ++i)
            if (fm->Weblinks1->Items(i)->Caption() == L.Caption)
                item = fm->Weblinks1->Items(i);
        ASSERT_NE(item, nullptr) << L.Caption;
        item->Click();
        expected.push_back(OpenedMaximised(fm, L.File));
    }
    EXPECT_EQ(ShellCalls(), expected);
}

// The running version is 2.3.2.0 (this program's version resource); the
// server's answer is compared with it as a plain string.
TEST_F(WebLinksAndUpdatesTest, TheAnswerOfTheServerDecidesTheMessage)
{
    TfmMain *fm = StartQuietly();
    const struct {
        const char *Name;
        std::string Reply;
        bool Newer;
        std::int32_t Answer;
    } Cases[] = {
        {"the same version", Ok("2.3.2.0\r\n"), false, mrOk},
        {"an older one", Ok("2.3.1.9"), false, mrOk},
        {"10.0 sorts before 2", Ok("10.0"), false, mrOk},
        {"an empty body", Ok(""), false, mrOk},
        {"a missing file", "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, mrOk},
        {"a newer one, Yes", Ok("2.3.3.0"), true, mrYes},
        {"a newer one, No", Ok("2.3.3.0"), true, mrNo},
        {"a newer one, Cancel", Ok("2.3.3.0"), true, mrCancel},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        TTlsTestServer server({UpdateHost}, [&](const std::string &, int) { return TServerAction{C.Reply}; });
        RouteTo(server);
        Recorder->ClearLog();
        PromptRecorder prompts;
        prompts.Answer(C.Answer);
        fm->miAppCheckForUpdates->Click();
        EXPECT_EQ(server.Requests().size(), 1u);
        const RecordedPrompt expected =
            C.Newer ? RecordedPrompt::Message(NewVersionQuestion, TMessageKind::mtConfirmation, mbYesNoCancel, 0,
                                              PromptOwner(fm))
                    : RecordedPrompt::Message(NoUpdateText, TMessageKind::mtInformation, mbOKOnly, 0,
                                              PromptOwner(fm));
        EXPECT_EQ(prompts.Records(), std::vector<RecordedPrompt>{expected});
        EXPECT_EQ(ShellCalls(), C.Answer == mrYes ? std::vector<std::string>{OpenedMaximised(fm, "Install.url")}
                                                  : std::vector<std::string>{});
        EXPECT_TRUE(fm->miAppCheckForUpdates->Enabled());
    }
}

// While the fetch waits, the window's messages go on being served, the
// command with them: choosing it again then starts no second request and
// shows no second message.
TEST_F(WebLinksAndUpdatesTest, TheCommandChosenAgainWhileItWaitsDoesNothing)
{
    TfmMain *fm = StartQuietly();
    TTlsTestServer server({UpdateHost}, [](const std::string &, int) {
        return TServerAction{Ok("2.3.3.0"), 3, 300, false};
    });
    RouteTo(server);
    int chosenAgain = 0;
    bool greyedMeanwhile = false;
    TickWhileWaiting([&] {
        if (server.Requests().size() != 1 || chosenAgain >= 3)
            return;
        greyedMeanwhile = !fm->miAppCheckForUpdates->Enabled();
        fm->miAppCheckForUpdatesClick(nullptr); // as if past the greyed item, a shortcut say
        fm->miAppCheckForUpdates->Click();
        ++chosenAgain;
    });
    PromptRecorder prompts;
    prompts.Answer(mrNo);
    fm->miAppCheckForUpdates->Click();
    EXPECT_GE(chosenAgain, 1) << "the pump ran while the reply was held back";
    EXPECT_TRUE(greyedMeanwhile);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{NewVersionQuestion});
    EXPECT_TRUE(fm->miAppCheckForUpdates->Enabled()) << "given back afterwards";
}

// Closing the program while the fetch waits ends the fetch at once: the
// program hangs up long before the slow reply could be whole, and shows
// nothing. The window itself lives on until the program's loop ends.
TEST_F(WebLinksAndUpdatesTest, ClosingTheProgramWhileItWaitsEndsTheCheck)
{
    TfmMain *fm = StartQuietly();
    // Sixty pieces, a tenth of a second apart: a fetch that went on would
    // take the whole reply in six seconds.
    TTlsTestServer server({UpdateHost}, [](const std::string &, int) {
        return TServerAction{Ok("2.3.3.0"), 60, 100, false};
    });
    RouteTo(server);
    bool closed = false;
    TickWhileWaiting([&] {
        if (server.Requests().size() == 1 && !closed) {
            closed = true;
            fm->Close();
        }
    });
    PromptRecorder prompts;
    fm->miAppCheckForUpdates->Click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(prompts.Records().empty());
    EXPECT_TRUE(fm->miAppCheckForUpdates->Enabled());
    // The server notices the hang-up at its next piece; bounded wait for it.
    for (int i = 0; i < 300 && server.Answered() < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.Answered(), 1);
    EXPECT_EQ(server.Delivered(), 0) << "the program hung up before the reply was whole";
}

} // namespace
} // namespace corvale::test
