/*
 * Shared storage helpers for receipt batches, entries and a customer's open documents: they look
 * records up by key, keep a batch's counters and an entry's derived totals, map dates to fiscal
 * periods, hand out document numbers and page open scheduled payments. Amounts are stored as
 * integer units at three decimals and dates as yyyymmdd integers, read back through amountAt and
 * dateAt. storeEntryTotals reads the stored entry, lets computeEntryTotals recompute it (first
 * charging line taxes for a miscellaneous receipt with SWCALCTX set) and writes back only the
 * fields that changed. addToBatchCounters moves a batch's counters by a delta, while
 * storeBatchCounters recounts them from the entries.
 */
#include "platform/xapi/receipts/ReceiptData.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/taxes/SalesTax.h"

#include <limits>

namespace vq::xapi::receipts {

using engine::Catalog;
using engine::ViewDef;
namespace storage = engine::storage;

namespace {

// The catalog must hold the id: the found definition is dereferenced as it comes.
const ViewDef& def(const char* id) { return *Catalog::instance().find(QLatin1String(id)); }

int index(const ViewDef& d, const char* field)
{
    int i = d.indexOf(QLatin1String(field));
    // An unknown field name throws std::logic_error naming the view and the field, so callers can
    // index records with the result directly.
    if (i < 0) throw std::logic_error(d.id().toStdString() + " has no field " + field);
    return i;
}

// Stored amounts are integer units at three decimals: 12345 reads as 12.345.
Decimal amountAt(const sql::Query& q, int column) { return Decimal::fromUnits(q.integer(column), 3); }

QDate dateAt(const sql::Query& q, int column)
{
    // The integer splits into year s / 10000, month s / 100 % 100 and day s % 100; zero or a
    // negative value reads as an invalid QDate.
    std::int64_t s = q.integer(column);
    return s <= 0 ? QDate() : QDate(int(s / 10000), int(s / 100 % 100), int(s % 100));
}

// A miscellaneous receipt whose taxes the ERP calculates: each of its stored lines charged the
// taxes of the entry's group (taxes/SalesTax.h) on its customer amount, in the customer's
// currency (the authorities' limits compared in it) and in the bank's as the computation converts
// them (at the entry's rate; a maximum held in the bank's currency as itself); the
// lines' taxes added up, with the authorities they were charged for. Without a group nothing is
// charged and the entry keeps the total put.
struct ChargedTaxes {
    // Sum of the customer-currency tax amounts over every line and position; it becomes the
    // entry's TXTOTTC.
    Decimal total;
    // The authority of each tax position, as the tax computation returns it.
    std::array<QString, taxes::kAuthorityPositions> authorities;
};
std::optional<ChargedTaxes> chargeLineTaxes(engine::SessionState& session, const Record& entry)
{
    sql::Database& db = session.database();
    const ViewDef& e = def("AR0042");
    const QString group = fieldOf(e, entry, "CODETAXGRP").toString().trimmed();
    // Without a group this returns nullopt, and computeEntryTotals then leaves TXTOTTC and the
    // authorities as they are.
    if (group.isEmpty()) return std::nullopt;
    const ViewDef& d = def("AR0043");
    // Reads every distribution line of the entry in line order; the max int limit reads them all,
    // and the order keeps tax.lines[l] matched to lines[l] below.
    auto q = db.query("SELECT " + storage::selectList(d) +
                      " FROM ar_receipt_distributions WHERE CODEPAYM = ? AND CNTBTCH = ? AND CNTITEM = ? ORDER BY CNTLINE");
    q.bind(1, fieldOf(e, entry, "CODEPYMTYP").toString())
        .bind(2, fieldOf(e, entry, "CNTBTCH").toInt())
        .bind(3, fieldOf(e, entry, "CNTITEM").toInt());
    std::vector<Record> lines = storage::readRecords(d, q, std::numeric_limits<int>::max());
    std::vector<Decimal> amounts;
    // Taxes are computed on each line's customer-currency amount, AMTDISTTC.
    for (const Record& line : lines) amounts.push_back(fieldOf(d, line, "AMTDISTTC").toDecimal());
    std::array<int, taxes::kAuthorityPositions> classes{};
    // Tax classes come from the entry's TAXCLASS fields, position n going to index n - 1.
    for (int n = 1; n <= taxes::kAuthorityPositions; ++n)
        classes[std::size_t(n - 1)] = int(entry[size_t(index(e, ("TAXCLASS" + QByteArray::number(n)).constData()))].toInt());
    Decimal rate = fieldOf(e, entry, "RATEEXCHTC").toDecimal();
    // A rate of zero or below is taken as 1, so an entry without a rate converts one to one.
    if (rate.sign() <= 0) rate = Decimal(1);
    const EntryCurrencies currencies = entryCurrencies(session, entry);
    // The document's currency is the customer's when the entry converts and the batch's otherwise;
    // the rate date falls back to the receipt date through rateDateOf.
    const taxes::DocumentCurrency currency{currencies.converts ? currencies.customer : currencies.batch,
                                           currencies.batch, currencies.customer, rate, QString(), rateDateOf(entry)};
    const taxes::DocumentTax tax =
        taxes::documentTaxOf(session, group, fieldOf(e, entry, "IDCUST").toString(), classes, amounts, currency);
    Decimal total;
    // Each line is rewritten with both currencies' taxes: TXAMTnTC takes the computed amount and
    // TXAMTn the converted one, and only those fields are flagged as changed.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Record charged = lines[l];
        std::vector<bool> changed(charged.size(), false);
        for (int n = 1; n <= taxes::kAuthorityPositions; ++n) {
            const Decimal amount = tax.lines[l][std::size_t(n - 1)];
            const QByteArray field = "TXAMT" + QByteArray::number(n);
            for (const auto& [name, value] : {std::pair{field + "TC", amount},
                                              std::pair{field, tax.convertedLines[l][std::size_t(n - 1)]}}) {
                const int i = index(d, name.constData());
                charged[size_t(i)] = *engine::convertToField(d.field(i), Value(value));
                changed[size_t(i)] = true;
            }
            // Only the customer-currency amounts add to the total.
            total += amount;
        }
        // The line as read serves as the before-image, so only the flagged tax fields are written.
        storage::updateRecord(db, d, lines[l], charged, changed);
    }
    return ChargedTaxes{total, tax.authorities};
}

}  // namespace

