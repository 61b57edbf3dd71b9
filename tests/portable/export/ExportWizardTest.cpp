// The export wizard's setup, route, summary and the text it writes.
#include "app/dialogs/logic/ExportWizard.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"
#include "model/DateFormat.h"
#include "model/DateTime.h"
#include "model/EventUnit.h"
#include "model/FileSystem.h"
#include "model/Locale.h"
#include "model/UserAccnt.h"
#include "support/AppSettingsScope.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::PlatformRecorder;
using corvale::test::PromptRecorder;

namespace {

// Splits comma-separated text as a reader would: quoted fields may hold
// commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> ReadCsv(const std::string &Text)
{
    // Reading starts with one open row, and each CR LF closes a field and opens the next row. Text
    // has to end in CR LF, because the row still open at the end is dropped.
    std::vector<std::vector<std::string>> Rows(1);
    std::string Field;
    bool Quoted = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (Quoted) {
            if (C == '"' && I + 1 < Text.size() && Text[I + 1] == '"')
                Field += '"', ++I;
            else if (C == '"')
                Quoted = false;
            else
                Field += C;
        } else if (C == '"') {
            // A quote outside a quoted field only switches the mode and is not stored. From here
            // on, commas and line breaks are data until a single quote closes the field.
            Quoted = true;
        } else if (C == ',') {
            Rows.back().push_back(Field), Field.clear();
        } else if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') {
            // Only the CR LF pair ends a row; a lone CR or LF outside quotes is kept as text. The
            // last field has no comma after it, so it must be stored here. An empty line gives a
            // row with one empty field, not a row with none.
            Rows.back().push_back(Field), Field.clear();
            Rows.emplace_back();
            ++I;
        } else {
            Field += C;
        }
    }
    Rows.pop_back(); // after the last CR LF
    return Rows;
}

TEST(ExportWizard, SetupPerKind)
{
    // A selection wins, then the listed rows where they are on offer, then everything. With 5 rows
    // and none selected, events start on Listed but accounts start on All, since Listed stays
    // disabled for accounts even when rows exist.
    const struct {
        bool Accounts;
        int Rows, Selected;
        TExportRange Range;
        bool SelectedEnabled, ListedEnabled;
        TExportPage First;
    } Cases[] = {
        {false, 0, 0, TExportRange::All, false, false, xpEventRange},
        {false, 5, 0, TExportRange::Listed, false, true, xpEventRange},
        {false, 5, 2, TExportRange::Selected, true, true, xpEventRange},
        {true, 5, 0, TExportRange::All, false, false, xpUserAccntRange},
        {true, 5, 1, TExportRange::Selected, true, false, xpUserAccntRange},
    };
    for (const auto &C : Cases) {
        const TExportSetup S = ExportSetup(C.Accounts, C.Rows, C.Selected);
        EXPECT_EQ(S.Range, C.Range);
        EXPECT_EQ(S.SelectedEnabled, C.SelectedEnabled);
        EXPECT_EQ(S.ListedEnabled, C.ListedEnabled);
        EXPECT_EQ(S.FirstPage, C.First);
    }
    EXPECT_EQ(ExportSetup(false, 1, 1).FileName, "Events.csv");
    EXPECT_EQ(ExportSetup(true, 1, 1).FileName, "UserAccnts.csv");
    // The flags follow the export's column order: description, logon ID, password, date, link,
    // link action, mask and notes. The date, the link action and the mask start switched off.
    EXPECT_EQ(ExportSetup(true, 1, 1).Columns, (std::vector<bool>{true, true, true, false, true, false, false, true}));
}

