// The master-password window: what it asks of a new password, the current
// password's check with its lockout, and what it hands back.
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"

#include "app/dialogs/MasterPasswordForm.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/logic/MasterPasswordRules.h"

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PromptRecorder;
using corvale::test::RecordedPrompt;

namespace {

// The count of failed attempts lives outside the form, so it is cleared before and after each
// test. Otherwise wrong entries from one test would bring the next one closer to the lockout.
class MasterPasswordTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FailedPasswordAttempts = 0;
    }
    void TearDown() override
    {
        FailedPasswordAttempts = 0;
        FrameworkTest::TearDown();
    }

    // Types the three boxes (an empty current password for a first one) and
    // presses OK.
    static TModalResult Submit(TfmMasterPassword &Form, const std::string &Old, const std::string &New,
                               const std::string &Confirm)
    {
        // The same form is submitted several times. Without this reset, a result left by an
        // earlier press could be read as the outcome of this one.
        Form.SetModalResult(mrNone);
        Form.edOldPassword->SetText(Old);
        Form.edNewPassword->SetText(New);
        Form.edConfirmNewPassword->SetText(Confirm);
        Form.buOK->Click();
        return Form.ModalResult();
    }
};

TEST_F(MasterPasswordTest, FirstPasswordLeavesTheCurrentLineOutAndChecksTheNewOne)
{
    PromptRecorder prompts;
    TfmMasterPassword form(nullptr);
    form.Show();
    Pump();
    // Left and top are taken from the form itself, so only the size, 376 by 296, is pinned here.
    EXPECT_EQ(form.BoundsRect(), Bounds(form.Left(), form.Top(), 376, 296));
    EXPECT_EQ(form.HelpContext(), 160);
    EXPECT_EQ(form.laTitle->Caption(), "Master Password");
    EXPECT_FALSE(form.edOldPassword->Enabled());
    EXPECT_FALSE(form.laCurrentPassword->Enabled());
    EXPECT_EQ(form.edNewPassword->PasswordChar(), 'l');

    // Five characters are refused as too short, while the same text with a sixth gets past that
    // check on the next line.
    EXPECT_EQ(Submit(form, "", "abcde", "abcde"), mrNone);
    // The two entries differ only in the case of the last letter, so the confirmation has to be
    // compared case-sensitively.
    EXPECT_EQ(Submit(form, "", "abcdef", "abcdeF"), mrNone);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{NewPasswordRefusal(TNewPasswordCheck::TooShort),
                                                        NewPasswordRefusal(TNewPasswordCheck::NotConfirmed)}));
    EXPECT_EQ(prompts.Records()[0].Owner, nullptr) << "no owner";
    EXPECT_EQ(GetFocus(), form.edNewPassword->Handle());

    // Drops the two refusals, so that the check for an empty record below speaks only of the next
    // press.
    prompts.Clear();
    EXPECT_EQ(Submit(form, "ignored", "abcdef", "abcdef"), mrOk);
    EXPECT_TRUE(prompts.Records().empty()) << "the current password is not checked";
    EXPECT_EQ(form.GetNewPassword(), "abcdef");
}

TEST_F(MasterPasswordTest, ChangeChecksTheCurrentPasswordWithTheLockout)
{
    PromptRecorder prompts;
    TfmMasterPassword form(nullptr);
    // Giving the form a hash is what turns a first password into a change. It is set before Show,
    // so the window opens with the current-password box enabled and focused.
    form.SetCurrentPasswordHash(HashPassword("old secret"));
    form.Show();
    Pump();
    EXPECT_TRUE(form.edOldPassword->Enabled());
    EXPECT_EQ(GetFocus(), form.edOldPassword->Handle());

    // All three tries give the wrong-password message. The third one also brings the
    // maximum-attempts message and then the delay, which makes five records in that order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Submit(form, "wrong", "new secret", "new secret"), mrNone);
    const TPromptOwner self = PromptOwner(&form);
    EXPECT_EQ(prompts.Records(),
              (std::vector<RecordedPrompt>{
                  RecordedPrompt::Message(WrongPasswordText, TMessageKind::mtInformation, mbOKOnly, 0, self),
                  RecordedPrompt::Message(WrongPasswordText, TMessageKind::mtInformation, mbOKOnly, 0, self),
                  RecordedPrompt::Message(WrongPasswordText, TMessageKind::mtInformation, mbOKOnly, 0, self),
                  RecordedPrompt::Message(MaxAttemptsText, TMessageKind::mtInformation, mbOKOnly, 0, self),
                  RecordedPrompt::Delay(PasswordLockoutSeconds, self)}))
        << "the delay stands over this window";
    EXPECT_EQ(GetFocus(), form.edOldPassword->Handle());
    EXPECT_TRUE(form.Visible()) << "the window stays open";

    prompts.Clear();
    // After the lockout the right password is accepted at the first press, on the same form that
    // refused three times.
    EXPECT_EQ(Submit(form, "old secret", "old secret", "old secret"), mrOk) << "the new may equal the current";
    EXPECT_TRUE(prompts.Records().empty());
    EXPECT_EQ(form.GetOldPassword(), "old secret");
}

} // namespace

// Runs on the plain fixture, since no password is submitted here and the attempt count stays
// untouched.
TEST_F(FrameworkTest, MasterPasswordBoxesAndTitleAsTheWindowShowsThem)
{
    // Declared before the form, so the classic look is in place when the form is built and
    // outlasts it.
    corvale::test::ClassicLook look;
    TfmMasterPassword form(nullptr);
    form.SetCurrentPasswordHash(HashPassword("old"));
    form.Show();
    Pump();
    EXPECT_EQ(corvale::test::UnframedBoxes(form), std::vector<std::string>{});
    EXPECT_EQ(form.laTitle->Left(), 12);
    EXPECT_EQ(form.laTitle->Top(), 10);
}
