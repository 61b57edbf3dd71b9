// The export wizard's window: its setup per kind, the route through its
// pages, and an account export read back field for field.
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"

#include "app/dialogs/ExportForm.h"
#include "controls/FcListView.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"
#include "model/EventUnit.h"
#include "model/FileUnit.h"

#include <fstream>
#include <sstream>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PromptRecorder;

namespace {

// Sets the export wizard over a list view and a document of the test's own, then compares the
// written file with the expected text byte for byte. A test fills the document and the list
// separately, since the ranges differ in which of the two they draw on. Prepared builds the wizard
// for events or accounts, and ExportThrough walks it from the range page to Finish. The list rows
// hold plain pointers to records owned elsewhere, which decides the order of tearing down.
class ExportFormTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        InitAppSettings();
        // Fixed so that dates in the expected files do not depend on the settings of the machine.
        AppSettings.DateFormat = "yyyy-mm-dd";
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        Folder = temp;
        // The wizard proposes its export file in the document's folder, so naming the document
        // here sends the default exports to the temporary folder.
        Doc.FileName = Folder + "corvale-export.cvl";
        Doc.StoreMasterPasswordHash(HashPassword("m"));
        // The cipher must be keyed before an account is added: AddAccount encrypts with it, and
        // the export has to get the plain text back.
        Doc.Cipher->KeyFromPassword("m");
        List = std::make_unique<TFcListView>(nullptr);
        Host.SetBounds(0, 0, 300, 200);
        List->SetParent(&Host);
        List->SetViewStyle(vsReport);
        // The range tests select two rows at once, which a single-selection list would not keep.
        List->SetMultiSelect(true);
    }
    // The list goes first because its rows point to the accounts freed right after it.
    void TearDown() override
    {
        List.reset();
        for (auto &Accnt : Accounts)
            Accnt.reset();
        DeleteFileA((Folder + "UserAccnts.csv").c_str());
        DeleteFileA((Folder + "corvale-export-test.csv").c_str());
        FrameworkTest::TearDown();
    }
    // The wizard over the test's list and document, prepared for one kind.
    std::unique_ptr<TfmExport> Prepared(bool Accounts)
    {
        // Inside this method Accounts is the parameter, which hides the member of the same name.
        // The kind is set last, once the list and the document are there for the wizard to set
        // itself up from.
        auto Form = std::make_unique<TfmExport>(nullptr);
        Form->SetListView(List.get());
        Form->SetDocument(&Doc);
        Form->SetExportKind(Accounts);
        return Form;
    }
    // Adds to the document alone, without a list row, so an event can exist that the list does not
    // show. Add, unlike AddSorted, is given no order to keep, so the tests add events by ascending
    // date.
    TCustomEvent *AddEvent(const char *Name, int Day)
    {
        auto *Event = new TCustomEvent();
        Event->PredefIndex = -1;
        Event->Name = Name;
        Event->EventDate = EncodeDate(2026, 1, Day);
        Doc.Events->Add(Event);
        return Event;
    }
    void AddRow(void *Record, const std::string &Caption, bool Selected)
    {
        TListItem *Row = List->Items().Add();
        Row->SetCaption(Caption);
        // The row's data is the link from list to record. It is untyped, so the pointer must be an
        // event for an event export and an account for an account export.
        Row->SetData(Record);
        Row->SetSelected(Selected);
    }
    // Walks the wizard as the user does: the range, only the first column,
    // the file, Finish; not opening the file. Returns what was written.
    std::string ExportThrough(TfmExport &Form, TFcRadioButton *Range)
    {
        const std::string File = Folder + "corvale-export-test.csv";
        // A file left by an earlier walk would otherwise be read as this one's result if nothing
        // were written.
        DeleteFileA(File.c_str());
        PromptRecorder Prompts;
        Prompts.Answer(mrNo);
        Form.Show();
        Pump();
        Range->SetChecked(true); // as a click on it does
        Form.buNext->Click();
        // Each kind has its own column list. Keeping only column 0 reduces the file to one name
        // per line, so the expected text shows just which records were written and in what order.
        TFcCheckList *Columns = Form.IsUserAccntExport() ? Form.cklUserAccntDetails : Form.cklEventDetails;
        for (int I = 1; I < Columns->Items().Count(); ++I)
            Columns->SetItemChecked(I, false);
        Columns->SetItemChecked(0, true);
        // The boxes were set in code, so the wizard is told by hand; its Next button depends on
        // whether a column is checked.
        Columns->OnChange(Columns, 0, cbChecked);
        Form.buNext->Click();
        Form.edExportFileName->SetText(File);
        Form.buNext->Click();
        Form.buFinish->Click();
        EXPECT_EQ(Form.ModalResult(), mrOk);
        return ReadFile(File);
    }
    void AddAccount(const TUserAccntRec &Rec, std::uint8_t OnOpenLink)
    {
        // 46000 is a day number counted from 30 December 1899, which makes it 9 December 2025, the
        // 2025-12-09 in the expected file. The records are held by pointer, so the addresses kept
        // in the rows stay valid when the vector grows.
        Accounts.push_back(std::make_unique<TCustomUserAccnt>(46000.0));
        Accounts.back()->Encrypt(*Doc.Cipher, Rec);
        Accounts.back()->OnOpenLink = OnOpenLink;
        TListItem *Row = List->Items().Add();
        Row->SetCaption(Rec.Desc.View());
        Row->SetData(Accounts.back().get());
    }
    std::string ReadFile(const std::string &Path)
    {
        // Binary mode keeps the line ends as written, so the tests can tell \r\n from \n. A
        // missing file gives an empty string.
        std::ifstream in(Path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string Folder;
    TCVStream Doc;
    TForm Host{nullptr};
    std::unique_ptr<TFcListView> List;
    std::vector<std::unique_ptr<TCustomUserAccnt>> Accounts;
};

// Goes through the account wizard page by page, with a step back at the end, and compares the
// complete file including its quoting.
TEST_F(ExportFormTest, AnAccountExportIsWrittenAndReadBackFieldForField)
{
    TUserAccntRec Rec;
    Rec.Desc = "bank, main";
    Rec.LogonID = "alice";
    // Holds the three things that would break a plain comma-separated field: a quote, a comma and
    // a line break. In the file the field is enclosed in quotes and the inner quote is doubled,
    // while the comma and the line break stay as they are.
    Rec.Password = "p\"a,s\r\ns";
    Rec.Link = "https://bank.example";
    Rec.Mask = "{ID}{TAB}{PASSWORD}";
    Rec.Notes = "n";
    AddAccount(Rec, ooCopyPassword);
    TUserAccntRec Other;
    // Only the description is set, so this row shows how empty fields are written: as a pair of
    // quotes, not as nothing.
    Other.Desc = "mail";
    AddAccount(Other, ooNothing);

    PromptRecorder prompts;
    prompts.Answer(mrNo); // do not open the file
    auto madeForm = Prepared(true);
    TfmExport &form = *madeForm;
    form.Show();
    Pump();
    EXPECT_EQ(fmExport, &form);
    EXPECT_TRUE(form.IsUserAccntExport());
    EXPECT_EQ(form.Caption(), "Export User Accounts");
    EXPECT_EQ(form.laTitle->Caption(), "User Account Export Range");
    EXPECT_TRUE(form.rbAllUserAccnts->Checked()) << "no row selected";
    EXPECT_FALSE(form.rbSelectedUserAccntsOnly->Enabled());
    EXPECT_EQ(form.HelpContext(), 50);
    EXPECT_FALSE(form.buBack->Visible());

    form.buNext->Click();
    EXPECT_EQ(form.laTitle->Caption(), "User Account Export Details");
    for (int i = 0; i < UserAccntColumnCount; ++i)
        form.cklUserAccntDetails->SetItemChecked(i, false);
    // With no column checked there would be nothing to export, so Next must be disabled until one
    // is checked again.
    form.cklUserAccntDetails->OnChange(form.cklUserAccntDetails, 0, cbUnchecked);
    EXPECT_FALSE(form.buNext->Enabled()) << "no column";
    for (int i = 0; i < UserAccntColumnCount; ++i)
        form.cklUserAccntDetails->SetItemChecked(i, true);
    form.cklUserAccntDetails->OnChange(form.cklUserAccntDetails, 0, cbChecked);
    EXPECT_TRUE(form.buNext->Enabled());
    form.buNext->Click();
    EXPECT_EQ(form.edExportFileName->GetText(), Folder + "UserAccnts.csv");
    EXPECT_EQ(form.HelpContext(), 52);
    form.buNext->Click();
    EXPECT_TRUE(form.buFinish->Visible());
    EXPECT_EQ(form.moConfirmation->Lines().at(2), "User Account Range: All user accounts");
    // Going back from the summary and forward again must leave the wizard able to finish.
    form.buBack->Click();
    EXPECT_EQ(form.laTitle->Caption(), "User Account Export File");
    form.buNext->Click();

    form.buFinish->Click();
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{OpenExportQuestion}));
    // The header and the link action are written without quotes; the texts and the date are quoted
    // even when they would not need it.
    EXPECT_EQ(ReadFile(Folder + "UserAccnts.csv"),
              "Description,Login ID,Password,Last time used,Link,Link action,Hot key mask,Notes\r\n"
              "\"bank, main\",\"alice\",\"p\"\"a,s\r\ns\",\"2025-12-09\",\"https://bank.example\","
              "Copy password to clipboard,\"{ID}{TAB}{PASSWORD}\",\"n\"\r\n"
              "\"mail\",\"\",\"\",\"2025-12-09\",\"\",Do nothing,\"\",\"\"\r\n");
}

