// The document commands against documents held in memory: settling a changed
// document, automatic saving, Save As and Save Copy As, the older-format and
// sample-file questions, New and Open, and the window never pointing at a
// document whose rows it does not show.
#include "app/logic/DocumentCommands.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "support/TickingPrompts.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace corvale;
using namespace corvale::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Whether the file system replaced a file (a save went through).
bool Replaced(const TMemoryFileSystem &Files)
{
    // A log entry counts when it starts with "replace", since rfind from position 0 can only match
    // at the front. The file log has to be cleared before the action under test, because the
    // fixture's own set-up writes documents through the same file system.
    return std::any_of(Files.Log.begin(), Files.Log.end(),
                       [](const std::string &Step) { return Step.rfind("replace", 0) == 0; });
}

// Stands in for the main window and writes each step the commands ask of it into one log as text,
// so a test can compare the order of steps as well as their presence. Two hooks let a test act in
// the middle of a command.
class FakeDocumentHost : public IDocumentHost {
public:
    Steps Log;
    // Runs inside ReleaseDocument, after the step is logged, so a test can look at the state of
    // the program at the moment the window lets go of a document.
    std::function<void()> OnRelease;

    // The owner and the window are made-up values that are only compared with what the recorders
    // noted, so nothing may be read through them.
    TPromptOwner Owner() const override { return reinterpret_cast<TPromptOwner>(0x55); }
    TWindowHandle Window() const override { return TWindowHandle{0x55}; }
    void ReleaseDocument() override
    {
        Log.push_back("release");
        if (OnRelease)
            OnRelease();
    }
    void DocumentInForce(TCVStream &Doc) override { Log.push_back("in force " + Doc.FileName); }
    void ShowEventsPage() override { Log.push_back("events page"); }
    void ResetEventFilter(bool AllEvents) override { Log.push_back(AllEvents ? "filter all" : "filter stored"); }
    void DayRefresh(bool IncludeTimed) override
    {
        // The step is logged before the hook runs, so the log keeps its order whatever the hook
        // does to the document.
        Log.push_back(IncludeTimed ? "day refresh timed" : "day refresh");
        if (OnDayRefresh)
            OnDayRefresh();
    }
    // What the rollover does to the document in force, when it moves events.
    std::function<void()> OnDayRefresh;
    void ShowUserAccntList(bool Show) override { Log.push_back(Show ? "accounts shown" : "accounts locked"); }
    void EnableLockCommands(bool HasPassword) override { Log.push_back(HasPassword ? "lock on" : "lock off"); }
    void SetCaption(const std::string &Caption) override { Log.push_back("caption " + Caption); }
    void PrepareDialogs() override { ++DialogsPrepared; }
    // Counted apart from Log, so preparing the dialogs does not appear in the step lists that the
    // tests compare exactly.
    int DialogsPrepared = 0;
    // Hands over the steps so far and leaves the log empty, so the next comparison sees only what
    // happened after this call.
    Steps Take()
    {
        Steps S;
        S.swap(Log);
        return S;
    }
};


// The order of the members matters. The clock and file system scopes take objects declared before
// them, and Commands takes Host and Dialogs, so each of these is built first and destroyed last.
class DocumentCommandsTest : public testing::Test {
protected:
    // The fraction is the time of day: 0.375 of 24 hours is 9:00 in the morning, on a date ten
    // days before the events that PutDocument writes.
    TFixedClock Clock{EncodeDate(2026, 12, 10) + 0.375};
    TScopedClock UseClock{Clock};
    TMemoryFileSystem Files;
    TFileSystemScope UseFiles{Files};
    PromptRecorder Prompts;
    PlatformRecorder Platform;
    FakeDocumentHost Host;
    ScriptedDialogs Dialogs;
    // The folders that exist as far as the commands can tell. The lookup compares the whole text,
    // so each entry needs its closing backslash and the exact case.
    std::set<std::string> Folders{"C:\\Docs\\", "C:\\Work\\"};
    TDocumentCommands Commands{Host, Dialogs};
    // Both globals are copied while the fixture is being built, before SetUp changes them, and
    // TearDown puts them back so that one test's settings do not reach the next.
    const TAppSettings SavedSettings = AppSettings;
    const std::string SavedDocumentsDir = DocumentsDir;

