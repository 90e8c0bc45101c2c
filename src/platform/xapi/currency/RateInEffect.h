#pragma once
// The exchange rate in effect, as the company's currency rate table (CS0006) is read: for a home
// and a source currency, a rate type and a date, the rate of that type dated on that date or, when
// there is none, the latest one dated before it. A rate of 0 is no rate. An amount in the source
// currency times the rate is the amount in the home currency; one currency is its own at 1.
//
// Every rate the ERP takes by itself comes from here: the rate of a receipt entry converted into
// its customer's currency when none was put (receipts), the rate an authority's tax limits are
// converted at (taxes), and the rate look-up process (CS0016) the program asks for the rate it
// shows the clerk: put HOMECUR, SOURCECUR, RATETYPE (blank: the company's default) and RATEDATE
// (blank: the session date), Process; RATE then holds the rate in effect and RATEFOUND its date,
// or RATE 0 and RATEFOUND blank when none is in effect. It keeps no records.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/engine/Rules.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace vq::xapi::engine {
class SessionState;
}

namespace vq::xapi::currency {

struct Rate {
    Decimal rate;
    QDate date;  // the date the rate is dated; the date asked for where the currencies are one
};

// The rate in effect on `date` for `rateType` (blank: the company's default rate type); none
// when the table holds no rate of that type dated on or before it.
std::optional<Rate> rateInEffect(engine::SessionState& session, const QString& home, const QString& source,
                                 const QString& rateType, const QDate& date);

// Why no rate could be taken: "No exchange rate from GBP into CAD (rate type SP) is in effect on
// 2024-05-02."
QString noRateText(engine::SessionState& session, const QString& home, const QString& source, const QString& rateType,
                   const QDate& date);

std::shared_ptr<engine::ViewRules> rateLookupRules();

}  // namespace vq::xapi::currency
