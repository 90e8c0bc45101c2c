/*
 * Answers tax questions from the ERP's tax views. Classes, authorities, groups and rates are each
 * read by key, or browsed by filter, into a fresh view. The sales-tax view TX0010 works out the
 * taxes for a document's lines. Most routines report ERP errors through reportingFailure and
 * answer "", false or 0. Calculate_SalesTaxes catches errors itself, so it can return the failure
 * text and choose whether to show the box.
 */
#include "core/lookups/TaxLookups.h"

#include "core/errors/InvalidEntry.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"


namespace vq::core {

namespace {

const QString kTax = QStringLiteral("TX");
const QString kClasses = QStringLiteral("TX0001");
const QString kAuthorities = QStringLiteral("TX0002");
const QString kGroups = QStringLiteral("TX0003");
const QString kRates = QStringLiteral("TX0004");

// The record of `viewId` whose key field is the trimmed `key`, read into a fresh view; null
// when the key is blank (no view is opened) or unknown.
std::shared_ptr<xapi::View> readByKey(const QString& viewId, const QString& keyField, const QString& key)
{
    const QString trimmed = vb::Trim(key);
    // Returns before any view is opened, so a blank key makes no ERP call and is never an error.
    if (trimmed.isEmpty()) return nullptr;
    auto view = erp::openView(viewId, kTax);
    view->put(keyField, trimmed);
    if (view->read()) return view;
    view->close();
    return nullptr;
}

// A found record's trimmed field, the view then closed.
QString closingWith(const std::shared_ptr<xapi::View>& view, const QString& field)
{
    // A null view, for a blank or unknown key, gives "", which the description routines pass on.
    if (!view) return {};
    QString text = erp::trimmedText(*view, field);
    view->close();
    return text;
}

}  // namespace

void Get_TaxAuthorities(const QString& taxGroup, TaxAuthorityArray& authorities, std::int16_t& count)
{
    erp::reportingFailure("Get_TaxAuthorities", [&] {
        auto groups = erp::openView(kGroups, kTax);
        // Zeroed inside the body, so if opening the view throws, count keeps the caller's value.
        count = 0;
        groups->put(QStringLiteral("GROUPID"), vb::Trim(taxGroup));
        // An unknown group leaves `authorities` as it was, with count 0.
        if (groups->read()) {
            // The code uses indices 1 to Size. A blank slot is reset to an empty record, and count
            // ends as the highest filled slot, not the number of filled slots: authorities in
            // slots 1 and 3 give count 3.
            for (int n = 1; n <= TaxAuthorityArray::Size; ++n) {
                const QString authority = erp::trimmedText(*groups, QStringLiteral("AUTHORITY%1").arg(n));
                if (authority.isEmpty()) {
                    authorities[n] = TaxAuthorityRecord();
                    continue;
                }
                authorities[n].Authority = authority;
                authorities[n].Taxable = groups->get(QStringLiteral("TAXABLE%1").arg(n)).toBool();
                count = std::int16_t(n);
            }
        }
        groups->close();
    });
}

QString Return_TaxGroupDesc(const QString& taxGroup)
{
    return erp::reportingFailure("Return_TaxGroupDesc", QString(), [&] {
        return closingWith(readByKey(kGroups, QStringLiteral("GROUPID"), taxGroup), QStringLiteral("DESC"));
    });
}

bool Check_TaxGroup(const QString& taxGroup)
{
    return erp::reportingFailure("Check_TaxGroup", false, [&] {
        auto groups = erp::openView(kGroups, kTax);
        groups->init();
        groups->setOrder(0);
        groups->browse(xapi::FilterText::condition(QStringLiteral("GROUPID"), QStringLiteral("="), vb::Trim(taxGroup)), true);
        if (groups->fetch()) return true;
        // A miss shows the Tax Group box; an ERP error shows the ERP's box instead; both answer
        // false.
        showUnknownCode(QStringLiteral("Tax Group"));
        return false;
    });
}

QString Return_TaxAuthDesc(const QString& authority)
{
    return erp::reportingFailure("Return_TaxAuthDesc", QString(), [&] {
        return closingWith(readByKey(kAuthorities, QStringLiteral("AUTHORITY"), authority), QStringLiteral("DESC"));
    });
}

QString Return_TaxAuthIncl(const QString& authority)
{
    return erp::reportingFailure("Return_TaxAuthIncl", QString(), [&] {
        auto found = readByKey(kAuthorities, QStringLiteral("AUTHORITY"), authority);
        if (!found) return QString();
        const bool includable = found->get(QStringLiteral("INCLUDABLE")).toBool();
        found->close();
        // Answered as the text "1" or "0", so "" still marks a blank or unknown authority.
        return includable ? QStringLiteral("1") : QStringLiteral("0");
    });
}

Decimal Return_TaxRate(const QString& authority)
{
    return erp::reportingFailure("Return_TaxRate", Decimal(), [&] {
        const QString trimmed = vb::Trim(authority);
        if (trimmed.isEmpty()) return Decimal();
        // Key fields only: an authority the ERP does not know is a rate not found, not an error.
        auto rates = erp::openView(kRates, kTax);
        rates->putWithoutVerification(QStringLiteral("AUTHORITY"), trimmed);
        // TTYPE is fixed at 1 and only ITEMRATE1 is read, so one record and one rate of the
        // authority are used; without a record the rate stays 0.
        rates->putWithoutVerification(QStringLiteral("TTYPE"), std::int16_t(1));
        Decimal rate;
        if (rates->read()) {
            const Decimal percent = rates->get(QStringLiteral("ITEMRATE1")).toDecimal();
            // The stored percent becomes a fraction with two more decimals, so no digit is lost:
            // 8.250 becomes 0.08250.
            rate = percent.divide(Decimal(100), percent.scale() + 2, Rounding::HalfEven);
        }
        rates->close();
        return rate;
    });
}

bool Check_TaxClass(const QString& authority, std::int16_t classType, std::int16_t classAxis, const QString& taxClass)
{
    const QString trimmedClass = vb::Trim(taxClass);
    const QString trimmedAuthority = vb::Trim(authority);
    // A blank class or authority answers false without opening a view or showing a box, unlike an
    // unknown class, which shows the Tax Class box.
    if (trimmedClass.isEmpty() || trimmedAuthority.isEmpty()) return false;
    return erp::reportingFailure("Check_TaxClass", false, [&] {
        // Key fields only: an authority the ERP does not know is a class not found, not an error.
        auto classes = erp::openView(kClasses, QStringLiteral("TXCLASS"));
        classes->putWithoutVerification(QStringLiteral("AUTHORITY"), trimmedAuthority);
        classes->putWithoutVerification(QStringLiteral("CLASSTYPE"), classType);
        classes->putWithoutVerification(QStringLiteral("CLASSAXIS"), classAxis);
        classes->putWithoutVerification(QStringLiteral("CLASS"), trimmedClass);
        const bool found = classes->read();
        if (!found) showUnknownCode(QStringLiteral("Tax Class"));
        classes->close();
        return found;
    });
}

QString Return_TaxClassDesc(const QString& authority, std::int16_t classType, std::int16_t classAxis,
                            const QString& taxClass)
{
    const QString trimmedClass = vb::Trim(taxClass);
    const QString trimmedAuthority = vb::Trim(authority);
    if (trimmedClass.isEmpty() || trimmedAuthority.isEmpty()) return {};
    return erp::reportingFailure("Return_TaxClassDesc", QString(), [&] {
        auto classes = erp::openView(kClasses, kTax);
        classes->init();
        classes->setOrder(0);
        using namespace xapi::FilterText;
        const QString is = QStringLiteral("=");
        // All four key parts are matched as filter conditions, with the numeric ones written as
        // decimal text. The DESC of the first match is the answer.
        classes->browse(allOf({condition(QStringLiteral("AUTHORITY"), is, trimmedAuthority),
                               condition(QStringLiteral("CLASSTYPE"), is, QString::number(classType)),
                               condition(QStringLiteral("CLASSAXIS"), is, QString::number(classAxis)),
                               condition(QStringLiteral("CLASS"), is, trimmedClass)}),
                        true);
        return classes->fetch() ? erp::trimmedText(*classes, QStringLiteral("DESC")) : QString();
    });
}

SalesTaxes Calculate_SalesTaxes(const QString& taxGroup, const QString& customerNumber,
                                const std::array<QString, 5>& classes, const std::vector<Decimal>& amounts,
                                const TaxCurrency& currency, bool showFailure)
{
    SalesTaxes taxes;
    // Both tables are sized to the lines up front, so a blank group or a failure still returns one
    // zeroed row for each amount.
    taxes.amounts.assign(amounts.size(), {});
    taxes.converted.assign(amounts.size(), {});
    if (vb::Trim(taxGroup).isEmpty()) return taxes;
    try {
        auto calc = erp::openView(QStringLiteral("TX0010"), kTax);
        calc->init();
        calc->put(QStringLiteral("GROUPID"), vb::Trim(taxGroup));
        calc->put(QStringLiteral("IDCUST"), vb::Trim(customerNumber));
        for (int n = 1; n <= 5; ++n)
            calc->put(QStringLiteral("TAXCLASS%1").arg(n), int(vb::Val(classes[std::size_t(n - 1)]).toInt64(Rounding::HalfEven)));
        calc->put(QStringLiteral("DOCCURN"), vb::Trim(currency.currency));
        calc->put(QStringLiteral("HOMECUR"), vb::Trim(currency.home));
        calc->put(QStringLiteral("SOURCECUR"), vb::Trim(currency.source));
        calc->put(QStringLiteral("RATE"), currency.rate);
        // An invalid rate date is not put, so the view keeps its own value.
        if (currency.rateDate.isValid()) calc->put(QStringLiteral("RATEDATE"), currency.rateDate);
        // The lines, one document; without lines, an amount of 0 still tells the classes charged.
        for (const Decimal& amount : amounts) {
            calc->put(QStringLiteral("TXBASE"), amount);
            // Each amount is inserted as one detail line; the read loop below fetches them back as
            // CNTLINE 1, 2, and so on.
            calc->insert();
        }
        if (amounts.empty()) calc->put(QStringLiteral("TXBASE"), Decimal());
        calc->process();
        for (int n = 1; n <= 5; ++n) {
            // A class is kept only for a slot that has an authority; every other slot is cleared.
            const bool hasAuthority = !erp::trimmedText(*calc, QStringLiteral("AUTHORITY%1").arg(n)).isEmpty();
            taxes.usedClasses[std::size_t(n - 1)] =
                hasAuthority ? erp::trimmedText(*calc, QStringLiteral("TAXCLASS%1").arg(n)) : QString();
        }
        for (std::size_t line = 0; line < amounts.size(); ++line) {
            calc->put(QStringLiteral("CNTLINE"), std::int32_t(line + 1));
            // A line the view cannot read keeps zeros in both tables.
            if (!calc->read()) continue;
            for (int n = 1; n <= 5; ++n) {
                taxes.amounts[line][std::size_t(n - 1)] =
                    calc->get(QStringLiteral("TXAMT%1").arg(n)).toDecimal().rescaled(2, Rounding::HalfAwayFromZero);
                taxes.converted[line][std::size_t(n - 1)] =
                    calc->get(QStringLiteral("TXAMT%1CV").arg(n)).toDecimal().rescaled(2, Rounding::HalfAwayFromZero);
            }
        }
        calc->close();
    } catch (const VbError& e) {
        // The text is kept even when no box is shown, so a silent caller can still report it; a
        // blank description is replaced by a fixed message.
        taxes.failure = e.description().trimmed();
        if (taxes.failure.isEmpty()) taxes.failure = QStringLiteral("The tax calculation failed.");
        // Partial results are discarded, so a failure never returns only some of the lines taxed.
        taxes.amounts.assign(amounts.size(), {});
        taxes.converted.assign(amounts.size(), {});
        // When the failure is not shown, the session's error list is cleared instead, so the error
        // does not appear in a later box.
        if (showFailure) ErrorACCPAC(e, erp::label("Calculate_SalesTaxes"));
        else erp::session().errors().clear();
    }
    return taxes;
}

}  // namespace vq::core
