#include "platform/xapi/taxes/SalesTax.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

namespace vq::xapi::taxes {

using engine::ViewImpl;

namespace {

constexpr qint64 kSales = 1;
constexpr qint64 kCustomerClasses = 1;

QString numbered(const char* field, int n) { return QString::fromLatin1(field) + QString::number(n); }

const Value& fieldOf(const engine::ViewDef& def, const engine::Record& record, const QString& field)
{
    return record[std::size_t(def.indexOf(field))];
}

std::optional<engine::Record> findRecord(sql::Database& db, const char* viewId,
                                 std::initializer_list<std::pair<const char*, Value>> where)
{
    const auto& def = *engine::Catalog::instance().find(QString::fromLatin1(viewId));
    engine::storage::Conditions conditions;
    for (const auto& [field, value] : where) conditions.emplace_back(def.indexOf(QString::fromLatin1(field)), value);
    return engine::storage::findFirst(db, def, conditions);
}

Decimal taxAt(sql::Database& db, const QString& authority, int buyerClass, const Decimal& amount)
{
    const auto& classes = *engine::Catalog::instance().find(QStringLiteral("TX0001"));
    const auto taxClass = findRecord(db, "TX0001",
                                     {{"AUTHORITY", Value(authority)}, {"CLASSTYPE", Value(kSales)},
                                      {"CLASSAXIS", Value(kCustomerClasses)}, {"CLASS", Value(qint64(buyerClass))}});
    if (taxClass && fieldOf(classes, *taxClass, QStringLiteral("EXEMPT")).toBool()) return Decimal();
    const auto& rates = *engine::Catalog::instance().find(QStringLiteral("TX0004"));
    const auto rate = findRecord(db, "TX0004",
                                 {{"AUTHORITY", Value(authority)}, {"TTYPE", Value(kSales)},
                                  {"BUYERCLASS", Value(qint64(buyerClass))}});
    if (!rate) return Decimal();
    const Decimal percent = fieldOf(rates, *rate, QStringLiteral("ITEMRATE1")).toDecimal();
    return amount.multiply(percent, amount.scale() + percent.scale(), Rounding::HalfAwayFromZero)
        .divide(Decimal(100), 2, Rounding::HalfAwayFromZero);
}

class TaxCalculationRules final : public engine::ViewRules {
public:
    bool read(ViewImpl&) override { return false; }
    void browse(ViewImpl& view, const QString& filter, bool ascending) override
    {
        view.browseRecords({}, filter, ascending);
    }
    bool exists(ViewImpl&) override { return false; }

    void process(ViewImpl& view) override
    {
        std::array<int, kAuthorityPositions> classes{};
        for (int n = 1; n <= kAuthorityPositions; ++n)
            classes[std::size_t(n - 1)] = int(view.value(numbered("TAXCLASS", n)).toInt());
        const SalesTax tax = salesTaxOf(view.session().database(), view.value(QStringLiteral("GROUPID")).toString(),
                                        view.value(QStringLiteral("IDCUST")).toString(), classes,
                                        view.value(QStringLiteral("TXBASE")).toDecimal());
        Decimal total;
        for (int n = 1; n <= kAuthorityPositions; ++n) {
            const std::size_t i = std::size_t(n - 1);
            view.setValue(numbered("AUTHORITY", n), Value(tax.authorities[i]));
            view.setValue(numbered("TAXCLASS", n), Value(qint64(tax.classes[i])));
            view.setValue(numbered("TXAMT", n), Value(tax.amounts[i]));
            total += tax.amounts[i];
        }
        view.setValue(QStringLiteral("TXTOTAL"), Value(total));
    }
};

}  // namespace

SalesTax salesTaxOf(sql::Database& db, const QString& group, const QString& customer,
                    const std::array<int, kAuthorityPositions>& classes, const Decimal& amount)
{
    SalesTax tax;
    if (group.trimmed().isEmpty()) return tax;
    const auto& groups = *engine::Catalog::instance().find(QStringLiteral("TX0003"));
    const auto sales = findRecord(db, "TX0003", {{"GROUPID", Value(group.trimmed())}, {"TTYPE", Value(kSales)}});
    if (!sales) return tax;
    std::optional<engine::Record> buyer;
    if (!customer.trimmed().isEmpty()) buyer = findRecord(db, "AR0024", {{"IDCUST", Value(customer.trimmed())}});
    const auto& customers = *engine::Catalog::instance().find(QStringLiteral("AR0024"));
    for (int n = 1; n <= kAuthorityPositions; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const QString authority = fieldOf(groups, *sales, numbered("AUTHORITY", n)).toString().trimmed();
        if (authority.isEmpty()) continue;
        tax.authorities[i] = authority;
        int buyerClass = classes[i];
        if (buyerClass <= 0 && buyer) buyerClass = int(fieldOf(customers, *buyer, numbered("TAXSTTS", n)).toInt());
        if (buyerClass <= 0) buyerClass = 1;
        tax.classes[i] = buyerClass;
        if (!fieldOf(groups, *sales, numbered("TAXABLE", n)).toBool()) continue;
        tax.amounts[i] = taxAt(db, authority, buyerClass, amount);
    }
    return tax;
}

std::shared_ptr<engine::ViewRules> taxCalculationRules() { return std::make_shared<TaxCalculationRules>(); }

}  // namespace vq::xapi::taxes
