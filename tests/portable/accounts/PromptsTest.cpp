// The prompt seam: button sets and results as the windows will show them, and
// the recorder that stands in for the windows in every model test.
#include "model/Prompts.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace corvale {
namespace {

using test::PromptRecorder;
using test::RecordedPrompt;

// Checks that messages and delays go to whatever prompts are in place, and what callers get when
// there are none. A PromptRecorder puts itself in place for its lifetime, logs each call and
// answers from a script, so the scope it lives in decides which calls it sees.
TEST(Prompts, ButtonSetsInUseHaveTheirStoredValues)
{
    EXPECT_EQ(mbOKOnly.Bits(), 4);
    EXPECT_EQ(mbYesNo.Bits(), 3);
    EXPECT_EQ(mbYesNoCancel.Bits(), 11);
    EXPECT_EQ(MessageButtonInfo[static_cast<int>(TMessageButton::mbYesToAll)].Result, 10);
    EXPECT_EQ(MessageButtonInfo[static_cast<int>(TMessageButton::mbHelp)].Result, mrNone);
}

TEST(Prompts, WithNothingInPlaceAMessageIsClosedUnansweredAndTheDelayReturns)
{
    // A recorder still in place would answer instead, and the rest would test the wrong thing.
    ASSERT_EQ(CurrentPrompts(), nullptr);
    EXPECT_EQ(MessageDialog("x", TMessageKind::mtConfirmation, mbYesNo, 0, nullptr), mrCancel);
    ShowDelay(nullptr, 5);
}

TEST(PromptRecorderTest, RecordsInOrderAndReplaysTheScript)
{
    int owner = 0;
    {
        PromptRecorder prompts;
        // Two answers for three messages: the delay uses none, and the last OK-only message falls
        // back to mrOk.
        prompts.Answer({mrNo, mrCancel});
        EXPECT_EQ(MessageDialog("Save?", TMessageKind::mtConfirmation, mbYesNoCancel, 7, &owner), mrNo);
        ShowDelay(&owner, 5);
        EXPECT_EQ(MessageDialog("Done.", TMessageKind::mtInformation, mbOKOnly, 0, nullptr), mrCancel);
        EXPECT_EQ(MessageDialog("Done.", TMessageKind::mtInformation, mbOKOnly, 0, nullptr), mrOk);
        std::vector<RecordedPrompt> expected = {
            RecordedPrompt::Message("Save?", TMessageKind::mtConfirmation, mbYesNoCancel, 7, &owner),
            RecordedPrompt::Delay(5, &owner),
            RecordedPrompt::Message("Done.", TMessageKind::mtInformation, mbOKOnly),
            RecordedPrompt::Message("Done.", TMessageKind::mtInformation, mbOKOnly),
        };
        EXPECT_EQ(prompts.Records(), expected);
        EXPECT_EQ(prompts.PendingAnswers(), 0u);
    }
    // The recorder took itself out when its block ended.
    EXPECT_EQ(CurrentPrompts(), nullptr);
}

TEST(PromptRecorderTest, FlagsAMissingOrImpossibleAnswer)
{
    // Expects exactly one non-fatal failure containing the given text. The recorder lives inside
    // the statement, so failures from its destructor count as well.
    EXPECT_NONFATAL_FAILURE(
        {
            PromptRecorder prompts;
            MessageDialog("Save?", TMessageKind::mtConfirmation, mbYesNo, 0, nullptr);
        },
        "no scripted answer");
    // An OK-only message can return mrCancel, as above, but has no way to return mrYes.
    EXPECT_NONFATAL_FAILURE(
        {
            PromptRecorder prompts;
            prompts.Answer(mrYes);
            MessageDialog("Note", TMessageKind::mtInformation, mbOKOnly, 0, nullptr);
        },
        "cannot come from");
}

} // namespace
} // namespace corvale
