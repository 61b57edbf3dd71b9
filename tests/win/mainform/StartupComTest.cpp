// COM for the user-interface thread at start-up: the dialogs the opening of
// the first document can lead to need it, though the start otherwise sets it
// up only once the window is painted. The Save As dialog of the older-format
// question and the help that F1 opens in the sample notice each find it set
// up.
#include "MainFormFixture.h"

#include "app/dialogs/MessageForm.h"
#include "app/dialogs/WindowPrompts.h"
#include "app/logic/DocumentCommands.h"
#include "controls/SystemQueries.h"
#include "support/PromptRecorder.h"

#include <objbase.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace corvale;
using corvale::test::MainFormTest;
using corvale::test::PlatformRecorder;
using corvale::test::PromptRecorder;
using corvale::test::SamplePath;
using corvale::test::Steps;

namespace {

// The recorder, noting for each file dialog and help call whether COM was
// set up for the thread by then.
class TComNotingRecorder : public PlatformRecorder {
public:
    std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest &Request) override
    {
        Note("file dialog");
        return PlatformRecorder::ExecuteFileDialog(Request);
    }
    TWindowHandle CallHtmlHelp(TWindowHandle Wnd, const std::string &File, std::uint32_t Command,
                               std::uintptr_t Data) override
    {
        Note("help");
        return PlatformRecorder::CallHtmlHelp(Wnd, File, Command, Data);
    }
    Steps Notes;

private:
    void Note(const std::string &What)
    {
        // S_FALSE: already set up for this thread.
        const HRESULT result = CoInitialize(nullptr);
        if (SUCCEEDED(result))
            CoUninitialize();
        Notes.push_back(What + (result == S_FALSE ? ": COM set up" : ": COM not set up"));
    }
};

class StartupComTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Recorder = std::make_unique<TComNotingRecorder>();
        // As at a program's start: COM not yet set up for this thread.
        DoneControlLibrary();
        ASSERT_EQ(CoInitialize(nullptr), S_OK) << "COM was set up before the test";
        CoUninitialize();
        const std::string sample = SamplePath();
        Folder = sample.substr(0, sample.find_last_of('\\') + 1);
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        DoneControlLibrary();
    }
    TComNotingRecorder &Noting() { return static_cast<TComNotingRecorder &>(*Recorder); }

    // Builds the window and runs its first idle moment (the start-up
    // proper), the sample document being the one in SampleFolder.
    TfmMain *StartWithTheSampleIn(const std::string &SampleFolder)
    {
        auto *form = app->CreateForm<TfmMain>();
        form->Documents().AppDir = SampleFolder;
        bool done = true;
        if (app->OnIdle) {
            const TIdleEvent idle = app->OnIdle;
            idle(app.get(), done);
        }
        Pump();
        return form;
    }

    // The folder of this process's copy of the sample; removed at its end.
    std::string Folder;
};

} // namespace

TEST_F(StartupComTest, TheOlderFormatQuestionsSaveAsDialogFindsComSetUp)
{
    AppSettings.StartupMode = 2;
    const std::string older = Folder + "older.cvl", saved = Folder + "saved.cvl";
    std::ofstream(older, std::ios::binary) << std::string("cv12\0\0\0\0", 8);
    StoreDocumentName(older);
    PromptRecorder prompts;
    prompts.Answer(mrYes);
    Noting().AnswerFileDialog(saved);
    TfmMain *fm = StartWithTheSampleIn("Z:\\no-sample-here\\");
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{OlderFormatQuestion(older)}));
    EXPECT_EQ(Noting().Notes, (Steps{"file dialog: COM set up"}));
    EXPECT_EQ(fm->Document()->FileName, saved);
}

TEST_F(StartupComTest, HelpFromTheSampleNoticeFindsComSetUp)
{
    AppSettings.StartupMode = 2;
    StoreDocumentName(Folder + SampleFileName);
    TWindowPrompts prompts;
    IPrompts *previous = SetPrompts(&prompts);
    std::string notice;
    // F1 in the notice, then the notice closed.
    corvale::test::WhenActive<TfmMessage>([&](TfmMessage &message) {
        notice = message.MessageText();
        HWND focused = GetFocus();
        PostMessageA(focused ? focused : message.Handle(), WM_KEYDOWN, VK_F1, 1);
        PostMessageA(message.Handle(), WM_CLOSE, 0, 0);
    });
    TfmMain *fm = StartWithTheSampleIn(Folder);
    SetPrompts(previous);
    EXPECT_EQ(notice, SampleFileNotice());
    EXPECT_EQ(Noting().Notes, (Steps{"help: COM set up"}));
    EXPECT_TRUE(fm->Document()->Untitled);
}