// Reads a field by name; an unknown name throws through index().
const Value& fieldOf(const ViewDef& d, const Record& record, const char* field)
{
    return record[size_t(index(d, field))];
}

void setField(const ViewDef& d, Record& record, const char* field, const Value& value)
{
    // Unlike fieldOf, the value is first converted to the field's type, and one that does not
    // convert throws std::logic_error naming view and field.
    const int i = index(d, field);
    auto v = engine::convertToField(d.field(i), value);
    if (!v) throw std::logic_error(d.id().toStdString() + "." + field + ": value does not convert");
    record[size_t(i)] = *v;
}

Decimal cents(const Decimal& amount) { return amount.rescaled(2, Rounding::HalfAwayFromZero).rescaled(3, Rounding::HalfEven); }

QString receivablesVersion(const engine::SessionState& session)
{
    // The first application with program id AR gives the version; with none the result is an empty
    // string.
    for (const Application& a : session.applications)
        if (a.programId == QLatin1String("AR")) return a.version;
    return QString();
}

// ---- Batches ------------------------------------------------------------------------------------

std::optional<Record> storedBatch(sql::Database& db, const QString& type, std::int64_t batch)
{
    // A batch is keyed by its payment type and batch number.
    const ViewDef& b = def("AR0041");
    return storage::findFirst(db, b, {{index(b, "CODEPYMTYP"), Value(type)}, {index(b, "CNTBTCH"), Value(qint64(batch))}});
}

void requireWritableBatch(engine::SessionState& session, const QString& type, std::int64_t batch)
{
    auto b = storedBatch(session.database(), type, batch);
    if (!b) session.refuse(QStringLiteral("Receipt batch %1 does not exist.").arg(batch));
    const int status = int(fieldOf(def("AR0041"), *b, "BATCHSTAT").toInt());
    // Open and ready batches take writes; posted and deleted ones are refused by name, and any
    // other status is described as being posted.
    if (status == BatchOpen || status == BatchReady) return;
    const QString state = status == BatchPosted ? QStringLiteral("posted")
        : status == BatchDeleted               ? QStringLiteral("deleted")
                                               : QStringLiteral("being posted");
    session.refuse(QStringLiteral("Receipt batch %1 is %2; it cannot be changed.").arg(batch).arg(state));
}

