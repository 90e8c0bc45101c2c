// The printing module's error reporter and its payment-code look-up.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "platform/report/ReportErrors.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Session.h"
#include "printing/Printing.h"
#include "printing/ReportFrame.h"

namespace vq::printing {

namespace {

// CR LF separates lines in the boxes, and kLf after it adds a blank line.
const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

// Shows the session's pending errors (the first two and the last three) and clears the list;
// false when there are none.
bool showSessionErrors(const QString& label)
{
    // Without a session there is nothing to show, so Handle_PrintError goes on to the box chosen
    // by the number.
    if (!core::vqSession) return false;
    xapi::Errors& errors = core::vqSession->errors();
    if (errors.count() <= 0) return false;
    for (int i = 1; i <= errors.count(); ++i) {
        // With 7 errors, i takes 1 and 2 (shown), 3 and 4 (skipped, since they are below 5), then
        // 5, 6 and 7 (shown); with 5 errors or fewer, every error is shown.
        if (i > 2 && i < errors.count() - 2) continue;
        // i counts from 1, and item() takes a 0-based index.
        const xapi::ErrorEntry entry = errors.item(i - 1);
        ui::MsgBox(QString::number(entry.priority) + QStringLiteral(": ") + entry.description + kCrLf +
                       QStringLiteral("In procedure ") + label + QLatin1Char('.'),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Sage Accpac Error"));
    }
    // Clearing the list keeps the next failure from showing these errors again.
    errors.clear();
    return true;
}

}  // namespace

void Handle_PrintError(long number, const QString& description, const QString& label)
{
    try {
        // The session's errors take precedence: when any are shown, the box chosen by the number
        // is not.
        if (showSessionErrors(label)) return;
        switch (number) {
        case report::err::ObjectMissing:
        case report::err::CannotCreateEngine:
            ui::MsgBox(QStringLiteral("A printing error has occurred.") + kCrLf +
                           QStringLiteral("Please ensure that the program is installed correctly.") + kCrLf + kLf +
                           QStringLiteral("Please contact Sorbex if this error occurs frequently."),
                       ui::style::OKOnly + ui::style::Critical, QStringLiteral("Printing Error"));
            return;
        case report::err::ReportNotFound:
            ui::MsgBox(QStringLiteral("The specified receipt report could not be found.") + kCrLf + kLf +
                           QStringLiteral("Please ensure that the reports are located in a") + kCrLf +
                           QStringLiteral("folder called 'Reports'. This 'Reports' folder must") + kCrLf +
                           QStringLiteral("be located within the main folder for the application."),
                       ui::style::OKOnly + ui::style::Critical, QStringLiteral("Receipt Report Not Found"));
            return;
        case report::err::JobCancelled:
            return;
        default:
            // Any other number goes to the common error box, with a printing sentence added to the
            // description.
            core::ErrorMessenger(number, description + kCrLf + QStringLiteral("A printing error has occurred."), label);
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("modPrinting.Handle_PrintError"));
    }
}

QString frame::takeSessionErrors()
{
    if (!core::vqSession) return {};
    xapi::Errors& errors = core::vqSession->errors();
    QStringList lines;
    // Unlike showSessionErrors, every entry is taken here; the result is empty when there is no
    // session or no error.
    for (int i = 1; i <= errors.count(); ++i) {
        const xapi::ErrorEntry entry = errors.item(i - 1);
        lines << QString::number(entry.priority) + QStringLiteral(": ") + entry.description;
    }
    errors.clear();
    return lines.join(kCrLf);
}

QString Replace_ReceiptType(const QString& code)
{
    // An empty list (not read yet) finds nothing.
    for (const core::PayCodeRecord& record : core::g_arrPaymentCodes)
        if (record.Code == code) return record.Description;
    // With duplicate codes, the first matching record's description is returned.
    return {};
}

}  // namespace vq::printing
