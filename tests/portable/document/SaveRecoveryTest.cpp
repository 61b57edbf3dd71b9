// Saving with its recovery copy, the recovery dialogue and the open loop: what
// reaches the disk, in which order, and what the user is told and asked.
#include "DocHelpers.h"

#include "support/PromptRecorder.h"

#include <atomic>
#include <chrono>
#include <filesystem>

using namespace corvale;
using namespace corvale::test;

namespace {

using Log = std::vector<std::string>;
using M = RecordedPrompt;
constexpr auto Info = TMessageKind::mtInformation;
constexpr auto Error = TMessageKind::mtError;
constexpr auto Warning = TMessageKind::mtWarning;
constexpr auto Confirm = TMessageKind::mtConfirmation;

// The recovery and damaged names are the document's name with its extension changed to ".~cvl" and
// ".CORRUPTED.cvl".
const std::string Doc = "C:\\Docs\\a.cvl";
const std::string Rec = "C:\\Docs\\a.~cvl";
const std::string Cor = "C:\\Docs\\a.CORRUPTED.cvl";

// Prompts are compared character for character, so the mixed "\r\n\n" breaks here and below must
// match the program's text exactly.
const std::string Question =
    "File (a.cvl) appears to be corrupted!\r\n\nRecovery file (a.~cvl) is available to "
    "restore\r\n(not including last session changes).\r\n\nRestore recovery file "
    "(recommended)?";
const std::string Aborted =
    "Recovery process aborted.\r\n\nTo help prevent accidental damage to the recovery "
    "file\r\n(a.~cvl), that file's read-only attribute has been set.";
// The default fits a folder without earlier damaged files; otherwise the caller passes the
// numbered name it expects.
std::string Restored(const std::string &CorruptedName = "a.CORRUPTED.cvl")
{
    return "Recovery file restored successfully.\r\n\n  - 'a.cvl' renamed as '" + CorruptedName +
           "'.\r\n  - 'a.~cvl' restored as 'a.cvl'.";
}
const std::string DataIntegrity =
    "Data integrity error detected!\r\n\nPlease report this error to Velquor Support <support@velquor.com>.";

// Starts with the same "cv20" tag as a good file, so the damage lies in the data behind the tag.
const Bytes Garbage = {'c', 'v', '2', '0', 9, 9, 9, 9};

// Prompts plays the user: Answer queues the replies in the order the questions will come, and
// Records or Texts returns what was shown. Fs is the in-memory disk, whose log and injected
// failures last for the whole test.
class SaveAndRecovery : public DocumentTest {
protected:
    // A good file: one event named Name.
    Bytes GoodFile(const std::string &Name)
    {
        // Made by the real save, so the bytes are what the program itself writes. The scratch file
        // and its log entry stay in Fs, so a test that compares the log must clear it after
        // calling this.
        TCVStream d;
        AddEvent(d, [&](TCustomEvent &e) { e.Name = Name; });
        d.FileName = "C:\\Docs\\scratch.cvl";
        EXPECT_TRUE(d.SaveDocument());
        return Fs.Get(d.FileName);
    }

    PromptRecorder Prompts;
};

} // namespace

TEST_F(SaveAndRecovery, FirstSaveMakesNoRecoveryCopyAndLaterSavesDo)
{
    TCVStream doc;
    doc.FileName = Doc;
    doc.Modified = true;
    doc.Untitled = true;
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(doc.Untitled);
    // No copy is logged, as there was no earlier file to keep.
    EXPECT_EQ(Fs.Log, Log{"replace " + Doc});
    EXPECT_TRUE(Prompts.Records().empty());
    EXPECT_FALSE(Fs.FileExists(Rec));

    Bytes first = Fs.Get(Doc);
    AddEvent(doc, [](TCustomEvent &e) { e.Name = "x"; });
    Fs.Log.clear();
    ASSERT_TRUE(doc.SaveDocument());
    // The order matters: once the document is replaced, its previous content is no longer there to
    // copy.
    EXPECT_EQ(Fs.Log, (Log{"copy " + Doc + " " + Rec, "replace " + Doc}));
    EXPECT_EQ(Fs.Get(Rec), first);
    // One event with a one-letter name adds 61 bytes, so a change to the saved event's layout
    // shows up here.
    EXPECT_EQ(Fs.Get(Doc).size(), first.size() + 61);
    EXPECT_TRUE(Prompts.Records().empty());
}

