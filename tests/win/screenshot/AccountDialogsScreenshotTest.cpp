// The account editor, the master-password window and the password generator
// as the screen shows them, each on its own sheet:
// screenshots/account-editor.png, master-password.png and generator.png under
// the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include "app/dialogs/MasterPasswordForm.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

// Fills three dialogs with sample data, then shows each one, checks its picture and writes it as a
// PNG. The editor gets an account encrypted with the same cipher it is handed, so both must be set
// up before it. A table pairs each window with its chrome and file name, and one loop takes them
// all through the same steps.
TEST_F(FrameworkTest, ScreenshotsOfTheAccountDialogs)
{
    corvale::test::ClassicLook look;
    InitAppSettings();
    TAccountCipher cipher;
    cipher.KeyFromPassword("screenshot");
    TUserAccntRec rec;
    rec.Desc = "Online bank";
    rec.LogonID = "alice";
    rec.Password = "s3cret&Pass";
    rec.Link = "https://bank.example";
    rec.Mask = "{ID}{TAB}{PASSWORD}{ENTER}";
    rec.Notes = "Branch: Main Street";
    TCustomUserAccnt accnt(46000.0);
    accnt.Encrypt(cipher, rec);

    // Cipher and account are passed by address; both are declared before the editor and so outlive
    // it.
    TfmUserAccnt editor(nullptr);
    editor.SetCipher(&cipher);
    editor.SetUserAccnt(&accnt);
    TfmMasterPassword master(nullptr);
    master.SetCurrentPasswordHash(HashPassword("old"));
    TfmPasswordGen generator(nullptr);
    generator.SetPassword("Xq7#mP2v!kRt");

    // Chrome is a reference into the form, so the table is only valid while the three forms above
    // exist.
    const struct {
        TForm *Window;
        const TDialogChrome &Chrome;
        const char *Name;
    } Shots[] = {{&editor, editor.Chrome, "account-editor"},
                 {&master, master.Chrome, "master-password"},
                 {&generator, generator.Chrome, "generator"}};
    for (const auto &Shot : Shots) {
        auto picture = corvale::test::ShownPicture(*Shot.Window);
        EXPECT_EQ(picture->Width(), Shot.Window->Width()) << Shot.Name;
        EXPECT_EQ(picture->Height(), Shot.Window->Height()) << Shot.Name;
        EXPECT_TRUE(corvale::test::HasColours(*picture, 16)) << Shot.Name;
        EXPECT_TRUE(corvale::test::ShowsChrome(*picture, *Shot.Window, Shot.Chrome)) << Shot.Name;
        const std::string path = corvale::test::SaveBitmapPng(*picture, Shot.Name);
        // Ends the whole test, unlike the EXPECTs above, which let the loop go on to the next
        // window.
        ASSERT_FALSE(path.empty());
        std::printf("screenshot: %s\n", path.c_str());
        // Hidden before the next round, so that this dialog cannot cover the next one on the
        // screen.
        Shot.Window->Hide();
    }
}