    void SetUp() override
    {
        FileSignature = "cv20";
        DocumentsDir = "C:\\Docs\\";
        AppSettings.AutoSave = false;
        Commands.AppDir = "C:\\Program Files\\Corvale\\";
        // The set is read at each call, so a test can make a folder vanish by erasing it from
        // Folders after a document has been opened.
        Commands.FolderExists = [this](const std::string &Path) { return Folders.count(Path) != 0; };
    }
    void TearDown() override
    {
        AppSettings = SavedSettings;
        DocumentsDir = SavedDocumentsDir;
    }

    // A document file with Events events.
    void PutDocument(const std::string &Name, int Events = 1)
    {
        // The file is produced by the document's own save, so its contents are what the reader
        // expects. An ASSERT in here ends only this helper and not the calling test, though the
        // test is still marked as failed.
        TCVStream Doc;
        for (int i = 0; i < Events; ++i) {
            auto E = std::make_unique<TCustomEvent>();
            E->PredefIndex = -1;
            E->Name = "e" + std::to_string(i);
            E->EventDate = E->AlarmTime = EncodeDate(2026, 12, 20);
            E->FreqUnitCnt = 1;
            // release() ends the unique_ptr's hold on the event, so it is not freed at the end of
            // this loop round while the document still lists it.
            Doc.Events->Add(E.release());
        }
        Doc.FileName = Name;
        ASSERT_TRUE(Doc.SaveDocument());
        // Drops the steps of this save, so that Replaced later reports only saves made by the
        // commands.
        Files.Log.clear();
    }
    // A document of the older format, without events.
    void PutOlderDocument(const std::string &Name) { Files.Put(Name, Bytes{'c', 'v', '1', '2', 0, 0, 0, 0}); }
    // The document in force, opened from Name and made titled and changed.
    TCVStream &Open(const std::string &Name)
    {
        // Writes the file anew each time, so a loop that calls this again starts from a one-event
        // document whatever the previous round saved. The file must be allowed to be replaced at
        // this point.
        PutDocument(Name);
        EXPECT_TRUE(Commands.OpenDocument(Name));
        Host.Log.clear();
        // Set after the opening, because it is the state a test begins with and not a result of
        // opening. The returned reference holds only until another document takes this one's
        // place.
        Commands.Document()->Modified = true;
        return *Commands.Document();
    }
    TCVStream &Untitled()
    {
        // NewDocument asks nothing here even when the last document was changed; settling changes
        // belongs to the menu commands such as FileNew.
        Commands.NewDocument();
        Host.Log.clear();
        Commands.Document()->Modified = true;
        return *Commands.Document();
    }
};

TEST_F(DocumentCommandsTest, CaptionAndTexts)
{
    EXPECT_EQ(DocumentCaption("C:\\Docs\\My Events.cvl"), "My Events.cvl - Corvale 2");
    EXPECT_EQ(DocumentCaption("Untitled"), "Untitled - Corvale 2");
    EXPECT_TRUE(SameFileName("C:\\Program Files\\Corvale\\Sample.cvl", "c:\\PROGRAM FILES\\corvale\\SAMPLE.CVL"));
    // The second name is the first without its last letter, which shows that a match on the
    // beginning alone is not enough.
    EXPECT_FALSE(SameFileName("C:\\Program Files\\Corvale\\Sample.cvl", "C:\\Program Files\\Corvale\\Sample.cv"));
    EXPECT_FALSE(SameFileName("C:\\Docs\\Sample.cvl", "C:\\Program Files\\Corvale\\Sample.cvl"));
}

TEST_F(DocumentCommandsTest, NewLetsGoOfTheOldDocumentBeforeFreeingIt)
{
    // Old refers to a document that NewDocument frees, so it may be used inside the callback but
    // not after the call returns.
    TCVStream &Old = Open("C:\\Docs\\a.cvl");
    Host.OnRelease = [&] {
        // Still whole: rows, alarm list and account rows let go of it here.
        EXPECT_EQ(Commands.Document(), &Old);
        EXPECT_EQ(EventList, Old.Events.get());
        EXPECT_EQ(Old.Events->Count(), 1);
    };
    EXPECT_TRUE(Commands.NewDocument());
    // The release has to come first, while the old rows still exist, and the caption comes last. A
    // new document also switches to the events page and shows all events, which opening a file
    // does not do.
    EXPECT_EQ(Host.Take(), (Steps{"release", "in force Untitled", "events page", "filter all", "day refresh",
                                  "accounts shown", "lock off", "caption Untitled - Corvale 2"}));
    EXPECT_TRUE(Commands.Document()->Untitled);
    // The global lists must move together with the document; otherwise code that reads EventList
    // or GroupList would still point into the freed one.
    EXPECT_EQ(EventList, Commands.Document()->Events.get());
    EXPECT_EQ(GroupList, Commands.Document()->Groups.get());
}

