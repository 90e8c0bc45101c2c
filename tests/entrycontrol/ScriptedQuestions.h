#pragma once
// The entry controller's questions answered from a script, and a record of what was asked and
// told.

#include "entrycontrol/EntryQuestions.h"

#include <QString>
#include <QStringList>
#include <deque>

namespace vq::test {

class ScriptedQuestions : public entrycontrol::EntryQuestions {
public:
    std::deque<Answer> answers;  // the next answers, first first; an empty script answers No
    // "save", "cancel" (the Cancel command), "leave", "tell: <title>", "confirm: <title>"
    QStringList asked;
    QStringList told;            // the texts told

    Answer askSave() override
    {
        asked << QStringLiteral("save");
        return next(Answer::Cancel);
    }
    bool askCancel(bool leaving) override
    {
        asked << (leaving ? QStringLiteral("leave") : QStringLiteral("cancel"));
        return next(Answer::No) == Answer::Yes;
    }
    void tell(const QString& title, const QString& text) override
    {
        asked << QStringLiteral("tell: ") + title;
        told << text;
    }
    bool confirm(const QString& title, const QString& text) override
    {
        asked << QStringLiteral("confirm: ") + title;
        told << text;
        return next(Answer::No) == Answer::Yes;
    }

private:
    Answer next(Answer unscripted)
    {
        if (answers.empty()) return unscripted;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace vq::test
