// The company's file judged by one rule at sign-on, before each save and at sign-off: a finding
// that loses nothing (a leaked page: "Page N is never used") and damage in a page that no read of
// the session meets are neither refused at sign-off when sign-on accepted them, nor do they keep
// the session's log beside the file. Every receipt told saved is in the company as SQLite opens it
// after sign-off, and the next sign-on saves too.

#include "FaultClerks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace vq;
using namespace vq::test::faults;

namespace {

// Runs `sql` on `file` through a connection of its own; the first column of the first row.
std::string firstOf(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    std::string first;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW &&
            sqlite3_column_text(q, 0))
            first = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return first;
}

enum class Finding { LeakedPage, DamagedPage };

// One more page at the end of the file that nothing uses: the header's page count raised by one.
void leakAPage(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(100);
    const int pageSize = (uchar(header[16]) << 8 | uchar(header[17])) == 1 ? 65536 : (uchar(header[16]) << 8 | uchar(header[17]));
    const quint32 pages = quint32(uchar(header[28])) << 24 | quint32(uchar(header[29])) << 16 | quint32(uchar(header[30])) << 8 |
                          quint32(uchar(header[31]));
    const quint32 more = pages + 1;
    const char count[4] = {char(more >> 24), char(more >> 16), char(more >> 8), char(more)};
    f.seek(28);
    f.write(count, 4);
    f.seek(qint64(pages) * pageSize);
    f.write(QByteArray(pageSize, '\0'));
}

// Garbage over a page of a table the clerk's saves never read (the inventory items).
void damageAPage(const QString& file)
{
    const std::string page = firstOf(file, "SELECT pageno FROM dbstat WHERE name = 'ic_items' "
                                           "ORDER BY pageno DESC LIMIT 1");
    ASSERT_FALSE(page.empty());
    const int pageSize = std::stoi(firstOf(file, "PRAGMA page_size"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(std::stoi(page) - 1) * pageSize + 8);
    f.write(QByteArray(pageSize - 8, '\x5a'));
}

class JudgedAtSignOn : public ::testing::TestWithParam<Finding> {};

TEST_P(JudgedAtSignOn, AFindingSignOnAcceptsIsNotRefusedAtSignOff)
{
    const Company company;
    // The demo's file, written back whole, changed with every program gone.
    ASSERT_EQ(firstOf(company.file, "PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    if (GetParam() == Finding::LeakedPage) leakAPage(company.file);
    else damageAPage(company.file);
    const std::string found = firstOf(company.file, "PRAGMA quick_check");
    ASSERT_NE(found, "ok");
    Told told;
    QStringList signOffs;
    for (int session = 1; session <= 2; ++session) {
        Clerk clerk(company);
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        saveEach(clerk, told, QString("S%1R").arg(session), 1, 20);
        signOffs << clerk.ask("signoff");
        EXPECT_EQ(signOffs.back(), "signedoff") << "refused at sign-off what sign-on accepted";
        EXPECT_FALSE(QFileInfo::exists(company.file + "-wal") && QFileInfo(company.file + "-wal").size() > 0)
            << "the session's log was left beside the file";
    }
    EXPECT_EQ(told.saved.size(), 40) << told.refusals.join(u'\n').toStdString();
    const InFile in = readBack(company.file);
    QStringList missing;
    for (const QString& receipt : told.saved)
        if (!in.receipts.contains(receipt)) missing << receipt;
    EXPECT_EQ(missing.join(u' ').toStdString(), "");
    std::printf("[ figures ] %s: quick_check before sign-on: %s; saved %lld in two sessions, stored %lld of them, "
                "sign-offs: %s\n",
                GetParam() == Finding::LeakedPage ? "a leaked page" : "a damaged page", found.c_str(),
                static_cast<long long>(told.saved.size()), static_cast<long long>(told.saved.size() - missing.size()),
                qPrintable(signOffs.join(QStringLiteral(", "))));
}

INSTANTIATE_TEST_SUITE_P(Findings, JudgedAtSignOn, ::testing::Values(Finding::LeakedPage, Finding::DamagedPage),
                         [](const ::testing::TestParamInfo<Finding>& c) {
                             return std::string(c.param == Finding::LeakedPage ? "ALeakedPage" : "ADamagedPage");
                         });

}  // namespace