TEST_F(DocumentCommandsTest, OpeningPutsTheDocumentInForceAfterItsQuestions)
{
    PutDocument("C:\\Docs\\a.cvl", 3);
    EXPECT_TRUE(Commands.OpenDocument("C:\\Docs\\a.cvl"));
    // No "release" step appears because no document was in force before. The event filter is the
    // stored one here, in contrast to a new document.
    EXPECT_EQ(Host.Take(), (Steps{"in force C:\\Docs\\a.cvl", "filter stored", "day refresh", "accounts shown",
                                  "lock off", "caption a.cvl - Corvale 2"}));
    EXPECT_EQ(EventList->Count(), 3);
    EXPECT_TRUE(Prompts.Records().empty());
}

TEST_F(DocumentCommandsTest, FailedOpenKeepsEverything)
{
    TCVStream &Old = Open("C:\\Docs\\a.cvl");
    // The signature is the current one, so the file passes as a document of this format and the
    // failure comes from the short contents behind it.
    Files.Put("C:\\Docs\\bad.cvl", Bytes{'c', 'v', '2', '0', 9, 0}); // damaged, no recovery copy
    Prompts.Answer(mrNo); // file not found: try again? No
    EXPECT_FALSE(Commands.OpenDocument("C:\\Docs\\missing.cvl"));
    EXPECT_FALSE(Commands.OpenDocument("C:\\Docs\\bad.cvl"));
    // One message for the missing file and one for the damaged one. The changed document in force
    // brings no question of its own, because OpenDocument does not settle it.
    EXPECT_EQ(Prompts.Texts().size(), 2u);
    EXPECT_EQ(Commands.Document(), &Old);
    EXPECT_EQ(EventList, Old.Events.get());
    EXPECT_EQ(Old.Events->Count(), 1);
    EXPECT_TRUE(Old.Modified);
    // The text after << is evaluated only when the check fails, which is when the log has an
    // entry, so front() is never called on an empty log.
    EXPECT_TRUE(Host.Log.empty()) << Host.Log.front();
}

TEST_F(DocumentCommandsTest, OlderFormatQuestion)
{
    // Save As is reached only through Yes, and cancelling it gives up the whole opening. After No
    // the document is in force under its old name, without anything being written.
    const struct {
        const char *What;
        std::int32_t Answer;
        std::optional<std::string> SaveAs;
        bool Opened;
        const char *InForce;
    } Cases[] = {
        {"Yes, saved under a new name", mrYes, "C:\\Docs\\new.cvl", true, "C:\\Docs\\new.cvl"},
        {"Yes, Save As cancelled", mrYes, std::nullopt, false, nullptr},
        {"No: opened in memory", mrNo, std::nullopt, true, "C:\\Docs\\old.cvl"},
        {"Cancel", mrCancel, std::nullopt, false, nullptr},
    };
    for (const auto &C : Cases) {
        TCVStream &Previous = Open("C:\\Docs\\a.cvl");
        PutOlderDocument("C:\\Docs\\old.cvl");
        Prompts.Clear();
        Prompts.Answer(C.Answer);
        // An answer is queued only for the case that shows the dialog, so none is left over to be
        // taken by a later round.
        if (C.Answer == mrYes)
            Platform.AnswerFileDialog(C.SaveAs);
        EXPECT_EQ(Commands.OpenDocument("C:\\Docs\\old.cvl"), C.Opened) << C.What;
        // Exactly one prompt, although the previous document is marked changed: the older-format
        // question is the only one this call asks.
        ASSERT_EQ(Prompts.Records().size(), 1u) << C.What;
        EXPECT_EQ(Prompts.Records()[0],
                  RecordedPrompt::Message(OlderFormatQuestion("C:\\Docs\\old.cvl"), TMessageKind::mtConfirmation,
                                          mbYesNoCancel, 0, Host.Owner()))
            << C.What;
        if (C.Opened) {
            EXPECT_EQ(Commands.Document()->FileName, C.InForce) << C.What;
            // Here a document was in force before, so letting go of it is the first step, even
            // when the new document went through Save As on the way.
            EXPECT_EQ(Host.Log.at(0), "release") << C.What;
        } else {
            EXPECT_EQ(Commands.Document(), &Previous) << C.What;
            EXPECT_TRUE(Host.Log.empty()) << C.What;
        }
        if (C.SaveAs) {
            // The chosen file must begin with the current signature, while the older file keeps
            // its 8 bytes: the four of its signature and the four zeros that PutOlderDocument
            // wrote.
            const Bytes Written = Files.Get(*C.SaveAs);
            ASSERT_GE(Written.size(), 4u);
            EXPECT_EQ(std::string(Written.begin(), Written.begin() + 4), "cv20");
            EXPECT_EQ(Files.Get("C:\\Docs\\old.cvl").size(), 8u) << "the original stays as it was";
            EXPECT_FALSE(Commands.Document()->Modified);
        }
        Host.Log.clear();
    }
    EXPECT_EQ(std::string(OlderFormatQuestion("X").substr(0, 40)), "X\r\n\nThis file was created with an older ");
}