TEST_F(SaveAndRecovery, FailedRecoveryCopyOnlyWarns)
{
    TCVStream doc;
    doc.FileName = Doc;
    // Puts a document on the disk, without which the next save would have nothing to copy and
    // could not fail at it.
    ASSERT_TRUE(doc.SaveDocument());
    Fs.FailCopyTo.insert(Rec);
    doc.Modified = true;
    EXPECT_TRUE(doc.SaveDocument());
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(Prompts.Records(),
              (std::vector<M>{M::Message("Unable to create recovery file!", Warning, mbOKOnly)}));
}

TEST_F(SaveAndRecovery, FailedWriteKeepsThePreviousFileAndTheFlags)
{
    TCVStream doc;
    doc.FileName = Doc;
    ASSERT_TRUE(doc.SaveDocument());
    Bytes previous = Fs.Get(Doc);
    AddEvent(doc, [](TCustomEvent &e) { e.Name = "new"; });
    doc.Modified = true;
    doc.Untitled = true;
    // Fails the write itself, after the recovery copy has been made. That is why both files hold
    // the previous content below.
    Fs.FailReplace.insert(Doc);
    EXPECT_FALSE(doc.SaveDocument());
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(doc.Untitled);
    // The failed save must not leave the document pointing at a stream that is gone.
    EXPECT_EQ(doc.Stream, nullptr);
    EXPECT_EQ(Fs.Get(Doc), previous);
    EXPECT_EQ(Fs.Get(Rec), previous);
    EXPECT_EQ(Prompts.Records(),
              (std::vector<M>{M::Message("Unable to write file to disk!\r\n\nCannot create file \"" + Doc +
                                             "\". Access is denied",
                                         Error, mbOKOnly)}));
}

TEST_F(SaveAndRecovery, GroupTheFileCannotNameIsReportedNotWritten)
{
    // An event in group 128 (its number would read back as another group),
    // or in a group that is not the document's at all.
    for (int position : {128, 200, -1}) {
        // Each pass needs an empty disk: the pass before left its recovery file read-only, which
        // would add a warning to the prompts of this one.
        Prompts.Clear();
        Fs.Files.clear();
        TCVStream doc;
        doc.FileName = Doc;
        // Makes groups g0 to g200, so positions 128 and 200 both exist in the document; -1 selects
        // the stray group instead.
        for (int i = 0; i <= 200; ++i)
            doc.Groups->Add("g" + std::to_string(i));
        // The first save creates the document and the second its recovery copy, which the failing
        // save then protects.
        ASSERT_TRUE(doc.SaveDocument());
        ASSERT_TRUE(doc.SaveDocument());
        Bytes previous = Fs.Get(Doc);
        TEventGroup stray("Stray");
        TCustomEvent &e = AddEvent(
            doc, [&](TCustomEvent &e) { e.Group = position >= 0 ? doc.Groups->GetItem(position) : &stray; });
        doc.Modified = true;
        Fs.Log.clear();
        EXPECT_FALSE(doc.SaveDocument()) << position;
        EXPECT_TRUE(doc.Modified);
        EXPECT_EQ(Fs.Get(Doc), previous);
        // The last good copy is kept from the next save.
        EXPECT_EQ(Fs.Log, Log{"readonly " + Rec + " 1"});
        EXPECT_EQ(Prompts.Records(), (std::vector<M>{M::Message(DataIntegrity, Error, mbOKOnly)}));
        // The stray group is declared after the document and so destroyed before it. Cutting the
        // link both ways keeps the event from pointing at a dead group while the document is torn
        // down.
        e.Group->Remove(&e);
        e.Group = nullptr;
    }
}

TEST_F(SaveAndRecovery, LastOfOneHundredTwentyEightGroupsIsWritten)
{
    TCVStream doc;
    for (int i = 0; i < 128; ++i)
        doc.Groups->Add("g" + std::to_string(i));
    // With 128 groups the positions run from 0 to 127, so this is the last one the file can name,
    // just below the first one refused above.
    AddEvent(doc, [&](TCustomEvent &e) { e.Group = doc.Groups->GetItem(127); });
    doc.FileName = Doc;
    ASSERT_TRUE(doc.SaveDocument());
    bool ok = false;
    auto back = Read(Fs.Get(Doc), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->Events->GetItem(0)->Group, back->Groups->GetItem(127));
}