TEST(ExportWizard, RouteButtonsTitlesAndHelp)
{
    // The event and account routes each have their own range and details page, then share the file
    // and confirmation pages.
    EXPECT_EQ(ExportNextPage(xpEventRange), xpEventDetails);
    EXPECT_EQ(ExportNextPage(xpEventDetails), xpExportFile);
    EXPECT_EQ(ExportNextPage(xpUserAccntRange), xpUserAccntDetails);
    EXPECT_EQ(ExportNextPage(xpUserAccntDetails), xpExportFile);
    EXPECT_EQ(ExportNextPage(xpExportFile), xpConfirmation);

    // The second argument is the number of chosen columns. On a details page the last flag turns
    // off at 0 and on at 1, while the first range page has it on even with 0.
    EXPECT_EQ(ExportButtons(xpEventRange, 0), (TExportButtons{false, true, false, true}));
    EXPECT_EQ(ExportButtons(xpEventDetails, 0), (TExportButtons{true, true, false, false})) << "no column";
    EXPECT_EQ(ExportButtons(xpUserAccntDetails, 1), (TExportButtons{true, true, false, true}));
    EXPECT_EQ(ExportButtons(xpConfirmation, 3), (TExportButtons{true, false, true, false}));

    // True means events here and in the help and summary calls below, whereas true means accounts
    // for ExportSetup. Mixing the two up compiles without complaint and picks the wrong wording.
    EXPECT_EQ(ExportTitle(true, xpEventDetails), "Event Export Details");
    EXPECT_EQ(ExportTitle(false, xpExportFile), "User Account Export File");
    EXPECT_EQ(ExportHelpContext(true, xpExportFile), 32);
    EXPECT_EQ(ExportHelpContext(false, xpExportFile), 52);
    EXPECT_EQ(ExportHelpContext(false, xpConfirmation), 53);
    EXPECT_EQ(ExportHelpContext(false, xpUserAccntRange), 50);

    // The chosen columns are listed by name in column order: flags 0, 2 and 7 give Description,
    // Password and Notes. The empty strings are the blank lines between the paragraphs.
    EXPECT_EQ(ExportSummary(false, TExportRange::All, {true, false, true, false, false, false, false, true}, "a.csv"),
              (std::vector<std::string>{
                  "Please review your entries and click Finish to complete the export, or Back to make any corrections.",
                  "", "User Account Range: All user accounts", "", "User Account Details: Description, Password, Notes",
                  "", "Export File: a.csv"}));
}

class ExportText : public ::testing::Test {
protected:
    // The English settings fix the month names and the am/pm texts that the checks compare. The
    // file system scope sends the export's writes to Memory, so paths such as C:\out need not
    // exist on the machine.
    void SetUp() override
    {
        SetFormatSettings(&EnglishFormatSettings());
        Files = std::make_unique<TFileSystemScope>(Memory);
    }
    void TearDown() override
    {
        // The scope goes before Memory does, so that nothing is left pointing at a destroyed file
        // system.
        Files.reset();
        SetFormatSettings(nullptr);
    }
    // The bytes are copied one to one with no newline translation, so the tests can check for CR
    // LF exactly.
    std::string FileText(const std::string &Path)
    {
        const std::vector<std::uint8_t> Bytes = Memory.Get(Path);
        return {Bytes.begin(), Bytes.end()};
    }

    // The tests below assign AppSettings.DateFormat and do not put it back themselves.
    corvale::test::AppSettingsScope Settings;
    TMemoryFileSystem Memory;
    // Declared after Memory, so it is destroyed first even when TearDown did not reset it.
    std::unique_ptr<TFileSystemScope> Files;
};

TEST_F(ExportText, EventsWithTheDefaultColumnsKeepEveryFieldInPlace)
{
    AppSettings.DateFormat = "mmm dd, yyyy"; // a format with a comma
    // The vector gets its full size at once. Records holds pointers to its elements, which growing
    // it later would invalidate.
    std::vector<TCustomEvent> Events(3);
    for (int I = 0; I < 3; ++I) {
        Events[I].PredefIndex = -1;
        Events[I].Name = "Event " + std::to_string(I);
        Events[I].EventDate = EncodeDate(2026, 12, 20 + I);
        Events[I].AlarmTime = Events[I].EventDate;
    }
    // One field holds quotes, a comma and a line break, the three things that could split it. It
    // must come back from ReadCsv unchanged as a single field.
    Events[1].Notes = "say \"hi\",\r\nthen leave";
    Events[2].AlarmShortcut = "C:\\a,b.txt";
    const std::vector<const TCustomEvent *> Records = {&Events[0], &Events[1], &Events[2]};
    // The default columns are taken from ExportSetup, so the test covers what the wizard proposes
    // when nothing is altered.
    const std::vector<bool> Columns = ExportSetup(false, 3, 3).Columns;
    ASSERT_TRUE(WriteExportFile("C:\\out\\Events.csv", EventExportLines(Records, Columns)));

    const std::string Text = FileText("C:\\out\\Events.csv");
    // The first CR LF ends the header, as no column title contains a line break.
    EXPECT_EQ(Text.substr(0, Text.find("\r\n")),
              "Event name,Event date,Event time,Days notice,Frequency,Alarm time,Alarm link,Event notes");
    const auto Rows = ReadCsv(Text);
    // The text holds five CR LFs, but the one inside the quoted notes ends no row, which leaves
    // four. This is an ASSERT because the checks below index up to Rows[3].
    ASSERT_EQ(Rows.size(), 4u) << "a header and three records";
    for (const auto &Row : Rows)
        EXPECT_EQ(Row.size(), 8u) << "every line has the header's fields";
    EXPECT_EQ(Rows[1][1], "Dec 20, 2026");
    // An untimed event is still written with a time, as midnight, so the column is never blank
    // here.
    EXPECT_EQ(Rows[1][2], "12:00am");
    EXPECT_EQ(Rows[2][7], "say \"hi\",\r\nthen leave");
    EXPECT_EQ(Rows[3][6], "C:\\a,b.txt");
    EXPECT_EQ(Text.substr(Text.size() - 2), "\r\n");
}