TEST_F(DocumentCommandsTest, TickInsideTheQuestionsSeesTheDocumentInForce)
{
    TCVStream &Old = Open("C:\\Docs\\a.cvl");
    // An older-format file in the place of the sample brings up two prompts in one opening: the
    // sample notice, answered with OK, and the format question, answered with Cancel.
    PutOlderDocument("C:\\Program Files\\Corvale\\Sample.cvl");
    Commands.AppDir = "c:\\program files\\CORVALE\\";
    TickingPrompts Ticking(Prompts);
    int Ticks = 0;
    // Runs while a prompt is up, as a timer would. The document being opened must not show yet:
    // the old one, its event list and the silent host are what a tick has to find.
    Ticking.OnMessage = [&] {
        ++Ticks;
        EXPECT_EQ(Commands.Document(), &Old);
        EXPECT_EQ(EventList, Old.Events.get());
        EXPECT_TRUE(Host.Log.empty());
    };
    Prompts.Answer({mrOk, mrCancel});
    EXPECT_FALSE(Commands.OpenDocument("C:\\Program Files\\Corvale\\Sample.cvl"));
    EXPECT_EQ(Ticks, 2);
    EXPECT_EQ(Commands.Document(), &Old);
    EXPECT_EQ(Old.FileName, "C:\\Docs\\a.cvl");
}

TEST_F(DocumentCommandsTest, SampleFileComparedWithoutCase)
{
    PutDocument("C:\\Program Files\\Corvale\\Sample.cvl");
    Commands.AppDir = "c:\\PROGRAM FILES\\corvale\\";
    ASSERT_TRUE(Commands.OpenDocument("C:\\Program Files\\Corvale\\Sample.cvl"));
    EXPECT_EQ(Prompts.Records(), (std::vector<RecordedPrompt>{RecordedPrompt::Message(
                                     SampleFileNotice(), TMessageKind::mtInformation, mbOKOnly, 180, Host.Owner())}));
    // The sample loses its folder and counts as untitled, so a later save goes through Save As and
    // does not write over the installed file.
    EXPECT_EQ(Commands.Document()->FileName, "Sample.cvl");
    EXPECT_TRUE(Commands.Document()->Untitled);
    EXPECT_EQ(Host.Log.back(), "caption Sample.cvl - Corvale 2");

    // A file of that name elsewhere is an ordinary document.
    Prompts.Clear();
    PutDocument("C:\\Docs\\Sample.cvl");
    EXPECT_TRUE(Commands.OpenDocument("C:\\Docs\\Sample.cvl"));
    EXPECT_TRUE(Prompts.Records().empty());
    EXPECT_FALSE(Commands.Document()->Untitled);
}

// The rollover at an opening marks a document changed; the sample's is no
// change of the user's (it rolls the same way at every opening of the file),
// so an untouched sample needs no save.
TEST_F(DocumentCommandsTest, TheSampleRolledOnAtItsOpeningNeedsNoSave)
{
    // The hook reaches the document through Commands, so it works only if the new document is
    // already in force when the day refresh runs.
    Host.OnDayRefresh = [&] { Commands.Document()->Modified = true; };
    PutDocument("C:\\Program Files\\Corvale\\Sample.cvl");
    ASSERT_TRUE(Commands.OpenDocument("C:\\Program Files\\Corvale\\Sample.cvl"));
    EXPECT_FALSE(Commands.Document()->Modified) << "the sample";
    // False means that the caller may go on. The document counts as unchanged, so neither a
    // question nor a save is due.
    EXPECT_FALSE(Commands.SaveIfNeeded());
    EXPECT_EQ(Prompts.Records().size(), 1u) << "the sample notice, no question";

    PutDocument("C:\\Docs\\a.cvl");
    ASSERT_TRUE(Commands.OpenDocument("C:\\Docs\\a.cvl"));
    EXPECT_TRUE(Commands.Document()->Modified) << "an ordinary document keeps its rollover to save";
}