void storeBatchCounters(sql::Database& db, const QString& type, std::int64_t batch)
{
    // Recounts from the entries: CNTENTER as their number and AMTENTER as the sum of AMTRMIT,
    // while CNTLASTITM only grows, kept at the larger of its stored value and the highest entry
    // number. The numbered parameters ?1 and ?2 are reused in every subquery, so two binds cover
    // them all.
    auto q = db.query(
        "UPDATE ar_receipt_batches SET "
        "CNTENTER = (SELECT COUNT(*) FROM ar_receipt_entries e WHERE e.CODEPYMTYP = ?1 AND e.CNTBTCH = ?2), "
        "AMTENTER = (SELECT COALESCE(SUM(AMTRMIT), 0) FROM ar_receipt_entries e WHERE e.CODEPYMTYP = ?1 AND e.CNTBTCH = ?2), "
        "CNTLASTITM = MAX(CNTLASTITM, (SELECT COALESCE(MAX(CNTITEM), 0) FROM ar_receipt_entries e "
        "WHERE e.CODEPYMTYP = ?1 AND e.CNTBTCH = ?2)) "
        "WHERE CODEPYMTYP = ?1 AND CNTBTCH = ?2");
    q.bind(1, type);
    q.bind(2, batch);
    q.run();
}

void addToBatchCounters(engine::SessionState& session, const QString& type, std::int64_t batch, int entries,
                        const Decimal& amount, std::int64_t entry)
{
    sql::Database& db = session.database();
    // The new total is worked out here, exactly, and refused when the batch's total field cannot
    // hold it (SQLite's own sum would turn into a floating-point number).
    Decimal total;
    {
        // A batch row that is not found makes the whole call do nothing; otherwise the delta is
        // added to the stored total exactly, so 100.000 with an amount of -25.500 gives 74.500.
        auto q = db.query("SELECT AMTENTER FROM ar_receipt_batches WHERE CODEPYMTYP = ? AND CNTBTCH = ?");
        q.bind(1, type).bind(2, batch);
        if (!q.step()) return;
        total = amountAt(q, 0) + amount;
    }
    const engine::FieldDef& field = def("AR0041").field(index(def("AR0041"), "AMTENTER"));
    // The width check comes before the UPDATE, so a refused total leaves the batch as it was; the
    // message's digit count is the field's width less its scale.
    if (!engine::fitsWidth(field, Value(total)))
        session.refuse(QStringLiteral("With this entry batch %1 would total %2, more than the ERP holds (at most %3 "
                                      "digits before the decimal point); enter it into another batch.")
                           .arg(batch)
                           .arg(total.format(2))
                           .arg(field.width - field.scale));
    // The entry count moves by `entries` (1 for a new entry, -1 for a deleted one, 0 for a changed
    // amount), AMTENTER takes the precomputed total as three-decimal units, and CNTLASTITM rises
    // to `entry` when that is larger, so an entry of 0 leaves it.
    auto q = db.query(
        "UPDATE ar_receipt_batches SET CNTENTER = CNTENTER + ?3, AMTENTER = ?4, "
        "CNTLASTITM = MAX(CNTLASTITM, ?5) WHERE CODEPYMTYP = ?1 AND CNTBTCH = ?2");
    q.bind(1, type);
    q.bind(2, batch);
    q.bind(3, std::int64_t(entries));
    q.bind(4, total.rescaled(3, Rounding::HalfAwayFromZero).units());
    q.bind(5, entry);
    q.run();
}

