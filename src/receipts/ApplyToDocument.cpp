#include "receipts/ApplyToDocument.h"

#include "core/lookups/ErpAccess.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/Decimal.h"
#include "platform/xapi/FilterText.h"

#include <optional>

namespace vq::receipts {

namespace {

// The numbers of the customer's documents whose `field` is `value`, at most `limit` of them:
// those with a balance left to pay (the documents the Apply To finder lists), or with `paid` any.
QStringList documentsWith(const QString& customer, const char* field, const QString& value, int limit,
                          bool paid = false)
{
    using namespace xapi::FilterText;
    auto documents = core::erp::openView(QStringLiteral("AR0036"), QStringLiteral("AR"));
    QStringList conditions{condition(QStringLiteral("IDCUST"), QStringLiteral("="), customer),
                           condition(QLatin1String(field), QStringLiteral("="), value)};
    if (!paid) conditions << QStringLiteral("AMTDUETC > 0");
    documents->browse(allOf(conditions), true);
    QStringList numbers;
    while (numbers.size() < limit && documents->fetch())
        numbers << core::erp::trimmedText(*documents, QStringLiteral("IDINVC"));
    return numbers;
}

// What is due on the customer's document `number` (AMTDUETC: below zero on a credit note), when
// the customer has that document.
std::optional<Decimal> amountDue(const QString& customer, const QString& number)
{
    using namespace xapi::FilterText;
    auto documents = core::erp::openView(QStringLiteral("AR0036"), QStringLiteral("AR"));
    documents->browse(allOf({condition(QStringLiteral("IDCUST"), QStringLiteral("="), customer),
                             condition(QStringLiteral("IDINVC"), QStringLiteral("="), number)}),
                      true);
    if (!documents->fetch()) return std::nullopt;
    return documents->get(QStringLiteral("AMTDUETC")).toDecimal();
}

}  // namespace

ApplyToDocument findApplyToDocument(const QString& customer, const QString& typed, ApplyBy by)
{
    const QString text = vb::Trim(typed);
    const QString id = vb::Trim(customer);
    if (by != ApplyBy::DocumentNumber) {
        const bool po = by == ApplyBy::PoNumber;
        const QString what = po ? QStringLiteral("PO number") : QStringLiteral("order number");
        const QString startOfSentence = po ? QStringLiteral("PO number") : QStringLiteral("Order number");
        const QStringList found = documentsWith(id, po ? "IDCUSTPO" : "IDORDERNBR", text, 2);
        if (found.size() == 1) return {found.front(), {}, false};
        if (found.size() > 1)
            return {{},
                    QStringLiteral("%1 %2 is on more than one document of customer %3; choose the document to apply "
                                   "the prepayment to with the Apply To finder.")
                        .arg(startOfSentence, text, id), true};
        // A document number is taken as well (the finder's pick puts one into the box).
        if (!documentsWith(id, "IDINVC", text, 1).isEmpty()) return {text, {}, false};
        return {{},
                QStringLiteral("Customer %1 has no document with %2 %3 to apply the prepayment to.").arg(id, what, text),
                false};
    }
    if (!documentsWith(id, "IDINVC", text, 1).isEmpty()) return {text, {}, false};
    if (const std::optional<Decimal> due = amountDue(id, text)) {
        // A credit note owes the customer: nothing is left to pay on it.
        if (due->sign() < 0)
            return {{},
                    QStringLiteral("Document %1 of customer %2 is a credit of %3 to the customer; a prepayment is "
                                   "applied to a document with a balance left to pay.")
                        .arg(text, id, due->abs().format(2)),
                    false};
        return {{},
                QStringLiteral("Document %1 of customer %2 is paid in full; a prepayment is applied to a document with "
                               "a balance left to pay.")
                    .arg(text, id),
                false};
    }
    return {{}, QStringLiteral("There is no document %1 of customer %2 to apply the prepayment to.").arg(text, id), false};
}

}  // namespace vq::receipts
