#pragma once
// What the entry controller asks and tells the clerk. The entry windows answer with the
// program's message boxes (entryparts/MessageBoxQuestions.h); tests answer from a script.

#include <QString>

namespace vq::entrycontrol {

class EntryQuestions {
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~EntryQuestions() = default;

    // "Do you want to save the current entry?" before the program ends: Yes saves the entry, No
    // gives it up, Cancel (the button, Escape, the close box) keeps the window and the entry.
    virtual Answer askSave() = 0;
    // "Cancel Current Receipt": the clerk leaves or empties the receipt being keyed (`leaving`),
    // or gives the Cancel command. True on Yes.
    virtual bool askCancel(bool leaving) = 0;
    // A box that tells the clerk why something was not done, or what to look at.
    virtual void tell(const QString& title, const QString& text) = 0;
    // A question the clerk answers Yes or No (No the default: Escape and the close box say No).
    // True on Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
};

}  // namespace vq::entrycontrol
