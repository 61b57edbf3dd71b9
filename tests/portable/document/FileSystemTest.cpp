// The platform's file system (POSIX natively, Win32 under Wine) behaves the
// way the document's saving and recovery rely on; so does the in-memory one
// that stands in for it in the other tests.
#include "model/FileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>

using namespace corvale;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder of its own for each test, removed afterwards.
class PlatformFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock ticks keep the folders of separate runs apart, and the counter those of tests
        // within one process, even if two tests start on the same tick.
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        Dir = fs::temp_directory_path() /
              ("corvale-fs-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Win32 refuses to delete a read-only file, so a test that ends with one would otherwise
        // leave its folder behind. The error codes keep a folder that can't be listed or removed
        // from failing the test.
        for (auto &entry : fs::directory_iterator(Dir, ec))
            Fs.SetReadOnly(entry.path().string(), false);
        fs::remove_all(Dir, ec);
    }
    std::string Path(const char *Name) const { return (Dir / Name).string(); }
    std::size_t FilesInFolder() const
    {
        // Counts the direct entries of the folder, whatever their names, so a leftover temporary
        // file shows up without the test knowing what it is called.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
    }

    fs::path Dir;
    IFileSystem &Fs = PlatformFileSystem();
};

} // namespace

TEST(FilePaths, ExtensionsAndNames)
{
    // The last dot after the folder part decides: "notes.v2.cvl" loses just ".cvl" and becomes
    // "notes.v2.~cvl". A name without a dot gets the extension appended. A drive colon ends the
    // folder part as a slash does, so "C:file.cvl" splits into "C:" and "file.cvl".
    struct Case {
        const char *path, *ext, *changed, *name, *folder;
    } cases[] = {
        {"C:\\Docs\\My.cvl", ".~cvl", "C:\\Docs\\My.~cvl", "My.cvl", "C:\\Docs\\"},
        {"C:\\Docs\\My.cvl", ".CORRUPTED.cvl", "C:\\Docs\\My.CORRUPTED.cvl", "My.cvl", "C:\\Docs\\"},
        {"/home/a/notes.v2.cvl", ".~cvl", "/home/a/notes.v2.~cvl", "notes.v2.cvl", "/home/a/"},
        // A dot in a folder name is not an extension.
        {"C:\\My.Docs\\plain", ".~cvl", "C:\\My.Docs\\plain.~cvl", "plain", "C:\\My.Docs\\"},
        {"plain.cvl", ".~cvl", "plain.~cvl", "plain.cvl", ""},
        {"C:file.cvl", ".~cvl", "C:file.~cvl", "file.cvl", "C:"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.changed) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
    }
}

TEST_F(PlatformFiles, ReplaceWritesWholeFileAndLeavesNoTemporaryBehind)
{
    std::string doc = Path("a.cvl");
    EXPECT_FALSE(Fs.FileExists(doc));
    Fs.WriteReplace(doc, Bytes{1, 2, 3});
    EXPECT_TRUE(Fs.FileExists(doc));
    EXPECT_EQ(Fs.ReadAll(doc), (Bytes{1, 2, 3}));
    Bytes big(300000);
    // Cut to a byte, i * 7 runs through all 256 values before it repeats (i = 37 gives 259, stored
    // as 3), so a shortened or altered file differs from the original.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    Fs.WriteReplace(doc, big);
    EXPECT_EQ(Fs.ReadAll(doc), big);
    // Going from 300000 bytes to none shows that no old content survives past the new end, and
    // that an empty file still exists and reads back as empty.
    Fs.WriteReplace(doc, Bytes{});
    EXPECT_EQ(Fs.ReadAll(doc), Bytes{});
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_FALSE(Fs.IsReadOnly(doc));
}

