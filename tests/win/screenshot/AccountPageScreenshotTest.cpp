// The main window's account page, locked and then unlocked, side by side:
// screenshots/accounts.png under the build directory.
#include "support/PromptRecorder.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"
#include "win/dialogkit/FramedBoxes.h"
#include "win/mainform/MainFormFixture.h"

#include "ShownWindows.h"

#include "controls/FcButton.h"
#include "controls/FcEdit.h"
#include "controls/FcPageControl.h"
#include "framework/Bitmap.h"
#include "model/AccountCipher.h"
#include "model/FileUnit.h"

#include <cstdio>

using namespace corvale;
using corvale::test::MainFormTest;

// Writes a document with three encrypted accounts into the temporary folder, names it as the one
// to open, and starts the main window on it. The account page is pictured twice, before and after
// the master password is entered, and both pictures go onto one sheet. The document has to be
// saved and the settings made before the start, and the application has to end before the file is
// deleted.
TEST_F(MainFormTest, ScreenshotOfTheAccountPageLockedAndUnlocked)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, so the file name is appended without one.
    const std::string path = std::string(temp) + "corvale-accounts-shot.cvl";
    {
        // The document exists only within this block, so the main window later works from the
        // saved file and not from this object.
        TCVStream doc;
        doc.FileName = path;
        // The stored hash and the cipher's key must come from the same password, the one entered
        // in edPassword below.
        doc.StoreMasterPasswordHash(HashPassword("shot"));
        doc.Cipher->KeyFromPassword("shot");
        const char *const names[][2] = {{"Online bank", "https://bank.example"},
                                        {"Mail", "https://mail.example"},
                                        {"Library card", ""}};
        for (const auto &name : names) {
            TUserAccntRec rec;
            rec.Desc = name[0];
            rec.Link = name[1];
            auto accnt = std::make_unique<TCustomUserAccnt>(46000.0);
            accnt->Encrypt(*doc.Cipher, rec);
            // The account is encrypted before it is moved into the list, as accnt is empty
            // afterwards.
            doc.UserAccnts->Add(std::move(accnt));
        }
        ASSERT_TRUE(doc.SaveDocument());
    }
    AppSettings.StartupMode = 2;
    StoreDocumentName(path);
    corvale::test::PromptRecorder prompts;
    corvale::test::ClassicLook look;
    TfmMain *fm = Start();
    HWND wnd = fm->WindowHandle();
    // Kept on top because the pictures are taken of the window as shown. With SWP_NOSIZE the two
    // zeros for the size are ignored.
    SetWindowPos(wnd, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    std::vector<std::unique_ptr<TBitmap>> pictures;
    pictures.push_back(corvale::test::ShownWindowImage(wnd));
    EXPECT_TRUE(corvale::test::ShowsMainWindow(*pictures.back(), *fm)) << "locked";
    // The unlock panel in its own colour, at its top left corner.
    EXPECT_TRUE(corvale::test::ShowsAt(*pictures.back(), *fm, *fm->paUnlockUserAccntList, {3, 3},
                                       fm->paUnlockUserAccntList->Color(), "the unlock panel"));
    EXPECT_EQ(corvale::test::UnframedBoxes(*fm->paUnlockUserAccntList), std::vector<std::string>{})
        << "the master password box";
    fm->edPassword->SetText("shot");
    fm->buUnlockPasswords->Click();
    Pump();
    pictures.push_back(corvale::test::ShownWindowImage(wnd));
    EXPECT_TRUE(corvale::test::ShowsMainWindow(*pictures.back(), *fm)) << "unlocked";
    EXPECT_TRUE(fm->AccountListShown());
    for (const auto &picture : pictures)
        EXPECT_TRUE(corvale::test::HasColours(*picture, 16));

    auto sheet = corvale::test::SideBySide(pictures);
    const std::string shot = corvale::test::SaveBitmapPng(*sheet, "accounts");
    ASSERT_FALSE(shot.empty());
    std::printf("screenshot: %s\n", shot.c_str());
    // The application is taken down first, so the document is deleted only after the program that
    // opened it has gone.
    app.reset();
    DeleteFileA(path.c_str());
}
