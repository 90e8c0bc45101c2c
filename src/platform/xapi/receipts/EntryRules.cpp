// Receipt entries (AR0042): Init proposes the batch's next entry with the company's defaults;
// Insert numbers the entry when its number is blank or was stored meanwhile, and the receipt and
// document numbers left blank, fills the dates and fiscal period by the AR version, writes the
// details held for the entry in the same transaction and keeps the entry's and the batch's totals.
// Every write checks what the entry names and carries: an amount above zero, an active customer,
// a prepayment's Apply To document; an Update that changes the amount recomputes the customer's
// amount from it, so that an amount below what the entry applies is refused.

#include "platform/xapi/currency/RateInEffect.h"
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/receipts/EntryChecks.h"
#include "platform/xapi/receipts/ReceiptData.h"
#include "platform/xapi/receipts/ReceiptRules.h"

namespace vq::xapi::receipts {

using engine::ViewImpl;
using engine::WriteContext;
using engine::WriteKind;

namespace {

bool isPostingDateVersion(const QString& version) { return version == QLatin1String("55A"); }

// Fiscal year and period of a date, refused outside the fiscal calendar.
std::pair<QString, QString> requirePeriodOf(engine::SessionState& session, const QDate& date)
{
    auto period = fiscalPeriodOf(session.database(), date);
    if (!period)
        session.refuse(QStringLiteral("%1 is not in a fiscal period of the company.").arg(date.toString("yyyy-MM-dd")));
    return *period;
}

// The document number of a new entry of this kind.
QString newDocumentNumber(sql::Database& db, int kind)
{
    switch (kind) {
    case Prepayment: return nextDocumentNumber(db, "TEXTPPPF", "CNTPPSEQ", "PY", "ar_receipt_entries", "DOCNBR");
    case UnappliedCash: return nextDocumentNumber(db, "TEXTUCPF", "CNTUCSEQ", "UC", "ar_receipt_entries", "DOCNBR");
    case MiscReceipt: return nextDocumentNumber(db, "TEXTMRPF", "CNTMRSEQ", "MR", "ar_receipt_entries", "DOCNBR");
    default: return nextDocumentNumber(db, "TEXTRCPF", "CNTRCSEQ", "RC", "ar_receipt_entries", "DOCNBR");
    }
}

class EntryRules final : public engine::ViewRules {
public:
    void init(ViewImpl& view) override { newRecord(view); }
    void recordGenerate(ViewImpl& view) override { newRecord(view); }

    void normalizePut(ViewImpl& view, int field, Value& value) override
    {
        // Periods are kept as two digits ("03").
        if (view.def().field(field).name != QLatin1String("FISCPER")) return;
        bool ok = false;
        const int p = value.toString().trimmed().toInt(&ok);
        if (ok && p >= 1 && p <= 13) value = Value(QString("%1").arg(p, 2, 10, QLatin1Char('0')));
    }

    void verifyPut(ViewImpl& view, int field, const Value& value) override
    {
        const QString name = view.def().field(field).name;
        if (name == QLatin1String("RMITTYPE")) {
            const auto kind = value.toInt();
            if (kind != Receipt && kind != Prepayment && kind != UnappliedCash && kind != MiscReceipt)
                view.refuse(QStringLiteral("Transaction type %1 is not valid for a receipt entry.").arg(kind));
        } else if (name == QLatin1String("FISCPER")) {
            bool ok = false;
            const int p = value.toString().toInt(&ok);
            if (!ok || p < 1 || p > 13) view.refuse(QStringLiteral("Period \"%1\" is not valid.").arg(value.toString()));
        } else if (name == QLatin1String("DATERMIT") || name == QLatin1String("DATEBUS")) {
            if (!value.toDate().isValid()) view.refuse(QStringLiteral("%1 must be a date.").arg(view.def().field(field).description));
        } else if (name == QLatin1String("IDCUST")) {
            requireActiveCustomer(view.session(), value.toString());
        }
    }

    void insert(ViewImpl& view) override
    {
        view.defaultInsert();
        refreshBatch(view);
    }
    void update(ViewImpl& view) override
    {
        view.defaultUpdate();
        refreshBatch(view);
    }
    void remove(ViewImpl& view) override
    {
        view.defaultRemove();
        refreshBatch(view);
    }