TEST_F(SaveAndRecovery, WithoutRecoveryFileTheUserIsOnlyTold)
{
    // No recovery file is put beside it, so there is nothing to offer and the message has just an
    // OK button.
    Fs.Put(Doc, Garbage);
    TCVStream doc;
    doc.FileName = Doc;
    EXPECT_FALSE(doc.LoadDocument());
    EXPECT_EQ(Prompts.Records(),
              (std::vector<M>{M::Message("File (a.cvl) appears to be corrupted!", Info, mbOKOnly)}));
    EXPECT_EQ(Fs.Get(Doc), Garbage);
}

TEST_F(SaveAndRecovery, DeclinedRestoreProtectsTheRecoveryFile)
{
    Bytes good = GoodFile("good");
    Fs.Put(Doc, Garbage);
    Fs.Put(Rec, good);
    TCVStream doc;
    doc.FileName = Doc;
    // No to the restore, then OK to the notice that it was aborted.
    Prompts.Answer({mrNo, mrOk});
    EXPECT_FALSE(doc.LoadDocument());
    EXPECT_EQ(Prompts.Records(),
              (std::vector<M>{M::Message(Question, Confirm, mbYesNo), M::Message(Aborted, Info, mbOKOnly)}));
    EXPECT_TRUE(Fs.IsReadOnly(Rec));

    // The next save cannot overwrite it: it warns, and saves all the same.
    Prompts.Clear();
    EXPECT_TRUE(doc.SaveDocument());
    EXPECT_EQ(Prompts.Records(),
              (std::vector<M>{M::Message("Unable to create recovery file!", Warning, mbOKOnly)}));
    EXPECT_EQ(Fs.Get(Rec), good);
    // The tag, two 32-bit zeros and a zero byte are an empty document, so the failed load left
    // nothing of the damaged file in it.
    EXPECT_EQ(Fs.Get(Doc), DocBytes().Tag("cv20").I32(0).I32(0).U8(0).Get());
}

TEST_F(SaveAndRecovery, AcceptedRestoreSetsTheDamagedFileAsideAndOpensTheCopy)
{
    Bytes good = GoodFile("good");
    Fs.Put(Doc, Garbage);
    // The copy starts out read-only, as a restore declined earlier would have left it.
    Fs.Put(Rec, good, true);
    Fs.Log.clear();
    TCVStream doc;
    doc.FileName = Doc;
    // Yes to the restore, OK to the report, yes to opening the result.
    Prompts.Answer({mrYes, mrOk, mrYes});
    ASSERT_TRUE(doc.LoadDocument());
    EXPECT_EQ(Prompts.Records(),
              (std::vector<M>{M::Message(Question, Confirm, mbYesNo), M::Message(Restored(), Info, mbOKOnly),
                              M::Message("Try opening the restored file?", Confirm, mbYesNo)}));
    // The rename comes first, because it keeps the damaged file and frees the document's name. The
    // attribute is cleared before the copy, since a Win32 file copy takes it over from its source
    // and the restored document could then not be saved.
    EXPECT_EQ(Fs.Log,
              (Log{"rename " + Doc + " " + Cor, "readonly " + Rec + " 0", "copy " + Rec + " " + Doc}));
    EXPECT_EQ(Fs.Get(Cor), Garbage);
    EXPECT_EQ(Fs.Get(Doc), good);
    EXPECT_FALSE(Fs.IsReadOnly(Doc));
    ASSERT_EQ(doc.Events->Count(), 1);
    EXPECT_EQ(doc.Events->GetItem(0)->Name, "good");
}

TEST_F(SaveAndRecovery, RestoredButNotOpened)
{
    Fs.Put(Doc, Garbage);
    Fs.Put(Rec, GoodFile("good"));
    TCVStream doc;
    doc.FileName = Doc;
    // The last answer declines to open the file. The load then returns false and the document
    // stays empty, though the restore itself has been done.
    Prompts.Answer({mrYes, mrOk, mrNo});
    EXPECT_FALSE(doc.LoadDocument());
    EXPECT_EQ(Prompts.Texts().size(), 3u);
    EXPECT_EQ(doc.Events->Count(), 0);
}

