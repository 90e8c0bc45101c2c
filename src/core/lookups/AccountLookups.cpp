/*
 * Checks and describes G/L accounts and AR distribution codes against the ERP's views. Each public
 * function runs its work inside erp::reportingFailure, with its own name and a value to fall back
 * on, false or an empty string. revenueAccountOf is the unwrapped form, so its failures reach its
 * caller. The validators show their own box before returning false, while the lookups return ""
 * for a blank or unknown code.
 */
#include "core/lookups/AccountLookups.h"

#include "core/errors/InvalidEntry.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/FilterText.h"

namespace vq::core {

namespace {

const QString kAccounts = QStringLiteral("GL0001");
const QString kDistCodes = QStringLiteral("AR0015");

// The account view positioned on the account typed with or without dashes; null when there is
// no such account.
std::shared_ptr<xapi::View> findAccount(const QString& typed)
{
    auto accounts = erp::openView(kAccounts, QStringLiteral("GL"));
    // Dashes are removed first, so "1000-100" is looked up as "1000100".
    accounts->browse(xapi::FilterText::condition(QStringLiteral("ACCTID"), QStringLiteral("="), Remove_Dashes(typed)), true);
    // Returns the view itself, positioned on the found record, so callers read that account's
    // fields straight from it.
    return accounts->fetch() ? accounts : nullptr;
}

// The trimmed `field` of the record whose key `keyField` is the trimmed `key`; "" for a blank
// key (no view is opened) or an unknown one.
QString describe(const QString& viewId, const QString& module, const QString& keyField, const QString& key,
                 const QString& field)
{
    const QString trimmed = vb::Trim(key);
    // A blank or all-space key opens no view and gives "".
    if (trimmed.isEmpty()) return {};
    auto view = erp::openView(viewId, module);
    view->put(keyField, trimmed);
    return view->read() ? erp::trimmedText(*view, field) : QString();
}

// The code refused with the ERP's own reason when the ERP takes no receipt line with it (put into
// a distribution line as the posting puts it).
bool refuseInactiveCode(const QString& code)
{
    // An empty refusal means the ERP accepted the code; any other text is the ERP's own reason.
    const QString refusal = erp::refusalOfPut(QStringLiteral("AR0043"), QStringLiteral("IDDISTCODE"), vb::Trim(code));
    if (refusal.isEmpty()) return true;
    showInvalidEntry(refusal + QStringLiteral("\r\nPlease re-enter the Distribution Code or use the finder."));
    return false;
}

}  // namespace

bool Valid_GLAccount(const QString& account)
{
    return erp::reportingFailure("Valid_GLAccount", false, [&] {
        if (findAccount(account)) return true;
        // A critical icon and its own title, unlike showUnknownCode's exclamation "Invalid Entry"
        // box.
        ui::MsgBox(unknownCodeText(QStringLiteral("G/L Account")), ui::style::OKOnly + ui::style::Critical, QStringLiteral("Warning - Invalid Input"));
        return false;
    });
}

QString Return_FormattedGLAccount(const QString& account)
{
    return erp::reportingFailure("Return_FormattedGLAccount", QString(), [&] {
        auto found = findAccount(account);
        return found ? erp::trimmedText(*found, QStringLiteral("ACCTFMTTD")) : QString();
    });
}

QString Return_AccountDesc(const QString& account)
{
    return erp::reportingFailure("Return_AccountDesc", QString(), [&] {
        return describe(kAccounts, QStringLiteral("GL"), QStringLiteral("ACCTID"), account, QStringLiteral("ACCTDESC"));
    });
}

bool Valid_DistCode(const QString& code)
{
    return erp::reportingFailure("Valid_DistCode", false, [&] {
        auto codes = erp::openView(kDistCodes, QStringLiteral("AR"));
        // Checks existence first, then whether the ERP takes the code. A code that exists but is
        // refused gets the ERP's reason, not the unknown-code text.
        codes->init();
        codes->setOrder(0);
        codes->browse(xapi::FilterText::condition(QStringLiteral("IDDIST"), QStringLiteral("="), vb::Trim(code)), true);
        if (!codes->fetch()) {
            showUnknownCode(QStringLiteral("Distribution Code"));
            return false;
        }
        return refuseInactiveCode(code);
    });
}

bool Check_ReceiptDistCode(const QString& code)
{
    // Runs only the ERP's acceptance test, with no check that the code exists in the
    // distribution-code view.
    return erp::reportingFailure("Check_ReceiptDistCode", false, [&] { return refuseInactiveCode(code); });
}

QString Return_DistCodeDesc(const QString& code)
{
    return erp::reportingFailure("Return_DistCodeDesc", QString(), [&] {
        return describe(kDistCodes, QStringLiteral("AR"), QStringLiteral("IDDIST"), code, QStringLiteral("TEXTDESC"));
    });
}

QString Return_RevenueAccount(const QString& code)
{
    return erp::reportingFailure("Return_RevenueAccount", QString(), [&] { return revenueAccountOf(code); });
}

QString revenueAccountOf(const QString& code)
{
    auto codes = erp::openView(kDistCodes, QStringLiteral("AR"));
    codes->init();
    // An empty filter browses every code, and each is compared in turn. The stored IDDIST is
    // trimmed but `code` is not, so " X" never matches; the first match wins, and no match gives
    // "".
    codes->browse(QString(), true);
    while (codes->fetch())
        if (erp::trimmedText(*codes, QStringLiteral("IDDIST")) == code)
            return erp::trimmedText(*codes, QStringLiteral("IDACCTREV"));
    return QString();
}

}  // namespace vq::core