TEST_F(DocumentCommandsTest, TheDialogsArePreparedBeforeTheOpeningAsksAndOnlyThen)
{
    // The file and Save As dialogs and help need some setting up that an
    // opening without a question does without.
    const std::string Sample = Commands.AppDir + SampleFileName;
    PutDocument("C:\\Docs\\a.cvl");
    PutDocument(Sample);
    PutOlderDocument("C:\\Docs\\old.cvl");
    // PreparedWhenAsked holds the host's counter as read at each prompt: {} means no prompt came,
    // and {1} means one prompt came with the dialogs prepared once before it.
    const struct {
        std::string File;
        std::vector<std::int32_t> Answers;
        std::vector<int> PreparedWhenAsked;
    } Cases[] = {
        {"C:\\Docs\\a.cvl", {}, {}},
        {Sample, {mrOk}, {1}},
        {"C:\\Docs\\old.cvl", {mrNo}, {1}},
    };
    for (const auto &C : Cases) {
        Host.DialogsPrepared = 0;
        Prompts.Clear();
        for (std::int32_t Answer : C.Answers)
            Prompts.Answer(Answer);
        std::vector<int> Prepared;
        // Set again in each round, because it refers to that round's own Prepared list.
        Prompts.WhileAsked = [&] { Prepared.push_back(Host.DialogsPrepared); };
        EXPECT_TRUE(Commands.OpenDocument(C.File)) << C.File;
        EXPECT_EQ(Prepared, C.PreparedWhenAsked) << C.File;
        // Compares the final count with the number of prompts, 0 or 1 in these cases, so a
        // preparation made after the question or without one would show up.
        EXPECT_EQ(Host.DialogsPrepared, static_cast<int>(C.PreparedWhenAsked.size())) << C.File;
    }
}

TEST_F(DocumentCommandsTest, SaveIfNeeded)
{
    // SaveIfNeeded returns true when the caller has to stop: after Cancel, after a cancelled Save
    // As and after a failed save. No returns false and leaves the document changed. Automatic
    // saving skips the question only for a titled document, since an untitled one has no file to
    // go to.
    const struct {
        const char *What;
        bool Untitled, Modified, Auto;
        std::vector<std::int32_t> Answers;
        std::optional<std::string> SaveAs; // the Save As dialog's answer, when it is shown
        bool FailSave;
        bool Cancel;
        int Questions;
        bool Saved;
    } Cases[] = {
        {"unmodified", false, false, false, {}, {}, false, false, 0, false},
        {"automatic saving, titled", false, true, true, {}, {}, false, false, 0, true},
        {"automatic saving, failed", false, true, true, {}, {}, true, true, 0, false},
        {"automatic saving, untitled asks", true, true, true, {mrNo}, {}, false, false, 1, false},
        {"titled, Yes", false, true, false, {mrYes}, {}, false, false, 1, true},
        {"titled, Yes, failed", false, true, false, {mrYes}, {}, true, true, 1, false},
        {"titled, No", false, true, false, {mrNo}, {}, false, false, 1, false},
        {"titled, Cancel", false, true, false, {mrCancel}, {}, false, true, 1, false},
        {"untitled, Yes, saved as", true, true, false, {mrYes}, "C:\\Docs\\new.cvl", false, false, 1, true},
        {"untitled, Yes, Save As cancelled", true, true, false, {mrYes}, std::nullopt, false, true, 1, false},
    };
    for (const auto &C : Cases) {
        // The failure set up by an earlier round has to go before Open is called, because Open
        // writes the same file with a save of its own.
        Files.FailReplace.clear();
        TCVStream &Doc = C.Untitled ? Untitled() : Open("C:\\Docs\\a.cvl");
        // Replaces the changed flag that both helpers set, so that the unmodified case can be
        // tried as well.
        Doc.Modified = C.Modified;
        AppSettings.AutoSave = C.Auto;
        Prompts.Clear();
        for (std::int32_t A : C.Answers)
            Prompts.Answer(A);
        if (C.Untitled && C.Answers == std::vector<std::int32_t>{mrYes})
            Platform.AnswerFileDialog(C.SaveAs);
        Files.Log.clear();
        if (C.FailSave)
            Files.FailReplace.insert("C:\\Docs\\a.cvl");
        EXPECT_EQ(Commands.SaveIfNeeded(), C.Cancel) << C.What;
        int Questions = 0;
        // Only confirmations are counted, because a failed save adds an error message of another
        // kind. "titled, Yes, failed" therefore still counts as one question.
        for (const auto &R : Prompts.Records())
            if (R.Kind == TMessageKind::mtConfirmation) {
                ++Questions;
                EXPECT_EQ(R, RecordedPrompt::Message("Save changes to " + (C.Untitled ? std::string("Untitled")
                                                                                       : "C:\\Docs\\a.cvl") +
                                                         "?",
                                                     TMessageKind::mtConfirmation, mbYesNoCancel, 0, Host.Owner()))
                    << C.What;
            }
        EXPECT_EQ(Questions, C.Questions) << C.What;
        EXPECT_EQ(Replaced(Files), C.Saved) << C.What;
        // The flag is cleared by a save that went through and by nothing else: after No, Cancel or
        // a failure a changed document stays changed.
        EXPECT_EQ(Doc.Modified, C.Modified && !C.Saved) << C.What;
    }
    Files.FailReplace.clear();
}

