// The account editor: a new account's defaults, enciphering on OK, what
// Cancel and failures leave behind, testing a link and the mask's entries.
#include "support/AppSettingsScope.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"

#include <cstdio>

#include "app/dialogs/UserAccntForm.h"
#include "framework/Bitmap.h"
#include "app/logic/AccountPage.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PlatformRecorder;
using corvale::test::PromptRecorder;

namespace {

// Drives the account editor form on its own, with no main window. Each test gives the form the
// fixture's keyed cipher and either no account or one of its own, works the form's controls, then
// reads the outcome from the form, from the account it made or from the account it edited. Stored
// accounts hold enciphered text, so results are compared after deciphering them with the same key.
// The form holds a pointer to the fixture's cipher, and the forms are locals of the test bodies,
// so they are gone before the cipher is.
class AccountEditorTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // OK enciphers with this key, and an existing account is deciphered with it as soon as it
        // is set, so the key has to be there before a form is opened.
        Cipher.KeyFromPassword("master secret");
    }

    // A null Accnt opens the editor for a new account, any other for editing that one. The cipher
    // goes in before the account because SetUserAccnt deciphers at once. The caller owns the form
    // but keeps Accnt, which must outlive the form since OK writes back into it. The form is shown
    // without a modal loop, so a Click returns to the test and ModalResult can be read afterwards.
    std::unique_ptr<TfmUserAccnt> Open(TCustomUserAccnt *Accnt)
    {
        auto form = std::make_unique<TfmUserAccnt>(nullptr);
        form->SetCipher(&Cipher);
        form->SetUserAccnt(Accnt);
        form->Show();
        Pump();
        return form;
    }

    // Works only while Cipher holds the key the account was enciphered with; after a Wipe there is
    // nothing to decipher with.
    TUserAccntRec Deciphered(const TCustomUserAccnt &Accnt)
    {
        TUserAccntRec Rec;
        Accnt.Decrypt(Cipher, Rec, true);
        return Rec;
    }

    corvale::test::AppSettingsScope Settings;
    TAccountCipher Cipher;
};

TEST_F(AccountEditorTest, NewAccountStartsWithADrawnPasswordAndTheDefaultMask)
{
    AppSettings.DefaultPassLen = 7;
    // With these three sets off only digits are left to draw from, which is what the check on the
    // password's characters relies on.
    AppSettings.IsUpperChars = AppSettings.IsLowerChars = AppSettings.IsSpecialChars = false;
    auto form = Open(nullptr);
    EXPECT_EQ(fmUserAccnt, form.get()) << "the hot keys read the open editor";
    EXPECT_EQ(form->laTitle->Caption(), "New User Account Details");
    EXPECT_EQ(form->HelpContext(), 40);
    EXPECT_EQ(form->GetPassword().Size(), 7u);
    EXPECT_EQ(form->GetPassword().View().find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(form->GetHotKeyMask(), "{ID}{TAB}{PASSWORD}");
    EXPECT_EQ(form->cbOnOpenLink->ItemIndex(), 0);
    EXPECT_EQ(form->cbOnOpenLink->Items().Count(), 4);
    EXPECT_FALSE(form->buTestLink->Enabled());
    form.reset();
    EXPECT_EQ(fmUserAccnt, nullptr);
}

TEST_F(AccountEditorTest, OkWithEveryFieldEmptyMakesSixEmptyFieldsAndCancelMakesNothing)
{
    auto form = Open(nullptr);
    // A new account starts with a drawn password and a default mask, so both have to be emptied by
    // hand to get a record with nothing in it.
    form->edPassword->SetText("");
    form->edMask->SetText("");
    form->buOK->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    // Ownership passes to the caller here. The result is null after Cancel and after editing an
    // existing account.
    std::unique_ptr<TCustomUserAccnt> made = form->TakeNewUserAccnt();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Deciphered(*made), TUserAccntRec{});
    EXPECT_EQ(made->OnOpenLink, ooNothing);

    auto cancelled = Open(nullptr);
    cancelled->buCancel->Click();
    EXPECT_EQ(cancelled->TakeNewUserAccnt(), nullptr);
}

