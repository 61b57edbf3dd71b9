#pragma once
// Saving a document when the disk lets it down: the faults, what the user is
// told for each, and what must be on the disk afterwards. One table serves
// the in-memory file system (natively and under Wine) and the system's own
// files (under Wine), so both are held to the same outcome.
//
// Every case starts from a folder holding the document as saved last time
// ("previous": one event) and the recovery copy of the save before
// ("before": an empty document), then saves a much larger document over it.
// Whatever happens, the document on disk is whole, either the previous one or
// the new one, the recovery copy is whole, and no temporary file is left.
#include "support/PromptRecorder.h"

#include "model/FileSystem.h"
#include "model/FileUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvale::test {

enum class TSaveFault {
    None,
    // The new document does not fit; the recovery copy still does.
    DiskFull,
    // Not even the recovery copy fits.
    DiskFullBeforeCopy,
    // No file can be created in the document's folder.
    ReadOnlyFolder,
    // Another process holds the document open without sharing it.
    LockedDocument,
    // The recovery copy is read-only.
    ReadOnlyRecovery,
    // Another process holds the recovery copy open without sharing it.
    LockedRecovery,
};

struct TSaveFaultCase {
    TSaveFault Fault;
    const char *Name;
    // What the save returns.
    bool Saved;
    // "Unable to create recovery file!" comes first.
    bool RecoveryWarning;
    // The system's reason after "Unable to write file to disk!", for a save
    // that fails: its error code and its wording on Windows (Wine words
    // some of them differently).
    unsigned ReasonCode;
    const char *Reason;
    // The document on disk is the new one (else the previous one).
    bool NewDocument;
    // The recovery copy is the previous document (else the one before).
    bool NewRecovery;
};

// The system's error codes of the reasons.
inline constexpr unsigned AccessDeniedCode = 5;
inline constexpr unsigned SharingViolationCode = 32;
inline constexpr unsigned DiskFullCode = 112;

inline const TSaveFaultCase SaveFaultCases[] = {
    {TSaveFault::None, "no fault", true, false, 0, nullptr, true, true},
    {TSaveFault::DiskFull, "disk full", false, false, DiskFullCode, DiskFullReason, false, true},
    {TSaveFault::DiskFullBeforeCopy, "disk full before the recovery copy", false, true, DiskFullCode,
     DiskFullReason, false, false},
    {TSaveFault::ReadOnlyFolder, "read-only folder", false, true, AccessDeniedCode, AccessDeniedReason, false,
     false},
    {TSaveFault::LockedDocument, "document held open by another process", false, true, SharingViolationCode,
     SharingViolationReason, false, false},
    {TSaveFault::ReadOnlyRecovery, "read-only recovery copy", true, true, 0, nullptr, true, false},
    {TSaveFault::LockedRecovery, "recovery copy held open by another process", true, true, 0, nullptr, true,
     false},
};

inline void PrintTo(const TSaveFaultCase &Case, std::ostream *Out) { *Out << Case.Name; }

// The three documents of every case, as bytes and as a document to save.
struct TSaveFaultDocuments {
    std::vector<std::uint8_t> Before;   // the recovery copy's content
    std::vector<std::uint8_t> Previous; // the document's content
    std::vector<std::uint8_t> New;      // what the save writes when it succeeds

    // The new document: a few thousand events, over a hundred kilobytes.
    static std::unique_ptr<TCVStream> NewDocument()
    {
        auto doc = std::make_unique<TCVStream>();
        for (int i = 0; i < 2000; ++i)
            AddEvent(*doc, "Event number " + std::to_string(i), i);
        doc->Modified = true;
        return doc;
    }

    TSaveFaultDocuments()
    {
        TMemoryFileSystem fs;
        TFileSystemScope scope(fs);
        TCVStream before;
        Before = SaveAs(before, "before.cvl", fs);
        TCVStream previous;
        AddEvent(previous, "previous", 0);
        Previous = SaveAs(previous, "previous.cvl", fs);
        New = SaveAs(*NewDocument(), "new.cvl", fs);
    }

private:
    static void AddEvent(TCVStream &Doc, const std::string &Name, int Day)
    {
        auto e = std::make_unique<TCustomEvent>();
        e->PredefIndex = -1;
        e->EventDate = 46000 + Day % 365;
        e->AlarmTime = e->EventDate;
        e->Name = Name;
        Doc.Events->Add(e.release());
    }
    static std::vector<std::uint8_t> SaveAs(TCVStream &Doc, const std::string &Name, TMemoryFileSystem &Fs)
    {
        Doc.FileName = Name;
        EXPECT_TRUE(Doc.SaveDocument());
        return Fs.Get(Name);
    }
};

// The messages the case must have shown, for the document at Path; Reason,
// when given, is the system's own wording of the case's reason.
inline std::vector<RecordedPrompt> ExpectedSaveFaultPrompts(const TSaveFaultCase &Case, const std::string &Path,
                                                            const std::string &Reason = {})
{
    std::vector<RecordedPrompt> expected;
    if (Case.RecoveryWarning)
        expected.push_back(
            RecordedPrompt::Message("Unable to create recovery file!", TMessageKind::mtWarning, mbOKOnly));
    if (Case.Reason)
        expected.push_back(RecordedPrompt::Message("Unable to write file to disk!\r\n\nCannot create file \"" + Path +
                                                       "\". " + (Reason.empty() ? Case.Reason : Reason),
                                                   TMessageKind::mtError, mbOKOnly));
    return expected;
}

} // namespace corvale::test
