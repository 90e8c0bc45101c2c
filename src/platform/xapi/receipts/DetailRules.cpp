// The details of a receipt entry: distributions (AR0043, each amount and tax in the bank's and
// the customer's currency; an inactive distribution code is refused), the applied documents or the
// single prepayment / unapplied-cash line (AR0044; a prepayment's Apply To document must be one of
// its customer's), and advance-credit claims (AR0170; one of the customer's own advance credits,
// for no more than it holds). Each is keyed under its entry, held until a new entry is inserted,
// numbered by line, and written only into an entry of a batch that takes entries.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/receipts/Applications.h"
#include "platform/xapi/receipts/EntryChecks.h"
#include "platform/xapi/receipts/ReceiptData.h"
#include "platform/xapi/receipts/ReceiptRules.h"

namespace vq::xapi::receipts {

using engine::ViewImpl;
using engine::WriteContext;
using engine::WriteKind;

namespace {

class DetailRules : public engine::ViewRules {
public:
    explicit DetailRules(const char* table) : table_(table) {}

    void beforeWrite(WriteContext& w) override
    {
        const EntryKey key{w.value("CODEPAYM").toString(), w.value("CNTBTCH").toInt(), w.value("CNTITEM").toInt()};
        requireWritableBatch(w.session(), key.type, key.batch);
        auto header = storedEntry(w.db(), key);
        if (!header)
            w.refuse(QStringLiteral("Receipt entry %1 of batch %2 does not exist.").arg(key.entry).arg(key.batch));
        counted_ = w.view() ? countedInTotals(w) : std::nullopt;
        if (w.kind() == WriteKind::Delete) return;
        if (w.kind() == WriteKind::Insert && w.value("CNTLINE").toInt() == 0) {
            auto q = w.db().query(std::string("SELECT COALESCE(MAX(CNTLINE), 0) + 1 FROM ") + table_
                                  + " WHERE CODEPAYM = ? AND CNTBTCH = ? AND CNTITEM = ?");
            q.bind(1, key.type).bind(2, key.batch).bind(3, key.entry);
            if (q.step()) w.set("CNTLINE", Value(qint64(q.integer(0))));
        }
        complete(w, *header);
    }

    // A line written on its own changes its entry's totals; lines held for a new entry are
    // counted by the entry once they are all written.
    void afterWrite(WriteContext& w) override
    {
        if (!w.view()) return;
        const EntryKey key{w.value("CODEPAYM").toString(), w.value("CNTBTCH").toInt(), w.value("CNTITEM").toInt()};
        if (!counted_) {
            storeEntryTotals(w.session(), key);
            return;
        }
        // The entry's totals move by what this line now counts less what it counted before.
        AppliedTotals change{-counted_->applied, -counted_->discount};
        if (w.kind() != WriteKind::Delete) {
            change.applied += w.value("AMTPAYM").toDecimal();
            change.discount += w.value("AMTERNDISC").toDecimal();
        }
        storeEntryTotals(w.session(), key, &change);
    }

protected:
    virtual void complete(WriteContext&, const Record&) {}
    // What the line being written counted in its entry's application totals before the write,
    // when the entry's totals can follow it (else they are added up again after the write).
    virtual std::optional<AppliedTotals> countedInTotals(WriteContext&) { return std::nullopt; }

private:
    const char* table_;
    std::optional<AppliedTotals> counted_;  // between beforeWrite and afterWrite
};

class DistributionRules final : public DetailRules {
public:
    DistributionRules() : DetailRules("ar_receipt_distributions") {}

    // Accounts are stored without their segment separators.
    void normalizePut(ViewImpl& view, int field, Value& value) override
    {
        if (view.def().field(field).name == QLatin1String("IDACCT"))
            value = Value(value.toString().remove(QLatin1Char('-')).trimmed());
    }

    void verifyPut(ViewImpl& view, int field, const Value& value) override
    {
        if (view.def().field(field).name == QLatin1String("IDDISTCODE"))
            requireActiveDistributionCode(view.session(), value.toString());
    }

protected:
    void complete(WriteContext& w, const Record& header) override
    {
        const QString code = w.value("IDDISTCODE").toString();
        if (w.kind() == WriteKind::Insert || w.changed("IDDISTCODE")) requireActiveDistributionCode(w.session(), code);
        if (w.value("IDACCT").toString().isEmpty() && !code.isEmpty()) {
            auto q = w.db().query("SELECT IDACCTREV FROM ar_distribution_codes WHERE IDDIST = ?");
            q.bind(1, code);
            if (q.step()) w.set("IDACCT", q.text(0));
        }
        if (w.value("IDACCT").toString().isEmpty())
            w.refuse(QStringLiteral("Distribution line %1 needs a G/L account.").arg(w.value("CNTLINE").toInt()));
        // Each amount and tax stands for its other currency when only one of the two is put (or,
        // by an Update, changed), at the entry's rate (the bank's amount is the customer's times
        // the rate).
        Decimal rate = fieldOf(entry(), header, "RATEEXCHTC").toDecimal();
        if (rate.sign() <= 0) rate = Decimal(1);
        fillOtherCurrency(w, "AMTDIST", "AMTDISTTC", rate);
        for (int n = 1; n <= 5; ++n)
            fillOtherCurrency(w, numbered("TXAMT", n), numbered("TXAMT", n) + "TC", rate);
    }

private:
    static const engine::ViewDef& entry() { return *engine::Catalog::instance().find("AR0042"); }
    static QByteArray numbered(const char* field, int n) { return QByteArray(field) + QByteArray::number(n); }

