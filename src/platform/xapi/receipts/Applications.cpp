#include "platform/xapi/receipts/Applications.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Storage.h"

namespace vq::xapi::receipts {

namespace {

// Lines of entries in batches that are not posted or deleted.
const char* const kUnpostedLines =
    "SELECT d.IDINVC, d.CNTPAYM, d.AMTPAYM, d.AMTERNDISC, d.AMTADJTOT, d.CODEPAYM, d.CNTBTCH, d.CNTITEM "
    "FROM ar_receipt_details d JOIN ar_receipt_batches b ON b.CODEPYMTYP = d.CODEPAYM AND b.CNTBTCH = d.CNTBTCH "
    "WHERE d.IDCUST = ? AND d.CNTPAYM > 0 AND b.BATCHSTAT NOT IN (2, 3)";

}  // namespace

std::map<DocumentKey, PendingAmounts> pendingApplications(sql::Database& db, const QString& customer,
                                                          const std::optional<EntryKey>& except)
{
    std::map<DocumentKey, PendingAmounts> out;
    auto q = db.query(kUnpostedLines);
    q.bind(1, customer);
    while (q.step()) {
        if (except && q.text(5) == except->type && q.integer(6) == except->batch && q.integer(7) == except->entry)
            continue;
        PendingAmounts& p = out[{q.text(0), int(q.integer(1))}];
        p.payment += Decimal::fromUnits(q.integer(2), 3);
        p.discount += Decimal::fromUnits(q.integer(3), 3);
        p.adjustment += Decimal::fromUnits(q.integer(4), 3);
    }
    return out;
}

std::map<DocumentKey, Record> entryApplications(sql::Database& db, const EntryKey& entry)
{
    const auto& def = *engine::Catalog::instance().find("AR0044");
    std::map<DocumentKey, Record> out;
    auto q = db.query("SELECT " + def.selectList()
                      + " FROM ar_receipt_details WHERE CODEPAYM = ? AND CNTBTCH = ? AND CNTITEM = ? AND CNTPAYM > 0");
    q.bind(1, entry.type).bind(2, entry.batch).bind(3, entry.entry);
    while (q.step()) {
        Record r = engine::storage::readRecord(def, q);
        DocumentKey key{fieldOf(def, r, "IDINVC").toString(), int(fieldOf(def, r, "CNTPAYM").toInt())};
        out.emplace(std::move(key), std::move(r));
    }
    return out;
}

std::optional<Application> defaultApplication(const Decimal& balance, const Decimal& discount, const Decimal& unapplied)
{
    if (balance.isZero()) return std::nullopt;
    if (balance.isNegative()) return Application{balance, Decimal()};
    if (unapplied.sign() <= 0) return std::nullopt;
    const Decimal net = balance - discount;
    if (net >= unapplied) return Application{unapplied, Decimal()};
    return Application{net, discount};
}

void checkApplication(engine::WriteContext& w)
{
    const QString customer = w.value("IDCUST").toString();
    const QString number = w.value("IDINVC").toString();
    const int payment = int(w.value("CNTPAYM").toInt());
    auto doc = openDocument(w.db(), customer, number, payment);
    if (!doc)
        w.refuse(QStringLiteral("Document %1 (payment %2) is not an open document of customer %3.")
                     .arg(number)
                     .arg(payment)
                     .arg(customer));
    const Decimal mine = w.value("AMTPAYM").toDecimal() + w.value("AMTERNDISC").toDecimal() + w.value("AMTADJTOT").toDecimal();
    if (mine.isZero() || mine.sign() != doc->balance.sign())
        w.refuse(QStringLiteral("The amount applied to document %1 must be of the sign of its balance (%2).")
                     .arg(number, doc->balance.format(2)));
    Decimal others;
    {
        auto q = w.db().query(std::string(kUnpostedLines) + " AND d.IDINVC = ? AND NOT (d.CODEPAYM = ? AND d.CNTBTCH = ? "
                                                            "AND d.CNTITEM = ? AND d.CNTLINE = ?)");
        q.bind(1, customer).bind(2, number).bind(3, w.value("CODEPAYM").toString());
        q.bind(4, w.value("CNTBTCH").toInt()).bind(5, w.value("CNTITEM").toInt()).bind(6, w.value("CNTLINE").toInt());
        while (q.step())
            if (q.integer(1) == payment)
                others += Decimal::fromUnits(q.integer(2) + q.integer(3) + q.integer(4), 3);
    }
    if ((others + mine).abs() > doc->balance.abs())
        w.refuse(QStringLiteral("Applying %1 to document %2 would take its balance of %3 past zero (%4 is applied by "
                                "other entries).")
                     .arg(mine.format(2), number, doc->balance.format(2), others.format(2)));
}

}  // namespace vq::xapi::receipts
