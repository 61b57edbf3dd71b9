#pragma once
// The export wizard's rules: its setup for events or accounts, the route
// through its pages, the buttons, titles and help contexts, the summary, the
// records chosen, and the comma-separated text it writes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvale {

class TCustomEvent;
class TCustomUserAccnt;
class TAccountCipher;

enum TExportPage { xpEventRange = 0, xpEventDetails, xpUserAccntRange, xpUserAccntDetails, xpExportFile,
                   xpConfirmation };

inline constexpr int EventColumnCount = 10;
inline constexpr int UserAccntColumnCount = 8;
const std::array<const char *, EventColumnCount> &EventColumnCaptions();
const std::array<const char *, UserAccntColumnCount> &UserAccntColumnCaptions();

// The range buttons, in page order: events "Selected", "All", "Listed";
// accounts "Selected", "All".
enum class TExportRange { Selected, All, Listed };
std::string RangeCaption(bool Events, TExportRange Range);

// What SetExportKind prepares.
struct TExportSetup {
    TExportRange Range = TExportRange::Selected;
    bool SelectedEnabled = true;
    bool AllEnabled = true;
    bool ListedEnabled = true; // events only
    std::vector<bool> Columns;  // the checked columns
    std::string CaptionSuffix;  // after "Export "
    std::string FileName;       // after the document's folder
    TExportPage FirstPage = xpEventRange;
};
TExportSetup ExportSetup(bool Accounts, int RowCount, int SelectedCount);

TExportPage ExportNextPage(TExportPage Current);

struct TExportButtons {
    bool Back = false, Next = false, Finish = false, NextEnabled = false;
    friend bool operator==(const TExportButtons &, const TExportButtons &) = default;
};
TExportButtons ExportButtons(TExportPage Page, int CheckedColumns);
std::string ExportTitle(bool Events, TExportPage Page);
int ExportHelpContext(bool Events, TExportPage Page);

std::vector<std::string> ExportSummary(bool Events, TExportRange Range, const std::vector<bool> &Columns,
                                       const std::string &FileName);

// The file's lines: the checked columns' captions, then one line per record.
// Text fields are quoted, and so are the date (a date format may hold a
// comma) and the alarm link, so that every line has the header's fields.
std::vector<std::string> EventExportLines(const std::vector<const TCustomEvent *> &Events,
                                          const std::vector<bool> &Columns);
// Deciphers each account's six fields with Cipher; the deciphered texts are
// wiped once their line is built.
std::vector<std::string> UserAccntExportLines(const std::vector<const TCustomUserAccnt *> &Accnts,
                                              const std::vector<bool> &Columns, TAccountCipher &Cipher);

// Every line ended by CR LF, the whole written beside FileName and put in its
// place in one step: a failed write leaves an existing file as it was. False
// on any failure.
bool WriteExportFile(const std::string &FileName, const std::vector<std::string> &Lines);

// The texts of the finish step.
inline constexpr const char *ReplaceExportQuestion = "File already exists.\r\n\nDo you want to replace it?";
inline constexpr const char *ExportFailedText = "Export failed";
inline constexpr const char *OpenExportQuestion = "Export successful.\r\n\nOpen export file now?";
std::string OpenExportErrorText(std::intptr_t Result);

// Finish: asks before replacing an existing file, runs Export, reports a
// failure, and offers to open the written file (in Notepad when no program
// is associated with it). False when the dialog stays open (replacing was
// refused); true when it closes.
bool FinishExport(const std::string &FileName, const std::function<bool()> &Export);

} // namespace corvale
