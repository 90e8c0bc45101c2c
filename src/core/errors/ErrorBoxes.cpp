#include "core/errors/ErrorBoxes.h"

#include "core/Globals.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Session.h"

namespace vq::core {

namespace {

// A blank line inside a box's text.
const QString kBlankLine = QStringLiteral("\r\n\n");

QString boxText(const QString& head, const QString& label, const QString& closing)
{
    return head + kBlankLine + QStringLiteral("In Procedure: ") + label + QLatin1Char('.') + kBlankLine + closing;
}

}  // namespace

void ErrorMessenger(long number, const QString& description, const QString& label)
{
    if (number == 0) return;
    const QString title = QStringLiteral("Vequant Error");
    try {
        ui::MsgBox(boxText(QString::number(number) + QStringLiteral(": ") + description, label,
                           QStringLiteral("Please contact Sorbex if this error occurs frequently.")),
                   ui::style::OKOnly, title);
    } catch (const VbError& failure) {
        try {
            ui::MsgBox(boxText(QString::number(failure.number()) + QStringLiteral(": ") + failure.description(),
                               QStringLiteral("modGeneral.ErrorMessenger"),
                               QStringLiteral("Please contact Sorbex if the error occurs frequently.")),
                       ui::style::OKOnly, title);
        } catch (...) {
            // Nothing is left to report with.
        }
    } catch (...) {
        // A box that cannot be shown at all is not the caller's failure.
    }
}

void ErrorMessenger(const VbError& error, const QString& label)
{
    ErrorMessenger(error.number(), error.description(), label);
}

void ErrorACCPAC(long number, const QString& description, const QString& label)
{
    // Without a session there is no list to show: the caller's own error is reported instead.
    if (!vqSession) {
        ErrorMessenger(number, description, label);
        return;
    }
    try {
        xapi::Errors& errors = vqSession->errors();
        if (errors.count() <= 0) {
            ErrorMessenger(number, description, label);
            return;
        }
        // The first three and the last two entries; the count is read again for every entry.
        for (int i = 0; i < errors.count(); ++i) {
            if (i >= 3 && i < errors.count() - 2) continue;
            const xapi::ErrorEntry entry = errors.item(i);
            ui::MsgBox(boxText(QString::number(entry.priority) + QStringLiteral(": ") + entry.description, label,
                               QStringLiteral("Please contact Sorbex if the error occurs frequently.")),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Sage Accpac Error"));
        }
        errors.clear();
    } catch (const VbError& failure) {
        ErrorMessenger(failure, QStringLiteral("modGeneral.ErrorACCPAC"));
    }
}

void ErrorACCPAC(const VbError& error, const QString& label)
{
    ErrorACCPAC(error.number(), error.description(), label);
}

}  // namespace vq::core
