/*
 * A wizard dialog that exports a document's events or user accounts to a file. The constructor
 * builds the sheets for both kinds, and SetExportKind then picks the kind, presets the choices and
 * opens the first page. Next and Back move between pages, and PageControlChange brings title,
 * buttons, summary and focus into line with the page reached. The controls hold the choices, which
 * Range and CheckedColumns read back for both the summary and Export. Callers set the document and
 * ListView before calling SetExportKind, because it counts the list's rows and adds a file name to
 * the folder that SetDocument entered.
 */
#include "app/dialogs/ExportForm.h"

#include "controls/FcListView.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "model/AccountCipher.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "model/UserAccnt.h"
#include "platform/Platform.h"

namespace corvale {

TfmExport *fmExport = nullptr;

// Event and account sheets are both built here, since the kind is not known until SetExportKind
// runs. Sheets are created in the order event range, event details, account range, account
// details, file, confirmation. TExportPage values are passed as page indexes, so a new sheet has
// to be matched in that enum.
TfmExport::TfmExport(TComponent *AOwner) : TForm(AOwner)
{
    TLoadingScope loading(this);
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 371, 257); // borderless: the client is the whole window
    SetCaption("Export ");
    Chrome.Build(*this, "", {DialogTitleHeight, ChromeFooterHeight, ChromeFooterColor, fsFlatRounded});
    PageControl = Place<TFcPageControl>(paMain, Bounds(8, DialogTitleHeight + 4, 355, 165), [&](TFcPageControl &p) {
        p.SetShowCardFrame(false);
        p.SetShowShadow(false);
        p.SetTabStop(false);
        p.OnChange = Method(this, &TfmExport::PageControlChange);
    });
    auto sheet = [&](int HelpContext) {
        return Place<TFcTabSheet>(PageControl, Bounds(0, 0, 355, 165), [&](TFcTabSheet &t) {
            t.SetPageControl(PageControl);
            // With the tabs hidden, the user changes page through the footer buttons, which lets
            // Next stay disabled until the page allows it.
            t.SetTabVisible(false);
            t.SetColor(ChromeBodyColor);
            t.SetHelpContext(HelpContext);
        });
    };
    auto prompt = [&](TFcTabSheet *Sheet, const char *Text) {
        Place<TLabel>(Sheet, Bounds(12, 8, 330, 17), [&](TLabel &l) {
            l.SetCaption(Text);
            l.SetTransparent(true);
        });
    };
    auto radio = [&](TFcTabSheet *Sheet, const char *Caption, int Top) {
        return Place<TFcRadioButton>(Sheet, Bounds(24, Top, 300, 20), [&](TFcRadioButton &r) { r.SetCaption(Caption); });
    };
    // Items are added in the order of Captions, and an item's index is its column number in
    // SetExportKind and CheckedColumns. Reordering the captions therefore changes which column
    // each flag stands for.
    auto details = [&](TFcTabSheet *Sheet, const auto &Captions, int Columns) {
        return Place<TFcCheckList>(Sheet, Bounds(12, 32, 330, 120), [&](TFcCheckList &c) {
            c.SetFrameVisible(true);
            c.SetColumns(Columns);
            c.SetToggleOnItemClick(true);
            for (const char *Caption : Captions)
                c.AddItem(Caption, nullptr);
            c.OnChange = Method(this, &TfmExport::DetailsChange);
        });
    };
    tsEventRange = sheet(30);
    prompt(tsEventRange, "Select the range of events to be exported.");
    rbSelectedEventsOnly = radio(tsEventRange, "Selected events only", 40);
    rbAllEvents = radio(tsEventRange, "All events", 66);
    rbListedEventsOnly = radio(tsEventRange, "Listed events only", 92);
    tsEventDetails = sheet(31);
    prompt(tsEventDetails, "Select the event details to be exported.");
    cklEventDetails = details(tsEventDetails, EventColumnCaptions(), 3);
    tsUserAccntRange = sheet(50);
    prompt(tsUserAccntRange, "Select the range of user accounts to be exported.");
    rbSelectedUserAccntsOnly = radio(tsUserAccntRange, "Selected user accounts only", 40);
    rbAllUserAccnts = radio(tsUserAccntRange, "All user accounts", 66);
    tsUserAccntDetails = sheet(51);
    prompt(tsUserAccntDetails, "Select the user account details to be exported.");
    cklUserAccntDetails = details(tsUserAccntDetails, UserAccntColumnCaptions(), 2);
    tsExportFile = sheet(32);
    Place<TLabel>(tsExportFile, Bounds(12, 8, 330, 40), [&](TLabel &l) {
        l.SetCaption("Enter the name and location of the export file or click the Browse button to select it.");
        l.SetAutoSize(false);
        l.SetWordWrap(true);
        l.SetTransparent(true);
    });
    edExportFileName = Place<TFcEdit>(tsExportFile, Bounds(12, 60, 330, 23), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.OnChange = Method(this, &TfmExport::edExportFileNameChange);
    });
    buBrowse = Place<TFcButton>(tsExportFile, Bounds(262, 92, 80, 26), [&](TFcButton &b) {
        b.SetCaption("Browse...");
        b.OnClick = Method(this, &TfmExport::buBrowseClick);
    });
    tsConfirmation = sheet(33);
    moConfirmation = Place<TFcMemo>(tsConfirmation, Bounds(8, 4, 338, 154), [&](TFcMemo &m) {
        m.SetFrameVisible(true);
        m.SetReadOnly(true);
        m.SetScrollBars(ssVertical);
        m.SetTabStop(false);
        m.SetColor(ChromeSummaryColor);
    });
    // mrNone keeps the dialog open on a click. Cancel alone carries a closing result;
    // buFinishClick sets mrOk itself once the export has succeeded.
    buBack = Chrome.FooterButton("< &Back", mrNone, Bounds(132, 7, 66, 26));
    buBack->SetVisible(false);
    buBack->OnClick = Method(this, &TfmExport::buBackClick);
    buNext = Chrome.FooterButton("Ne&xt >", mrNone, Bounds(202, 7, 66, 26));
    buNext->SetDefault(true);
    buNext->OnClick = Method(this, &TfmExport::buNextClick);
    // Finish takes the same rectangle as Next, and both are default buttons, so PageControlChange
    // has to set the visibility of the two together.
    buFinish = Chrome.FooterButton("&Finish", mrNone, Bounds(202, 7, 66, 26));
    buFinish->SetDefault(true);
    buFinish->SetVisible(false);
    buFinish->OnClick = Method(this, &TfmExport::buFinishClick);
    buCancel = Chrome.FooterButton("Ca&ncel", mrCancel, Bounds(286, 7, 66, 26));
    buCancel->SetCancel(true);
    fmExport = this;
}