TEST_F(DocumentCommandsTest, NothingToSettleWithoutADocument)
{
    // No document has been opened or created yet, so each command has to cope with having none: no
    // prompt, no dialog, and no reason to stop the caller.
    EXPECT_FALSE(Commands.SaveIfNeeded());
    Commands.AutoSave();
    Commands.FileSave();
    EXPECT_FALSE(Commands.SaveDocumentAs(false));
    EXPECT_TRUE(Prompts.Records().empty());
    EXPECT_TRUE(Platform.Log().empty());
}

TEST_F(DocumentCommandsTest, AutoSave)
{
    const struct {
        const char *What;
        bool Setting, Untitled, Modified;
        const char *File;
        bool FailSave;
        bool Saved;
    } Cases[] = {
        {"setting off", false, false, true, "C:\\Docs\\a.cvl", false, false},
        {"untitled", true, true, true, "C:\\Docs\\a.cvl", false, false},
        {"unmodified", true, false, false, "C:\\Docs\\a.cvl", false, false},
        {"folder gone", true, false, true, "C:\\Gone\\a.cvl", false, false},
        {"saved", true, false, true, "C:\\Docs\\a.cvl", false, true},
        {"save failed", true, false, true, "C:\\Docs\\a.cvl", true, false},
    };
    for (const auto &C : Cases) {
        Files.FailReplace.clear();
        TCVStream &Doc = C.Untitled ? Untitled() : Open(C.File);
        Doc.Modified = C.Modified;
        AppSettings.AutoSave = C.Setting;
        Prompts.Clear();
        Files.Log.clear();
        if (C.FailSave)
            Files.FailReplace.insert(C.File);
        Commands.AutoSave();
        EXPECT_EQ(Replaced(Files), C.Saved) << C.What;
        EXPECT_EQ(Doc.Modified, C.Modified && !C.Saved) << C.What;
        // Nothing is asked; a failure shows the save's own error.
        EXPECT_EQ(Prompts.Records().size(), C.FailSave ? 1u : 0u) << C.What;
    }
    Files.FailReplace.clear();
}

