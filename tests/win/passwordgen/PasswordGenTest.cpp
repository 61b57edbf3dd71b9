// The password generator window, modal and as a tool window.
#include "support/AppSettingsScope.h"
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"

#include "app/dialogs/PasswordGenForm.h"
#include "framework/Bitmap.h"
#include "model/AppSettings.h"

#include <algorithm>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Drives the password generator window through its real controls and checks what it shows, stores,
// copies and draws. Most tests build the form on the stack as a modal window would look, show it
// and pump messages before touching it; the tool window instead goes through fmPasswordGen, which
// keeps one window and clears its slot when that window is freed. The form takes its starting
// values from the global AppSettings, so a test that needs certain settings puts them there before
// it builds the form. Each fixture holds an AppSettingsScope because tests also write to those
// settings.
class PasswordGenTest : public FrameworkTest {
protected:
    // Sends a typed character, which passes the edit's key filter as SetText does not. The cast to
    // BYTE keeps a character above 127 from being sign-extended into a wrong code.
    static void Type(TFcEdit &Edit, char Ch) { SendMessageA(Edit.Handle(), WM_CHAR, static_cast<BYTE>(Ch), 1); }

    corvale::test::AppSettingsScope Settings;
};

TEST_F(PasswordGenTest, ModalWindowStartsFromTheSettingsAndKeepsThePresetPassword)
{
    AppSettings.DefaultPassLen = 9;
    AppSettings.IsSpecialChars = false;
    TfmPasswordGen form(nullptr);
    // A preset password must survive the window's opening; it is not replaced by a drawn one.
    form.SetPassword("current&one");
    form.Show();
    Pump();
    EXPECT_EQ(form.BoundsRect().Width(), 411);
    EXPECT_EQ(form.BoundsRect().Height(), 425);
    EXPECT_EQ(form.HelpContext(), 80);
    EXPECT_EQ(form.sePasswordSize->IntValue(), 9);
    EXPECT_EQ(form.edUppercase->GetText(), AppSettings.DefaultUpperChars);
    EXPECT_TRUE(form.ckUpperCase->Checked());
    EXPECT_FALSE(form.ckSpecialChars->Checked()) << "the stored tick, though the set has characters";
    EXPECT_EQ(form.Password().View(), "current&one");
    EXPECT_TRUE(form.buOK->Visible());
    EXPECT_EQ(form.buCancel->Caption(), "Ca&ncel");
    EXPECT_EQ(GetFocus(), form.sePasswordSize->Handle()) << "first focus on the length";
}

TEST_F(PasswordGenTest, SetsFilterKeysAndDriveTheirBoxes)
{
    TfmPasswordGen form(nullptr);
    form.Show();
    Pump();
    // An empty set has nothing to draw from, so its box loses its tick and cannot be ticked until
    // a character is there.
    form.edUppercase->SetText("");
    EXPECT_FALSE(form.ckUpperCase->Checked());
    EXPECT_FALSE(form.ckUpperCase->Enabled());
    Type(*form.edUppercase, 'a');
    Type(*form.edUppercase, 'A');
    Type(*form.edUppercase, '1');
    EXPECT_EQ(form.edUppercase->GetText(), "A") << "converted; a second A and a digit refused";
    // The first accepted character brings the box back, both enabled and ticked, with no click.
    EXPECT_TRUE(form.ckUpperCase->Checked());
    EXPECT_TRUE(form.ckUpperCase->Enabled());

    // SetChecked gives the state and Click then runs the form's handler on it. With all four boxes
    // off there is no character to draw from, so Generate is disabled.
    for (TFcCheckBox *box : {form.ckUpperCase, form.ckLowerCase, form.ckDigits, form.ckSpecialChars}) {
        box->SetChecked(false);
        box->Click();
    }
    EXPECT_FALSE(form.buGenerate->Enabled());
    form.ckDigits->SetChecked(true);
    form.ckDigits->Click();
    EXPECT_TRUE(form.buGenerate->Enabled());

    form.sePasswordSize->SetValue(4);
    form.buGenerate->Click();
    const std::string drawn(form.Password().View());
    EXPECT_EQ(drawn.size(), 4u);
    // Digits are the one ticked set, so a letter here would mean that an unticked set was still
    // drawn from.
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](char c) { return c >= '0' && c <= '9'; })) << drawn;
}

