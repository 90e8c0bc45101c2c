/*
 * Checks the company look-ups against the demo site: Get_FiscalInfo filling the global fiscal-year
 * array, Version_AR reading the session's application list, and Return_DefaultPaymentCode. Each
 * test starts from the fixture's reset globals and a session on the default company. Tests change
 * company with signOn, or swap in a FakeSession to script the applications.
 */
#include "DemoCompanyTest.h"
#include "FakeSession.h"
#include "core/lookups/CompanyLookups.h"

using namespace vq::core;

namespace {

class CompanyLookups : public vq::test::DemoCompanyTest {
protected:
    // Marks every fiscal year of the company inactive.
    void deactivateAllYears()
    {
        auto years = vqSession->openView("CS0002", "CS");
        // An empty filter fetches every record, and each one is written back with ACTIVE cleared.
        years->browse("", true);
        while (years->fetch()) {
            years->put("ACTIVE", false);
            years->update();
        }
    }
};

TEST_F(CompanyLookups, FiscalYearsAreTheActiveOnesInOrder)
{
    // The array is pre-sized to seven so that the size check shows Get_FiscalInfo replaces the
    // array rather than keeping stale entries.
    g_arrFiscalYears.resize(7);
    Get_FiscalInfo();

    // The demo calendar: last year, this year and next year are active, the year before is not.
    const int year = today().year();
    ASSERT_EQ(g_arrFiscalYears.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_arrFiscalYears[std::size_t(i)].Year, QString::number(year - 1 + i));
    const FiscalYearRecord& current = g_arrFiscalYears[1];
    EXPECT_EQ(current.period(1).PeriodStart, QDate(year, 1, 1));
    // February's end moves to the 29th when the year is a leap year.
    EXPECT_EQ(current.period(2).PeriodEnd, QDate(year, 2, 28).addDays(QDate::isLeapYear(year) ? 1 : 0));
    EXPECT_EQ(current.period(12).PeriodEnd, QDate(year, 12, 31));
    EXPECT_TRUE(current.period(13).PeriodStart.isNull());  // a 12-period year
    EXPECT_TRUE(boxes().empty());

    signOn("SAMINC");  // 13 periods of four weeks
    Get_FiscalInfo();
    EXPECT_EQ(g_arrFiscalYears[1].period(13).PeriodEnd, QDate(year, 12, 31));
}

TEST_F(CompanyLookups, NoActiveFiscalYearLeavesOneEmptyYear)
{
    deactivateAllYears();
    // A stale array of three entries, one with a year set, shows that the no-active case replaces
    // it with one blank year.
    g_arrFiscalYears.resize(3);
    g_arrFiscalYears[0].Year = "1999";
    Get_FiscalInfo();
    ASSERT_EQ(g_arrFiscalYears.size(), 1u);
    EXPECT_EQ(g_arrFiscalYears[0].Year, "");
    EXPECT_TRUE(g_arrFiscalYears[0].period(1).PeriodStart.isNull());
    EXPECT_TRUE(g_arrFiscalYears[0].period(13).PeriodEnd.isNull());
}

TEST_F(CompanyLookups, VersionOfTheFirstArApplication)
{
    EXPECT_EQ(Version_AR(), "55A");
    signOn("SAMINC");
    EXPECT_EQ(Version_AR(), "54A");

    auto fake = std::make_shared<vq::test::FakeSession>();
    vqSession = fake;
    struct Case {
        std::vector<vq::xapi::Application> apps;
        QString version;
    };
    // The first entry whose code is exactly "AR" decides: lowercase "ar" does not match, and its
    // version comes back untrimmed, so "54A " keeps its space.
    const Case cases[] = {
        {{}, ""},
        {{{"GL", "55A"}, {"ar", "55A"}}, ""},
        {{{"CS", "55A"}, {"AR", "54A "}, {"AR", "55A"}}, "54A "},
    };
    for (const Case& c : cases) {
        fake->apps = c.apps;
        EXPECT_EQ(Version_AR(), c.version);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CompanyLookups, DefaultPaymentCode)
{
    EXPECT_EQ(Return_DefaultPaymentCode(), "CHECK");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