TEST_F(DocumentCommandsTest, SaveAsAndSaveCopyAs)
{
    // A copy leaves the document's name and flags as they were even when it succeeds. Save As
    // changes them only after the file is written, so a failure leaves the document untitled and
    // changed.
    const struct {
        const char *What;
        bool Copy;
        std::optional<std::string> Chosen;
        bool Fail;
        bool Result;
        const char *Name;     // the document's name afterwards
        bool Modified, Untitled; // its flags afterwards (before: modified, untitled)
        bool Caption;
    } Cases[] = {
        {"Save As", false, "C:\\Work\\b.cvl", false, true, "C:\\Work\\b.cvl", false, false, true},
        {"Save As failed", false, "C:\\Work\\b.cvl", true, false, "Untitled", true, true, false},
        {"Save As cancelled", false, std::nullopt, false, false, "Untitled", true, true, false},
        {"Save Copy As", true, "C:\\Work\\b.cvl", false, true, "Untitled", true, true, false},
        {"Save Copy As failed", true, "C:\\Work\\b.cvl", true, false, "Untitled", true, true, false},
        {"Save Copy As cancelled", true, std::nullopt, false, false, "Untitled", true, true, false},
    };
    for (const auto &C : Cases) {
        TCVStream &Doc = Untitled();
        Files.FailReplace.clear();
        if (C.Fail)
            Files.FailReplace.insert("C:\\Work\\b.cvl");
        Platform.AnswerFileDialog(C.Chosen);
        Prompts.Clear();
        EXPECT_EQ(Commands.SaveDocumentAs(C.Copy), C.Result) << C.What;
        EXPECT_EQ(Doc.FileName, C.Name) << C.What;
        EXPECT_EQ(Doc.Modified, C.Modified) << C.What;
        EXPECT_EQ(Doc.Untitled, C.Untitled) << C.What;
        // Untitled() emptied the log, so an entry in it now can only come from the save, and a
        // caption is due only when the name changed.
        EXPECT_EQ(!Host.Log.empty(), C.Caption) << C.What;
        if (C.Caption) {
            EXPECT_EQ(Host.Log.back(), "caption b.cvl - Corvale 2");
        }
        EXPECT_FALSE(Commands.SaveDialogOpen()) << C.What;
        const TFileDialogRequest &R = *Platform.LastFileDialog();
        EXPECT_EQ(R.Kind, TFileDialogKind::fdSave);
        EXPECT_EQ(R.Title, C.Copy ? "Save Copy As" : "");
        // The proposed name for a copy gets "Copy of " in front, so accepting it as it stands does
        // not name the document itself.
        EXPECT_EQ(R.FileName, C.Copy ? "Copy of Untitled" : "Untitled");
        EXPECT_EQ(R.InitialDir, "C:\\Docs\\");
        EXPECT_EQ(R.Filter, "Corvale files (*.cvl)|*.cvl|All files (*.*)|*.*");
        EXPECT_EQ(R.DefaultExt, "cvl");
        EXPECT_EQ(R.Options, ofOverwritePrompt | ofPathMustExist);
        EXPECT_EQ(R.Owner, Host.Window());
        EXPECT_EQ(Files.FileExists("C:\\Work\\b.cvl"), C.Result) << C.What;
        // Removes the file for the next round; otherwise the check that a failed or cancelled save
        // left nothing there would find this round's file.
        Files.Files.erase("C:\\Work\\b.cvl");
    }
    Files.FailReplace.clear();
}

TEST_F(DocumentCommandsTest, SaveCopyAsOfAChangedTitledDocumentSettlesItFirst)
{
    TCVStream &Doc = Open("C:\\Work\\a.cvl");
    // No declines saving the document but does not stop the copy, which is written while the
    // document keeps its name and its changed flag.
    Prompts.Answer(mrNo);
    Platform.AnswerFileDialog("C:\\Docs\\copy.cvl");
    Commands.FileSaveCopyAs();
    EXPECT_EQ(Prompts.Texts(), (std::vector<std::string>{"Save changes to C:\\Work\\a.cvl?"}));
    EXPECT_EQ(Doc.FileName, "C:\\Work\\a.cvl");
    EXPECT_TRUE(Doc.Modified);
    EXPECT_FALSE(Doc.Untitled);
    EXPECT_TRUE(Files.FileExists("C:\\Docs\\copy.cvl"));
    EXPECT_EQ(Platform.LastFileDialog()->InitialDir, "C:\\Work\\");
    EXPECT_EQ(Platform.LastFileDialog()->FileName, "Copy of a.cvl");

    // Cancelling the question cancels the copy.
    Prompts.Answer(mrCancel);
    // The document is still changed, so the question comes again. With the log emptied first, an
    // empty log afterwards shows that no file dialog was opened.
    Platform.ClearLog();
    Commands.FileSaveCopyAs();
    EXPECT_TRUE(Platform.Log().empty());
}