TEST_F(AccountEditorTest, ExistingAccountIsDecipheredAndEncipheredBack)
{
    TUserAccntRec Rec;
    Rec.Desc = "bank";
    Rec.LogonID = "alice";
    Rec.Password = "p{a}ss";
    Rec.Link = "https://bank.example";
    Rec.Notes = "line one\r\nline two";
    Rec.Mask = "{ID}{ENTER}";
    // The number is the account's last-used day; the end of the test checks that editing leaves it
    // alone.
    TCustomUserAccnt accnt(45000.0);
    accnt.Encrypt(Cipher, Rec);
    accnt.OnOpenLink = ooCopyPassword;

    auto form = Open(&accnt);
    EXPECT_EQ(form->laTitle->Caption(), "User Account Details");
    EXPECT_EQ(form->GetDescription(), "bank");
    EXPECT_EQ(form->GetNotes(), "line one\r\nline two");
    // The combo box lists the choices in the order of their constants: ooNothing is 0, copying the
    // logon ID 1, ooCopyPassword 2 and ooCopyNotes 3. Reordering either side alone would break the
    // editor's reading and writing of OnOpenLink.
    EXPECT_EQ(form->cbOnOpenLink->ItemIndex(), 2);
    EXPECT_TRUE(form->buTestLink->Enabled());

    form->edPassword->SetText("new & secret");
    form->cbOnOpenLink->SetItemIndex(3);
    form->buOK->Click();
    EXPECT_EQ(form->TakeNewUserAccnt(), nullptr) << "no new account for an edit";
    // Only the password changes in the expected record, so the comparison also shows that the
    // other five fields came through the editor unaltered.
    Rec.Password = "new & secret";
    EXPECT_EQ(Deciphered(accnt), Rec);
    EXPECT_EQ(accnt.OnOpenLink, ooCopyNotes);
    EXPECT_EQ(accnt.LastUsed, 45000.0);
}

TEST_F(AccountEditorTest, FailuresLeaveNothingBehind)
{
    TCustomUserAccnt damaged(45000.0);
    // The space and the exclamation mark are outside the Base64 alphabet, so this field cannot be
    // decoded, whatever the key.
    damaged.Desc = "not Base64!";
    // Built step by step instead of through Open, so that the test still holds the form after
    // SetUserAccnt throws and can check what destroying it does.
    auto form = std::make_unique<TfmUserAccnt>(nullptr);
    form->SetCipher(&Cipher);
    EXPECT_THROW(form->SetUserAccnt(&damaged), EAccountDataError);
    form.reset();
    EXPECT_EQ(fmUserAccnt, nullptr) << "the hot keys never read a freed editor";

    // The cipher wiped (locked meanwhile): enciphering fails, nothing is made.
    auto editor = Open(nullptr);
    Cipher.Wipe();
    EXPECT_ANY_THROW(editor->buOK->Click());
    EXPECT_EQ(editor->TakeNewUserAccnt(), nullptr);
    // The result must not become mrOk when enciphering throws, or a caller would take the failed
    // edit for an accepted one.
    EXPECT_NE(editor->ModalResult(), mrOk);
}

