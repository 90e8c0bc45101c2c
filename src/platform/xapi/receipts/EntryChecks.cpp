/*
 * Checks that refuse a receipt write through the session, each with a message: an amount of zero
 * or less, an inactive customer or distribution code, and a prepayment's Apply To document that
 * the customer does not hold. Customers and distribution codes share one lookup that finds the
 * master record by its key field and refuses only when that record exists with SWACTV off.
 */
#include "platform/xapi/receipts/EntryChecks.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Storage.h"

namespace vq::xapi::receipts {

namespace {

// Refuses the record of a master view (customers, distribution codes) with that key when it is
// inactive (SWACTV off): `message` takes the key and the record's `nameField`.
void requireActive(engine::SessionState& session, const char* viewId, const char* keyField, const QString& key,
                   const char* nameField, const QString& message)
{
    // A blank key has nothing to look up and passes; the trim means a key of only spaces passes
    // too.
    if (key.trimmed().isEmpty()) return;
    const engine::ViewDef& d = *engine::Catalog::instance().find(QLatin1String(viewId));
    const auto record =
        engine::storage::findFirst(session.database(), d, {{d.indexOf(QLatin1String(keyField)), Value(key)}});
    // A key with no record passes here as well, so only an existing, inactive record is refused,
    // with its key and name trimmed into the message.
    if (!record || fieldOf(d, *record, "SWACTV").toBool()) return;
    session.refuse(message.arg(key.trimmed(), fieldOf(d, *record, nameField).toString().trimmed()));
}

}  // namespace

void requirePositiveAmount(engine::SessionState& session, const Decimal& amount, const QString& what)
{
    // Zero and negative amounts both fail; the message shows the amount at two decimals.
    if (amount.sign() > 0) return;
    session.refuse(QStringLiteral("The %1 must be greater than zero; %2 cannot be saved.").arg(what, amount.format(2)));
}

void requireActiveCustomer(engine::SessionState& session, const QString& customer)
{
    requireActive(session, "AR0024", "IDCUST", customer, "NAMECUST",
                  QStringLiteral("Customer %1 (%2) is inactive; no receipt can be entered for it."));
}

void requireActiveDistributionCode(engine::SessionState& session, const QString& code)
{
    requireActive(session, "AR0015", "IDDIST", code, "TEXTDESC",
                  QStringLiteral("Distribution code %1 (%2) is inactive; it cannot be used."));
}

void requireCustomerDocument(engine::SessionState& session, const QString& customer, const QString& document)
{
    // A blank Apply To passes; otherwise any AR0036 record pairing this customer with this
    // document number satisfies the check.
    if (document.trimmed().isEmpty()) return;
    const engine::ViewDef& d = *engine::Catalog::instance().find(QStringLiteral("AR0036"));
    if (engine::storage::anyRecord(session.database(), d,
                                   {{d.indexOf(QStringLiteral("IDCUST")), Value(customer)},
                                    {d.indexOf(QStringLiteral("IDINVC")), Value(document)}}))
        return;
    session.refuse(QStringLiteral("There is no document %1 of customer %2 to apply the prepayment to; "
                                  "Apply To takes a document number.")
                       .arg(document.trimmed(), customer.trimmed()));
}

}  // namespace vq::xapi::receipts
