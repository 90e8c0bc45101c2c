/*
 * Each question of the entry controller becomes a modal message box, and the box's answer maps
 * back to the controller's terms. The text and title of the two fixed questions live here, while
 * tell and confirm show whatever title and text the controller passes.
 */
#include "entryparts/MessageBoxQuestions.h"

#include "platform/ui/MessageBox.h"

namespace vq::entryparts {

MessageBoxQuestions::Answer MessageBoxQuestions::askSave()
{
    // The box offers Yes, No and Cancel; Cancel, and any answer other than Yes or No, comes back
    // as Cancel.
    switch (ui::MsgBox(QStringLiteral("Do you want to save the current entry?"),
                       ui::style::YesNoCancel + ui::style::Exclamation, QStringLiteral("Warning - Unsaved Entry"))) {
    case ui::Answer::Yes: return Answer::Yes;
    case ui::Answer::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

bool MessageBoxQuestions::askCancel(bool leaving)
{
    const QString question = leaving ? QStringLiteral("The current receipt has not been saved.\r\n"
                                                      "Do you want to cancel the current receipt?")
                                     : QStringLiteral("Are you sure that you want to cancel the\r\n"
                                                      "current receipt?");
    // DefaultButton2 makes No the default, so Enter keeps the receipt rather than cancelling it.
    return ui::MsgBox(question, ui::style::YesNo + ui::style::Exclamation + ui::style::DefaultButton2,
                      QStringLiteral("Cancel Current Receipt")) == ui::Answer::Yes;
}

void MessageBoxQuestions::tell(const QString& title, const QString& text)
{
    ui::MsgBox(text, ui::style::OKOnly + ui::style::Exclamation, title);
}

bool MessageBoxQuestions::confirm(const QString& title, const QString& text)
{
    // True only on Yes; No is the default button.
    return ui::MsgBox(text, ui::style::YesNo + ui::style::Question + ui::style::DefaultButton2, title) == ui::Answer::Yes;
}

}  // namespace vq::entryparts