    void process(ViewImpl& view) override
    {
        if (view.value("PROCESSCMD").toInt() != 0)
            view.refuse(QStringLiteral("Receipt entries have no process command %1.").arg(view.value("PROCESSCMD").toInt()));
    }

    void beforeWrite(WriteContext& w) override
    {
        const QString type = w.value("CODEPYMTYP").toString();
        const std::int64_t batch = w.value("CNTBTCH").toInt();
        requireWritableBatch(w.session(), type, batch);
        // The batch's counters follow the entry in the same transaction: a change of amount
        // here, a deleted entry here, a new entry once its details are written.
        std::optional<Record> stored;
        if (w.kind() != WriteKind::Insert) {
            stored = storedEntry(w.db(), {type, batch, w.value("CNTITEM").toInt()});
            if (stored) {
                const Decimal before = fieldOf(w.def(), *stored, "AMTRMIT").toDecimal();
                if (w.kind() == WriteKind::Delete) addToBatchCounters(w.session(), type, batch, -1, -before, 0);
                else addToBatchCounters(w.session(), type, batch, 0, w.value("AMTRMIT").toDecimal() - before, 0);
            }
        }
        if (w.kind() == WriteKind::Delete) {
            for (const char* table : {"ar_receipt_details", "ar_receipt_distributions", "ar_receipt_credit_claims"}) {
                auto q = w.db().query(std::string("DELETE FROM ") + table + " WHERE CODEPAYM = ? AND CNTBTCH = ? AND CNTITEM = ?");
                q.bind(1, type).bind(2, batch).bind(3, w.value("CNTITEM").toInt());
                q.run();
            }
            return;
        }
        // An entry without a number, or with one another user stored meanwhile, takes the
        // batch's next free number; the view then holds the number it was stored under.
        if (w.kind() == WriteKind::Insert &&
            (w.value("CNTITEM").toInt() == 0 || storedEntry(w.db(), {type, batch, w.value("CNTITEM").toInt()})))
            w.set("CNTITEM", Value(qint64(nextEntryNumber(w.db(), type, batch))));
        if (w.value("CNTITEM").toInt() < 0) w.refuse(QStringLiteral("Entry numbers cannot be negative."));
        const int kind = int(w.value("RMITTYPE").toInt());
        if (kind != Receipt && kind != Prepayment && kind != UnappliedCash && kind != MiscReceipt)
            w.refuse(QStringLiteral("Transaction type %1 is not valid for a receipt entry.").arg(kind));
        if (kind != MiscReceipt && w.value("IDCUST").toString().isEmpty())
            w.refuse(QStringLiteral("Entry %1 needs a customer number.").arg(w.value("CNTITEM").toInt()));
        checkWhatIsNamed(w, kind, stored ? &*stored : nullptr);
        if (!w.value("DATERMIT").toDate().isValid()) w.refuse(QStringLiteral("Entry %1 needs a receipt date.").arg(w.value("CNTITEM").toInt()));
        settleDates(w);
        settleRate(w);
        if (kind == MiscReceipt) keepAuthorities(w);
        if (w.value("CODEPAYM").toString().isEmpty()) w.set("CODEPAYM", defaultPaymentCode(w.db()));
        if (w.value("IDRMIT").toString().isEmpty())
            w.set("IDRMIT", nextDocumentNumber(w.db(), "TEXTCKPF", "CNTCKSEQ", "RN", "ar_receipt_entries", "IDRMIT"));
        else if (w.kind() == WriteKind::Insert || w.changed("IDRMIT") || w.changed("IDCUST"))
            requireReceiptNumberOnce(w, type, batch);
        if (w.value("DOCNBR").toString().isEmpty()) w.set("DOCNBR", newDocumentNumber(w.db(), kind));
    }