std::int64_t nextEntryNumber(sql::Database& db, const QString& type, std::int64_t batch)
{
    // One past the larger of the batch's CNTLASTITM and the highest stored entry: CNTLASTITM 7
    // with entries up to 5 gives 8, and a batch with neither gives 1.
    auto q = db.query(
        "SELECT MAX(COALESCE((SELECT CNTLASTITM FROM ar_receipt_batches WHERE CODEPYMTYP = ?1 AND CNTBTCH = ?2), 0), "
        "COALESCE((SELECT MAX(CNTITEM) FROM ar_receipt_entries WHERE CODEPYMTYP = ?1 AND CNTBTCH = ?2), 0))");
    q.bind(1, type);
    q.bind(2, batch);
    return q.step() ? q.integer(0) + 1 : 1;
}

// ---- Entries ------------------------------------------------------------------------------------

std::optional<Record> storedEntry(sql::Database& db, const EntryKey& key)
{
    // An entry is keyed by payment type, batch and entry number.
    const ViewDef& e = def("AR0042");
    return storage::findFirst(db, e,
                              {{index(e, "CODEPYMTYP"), Value(key.type)},
                               {index(e, "CNTBTCH"), Value(qint64(key.batch))},
                               {index(e, "CNTITEM"), Value(qint64(key.entry))}});
}

EntryCurrencies entryCurrencies(engine::SessionState& session, const Record& entry)
{
    const ViewDef& e = def("AR0042");
    EntryCurrencies currencies;
    // A blank customer, or one without an AR0024 record, leaves the customer currency empty.
    const QString customer = fieldOf(e, entry, "IDCUST").toString().trimmed();
    if (!customer.isEmpty()) {
        const ViewDef& c = def("AR0024");
        if (auto found = storage::findFirst(session.database(), c, {{index(c, "IDCUST"), Value(customer)}}))
            currencies.customer = fieldOf(c, *found, "CODECURN").toString().trimmed();
    }
    if (auto batch = storedBatch(session.database(), fieldOf(e, entry, "CODEPYMTYP").toString(),
                                 fieldOf(e, entry, "CNTBTCH").toInt()))
        currencies.batch = fieldOf(def("AR0041"), *batch, "CODECURN").toString().trimmed();
    // A batch without a currency, or one that is not found, uses the company's functional
    // currency.
    if (currencies.batch.isEmpty()) currencies.batch = session.company.functionalCurrency.trimmed();
    // The entry converts only in a multicurrency company with a known customer currency that
    // differs from the batch's.
    currencies.converts = session.company.multicurrency && !currencies.customer.isEmpty() &&
                          currencies.customer != currencies.batch;
    return currencies;
}

QDate rateDateOf(const Record& entry)
{
    const ViewDef& e = def("AR0042");
    const QDate date = fieldOf(e, entry, "RATEDATE").toDate();
    // A blank RATEDATE falls back to the receipt date, DATERMIT.
    return date.isValid() ? date : fieldOf(e, entry, "DATERMIT").toDate();
}

