// The events page and the "&File" commands in the real main window, with the
// event editor and the other windows scripted: adding under a filter,
// deleting, the row faults, keys, the older-format question, recovery, Save
// Copy As, and a timer tick inside the sample notice.
#include "win/mainform/MainFormFixture.h"

#include "app/EventPage.h"
#include "app/dialogs/EventForm.h"
#include "app/dialogs/ShowAlarmForm.h"
#include "controls/FcCheckBox.h"
#include "controls/FcDateTimePicker.h"
#include "controls/FcSpinEdit.h"
#include "app/logic/DocumentCommands.h"
#include "controls/FcComboBox.h"
#include "controls/FcListView.h"
#include "framework/Menu.h"
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/FileUnit.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "support/TickingPrompts.h"
#include "support/ScriptedDialogs.h"
#include "support/win32/TypingFixture.h"

#include <fstream>

using namespace corvale;
using namespace corvale::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives midnight of the date, so a fraction added to it is a time of day: adding 0.375 means 9:00
// in the morning.
TDateTime Day(int Y, int M, int D) { return EncodeDate(Y, M, D); }


// Runs the real main window over documents written into a folder of the test's own, with the clock
// fixed. A test writes a document, starts the window on it, then works the events page through
// posted keys, direct handler calls and menu clicks, and reads the result back from the list rows,
// the document and the recorders. StartWith puts the scripted dialogs in place of the program's
// own; a test that wants the real wizard calls Start itself and leaves them out. Answers to
// questions and file dialogs are queued before the step that asks for them.
class EventPageWinTest : public MainFormTest {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the flag already holds
    // when the base fixture's SetUp runs.
    EventPageWinTest() { UseRecorder = true; }

    // Today is 10 December 2026, 9:00 (0.375 of 24 hours). The day numbers handed to WriteDocument
    // are read against this date: below 10 is past, 10 is today, above 10 is to come.
    TFixedClock Clock{Day(2026, 12, 10) + 0.375};
    // Declared after Clock, so it is built on a finished clock and destroyed before it.
    TScopedClock UseClock{Clock};
    PromptRecorder Prompts;
    ScriptedDialogs Dialogs;
    std::string Dir;
    TfmMain *fm = nullptr;