    void afterDetailsWritten(WriteContext& w) override
    {
        Record before = w.record();
        const auto fields = computeEntryTotals(w.session(), w.record());
        if (!fields.empty()) {
            std::vector<bool> changed(before.size(), false);
            for (const QString& f : fields) changed[size_t(w.def().indexOf(f))] = true;
            engine::storage::updateRecord(w.db(), w.def(), before, w.record(), changed);
        }
        if (w.kind() == WriteKind::Insert)
            addToBatchCounters(w.session(), w.value("CODEPYMTYP").toString(), w.value("CNTBTCH").toInt(), 1,
                               w.value("AMTRMIT").toDecimal(), w.value("CNTITEM").toInt());
    }

private:
    // A check or receipt number is entered once for a customer in a batch: the same check typed
    // on a second receipt would be deposited twice.
    static void requireReceiptNumberOnce(WriteContext& w, const QString& type, std::int64_t batch)
    {
        const QString number = w.value("IDRMIT").toString();
        const QString customer = w.value("IDCUST").toString();
        if (customer.isEmpty()) return;
        auto q = w.db().query("SELECT CNTITEM FROM ar_receipt_entries WHERE IDRMIT = ? AND CODEPYMTYP = ? AND CNTBTCH = ? "
                              "AND IDCUST = ? AND CNTITEM <> ? LIMIT 1");
        q.bind(1, number).bind(2, type).bind(3, batch).bind(4, customer).bind(5, w.value("CNTITEM").toInt());
        if (!q.step()) return;
        w.refuse(QStringLiteral("Check/receipt number %1 is already on entry %2 of batch %3 for customer %4; type the "
                                "number of this check or receipt.")
                     .arg(number)
                     .arg(q.integer(0))
                     .arg(batch)
                     .arg(customer));
    }

    // The amount, the customer and a prepayment's Apply To document of an entry being inserted,
    // or of a stored entry (`stored`) where the Update changes them. A changed amount of a
    // receipt or a miscellaneous receipt recomputes its customer amount at the entry's rate, unless
    // that was put too.
    void checkWhatIsNamed(WriteContext& w, int kind, const Record* stored)
    {
        const auto differs = [&](const char* field) {
            return !stored || fieldOf(w.def(), *stored, field) != w.value(QLatin1String(field));
        };
        if (differs("AMTRMIT")) {
            requirePositiveAmount(w.session(), w.value("AMTRMIT").toDecimal(), QStringLiteral("receipt amount"));
            if (stored && !differs("AMTRMITTC") && (kind == Receipt || kind == MiscReceipt)) {
                Decimal rate = w.value("RATEEXCHTC").toDecimal();
                if (rate.isZero()) rate = Decimal(1);
                w.set("AMTRMITTC", cents(w.value("AMTRMIT").toDecimal().divide(rate, 3, Rounding::HalfAwayFromZero)));
            }
        }
        if (differs("IDCUST")) requireActiveCustomer(w.session(), w.value("IDCUST").toString());
        if (kind == Prepayment && (differs("IDINVCMTCH") || differs("IDCUST") || differs("RMITTYPE")))
            requireCustomerDocument(w.session(), w.value("IDCUST").toString(), w.value("IDINVCMTCH").toString());
    }

    void newRecord(ViewImpl& view)
    {
        view.defaultInit();
        engine::SessionState& session = view.session();
        sql::Database& db = session.database();
        const auto& d = view.def();
        Record r = view.record();
        const QString type = fieldOf(d, r, "CODEPYMTYP").toString();
        const std::int64_t batch = fieldOf(d, r, "CNTBTCH").toInt();
        if (batch != 0) setField(d, r, "CNTITEM", qint64(nextEntryNumber(db, type, batch)));
        setField(d, r, "DATERMIT", session.date);
        // No rate yet: the write takes the rate in effect when the entry is converted (settleRate).
        setField(d, r, "RATEEXCHTC", Decimal());
        setField(d, r, "CODEPAYM", defaultPaymentCode(db));
        if (isPostingDateVersion(receivablesVersion(session))) setField(d, r, "DATEBUS", session.date);
        if (auto period = fiscalPeriodOf(db, session.date)) {
            setField(d, r, "FISCYR", period->first);
            setField(d, r, "FISCPER", period->second);
        }
        view.setCurrent(std::move(r), ViewImpl::State::Generated);
    }

