/*
 * Carries out the file commands on the one document in force, which FDocument owns. New and opened
 * documents are built aside and go through PutInForce, which swaps them in and points the shared
 * EventList and GroupList at their lists. SaveIfNeeded comes before a command that would replace
 * the document, and its true means stop. Saving goes through SaveInPlace for a document with a
 * file of its own, and through SaveDocumentAs for one that needs a name. The host is told of each
 * swap and refreshes the window.
 */
#include "app/logic/DocumentCommands.h"

#include "model/AppSettings.h"
#include "model/CommonUnit.h"
#include "model/DocumentsFolder.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "platform/Platform.h"
#include "platform/StartupTrace.h"

#include <algorithm>

namespace corvale {

namespace {

// Folds the letters a to z only; other bytes, accented letters among them, must match exactly.
char FoldCase(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// Sets a flag for the life of a scope.
class TFlagScope {
public:
    TFlagScope(bool &Flag, bool Value) : FFlag(Flag) { FFlag = Value; }
    // Sets false, not the earlier value, so two scopes on one flag must not be nested.
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
};

} // namespace

// The caption shows the file name without its folder.
std::string DocumentCaption(const std::string &FileName) { return ExtractFileName(FileName) + CaptionSuffix; }

std::string OlderFormatQuestion(const std::string &FileName)
{
    return FileName + "\r\n\n"
                      "This file was created with an older version of Corvale. Once saved with the new version, "
                      "you will no longer be able to open it with the older version.\r\n\n"
                      "In order to keep a copy of the file in its original format, we recommend that you save it "
                      "in its new format under a different name or location.\r\n\n"
                      "Save this file under a different name or location?";
}

std::string SampleFileNotice()
{
    return "The sample file that is about to open contains a few sample events and one sample user account.\r\n\n"
           "The master password for the user account list in that file was originally set to 'pelmix' (without "
           "the quotes).\r\n\n"
           "For more information about the sample file, press F1 now.";
}

bool SameFileName(const std::string &A, const std::string &B)
{
    return A.size() == B.size() &&
           std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) { return FoldCase(X) == FoldCase(Y); });
}

TDocumentCommands::TDocumentCommands(IDocumentHost &Host, IDialogRunner &Dialogs)
    : AppDir(GetAppDir()), FolderExists([](const std::string &Path) { return SystemFolders().FolderExists(Path); }),
      FHost(Host), FDialogs(Dialogs)
{
}

TDocumentCommands::~TDocumentCommands()
{
    // The shared pointers are cleared only if they still point at this document's lists; another
    // document may have set them since.
    if (EventList == (FDocument ? FDocument->Events.get() : nullptr))
        EventList = nullptr;
    if (GroupList == (FDocument ? FDocument->Groups.get() : nullptr))
        GroupList = nullptr;
}

void TDocumentCommands::PutInForce(std::unique_ptr<TCVStream> Doc)
{
    // Everything that refers to the old document's events and accounts lets
    // go of them before they are freed.
    if (FDocument)
        FHost.ReleaseDocument();
    // The old document is kept alive until both shared pointers have moved to the new lists, so
    // they do not point at freed memory in between. The host hears of the new document last, when
    // everything is in place.
    std::unique_ptr<TCVStream> Old = std::move(FDocument);
    FDocument = std::move(Doc);
    EventList = FDocument->Events.get();
    GroupList = FDocument->Groups.get();
    Old.reset();
    FHost.DocumentInForce(*FDocument);
}

void TDocumentCommands::UpdateCaption()
{
    if (FDocument)
        FHost.SetCaption(DocumentCaption(FDocument->FileName));
}

bool TDocumentCommands::NewDocument()
{
    auto Doc = std::make_unique<TCVStream>();
    // Name and flag are set before PutInForce, since the host is handed the document there.
    Doc->Untitled = true;
    Doc->FileName = UntitledName;
    PutInForce(std::move(Doc));
    FHost.ShowEventsPage();
    FHost.ResetEventFilter(true);
    FHost.DayRefresh(false);
    FHost.ShowUserAccntList(true);
    FHost.EnableLockCommands(false);
    UpdateCaption();
    return true;
}

