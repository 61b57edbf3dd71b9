// Saving through the platform's files (POSIX natively, Win32 under Wine): a
// temporary file left beside the document by a save that was cut short is
// taken up by the next save, so nothing piles up in the user's folder.
#include "model/AppSettings.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

using namespace corvale;
using namespace corvale::test;
namespace fs = std::filesystem;

namespace {

class SaveTempFile : public testing::Test {
protected:
    void SetUp() override
    {
        FileSignature = "cv20";
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        Dir = fs::temp_directory_path() /
              ("corvale-save-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        for (auto &entry : fs::directory_iterator(Dir, ec))
            PlatformFileSystem().SetReadOnly(entry.path().string(), false);
        fs::remove_all(Dir, ec);
    }
    std::string Path(const std::string &Name) const { return (Dir / Name).string(); }
    std::set<std::string> Names() const
    {
        std::set<std::string> N;
        for (auto &entry : fs::directory_iterator(Dir))
            N.insert(entry.path().filename().string());
        return N;
    }
    void Leave(const std::string &Name, std::size_t Size)
    {
        std::ofstream(Path(Name), std::ios::binary) << std::string(Size, 'x');
    }

    fs::path Dir;
    PromptRecorder Prompts;
};

TEST_F(SaveTempFile, TheNameIsTheSameForEverySaveOfAFile)
{
    EXPECT_EQ(TemporaryFileName("C:\\Docs\\a.cvl"), "C:\\Docs\\a.cvl.~tmp");
    EXPECT_NE(TemporaryFileName("C:\\Docs\\a.cvl"), TemporaryFileName("C:\\Docs\\a.~cvl"));
}

TEST_F(SaveTempFile, LeftoversOfInterruptedSavesAreTakenUp)
{
    TCVStream Doc;
    Doc.FileName = Path("a.cvl");
    ASSERT_TRUE(Doc.SaveDocument());
    const std::size_t Size = fs::file_size(Path("a.cvl"));
    // What a save killed half-way leaves: its temporary file (read-only, as
    // a copy of a read-only recovery file would be).
    Leave("a.cvl.~tmp", Size);
    PlatformFileSystem().SetReadOnly(Path("a.cvl.~tmp"), true);
    // The recovery copy is written through a temporary file too.
    Leave("a.~cvl.~tmp", Size);
    for (int i = 0; i < 3; ++i) {
        Doc.Modified = true;
        ASSERT_TRUE(Doc.SaveDocument()) << i;
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"a.cvl", "a.~cvl"}));
    EXPECT_EQ(fs::file_size(Path("a.cvl")), Size);
    TCVStream Back;
    Back.FileName = Path("a.cvl");
    EXPECT_TRUE(Back.ReadDocument());
    EXPECT_TRUE(Prompts.Records().empty());
}

TEST_F(SaveTempFile, AFailedSaveLeavesThePreviousFileAndNoTemporary)
{
    TCVStream Doc;
    Doc.FileName = Path("a.cvl");
    ASSERT_TRUE(Doc.SaveDocument());
    const std::size_t Size = fs::file_size(Path("a.cvl"));
    PlatformFileSystem().SetReadOnly(Path("a.cvl"), true);
    Doc.Modified = true;
    EXPECT_FALSE(Doc.SaveDocument());
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(fs::file_size(Path("a.cvl")), Size);
    for (const std::string &Name : Names())
        EXPECT_EQ(Name.find(".~tmp"), std::string::npos) << Name;
}

} // namespace
