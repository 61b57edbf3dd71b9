// Saving under the faults of a disk, on the in-memory file system: each fault
// of the table in support/SaveFaults.h set up as that file system models it.
#include "DocHelpers.h"

#include "support/PromptRecorder.h"
#include "support/SaveFaults.h"

using namespace corvale;
using namespace corvale::test;

namespace {

const std::string Folder = "C:\\Docs\\";
const std::string Doc = Folder + "a.cvl";
const std::string Rec = Folder + "a.~cvl";

class SaveFaults : public DocumentTest, public testing::WithParamInterface<TSaveFaultCase> {
protected:
    void SetUp() override
    {
        Fs.Put(Doc, Files.Previous);
        Fs.Put(Rec, Files.Before);
    }

    void Inject(TSaveFault Fault)
    {
        const std::size_t used = Files.Previous.size() + Files.Before.size();
        switch (Fault) {
        case TSaveFault::None:
            break;
        case TSaveFault::DiskFull: // room for the recovery copy, not for the new document
            Fs.Capacity = used + Files.Previous.size() + 4096;
            break;
        case TSaveFault::DiskFullBeforeCopy:
            Fs.Capacity = used;
            break;
        case TSaveFault::ReadOnlyFolder:
            Fs.ReadOnlyFolders.insert(Folder);
            break;
        case TSaveFault::LockedDocument:
            Fs.Locked.insert(Doc);
            break;
        case TSaveFault::ReadOnlyRecovery:
            Fs.SetReadOnly(Rec, true);
            break;
        case TSaveFault::LockedRecovery:
            Fs.Locked.insert(Rec);
            break;
        }
    }

    TSaveFaultDocuments Files;
    PromptRecorder Prompts;
};

} // namespace

TEST_P(SaveFaults, DocumentIsOldOrNewAndTheUserIsTold)
{
    const TSaveFaultCase &c = GetParam();
    Inject(c.Fault);
    auto doc = TSaveFaultDocuments::NewDocument();
    doc->FileName = Doc;

    EXPECT_EQ(doc->SaveDocument(), c.Saved);
    EXPECT_EQ(doc->Modified, !c.Saved);
    EXPECT_EQ(Prompts.Records(), ExpectedSaveFaultPrompts(c, Doc));

    Fs.Locked.clear();
    EXPECT_EQ(Fs.Get(Doc), c.NewDocument ? Files.New : Files.Previous);
    EXPECT_EQ(Fs.Get(Rec), c.NewRecovery ? Files.Previous : Files.Before);
    std::vector<std::string> names;
    for (const auto &[path, file] : Fs.Files)
        names.push_back(path);
    EXPECT_EQ(names, (std::vector<std::string>{Doc, Rec}));

    // Once the fault is gone, the next save goes through.
    Fs.Capacity = 0;
    Fs.ReadOnlyFolders.clear();
    Fs.SetReadOnly(Rec, false);
    Prompts.Clear();
    EXPECT_TRUE(doc->SaveDocument());
    EXPECT_EQ(Fs.Get(Doc), Files.New);
    EXPECT_TRUE(Prompts.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFaults, testing::ValuesIn(SaveFaultCases));
