/*
 * Carries an export from its default choices to a written file, for either events or user
 * accounts. ExportSetup picks the starting range, columns and page, ExportNextPage and
 * ExportButtons drive the paging, and ExportSummary words the choices for review. The summary and
 * both line builders share JoinChecked and the caption arrays, so a position must mean the same
 * field in the captions, the checked flags and the record values. FinishExport takes the export
 * itself as a callback and handles the questions around it.
 */
#include "app/dialogs/logic/ExportWizard.h"

#include "model/AccountCipher.h"
#include "model/AppSettings.h"
#include "model/CommonUnit.h"
#include "model/DateFormat.h"
#include "model/EventUnit.h"
#include "model/FileSystem.h"
#include "model/Prompts.h"
#include "model/UserAccnt.h"
#include "platform/Platform.h"

namespace corvale {

namespace {

// Walks both lists in step and stops at the shorter one, so a missing flag counts as unchecked.
// Values {a, b, c} with flags {false, true, true} and separator "," give "b,c".
std::string JoinChecked(const std::vector<std::string> &Values, const std::vector<bool> &Columns,
                        const char *Separator)
{
    std::string Line;
    // Tracks whether a value was taken rather than testing I, since the first column may be
    // unchecked; an empty first value still gets its separator.
    bool First = true;
    for (std::size_t I = 0; I < Values.size() && I < Columns.size(); ++I) {
        if (!Columns[I])
            continue;
        if (!First)
            Line += Separator;
        Line += Values[I];
        First = false;
    }
    return Line;
}

template <std::size_t N> std::vector<std::string> Captions(const std::array<const char *, N> &Items)
{
    return {Items.begin(), Items.end()};
}

const char *LinkActionText(std::uint8_t Action)
{
    switch (Action) {
    case ooNothing: return "Do nothing";
    case ooCopyLogonID: return "Copy logon ID to clipboard";
    case ooCopyPassword: return "Copy password to clipboard";
    case ooCopyNotes: return "Copy notes to clipboard";
    // Any other value gives an empty field, which keeps the later columns in place.
    default: return "";
    }
}

} // namespace

const std::array<const char *, EventColumnCount> &EventColumnCaptions()
{
    static const std::array<const char *, EventColumnCount> Items = {
        "Event name", "Event date", "Event time", "Days notice", "Days left",
        "Frequency",  "Auto-clear", "Alarm time", "Alarm link",  "Event notes"};
    return Items;
}

const std::array<const char *, UserAccntColumnCount> &UserAccntColumnCaptions()
{
    static const std::array<const char *, UserAccntColumnCount> Items = {
        "Description", "Login ID", "Password", "Last time used", "Link", "Link action", "Hot key mask", "Notes"};
    return Items;
}

std::string RangeCaption(bool Events, TExportRange Range)
{
    if (Events) {
        switch (Range) {
        case TExportRange::Selected: return "Selected events only";
        case TExportRange::All: return "All events";
        case TExportRange::Listed: return "Listed events only";
        }
    }
    return Range == TExportRange::All ? "All user accounts" : "Selected user accounts only";
}

TExportSetup ExportSetup(bool Accounts, int RowCount, int SelectedCount)
{
    TExportSetup S;
    if (!Accounts) {
        // In EventColumnCaptions order: Days left and Auto-clear start unchecked.
        S.Columns = {true, true, true, true, false, true, false, true, true, true};
        // With no rows, All is the one range left enabled; with rows but no selection, Listed
        // becomes the default and All stays available.
        if (RowCount <= 0) {
            S.Range = TExportRange::All;
            S.SelectedEnabled = S.ListedEnabled = false;
        } else if (SelectedCount <= 0) {
            S.Range = TExportRange::Listed;
            S.SelectedEnabled = false;
        }
        S.CaptionSuffix = "Events";
        S.FileName = "Events.csv";
        S.FirstPage = xpEventRange;
    } else {
        // In UserAccntColumnCaptions order: Last time used, Link action and Hot key mask start
        // unchecked. RowCount plays no part for accounts.
        S.Columns = {true, true, true, false, true, false, false, true};
        S.ListedEnabled = false;
        if (SelectedCount <= 0) {
            S.Range = TExportRange::All;
            S.SelectedEnabled = false;
        }
        S.CaptionSuffix = "User Accounts";
        S.FileName = "UserAccnts.csv";
        S.FirstPage = xpUserAccntRange;
    }
    return S;
}

TExportPage ExportNextPage(TExportPage Current)
{
    // Steps over the two account pages that lie between in the enum, from 1 to 4. Account details
    // need no such case, as 3 + 1 is already the file page.
    if (Current == xpEventDetails)
        return xpExportFile;
    return Current >= xpConfirmation ? xpConfirmation : static_cast<TExportPage>(Current + 1);
}

TExportButtons ExportButtons(TExportPage Page, int CheckedColumns)
{
    TExportButtons B;
    B.Finish = Page == xpConfirmation;
    B.Next = !B.Finish;
    B.Back = Page != xpEventRange && Page != xpUserAccntRange;
    const bool Details = Page == xpEventDetails || Page == xpUserAccntDetails;
    // A details page with no checked column holds Next back, so the route can't go on to a file
    // without fields.
    B.NextEnabled = B.Next && (!Details || CheckedColumns > 0);
    return B;
}

std::string ExportTitle(bool Events, TExportPage Page)
{
    // Indexed by the page value, so the order must follow TExportPage.
    static const char *const Hints[] = {"Range", "Details", "Range", "Details", "File", "Confirmation"};
    return std::string(Events ? "Event Export " : "User Account Export ") + Hints[Page];
}

int ExportHelpContext(bool Events, TExportPage Page)
{
    static const int Contexts[] = {30, 31, 50, 51, 32, 33};
    const int Context = Contexts[Page];
    // Both routes share the file and confirmation pages, so accounts shift them by 20: 32 becomes
    // 52 and 33 becomes 53. The account range and details pages already have their own numbers.
    return !Events && Page >= xpExportFile ? Context + 20 : Context;
}

std::vector<std::string> ExportSummary(bool Events, TExportRange Range, const std::vector<bool> &Columns,
                                       const std::string &FileName)
{
    const std::vector<std::string> Names =
        Events ? Captions(EventColumnCaptions()) : Captions(UserAccntColumnCaptions());
    return {"Please review your entries and click Finish to complete the export, or Back to make any corrections.",
            "",
            std::string(Events ? "Event Range: " : "User Account Range: ") + RangeCaption(Events, Range),
            "",
            std::string(Events ? "Event Details: " : "User Account Details: ") + JoinChecked(Names, Columns, ", "),
            "",
            "Export File: " + FileName};
}

std::vector<std::string> EventExportLines(const std::vector<const TCustomEvent *> &Events,
                                          const std::vector<bool> &Columns)
{
    std::vector<std::string> Lines{JoinChecked(Captions(EventColumnCaptions()), Columns, ",")};
    for (const TCustomEvent *E : Events) {
        // One value per caption, in caption order; a field added or moved here needs the same
        // change in EventColumnCaptions, or the values drift from their header.
        const std::vector<std::string> Values = {
            QuoteCsv(E->GetDisplayName()),
            QuoteCsv(E->GetDateStr()),
            E->GetTimeStr(),
            E->GetDaysNoticeStr(),
            QuoteCsv(E->GetDaysLeftStr()),
            QuoteCsv(E->GetFrequencyStr()),
            E->GetAutoClearStr(),
            E->GetAlarmTimeStr(),
            QuoteCsv(E->AlarmShortcut),
            QuoteCsv(E->Notes),
        };
        Lines.push_back(JoinChecked(Values, Columns, ","));
    }
    return Lines;
}

std::vector<std::string> UserAccntExportLines(const std::vector<const TCustomUserAccnt *> &Accnts,
                                              const std::vector<bool> &Columns, TAccountCipher &Cipher)
{
    std::vector<std::string> Lines{JoinChecked(Captions(UserAccntColumnCaptions()), Columns, ",")};
    for (const TCustomUserAccnt *A : Accnts) {
        TUserAccntRec Rec;
        A->Decrypt(Cipher, Rec, true);
        // Not const, because these quoted copies are wiped in place below, which must wait until
        // JoinChecked has read them.
        std::vector<std::string> Values = {
            QuoteCsv(Rec.Desc.View()), QuoteCsv(Rec.LogonID.View()), QuoteCsv(Rec.Password.View()),
            QuoteCsv(A->GetDateStr()), QuoteCsv(Rec.Link.View()),    LinkActionText(A->OnOpenLink),
            QuoteCsv(Rec.Mask.View()), QuoteCsv(Rec.Notes.View()),
        };
        Lines.push_back(JoinChecked(Values, Columns, ","));
        for (std::string &Value : Values)
            WipeString(Value);
    }
    return Lines;
}

bool WriteExportFile(const std::string &FileName, const std::vector<std::string> &Lines)
{
    try {
        std::string Text;
        for (const std::string &Line : Lines)
            Text += Line + "\r\n";
        std::vector<std::uint8_t> Bytes(Text.begin(), Text.end());
        // Bytes now holds the whole text, so the string can be wiped before the write starts.
        WipeString(Text);
        FileSystem().WriteReplace(FileName, Bytes);
        std::fill(Bytes.begin(), Bytes.end(), 0);
        return true;
    } catch (...) {
        return false;
    }
}

std::string OpenExportErrorText(std::intptr_t Result)
{
    return "Error #" + std::to_string(Result) + " opening export file.";
}

bool FinishExport(const std::string &FileName, const std::function<bool()> &Export)
{
    // Asked before Export runs, so a refusal leaves the existing file untouched; any answer but
    // Yes counts as a refusal.
    if (FileSystem().FileExists(FileName) &&
        MessageDialog(ReplaceExportQuestion, TMessageKind::mtConfirmation, mbYesNo, 0, nullptr) != mrYes)
        return false;
    if (!Export()) {
        MessageDialog(ExportFailedText, TMessageKind::mtError, mbOKOnly, 0, nullptr);
        // The result tells whether the dialog closes, so a failed export, once reported, also
        // returns true.
        return true;
    }
    if (MessageDialog(OpenExportQuestion, TMessageKind::mtInformation, mbYesNo, 0, nullptr) == mrYes) {
        IShell &Shell = Platform().Shell();
        std::intptr_t Result = Shell.Execute(NoWindow, "open", FileName, "", "", swShowMaximized);
        constexpr std::intptr_t NoAssociation = 31; // SE_ERR_NOASSOC
        // The second result replaces the first, so the check below judges the launch of Notepad
        // and not the missing association.
        if (Result == NoAssociation)
            Result = Shell.Execute(NoWindow, "open", "notepad.exe", FileName, "", swShowMaximized);
        if (!ShellSucceeded(Result))
            MessageDialog(OpenExportErrorText(Result), TMessageKind::mtError, mbOKOnly, 0, nullptr);
    }
    return true;
}

} // namespace corvale
