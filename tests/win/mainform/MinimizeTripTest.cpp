// The trip to the notification area from a visible window: the icon runs the
// window's minimise handler twice then (once itself, once through the
// application's notification), so the automatic save and the lock must each
// happen once; coming back puts the focus on the password field of the
// locked list.
#include "MainFormFixture.h"

#include "controls/FcEdit.h"
#include "controls/FcPageControl.h"
#include "controls/TrayIcon.h"
#include "model/AccountCipher.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "model/UserAccnt.h"

#include <gtest/gtest.h>

namespace corvale::test {
namespace {

constexpr const char *Master = "master secret";

// The platform's files, with the writes counted.
class CountingFileSystem : public IFileSystem {
public:
    bool FileExists(const std::string &Path) override { return Real.FileExists(Path); }
    std::vector<std::uint8_t> ReadAll(const std::string &Path) override { return Real.ReadAll(Path); }
    void WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data) override
    {
        ++Writes;
        Real.WriteReplace(Path, Data);
    }
    bool CopyOver(const std::string &From, const std::string &To) override
    {
        ++Copies;
        return Real.CopyOver(From, To);
    }
    bool Rename(const std::string &From, const std::string &To) override { return Real.Rename(From, To); }
    bool SetReadOnly(const std::string &Path, bool ReadOnly) override { return Real.SetReadOnly(Path, ReadOnly); }
    bool IsReadOnly(const std::string &Path) override { return Real.IsReadOnly(Path); }

    IFileSystem &Real = PlatformFileSystem();
    int Writes = 0;
    int Copies = 0;
};

class MinimizeTripTest : public RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        Path = std::string(temp) + "corvale-minimize-test.cvl";
        RemoveFiles();
    }
    void TearDown() override
    {
        RecordedMainFormTest::TearDown();
        RemoveFiles();
    }
    void RemoveFiles()
    {
        const std::string recovery = Path.substr(0, Path.size() - 4) + ".~cvl";
        SetFileAttributesA(recovery.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(recovery.c_str());
        DeleteFileA(Path.c_str());
    }

    // A document with a master password and one account.
    void WriteDocument()
    {
        TCVStream doc;
        doc.FileName = Path;
        doc.StoreMasterPasswordHash(HashPassword(Master));
        doc.Cipher->KeyFromPassword(Master);
        TUserAccntRec rec;
        rec.Desc = "mail";
        rec.LogonID = "bob";
        rec.Password = "m41l";
        auto accnt = std::make_unique<TCustomUserAccnt>(46000);
        accnt->Encrypt(*doc.Cipher, rec);
        doc.UserAccnts->Add(std::move(accnt));
        ASSERT_TRUE(doc.SaveDocument());
        StoreDocumentName(Path);
    }

    std::string Path;
};

TEST_F(MinimizeTripTest, AVisibleWindowSavesOnceLocksOnceAndComesBackToThePassword)
{
    WriteDocument();
    AppSettings.StartupMode = 2;
    TfmMain *fm = Start();
    AppSettings.AutoSave = true; // after the settings were read
    AppSettings.LockOnMinimize = true;
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    fm->edPassword->SetText(Master);
    fm->buUnlockPasswords->Click();
    Pump();
    ASSERT_TRUE(fm->AccountListShown());
    ASSERT_TRUE(IsWindowVisible(fm->WindowHandle()));
    fm->Document()->Modified = true;

    int minimised = 0;
    const TNotifyEvent handler = fm->TrayIcon->OnMinimizeApp;
    fm->TrayIcon->OnMinimizeApp = [&](TObject *Sender) {
        ++minimised;
        handler(Sender);
    };
    CountingFileSystem files;
    {
        TFileSystemScope scope(files);
        fm->miAppHideClick(nullptr);
        Pump();
    }
    EXPECT_EQ(minimised, 2) << "the handler really runs twice";
    EXPECT_EQ(files.Writes, 1) << "saved once";
    EXPECT_EQ(files.Copies, 1) << "so the recovery copy still holds the document as it was";
    EXPECT_FALSE(fm->Document()->Modified);
    EXPECT_FALSE(fm->AccountListShown()) << "locked";
    EXPECT_FALSE(fm->Document()->Cipher->Initialized()) << "and the key wiped";
    EXPECT_TRUE(fm->MinimizedToTray());

    fm->TrayIcon->RestoreApp();
    Pump();
    EXPECT_FALSE(fm->MinimizedToTray());
    EXPECT_TRUE(IsWindowVisible(fm->WindowHandle()));
    EXPECT_FALSE(fm->AccountListShown()) << "still locked";
    EXPECT_EQ(GetFocus(), fm->edPassword->Handle());
}

} // namespace
} // namespace corvale::test
