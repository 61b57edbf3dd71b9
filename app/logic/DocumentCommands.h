#pragma once
// The main window's document without its window: the one document in force,
// and New, Open, Save, Save As, Save Copy As, automatic saving, the question
// before a changed document is dropped, the older-format question, the
// sample-document notice and the caption. A document being opened is read and
// questioned aside; the window lets go of the old one and takes the new one
// only once the opening has succeeded, so that a timer tick inside one of the
// questions still finds the rows, the alarm list and the document in step.
#include "app/logic/DialogRunner.h"
#include "model/Prompts.h"
#include "platform/Handles.h"

#include <functional>
#include <memory>
#include <string>

namespace corvale {

class TCVStream;

inline constexpr const char *DocumentFilter = "Corvale files (*.cvl)|*.cvl|All files (*.*)|*.*";
inline constexpr const char *DocumentExt = "cvl";
inline constexpr const char *UntitledName = "Untitled";
inline constexpr const char *SampleFileName = "Sample.cvl";
inline constexpr const char *CaptionSuffix = " - Corvale 2";
inline constexpr int SampleFileHelpContext = 180;

// The rest of the main window, as the document commands reach it.
class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;
    virtual TPromptOwner Owner() const = 0;
    virtual TWindowHandle Window() const = 0;
    // Before the document in force is freed: the event rows, the alarm list,
    // the next event and the account rows (which free the accounts they
    // hold) let go of it.
    virtual void ReleaseDocument() = 0;
    // Document is now in force: the event page and the timer work on it.
    virtual void DocumentInForce(TCVStream &Document) = 0;
    virtual void ShowEventsPage() = 0;
    // Selects "[All Events]" (a new document) or the stored fixed entry,
    // then the group entries.
    virtual void ResetEventFilter(bool AllEvents) = 0;
    virtual void DayRefresh(bool IncludeTimed) = 0;
    virtual void ShowUserAccntList(bool Show) = 0;
    // The lock commands follow the master password.
    virtual void EnableLockCommands(bool HasPassword) = 0;
    virtual void SetCaption(const std::string &Caption) = 0;
    // Before the opening asks a question of its own (the sample notice, the
    // older-format question): what the dialogs it may lead to need, the file
    // dialogs and help, is set up.
    virtual void PrepareDialogs() = 0;
};

// The caption for a document's file name.
std::string DocumentCaption(const std::string &FileName);
// The older-format question for a file.
std::string OlderFormatQuestion(const std::string &FileName);
// The sample document's notice.
std::string SampleFileNotice();
// Equal file names, ignoring case.
bool SameFileName(const std::string &A, const std::string &B);

class TDocumentCommands {
public:
    TDocumentCommands(IDocumentHost &Host, IDialogRunner &Dialogs);
    ~TDocumentCommands();
    TDocumentCommands(const TDocumentCommands &) = delete;
    TDocumentCommands &operator=(const TDocumentCommands &) = delete;

    // The document in force; none before the first one.
    TCVStream *Document() const { return FDocument.get(); }

    // Where the program file lies (with its trailing separator): the sample
    // document is the one there. Whether a folder exists. Both replaceable
    // for tests.
    std::string AppDir;
    std::function<bool(const std::string &)> FolderExists;

    bool NewDocument();
    // Reads FileName and, when it opens and its questions are settled, puts
    // it in force; otherwise the document in force stays as it was.
    bool OpenDocument(const std::string &FileName);
    bool OpenDocumentDialog();
    bool SaveDocumentAs(bool Copy);
    void AutoSave();
    // True when the user cancelled (or the save failed).
    bool SaveIfNeeded();
    std::int32_t QuerySaveChanges();
    void UpdateCaption();

    // The "&File" menu.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs() { SaveDocumentAs(false); }
    void FileSaveCopyAs();
    void FileInfo();

    // The save dialog is open; as Save As (not Save Copy As), which refuses
    // closing the main window.
    bool SaveDialogOpen() const { return FSaveDialogOpen; }
    bool SaveAsDialogOpen() const { return FSaveDialogOpen && !FSaveCopyDialog; }

    // For a document not (yet) in force too.
    bool SaveDocumentAs(TCVStream &Doc, bool Copy);
    // Whether Doc is the sample beside the program (then named and noticed).
    bool CheckSampleFile(TCVStream &Doc);
    bool CheckFileVersion(TCVStream &Doc);
    // The first folder of the dialogs for Doc.
    std::string OpenDialogFolder(const TCVStream *Doc) const;
    std::string SaveDialogFolder(const TCVStream &Doc) const;

private:
    IDocumentHost &FHost;
    IDialogRunner &FDialogs;
    std::unique_ptr<TCVStream> FDocument;
    bool FSaveDialogOpen = false;
    bool FSaveCopyDialog = false;

    void PutInForce(std::unique_ptr<TCVStream> Doc);
    bool SaveInPlace();
    std::string ExistingDocumentsDir() const;
};

} // namespace corvale
