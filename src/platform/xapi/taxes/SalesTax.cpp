#include "platform/xapi/taxes/SalesTax.h"

#include "platform/xapi/currency/RateInEffect.h"
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

#include <algorithm>
#include <numeric>

namespace vq::xapi::taxes {

using engine::ViewImpl;

namespace {

constexpr qint64 kSales = 1;
constexpr qint64 kCustomerClasses = 1;
constexpr qint64 kBySummary = 1;
constexpr qint64 kByDetail = 2;

QString numbered(const char* field, int n) { return QString::fromLatin1(field) + QString::number(n); }

const engine::ViewDef& viewDef(const char* viewId) { return *engine::Catalog::instance().find(QString::fromLatin1(viewId)); }

// A record's field, read through its view's definition.
class Found {
public:
    Found(const char* viewId, std::optional<engine::Record> record) : def_(viewDef(viewId)), record_(std::move(record)) {}
    explicit operator bool() const { return record_.has_value(); }
    const Value& operator[](const QString& field) const { return (*record_)[std::size_t(def_.indexOf(field))]; }

private:
    const engine::ViewDef& def_;
    std::optional<engine::Record> record_;
};

Found findRecord(sql::Database& db, const char* viewId, std::initializer_list<std::pair<const char*, Value>> where)
{
    const auto& def = viewDef(viewId);
    engine::storage::Conditions conditions;
    for (const auto& [field, value] : where) conditions.emplace_back(def.indexOf(QString::fromLatin1(field)), value);
    return Found(viewId, engine::storage::findFirst(db, def, conditions));
}

Found salesGroup(sql::Database& db, const QString& group)
{
    return findRecord(db, "TX0003", {{"GROUPID", Value(group.trimmed())}, {"TTYPE", Value(kSales)}});
}

// The customer's class for an authority: the class of the position that holds the authority in
// the customer's own tax group; 0 where that group does not hold it (or there is no customer).
class CustomerClasses {
public:
    CustomerClasses(sql::Database& db, const QString& customer)
    {
        if (customer.trimmed().isEmpty()) return;
        const Found buyer = findRecord(db, "AR0024", {{"IDCUST", Value(customer.trimmed())}});
        if (!buyer) return;
        const Found own = salesGroup(db, buyer[QStringLiteral("CODETAXGRP")].toString());
        if (!own) return;
        for (int n = 1; n <= kAuthorityPositions; ++n)
            byAuthority_.emplace_back(own[numbered("AUTHORITY", n)].toString().trimmed(),
                                      int(buyer[numbered("TAXSTTS", n)].toInt()));
    }
    int of(const QString& authority) const
    {
        for (const auto& [held, taxClass] : byAuthority_)
            if (!held.isEmpty() && held == authority) return taxClass;
        return 0;
    }

private:
    std::vector<std::pair<QString, int>> byAuthority_;
};

// The authority's sales rate for the buyer class, as a percentage; none when the class is exempt
// or the authority has no rate for it.
std::optional<Decimal> salesRate(sql::Database& db, const QString& authority, int buyerClass)
{
    const Found taxClass = findRecord(db, "TX0001",
                                      {{"AUTHORITY", Value(authority)}, {"CLASSTYPE", Value(kSales)},
                                       {"CLASSAXIS", Value(kCustomerClasses)}, {"CLASS", Value(qint64(buyerClass))}});
    if (taxClass && taxClass[QStringLiteral("EXEMPT")].toBool()) return std::nullopt;
    const Found rate = findRecord(db, "TX0004",
                                  {{"AUTHORITY", Value(authority)}, {"TTYPE", Value(kSales)},
                                   {"BUYERCLASS", Value(qint64(buyerClass))}});
    if (!rate) return std::nullopt;
    return rate[QStringLiteral("ITEMRATE1")].toDecimal();
}

// The tax at `percent` on `amount`, rounded once to cents. The rate as a fraction is exact (two
// more decimals than the percentage), and the product is rounded straight to cents: no figure in
// between holds more decimals than the result, whatever the amount's size.
Decimal taxAt(const Decimal& percent, const Decimal& amount)
{
    const Decimal fraction = percent.divide(Decimal(100), percent.scale() + 2, Rounding::HalfAwayFromZero);
    return amount.multiply(fraction, 2, Rounding::HalfAwayFromZero);
}

// The currencies of the document's receipt: an authority's limit, held in the authority's
// currency, in the document's currency (at the rate of the receipt where it converts between the
// two, else at the rate in effect between them; refused without any), and a tax in the receipt's
// other currency.
class ReceiptCurrencies {
public:
    ReceiptCurrencies(engine::SessionState& session, const DocumentCurrency& currency)
        : session_(session), currency_(currency), document_(orFunctional(currency.currency))
    {
        if (!currency_.rateDate.isValid()) currency_.rateDate = session.date;
    }

