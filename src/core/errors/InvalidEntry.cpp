/*
 * Builds the texts of the invalid-input boxes and shows them with an exclamation icon and only an
 * OK button. showUnknownCode and showInvalidDate go through showInvalidEntry and share its
 * "Invalid Entry" title; the fiscal-year box has its own title.
 */
#include "core/errors/InvalidEntry.h"

#include "platform/ui/MessageBox.h"

namespace vq::core {

QString unknownCodeText(const QString& what)
{
    // arg fills every %1, so "Distribution Code" appears three times in the text.
    return QStringLiteral("The %1 that was entered is not a valid\r\n"
                          "Sage Accpac %1. Please re-enter the %1\r\n"
                          "or use the finder.")
        .arg(what);
}

void showInvalidEntry(const QString& text)
{
    ui::MsgBox(text, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Entry"));
}

void showUnknownCode(const QString& what) { showInvalidEntry(unknownCodeText(what)); }

void showInvalidDate()
{
    showInvalidEntry(QStringLiteral("The date that was entered is not a valid date.\r\n"
                                    "Please re-enter the date or pick it from the calendar."));
}

void showInvalidFiscalYear(bool programEnds)
{
    // programEnds only chooses the text; this function does not end the program, so the caller
    // must do that after the box closes.
    const QString text = programEnds ? QStringLiteral("The Date must be within a valid Fiscal Year.\r\n"
                                                      "Please check your Sage Accpac and ensure that\r\n"
                                                      "the current date is within a valid Fiscal Year.\r\n\n"
                                                      "Vequant will be terminated.")
                                     : QStringLiteral("The Date must be within a valid Fiscal Year.\r\n"
                                                      "Please enter a date within a valid Fiscal Year.");
    ui::MsgBox(text, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Fiscal Year"));
}

}  // namespace vq::core