// The summary and the lines held the accounts' plain texts.
TfmExport::~TfmExport()
{
    // The pointer is cleared only if it still refers to this dialog, so destroying an older
    // instance leaves a newer one registered.
    if (fmExport == this)
        fmExport = nullptr;
    // Export wipes and clears Lines itself when it runs through; lines remain here if
    // WriteExportFile threw after they were built.
    for (std::string &Line : Lines)
        WipeString(Line);
    if (moConfirmation && moConfirmation->HandleAllocated())
        moConfirmation->SetText("");
}

void TfmExport::SetDocument(TCVStream *Value)
{
    Document = Value;
    // The document's folder, with its backslash; nothing when it has none.
    edExportFileName->SetText(Document ? ExtractFilePath(Document->FileName) : "");
}

void TfmExport::SetExportKind(bool Accounts)
{
    // Set before anything else, because Range, the page title and the summary all branch on it.
    IsEventExport = !Accounts;
    // Without a list both counts are zero, and ExportSetup chooses the range and the enabled
    // choices from that.
    const int Rows = ListView ? ListView->Items().Count() : 0;
    const int Selected = ListView ? ListView->SelCount() : 0;
    const TExportSetup Setup = ExportSetup(Accounts, Rows, Selected);
    TFcCheckList *List = Details();
    for (int I = 0; I < static_cast<int>(Setup.Columns.size()); ++I)
        List->SetItemChecked(I, Setup.Columns[static_cast<std::size_t>(I)]);
    if (!Accounts) {
        rbSelectedEventsOnly->SetEnabled(Setup.SelectedEnabled);
        rbListedEventsOnly->SetEnabled(Setup.ListedEnabled);
        (Setup.Range == TExportRange::All      ? rbAllEvents
         : Setup.Range == TExportRange::Listed ? rbListedEventsOnly
                                                : rbSelectedEventsOnly)
            ->SetChecked(true);
    } else {
        rbSelectedUserAccntsOnly->SetEnabled(Setup.SelectedEnabled);
        (Setup.Range == TExportRange::All ? rbAllUserAccnts : rbSelectedUserAccntsOnly)->SetChecked(true);
        // The file and confirmation sheets serve both kinds and were built with the event help
        // contexts 32 and 33, so an account export replaces them.
        tsExportFile->SetHelpContext(ExportHelpContext(false, xpExportFile));
        tsConfirmation->SetHelpContext(ExportHelpContext(false, xpConfirmation));
    }
    SetCaption(Caption() + Setup.CaptionSuffix);
    edExportFileName->SetText(edExportFileName->GetText() + Setup.FileName);
    PageControl->SetActivePageIndex(Setup.FirstPage);
    PageControlChange(PageControl);
}