TEST_F(ExportText, AccountsAreWrittenDeciphered)
{
    TAccountCipher Cipher;
    // The key must be set before Encrypt, and the same cipher is handed to the export, which needs
    // it to turn the stored account back into readable text.
    Cipher.KeyFromPassword("master secret");
    TUserAccntRec Rec;
    Rec.Desc = "bank";
    Rec.LogonID = "=alice";
    // Comma, quote and line break test the quoting of a deciphered value, not only of plain event
    // fields.
    Rec.Password = "p,a\"ss\r\nword";
    Rec.Link = "https://bank.example";
    Rec.Mask = "{ID}{TAB}{PASSWORD}";
    Rec.Notes = "n";
    TCustomUserAccnt Accnt(EncodeDate(2026, 12, 1));
    Accnt.Encrypt(Cipher, Rec);
    Accnt.OnOpenLink = ooCopyPassword;
    const std::vector<bool> All(UserAccntColumnCount, true);
    AppSettings.DateFormat = "yyyy-mm-dd";
    ASSERT_TRUE(WriteExportFile("a.csv", UserAccntExportLines({&Accnt}, All, Cipher)));
    const auto Rows = ReadCsv(FileText("a.csv"));
    ASSERT_EQ(Rows.size(), 2u);
    // The date is the one passed to the constructor, in the yyyy-mm-dd format set above, and the
    // link action appears as its wording, not as a number.
    const std::vector<std::string> Expected = {"bank", "=alice", "p,a\"ss\r\nword", "2026-12-01",
                                               "https://bank.example", "Copy password to clipboard",
                                               "{ID}{TAB}{PASSWORD}", "n"};
    EXPECT_EQ(ReadCsv(FileText("a.csv"))[1], Expected)
        << "written as they are, a leading \"=\" included";
    // The header and the record each keep their line even with no columns, hence two empty strings
    // and not an empty list.
    const std::vector<bool> None(UserAccntColumnCount, false);
    EXPECT_EQ(UserAccntExportLines({&Accnt}, None, Cipher), (std::vector<std::string>{"", ""}))
        << "a line of no column is empty";
}

TEST_F(ExportText, FinishAsksReplacesAndOpens)
{
    PromptRecorder Prompts;
    PlatformRecorder Platform;
    Memory.Put("old.csv", {'o', 'l', 'd'});
    int Exports = 0;
    // The counter shows whether the export ran at all, which the file's content alone could not
    // tell from a failed write.
    auto Export = [&] { ++Exports; return WriteExportFile("old.csv", {"new"}); };

    // Refusing to replace the existing file returns false before Export is called, so the counter
    // stays at 0 and the old bytes remain.
    Prompts.Answer(mrNo);
    EXPECT_FALSE(FinishExport("old.csv", Export)) << "stays open";
    EXPECT_EQ(Exports, 0);
    EXPECT_EQ(FileText("old.csv"), "old");

    // A failed write leaves the old file as it was.
    Memory.FailReplace.insert("old.csv");
    // FinishExport returns true even though the write failed: the result tells whether the wizard
    // may close, not whether a file was written. The failure is reported by the last prompt.
    Prompts.Answer(mrYes);
    EXPECT_TRUE(FinishExport("old.csv", Export));
    EXPECT_EQ(FileText("old.csv"), "old");
    EXPECT_EQ(Prompts.Texts().back(), "Export failed");
    Memory.FailReplace.clear();

    // No program for the file: Notepad opens it.
    Prompts.Clear();
    // Two answers are queued, as a successful export asks twice: whether to replace the file and
    // whether to open it.
    Prompts.Answer({mrYes, mrYes});
    Platform.AnswerShell(31);
    EXPECT_TRUE(FinishExport("old.csv", Export));
    EXPECT_EQ(FileText("old.csv"), "new\r\n");
    EXPECT_EQ(Platform.Log(), (test::Steps{"shell.open old.csv show=3", "shell.open notepad.exe params=old.csv show=3"}));

    // Neither opens: the error with its number.
    Prompts.Clear();
    Platform.ClearLog();
    Prompts.Answer({mrYes, mrYes});
    // The first attempt fails with 31 and the Notepad attempt with 2. The message carries the
    // second number, that of the last attempt.
    Platform.AnswerShell(31).AnswerShell(2);
    EXPECT_TRUE(FinishExport("old.csv", Export));
    EXPECT_EQ(Prompts.Texts().back(), "Error #2 opening export file.");
}

} // namespace
