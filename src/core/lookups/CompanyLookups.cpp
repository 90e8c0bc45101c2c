/*
 * Reads company-wide data from the session. Get_FiscalInfo rebuilds the shared g_arrFiscalYears
 * table from the fiscal calendar, and Find_FiscalPeriod only searches that table, so it finds
 * nothing until Get_FiscalInfo has filled it. Version_AR and Return_DefaultPaymentCode each answer
 * one value. Every routine here except Find_FiscalPeriod catches ERP errors through
 * reportingFailure, which shows the ERP's box.
 */
#include "core/lookups/CompanyLookups.h"

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"

namespace vq::core {

void Get_FiscalInfo()
{
    erp::reportingFailure("Get_FiscalInfo", [] {
        auto calendar = erp::openView(QStringLiteral("CS0002"), QStringLiteral("CS"));
        // Reset to one default element before browsing, so index 0 exists even with no active
        // year; each further fetched year grows the vector by exactly one.
        g_arrFiscalYears.assign(1, FiscalYearRecord());
        calendar->browse(QStringLiteral("ACTIVE=1"), true);
        for (std::size_t i = 0; calendar->fetch(); ++i) {
            if (i > 0) g_arrFiscalYears.resize(i + 1);
            FiscalYearRecord& year = g_arrFiscalYears[i];
            year.Year = erp::trimmedText(*calendar, QStringLiteral("FSCYEAR"));
            for (int p = 1; p <= FiscalYearRecord::PeriodCount; ++p) {
                year.period(p).PeriodStart = calendar->get(QStringLiteral("BGNDATE%1").arg(p)).toDate();
                year.period(p).PeriodEnd = calendar->get(QStringLiteral("ENDDATE%1").arg(p)).toDate();
            }
        }
        calendar->close();
    });
}

QString Version_AR()
{
    return erp::reportingFailure("Version_AR", QString(), [] {
        for (const xapi::Application& application : erp::session().applications())
            if (application.programId == QLatin1String("AR")) return application.version;
        return QString();
    });
}

QString Return_DefaultPaymentCode()
{
    return erp::reportingFailure("Return_DefaultPaymentCode", QString(), [] {
        auto options = erp::openView(QStringLiteral("AR0003"), QStringLiteral("AR"));
        QString code;
        if (options->read()) code = erp::trimmedText(*options, QStringLiteral("PAYMCODE"));
        options->close();
        return code;
    });
}

std::optional<FiscalPosition> Find_FiscalPeriod(const QDate& date, int periods)
{
    // A count above 13 is clamped to 13; 0 or less skips every period, so nothing is found. With
    // periods 12, a date in a year's period 13 is not found in that year.
    periods = std::min(periods, FiscalYearRecord::PeriodCount);
    for (std::size_t i = 0; i < g_arrFiscalYears.size(); ++i) {
        const FiscalYearRecord& year = g_arrFiscalYears[i];
        for (int k = 1; k <= periods; ++k) {
            const FiscalPeriod& p = year.period(k);
            if (p.PeriodStart.isValid() && p.PeriodEnd.isValid() && p.PeriodStart <= date && date <= p.PeriodEnd)
                return FiscalPosition{static_cast<int>(i), k};
        }
    }
    return std::nullopt;
}

}  // namespace vq::core