    // The limit in the document's currency; none when no rate converts between the two.
    std::optional<Decimal> inDocument(const QString& held, const Decimal& limit) const
    {
        const QString own = orFunctional(held);
        if (own == document_) return limit;
        const QString home = currency_.home.trimmed();
        const QString source = currency_.source.trimmed();
        if (currency_.rate.sign() > 0) {
            if (own == source && document_ == home) return limit.multiply(currency_.rate, 2, Rounding::HalfAwayFromZero);
            if (own == home && document_ == source) return limit.divide(currency_.rate, 2, Rounding::HalfAwayFromZero);
        }
        // The tax in the document's currency converted into the authority's.
        if (const auto rate = currency::rateInEffect(session_, own, document_, currency_.rateType, currency_.rateDate))
            return rate->toSource(limit, 2);
        if (const auto rate = currency::rateInEffect(session_, document_, own, currency_.rateType, currency_.rateDate))
            return rate->toHome(limit, 2);
        return std::nullopt;
    }

    // The limit in the document's currency at every rate the table holds between the two, of
    // any date; empty when it holds none.
    std::vector<Decimal> atEveryRate(const QString& held, const Decimal& limit) const
    {
        const QString own = orFunctional(held);
        std::vector<Decimal> converted;
        for (const currency::Rate& rate : currency::everyRate(session_, own, document_, currency_.rateType))
            converted.push_back(rate.toSource(limit, 2));
        for (const currency::Rate& rate : currency::everyRate(session_, document_, own, currency_.rateType))
            converted.push_back(rate.toHome(limit, 2));
        return converted;
    }

    // A limit that cannot be compared and could change the tax refuses the calculation.
    [[noreturn]] void refuseUncompared(const QString& authority, const QString& held) const
    {
        const QString own = orFunctional(held);
        session_.refuse(currency::noRateText(session_, own, document_, currency_.rateType, currency_.rateDate) +
                        QStringLiteral(" The limits of tax authority %1 (in %2) cannot be compared with a tax in %3.")
                            .arg(authority, own, document_));
    }

    // The receipt's other currency: the one it converts the document's into; blank where it
    // converts at no rate.
    QString other() const
    {
        if (currency_.rate.sign() <= 0) return {};
        const QString home = orFunctional(currency_.home);
        const QString source = orFunctional(currency_.source);
        if (document_ == home && source != home) return source;
        if (document_ == source && source != home) return home;
        return {};
    }
    // A figure of the document's currency in the other one, at the receipt's rate.
    Decimal inOther(const Decimal& figure) const
    {
        if (document_ == orFunctional(currency_.source))
            return figure.multiply(currency_.rate, 2, Rounding::HalfAwayFromZero);
        return figure.divide(currency_.rate, 2, Rounding::HalfAwayFromZero);
    }

