#pragma once
// A message-box service for tests: it records every box and answers from a script; with the
// script used up it answers with the box's default button.

#include "platform/ui/MessageBox.h"

#include <deque>
#include <functional>
#include <vector>

namespace vq::ui {

class ScriptedMessageBoxes final : public MessageBoxService {
public:
    Answer show(const MessageBoxRequest& request) override
    {
        shown.push_back(request);
        if (whileShown) whileShown(request);
        if (answers_.empty()) return request.defaultAnswer();
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }

    // The next box gets `answer`.
    void answerNext(Answer answer) { answers_.push_back(answer); }
    void clear()
    {
        shown.clear();
        answers_.clear();
        whileShown = nullptr;
    }
    const MessageBoxRequest& last() const { return shown.back(); }
    std::size_t pendingAnswers() const { return answers_.size(); }

    std::vector<MessageBoxRequest> shown;
    // Runs as each box is shown, before it is answered: a test's look at the window behind the
    // box. Forgotten with the boxes shown (clear).
    std::function<void(const MessageBoxRequest&)> whileShown;

private:
    std::deque<Answer> answers_;
};

}  // namespace vq::ui