    void SetUp() override
    {
        MainFormTest::SetUp();
        AppSettings.StartupMode = 2;
        // The signature that a saved document starts with; the older-format test reads these four
        // bytes back from the new file.
        FileSignature = "cv20";
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The process id and tick count keep the folders of separate runs apart. The trailing
        // backslash matters: file names are joined to Dir with a plain +.
        Dir = std::string(temp) + "corvale-events-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(GetTickCount()) + "\\";
        CreateDirectoryA(Dir.c_str(), nullptr);
    }
    // The base fixture is torn down before the files are deleted. RemoveDirectory succeeds only on
    // an empty folder, so a test that writes a file under a new name must add that name to the
    // list here, or the folder stays behind.
    void TearDown() override
    {
        MainFormTest::TearDown();
        for (const char *name :
             {"a.cvl", "a.~cvl", "a.CORRUPTED.cvl", "b.cvl", "b.~cvl", "old.cvl", "new.cvl", "copy.cvl"}) {
            // DeleteFile refuses a read-only file, so the attributes are reset first. Both calls
            // simply fail for names this test never wrote, and the results are ignored.
            SetFileAttributesA((Dir + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA((Dir + name).c_str());
        }
        RemoveDirectoryA(Dir.c_str());
    }

    // A document of uncleared events named by day: "p1" on 1 December (past
    // due), "t10" today, "f20" on the 20th...
    std::string WriteDocument(const std::string &Name, std::initializer_list<int> Days)
    {
        TCVStream Doc;
        for (int d : Days) {
            auto E = std::make_unique<TCustomEvent>();
            E->PredefIndex = -1;
            E->Name = (d < 10 ? "p" : d == 10 ? "t" : "f") + std::to_string(d);
            // The event and its alarm time are the same midnight, so no time of day enters into
            // the order; only the day number does.
            E->EventDate = E->AlarmTime = Day(2026, 12, d);
            E->Recurring = true;
            E->FixDay = true;
            E->FreqUnitCnt = 1;
            E->DayOfMonth = static_cast<std::uint8_t>(d);
            // release() hands the raw pointer to the document's list. AddSorted lets the days be
            // given in whatever order the caller likes.
            Doc.Events->AddSorted(E.release());
        }
        // The name has to be set before saving, as SaveDocument takes no path. A second call with
        // the same Name saves over the first file, which the recovery test relies on.
        Doc.FileName = Dir + Name;
        EXPECT_TRUE(Doc.SaveDocument());
        return Doc.FileName;
    }
    // The name is stored before Start because the window opens that document while it starts. The
    // dialog runner can only be set once the window exists, so questions met during the start go
    // to Prompts, whose answers must be queued before this call.
    void StartWith(const std::string &Path)
    {
        StoreDocumentName(Path);
        fm = Start();
        fm->SetDialogRunner(&Dialogs);
        Pump();
    }
    TEventPageView &Page() { return fm->EventPage(); }
    TFcListView &List() { return *Page().lvEvents; }
    // The names as listed, from top to bottom. The event name is the first subitem, not the row's
    // caption, so it is column 1 when the list control is asked directly.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> names;
        for (int i = 0; i < List().Items().Count(); ++i)
            names.push_back(List().Items().Item(i)->SubItems().at(0));
        return names;
    }
    // Entry is a fixed filter such as efPastDue, or FixedFilterCount plus an offset for a group.
    // The index is assigned in code instead of being clicked, so the click handler is called by
    // hand.
    void Choose(int Entry)
    {
        Page().cbEventFilter->SetItemIndex(Entry);
        Page().cbEventFilterClick(nullptr);
        Pump();
    }
    // Clearing first makes the given rows the whole selection; an empty list leaves nothing
    // selected.
    void Select(std::initializer_list<int> RowsToSelect)
    {
        List().ClearSelection();
        for (int r : RowsToSelect)
            List().Items().Item(r)->SetSelected(true);
        Pump();
    }
    // The key is posted, not sent, so it passes through the message loop like a real keystroke,
    // and Pump is what gets it handled. In the WM_KEYUP value the two top bits say that the key
    // was down and is now being released.
    void Key(WORD Vk)
    {
        PostMessageA(List().WindowHandle(), WM_KEYDOWN, Vk, 0);
        PostMessageA(List().WindowHandle(), WM_KEYUP, Vk, 0xC0000000);
        Pump();
    }
};

// An event added under a filter that excludes it must reach the document without appearing in the
// list, and deleting must act on the rows selected at that moment.
TEST_F(EventPageWinTest, AddingWhilePastDueIsShownAndDeletingTwoRows)
{
    StartWith(WriteDocument("a.cvl", {1, 10, 20}));
    ASSERT_EQ(Rows(), (std::vector<std::string>{"p1", "t10", "f20"}));
    EXPECT_EQ(fm->Caption(), "a.cvl - Corvale 2");
    EXPECT_EQ(List().Selected()->Index(), 0);

    Choose(efPastDue);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"p1"}));
    // Stands in for the event editor: the returned event counts as accepted. The 17th lies after
    // today, so the past due filter does not match it.
    Dialogs.OnNewEvent = [](const TCustomEvent *) {
        auto E = std::make_unique<TCustomEvent>();
        E->PredefIndex = -1;
        E->Name = "next week";
        E->EventDate = E->AlarmTime = Day(2026, 12, 17);
        E->FreqUnitCnt = 1;
        return E;
    };
    Key(VK_INSERT);
    EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"new event"}));
    // Three events from the file plus the new one, while the list below still shows p1 alone.
    EXPECT_EQ(fm->Document()->Events->Count(), 4);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"p1"}));
    EXPECT_TRUE(fm->Document()->Modified);

    Choose(efAllEvents);
    ASSERT_EQ(Rows().size(), 4u);
    // In date order the rows are p1 (1st), t10 (10th), next week (17th) and f20 (20th), so this
    // selects p1 and t10. With two rows selected, deleting is offered and duplicating is not.
    Select({0, 1});
    EXPECT_TRUE(fm->miDeleteEvents->Enabled());
    EXPECT_FALSE(fm->miDuplicateEvent->Enabled());
    // Queued before the key, because the question comes up while the key is being handled.
    Prompts.Answer(mrYes);
    Key(VK_DELETE);
    EXPECT_EQ(Prompts.Texts(), (std::vector<std::string>{"Delete selected events?"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"next week", "f20"}));
    EXPECT_EQ(fm->Document()->Events->Count(), 2);
    // The streamed errors.front() is evaluated only when the check fails, so an empty list of
    // errors is never read.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Adding to an empty list has to select the new row and switch on the commands that need a