TEST_F(SaveAndRecovery, EarlierDamagedFileKeepsItsName)
{
    Fs.Put(Doc, Garbage);
    Fs.Put(Rec, GoodFile("good"));
    Fs.Put(Cor, Bytes{1});
    Fs.Put("C:\\Docs\\a.CORRUPTED-2.cvl", Bytes{2});
    TCVStream doc;
    doc.FileName = Doc;
    // Two answers are enough, because RestoreRecoveryFile called directly does not ask whether to
    // open the result; that question belongs to LoadDocument.
    Prompts.Answer({mrYes, mrOk});
    EXPECT_TRUE(doc.RestoreRecoveryFile());
    // Index 0 is the question and index 1 the report. The plain name and "-2" are taken, so "-3"
    // is the first free one.
    EXPECT_EQ(Prompts.Texts()[1], Restored("a.CORRUPTED-3.cvl"));
    EXPECT_EQ(Fs.Get(Cor), Bytes{1});
    EXPECT_EQ(Fs.Get("C:\\Docs\\a.CORRUPTED-3.cvl"), Garbage);
}

TEST_F(SaveAndRecovery, FailedRenameOrCopyLeavesTheDocumentWhereItWas)
{
    Bytes good = GoodFile("good");
    {
        Fs.Put(Doc, Garbage);
        Fs.Put(Rec, good);
        // The first step fails, so there is nothing to undo.
        Fs.FailRename.insert(Doc);
        TCVStream doc;
        doc.FileName = Doc;
        Prompts.Answer({mrYes, mrOk});
        EXPECT_FALSE(doc.RestoreRecoveryFile());
        EXPECT_EQ(Prompts.Records()[1],
                  M::Message("Unable to rename 'a.cvl' as 'a.CORRUPTED.cvl'!", Error, mbOKOnly));
        EXPECT_EQ(Fs.Get(Doc), Garbage);
        // Both halves share one disk, and a rename still failing here would keep the second half
        // from reaching its copy.
        Fs.FailRename.clear();
    }
    {
        Prompts.Clear();
        Fs.Put(Doc, Garbage);
        Fs.Put(Rec, good, true);
        // This copy comes after the rename and after the read-only attribute was cleared, so both
        // of those steps have to be taken back.
        Fs.FailCopyTo.insert(Doc);
        TCVStream doc;
        doc.FileName = Doc;
        Prompts.Answer({mrYes, mrOk});
        EXPECT_FALSE(doc.RestoreRecoveryFile());
        EXPECT_EQ(Prompts.Records()[1],
                  M::Message("Unable to restore 'a.~cvl' as 'a.cvl'!", Error, mbOKOnly));
        // The damaged file is back under the document's name, the copy
        // read-only again.
        EXPECT_EQ(Fs.Get(Doc), Garbage);
        EXPECT_FALSE(Fs.FileExists(Cor));
        EXPECT_TRUE(Fs.IsReadOnly(Rec));
    }
}

TEST_F(SaveAndRecovery, MissingFileAsksUntilTheUserGivesUp)
{
    TCVStream doc;
    doc.FileName = Doc;
    // Each yes looks for the file again and each miss asks again, so two yeses and a no make three
    // identical questions.
    Prompts.Answer({mrYes, mrYes, mrNo});
    EXPECT_FALSE(doc.LoadDocument());
    const M ask = M::Message("File not found...\r\n" + Doc + "\r\n\nTry again?", Confirm, mbYesNo);
    EXPECT_EQ(Prompts.Records(), (std::vector<M>{ask, ask, ask}));
}

TEST_F(SaveAndRecovery, DamagedRecoveryFileEndsInTheUsersHands)
{
    // The restored copy is damaged too: the dialogue starts again, with the
    // first damaged file kept under its name, until the user declines.
    Fs.Put(Doc, Garbage);
    // The right tag with a single byte after it: too short to be a document, so opening the
    // restored copy fails as well.
    Fs.Put(Rec, Bytes{'c', 'v', '2', '0', 1});
    TCVStream doc;
    doc.FileName = Doc;
    // Two full rounds of restore, OK and open, then a third round that is declined and
    // acknowledged: 3 + 3 + 2 = 8 prompts.
    Prompts.Answer({mrYes, mrOk, mrYes, mrYes, mrOk, mrYes, mrNo, mrOk});
    EXPECT_FALSE(doc.LoadDocument());
    auto texts = Prompts.Texts();
    ASSERT_EQ(texts.size(), 8u);
    // The report of the second round. The first damaged file already holds the plain name, so the
    // damaged copy is set aside as "-2".
    EXPECT_EQ(texts[4], Restored("a.CORRUPTED-2.cvl"));
    EXPECT_EQ(texts[7], Aborted);
    EXPECT_EQ(Fs.Get(Cor), Garbage);
    EXPECT_TRUE(Fs.IsReadOnly(Rec));
}