TEST_F(AccountEditorTest, TestLinkReportsTheShellErrorOrCopiesTheChosenField)
{
    // Declared before the form, so the recorder is still in place when the form is destroyed.
    PlatformRecorder platform;
    PromptRecorder prompts;
    auto form = Open(nullptr);
    form->edLink->SetText("   ");
    EXPECT_FALSE(form->buTestLink->Enabled()) << "blanks are no link";
    form->edLink->SetText("C:\\no\\such.url");
    form->edLogonID->SetText("alice");
    form->cbOnOpenLink->SetItemIndex(1);

    // The answer serves one call. The first click gets 2, a failure, and shows the prompt; the
    // second gets the recorder's default, which counts as success, so the logon ID is copied.
    platform.AnswerShell(2);
    form->buTestLink->Click();
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Error (#2) executing file or Internet shortcut!"}));
    form->buTestLink->Click();
    // The log writes the window handle as a decimal number. Matching it shows that the shell call
    // was made for the editor's own window.
    const std::string wnd = std::to_string(reinterpret_cast<std::uintptr_t>(form->Handle()));
    EXPECT_EQ(platform.Log(), (test::Steps{"shell.open C:\\no\\such.url show=3 wnd=" + wnd,
                                           "shell.open C:\\no\\such.url show=3 wnd=" + wnd, "clipboard.set alice"}))
        << "nothing copied after the error";
}

TEST_F(AccountEditorTest, MaskEntriesReplaceTheSelection)
{
    auto form = Open(nullptr);
    form->edMask->SetText("{ID}xx{PASSWORD}");
    // "{ID}" fills positions 0 to 3, so a start of 4 and a length of 2 select exactly "xx".
    form->edMask->SetSelStart(4);
    form->edMask->SetSelLength(2);
    TMenuItem *tab = nullptr;
    // The entry is found by its caption, so the test does not depend on the order of the menu.
    for (int i = 0; i < form->popMaskEntries->Items()->Count(); ++i)
        if (form->popMaskEntries->Items()->Items(i)->Caption() == "{TAB}")
            tab = form->popMaskEntries->Items()->Items(i);
    ASSERT_NE(tab, nullptr);
    tab->Click();
    EXPECT_EQ(form->GetHotKeyMask(), "{ID}{TAB}{PASSWORD}");
    // The caret lands behind the inserted entry: 4 characters of "{ID}" and 5 of "{TAB}" make 9.
    EXPECT_EQ(form->edMask->SelStart(), 9);
}

TEST_F(AccountEditorTest, BrowseStartsAtTheLinkedFileAndTakesTheChosenOne)
{
    PlatformRecorder platform;
    auto form = Open(nullptr);
    platform.AnswerFileDialog(std::string("C:\\apps\\mail.lnk"));
    form->buBrowseLinks->Click();
    ASSERT_TRUE(platform.LastFileDialog());
    // Only this flag is tested; the dialog may have other options set as well.
    EXPECT_EQ(platform.LastFileDialog()->Options & ofFileMustExist, ofFileMustExist);
    // The first 38 characters run up to the first "*" after the bar, so the description is
    // compared but not the list of patterns.
    EXPECT_EQ(platform.LastFileDialog()->Filter.substr(0, 38), "Linkable files (*.exe, *.lnk, *.url)|*");
    EXPECT_EQ(form->GetLink(), "C:\\apps\\mail.lnk");
    EXPECT_EQ(platform.LastFileDialog()->InitialDir, "") << "no link yet: nowhere in particular";
    EXPECT_EQ(platform.LastFileDialog()->FileName, "");
    platform.AnswerFileDialog(std::nullopt);
    form->buBrowseLinks->Click();
    EXPECT_EQ(form->GetLink(), "C:\\apps\\mail.lnk") << "cancelled: kept";
    EXPECT_EQ(platform.LastFileDialog()->InitialDir, "")
        << "a link to no existing file: nowhere in particular";

    // A link to an existing file: the dialog starts in its folder with its name.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends the folder with a backslash, so the name can follow directly, and the
    // InitialDir expected below has that backslash too.
    const std::string folder = temp, file = folder + "corvale-browse.url";
    {
        std::FILE *f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    form->edLink->SetText(file);
    platform.AnswerFileDialog(std::nullopt);
    form->buBrowseLinks->Click();
    DeleteFileA(file.c_str());
    EXPECT_EQ(platform.LastFileDialog()->InitialDir, folder);
    EXPECT_EQ(platform.LastFileDialog()->FileName, "corvale-browse.url");
    EXPECT_EQ(form->GetLink(), file) << "cancelled: kept";
}

TEST_F(AccountEditorTest, ChromeAndBoxesAsTheWindowShowsThem)
{
    corvale::test::ClassicLook look;
    auto form = Open(nullptr);
    EXPECT_EQ(corvale::test::UnframedBoxes(*form), std::vector<std::string>{});
    EXPECT_EQ(form->laTitle->Left(), 12);
    EXPECT_EQ(form->laTitle->Top(), 10);
    // A line along the footer's top edge, darker than the body and the footer.
    auto shown = corvale::test::ShownWindowImage(form->Handle());
    const int x = form->Width() / 2;
    // Both points are taken to the screen and subtracted, which gives the footer's top edge as a
    // row counted from the form's client origin, the origin used for reading the picture.
    const int footerTop = form->paFooter->ClientToScreen({0, 0}).Y - form->ClientToScreen({0, 0}).Y;
    EXPECT_EQ(shown->PixelColor(x, footerTop - 1), ColorToRGB(ChromeBodyColor));
    // Green stands for brightness. The line must be more than 32 levels darker than the footer:
    // with a footer green of 240, for example, it has to be below 208.
    EXPECT_LT(GetGValue(shown->PixelColor(x, footerTop)), GetGValue(ColorToRGB(ChromeFooterColor)) - 0x20);
    EXPECT_EQ(shown->PixelColor(x, footerTop + 1), ColorToRGB(ChromeFooterColor));
}

// Every push button shows its caption whole in the real font, which is wider
// than the one the layout was drawn for: the caption's ink, read from the
// screen, is as wide as the caption measured as the button draws it, and
// stays clear of the button's edges.
TEST_F(AccountEditorTest, ButtonsShowTheirCaptionsWhole)
{
    corvale::test::ClassicLook look;
    auto form = Open(nullptr);
    auto shown = corvale::test::ShownWindowImage(form->Handle());
    const TPoint origin = form->ClientToScreen({0, 0});
    for (TFcButton *button : {form->buGeneratePassword, form->buBrowseLinks, form->buTestLink, form->buOK,
                              form->buCancel, form->buHelp}) {
        SCOPED_TRACE(button->Caption());
        // The bitmap only supplies a canvas to measure on. DT_CALCRECT widens the rectangle to fit
        // the caption and draws nothing, so one pixel is enough.
        TBitmap measure(1, 1);
        measure.Canvas().Font().Assign(button->Font());
        TRect text = Rect(0, 0, 0, 0);
        measure.Canvas().DrawText(button->Caption(), text, DT_CALCRECT | DT_SINGLELINE);

        const TPoint at = button->ClientToScreen({0, 0});
        const int left = at.X - origin.X, top = at.Y - origin.Y;
        // The caption is drawn (and clipped) 5 pixels inside the button's
        // edges; just outside that, halfway down, is the button's face.
        const TColor face = shown->PixelColor(left + 4, top + button->Height() / 2);
        // The scan goes column by column and stops at the first pixel in a column that is not the
        // face colour. As columns run left to right, first keeps the leftmost one with ink and
        // last ends as the rightmost.
        int first = -1, last = -1;
        for (int x = 5; x < button->Width() - 5; ++x)
            for (int y = 5; y < button->Height() - 5; ++y)
                if (shown->PixelColor(left + x, top + y) != face) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0) << "no caption drawn";
        // Up to 3 columns may be missing, since measured text can include blank columns at its
        // ends. Ink from column 20 to 59 is 40 wide and passes for a caption measured at up to 43.
        EXPECT_GE(last - first + 1, text.Width() - 3)
            << "the caption is cut: " << text.Width() << " pixels wide in a " << button->Width()
            << " pixel button";
        // Ink in the outermost scanned columns means the caption touches its clipping edge. On a
        // button 75 wide the scan covers columns 5 to 69, so first must be at least 6 and last at
        // most 68.
        EXPECT_GT(first, 5) << "the caption reaches the left edge";
        EXPECT_LT(last, button->Width() - 6) << "the caption reaches the right edge";
        EXPECT_LE(button->Left() + button->Width(), button->Parent()->ClientWidth() - 10)
            << "inside the window";
    }
    // The fields end left of the buttons beside them.
    for (auto [field, side] : {std::pair<TControl *, TControl *>{form->edPassword, form->buGeneratePassword},
                               {form->edLink, form->buBrowseLinks},
                               {form->edMask, form->buInsertInMask}})
        EXPECT_LT(field->Left() + field->Width(), side->Left()) << side->Caption();
}

} // namespace
