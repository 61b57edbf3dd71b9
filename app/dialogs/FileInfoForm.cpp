/*
 * Shows facts about a document's file in rows of a right-aligned caption and a value. The
 * constructor lays out the rows and then widens the caption column if the font needs it, so the
 * setters find their controls in place. SetFileName splits the path for display and reads size and
 * write time from disk; the other setters put a value they are given straight into a label.
 * Nothing is refreshed later: the window shows what the last setter calls gave it.
 */
#include "app/dialogs/FileInfoForm.h"

#include "app/dialogs/logic/FileInfoRules.h"
#include "framework/Builder.h"
#include "model/FileSystem.h"

#include <windows.h>

#include <algorithm>

namespace corvale {

namespace {

constexpr int FileInfoWidth = 530;
constexpr int FileInfoHeight = 269;
constexpr int CaptionLeft = 20;
constexpr int CaptionWidth = 150;
// Works out to 20 + 150 + 8 = 178, which leaves ValueWidth 530 - 178 - 20 = 332, so values end at
// 510, with the same margin right as left.
constexpr int ValueLeft = CaptionLeft + CaptionWidth + 8;
constexpr int ValueWidth = FileInfoWidth - ValueLeft - CaptionLeft;
constexpr int FirstRow = 56;
constexpr int RowHeight = 22;

struct TFileFacts {
    std::uint64_t Size = 0;
    TDateTime WriteTime = 0;
};

// Size and last write from the file's attributes: the file is not opened,
// so a file another program holds locked still shows its information.
bool ReadFileFacts(const std::string &Path, TFileFacts &Facts)
{
    // Zeroed first; a missing path and a directory both count as failure, so a folder's attributes
    // are never shown as a document's.
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    if (!GetFileAttributesExA(Path.c_str(), GetFileExInfoStandard, &Data) ||
        (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // The file system keeps the time in UTC, so it is turned into local time before it is split
    // into date and time fields.
    FILETIME Local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&Data.ftLastWriteTime, &Local) || !FileTimeToSystemTime(&Local, &st))
        return false;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 5 give 4294967301 bytes. Facts is written only from here on, so a
    // failed call leaves it untouched.
    Facts.Size = (static_cast<std::uint64_t>(Data.nFileSizeHigh) << 32) | Data.nFileSizeLow;
    Facts.WriteTime = EncodeDate(st.wYear, st.wMonth, st.wDay) + EncodeTime(st.wHour, st.wMinute, st.wSecond);
    return true;
}

} // namespace

TPlainEdit::TPlainEdit(TComponent *AOwner) : TCustomEdit(AOwner) { SetReadOnly(true); }

void TPlainEdit::CreateParams(TCreateParams &Params)
{
    // The base class goes first, as it fills in the styles; bits cleared before that call could be
    // set again by it.
    TCustomEdit::CreateParams(Params);
    Params.Style &= ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

TfmFileInfo::TfmFileInfo(TComponent *AOwner) : TForm(AOwner)
{
    // Two calls on purpose: the loading scope inside Build ends when Build returns, and only then
    // can FitCaptions measure the captions.
    Build();
    FitCaptions();
}

void TfmFileInfo::Build()
{
    TLoadingScope loading(this);
    SetCaption("File Information");
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, FileInfoWidth, FileInfoHeight); // borderless: the client is the whole window
    SetHelpContext(FileInfoHelpContext);
    // Has to precede the rows: they are placed on paMain, which no other statement of this form
    // sets.
    Chrome.Build(*this, "File Information");
    const auto caption = [&](const char *Text, int Row) {
        return Place<TLabel>(paMain, Bounds(CaptionLeft, FirstRow + Row * RowHeight, CaptionWidth, 17),
                             [&](TLabel &l) {
                                 l.SetAutoSize(false);
                                 l.SetAlignment(taRightJustify);
                                 l.SetTransparent(true);
                                 l.SetCaption(Text);
                             });
    };
    const auto value = [&](int Row) {
        return Place<TLabel>(paMain, Bounds(ValueLeft, FirstRow + Row * RowHeight, ValueWidth, 17), [&](TLabel &l) {
            l.SetAutoSize(false);
            l.SetTransparent(true);
            // An ampersand in a value is shown as itself instead of underlining the next letter.
            l.SetShowAccelChar(false);
        });
    };
    const auto edit = [&](int Row) {
        return Place<TPlainEdit>(paMain, Bounds(ValueLeft, FirstRow + Row * RowHeight, ValueWidth, 17),
                                 [&](TPlainEdit &e) {
                                     e.SetColor(ChromeBodyColor);
                                     // A long name or folder can be wider than the box, so
                                     // SetFileName also puts the whole text into the hint.
                                     e.SetShowHint(true);
                                 });
    };
    laFileNameCaption = caption("Name:", 0);
    edFileName = edit(0);
    laFilePathCaption = caption("Location:", 1);
    edFilePath = edit(1);
    laFileSizeCaption = caption("Size:", 2);
    laFileSize = value(2);
    laLastSaveCaption = caption("Last time saved:", 3);
    laLastSave = value(3);
    laPendingChangesCaption = caption("Pending changes:", 4);
    laPendingChanges = value(4);
    laEventCntCaption = caption("Number of events:", 5);
    laEventCnt = value(5);
    laUserAccntCntCaption = caption("Number of user accounts:", 6);
    laUserAccntCnt = value(6);
    // Left comes to (530 - 75) / 2 = 227, the middle of the window. The button is both default and
    // cancel, so Enter and Escape close the window alike; there is no input to accept or discard.
    buOK = Chrome.FooterButton("&OK", mrCancel, Bounds((FileInfoWidth - 75) / 2, 8, 75, 25));
    buOK->SetDefault(true);
    buOK->SetCancel(true);
    SetActiveControl(buOK);
}

// The captions end where the values start: where the font measures wider than
// the column was drawn for, the column widens instead of cutting them off.
// Measured once loading is over, when the labels have their real font.
void TfmFileInfo::FitCaptions()
{
    // A new row must be added to both arrays, or it stays at the old column position when the
    // others move. The order within them does not matter, since each control keeps its own top.
    TLabel *const Captions[] = {laFileNameCaption,       laFilePathCaption, laFileSizeCaption, laLastSaveCaption,
                                laPendingChangesCaption, laEventCntCaption, laUserAccntCntCaption};
    TControl *const Values[] = {edFileName, edFilePath, laFileSize, laLastSave, laPendingChanges, laEventCnt, laUserAccntCnt};
    int Widest = CaptionWidth;
    for (TLabel *Caption : Captions)
        Widest = std::max(Widest, Caption->TextSize().cx);
    if (Widest > CaptionWidth) {
        // The column may grow no further than half the window, 265, so that values keep some room.
        // With a widest caption of 180, captions end at 200 and values start at 208 with width
        // 302, still ending at 510.
        const int CaptionRight = std::min(CaptionLeft + Widest, FileInfoWidth / 2);
        for (TLabel *Caption : Captions)
            Caption->SetBounds(CaptionLeft, Caption->Top(), CaptionRight - CaptionLeft, Caption->Height());
        for (TControl *Value : Values)
            Value->SetBounds(CaptionRight + 8, Value->Top(), FileInfoWidth - CaptionLeft - CaptionRight - 8,
                             Value->Height());
    }
}

void TfmFileInfo::SetFileName(const std::string &FileName)
{
    DocFileName = FileName;
    // Only used for display and for the test below, so the trailing separator is dropped; the disk
    // lookup uses the full FileName.
    std::string Folder = ExtractFilePath(FileName);
    if (!Folder.empty() && (Folder.back() == '\\' || Folder.back() == '/'))
        Folder.pop_back();
    edFileName->SetText(ExtractFileName(FileName));
    edFileName->SetHint(edFileName->GetText());
    edFilePath->SetText(Folder);
    edFilePath->SetHint(edFilePath->GetText());
    TFileFacts Facts;
    // A name without a folder is not looked up, because it would be resolved against the current
    // directory and might hit an unrelated file. Then, and when the read fails, both labels say so
    // instead of keeping values from an earlier call.
    if (!Folder.empty() && ReadFileFacts(FileName, Facts)) {
        laLastSave->SetCaption(LastSaveText(Facts.WriteTime));
        laFileSize->SetCaption(FileSizeText(Facts.Size));
    } else {
        laLastSave->SetCaption(NotAvailableText);
        laFileSize->SetCaption(NotAvailableText);
    }
}

void TfmFileInfo::SetPendingChanges(bool Pending) { laPendingChanges->SetCaption(Pending ? "Yes" : "No"); }

void TfmFileInfo::SetEventCnt(std::size_t Count) { laEventCnt->SetCaption(std::to_string(Count)); }

void TfmFileInfo::SetUserAccntCnt(std::size_t Count) { laUserAccntCnt->SetCaption(std::to_string(Count)); }

} // namespace corvale