TEST_F(PlatformFiles, FailuresNameTheFile)
{
    std::string missing = (Dir / "no-such-folder" / "a.cvl").string();
    // Caught by hand because EXPECT_THROW alone would not look at the message. Just the part up to
    // ". " is compared, since the system's reason that follows differs between platforms.
    try {
        Fs.WriteReplace(missing, Bytes{1});
        ADD_FAILURE() << "writing into a missing folder succeeded";
    } catch (const EFileError &e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create file \"" + missing + "\". "), std::string::npos)
            << e.what();
    }
    try {
        Fs.ReadAll(Path("absent.cvl"));
        ADD_FAILURE() << "reading a missing file succeeded";
    } catch (const EFileError &e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + Path("absent.cvl") + "\". "),
                  std::string::npos)
            << e.what();
    }
    // Neither failure may create anything: no missing folder made on the way, no temporary file,
    // no empty "absent.cvl".
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(PlatformFiles, CopyReplacesButNotAReadOnlyTarget)
{
    std::string doc = Path("a.cvl"), rec = Path("a.~cvl");
    Fs.WriteReplace(doc, Bytes{1});
    // A missing source is reported by the return value, not by an exception, and the target is not
    // created.
    EXPECT_FALSE(Fs.CopyOver(Path("absent.cvl"), rec));
    ASSERT_TRUE(Fs.CopyOver(doc, rec));
    EXPECT_EQ(Fs.ReadAll(rec), Bytes{1});
    Fs.WriteReplace(doc, Bytes{2, 2});
    ASSERT_TRUE(Fs.CopyOver(doc, rec));
    EXPECT_EQ(Fs.ReadAll(rec), (Bytes{2, 2}));

    ASSERT_TRUE(Fs.SetReadOnly(rec, true));
    EXPECT_TRUE(Fs.IsReadOnly(rec));
    // The document gets new content first, so a copy that slipped through would show as 3 instead
    // of 2, 2.
    Fs.WriteReplace(doc, Bytes{3});
    EXPECT_FALSE(Fs.CopyOver(doc, rec));
    EXPECT_EQ(Fs.ReadAll(rec), (Bytes{2, 2}));
    ASSERT_TRUE(Fs.SetReadOnly(rec, false));
    EXPECT_FALSE(Fs.IsReadOnly(rec));
    EXPECT_TRUE(Fs.CopyOver(doc, rec));
    EXPECT_EQ(Fs.ReadAll(rec), Bytes{3});
    EXPECT_FALSE(Fs.SetReadOnly(Path("absent.cvl"), true));

    // Nor is a read-only file replaced; the temporary file goes away.
    ASSERT_TRUE(Fs.SetReadOnly(rec, true));
    // WriteReplace reports the refusal by throwing, where CopyOver returns false.
    EXPECT_THROW(Fs.WriteReplace(rec, Bytes{4}), EFileError);
    EXPECT_EQ(Fs.ReadAll(rec), Bytes{3});
    // The document and its recovery file; a third entry would be the temporary one.
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(PlatformFiles, RenameNeverReplaces)
{
    std::string a = Path("a.cvl"), b = Path("a.CORRUPTED.cvl");
    Fs.WriteReplace(a, Bytes{1});
    Fs.WriteReplace(b, Bytes{2});
    // POSIX rename() silently replaces an existing target, so this refusal has to come from the
    // file system class itself.
    EXPECT_FALSE(Fs.Rename(a, b));
    EXPECT_EQ(Fs.ReadAll(b), Bytes{2});
    std::string c = Path("a.CORRUPTED-2.cvl");
    ASSERT_TRUE(Fs.Rename(a, c));
    EXPECT_FALSE(Fs.FileExists(a));
    EXPECT_EQ(Fs.ReadAll(c), Bytes{1});
}

TEST(MemoryFiles, BehaveLikeThePlatformAndFailOnRequest)
{
    TMemoryFileSystem m;
    m.Put("a.cvl", Bytes{1});
    EXPECT_TRUE(m.CopyOver("a.cvl", "a.~cvl"));
    m.SetReadOnly("a.~cvl", true);
    EXPECT_FALSE(m.CopyOver("a.cvl", "a.~cvl"));
    // Refused because the target exists, as on the platform.
    EXPECT_FALSE(m.Rename("a.cvl", "a.~cvl"));
    m.FailReplace.insert("a.cvl");
    EXPECT_THROW(m.WriteReplace("a.cvl", Bytes{9}), EFileError);
    EXPECT_EQ(m.Get("a.cvl"), Bytes{1});
    m.FailOpen.insert("a.cvl");
    EXPECT_THROW(m.ReadAll("a.cvl"), EFileError);
    // Just the two operations that succeeded are logged. Put, the refused copy and rename, and the
    // failed write and read leave no entry, so other tests can read the log as what really reached
    // the disk.
    EXPECT_EQ(m.Log, (std::vector<std::string>{"copy a.cvl a.~cvl", "readonly a.~cvl 1"}));

    // The seam: the model's file system is the installed one while in scope.
    {
        TFileSystemScope scope(m);
        EXPECT_EQ(&FileSystem(), &m);
    }
    // Leaving the block ends the scope, which puts the platform's file system back.
    EXPECT_EQ(&FileSystem(), &PlatformFileSystem());
}