std::vector<QString> computeEntryTotals(engine::SessionState& session, Record& entry, const AppliedTotals* known)
{
    const ViewDef& e = def("AR0042");
    sql::Database& db = session.database();
    const QString type = fieldOf(e, entry, "CODEPYMTYP").toString();
    const std::int64_t batch = fieldOf(e, entry, "CNTBTCH").toInt();
    const std::int64_t item = fieldOf(e, entry, "CNTITEM").toInt();
    Decimal applied, discount, distributed;
    int lines = 0;
    // With known totals the details are not read; lines becomes 0 or 1 only to tell whether
    // anything is applied, which is all the prepayment branch below tests.
    if (known) {
        applied = known->applied;
        discount = known->discount;
        lines = applied.isZero() && discount.isZero() ? 0 : 1;  // only whether there are any counts
    } else {
        // Otherwise the count, applied amounts and discounts are summed over every detail line of
        // the entry.
        auto q = db.query(
            "SELECT COUNT(*), COALESCE(SUM(AMTPAYM), 0), COALESCE(SUM(AMTERNDISC), 0) FROM ar_receipt_details "
            "WHERE CODEPAYM = ? AND CNTBTCH = ? AND CNTITEM = ?");
        q.bind(1, type).bind(2, batch).bind(3, item);
        if (q.step()) {
            lines = int(q.integer(0));
            applied = amountAt(q, 1);
            discount = amountAt(q, 2);
        }
    }
    const int kind = int(fieldOf(e, entry, "RMITTYPE").toInt());
    std::optional<ChargedTaxes> chargedTax;
    // Tax is charged before the distributions are summed, so TXTOTTC and the authorities are set
    // from the same lines.
    if (kind == MiscReceipt) {  // only its distributions count
        if (fieldOf(e, entry, "SWCALCTX").toBool()) chargedTax = chargeLineTaxes(session, entry);
        auto q = db.query(
            "SELECT COALESCE(SUM(AMTDISTTC), 0) FROM ar_receipt_distributions WHERE CODEPAYM = ? AND CNTBTCH = ? "
            "AND CNTITEM = ?");
        q.bind(1, type).bind(2, batch).bind(3, item);
        if (q.step()) distributed = amountAt(q, 0);
    }
    const Decimal amount = fieldOf(e, entry, "AMTRMIT").toDecimal();
    Decimal rate = fieldOf(e, entry, "RATEEXCHTC").toDecimal();
    Decimal customerAmount = fieldOf(e, entry, "AMTRMITTC").toDecimal();
    std::vector<QString> changed;
    // set records a field only when its converted value differs from the entry's, and refuses a
    // value wider than the field; the returned list names exactly these fields, so callers write
    // only them.
    auto set = [&](const char* field, const Value& v) {
        const engine::FieldDef& f = e.field(index(e, field));
        const Value converted = *engine::convertToField(f, v);
        if (fieldOf(e, entry, field) == converted) return;
        if (!engine::fitsWidth(f, converted)) session.refuse(engine::beyondWidthMessage(f, converted));
        setField(e, entry, field, v);
        changed.push_back(QLatin1String(field));
    };
    // A zero rate is stored as 1, so the divisions by the rate below have a nonzero divisor.
    if (rate.isZero()) {
        rate = Decimal(1);
        set("RATEEXCHTC", rate);
    }
    if (chargedTax) {
        set("TXTOTTC", chargedTax->total);
        for (int n = 1; n <= taxes::kAuthorityPositions; ++n)
            set(("AUTHORITY" + QByteArray::number(n)).constData(), chargedTax->authorities[std::size_t(n - 1)]);
    }
    // Example: an amount of 100.00 at rate 1.25 gives 80.00, so a line of 80.00 keeps the rate,
    // while a line of 90.00 makes it 100 / 90 = 1.1111111 at seven decimals.
    if ((kind == Prepayment || kind == UnappliedCash) && lines > 0 && !applied.isZero()) {
        // Its line holds the amount in the customer's currency. The entry keeps the rate that
        // amount was converted at; only a rate that does not give it (none was put) is worked
        // back from the two amounts.
        customerAmount = applied;
        set("AMTRMITTC", customerAmount);
        if (amount.divide(rate, 2, Rounding::HalfAwayFromZero) != customerAmount)
            set("RATEEXCHTC", amount.isZero() ? Decimal(1) : amount.divide(customerAmount, 7, Rounding::HalfAwayFromZero));
    } else if (customerAmount.isZero() && !amount.isZero()) {
        // A customer amount is derived only when none is held: 100.00 at rate 1.5 gives 66.667,
        // then 66.67 in cents.
        customerAmount = cents(amount.divide(rate, 3, Rounding::HalfAwayFromZero));
        set("AMTRMITTC", customerAmount);
    }
    // The amount in the customer's currency (a prepayment's or unapplied cash's line) follows
    // the amount received: above zero.
    if (amount.sign() > 0 && customerAmount.sign() <= 0)
        session.refuse(QStringLiteral("The receipt amount in the customer's currency must be greater than zero; %1 "
                                      "cannot be saved.")
                           .arg(customerAmount.format(2)));
    // A miscellaneous receipt's remainder is net of its distributions and TXTOTTC (already updated
    // above when taxes were charged); every other kind's is net of what its details apply.
    Decimal remaining = kind == MiscReceipt ? customerAmount - distributed - fieldOf(e, entry, "TXTOTTC").toDecimal()
                                            : customerAmount - applied;
    // Only a plain receipt is refused for applying too much: remainder and customer amount of
    // opposite sign, as with 50.00 received and 60.00 applied, which leaves -10.00.
    if (kind == Receipt && remaining.sign() * customerAmount.sign() < 0)
        session.refuse(QStringLiteral("Entry %1 applies %2 to documents, more than its receipt amount of %3; take "
                                      "applications back or enter a larger amount.")
                           .arg(item)
                           .arg(applied.format(2), customerAmount.format(2)));
    // The same share of the bank amount (exactly the bank amount while nothing is applied).
    Decimal bankRemaining;
    // The bank remainder is the bank amount when nothing is taken off; with no customer amount it
    // converts the remainder at the rate; else it scales by bank over customer amount at ten
    // decimals, so 120.00 against 100.00 turns a remainder of 40.00 into 48.00.
    if (remaining == customerAmount) bankRemaining = amount;
    else if (customerAmount.isZero()) bankRemaining = cents(remaining.multiply(rate, 3, Rounding::HalfAwayFromZero));
    else
        bankRemaining = cents(remaining.multiply(amount.divide(customerAmount, 10, Rounding::HalfAwayFromZero), 3,
                                                 Rounding::HalfAwayFromZero));
    set("AMTPAYMTC", applied);
    set("AMTDISCTC", discount);
    set("REMUNAPLTC", remaining);
    set("REMUNAPL", bankRemaining);
    // Names of the fields that took a new value; empty when nothing differed.
    return changed;
}