TEST_F(ExportFormTest, EventRangesExportTheirEventsInTheirOrder)
{
    // Four events in date order; the list shows three of them, sorted by
    // name downwards (a filter hides the dentist), two of them selected.
    TCustomEvent *anniversary = AddEvent("Anniversary", 1);
    TCustomEvent *birthday = AddEvent("Birthday", 2);
    TCustomEvent *concert = AddEvent("Concert", 3);
    AddEvent("Dentist", 4);
    // The rows are added in the order the list shows: Concert, Birthday, Anniversary. The first
    // and last are selected, so the selected range cannot pass by taking neighbouring rows.
    AddRow(concert, "Concert", true);
    AddRow(birthday, "Birthday", false);
    AddRow(anniversary, "Anniversary", true);
    struct Case {
        const char *Range;
        // A pointer to member, because the table is built before a form exists; it is applied to
        // the new form of each round.
        TFcRadioButton *TfmExport::*Button;
        const char *Written;
    };
    const Case cases[] = {
        {"selected", &TfmExport::rbSelectedEventsOnly, "Event name\r\n\"Concert\"\r\n\"Anniversary\"\r\n"},
        {"listed", &TfmExport::rbListedEventsOnly,
         "Event name\r\n\"Concert\"\r\n\"Birthday\"\r\n\"Anniversary\"\r\n"},
        {"all", &TfmExport::rbAllEvents,
         "Event name\r\n\"Anniversary\"\r\n\"Birthday\"\r\n\"Concert\"\r\n\"Dentist\"\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Range);
        // Each range gets a new form, since finishing leaves the previous one with its result set.
        auto madeForm = Prepared(false);
        TfmExport &form = *madeForm;
        EXPECT_TRUE(form.rbSelectedEventsOnly->Checked()) << "rows are selected";
        EXPECT_EQ(ExportThrough(form, form.*c.Button), c.Written);
    }
}

TEST_F(ExportFormTest, SelectedAccountsOnlyExportsTheSelectedRows)
{
    for (const char *Desc : {"bank", "mail", "shop"}) {
        TUserAccntRec Rec;
        Rec.Desc = Desc;
        AddAccount(Rec, ooNothing);
    }
    // Rows 0 and 2 leave out the one in between, so mail must be missing from the file.
    List->Items().Item(0)->SetSelected(true);
    List->Items().Item(2)->SetSelected(true);
    auto madeForm = Prepared(true);
    TfmExport &form = *madeForm;
    EXPECT_TRUE(form.rbSelectedUserAccntsOnly->Checked()) << "rows are selected";
    EXPECT_TRUE(form.rbSelectedUserAccntsOnly->Enabled());
    EXPECT_EQ(ExportThrough(form, form.rbSelectedUserAccntsOnly), "Description\r\n\"bank\"\r\n\"shop\"\r\n");

    // The same rows are still selected, so this wizard also starts with the selected range;
    // choosing all accounts must override it.
    auto madeAll = Prepared(true);
    TfmExport &all = *madeAll;
    EXPECT_EQ(ExportThrough(all, all.rbAllUserAccnts), "Description\r\n\"bank\"\r\n\"mail\"\r\n\"shop\"\r\n");
}

// With an empty list the selected and listed ranges have nothing to offer, so they are disabled
// and the choice falls to all events.
TEST_F(ExportFormTest, EventSetupOffersOnlyWhatTheListAllows)
{
    auto madeEmpty = Prepared(false);
    TfmExport &empty = *madeEmpty;
    EXPECT_TRUE(empty.rbAllEvents->Checked());
    EXPECT_FALSE(empty.rbSelectedEventsOnly->Enabled());
    EXPECT_FALSE(empty.rbListedEventsOnly->Enabled());
    EXPECT_EQ(empty.laTitle->Caption(), "Event Export Range");
    EXPECT_EQ(empty.edExportFileName->GetText(), Folder + "Events.csv");
    int checked = 0;
    // Each checked column adds 1, so the sum is the number of columns checked by default.
    for (int i = 0; i < EventColumnCount; ++i)
        checked += empty.cklEventDetails->ItemChecked(i);
    EXPECT_EQ(checked, 8) << "all but days left and auto-clear";

    // The route: range, details, file.
    empty.Show();
    Pump();
    empty.buNext->Click();
    empty.buNext->Click();
    EXPECT_EQ(empty.laTitle->Caption(), "Event Export File");
    empty.buBack->Click();
    EXPECT_EQ(empty.laTitle->Caption(), "Event Export Details");
}

// Every page as the window shows it: the boxes framed, the summary in the
// inactive caption's gradient colour, a line above the buttons.
TEST_F(ExportFormTest, PagesAsTheWindowShowsThem)
{
    corvale::test::ClassicLook look;
    for (bool accounts : {false, true}) {
        SCOPED_TRACE(accounts ? "accounts" : "events");
        auto madeForm = Prepared(accounts);
        TfmExport &form = *madeForm;
        form.Show();
        Pump();
        // Step 0 looks at the first page before any click; three clicks then lead through details
        // and file to the summary, which is the page the colour check below needs.
        for (int step = 0; step < 4; ++step) {
            if (step > 0)
                form.buNext->Click();
            Pump();
            EXPECT_EQ(corvale::test::UnframedBoxes(*form.PageControl->ActivePage()),
                      std::vector<std::string>{})
                << form.laTitle->Caption();
        }
        EXPECT_EQ(form.moConfirmation->Color(), SysColor(COLOR_INDEX_GRADIENTINACTIVECAPTION));
        auto shown = corvale::test::ShownWindowImage(form.Handle());
        // The difference of the two screen positions is the footer's top edge counted from the top
        // of the form, which gives the image row to sample.
        const int footerTop = form.paFooter->ClientToScreen({0, 0}).Y - form.ClientToScreen({0, 0}).Y;
        // The line need only be clearly darker than the footer colour, by more than 0x20 in green,
        // so its exact shade is left open. The row directly below must already have the footer's
        // own colour.
        EXPECT_LT(GetGValue(shown->PixelColor(form.Width() / 2, footerTop)),
                  GetGValue(ColorToRGB(ChromeFooterColor)) - 0x20)
            << "the footer's top line";
        EXPECT_EQ(shown->PixelColor(form.Width() / 2, footerTop + 1), ColorToRGB(form.paFooter->Color()))
            << "the footer below it";
    }
}

// The details lists show every column without scrolling sideways: the
// columns share the list's client area, inside its frame, and each item
// lies whole within it.
TEST_F(ExportFormTest, DetailsListsShowEveryColumnWithoutScrollingSideways)
{
    for (bool accounts : {false, true}) {
        SCOPED_TRACE(accounts ? "accounts" : "events");
        auto form = Prepared(accounts);
        form->Show();
        Pump();
        form->buNext->Click();
        Pump();
        TFcCheckList &list = accounts ? *form->cklUserAccntDetails : *form->cklEventDetails;
        // Confirms that one click on Next led to the page holding this list; the measurements
        // below are meant for a list that is on show.
        ASSERT_EQ(form->PageControl->ActivePage(), list.Parent());
        const HWND wnd = list.Handle();
        SCROLLBARINFO bar{};
        // Windows requires the size to be filled in before the call, which otherwise fails.
        bar.cbSize = sizeof bar;
        ASSERT_TRUE(GetScrollBarInfo(wnd, OBJID_HSCROLL, &bar));
        // Element 0 of rgstate describes the scroll bar as a whole, the others its parts.
        EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) << "a horizontal scroll bar is shown";
        RECT client{};
        GetClientRect(wnd, &client);
        for (int i = 0; i < list.Items().Count(); ++i) {
            RECT item{};
            SendMessageA(wnd, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            // The item rectangles are in client coordinates, so they compare directly with the
            // client area. The test on the bottom edge also means that no item is left below the
            // visible part.
            EXPECT_TRUE(item.left >= 0 && item.right <= client.right && item.bottom <= client.bottom)
                << list.Items().Get(i) << " at " << item.left << "," << item.top << "-" << item.right << ","
                << item.bottom << " in a client area of " << client.right << " x " << client.bottom;
        }
    }
}

} // namespace
