#pragma once
// The exchange rate in effect, as the company's currency rate table (CS0006) is read: for a home
// and a source currency, a rate type and a date, the rate of that type dated on that date; else
// the nearest one dated before it when its Date Matching (DATEMATCH) is Date Before (2); else the
// nearest one dated after it when its Date Matching is Date After (3). A rate of Exact Match (1)
// is in effect on its own date only. A rate of 0 is no rate. Its Rate Operation (RATEOPER) says
// how an amount in the source currency becomes one in the home currency: times the rate
// (Multiply, 1) or divided by it (Divide, 2). One currency is its own at 1.
//
// Every rate the ERP takes by itself comes from here: the rate of a receipt entry converted into
// its customer's currency when none was put (receipts), the rate an authority's tax limits are
// converted at (taxes), and the rate look-up process (CS0016) the program asks for the rate it
// shows the clerk: put HOMECUR, SOURCECUR, RATETYPE (blank: the company's default) and RATEDATE
// (blank: the session date), Process; RATE then holds the rate in effect as a multiplier (the
// home amount is the source amount times RATE; a Divide rate's reciprocal to 7 decimals) and
// RATEFOUND its date, or RATE 0 and RATEFOUND blank when none is in effect. It keeps no records.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/engine/Rules.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vq::xapi::engine {
class SessionState;
}

namespace vq::xapi::currency {

struct Rate {
    Decimal rate;  // as the table holds it
    QDate date;    // the date the rate is dated; the date asked for where the currencies are one
    bool divide = false;  // Rate Operation Divide: the home amount is the source amount divided by the rate

    // An amount of the source currency in the home currency, and back, each worked out exactly
    // and rounded once to `scale` decimals.
    Decimal toHome(const Decimal& source, int scale) const;
    Decimal toSource(const Decimal& home, int scale) const;
    // The rate as a multiplier from the source currency into the home currency, to the 7 decimals
    // a rate field holds (a Divide rate's reciprocal).
    Decimal multiplier() const;
};

// The rate in effect on `date` for `rateType` (blank: the company's default rate type); none
// when the table holds no rate of that type that the date matches.
std::optional<Rate> rateInEffect(engine::SessionState& session, const QString& home, const QString& source,
                                 const QString& rateType, const QDate& date);

// Every rate of `rateType` (blank: the company's) the table holds from `source` into `home`,
// whatever its date.
std::vector<Rate> everyRate(engine::SessionState& session, const QString& home, const QString& source,
                            const QString& rateType);

// Why no rate could be taken: "No exchange rate from GBP into CAD (rate type SP) is in effect on
// 2024-05-02."
QString noRateText(engine::SessionState& session, const QString& home, const QString& source, const QString& rateType,
                   const QDate& date);

std::shared_ptr<engine::ViewRules> rateLookupRules();

}  // namespace vq::xapi::currency