void storeEntryTotals(engine::SessionState& session, const EntryKey& key, const AppliedTotals* change)
{
    // An entry that is no longer stored is skipped.
    auto entry = storedEntry(session.database(), key);
    if (!entry) return;
    const ViewDef& e = def("AR0042");
    Record updated = *entry;
    std::optional<AppliedTotals> totals;
    // With a change, the stored applied and discount totals move by it instead of the details
    // being summed again: 50.00 applied with a change of -20.00 gives 30.00.
    if (change)
        totals = AppliedTotals{fieldOf(e, *entry, "AMTPAYMTC").toDecimal() + change->applied,
                               fieldOf(e, *entry, "AMTDISCTC").toDecimal() + change->discount};
    const auto fields = computeEntryTotals(session, updated, totals ? &*totals : nullptr);
    // No changed field means no write; otherwise only the named fields are flagged for
    // updateRecord.
    if (fields.empty()) return;
    std::vector<bool> changed(updated.size(), false);
    for (const QString& f : fields) changed[size_t(e.indexOf(f))] = true;
    storage::updateRecord(session.database(), e, *entry, updated, changed);
}

// ---- Calendar, numbering, options -------------------------------------------------------------

std::optional<std::pair<QString, QString>> fiscalPeriodOf(sql::Database& db, const QDate& date)
{
    // An invalid date has no period.
    if (!date.isValid()) return std::nullopt;
    const ViewDef& cal = def("CS0002");
    // Only the fiscal years named for the date's calendar year or the one after are searched, and
    // the first period whose begin and end dates enclose the date is returned.
    auto q = db.query("SELECT " + cal.selectList() + " FROM cs_fiscal_years WHERE FSCYEAR = ? OR FSCYEAR = ?");
    q.bind(1, QString::number(date.year())).bind(2, QString::number(date.year() + 1));
    while (q.step()) {
        Record year = storage::readRecord(cal, q);
        const int periods = int(fieldOf(cal, year, "PERIODS").toInt());
        // At most 13 periods are examined whatever PERIODS says, and a period with an invalid
        // begin or end date is skipped.
        for (int p = 1; p <= std::min(periods, 13); ++p) {
            QDate begin = fieldOf(cal, year, qPrintable(QString("BGNDATE%1").arg(p))).toDate();
            QDate end = fieldOf(cal, year, qPrintable(QString("ENDDATE%1").arg(p))).toDate();
            // The period number is returned as two digits, 3 as "03".
            if (begin.isValid() && end.isValid() && date >= begin && date <= end)
                return std::make_pair(fieldOf(cal, year, "FSCYEAR").toString(), QString("%1").arg(p, 2, 10, QLatin1Char('0')));
        }
    }
    return std::nullopt;
}