// selection, and duplicating has to move the selection on to the copy.
TEST_F(EventPageWinTest, TheCommandsFollowTheNewRowIntoAnEmptyList)
{
    StartWith(WriteDocument("a.cvl", {}));
    ASSERT_TRUE(Rows().empty());
    EXPECT_FALSE(Page().buEditEvent->Enabled());
    // Template is null for a plain new event and points to the source event for a duplicate, so
    // the resulting name tells which way the editor was called.
    Dialogs.OnNewEvent = [](const TCustomEvent *Template) {
        auto E = std::make_unique<TCustomEvent>();
        E->PredefIndex = -1;
        E->Name = Template ? "copy" : "first";
        E->EventDate = E->AlarmTime = Day(2026, 12, 17);
        E->FreqUnitCnt = 1;
        return E;
    };
    // Checks the page's buttons, the main menu and the page's own popup items together, since they
    // are separate controls that must agree.
    auto expectCommandsOn = [&] {
        for (TControl *button : {static_cast<TControl *>(Page().buEditEvent), static_cast<TControl *>(Page().buDeleteEvents),
                                 static_cast<TControl *>(Page().buClearEvents)})
            EXPECT_TRUE(button->Enabled());
        for (TMenuItem *item : {fm->miEditEvent, fm->miDeleteEvents, fm->miClearEvents, fm->miDuplicateEvent,
                                Page().pmiDuplicateEvent, Page().EditItems[0][emFull]})
            EXPECT_TRUE(item->Enabled()) << item->Caption();
    };
    Key(VK_INSERT);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"first"}));
    ASSERT_EQ(List().SelCount(), 1);
    expectCommandsOn();

    fm->miDuplicateEvent->Click();
    Pump();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"first", "copy"}));
    ASSERT_EQ(List().SelCount(), 1);
    // The copy has the same date as its source, the 17th, and takes the row after it. The
    // selection must be on the copy, index 1, not still on the first row.
    EXPECT_EQ(List().Selected()->Index(), 1);
    expectCommandsOn();
    EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"new event", "new event from first"}));
}

// Return and double-click edit just when one row is selected, and Space toggles the cleared state.
// The log at the end proves the negative cases, as an extra edit would add a line to it.
TEST_F(EventPageWinTest, KeysAndDoubleClick)
{
    StartWith(WriteDocument("a.cvl", {10, 20}));
    Select({1});
    Key(VK_RETURN);
    Select({0, 1});
    Key(VK_RETURN); // the edit button's own click needs one row
    Select({0});
    Key(VK_SPACE);
    EXPECT_TRUE(fm->Document()->Events->GetItem(0)->Cleared);
    // The caption flips with the state of the selected event: t10 is now cleared, so the command
    // offers the reverse.
    EXPECT_EQ(fm->miClearEvents->Caption(), "Mark as Non-&cleared");
    Select({1});
    List().OnDblClick(&List());
    Pump();
    // With no selection the double-click must not open the editor.
    Select({});
    List().OnDblClick(&List());
    // One entry comes from Return on f20 and one from the double-click on f20. Return on two rows
    // and the double-click on none left no trace.
    EXPECT_EQ(Dialogs.Log, (std::vector<std::string>{"edit f20 mode 0", "edit f20 mode 0"}));
}

