#pragma once
// A stand-in for the message box and the delay window: records every message
// and delay in order and answers messages from a script.
#include "model/Prompts.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace corvale::test {

struct RecordedPrompt {
    enum class What { Message, Delay };
    What Type = What::Message;
    std::string Text;             // messages only
    TMessageKind Kind{};          // messages only
    TMessageButtons Buttons;      // messages only
    std::int32_t HelpContext = 0; // messages only
    TPromptOwner Owner = nullptr;
    std::int32_t Seconds = 0; // delays only

    static RecordedPrompt Message(std::string Text, TMessageKind Kind, TMessageButtons Buttons,
                                  std::int32_t HelpContext = 0, TPromptOwner Owner = nullptr);
    static RecordedPrompt Delay(std::int32_t Seconds, TPromptOwner Owner = nullptr);
    friend bool operator==(const RecordedPrompt &, const RecordedPrompt &) = default;
};

// For gtest's failure output: kind, buttons, help context, owner and the text
// with its control characters spelled out.
void PrintTo(const RecordedPrompt &Prompt, std::ostream *Out);

// Installs itself while it lives and puts back what was there before.
//
// Answers: each message takes the next scripted answer. A message offering
// only OK that finds the script empty is answered mrOk without fuss; any other
// message with an empty script is a test failure (answered mrCancel, as if
// closed). A scripted answer that no button of the message (nor its "X",
// mrCancel) can give is a test failure too.
class PromptRecorder : public IPrompts {
public:
    PromptRecorder();
    ~PromptRecorder() override;
    PromptRecorder(const PromptRecorder &) = delete;
    PromptRecorder &operator=(const PromptRecorder &) = delete;

    // Runs as each message comes up, before it is answered: what else
    // happens while a question is up (the list refilled meanwhile...).
    std::function<void()> WhileAsked;

    // Queues answers for the following messages, in order.
    PromptRecorder &Answer(std::int32_t Result);
    PromptRecorder &Answer(std::initializer_list<std::int32_t> Results);

    const std::vector<RecordedPrompt> &Records() const { return FRecords; }
    std::vector<std::string> Texts() const; // messages' texts only, in order
    std::size_t PendingAnswers() const { return FAnswers.size(); }
    void Clear(); // forgets records and unused answers

    std::int32_t MessageDialog(const std::string &Msg, TMessageKind Kind, TMessageButtons Buttons,
                               std::int32_t HelpContext, TPromptOwner Owner) override;
    void ShowDelay(TPromptOwner Owner, std::int32_t Seconds) override;

private:
    IPrompts *FPrevious;
    std::vector<RecordedPrompt> FRecords;
    std::deque<std::int32_t> FAnswers;
};

} // namespace corvale::test
