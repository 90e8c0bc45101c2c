/*
 * Fills a distribution line's code, account and their descriptions through the ERP look-ups, and
 * refuses a negative line amount.
 */
#include "receipts/DistributionLine.h"

#include "core/lookups/AccountLookups.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

QString lineAmountRefusal(const Decimal& amount)
{
    if (amount.isNegative()) return QStringLiteral("The amount of a distribution line cannot be negative.");
    return {};
}

void takeDistCode(core::MiscLineRecord& line, const QString& code, const QString& revenueAccount)
{
    line.DistCode = vb::Trim(code);
    line.Description = core::Return_DistCodeDesc(line.DistCode);
    takeAccount(line, revenueAccount);
}

void takeAccount(core::MiscLineRecord& line, const QString& account)
{
    line.Account = account;
    // The account is stored as given; a blank one, after trimming, gets an empty description
    // without a look-up.
    line.AccountDesc = vb::Trim(account).isEmpty() ? QString() : core::Return_AccountDesc(account);
}

}  // namespace vq::receipts