bool fiscalPeriodExists(sql::Database& db, const QString& year, const QString& period)
{
    bool ok = false;
    const int p = period.trimmed().toInt(&ok);
    // The period must parse as an integer of at least 1 and be no more than the year's PERIODS; a
    // year with no row fails.
    if (!ok || p < 1) return false;
    auto q = db.query("SELECT PERIODS FROM cs_fiscal_years WHERE FSCYEAR = ?");
    q.bind(1, year.trimmed());
    return q.step() && p <= q.integer(0);
}

QString nextDocumentNumber(sql::Database& db, const char* prefixField, const char* counterField,
                           const char* fallbackPrefix, const char* table, const char* column)
{
    QString prefix;
    std::int64_t next = 1;
    bool stored = false;
    {
        // Prefix and counter come from the first ar_numbering row; a counter below 1 starts at 1.
        auto q = db.query(std::string("SELECT ") + prefixField + ", " + counterField + " FROM ar_numbering LIMIT 1");
        if (q.step()) {
            stored = true;
            prefix = q.text(0).trimmed();
            next = std::max<std::int64_t>(q.integer(1), 1);
        }
    }
    // A blank prefix takes the caller's fallback.
    if (prefix.isEmpty()) prefix = QLatin1String(fallbackPrefix);
    QString number;
    // Counts up from the counter, padded to 8 digits, until a number not yet in the given column:
    // prefix RC with counter 42 gives RC00000042, or RC00000043 when that one is taken.
    for (;; ++next) {
        number = prefix + QString("%1").arg(next, 8, 10, QLatin1Char('0'));
        auto used = db.query(std::string("SELECT 1 FROM ") + table + " WHERE " + column + " = ? LIMIT 1");
        used.bind(1, number);
        if (!used.step()) break;
    }
    // The counter is stored one past the number handed out; with no numbering row, a row holding
    // only this counter is inserted.
    if (stored) {
        auto u = db.query(std::string("UPDATE ar_numbering SET ") + counterField + " = ?");
        u.bind(1, next + 1);
        u.run();
    } else {
        auto u = db.query(std::string("INSERT INTO ar_numbering (") + counterField + ") VALUES (?)");
        u.bind(1, next + 1);
        u.run();
    }
    return number;
}

QString defaultPaymentCode(sql::Database& db)
{
    // The first ar_options row gives the code; without a row it is an empty string.
    auto q = db.query("SELECT PAYMCODE FROM ar_options LIMIT 1");
    return q.step() ? q.text(0).trimmed() : QString();
}

QString defaultBank(sql::Database& db)
{
    auto q = db.query("SELECT IDBANK FROM ar_options LIMIT 1");
    return q.step() ? q.text(0).trimmed() : QString();
}

QString bankCurrency(sql::Database& db, const QString& bank)
{
    // The bank's statement currency; an unknown bank gives an empty string.
    auto q = db.query("SELECT CURNSTMT FROM bk_banks WHERE BANK = ?");
    q.bind(1, bank);
    return q.step() ? q.text(0).trimmed() : QString();
}

// ---- Documents ----------------------------------------------------------------------------------

namespace {

// Open documents are the customer's scheduled payments with a nonzero remaining balance; the text
// ends in its WHERE clause with IDCUST as the first parameter, so callers append AND conditions
// and the ordering.
const char* const kOpenDocumentColumns =
    "SELECT IDINVC, CNTPAYM, TXTTRXTYPE, IDCUSTPO, IDORDRNBR, DATEINVC, DATEDUE, DATEDISC, AMTDUETC, AMTDSCRMTC, "
    "AMTPYMRMTC FROM ar_scheduled_payments WHERE IDCUST = ? AND AMTPYMRMTC <> 0";

// Columns are read by position in the order of kOpenDocumentColumns, dates through dateAt and
// amounts through amountAt.
OpenDocument documentAt(const sql::Query& q)
{
    OpenDocument d;
    d.number = q.text(0);
    d.payment = int(q.integer(1));
    d.type = int(q.integer(2));
    d.po = q.text(3);
    d.order = q.text(4);
    d.date = dateAt(q, 5);
    d.due = dateAt(q, 6);
    d.discountDate = dateAt(q, 7);
    d.original = amountAt(q, 8);
    d.discount = amountAt(q, 9);
    d.balance = amountAt(q, 10);
    return d;
}

}  // namespace