bool TDocumentCommands::OpenDocument(const std::string &FileName)
{
    // Read and questioned aside: until both questions are settled the window
    // keeps showing (and the timer keeps working on) the document in force.
    auto Doc = std::make_unique<TCVStream>();
    Doc->FileName = FileName;
    // Until PutInForce, each early return just drops Doc and leaves the document in force
    // untouched.
    if (!Doc->LoadDocument())
        return false;
    StartupMark("document read");
    // Comes before the version check because it shortens the sample's name and marks it untitled,
    // and the version question and its save dialog use both.
    const bool Sample = CheckSampleFile(*Doc);
    if (!CheckFileVersion(*Doc))
        return false;
    PutInForce(std::move(Doc));
    FHost.ResetEventFilter(false);
    // Read just before DayRefresh, which can set Modified while it moves events on.
    const bool WasModified = FDocument->Modified;
    FHost.DayRefresh(false);
    // The sample is written once, on a fixed day, and its events roll on to
    // their coming occurrences at every opening, as they will again the next
    // time from the same file: that is no change of the user's to save (once
    // saved under a name of the user's, the document is no longer the sample).
    if (Sample && FDocument->Untitled)
        FDocument->Modified = WasModified;
    StartupMark("event list filled");
    // The accounts of a document with a password stay hidden at opening, and the lock commands are
    // enabled for it instead.
    FHost.ShowUserAccntList(!FDocument->HasPassword);
    StartupMark("account list filled");
    FHost.EnableLockCommands(FDocument->HasPassword);
    UpdateCaption();
    return true;
}

std::string TDocumentCommands::ExistingDocumentsDir() const
{
    // A folder that was removed counts as not set, so the dialogs get an empty initial folder.
    return !DocumentsDir.empty() && FolderExists(DocumentsDir) ? DocumentsDir : std::string();
}

std::string TDocumentCommands::OpenDialogFolder(const TCVStream *Doc) const
{
    // A document with a file of its own suggests its folder, unless that folder is gone; an
    // untitled one falls back to the documents folder.
    if (Doc && !Doc->Untitled) {
        const std::string Folder = ExtractFilePath(Doc->FileName);
        if (!Folder.empty() && FolderExists(Folder))
            return Folder;
    }
    return ExistingDocumentsDir();
}

std::string TDocumentCommands::SaveDialogFolder(const TCVStream &Doc) const
{
    return Doc.Untitled ? ExistingDocumentsDir() : ExtractFilePath(Doc.FileName);
}

bool TDocumentCommands::OpenDocumentDialog()
{
    TFileDialogRequest Request;
    Request.Kind = TFileDialogKind::fdOpen;
    Request.Owner = FHost.Window();
    Request.Filter = DocumentFilter;
    Request.DefaultExt = DocumentExt;
    Request.InitialDir = OpenDialogFolder(FDocument.get());
    Request.Options = ofFileMustExist | ofNoReadOnlyReturn;
    const std::optional<std::string> Chosen = Platform().FileDialogs().ExecuteFileDialog(Request);
    if (!Chosen)
        return false;
    return OpenDocument(*Chosen);
}

bool TDocumentCommands::SaveDocumentAs(bool Copy) { return FDocument && SaveDocumentAs(*FDocument, Copy); }

bool TDocumentCommands::SaveDocumentAs(TCVStream &Doc, bool Copy)
{
    // Both flags stay set until the method returns, through the dialog and the save itself, and
    // are cleared on each way out.
    TFlagScope Open(FSaveDialogOpen, true);
    TFlagScope AsCopy(FSaveCopyDialog, Copy);
    TFileDialogRequest Request;
    Request.Kind = TFileDialogKind::fdSave;
    Request.Owner = FHost.Window();
    Request.Filter = DocumentFilter;
    Request.DefaultExt = DocumentExt;
    Request.InitialDir = SaveDialogFolder(Doc);
    Request.FileName = ExtractFileName(Doc.FileName);
    Request.Options = ofOverwritePrompt | ofPathMustExist;
    // Noted before saving, because a copy must leave the document's own state as it was.
    const bool WasModified = Doc.Modified;
    const bool WasUntitled = Doc.Untitled;
    if (Copy) {
        Request.Title = "Save Copy As";
        Request.FileName = "Copy of " + Request.FileName;
    }
    const std::optional<std::string> Chosen = Platform().FileDialogs().ExecuteFileDialog(Request);
    if (!Chosen)
        return false;
    const std::string Previous = Doc.FileName;
    // SaveDocument takes no name, so the chosen one has to be in the document before the call and
    // is put back below if it must not stay.
    Doc.FileName = *Chosen;
    const bool Saved = Doc.SaveDocument();
    if (Saved && !Copy) {
        // CheckFileVersion saves a document that is not yet in force; its caption is set later, by
        // OpenDocument.
        if (&Doc == FDocument.get())
            UpdateCaption();
    } else {
        // Reached when saving failed and after a copy, even a successful one. The old name returns
        // in both cases; after a copy Modified and Untitled return too, so changes not yet saved
        // to the document's own file still count as unsaved.
        Doc.FileName = Previous;
        if (Copy) {
            Doc.Modified = WasModified;
            Doc.Untitled = WasUntitled;
        }
    }
    return Saved;
}