// The edit changes the group and the date at once: the event leaves the filtered list and also
// moves behind f15 in date order. The list must drop that event's row and not whichever row now
// stands at its old position.
TEST_F(EventPageWinTest, FullEditOutOfTheGroupFilterKeepsTheOtherRow)
{
    StartWith(WriteDocument("a.cvl", {14, 15}));
    TCVStream &Doc = *fm->Document();
    TEventGroup *Work = Doc.Groups->FindOrAdd("Work");
    TEventGroup *Home = Doc.Groups->FindOrAdd("Home");
    for (TCustomEvent *E : *Doc.Events) {
        // Membership is held on both sides, the event's Group pointer and the group's own list, so
        // both are set here.
        E->Group = Work;
        Work->AddSorted(E);
    }
    // The groups were added straight to the document after the window had started, so the filter
    // box must be refilled before one can be chosen.
    fm->FillGroupFilter();
    Choose(FixedFilterCount + 1); // Work
    // Home is still empty, so seeing both events confirms that the entry chosen is Work.
    ASSERT_EQ(Rows(), (std::vector<std::string>{"f14", "f15"}));
    Select({0});
    // The script changes only the event's own fields. That Home counts one event afterwards is the
    // program's doing, after the editor returns true.
    Dialogs.OnEditEvent = [&](TCustomEvent &E, TEventEditMode, bool) {
        E.Group = Home;
        E.EventDate = E.AlarmTime = Day(2026, 12, 22);
        return true;
    };
    Key(VK_RETURN);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"f15"}));
    EXPECT_EQ(Home->Count(), 1);
}

TEST_F(EventPageWinTest, OlderFormatOpenedAndSavedInTheCurrentOne)
{
    StartWith(WriteDocument("a.cvl", {20}));
    {
        // The length of 8 is given because the text contains zero bytes, at which a plain C string
        // would end. The temporary stream closes at the end of the statement, so the file is
        // complete before it is opened.
        std::ofstream(Dir + "old.cvl", std::ios::binary) << std::string("cv12\0\0\0\0", 8);
    }
    // File dialogs are answered in the order queued: the first answer picks the file to open, the
    // second the name for saving it in the current format.
    Recorder->AnswerFileDialog(Dir + "old.cvl");
    Recorder->AnswerFileDialog(Dir + "new.cvl");
    Prompts.Answer(mrYes);
    fm->miFileOpenClick(nullptr);
    Pump();
    EXPECT_EQ(Prompts.Texts(), (std::vector<std::string>{OlderFormatQuestion(Dir + "old.cvl")}));
    EXPECT_EQ(fm->Document()->FileName, Dir + "new.cvl");
    EXPECT_EQ(fm->Caption(), "new.cvl - Corvale 2");
    std::ifstream in(Dir + "new.cvl", std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "cv20");
    // The older file brought no events, so an empty list also shows that f20 from a.cvl is gone.
    EXPECT_TRUE(Rows().empty());
}

TEST_F(EventPageWinTest, DamagedDocumentRestoredFromItsRecoveryCopy)
{
    const std::string path = WriteDocument("a.cvl", {20});
    WriteDocument("a.cvl", {20, 21}); // the first save is now the recovery copy
    {
        // The current signature stays but the events are cut off, so the file is recognised and
        // then fails to load.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string("cv20\x05\0\0\0", 8);
    }
    // The damage is met while the window starts, so the three answers are queued before StartWith.
    Prompts.Answer({mrYes, mrOk, mrYes});
    StartWith(path);
    ASSERT_EQ(Prompts.Texts().size(), 3u);
    EXPECT_EQ(Prompts.Texts()[2], "Try opening the restored file?");
    // Only f20 comes back: the recovery copy dates from the first save, before the 21st was added.
    // The damaged file is kept under its own name, which the next check looks for.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"f20"}));
    EXPECT_EQ(GetFileAttributesA((Dir + "a.CORRUPTED.cvl").c_str()) != INVALID_FILE_ATTRIBUTES, true);
}

