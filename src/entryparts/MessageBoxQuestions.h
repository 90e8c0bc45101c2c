#pragma once
// The entry controller's questions as the program's message boxes ask them.

#include "entrycontrol/EntryQuestions.h"

namespace vq::entryparts {

class MessageBoxQuestions final : public entrycontrol::EntryQuestions {
public:
    Answer askSave() override;
    bool askCancel(bool leaving) override;
    void tell(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
};

}  // namespace vq::entryparts