std::vector<bool> TfmExport::CheckedColumns() const
{
    std::vector<bool> Columns;
    TFcCheckList *List = Details();
    for (int I = 0; I < List->Items().Count(); ++I)
        Columns.push_back(List->ItemChecked(I));
    return Columns;
}

// Selected is the fallback when no other choice is checked. Listed exists for events only.
TExportRange TfmExport::Range() const
{
    if (IsEventExport)
        return rbAllEvents->Checked()          ? TExportRange::All
               : rbListedEventsOnly->Checked() ? TExportRange::Listed
                                               : TExportRange::Selected;
    return rbAllUserAccnts->Checked() ? TExportRange::All : TExportRange::Selected;
}

// Also called directly after each page switch made in code, so everything that depends on the page
// is refreshed in one place.
void TfmExport::PageControlChange(TObject *)
{
    const TExportPage Current = Page();
    laTitle->SetCaption(ExportTitle(IsEventExport, Current));
    SetHelpContext(PageControl->ActivePage()->HelpContext());
    const TExportButtons Buttons = ExportButtons(Current, Details()->CheckedCount());
    buBack->SetVisible(Buttons.Back);
    buNext->SetVisible(Buttons.Next);
    buNext->SetEnabled(Buttons.NextEnabled);
    buFinish->SetVisible(Buttons.Finish);
    // The summary is rebuilt on each arrival, so changes made after going Back show up in it. The
    // file name check then decides whether Finish is enabled.
    if (Current == xpConfirmation) {
        moConfirmation->SetLines(
            ExportSummary(IsEventExport, Range(), CheckedColumns(), edExportFileName->GetText()));
        edExportFileNameChange(edExportFileName);
    }
    TWinControl *Focus = nullptr;
    switch (Current) {
    case xpEventRange:
        Focus = rbAllEvents->Checked() ? rbAllEvents : rbListedEventsOnly->Checked() ? rbListedEventsOnly
                                                                                       : rbSelectedEventsOnly;
        break;
    case xpUserAccntRange:
        Focus = rbAllUserAccnts->Checked() ? rbAllUserAccnts : rbSelectedUserAccntsOnly;
        break;
    case xpEventDetails: Focus = cklEventDetails; break;
    case xpUserAccntDetails: Focus = cklUserAccntDetails; break;
    case xpExportFile: Focus = edExportFileName; break;
    case xpConfirmation: Focus = moConfirmation; break;
    }
    // SetExportKind can get here before the dialog is on screen, so focus moves only to a control
    // able to take it.
    if (Focus && Focus->CanFocus())
        Focus->SetFocus();
}

