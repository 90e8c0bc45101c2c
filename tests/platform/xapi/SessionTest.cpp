// Signing on to the emulated ERP: refusals, the company record and applications, several
// sessions, closing, and opening views.

#include "platform/xapi/Session.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::xapi;

namespace {

struct Refusal {
    const char* what;
    QString user, password, company;
    QDate date;
};

TEST(Session, RefusedSignOnRaisesEFailAndFillsTheErrorList)
{
    auto site = demo::DemoSite::create();
    const QDate today = site.today();
    const Refusal cases[] = {
        {"wrong password", "ADMIN", "WRONG", "SAMLTD", today},
        {"unknown user", "NOBODY", "ADMIN", "SAMLTD", today},
        {"unknown company", "ADMIN", "ADMIN", "NOSUCH", today},
        {"empty company", "ADMIN", "ADMIN", "", today},
        {"company ID that is a path", "ADMIN", "ADMIN", "../site", today},
        {"invalid date", "ADMIN", "ADMIN", "SAMLTD", QDate()},
    };
    for (const Refusal& c : cases) {
        auto s = createSession();
        try {
            s->open(c.user, c.password, c.company, c.date);
            ADD_FAILURE() << c.what << ": signed on";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), err::EFail) << c.what;
        }
        EXPECT_EQ(s->errors().count(), 1) << c.what;
        EXPECT_FALSE(s->isOpen()) << c.what;
    }
}

TEST(Session, NoSiteRefusesWithEFail)
{
    auto s = createSession();
    EXPECT_THROW(
        try { s->open("ADMIN", "ADMIN", "SAMLTD", QDate(2026, 1, 5)); } catch (const VbError& e) {
            EXPECT_EQ(e.number(), err::EFail);
            throw;
        },
        VbError);
}

TEST(Session, SignOnTrimsTextsAndMatchesTheUpperCasedPassword)
{
    auto site = demo::DemoSite::create();
    auto s = createSession();
    // Password boxes upper-case what is typed; the stored password matches either way.
    s->open("  clerk ", " CLERK  ", " samltd ", site.today());
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(s->userId(), "CLERK");
    EXPECT_EQ(s->companyId(), "SAMLTD");
    EXPECT_EQ(s->errors().count(), 0);
    auto t = createSession();
    t->open("CLERK", "clerk", "SAMLTD", site.today());
    EXPECT_TRUE(t->isOpen());
}

TEST(Session, CompanyRecordAndApplications)
{
    auto site = demo::DemoSite::create();
    auto ltd = site.open("SAMLTD");
    CompanyInfo c = ltd->company();
    EXPECT_EQ(c.name, "Sample Company Limited");
    EXPECT_EQ(c.city, "North Vancouver");
    EXPECT_TRUE(c.multicurrency);
    EXPECT_EQ(c.rateType, "SP");
    EXPECT_EQ(c.functionalCurrency, "CAD");
    EXPECT_EQ(c.fiscalPeriods, 12);
    auto apps = ltd->applications();
    ASSERT_GE(apps.size(), 5u);
    EXPECT_EQ(apps[0].programId, "CS");

    // Several sessions at once, in different companies, each with its AR version.
    auto inc = site.open("SAMINC", "CLERK");
    auto old = site.open("OLDLTD");
    auto arVersion = [](Session& s) {
        for (const Application& a : s.applications())
            if (a.programId == "AR") return a.version;
        return QString();
    };
    EXPECT_EQ(arVersion(*ltd), "55A");
    EXPECT_EQ(arVersion(*inc), "54A");
    EXPECT_EQ(arVersion(*old), "53A");
    EXPECT_FALSE(inc->company().multicurrency);
    EXPECT_EQ(inc->company().fiscalPeriods, 13);
}

// How many of this process's open files are `path`.
int openHandlesOn(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == target) ++count;
    return count;
}

TEST(Session, ACompanyDatabaseThatCannotBeUsedIsNotLeftOpen)
{
    auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMINC");
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_EQ(damaged.write(QByteArray(100, 'x')), 100);  // the header is no database header
    }
    for (int attempt = 1; attempt <= 2; ++attempt) {
        auto s = createSession();
        EXPECT_THROW(s->open("ADMIN", "ADMIN", "SAMINC", site.today()), VbError) << "attempt " << attempt;
        EXPECT_FALSE(s->isOpen());
        EXPECT_EQ(openHandlesOn(file), 0) << "attempt " << attempt;
    }
}

TEST(Session, CloseIsHarmlessTwiceAndLeavesViewsRefusing)
{
    auto site = demo::DemoSite::create();
    auto s = site.open("SAMLTD");
    auto banks = s->openView("BK0001", "BK");
    s->close();
    s->close();
    EXPECT_FALSE(s->isOpen());
    EXPECT_THROW(banks->browse("", true), VbError);
    EXPECT_THROW(s->openView("BK0001", "BK"), VbError);
    EXPECT_THROW(s->company(), VbError);
}

TEST(Session, OpenViewKnowsItsViewsAndTheCompanyApplications)
{
    auto site = demo::DemoSite::create();
    auto ltd = site.open("SAMLTD");
    auto inc = site.open("SAMINC");
    // The module is accepted loosely, as callers pass it.
    EXPECT_EQ(ltd->openView("TX0001", "TXCLASS")->viewId(), "TX0001");
    EXPECT_NO_THROW(ltd->openView("CP0014", "CP"));
    EXPECT_NO_THROW(ltd->openView("CP0007", "CP"));

    for (const char* id : {"CP0014", "XX9999"}) {
        inc->errors().clear();
        try {
            inc->openView(id, "CP");
            ADD_FAILURE() << id << " opened";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), ErpRefusal);
        }
        EXPECT_EQ(inc->errors().count(), 1) << id;
        EXPECT_EQ(inc->errors().item(0).priority, int(Priority::Error));
        EXPECT_FALSE(inc->errors().item(0).description.isEmpty());
    }
    inc->errors().clear();
    EXPECT_EQ(inc->errors().count(), 0);
    EXPECT_THROW(inc->errors().item(0), VbError);
}

}  // namespace