TEST_F(PasswordGenTest, SaveAsDefaultAndCopy)
{
    // Made before the form and so destroyed after it: what the form does to the clipboard is
    // logged here and the real clipboard is left alone.
    test::PlatformRecorder platform;
    TfmPasswordGen form(nullptr);
    form.Show();
    Pump();
    form.sePasswordSize->SetValue(20);
    // Emptying the set also clears its tick, so saving must store both the empty set and the false
    // flag.
    form.edDigits->SetText("");
    form.buSaveSettings->Click();
    EXPECT_EQ(AppSettings.DefaultPassLen, 20);
    EXPECT_EQ(AppSettings.DefaultDigitChars, "");
    EXPECT_FALSE(AppSettings.IsDigitChars);
    EXPECT_TRUE(form.Visible()) << "the window stays";

    // A paste passes no key filter: the set is put right all the same.
    form.edUppercase->SetText("");
    // The text goes in as one piece: "a" and "b" become "A" and "B", the second "A" and the last
    // "b" are duplicates, and the tab is dropped, which leaves "AB".
    SendMessageA(form.edUppercase->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abA\tb"));
    EXPECT_EQ(form.edUppercase->GetText(), "AB");
    // Written as text, past the spin control's own stepping. The length is brought into range when
    // the password is drawn, where 32 is the limit.
    form.sePasswordSize->SetText("99");
    form.buGenerate->Click();
    EXPECT_EQ(form.Password().Size(), 32u) << "a typed 99 draws the longest password";

    form.SetPassword("a&b");
    form.buCopy->Click();
    // The log holds exactly one entry, so saving and generating left the clipboard alone, and the
    // ampersand is copied as a character.
    EXPECT_EQ(platform.Log(), (std::vector<std::string>{"clipboard.set a&b"}));
}

TEST_F(PasswordGenTest, ToolWindowDrawsAtOnceAndFreesItselfOnClose)
{
    int made = 0, restored = 0;
    // Show calls this only when no window is open. The window is made with a bare new because it
    // frees itself after closing.
    auto make = [&] {
        ++made;
        auto *window = new TfmPasswordGen(nullptr);
        window->SetToolMode();
        return window;
    };
    auto restore = [&] { ++restored; };
    // The second argument decides whether the restore callback runs: false here leaves the count
    // at 0, true in the second call makes it 1.
    TfmPasswordGen &gen = fmPasswordGen.Show(make, false, restore);
    Pump();
    EXPECT_EQ(gen.Password().Size(), AppSettings.DefaultPassLen) << "drawn at once";
    EXPECT_FALSE(gen.buOK->Visible());
    EXPECT_EQ(gen.buCancel->Caption(), "Cl&ose");
    // With OK hidden, the remaining button is centred in the window's width of 411.
    EXPECT_EQ(gen.buCancel->Left(), (411 - gen.buCancel->Width()) / 2);
    EXPECT_EQ(&fmPasswordGen.Show(make, true, restore), &gen) << "opening again shows the same window";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(restored, 1) << "the program comes back from the notification area first";

    // Closing only hands the window over for release. Once the next HandleMessage has run, the
    // reference gen is dangling and must not be used.
    gen.buCancel->Click();
    app->HandleMessage(); // where released windows are freed
    EXPECT_EQ(fmPasswordGen.Window(), nullptr) << "freed, and the slot cleared";
    fmPasswordGen.Show(make, false, restore);
    EXPECT_EQ(made, 2) << "the next open makes a new one";
    fmPasswordGen.CloseWindow(); // as when the program minimises
    app->HandleMessage();
    EXPECT_EQ(fmPasswordGen.Window(), nullptr);
}

} // namespace