    static void fillOtherCurrency(WriteContext& w, const QByteArray& bankField, const QByteArray& customerField,
                                  const Decimal& rate)
    {
        const QString bank = QString::fromLatin1(bankField);
        const QString customer = QString::fromLatin1(customerField);
        const Decimal bankAmount = w.value(bank).toDecimal();
        const Decimal customerAmount = w.value(customer).toDecimal();
        // An Update puts what it changed; an Insert what is not zero.
        const bool update = w.kind() == WriteKind::Update;
        const bool bankPut = update ? w.changed(bank) : !bankAmount.isZero();
        const bool customerPut = update ? w.changed(customer) : !customerAmount.isZero();
        if (bankPut && !customerPut) w.set(customer, Value(bankAmount.divide(rate, 2, Rounding::HalfAwayFromZero)));
        if (customerPut && !bankPut) w.set(bank, Value(customerAmount.multiply(rate, 2, Rounding::HalfAwayFromZero)));
    }
};

class ReceiptDetailRules final : public DetailRules {
public:
    ReceiptDetailRules() : DetailRules("ar_receipt_details") {}

protected:
    void complete(WriteContext& w, const Record& header) override
    {
        const auto& entry = *engine::Catalog::instance().find("AR0042");
        if (w.value("IDCUST").toString().isEmpty()) w.set("IDCUST", fieldOf(entry, header, "IDCUST"));
        const auto kind = fieldOf(entry, header, "RMITTYPE").toInt();
        // The line of a prepayment or of unapplied cash is the document the entry creates.
        if ((kind == Prepayment || kind == UnappliedCash) && w.value("IDINVC").toString().isEmpty())
            w.set("IDINVC", fieldOf(entry, header, "DOCNBR"));
        if (kind == Prepayment)
            requireCustomerDocument(w.session(), w.value("IDCUST").toString(), w.value("IDDOCMTCH").toString());
        if (w.value("CNTPAYM").toInt() > 0) checkApplication(w, header);
    }

    std::optional<AppliedTotals> countedInTotals(WriteContext& w) override
    {
        if (w.kind() == WriteKind::Insert) return AppliedTotals{};
        auto q = w.db().query("SELECT AMTPAYM, AMTERNDISC FROM ar_receipt_details WHERE CODEPAYM = ? AND CNTBTCH = ? "
                              "AND CNTITEM = ? AND CNTLINE = ?");
        q.bind(1, w.value("CODEPAYM").toString()).bind(2, w.value("CNTBTCH").toInt());
        q.bind(3, w.value("CNTITEM").toInt()).bind(4, w.value("CNTLINE").toInt());
        if (!q.step()) return std::nullopt;
        return AppliedTotals{Decimal::fromUnits(q.integer(0), 3), Decimal::fromUnits(q.integer(1), 3)};
    }
};

class ClaimRules final : public DetailRules {
public:
    ClaimRules() : DetailRules("ar_receipt_credit_claims") {}

    // A claim is refused when it is put, as its write would be: another customer's document, one
    // that holds no credit, a negative amount or one over what is left of the credit.
    void verifyPut(ViewImpl& view, int field, const Value& value) override
    {
        const QString name = view.def().field(field).name;
        const Decimal amount = view.value(QStringLiteral("AMTACCTC")).toDecimal();
        if (name == QLatin1String("DOCNUM"))
            verifyClaim(view, value.toString(), amount, !amount.isZero());
        else if (name == QLatin1String("AMTACCTC"))
            verifyClaim(view, view.value(QStringLiteral("DOCNUM")).toString(), value.toDecimal(), true);
    }

protected:
    void complete(WriteContext& w, const Record& header) override { checkClaim(w, header); }
};

}  // namespace

std::shared_ptr<engine::ViewRules> distributionRules() { return std::make_shared<DistributionRules>(); }
std::shared_ptr<engine::ViewRules> detailRules() { return std::make_shared<ReceiptDetailRules>(); }
std::shared_ptr<engine::ViewRules> claimRules() { return std::make_shared<ClaimRules>(); }

}  // namespace vq::xapi::receipts
