// The trip to the notification area from a visible window: the icon runs the
// window's minimise handler twice then (once itself, once through the
// application's notification), so the automatic save and the lock must each
// happen once; coming back puts the focus on the password field of the
// locked list, and every control where it was.
#include "MainFormFixture.h"

#include "app/EventPage.h"
#include "controls/FcButton.h"
#include "controls/FcComboBox.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcStatusBar.h"
#include "controls/FcToolbar.h"
#include "controls/FcTrayIcon.h"
#include "resources/sample/SampleDocument.h"
#include "model/AccountCipher.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "model/UserAccnt.h"

#include <gtest/gtest.h>

namespace corvale::test {
namespace {

// Sends the main window to the notification area and back, and checks what must happen once on the
// way and what must not change at all. One test writes and unlocks a document of its own, then
// counts handler runs and file writes during a single trip. The layout tests turn the place of
// every control into text before the trips and compare it after each return, while the bars are
// also held to fixed bounds. Each step is followed by a pump, since part of the work arrives as
// messages.
constexpr const char *Master = "master secret";

class MinimizeTripTest : public RecordedMainFormTest {
protected:
    // The file name is fixed, so whatever an interrupted run left behind is removed before the
    // test begins.
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        Path = std::string(temp) + "corvale-minimize-test.cvl";
        RemoveFiles();
    }
    // The base goes first because it destroys the application; files removed earlier could still
    // be in use or be written again by the close.
    void TearDown() override
    {
        RecordedMainFormTest::TearDown();
        RemoveFiles();
    }
    void RemoveFiles()
    {
        // Swaps the four characters of the extension: corvale-minimize-test.cvl gives
        // corvale-minimize-test.~cvl. The attributes are reset because a read-only file cannot be
        // deleted. When a file does not exist the calls simply fail, and their results are
        // ignored.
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
        // The cipher must have its key before the account below is encrypted with it. The hash
        // stored above is a separate step and does not key the cipher.
        doc.Cipher->KeyFromPassword(Master);
        TUserAccntRec rec;
        rec.Desc = "mail";
        rec.LogonID = "bob";
        rec.Password = "m41l";
        auto accnt = std::make_unique<TCustomUserAccnt>(46000);
        accnt->Encrypt(*doc.Cipher, rec);
        doc.UserAccnts->Add(std::move(accnt));
        // On failure this leaves only the helper, before the name is stored; the calling test
        // still goes on.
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
    // Marked by hand, so that the automatic save has something to write.
    fm->Document()->Modified = true;

    int minimised = 0;
    const TNotifyEvent handler = fm->TrayIcon->OnMinimizeApp;
    fm->TrayIcon->OnMinimizeApp = [&](TObject *Sender) {
        ++minimised;
        handler(Sender);
    };
    CountingFileSystem files;
    {
        // The counting files stand in only inside this block, so the reads and writes of the start
        // are not counted. They are declared outside it because they must outlive the scope
        // object.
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

// Every control's place below Parent, depth first, visible or not.
void CollectLayout(const TWinControl &Parent, const std::string &Path, std::vector<std::string> &Into)
{
    for (int i = 0; i < Parent.ControlCount(); ++i) {
        const TControl *c = Parent.Controls(i);
        const TRect r = c->BoundsRect();
        const std::string path = Path + "/" + std::to_string(i);
        // A line reads like "/0/2 hidden 0,25 600x300": the indexes down from the form, then place
        // and size. A control added, reordered, shown or hidden therefore changes the text as much
        // as one that moved.
        Into.push_back(path + (c->Visible() ? " " : " hidden ") + std::to_string(r.Left) + "," +
                       std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
        if (const auto *w = dynamic_cast<const TWinControl *>(c))
            CollectLayout(*w, path, Into);
    }
}
std::vector<std::string> Layout(const TfmMain &Form)
{
    std::vector<std::string> all;
    CollectLayout(Form, "", all);
    return all;
}

// The bars that a minimised window once squeezed to nothing, on the page
// shown: the status bar at its height, the tool bar a row of buttons high
// with the list below it.
void ExpectBarsInPlace(TfmMain &fm)
{
    EXPECT_EQ(fm.statusBar->Height(), 23);
    EXPECT_EQ(fm.statusBar->Top() + fm.statusBar->Height(), fm.ClientHeight());
    const bool events = fm.PageControl->ActivePage() == fm.tsEvents;
    const TControl &bar = events ? static_cast<TControl &>(*fm.EventPage().tbEvents) : *fm.tbUserAccnt;
    const TControl &list = events ? static_cast<TControl &>(*fm.EventPage().lvEvents) : *fm.lvUserAccnts;
    EXPECT_GE(bar.Height(), 25);
    // The bar starts at the top of the page and the list directly beneath it, so a bar 28 high
    // puts the list at 28.
    EXPECT_EQ(list.Top(), bar.Height());
    if (events) {
        EXPECT_GE(fm.EventPage().cbEventFilter->Height(), 20);
    }
}

TEST_F(RecordedMainFormTest, TripsToTheNotificationAreaKeepTheLayoutOfBothPages)
{
    TfmMain *fm = StartOnSample();
    // With the lock on, the first trip would bring back the password field in place of the list,
    // and the layouts could not match.
    AppSettings.LockOnMinimize = false;
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    fm->edPassword->SetText(std::string(SampleMasterPassword));
    fm->buUnlockPasswords->Click();
    Pump();
    ASSERT_TRUE(fm->AccountListShown());
    for (TFcTabSheet *sheet : {fm->tsEvents, fm->tsUserAccnts}) {
        SCOPED_TRACE(sheet->Caption());
        fm->PageControl->SetActivePage(sheet);
        Pump();
        ExpectBarsInPlace(*fm);
        // Taken once for each page and not renewed between trips, so even a shift of one pixel in
        // a single trip shows, and small shifts cannot pass by adding up slowly.
        const std::vector<std::string> before = Layout(*fm);
        for (int trip = 1; trip <= 3; ++trip) {
            SCOPED_TRACE("trip " + std::to_string(trip));
            fm->miAppHideClick(nullptr);
            Pump();
            ASSERT_TRUE(fm->MinimizedToTray());
            fm->TrayIcon->RestoreApp();
            Pump();
            ASSERT_TRUE(IsWindowVisible(fm->WindowHandle()));
            EXPECT_EQ(Layout(*fm), before);
            ExpectBarsInPlace(*fm);
        }
    }
}

TEST_F(RecordedMainFormTest, AStartInTheNotificationAreaComesBackWithItsBars)
{
    TfmMain *fm = StartInTheTrayOnSample();
    ASSERT_TRUE(fm->MinimizedToTray());
    // This window has not been on the screen before, so its bars get their first visible layout
    // from the restore itself.
    fm->TrayIcon->RestoreApp();
    Pump();
    ASSERT_TRUE(IsWindowVisible(fm->WindowHandle()));
    ExpectBarsInPlace(*fm);
}

} // namespace
} // namespace corvale::test