void TfmExport::buNextClick(TObject *)
{
    const TExportPage Target = ExportNextPage(Page());
    // Each page remembers the page that led to it. Subtracting one from the index would not do for
    // Back: the file sheet follows the account details sheet, yet an event export reaches it from
    // its own pages.
    FCameFrom[Target] = Page();
    PageControl->SetActivePageIndex(Target);
    PageControlChange(PageControl);
}

void TfmExport::buBackClick(TObject *)
{
    PageControl->SetActivePageIndex(FCameFrom[Page()]);
    PageControlChange(PageControl);
}

// Reapplies the page's Next rule with the new number of checked columns; button visibility depends
// on the page and is left as it is.
void TfmExport::DetailsChange(TObject *, int, TCheckBoxState)
{
    buNext->SetEnabled(ExportButtons(Page(), Details()->CheckedCount()).NextEnabled);
}

void TfmExport::edExportFileNameChange(TObject *) { buFinish->SetEnabled(!edExportFileName->GetText().empty()); }

void TfmExport::buBrowseClick(TObject *)
{
    TFileDialogRequest Request;
    Request.Kind = TFileDialogKind::fdSave;
    Request.Owner = AsWindowHandle(Handle());
    Request.Title = "Export File";
    Request.Filter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
    Request.DefaultExt = "csv";
    Request.FileName = edExportFileName->GetText();
    // A cancelled dialog yields no value, and the name already entered stays.
    if (std::optional<std::string> Chosen = Platform().FileDialogs().ExecuteFileDialog(Request))
        edExportFileName->SetText(*Chosen);
}

// Collects the records in range, turns them into text lines and writes them. Returns true only if
// the file was written; an exception also becomes false, so the caller has a single failure result
// to handle.
bool TfmExport::Export()
{
    try {
        const std::vector<bool> Columns = CheckedColumns();
        const TExportRange Chosen = Range();
        if (IsEventExport) {
            std::vector<const TCustomEvent *> Records;
            // All reads the document's own events, so events not shown in the list are exported
            // too.
            if (Chosen == TExportRange::All && Document && Document->Events) {
                for (const TCustomEvent *Event : *Document->Events)
                    Records.push_back(Event);
            } else if (ListView) {
                for (int I = 0; I < ListView->Items().Count(); ++I) {
                    TListItem *Row = ListView->Items().Item(I);
                    // With ten rows and three selected, Listed takes ten and Selected three. The
                    // cast is unchecked, so each row's Data must hold a TCustomEvent pointer.
                    if (Chosen == TExportRange::Listed || Row->Selected())
                        Records.push_back(static_cast<const TCustomEvent *>(Row->Data()));
                }
            }
            Lines = EventExportLines(Records, Columns);
        } else {
            std::vector<const TCustomUserAccnt *> Records;
            // Accounts are taken from the list even for All, so the list has to show every account
            // that should be exported. No list gives no records.
            for (int I = 0; ListView && I < ListView->Items().Count(); ++I) {
                TListItem *Row = ListView->Items().Item(I);
                if (Chosen == TExportRange::All || Row->Selected())
                    Records.push_back(static_cast<const TCustomUserAccnt *>(Row->Data()));
            }
            // Needs a document with a cipher, as both are dereferenced here.
            Lines = UserAccntExportLines(Records, Columns, *Document->Cipher);
        }
        const bool Written = WriteExportFile(edExportFileName->GetText(), Lines);
        // Wiped before clear, which would release the strings without overwriting their text.
        for (std::string &Line : Lines)
            WipeString(Line);
        Lines.clear();
        return Written;
    } catch (...) {
        return false;
    }
}

void TfmExport::buFinishClick(TObject *)
{
    // The dialog closes only when FinishExport returns true; otherwise it stays open with the
    // choices intact for another try.
    if (FinishExport(edExportFileName->GetText(), [this] { return Export(); }))
        SetModalResult(mrOk);
}

} // namespace corvale
