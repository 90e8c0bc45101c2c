#pragma once
// Company-wide ERP data read once by the login and the entry windows: the active fiscal years,
// the version of the company's AR application and the AR default payment code.

#include <QDate>
#include <QString>
#include <optional>

namespace vq::core {

// Fills g_arrFiscalYears from index 0 with the active fiscal years of the fiscal calendar
// ("CS0002") in ascending order, each with the dates of its 13 periods. With no active year it
// holds one element with an empty year and no dates.
void Get_FiscalInfo();

// Where a date lies in g_arrFiscalYears: the year's index and the period (1 to 13).
struct FiscalPosition {
    int yearIndex = 0;
    int period = 0;
};
// The first fiscal year and period whose dates hold `date`, looking at periods 1 to `periods`
// only (a window whose Period list offers 12 periods cannot choose the 13th); nothing when no
// active fiscal period holds it.
std::optional<FiscalPosition> Find_FiscalPeriod(const QDate& date, int periods = 13);

// The version text of the first "AR" entry in the session's application list ("54A"), as
// listed; empty when the company has no AR application or on an error.
QString Version_AR();

// The AR options' default payment code ("AR0003"), trimmed; empty when it cannot be read.
QString Return_DefaultPaymentCode();

}  // namespace vq::core
