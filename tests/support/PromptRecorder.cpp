/*
 * Replaces the program's prompts with a recorder that a test can script and inspect. Construction
 * swaps the recorder in and destruction restores the previous prompts; in between, each message is
 * appended to FRecords and takes its answer from the front of FAnswers, while delays are only
 * recorded. Script mistakes are raised as non-fatal gtest failures, so the code under test still
 * receives a result and carries on.
 */
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace corvale::test {

// Fields that belong to delays keep their defaults, so the defaulted == compares an expected
// message with a recorded one without stray differences.
RecordedPrompt RecordedPrompt::Message(std::string Text, TMessageKind Kind, TMessageButtons Buttons,
                                       std::int32_t HelpContext, TPromptOwner Owner)
{
    RecordedPrompt p;
    p.Type = What::Message;
    p.Text = std::move(Text);
    p.Kind = Kind;
    p.Buttons = Buttons;
    p.HelpContext = HelpContext;
    p.Owner = Owner;
    return p;
}

RecordedPrompt RecordedPrompt::Delay(std::int32_t Seconds, TPromptOwner Owner)
{
    RecordedPrompt p;
    p.Type = What::Delay;
    p.Seconds = Seconds;
    p.Owner = Owner;
    return p;
}

void PrintTo(const RecordedPrompt &Prompt, std::ostream *Out)
{
    std::ostream &o = *Out;
    if (Prompt.Type == RecordedPrompt::What::Delay) {
        o << "{delay " << Prompt.Seconds << " s, owner " << Prompt.Owner << "}";
        return;
    }
    static const char *const kinds[] = {"warning", "error", "information", "confirmation", "custom"};
    // As unsigned, a negative kind becomes a large number, so the one comparison below keeps any
    // out-of-range value away from the array.
    auto kind = static_cast<unsigned>(Prompt.Kind);
    o << "{message " << (kind < 5 ? kinds[kind] : "kind?") << ", buttons";
    bool any = false;
    for (int b = 0; b < MessageButtonCount; ++b) {
        if (Prompt.Buttons.Contains(static_cast<TMessageButton>(b))) {
            o << (any ? "," : " ") << MessageButtonInfo[b].Caption;
            any = true;
        }
    }
    if (!any)
        o << " none";
    o << ", help " << Prompt.HelpContext << ", owner " << Prompt.Owner << ", \"";
    // Bytes of 0x80 and above can be negative as plain char; the cast keeps them from counting as
    // control characters, so UTF-8 text prints unchanged. A tab comes out as \x9, and std::dec
    // restores the stream for later numbers.
    for (char c : Prompt.Text) {
        if (c == '\r')
            o << "\\r";
        else if (c == '\n')
            o << "\\n";
        else if (static_cast<unsigned char>(c) < 32)
            o << "\\x" << std::hex << static_cast<int>(static_cast<unsigned char>(c)) << std::dec;
        else
            o << c;
    }
    o << "\"}";
}

PromptRecorder::PromptRecorder() : FPrevious(SetPrompts(this)) {}

// Recorders that overlap must end in reverse order of creation, or an outer one's predecessor
// would be replaced by a pointer to a recorder already gone.
PromptRecorder::~PromptRecorder() { SetPrompts(FPrevious); }

PromptRecorder &PromptRecorder::Answer(std::int32_t Result)
{
    FAnswers.push_back(Result);
    return *this;
}

PromptRecorder &PromptRecorder::Answer(std::initializer_list<std::int32_t> Results)
{
    FAnswers.insert(FAnswers.end(), Results.begin(), Results.end());
    return *this;
}

std::vector<std::string> PromptRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const RecordedPrompt &p : FRecords)
        if (p.Type == RecordedPrompt::What::Message)
            texts.push_back(p.Text);
    return texts;
}

void PromptRecorder::Clear()
{
    FRecords.clear();
    FAnswers.clear();
}

std::int32_t PromptRecorder::MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                                           std::int32_t HelpContext, TPromptOwner Owner)
{
    // This runs before the message is recorded or takes an answer, so a message raised from inside
    // the callback lands earlier in FRecords and uses up the earlier answer.
    if (WhileAsked)
        WhileAsked();
    RecordedPrompt record = RecordedPrompt::Message(Msg, Kind, Buttons, HelpContext, Owner);
    FRecords.push_back(record);
    if (FAnswers.empty()) {
        if (Buttons == mbOKOnly)
            return mrOk;
        ADD_FAILURE() << "no scripted answer for " << testing::PrintToString(record);
        return mrCancel;
    }
    std::int32_t answer = FAnswers.front();
    FAnswers.pop_front();
    bool possible = answer == mrCancel; // the "X" of any message
    // An answer counts as possible when an offered button yields it. mrNone is excluded even if a
    // button's table entry carries it, so scripting it is reported as a failure.
    for (int b = 0; b < MessageButtonCount; ++b)
        if (Buttons.Contains(static_cast<TMessageButton>(b)) && MessageButtonInfo[b].Result == answer &&
            answer != mrNone)
            possible = true;
    if (!possible)
        ADD_FAILURE() << "scripted answer " << answer << " cannot come from "
                      << testing::PrintToString(record);
    return answer;
}

void PromptRecorder::ShowDelay(TPromptOwner Owner, std::int32_t Seconds)
{
    // Returns at once without waiting and leaves the scripted answers untouched.
    FRecords.push_back(RecordedPrompt::Delay(Seconds, Owner));
}

} // namespace corvale::test
