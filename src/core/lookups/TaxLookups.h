#pragma once
// Look-ups in the ERP's tax tables for the 5.4 entry window and its tax dialogs: tax classes
// ("TX0001"), authorities ("TX0002"), groups ("TX0003") and rates ("TX0004"). Each asks the ERP
// afresh; an ERP error shows the ERP's error box and gives false, "" or 0.

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace vq::core {

// The authorities of the tax group by position: a position with an authority gets its code and
// taxable flag and raises `count` to that position; an empty position is emptied. `count` is
// thus the highest position that holds an authority. An unknown group leaves `authorities` as
// they were with `count` 0. Callers pass the entry's taxAuthorities and taxAuthorityCount.
void Get_TaxAuthorities(const QString& taxGroup, TaxAuthorityArray& authorities, std::int16_t& count);

// The group's description; "" for a blank or unknown group.
QString Return_TaxGroupDesc(const QString& taxGroup);
// Whether the group exists (for any transaction type); otherwise an "Invalid Entry" box and
// false. A blank group is looked up like any other.
bool Check_TaxGroup(const QString& taxGroup);

// The authority's description; "" for a blank or unknown authority.
QString Return_TaxAuthDesc(const QString& authority);
// "1" when taxes of the authority may be included in the price, "0" when not, "" for a blank or
// unknown authority.
QString Return_TaxAuthIncl(const QString& authority);
// The authority's sales rate 1 as a fraction (7.5 % gives 0.075); 0 for a blank or unknown
// authority.
Decimal Return_TaxRate(const QString& authority);
inline Decimal Return_TaxRate(const TaxAuthorityRecord& authority) { return Return_TaxRate(authority.Authority); }

// Whether the class exists for the authority, class type and axis; otherwise an "Invalid Entry"
// box and false. A blank class or authority gives false without a box.
bool Check_TaxClass(const QString& authority, std::int16_t classType, std::int16_t classAxis, const QString& taxClass);
// The class's description; "" for a blank or unknown class or authority.
QString Return_TaxClassDesc(const QString& authority, std::int16_t classType, std::int16_t classAxis,
                            const QString& taxClass);

// The sales taxes the ERP charges the lines `amounts` of one document (its Tax Calculation
// process, TX0010), for the group, the customer and the buyer classes by authority position (""
// or "0": the customer's own class for that authority, else class 1). Per line, its share of the
// tax of positions 1 to 5 (at 0 to 4), in cents: the lines add up to each authority's tax, which
// the group's calculation method and the authority's limits decide. `usedClasses` gets the class
// each position was computed with ("" where the group has no authority). A blank group charges
// nothing. An ERP error is kept in `failure` (and shown in its box with `showFailure`). The authorities' limits are compared
// in `currency.currency`, the amounts' currency (TaxCurrency). `converted` holds the same taxes
// in the receipt's other currency (the one it converts the amounts' into; the amounts' own where
// it converts at no rate), as the ERP gives them: a tax its maximum decided is that maximum where
// the maximum is held in that currency.
struct SalesTaxes {
    // Why the ERP could not work the taxes out (a limit it cannot compare, any other refusal or
    // error); empty when it did. The amounts are then none worked out, not taxes of 0.00.
    QString failure;
    std::array<QString, 5> usedClasses;
    std::vector<std::array<Decimal, 5>> amounts;
    std::vector<std::array<Decimal, 5>> converted;
};
// The currency of the amounts taxed, and the rate their receipt converts at: an amount in
// `source` times `rate` is the amount in `home` (none: blank currencies, rate 0). The ERP compares
// each authority's limits in the amounts' currency: at that rate, else at the rate in effect on
// `rateDate`.
struct TaxCurrency {
    QString currency;
    QString home;
    QString source;
    Decimal rate;
    QDate rateDate;
};
SalesTaxes Calculate_SalesTaxes(const QString& taxGroup, const QString& customerNumber,
                                const std::array<QString, 5>& classes, const std::vector<Decimal>& amounts,
                                const TaxCurrency& currency = {}, bool showFailure = true);

}  // namespace vq::core