TEST_F(DocumentCommandsTest, SaveOfANewDocumentGoesThroughSaveAs)
{
    TCVStream &Doc = Untitled();
    Platform.AnswerFileDialog("C:\\Docs\\mine.cvl");
    // An untitled document has no file to write to, so the plain save asks for a name, and the
    // only step the window sees is the new caption.
    Commands.FileSave();
    EXPECT_EQ(Host.Take(), (Steps{"caption mine.cvl - Corvale 2"}));
    EXPECT_FALSE(Doc.Untitled);
    // From now on automatic saving applies.
    Doc.Modified = true;
    AppSettings.AutoSave = true;
    Files.Log.clear();
    Commands.AutoSave();
    EXPECT_EQ(Files.Log.back(), "replace C:\\Docs\\mine.cvl");
    // And a plain save writes in place without a dialog.
    Platform.ClearLog();
    Commands.FileSave();
    EXPECT_TRUE(Platform.Log().empty());
}

TEST_F(DocumentCommandsTest, OpenDialogFolderAndCancel)
{
    // The document's own folder is tried first, then the documents folder, and when neither exists
    // the dialog gets an empty folder. An untitled document goes straight to the second step.
    const struct {
        const char *What;
        bool Untitled;
        const char *File;
        bool DocsExist;
        const char *Folder;
    } Cases[] = {
        {"untitled: documents", true, "Untitled", true, "C:\\Docs\\"},
        {"untitled, no documents folder", true, "Untitled", false, ""},
        {"titled: its folder", false, "C:\\Work\\a.cvl", true, "C:\\Work\\"},
        {"titled, folder gone: documents", false, "C:\\Gone\\a.cvl", true, "C:\\Docs\\"},
        {"titled, both gone", false, "C:\\Gone\\a.cvl", false, ""},
    };
    for (const auto &C : Cases) {
        TCVStream &Doc = C.Untitled ? Untitled() : Open(C.File);
        // Erased only after the document is open, and put back at the end of the round so that the
        // next case starts with both folders.
        if (!C.DocsExist)
            Folders.erase("C:\\Docs\\");
        Platform.AnswerFileDialog(std::nullopt);
        EXPECT_FALSE(Commands.OpenDocumentDialog()) << C.What;
        EXPECT_EQ(Commands.Document(), &Doc);
        const TFileDialogRequest &R = *Platform.LastFileDialog();
        EXPECT_EQ(R.InitialDir, C.Folder) << C.What;
        EXPECT_EQ(R.Kind, TFileDialogKind::fdOpen);
        EXPECT_EQ(R.Options, ofFileMustExist | ofNoReadOnlyReturn);
        EXPECT_EQ(R.DefaultExt, "cvl");
        Folders.insert("C:\\Docs\\");
    }
    // With no document yet (the welcome window).
    TDocumentCommands Fresh{Host, Dialogs};
    // A second command object does not get the folder check from SetUp, so it has to be given one;
    // the copy still reads the fixture's Folders.
    Fresh.FolderExists = Commands.FolderExists;
    EXPECT_EQ(Fresh.OpenDialogFolder(nullptr), "C:\\Docs\\");
}

TEST_F(DocumentCommandsTest, NewOnAChangedDocumentAsksAndCancelKeepsIt)
{
    TCVStream &Doc = Open("C:\\Docs\\a.cvl");
    Prompts.Answer(mrCancel);
    Commands.FileNew();
    EXPECT_EQ(Commands.Document(), &Doc);
    EXPECT_TRUE(Doc.Modified);
    // Cancel stops the command before the window hears of it. The No that follows drops the
    // changes, and Doc must not be used after that.
    EXPECT_TRUE(Host.Log.empty());
    Prompts.Answer(mrNo);
    Commands.FileNew();
    EXPECT_TRUE(Commands.Document()->Untitled);
}

TEST_F(DocumentCommandsTest, FileInformation)
{
    TCVStream &Doc = Open("C:\\Docs\\a.cvl");
    auto A = std::make_unique<TCustomUserAccnt>(45000.0);
    Doc.UserAccnts->Add(std::move(A));
    Commands.FileInfo();
    EXPECT_EQ(Dialogs.LastFileInfo.FileName, "C:\\Docs\\a.cvl");
    EXPECT_TRUE(Dialogs.LastFileInfo.PendingChanges);
    // The one event comes from the file that Open wrote, and the one account from the line added
    // above.
    EXPECT_EQ(Dialogs.LastFileInfo.EventCount, 1u);
    EXPECT_EQ(Dialogs.LastFileInfo.AccountCount, 1u);
}

} // namespace
