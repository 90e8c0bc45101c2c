#pragma once
// The sales taxes the ERP charges a document's lines: the one computation behind a receipt's
// distribution lines (AR0042/AR0043) and the tax calculation process (TX0010) the program asks
// for the taxes it shows. It follows the tax tables. For each authority position of the tax
// group's sales record (TX0003, TTYPE 1):
//
//   - no authority, or the group marks it not taxable: nothing;
//   - the buyer's class: the class given for the position, else the customer's class for that
//     authority (the TAXSTTSn of the position that holds the authority in the customer's own
//     group), else class 1; a class the authority marks exempt (TX0001, sales, customer axis)
//     charges nothing;
//   - the rate: the authority's sales rate for that buyer class, item class 1 (TX0004 ITEMRATE1;
//     no rate record: nothing);
//   - the group's calculation method (CALCMETHOD): by summary (1) the authority's tax is the rate
//     on the lines' sum, rounded once; by detail (2) each line's tax is the rate on the line,
//     rounded, and the authority's tax their sum; amounts round half away from zero to cents;
//   - the authority's limits (TX0002): a tax beyond its Max. Tax Allowable (MAXTAX, when above
//     0) is that maximum; a tax below its Min. Tax Allowable (MINTAX) is not charged. The limits
//     are in the authority's own currency (its SCURN; blank: the company's functional currency)
//     and are compared in the document's, converted at the rate the document's receipt uses where
//     it converts between the two, else at the rate in effect between them on the rate date
//     (currency/RateInEffect.h: the authority's currency as home, else as source); each limit
//     converted is rounded to cents. Without any such rate the computation is refused: a limit is
//     never compared in another currency than its own;
//   - each line's share: by detail its own tax while no limit changed the total; otherwise the
//     total spread over the lines in proportion to their amounts, each share rounded to cents
//     and never beyond what is left, the last line with an amount taking the remainder, so that
//     the lines always add up to the authority's tax to the cent;
//   - the same taxes in the receipt's other currency (DocumentTax::convertedTotals): a tax capped
//     at a maximum held in that currency is that maximum there, to the cent.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/engine/Rules.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace vq::xapi::engine {
class SessionState;
}

namespace vq::xapi::taxes {

constexpr int kAuthorityPositions = 5;
using ByPosition = std::array<Decimal, kAuthorityPositions>;

struct DocumentTax {
    std::array<QString, kAuthorityPositions> authorities;  // blank where the group has none
    std::array<int, kAuthorityPositions> classes{};       // the buyer class used; 0 where no authority
    ByPosition totals;                                    // each authority's tax, in cents
    std::vector<ByPosition> lines;                        // each line's share, in cents
    // The same taxes in the receipt's other currency (the currency it converts the document's
    // into, DocumentCurrency): each authority's tax at the receipt's rate, or, where its maximum
    // decided the tax and is held in that currency, the maximum itself (never the charge converted
    // back); shared over the lines as the tax is. Where the receipt converts at no rate, the
    // document's own figures.
    ByPosition convertedTotals;
    std::vector<ByPosition> convertedLines;
};

// The currency a document's amounts are in, and the rate its receipt converts at: an amount in
// `source` times `rate` is the amount in `home` (a receipt's customer's and bank's currencies).
struct DocumentCurrency {
    QString currency;  // blank: the company's functional currency
    QString home;
    QString source;
    Decimal rate;      // 0: the receipt converts at no rate
    QString rateType;  // blank: the company's default rate type
    QDate rateDate;    // the rates in effect on this date convert the limits; null: the session date
};

// The taxes of the lines `amounts` for the group and the customer. `classes[n]` above 0 is the
// buyer class of position n + 1; 0 takes the customer's. An unknown or blank group charges
// nothing (every line 0).
DocumentTax documentTaxOf(engine::SessionState& session, const QString& group, const QString& customer,
                          const std::array<int, kAuthorityPositions>& classes, const std::vector<Decimal>& amounts,
                          const DocumentCurrency& currency = {});

// TX0010: put GROUPID, IDCUST, TAXCLASS1..5 (0: the customer's), the document's currency DOCCURN
// and its receipt's rate (HOMECUR, SOURCECUR, RATE, RATETYPE, RATEDATE: DocumentCurrency); then either TXBASE alone, or
// each line's amount in TXBASE followed by Insert (which holds it as line 1, 2 ...; Init lets
// them go). Process computes the document: AUTHORITY1..5, TAXCLASS1..5 (the classes used),
// TXAMT1..5 (each authority's tax) and TXTOTAL, and the same in the receipt's other currency in
// TXAMT1CV..5CV and TXTOTALCV (DocumentTax::convertedTotals). Read with CNTLINE n then gives line
// n: its TXBASE, its share TXAMT1..5 and their TXTOTAL, and TXAMT1CV..5CV and TXTOTALCV (false
// past the last line). It keeps no records.
std::shared_ptr<engine::ViewRules> taxCalculationRules();

}  // namespace vq::xapi::taxes
