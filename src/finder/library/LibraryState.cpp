/*
 * Holds the library's process-wide look-up state and turns errors into warning boxes. ErrorACCPAC
 * prefers the ERP errors pending on g_objSession and falls back to ErrorMessenger, which formats
 * one program error. A VbError raised while reporting is shown in a box of its own instead of
 * reaching the caller.
 */
#include "finder/library/LibraryState.h"

#include "finder/library/Finder.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Session.h"

namespace vq::finder {

std::shared_ptr<xapi::Session> g_objSession;
QString g_strRegistryApp;
bool g_bolXPStyle = false;
std::shared_ptr<Finder> g_objCurrentFinder;

namespace {

const QString kTitle = QStringLiteral("Sage Accpac Finder Error");
const QString kParagraph = QStringLiteral("\r\n\n");

void showBox(const QString& text)
{
    ui::MsgBox(text, ui::style::OKOnly + ui::style::Exclamation, kTitle);
}

}  // namespace

void ErrorACCPAC(long number, const QString& description, const QString& label)
{
    try {
        // Without a session there is no error list to read. The thrown error is reported by the
        // catch below under modGeneral.ErrorACCPAC.
        if (!g_objSession) throw VbError::standard(err::ObjectNotSet);
        xapi::Errors& errors = g_objSession->errors();
        if (errors.count() <= 0) {
            ErrorMessenger(number, description, QString(), label);
            return;
        }
        for (int i = 0; i < errors.count(); ++i) {
            // Keeps the first three and the last two entries. With seven errors, indices 3 and 4
            // are skipped and 0, 1, 2, 5 and 6 are shown; with five or fewer nothing is skipped.
            if (i >= 3 && i < errors.count() - 2) continue;
            const xapi::ErrorEntry entry = errors.item(i);
            showBox(QString::number(entry.priority) + QStringLiteral(": ") + entry.description + kParagraph +
                    QStringLiteral("In Procedure: ") + label + QStringLiteral(".") + kParagraph +
                    QStringLiteral("Please contact Sorbex if this error occurs frequently."));
        }
        // Cleared only after every box has shown, so a later error does not repeat these entries.
        errors.clear();
    } catch (const VbError& e) {
        ErrorMessenger(e.number(), e.description(), QString(), QStringLiteral("modGeneral.ErrorACCPAC"));
    }
}

void ErrorMessenger(long number, const QString& text, const QString& information, const QString& label)
{
    // A number of 0 stands for no error, so no box appears.
    if (number == 0) return;
    try {
        QString message = QString::number(number) + QStringLiteral("; ") + vb::Trim(text);
        if (!vb::Trim(information).isEmpty())
            message += kParagraph + QStringLiteral("Information: ") + vb::Trim(information);
        message += kParagraph + QStringLiteral("In Procedure: ") + vb::Trim(label) + QStringLiteral(".") + kParagraph +
                   QStringLiteral("Please contact Sorbex if this error occurs frequently.");
        showBox(message);
    } catch (const VbError& e) {
        // Formatting failed, so a plain box built without Trim names this function instead.
        showBox(QString::number(e.number()) + QStringLiteral(": ") + e.description() + kParagraph +
                QStringLiteral("In Procedure: clsAPFinder.modGeneral.ErrorMessenger.") + kParagraph +
                QStringLiteral("Please contact Sorbex if the error occurs frequently."));
    }
}

}  // namespace vq::finder
