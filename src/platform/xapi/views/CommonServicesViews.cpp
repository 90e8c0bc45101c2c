// Common Services: the fiscal calendar, the currency rate tables and the look-up of the rate in
// effect.

#include "platform/xapi/currency/RateInEffect.h"
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

void addCommonServicesViews(engine::Catalog& catalog)
{
    ViewDef cal("CS0002", "Fiscal Calendars", "cs_fiscal_years");
    cal.text("FSCYEAR", 4, "Fiscal Year");
    cal.flag("ACTIVE", "Status", "Inactive", "Active").defaults(Value(true));
    cal.integer("PERIODS", "Number of Fiscal Periods").defaults(Value(12));
    // Thirteen start dates and thirteen end dates are defined whatever PERIODS holds, so a
    // calendar of up to 13 periods has room for each period.
    for (int i = 1; i <= 13; ++i) {
        cal.date(QString("BGNDATE%1").arg(i), QString("Start Date of Period %1").arg(i));
        cal.date(QString("ENDDATE%1").arg(i), QString("End Date of Period %1").arg(i));
    }
    cal.order(0, {"FSCYEAR"});
    catalog.add(std::move(cal));

    ViewDef rate("CS0006", "Currency Rates", "cs_currency_rates");
    rate.text("HOMECUR", 3, "Home Currency");
    rate.text("RATETYPE", 2, "Rate Type");
    rate.text("SOURCECUR", 3, "Source Currency");
    rate.date("RATEDATE", "Rate Date");
    rate.rate("RATE", "Exchange Rate");
    rate.rate("SPREAD", "Spread");
    // The defaults are Date Before (2) for date matching and Multiply (1) for the rate operation.
    rate.integer("DATEMATCH", "Date Matching").list({{1, "Exact Match"}, {2, "Date Before"}, {3, "Date After"}}).defaults(Value(2));
    rate.integer("RATEOPER", "Rate Operation").list({{1, "Multiply"}, {2, "Divide"}}).defaults(Value(1));
    // The key allows one rate per home currency, rate type, source currency and date.
    rate.order(0, {"HOMECUR", "RATETYPE", "SOURCECUR", "RATEDATE"});
    catalog.add(std::move(rate));

    // The rate in effect for a date (currency/RateInEffect.h): put the currencies, the rate type
    // and the date, Process.
    ViewDef lookup("CS0016", "Currency Rate Look-up", QString());
    // HOMECUR, SOURCECUR, RATETYPE and RATEDATE are what the caller puts, and RATE and RATEFOUND
    // hold the answer; RATEFOUND gives the date of the rate in effect.
    lookup.text("HOMECUR", 3, "Home Currency");
    lookup.text("SOURCECUR", 3, "Source Currency");
    lookup.text("RATETYPE", 2, "Rate Type");
    lookup.date("RATEDATE", "Rate Date");
    lookup.rate("RATE", "Exchange Rate");
    lookup.date("RATEFOUND", "Date of the Rate in Effect");
    // With no storage name the view keeps no records, and rateLookupRules carries the look-up
    // itself.
    lookup.setRules(currency::rateLookupRules);
    catalog.add(std::move(lookup));
}

}  // namespace vq::xapi::views