// Needs a document in force; the callers check FDocument first.
bool TDocumentCommands::SaveInPlace() { return FDocument->SaveDocument(); }

void TDocumentCommands::AutoSave()
{
    // An untitled document has no file of its own yet, so it is left for the user to save by name.
    if (!AppSettings.AutoSave || !FDocument || !FDocument->Modified || FDocument->Untitled)
        return;
    // A folder that is missing, as on a removed drive, skips the save and leaves Modified set.
    const std::string Folder = ExtractFilePath(FDocument->FileName);
    if (Folder.empty() || !FolderExists(Folder))
        return;
    // A failed save keeps the document modified, so the next call tries again.
    FDocument->Modified = !SaveInPlace();
}

std::int32_t TDocumentCommands::QuerySaveChanges()
{
    return MessageDialog("Save changes to " + FDocument->FileName + "?", TMessageKind::mtConfirmation,
                         mbYesNoCancel, 0, FHost.Owner());
}

// True means the caller must stop: the user cancelled, or a save was wanted and did not succeed.
// False means go on: nothing to save, saved, or the user chose No.
bool TDocumentCommands::SaveIfNeeded()
{
    if (!FDocument || !FDocument->Modified)
        return false;
    // With automatic saving on, a document that has a file is saved without a question.
    if (AppSettings.AutoSave && !FDocument->Untitled)
        return !SaveInPlace();
    switch (QuerySaveChanges()) {
    case mrYes:
        return !(FDocument->Untitled ? SaveDocumentAs(false) : SaveInPlace());
    case mrNo:
        return false;
    // Whatever is neither Yes nor No counts as Cancel, so changes are not lost by closing the
    // question.
    default:
        return true;
    }
}

bool TDocumentCommands::CheckSampleFile(TCVStream &Doc)
{
    if (!SameFileName(Doc.FileName, AppDir + SampleFileName))
        return false;
    // Without its folder and marked untitled, the sample is not saved in place: saving asks for a
    // name and starts in the documents folder.
    Doc.FileName = SampleFileName;
    Doc.Untitled = true;
    FHost.PrepareDialogs();
    MessageDialog(SampleFileNotice(), TMessageKind::mtInformation, mbOKOnly, SampleFileHelpContext,
                  FHost.Owner());
    return true;
}

bool TDocumentCommands::CheckFileVersion(TCVStream &Doc)
{
    if (Doc.Signature == FileSignature)
        return true;
    FHost.PrepareDialogs();
    switch (MessageDialog(OlderFormatQuestion(Doc.FileName), TMessageKind::mtConfirmation, mbYesNoCancel, 0,
                          FHost.Owner())) {
    case mrYes:
        // Cancelling the save dialog or failing to save also gives up the opening, not just the
        // save.
        return SaveDocumentAs(Doc, false);
    case mrNo:
        // Opened as it is; the older file stays unchanged until the document is next saved.
        return true;
    default:
        return false;
    }
}

void TDocumentCommands::FileNew()
{
    if (!SaveIfNeeded())
        NewDocument();
}

void TDocumentCommands::FileOpen()
{
    if (!SaveIfNeeded())
        OpenDocumentDialog();
}

void TDocumentCommands::FileSave()
{
    if (!FDocument)
        return;
    if (FDocument->Untitled)
        SaveDocumentAs(false);
    else
        SaveInPlace();
}

void TDocumentCommands::FileSaveCopyAs()
{
    // The document's own changes are settled first. Answering No still goes on to the copy, while
    // Cancel ends the command.
    if (!SaveIfNeeded())
        SaveDocumentAs(true);
}

void TDocumentCommands::FileInfo()
{
    if (!FDocument)
        return;
    TFileInfo Info;
    Info.FileName = FDocument->FileName;
    Info.PendingChanges = FDocument->Modified;
    Info.EventCount = static_cast<std::size_t>(FDocument->Events->Count());
    // Once there is an account view it gives the count, because TakeAccountsForRows moves accounts
    // out of the document's list into rows.
    Info.AccountCount = FDocument->AccntView ? FDocument->AccntView->AccntCount() : FDocument->UserAccnts->Count();
    FDialogs.ShowFileInfo(Info);
}

} // namespace corvale