// Saving a copy must leave the open document as it was: same file name, same caption and still
// modified, although a file has just been written.
TEST_F(EventPageWinTest, SaveCopyAsKeepsTheNameAndTheModifiedFlag)
{
    AppSettings.AutoSave = false;
    StartWith(WriteDocument("a.cvl", {20}));
    fm->Document()->Modified = true;
    Prompts.Answer(mrNo); // the changes are not saved first
    Recorder->AnswerFileDialog(Dir + "copy.cvl");
    fm->miFileSaveCopyAsClick(nullptr);
    EXPECT_EQ(fm->Document()->FileName, Dir + "a.cvl");
    EXPECT_TRUE(fm->Document()->Modified);
    EXPECT_EQ(fm->Caption(), "a.cvl - Corvale 2");
    EXPECT_NE(GetFileAttributesA((Dir + "copy.cvl").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Recorder->LastFileDialog()->Title, "Save Copy As");
}

TEST_F(EventPageWinTest, TimerTickInsideTheSampleNoticeSeesTheDocumentInForce)
{
    StartWith(WriteDocument("a.cvl", {10, 20}));
    TCVStream *old = fm->Document();
    // The sample beside the program, in the older format: both questions.
    TickingPrompts ticking(Prompts);
    int ticks = 0;
    // Runs while a question is open, in the middle of opening the sample. The new document must
    // not have replaced the old one at that point.
    ticking.OnMessage = [&] {
        // A change of day inside the question refills the rows: from the
        // document in force, which must still be the old one.
        Clock.Advance(1);
        fm->TimerTimer(nullptr);
        ++ticks;
        EXPECT_EQ(fm->Document(), old);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"t10", "f20"}));
    };
    const std::string sample = SamplePath();
    // Cuts the path just after its last backslash: for C:\App\Sample.cvl that is at index 6, so
    // the first 7 characters, C:\App\, remain.
    fm->Documents().AppDir = sample.substr(0, sample.find_last_of('\\') + 1);
    Recorder->AnswerFileDialog(sample);
    Prompts.Answer(mrOk);
    fm->miFileOpenClick(nullptr);
    Pump();
    // The checks inside the callback count for nothing if it never ran, so at least one tick is
    // required.
    EXPECT_GE(ticks, 1);
    // The sample opens as an untitled document whose name carries no folder, although the dialog
    // returned a full path.
    EXPECT_EQ(fm->Document()->FileName, "Sample.cvl");
    EXPECT_TRUE(fm->Document()->Untitled);
}

// Clicks Next until the button disappears on the last page, whatever route the earlier choices led
// to. The limit of 20 keeps a wizard that never gets there from looping forever.
void NextToFinish(TfmEvent &Wizard)
{
    for (int Step = 0; Step < 20 && Wizard.buNext->Visible(); ++Step)
        Wizard.buNext->Click();
    Wizard.buFinish->Click();
}

// A new event whose name is given: from the name page to the recurrence
// page, once only, on 15 December 2026, and on to Finish.
void FinishAsOnceOnly(TfmEvent &Wizard)
{
    // Four clicks is the fixed distance from the name page to the recurrence page; a page added or
    // removed between them changes this number.
    for (int Step = 0; Step < 4; ++Step)
        Wizard.buNext->Click();
    Wizard.rbOnceOnly->SetChecked(true);
    Wizard.buNext->Click();
    Wizard.dpEventDate->SetDate(Day(2026, 12, 15));
    NextToFinish(Wizard);
}