    // An entry converted into its customer's currency is converted at the rate put; without one, at
    // the rate in effect on its rate date (blank: the receipt date), which it then holds with that
    // rate's date. With no rate in effect it is refused: nothing is converted at a rate nobody
    // gave. An entry in one currency is at 1.
    static void settleRate(WriteContext& w)
    {
        if (w.value("RATEEXCHTC").toDecimal().sign() > 0) return;
        const EntryCurrencies currencies = entryCurrencies(w.session(), w.record());
        if (!currencies.converts) {
            w.set("RATEEXCHTC", Decimal(1));
            return;
        }
        const QDate date = rateDateOf(w.record());
        const auto rate = currency::rateInEffect(w.session(), currencies.batch, currencies.customer, QString(), date);
        if (!rate)
            w.refuse(currency::noRateText(w.session(), currencies.batch, currencies.customer, QString(), date) +
                     QStringLiteral(" Entry %1 for customer %2 cannot be saved without a rate.")
                         .arg(w.value("CNTITEM").toInt())
                         .arg(w.value("IDCUST").toString().trimmed()));
        w.set("RATEEXCHTC", rate->multiplier());
        w.set("RATEDATE", rate->date);
    }

    // A miscellaneous receipt names the authority each position's taxes were charged for: as put;
    // else, for a new entry with none put or a group changed without them, as its group holds
    // them at the write. A tax stays named for its authority whatever later becomes of the group.
    static void keepAuthorities(WriteContext& w)
    {
        bool put = false;
        for (int n = 1; n <= 5; ++n) {
            const QString field = QStringLiteral("AUTHORITY%1").arg(n);
            put = put || (w.kind() == WriteKind::Insert ? !w.value(field).toString().trimmed().isEmpty() : w.changed(field));
        }
        if (put || (w.kind() != WriteKind::Insert && !w.changed("CODETAXGRP"))) return;
        const QString group = w.value("CODETAXGRP").toString().trimmed();
        std::optional<Record> sales;
        if (!group.isEmpty()) {
            const auto& g = *engine::Catalog::instance().find(QStringLiteral("TX0003"));
            sales = engine::storage::findFirst(w.db(), g, {{g.indexOf(QStringLiteral("GROUPID")), Value(group)},
                                                           {g.indexOf(QStringLiteral("TTYPE")), Value(qint64(1))}});
            for (int n = 1; sales && n <= 5; ++n) {
                const QString field = QStringLiteral("AUTHORITY%1").arg(n);
                w.set(field, (*sales)[std::size_t(g.indexOf(field))].toString().trimmed());
            }
        }
        if (!sales)
            for (int n = 1; n <= 5; ++n) w.set(QStringLiteral("AUTHORITY%1").arg(n), QString());
    }

    // The posting date defaults to the receipt date. From AR 5.5A on the fiscal year and period
    // follow the posting date; before, they are taken as put (and from the posting date when
    // blank).
    static void settleDates(WriteContext& w)
    {
        if (!w.value("DATEBUS").toDate().isValid()) w.set("DATEBUS", w.value("DATERMIT"));
        const QDate posting = w.value("DATEBUS").toDate();
        const QString year = w.value("FISCYR").toString();
        const QString period = w.value("FISCPER").toString();
        if (isPostingDateVersion(receivablesVersion(w.session())) || year.isEmpty() || period.isEmpty()) {
            auto p = requirePeriodOf(w.session(), posting);
            w.set("FISCYR", p.first);
            w.set("FISCPER", p.second);
        } else if (!fiscalPeriodExists(w.db(), year, period)) {
            w.refuse(QStringLiteral("Fiscal period %1-%2 does not exist.").arg(year, period));
        }
    }

    static void refreshBatch(ViewImpl& view)
    {
        ViewImpl* batch = view.composedView(QStringLiteral("AR0041"));
        if (!batch) return;
        const auto& d = batch->def();
        batch->refreshStoredFields({d.indexOf("CNTENTER"), d.indexOf("AMTENTER"), d.indexOf("CNTLASTITM")});
    }
};

}  // namespace

std::shared_ptr<engine::ViewRules> entryRules() { return std::make_shared<EntryRules>(); }

}  // namespace vq::xapi::receipts
