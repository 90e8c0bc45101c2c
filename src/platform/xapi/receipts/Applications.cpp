#include "platform/xapi/receipts/Applications.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

#include <algorithm>

namespace vq::xapi::receipts {

namespace {

// Lines of entries in batches that are not posted or deleted.
const char* const kUnpostedLines =
    "SELECT d.IDINVC, d.CNTPAYM, d.AMTPAYM, d.AMTERNDISC, d.AMTADJTOT, d.CODEPAYM, d.CNTBTCH, d.CNTITEM, d.CNTLINE "
    "FROM ar_receipt_details d JOIN ar_receipt_batches b ON b.CODEPYMTYP = d.CODEPAYM AND b.CNTBTCH = d.CNTBTCH "
    "WHERE d.IDCUST = ? AND d.CNTPAYM > 0 AND b.BATCHSTAT NOT IN (2, 3)";

// What the claims of entries in batches that are not posted or deleted (with their entry's
// customer) claim of a document: those of one entry, and those of the others; one claim line
// left out.
const char* const kUnpostedClaims =
    "SELECT COALESCE(SUM(CASE WHEN own THEN AMTACCTC ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN own THEN 0 ELSE AMTACCTC END), 0) FROM ("
    "SELECT c.AMTACCTC, (c.CODEPAYM = ?3 AND c.CNTBTCH = ?4 AND c.CNTITEM = ?5) AS own "
    "FROM ar_receipt_credit_claims c "
    "JOIN ar_receipt_batches b ON b.CODEPYMTYP = c.CODEPAYM AND b.CNTBTCH = c.CNTBTCH "
    "JOIN ar_receipt_entries e ON e.CODEPYMTYP = c.CODEPAYM AND e.CNTBTCH = c.CNTBTCH AND e.CNTITEM = c.CNTITEM "
    "WHERE e.IDCUST = ?1 AND c.DOCNUM = ?2 AND b.BATCHSTAT NOT IN (2, 3) "
    "AND NOT (c.CODEPAYM = ?3 AND c.CNTBTCH = ?4 AND c.CNTITEM = ?5 AND c.CNTLINE = ?6))";

// A line of an entry: its batch type, batch, entry and line number.
struct LineKey {
    QString type;
    std::int64_t batch = 0, entry = 0, line = 0;
};

LineKey lineKey(const engine::WriteContext& w, const char* typeField)
{
    return {w.value(QLatin1String(typeField)).toString(), w.value("CNTBTCH").toInt(), w.value("CNTITEM").toInt(),
            w.value("CNTLINE").toInt()};
}

// What unposted entries take of a document: the share of one entry (the one whose line is
// being written), and the share of all the others.
struct Taken {
    Decimal own;
    Decimal others;
};

// What the unposted claims take of the customer's document, `line`'s entry apart from the
// others (the claim `line` itself left out).
Taken claimedOf(sql::Database& db, const QString& customer, const QString& document, const LineKey& line)
{
    auto q = db.query(kUnpostedClaims);
    q.bind(1, customer).bind(2, document).bind(3, line.type);
    q.bind(4, line.batch).bind(5, line.entry).bind(6, line.line);
    if (!q.step()) return {};
    return {Decimal::fromUnits(q.integer(0), 3), Decimal::fromUnits(q.integer(1), 3)};
}

// What the unposted application lines apply to the customer's document (of the sign of its
// balance): to every scheduled payment, or to `payment`'s only; `entry`'s entry apart from the
// others, its line `leftOut` left out.
Taken appliedTo(sql::Database& db, const QString& customer, const QString& document, std::optional<int> payment,
                const LineKey& entry, std::optional<std::int64_t> leftOut)
{
    auto q = db.query(std::string(kUnpostedLines) + " AND d.IDINVC = ?");
    q.bind(1, customer).bind(2, document);
    Taken taken;
    while (q.step()) {
        if (payment && q.integer(1) != *payment) continue;
        const bool own = q.text(5) == entry.type && q.integer(6) == entry.batch && q.integer(7) == entry.entry;
        if (own && leftOut && q.integer(8) == *leftOut) continue;
        (own ? taken.own : taken.others) += Decimal::fromUnits(q.integer(2) + q.integer(3) + q.integer(4), 3);
    }
    return taken;
}

// "a", "a and b", "a, b and c".
QString inWords(const QStringList& parts)
{
    if (parts.size() < 2) return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

}  // namespace

std::map<DocumentKey, PendingAmounts> pendingApplications(sql::Database& db, const QString& customer,
                                                          const std::optional<EntryKey>& except)
{
    std::map<DocumentKey, PendingAmounts> out;
    {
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
    }
    // A claimed advance credit is taken as an application takes it; the claims of every unposted
    // entry count, `except`'s own among them (they are not its applications).
    auto q = db.query(
        "SELECT c.DOCNUM, SUM(c.AMTACCTC) FROM ar_receipt_credit_claims c "
        "JOIN ar_receipt_batches b ON b.CODEPYMTYP = c.CODEPAYM AND b.CNTBTCH = c.CNTBTCH "
        "JOIN ar_receipt_entries e ON e.CODEPYMTYP = c.CODEPAYM AND e.CNTBTCH = c.CNTBTCH AND e.CNTITEM = c.CNTITEM "
        "WHERE e.IDCUST = ? AND c.DOCNUM <> '' AND b.BATCHSTAT NOT IN (2, 3) GROUP BY c.DOCNUM");
    q.bind(1, customer);
    while (q.step()) addClaim(db, customer, q.text(0), Decimal::fromUnits(q.integer(1), 3), out);
    return out;
}

void addClaim(sql::Database& db, const QString& customer, const QString& document, const Decimal& claim,
              std::map<DocumentKey, PendingAmounts>& pending)
{
    // Spread over the credit's open scheduled payments in their order, each up to what it holds;
    // what is left goes with the last.
    auto q = db.query("SELECT CNTPAYM, AMTPYMRMTC FROM ar_scheduled_payments WHERE IDCUST = ? AND IDINVC = ? "
                      "AND AMTPYMRMTC < 0 ORDER BY CNTPAYM");
    q.bind(1, customer).bind(2, document);
    Decimal left = claim;
    PendingAmounts* last = nullptr;
    while (q.step() && left.sign() > 0) {
        last = &pending[{document, int(q.integer(0))}];
        const Decimal taken = std::min(left, -Decimal::fromUnits(q.integer(1), 3));
        last->payment -= taken;
        left -= taken;
    }
    if (last) last->payment -= left;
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

bool discountOffered(const OpenDocument& document, const QDate& receiptDate)
{
    return !document.discountDate.isValid() || !receiptDate.isValid() || receiptDate <= document.discountDate;
}

void checkApplication(engine::WriteContext& w, const Record& entry)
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
    const QDate received = fieldOf(*engine::Catalog::instance().find("AR0042"), entry, "DATERMIT").toDate();
    if (!w.value("AMTERNDISC").toDecimal().isZero() && !discountOffered(*doc, received))
        w.refuse(QStringLiteral("Document %1 offers its discount up to %2; a receipt dated %3 takes none. Apply it "
                                "without the discount.")
                     .arg(number, doc->discountDate.toString(QStringLiteral("yyyy-MM-dd")),
                          received.toString(QStringLiteral("yyyy-MM-dd"))));
    const Decimal mine = w.value("AMTPAYM").toDecimal() + w.value("AMTERNDISC").toDecimal() + w.value("AMTADJTOT").toDecimal();
    if (mine.isZero() || mine.sign() != doc->balance.sign())
        w.refuse(QStringLiteral("The amount applied to document %1 must be of the sign of its balance (%2).")
                     .arg(number, doc->balance.format(2)));
    // A credit claimed as an advance credit is not there to be applied.
    const LineKey key = lineKey(w, "CODEPAYM");
    const Taken applied = appliedTo(w.db(), customer, number, payment, key, key.line);
    const Taken claimed = doc->balance.isNegative() ? claimedOf(w.db(), customer, number, {key.type, key.batch, key.entry, -1})
                                                    : Taken{};
    const Decimal others = applied.others - claimed.others;
    if ((others + applied.own - claimed.own + mine).abs() <= doc->balance.abs()) return;
    QStringList takers;
    if (!others.isZero() || (applied.own.isZero() && claimed.own.isZero()))
        takers << QStringLiteral("%1 is applied or claimed by other entries").arg(others.format(2));
    if (!claimed.own.isZero()) takers << QStringLiteral("this entry itself claims %1").arg(claimed.own.format(2));
    if (!applied.own.isZero())
        takers << QStringLiteral("this entry's other lines apply %1").arg(applied.own.format(2));
    w.refuse(QStringLiteral("Applying %1 to document %2 would take its balance of %3 past zero (%4).")
                 .arg(mine.format(2), number, doc->balance.format(2), inWords(takers)));
}

namespace {

// Why `customer`'s entry `key` cannot claim `claim` of `document` (empty when it can): a document
// that is not one of the customer's advance credits, or (with `checkAmount`) a negative claim or
// one over what the credit holds less what the other unposted claims and applications take of it;
// `heldByEntry` is what the entry's claims not yet stored take of it.
QString claimRefusal(sql::Database& db, const QString& customer, const QString& document, const Decimal& claim,
                     const LineKey& key, const Decimal& heldByEntry, bool checkAmount)
{
    const auto& documents = *engine::Catalog::instance().find("AR0036");
    const auto doc = engine::storage::findFirst(db, documents,
                                                {{documents.indexOf("IDCUST"), Value(customer)},
                                                 {documents.indexOf("IDINVC"), Value(document)}});
    if (!doc)
        return QStringLiteral("Document %1 is not a document of customer %2; a receipt can only claim its customer's "
                              "own advance credits.")
            .arg(document.trimmed(), customer.trimmed());
    const Decimal balance = fieldOf(documents, *doc, "AMTDUETC").toDecimal();
    if (!balance.isNegative())
        return QStringLiteral("Document %1 of customer %2 is not an advance credit: it holds no credit to claim (its "
                              "balance is %3).")
            .arg(document.trimmed(), customer.trimmed(), balance.format(2));
    if (!checkAmount) return {};
    if (claim.isNegative())
        return QStringLiteral("A claim on advance credit %1 cannot be negative (%2).").arg(document.trimmed(), claim.format(2));
    // The credit is a negative balance; applications of it are negative too.
    Taken claimed = claimedOf(db, customer, document, key);
    claimed.own += heldByEntry;
    const Taken applied = appliedTo(db, customer, document, std::nullopt, key, std::nullopt);
    const Decimal byOthers = claimed.others - applied.others;
    const Decimal used = byOthers + claimed.own - applied.own;
    const Decimal left = -balance - used;
    if (claim <= left) return {};
    if (used.isZero())
        return QStringLiteral("A claim of %1 is more than the %2 that advance credit %3 holds.")
            .arg(claim.format(2), left.format(2), document.trimmed());
    QStringList takers;
    if (!byOthers.isZero()) takers << QStringLiteral("other entries claim or apply %1").arg(byOthers.format(2));
    if (!applied.own.isZero()) takers << QStringLiteral("this entry itself applies %1").arg((-applied.own).format(2));
    if (!claimed.own.isZero()) takers << QStringLiteral("this entry's other claims take %1").arg(claimed.own.format(2));
    return QStringLiteral("A claim of %1 is more than the %2 left on advance credit %3 (%4, of which %5).")
        .arg(claim.format(2), left.format(2), document.trimmed(), (-balance).format(2), inWords(takers));
}

}  // namespace

void checkClaim(engine::WriteContext& w, const Record& entry)
{
    const QString document = w.value("DOCNUM").toString();
    if (document.trimmed().isEmpty()) return;
    const QString customer = fieldOf(*engine::Catalog::instance().find("AR0042"), entry, "IDCUST").toString();
    const QString refusal =
        claimRefusal(w.db(), customer, document, w.value("AMTACCTC").toDecimal(), lineKey(w, "CODEPAYM"), Decimal(), true);
    if (!refusal.isEmpty()) w.refuse(refusal);
}

void verifyClaim(engine::ViewImpl& claims, const QString& document, const Decimal& claim, bool checkAmount)
{
    if (document.trimmed().isEmpty()) return;
    engine::ViewImpl* header = claims.composedView(QStringLiteral("AR0042"));
    if (!header || !header->holdsRecord()) return;
    const auto& entryDef = header->def();
    const QString customer = fieldOf(entryDef, header->record(), "IDCUST").toString();
    if (customer.isEmpty()) return;
    const Record& r = header->record();
    const LineKey key{fieldOf(entryDef, r, "CODEPYMTYP").toString(), fieldOf(entryDef, r, "CNTBTCH").toInt(),
                      fieldOf(entryDef, r, "CNTITEM").toInt(), claims.value(QStringLiteral("CNTLINE")).toInt()};
    // The claims held with a new entry are its own, not yet stored.
    Decimal held;
    for (const engine::PendingRecord& p : header->pending())
        if (p.def == &claims.def() && p.kind != engine::WriteKind::Delete
            && fieldOf(claims.def(), p.record, "DOCNUM").toString() == document)
            held += fieldOf(claims.def(), p.record, "AMTACCTC").toDecimal();
    const QString refusal = claimRefusal(claims.session().database(), customer, document, claim, key, held, checkAmount);
    if (!refusal.isEmpty()) claims.refuse(refusal);
}

}  // namespace vq::xapi::receipts
