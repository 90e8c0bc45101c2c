// The identity a company's database carries: a file put where a company's belongs is told for
// what it is at sign-on, and a file of an older site, which carries none, is given its identity by
// the first session that signs on to it.

#include "platform/runtime/VbError.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/engine/Sqlite.h"
#include "support/DemoSite.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::xapi;

namespace {

// The ERP's words when ADMIN signs on to the company; "" when the sign-on works.
std::string signOn(const demo::DemoSite& site, const QString& company)
{
    auto session = createSession();
    try {
        session->open("ADMIN", "ADMIN", company, site.today());
        session->close();
        return {};
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::EFail);
        return e.description().toStdString();
    }
}

// Puts a copy of the file `from` where the file `to` is (its log gone with it).
void copyOver(const QString& from, const QString& to)
{
    {
        sql::Database db(from, sql::Database::Mode::ReadWrite);
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    for (const char* part : {"", "-wal", "-shm"}) QFile::remove(to + part);
    ASSERT_TRUE(QFile::copy(from, to));
}

// The company files and the catalogue as an older site left them: no identities.
void makeOlderSite(const demo::DemoSite& site)
{
    for (const char* company : {"SAMLTD", "SAMINC"}) {
        sql::Database db(site.databasePath(company), sql::Database::Mode::ReadWrite);
        db.exec("DROP TABLE erp_company_file; PRAGMA application_id = 0;");
    }
    sql::Database catalogue(site.folder() + "/catalogue.db", sql::Database::Mode::ReadWrite);
    catalogue.exec("ALTER TABLE company DROP COLUMN file_id");
}

std::string cannotUse(const QString& company, const QString& why, const QString& file)
{
    return QString("The database of company %1 cannot be used: %2 (file %3).").arg(company, why, file).toStdString();
}

TEST(CompanyFile, AnotherCompanysDatabaseWhereACompanysBelongsIsRefusedAtSignOn)
{
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    copyOver(site.databasePath("SAMINC"), file);
    EXPECT_EQ(signOn(site, "SAMLTD"), cannotUse("SAMLTD", "the file holds the database of company SAMINC, not of SAMLTD", file));
    EXPECT_EQ(signOn(site, "SAMINC"), "") << "the company whose database it is signs on as before";
}

TEST(CompanyFile, TheSameCompanyOfAnotherSiteIsNotTakenForThisSitesCompany)
{
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    // Another site's SAMLTD: the same company ID, another file.
    {
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        db.exec("UPDATE erp_company_file SET file_id = file_id + 1");
    }
    EXPECT_EQ(signOn(site, "SAMLTD"),
              cannotUse("SAMLTD",
                        "the file is not the database the site made for company SAMLTD (a database of a company SAMLTD "
                        "of another site, or of one removed and made again?)",
                        file));
}

TEST(CompanyFile, AnOlderSitesFilesAreGivenTheirIdentityAtTheFirstSignOn)
{
    const auto site = demo::DemoSite::create();
    makeOlderSite(site);
    EXPECT_EQ(signOn(site, "SAMLTD"), "") << "an older file is signed on to";
    EXPECT_EQ(signOn(site, "SAMLTD"), "") << "and again, with its identity";
    // SAMINC's file, still without an identity, put where SAMLTD's belongs: SAMLTD's file has one
    // now, and this is not it.
    const QString file = site.databasePath("SAMLTD");
    const QString saved = file + ".saved";
    ASSERT_TRUE(QFile::copy(file, saved));
    copyOver(site.databasePath("SAMINC"), file);
    EXPECT_EQ(signOn(site, "SAMLTD"),
              cannotUse("SAMLTD",
                        "the file holds no company identity: it is not the database the site made for company SAMLTD "
                        "(another database put in its place?)",
                        file));
    // SAMINC's own first sign-on gives its file an identity of its own.
    EXPECT_EQ(signOn(site, "SAMINC"), "");
    copyOver(site.databasePath("SAMINC"), file);
    EXPECT_EQ(signOn(site, "SAMLTD"), cannotUse("SAMLTD", "the file holds the database of company SAMINC, not of SAMLTD", file));
    copyOver(saved, file);
    EXPECT_EQ(signOn(site, "SAMLTD"), "") << "its own file back";
}

}  // namespace