    QString orFunctional(const QString& code) const
    {
        const QString trimmed = code.trimmed();
        return trimmed.isEmpty() ? session_.company.functionalCurrency.trimmed() : trimmed;
    }

private:
    engine::SessionState& session_;
    DocumentCurrency currency_;
    QString document_;
};

// An authority's tax after its limits: what is charged in the document's currency and, where the
// maximum decided it, that maximum in the authority's own currency (signed as the tax).
struct Limited {
    Decimal tax;
    std::optional<Decimal> maximum;
    QString maximumCurrency;
};

// The authority's limits on its tax: at most MAXTAX (when above 0), nothing below MINTAX, each
// compared in the document's currency. A limit that no rate converts into it leaves the tax as it
// is where the table's rates between the two currencies, whatever their dates, all leave it so
// (a maximum far above the tax, a minimum far below it); else the calculation is refused: a tax
// is never dropped or charged in full because its limits could not be compared.
Limited limited(const QString& code, const Found& authority, const Decimal& tax, const ReceiptCurrencies& currencies)
{
    if (!authority || tax.isZero()) return {tax, std::nullopt, {}};
    const QString held = authority[QStringLiteral("SCURN")].toString();
    const Decimal most = authority[QStringLiteral("MAXTAX")].toDecimal().rounded(2, Rounding::HalfAwayFromZero);
    // Whether `leaves(limit)` holds at every rate the table holds (and it holds one).
    auto atEveryRate = [&](const Decimal& limit, auto&& leaves) {
        const std::vector<Decimal> converted = currencies.atEveryRate(held, limit);
        return !converted.empty() && std::all_of(converted.begin(), converted.end(), leaves);
    };
    if (most.sign() > 0) {
        if (const std::optional<Decimal> inDocument = currencies.inDocument(held, most)) {
            if (tax.abs() > *inDocument)
                return {tax.isNegative() ? -*inDocument : *inDocument, tax.isNegative() ? -most : most,
                        currencies.orFunctional(held)};
        } else if (!atEveryRate(most, [&](const Decimal& limit) { return tax.abs() <= limit; })) {
            currencies.refuseUncompared(code, held);
        }
    }
    const Decimal least = authority[QStringLiteral("MINTAX")].toDecimal().rounded(2, Rounding::HalfAwayFromZero);
    if (least.sign() > 0) {
        if (const std::optional<Decimal> inDocument = currencies.inDocument(held, least)) {
            if (tax.abs() < *inDocument) return {Decimal(), std::nullopt, {}};
        } else if (!atEveryRate(least, [&](const Decimal& limit) { return tax.abs() >= limit; })) {
            currencies.refuseUncompared(code, held);
        }
    }
    return {tax, std::nullopt, {}};
}

// `total` spread over the lines in proportion to their amounts: each share rounded to cents and
// never beyond what is left of the total, the last line with an amount taking the remainder.
std::vector<Decimal> spread(const Decimal& total, const std::vector<Decimal>& amounts)
{
    std::vector<Decimal> shares(amounts.size());
    std::size_t last = amounts.size();
    for (std::size_t i = 0; i < amounts.size(); ++i)
        if (!amounts[i].isZero()) last = i;
    if (last == amounts.size()) return shares;
    const Decimal sum = std::accumulate(amounts.begin(), amounts.end(), Decimal());
    // Lines of one sign share out the total without ever passing it.
    const bool oneSign = std::all_of(amounts.begin(), amounts.end(),
                                     [&](const Decimal& a) { return a.sign() * sum.sign() >= 0; });
    Decimal left = total;
    for (std::size_t i = 0; i < last; ++i) {
        if (amounts[i].isZero() || sum.isZero()) continue;
        Decimal share = total.multiplyDivide(amounts[i], sum, 2, Rounding::HalfAwayFromZero);
        if (oneSign && share.abs() > left.abs()) share = left;
        shares[i] = share;
        left -= share;
    }
    shares[last] = left;
    return shares;
}

class TaxCalculationRules final : public engine::ViewRules {
public:
    void init(ViewImpl& view) override
    {
        held_.clear();
        computed_.reset();
        view.defaultInit();
    }
    bool read(ViewImpl& view) override
    {
        const qint64 line = view.value(QStringLiteral("CNTLINE")).toInt();
        if (!computed_ || line < 1 || line > qint64(computed_->lines.size())) return false;
        const std::size_t i = std::size_t(line - 1);
        view.setValue(QStringLiteral("TXBASE"), Value(bases_[i]));
        showAmounts(view, computed_->lines[i], computed_->convertedLines[i]);
        return true;
    }
    void browse(ViewImpl& view, const QString& filter, bool ascending) override
    {
        view.browseRecords({}, filter, ascending);
    }
    bool exists(ViewImpl&) override { return false; }
    void insert(ViewImpl& view) override
    {
        held_.push_back(view.value(QStringLiteral("TXBASE")).toDecimal());
        view.setValue(QStringLiteral("CNTLINE"), Value(qint64(held_.size())));
    }