namespace {

// Each button's caption fits on one line in the real font: the caption is
// drawn word-wrapped, so a button narrower than its text shows half of it.
TEST_F(PasswordGenTest, EveryButtonCaptionFitsOnOneLine)
{
    TfmPasswordGen form(nullptr);
    form.Show();
    Pump();
    // One pixel is enough, since the bitmap only lends its canvas for measuring text.
    TBitmap Measure(1, 1);
    for (TFcButton *Button : {form.buSaveSettings, form.buGenerate, form.buCopy, form.buOK, form.buCancel, form.buHelp}) {
        Measure.Canvas().Font().Assign(Button->Font());
        std::string Caption = Button->Caption();
        // The accelerator marks are not drawn, so they must not count towards the width.
        std::erase(Caption, '&');
        // The 8 pixels are room kept for the button's edges on top of the text itself.
        EXPECT_LE(Measure.Canvas().TextWidth(Caption) + 8, Button->Width()) << Caption;
        EXPECT_LE(Button->Left() + Button->Width(), Button->Parent()->ClientWidth()) << Caption;
    }
}

// The boxes framed; each set's default characters shown whole in its box,
// measured in the box's font as the box draws them.
TEST_F(PasswordGenTest, SetsShowTheirCharactersWholeInFramedBoxes)
{
    corvale::test::ClassicLook look;
    // Puts the default character sets into AppSettings before the form reads them.
    InitAppSettings();
    TfmPasswordGen form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(corvale::test::UnframedBoxes(form), std::vector<std::string>{});
    EXPECT_EQ(form.paTitle->Height(), 29) << "the small title strip";
    EXPECT_EQ(form.laTitle->Left(), 10);
    TBitmap Measure(1, 1);
    for (TFcEdit *Set : {form.edUppercase, form.edLowercase, form.edDigits, form.edSpecialChars}) {
        Measure.Canvas().Font().Assign(Set->Font());
        RECT Shown{};
        // The rectangle in which the edit lays out its text is narrower than the control, so
        // comparing with Width would let clipped characters pass.
        SendMessageA(Set->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Shown));
        EXPECT_LE(Measure.Canvas().TextWidth(Set->GetText()), Shown.right - Shown.left) << Set->GetText();
        EXPECT_LE(Set->Left() + Set->Width(), form.ClientWidth() - 8) << "clear of the window's edge";
    }
}

TEST_F(PasswordGenTest, CharacterSetsSitBetweenTwoFlatLines)
{
    corvale::test::ClassicLook look;
    InitAppSettings();
    TfmPasswordGen form(nullptr);
    form.Show();
    Pump();
    auto Shot = Snapshot(*form.paMain);
    // These bounds are in paMain's coordinates, the same as the snapshot's, so they can be used as
    // pixel positions directly.
    const TRect Box = form.bdCharSets->BoundsRect();
    const int X = Box.Left + Box.Width() / 2;
    const TColor Face = ColorToRGB(form.paMain->Color());
    // One line along each edge, the panel's own colour just inside it.
    EXPECT_NE(Shot->PixelColor(X, Box.Top), Face);
    EXPECT_EQ(Shot->PixelColor(X, Box.Top + 1), Face);
    // Bottom is one past the last row, so the lower line is at Bottom - 1 and the row inside it at
    // Bottom - 2.
    EXPECT_NE(Shot->PixelColor(X, Box.Bottom - 1), Face);
    EXPECT_EQ(Shot->PixelColor(X, Box.Bottom - 2), Face);
}

// The shown password is drawn from its secret with every character as it
// is: its ink spans the text's width with each "&" drawn.
TEST_F(PasswordGenTest, ThePasswordIsDrawnWithEveryAmpersand)
{
    corvale::test::ClassicLook look;
    TfmPasswordGen form(nullptr);
    form.Show();
    Pump();
    // Shows a text and measures the drawn ink: the leftmost and rightmost columns of the label
    // that hold a pixel other than the panel's colour.
    auto inkWidth = [&](std::string_view Text) {
        form.SetPassword(Text);
        Pump();
        auto Shot = Snapshot(*form.paMain);
        const TRect R = form.laPassword->BoundsRect();
        const TColor Face = ColorToRGB(form.paMain->Color());
        int First = -1, Last = -1;
        for (int X = R.Left; X < R.Right; ++X)
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                if (Shot->PixelColor(X, Y) != Face) {
                    // Columns are visited from left to right, so First is set once and Last moves
                    // on with each inked column; one such pixel settles a column.
                    First = First < 0 ? X : First;
                    Last = X;
                    break;
                }
        // Both end columns count, hence the + 1; a label with no ink gives 0.
        return First < 0 ? 0 : Last - First + 1;
    };
    TBitmap Measure(1, 1);
    Measure.Canvas().Font().Assign(form.laPassword->Font());
    EXPECT_EQ(inkWidth(""), 0) << "nothing shown";
    // Were ampersands read as accelerator marks, "&&" would draw one and "&W" none, and the ink
    // would fall short by two of them. The margin of 2 covers the blank edges of the outer
    // letters.
    EXPECT_NEAR(inkWidth("Wa&&b&W"), Measure.Canvas().TextWidth("Wa&&b&W"), 2) << "every & drawn";
}

} // namespace