std::vector<OpenDocument> openDocuments(sql::Database& db, const QString& customer)
{
    std::vector<OpenDocument> out;
    // Every open document of the customer, ordered by document and payment number.
    auto q = db.query(std::string(kOpenDocumentColumns) + " ORDER BY IDINVC, CNTPAYM");
    q.bind(1, customer);
    while (q.step()) out.push_back(documentAt(q));
    return out;
}

namespace {

// The inverse of dateAt: an invalid date keys as 0.
std::int64_t dateKey(const QDate& d) { return d.isValid() ? std::int64_t(d.year()) * 10000 + d.month() * 100 + d.day() : 0; }

}  // namespace

std::vector<OpenDocument> openDocumentsPage(sql::Database& db, const QString& customer, DocumentOrder order,
                                            const Value& from, const OpenDocument* after, int limit)
{
    // The column the order sorts on first (each has an index that ends with the key), and the
    // anchor's value of it.
    const char* column = nullptr;
    Value anchor;
    switch (order) {
    case DocumentOrder::Number: break;
    case DocumentOrder::PurchaseOrder: column = "IDCUSTPO"; if (after) anchor = Value(after->po); break;
    case DocumentOrder::DueDate: column = "DATEDUE"; if (after) anchor = Value(qint64(dateKey(after->due))); break;
    case DocumentOrder::SalesOrder: column = "IDORDRNBR"; if (after) anchor = Value(after->order); break;
    case DocumentOrder::DocumentDate: column = "DATEINVC"; if (after) anchor = Value(qint64(dateKey(after->date))); break;
    // A balance anchor is compared as the stored three-decimal units.
    case DocumentOrder::Balance: column = "AMTPYMRMTC"; if (after) anchor = Value(qint64(after->balance.rescaled(3, Rounding::HalfAwayFromZero).units())); break;
    }
    std::string sql = kOpenDocumentColumns;
    const std::string lead = column ? std::string(column) + ", " : std::string();
    // `from` is a lower bound on the sort column, the document number when ordering by number.
    if (!from.isEmpty()) sql += std::string(" AND ") + (column ? column : "IDINVC") + " >= ?";
    // The row-value comparison resumes strictly after the anchor's sort value, document and
    // payment, so ties on the sort column are broken by key and no row repeats or drops out
    // between pages.
    if (after) sql += " AND (" + lead + "IDINVC, CNTPAYM) > (" + (column ? "?, " : "") + "?, ?)";
    sql += " ORDER BY " + lead + "IDINVC, CNTPAYM LIMIT ?";
    auto q = db.query(sql);
    // Parameters are bound in the order their placeholders were appended: customer, then from,
    // then the anchor's values, then the limit.
    int n = 1;
    q.bind(n++, customer);
    // A text `from` binds as text, any other nonempty one as an integer.
    if (from.isText()) q.bind(n++, from.toString());
    else if (!from.isEmpty()) q.bind(n++, from.toInt());
    if (after) {
        if (column && anchor.kind() == Value::Kind::Text) q.bind(n++, anchor.toString());
        else if (column) q.bind(n++, anchor.toInt());
        q.bind(n, after->number);
        q.bind(n + 1, std::int64_t(after->payment));
        n += 2;
    }
    q.bind(n, std::int64_t(limit));
    std::vector<OpenDocument> out;
    while (q.step()) out.push_back(documentAt(q));
    return out;
}

std::optional<OpenDocument> openDocument(sql::Database& db, const QString& customer, const QString& number,
                                         int payment)
{
    // Finds the scheduled payment only while it is open; one with nothing left to pay returns
    // nullopt.
    auto q = db.query(std::string(kOpenDocumentColumns) + " AND IDINVC = ? AND CNTPAYM = ?");
    q.bind(1, customer).bind(2, number).bind(3, std::int64_t(payment));
    if (!q.step()) return std::nullopt;
    return documentAt(q);
}

}  // namespace vq::xapi::receipts