    void process(ViewImpl& view) override
    {
        std::array<int, kAuthorityPositions> classes{};
        for (int n = 1; n <= kAuthorityPositions; ++n)
            classes[std::size_t(n - 1)] = int(view.value(numbered("TAXCLASS", n)).toInt());
        bases_ = held_.empty() ? std::vector<Decimal>{view.value(QStringLiteral("TXBASE")).toDecimal()} : held_;
        const DocumentCurrency currency{view.value(QStringLiteral("DOCCURN")).toString(),
                                        view.value(QStringLiteral("HOMECUR")).toString(),
                                        view.value(QStringLiteral("SOURCECUR")).toString(),
                                        view.value(QStringLiteral("RATE")).toDecimal(),
                                        view.value(QStringLiteral("RATETYPE")).toString(),
                                        view.value(QStringLiteral("RATEDATE")).toDate()};
        computed_.reset();
        computed_ = documentTaxOf(view.session(), view.value(QStringLiteral("GROUPID")).toString(),
                                  view.value(QStringLiteral("IDCUST")).toString(), classes, bases_, currency);
        for (int n = 1; n <= kAuthorityPositions; ++n) {
            const std::size_t i = std::size_t(n - 1);
            view.setValue(numbered("AUTHORITY", n), Value(computed_->authorities[i]));
            view.setValue(numbered("TAXCLASS", n), Value(qint64(computed_->classes[i])));
        }
        showAmounts(view, computed_->totals, computed_->convertedTotals);
    }

private:
    static void showAmounts(ViewImpl& view, const ByPosition& amounts, const ByPosition& converted)
    {
        Decimal total, convertedTotal;
        for (int n = 1; n <= kAuthorityPositions; ++n) {
            const std::size_t i = std::size_t(n - 1);
            view.setValue(numbered("TXAMT", n), Value(amounts[i]));
            view.setValue(numbered("TXAMT", n) + QStringLiteral("CV"), Value(converted[i]));
            total += amounts[i];
            convertedTotal += converted[i];
        }
        view.setValue(QStringLiteral("TXTOTAL"), Value(total));
        view.setValue(QStringLiteral("TXTOTALCV"), Value(convertedTotal));
    }

    std::vector<Decimal> held_;
    std::vector<Decimal> bases_;
    std::optional<DocumentTax> computed_;
};

}  // namespace

DocumentTax documentTaxOf(engine::SessionState& session, const QString& group, const QString& customer,
                          const std::array<int, kAuthorityPositions>& classes, const std::vector<Decimal>& amounts,
                          const DocumentCurrency& currency)
{
    sql::Database& db = session.database();
    const ReceiptCurrencies currencies(session, currency);
    const QString other = currencies.other();
    DocumentTax tax;
    tax.lines.assign(amounts.size(), ByPosition{});
    tax.convertedLines.assign(amounts.size(), ByPosition{});
    if (group.trimmed().isEmpty()) return tax;
    const Found sales = salesGroup(db, group);
    if (!sales) return tax;
    const bool byDetail = sales[QStringLiteral("CALCMETHOD")].toInt() == kByDetail;
    const CustomerClasses customerClasses(db, customer);
    const Decimal sum = std::accumulate(amounts.begin(), amounts.end(), Decimal());
    for (int n = 1; n <= kAuthorityPositions; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const QString authority = sales[numbered("AUTHORITY", n)].toString().trimmed();
        if (authority.isEmpty()) continue;
        tax.authorities[i] = authority;
        int buyerClass = classes[i];
        if (buyerClass <= 0) buyerClass = customerClasses.of(authority);
        if (buyerClass <= 0) buyerClass = 1;
        tax.classes[i] = buyerClass;
        if (!sales[numbered("TAXABLE", n)].toBool()) continue;
        const std::optional<Decimal> percent = salesRate(db, authority, buyerClass);
        if (!percent) continue;
        // By detail each line's own tax; by summary one tax on the lines' sum.
        std::vector<Decimal> own(amounts.size());
        Decimal total = byDetail ? Decimal() : taxAt(*percent, sum);
        if (byDetail) {
            for (std::size_t l = 0; l < amounts.size(); ++l) total += own[l] = taxAt(*percent, amounts[l]);
        }
        const Limited charged =
            limited(authority, findRecord(db, "TX0002", {{"AUTHORITY", Value(authority)}}), total, currencies);
        const std::vector<Decimal> shares = byDetail && charged.tax == total ? own : spread(charged.tax, amounts);
        for (std::size_t l = 0; l < amounts.size(); ++l) tax.lines[l][i] = shares[l];
        tax.totals[i] = charged.tax;
        // In the other currency: the maximum itself where it is held in that currency, never the
        // charge converted back; shared over the lines as the charge is.
        if (other.isEmpty()) {
            tax.convertedTotals[i] = charged.tax;
            for (std::size_t l = 0; l < amounts.size(); ++l) tax.convertedLines[l][i] = shares[l];
            continue;
        }
        const Decimal converted =
            charged.maximum && charged.maximumCurrency == other ? *charged.maximum : currencies.inOther(charged.tax);
        const std::vector<Decimal> convertedShares = spread(converted, shares);
        for (std::size_t l = 0; l < amounts.size(); ++l) tax.convertedLines[l][i] = convertedShares[l];
        tax.convertedTotals[i] = converted;
    }
    return tax;
}

std::shared_ptr<engine::ViewRules> taxCalculationRules() { return std::make_shared<TaxCalculationRules>(); }

}  // namespace vq::xapi::taxes