TEST_F(SaveAndRecovery, LockedFileRaisesItsOpenError)
{
    Fs.Put(Doc, GoodFile("x"));
    Fs.FailOpen.insert(Doc);
    TCVStream doc;
    doc.FileName = Doc;
    // A file that can't be opened is not taken for a damaged one. The error goes to the caller and
    // no restore is offered, which would set a good document aside.
    EXPECT_THROW(doc.LoadDocument(), EFileError);
    EXPECT_TRUE(Prompts.Records().empty());
}

TEST_F(SaveAndRecovery, FileFailingWhileReadRaisesItsErrorAndLeavesNothingRead)
{
    TCVStream big;
    for (int i = 0; i < 5000; ++i)
        AddEvent(big, [&](TCustomEvent &e) { e.Name = "event " + std::to_string(i); });
    big.FileName = Doc;
    ASSERT_TRUE(big.SaveDocument());
    // With 5000 events the middle of the file lies among them, so reading breaks off with part of
    // the document already taken in.
    Fs.FailReadAt[Doc] = Fs.Get(Doc).size() / 2;
    TCVStream doc;
    doc.FileName = Doc;
    EXPECT_THROW(doc.LoadDocument(), EFileError);
    // The events read before the failure must be gone too; a half-read document could otherwise be
    // saved over the whole one.
    ExpectEmptyDocument(doc);
    EXPECT_TRUE(Prompts.Records().empty());
}

// The same on the platform's own files (POSIX natively, Win32 under Wine).
TEST_F(SaveAndRecovery, OnDisk)
{
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() /
        ("corvale-doc-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
         std::to_string(counter++));
    fs::create_directories(dir);
    // Replaces the in-memory file system until the test ends. From here on the files are reached
    // through disk, as Fs still means the in-memory one.
    TFileSystemScope platform(PlatformFileSystem());
    IFileSystem &disk = FileSystem();
    const std::string name = (dir / "a.cvl").string();
    const std::string rec = (dir / "a.~cvl").string();

    TCVStream doc;
    doc.FileName = name;
    AddEvent(doc, [](TCustomEvent &e) { e.Name = "one"; });
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_FALSE(disk.FileExists(rec));
    Bytes first = disk.ReadAll(name);
    AddEvent(doc, [](TCustomEvent &e) { e.Name = "two"; });
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_EQ(disk.ReadAll(rec), first);

    // Damage the document, decline, then accept the restore.
    disk.WriteReplace(name, Garbage);
    TCVStream broken;
    broken.FileName = name;
    // The answers serve two loads: no and OK for the first, then yes, OK and yes for the second.
    Prompts.Answer({mrNo, mrOk, mrYes, mrOk, mrYes});
    EXPECT_FALSE(broken.LoadDocument());
    EXPECT_TRUE(disk.IsReadOnly(rec));
    TCVStream restored;
    restored.FileName = name;
    ASSERT_TRUE(restored.LoadDocument());
    // The recovery copy dates from before the second save, so it holds "one" but not "two".
    ASSERT_EQ(restored.Events->Count(), 1);
    EXPECT_EQ(restored.Events->GetItem(0)->Name, "one");
    EXPECT_EQ(disk.ReadAll((dir / "a.CORRUPTED.cvl").string()), Garbage);
    // Declining made the recovery file read-only, and the document restored from it must not
    // inherit that.
    EXPECT_FALSE(disk.IsReadOnly(name));

    std::error_code ec;
    // As in the file system tests, Win32 would not delete files that are still read-only.
    for (auto &entry : fs::directory_iterator(dir, ec))
        disk.SetReadOnly(entry.path().string(), false);
    fs::remove_all(dir, ec);
}