TEST_F(EventPageWinTest, ANewEventFromTheRealWizardTakesItsSortedRow)
{
    StoreDocumentName(WriteDocument("a.cvl", {1, 10, 20}));
    fm = Start(); // with the program's own dialogs
    Choose(efAllEvents);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"p1", "t10", "f20"}));
    // Set up before the key is sent, because the wizard opens and closes while the key is being
    // handled.
    WhenActive<TfmEvent>([](TfmEvent &Wizard) {
        Wizard.cbEventName->SetText("Dentist");
        // The text was set in code, so the change handler is called by hand to let the wizard take
        // note of it.
        Wizard.cbEventName->OnChange(Wizard.cbEventName);
        FinishAsOnceOnly(Wizard);
    });
    Key(VK_INSERT);
    // The 15th falls between the 10th and the 20th, so the new event belongs at index 2 in the
    // list and in the document alike.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"p1", "t10", "Dentist", "f20"}));
    ASSERT_NE(List().Selected(), nullptr);
    EXPECT_EQ(List().Selected()->Index(), 2) << "the new row is the selected one";
    EXPECT_EQ(fm->Document()->Events->GetItem(2)->Name, "Dentist");
    EXPECT_TRUE(fm->Document()->Modified);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A name typed by the user with the euro sign (Unicode keystrokes into the
// wizard's name box) is saved, read again by another opening of the file, and
// shown as it was typed: in the event list and in the wizard's name box.
TEST_F(EventPageWinTest, AnEventNamedWithTheEuroSignIsSavedReopenedAndShownAsTyped)
{
    AppSettings.AutoSave = false;
    StoreDocumentName(WriteDocument("a.cvl", {20}));
    fm = Start();
    Choose(efAllEvents);
    const std::wstring Name = L"\u20AC rent, caf\u00E9";
    WhenActive<TfmEvent>([&](TfmEvent &Wizard) {
        // Simulated keystrokes go to whichever window has the focus, so the wizard must be in the
        // foreground and its name box focused before they are sent.
        SetForegroundWindow(Wizard.Handle());
        WaitFor([&] { return GetForegroundWindow() == Wizard.Handle(); });
        Wizard.cbEventName->SetFocus();
        SendUnicodeKeys(Name);
        // Keystrokes arrive through the input queue, so the text is waited for instead of being
        // read at once.
        EXPECT_TRUE(WaitFor([&] { return WideWindowText(Wizard.cbEventName->Handle()) == Name; }))
            << Units(WideWindowText(Wizard.cbEventName->Handle()));
        FinishAsOnceOnly(Wizard);
    });
    Key(VK_INSERT);
    // Rows returns narrow strings, so the expected name is converted to the code page. The wide
    // text itself is checked further down.
    ASSERT_EQ(Rows(), (std::vector<std::string>{InCodePage(Name), "f20"}));
    fm->miFileSaveClick(nullptr);
    Pump();
    EXPECT_FALSE(fm->Document()->Modified);

    // Another opening of the file, as a copy, reads the name again.
    ASSERT_TRUE(CopyFileA((Dir + "a.cvl").c_str(), (Dir + "b.cvl").c_str(), FALSE));
    Recorder->AnswerFileDialog(Dir + "b.cvl");
    fm->miFileOpenClick(nullptr);
    Pump();
    ASSERT_EQ(fm->Document()->FileName, Dir + "b.cvl");
    Choose(efAllEvents);
    ASSERT_EQ(Rows(), (std::vector<std::string>{InCodePage(Name), "f20"}));
    wchar_t Shown[64] = {};
    LVITEMW Cell{};
    // Subitem 1 of the control is SubItems().at(0) in Rows. The wide message reads what the
    // control really holds, without a conversion to the code page in between.
    Cell.iSubItem = 1;
    Cell.pszText = Shown;
    Cell.cchTextMax = 64;
    SendMessageW(List().Handle(), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&Cell));
    EXPECT_EQ(Units(Shown), Units(Name)) << "the list's row";

    Select({0});
    std::wstring InWizard;
    // The text is copied out while the wizard is open, as its name box is not there to be asked
    // afterwards. Cancel leaves the document as it was.
    WhenActive<TfmEvent>([&](TfmEvent &Wizard) {
        InWizard = WideWindowText(Wizard.cbEventName->Handle());
        Wizard.buCancel->Click();
    });
    Page().Rules().EditButtonClick();
    EXPECT_EQ(Units(InWizard), Units(Name)) << "the wizard's name box";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A change of day may free events, and here it would free the very one the wizard is editing. The
// tick must therefore hold it back until the wizard has closed.
TEST_F(EventPageWinTest, AChangeOfDayWaitsWhileTheWizardEditsAnEvent)
{
    StoreDocumentName(WriteDocument("a.cvl", {10, 20}));
    fm = Start();
    // Once only, cleared and to be deleted once passed: the change of day
    // to the 11th frees it.
    TCustomEvent *Edited = fm->Document()->Events->GetItem(0);
    ASSERT_EQ(Edited->Name, "t10");
    Edited->Recurring = false;
    Edited->Cleared = true;
    Edited->DeleteEvent = true;
    Select({0});
    int CountInside = 0;
    WhenActive<TfmEvent>([&](TfmEvent &Wizard) {
        Clock.Advance(1);
        fm->TimerTimer(nullptr);
        // Counted inside the callback, right after the tick: 2 means that t10 survived the change
        // from the 10th to the 11th.
        CountInside = fm->Document()->Events->Count();
        Wizard.moNotes->SetText("moved");
        NextToFinish(Wizard);
    });
    Page().Rules().EditButtonClick();
    EXPECT_EQ(CountInside, 2) << "no change of day while the wizard is open";
    ASSERT_EQ(fm->Document()->Events->Count(), 2);
    // Compares the pointer and not just the name: the wizard's changes must have landed in the
    // same object.
    EXPECT_EQ(fm->Document()->Events->GetItem(0), Edited);
    EXPECT_EQ(Edited->Notes, "moved");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"t10", "f20"}));
    // The next tick with no dialog open makes up for it.
    fm->TimerTimer(nullptr);
    Pump();
    EXPECT_EQ(fm->Document()->Events->Count(), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"f20"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// "&Alarm..." from the main window's Modify menu: the real wizard's two
// alarm pages set the time and the countdown; the row shows the alarm, the
// alarm list takes it, and the main timer fires it at its time.
TEST_F(EventPageWinTest, AnAlarmSetOnTheWizardsAlarmPagesFiresAtItsTime)
{
    StoreDocumentName(WriteDocument("a.cvl", {10, 20}));
    fm = Start();
    Select({0});
    ASSERT_EQ(Rows(), (std::vector<std::string>{"t10", "f20"}));
    TMenuItem *alarmItem = Page().EditItems[0][emAlarm];
    ASSERT_TRUE(alarmItem->Enabled());
    // The fixture's clock stands at 9:00, so this alarm lies two and a half hours ahead.
    const TDateTime alarmAt = Day(2026, 12, 10) + EncodeTime(11, 30, 0);
    std::vector<std::string> pages;
    WhenActive<TfmEvent>([&](TfmEvent &Wizard) {
        // The pages are noted inside the callback and checked after the wizard has closed.
        pages.push_back(Wizard.PageControl->ActivePage()->Caption());
        Wizard.tpAlarmTime->SetDateTime(alarmAt);
        Wizard.tpAlarmTime->OnChange(Wizard.tpAlarmTime); // as the user's change: the alarm box checks
        EXPECT_TRUE(Wizard.ckAlarm->Checked());
        Wizard.buNext->Click();
        pages.push_back(Wizard.PageControl->ActivePage()->Caption());
        Wizard.seAlarmMinutes->SetIntValue(5);
        // Changing the minutes must check the popup window box by itself, just as changing the
        // time checked the alarm box.
        Wizard.seAlarmMinutes->OnChange(Wizard.seAlarmMinutes);
        EXPECT_TRUE(Wizard.ckPopupAlarmWindow->Checked());
        NextToFinish(Wizard);
    });
    alarmItem->Click();
    Pump();
    EXPECT_EQ(pages.size(), 2u) << "the alarm page, then the alarm actions";

    TCustomEvent *t10 = fm->Document()->Events->GetItem(0);
    ASSERT_EQ(t10->Name, "t10");
    EXPECT_TRUE(t10->Alarm && t10->PopupAlarmWindow);
    EXPECT_EQ(t10->AlarmMinutes, 5);
    ASSERT_EQ(List().Items().Item(0)->SubItems().at(2), "11:30am") << "the row's alarm column";
    ASSERT_EQ(AlarmList->Count(), 1) << "an alarm later today waits in the alarm list";
    EXPECT_EQ(AlarmList->GetItem(0), t10);
    EXPECT_TRUE(fm->Document()->Modified);

    // A tick before its time fires nothing; the first one after it does.
    Clock.Set(alarmAt - EncodeTime(0, 1, 0));
    fm->TimerTimer(nullptr);
    Pump();
    EXPECT_EQ(AlarmList->Count(), 1);
    Clock.Set(alarmAt + EncodeTime(0, 0, 2));
    fm->TimerTimer(nullptr);
    Pump();
    EXPECT_EQ(AlarmList->Count(), 0);
    TfmShowAlarm *alarm = nullptr;
    // The alarm window is not handed to the test, so it is looked for among the thread's windows:
    // FindControl maps a handle to its control and the cast picks out the alarm form. The lambda
    // must not capture in order to serve as a Windows callback, so the result travels through the
    // LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM found) {
            if (auto *a = dynamic_cast<TfmShowAlarm *>(TWinControl::FindControl(wnd)); a && IsWindowVisible(wnd))
                *reinterpret_cast<TfmShowAlarm **>(found) = a;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&alarm));
    ASSERT_NE(alarm, nullptr) << "the alarm window";
    EXPECT_EQ(alarm->laEventName->Caption(), "t10");
    EXPECT_EQ(alarm->laTime->Caption(), "11:30am");
    EXPECT_EQ(alarm->laDuration->Caption(), "5 minutes");
    alarm->Close();
    Pump();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
