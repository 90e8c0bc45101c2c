// A disk that fills up while a clerk is signed on and then has room again: the saves made while
// it was full are refused with the system's reason, and the session saves again afterwards.

#include "FullDisk.h"
#include "ReceiptFixture.h"

#include "platform/runtime/VbError.h"
#include "platform/xapi/engine/Sqlite.h"
#include "support/DemoSite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace vq;
using namespace vq::xapi;

namespace {

// Saves a customer; "saved" or the ERP's refusal.
QString saveCustomer(Session& session, const QString& id)
{
    try {
        auto customers = session.openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
        customers->init();
        customers->put(QStringLiteral("IDCUST"), id);
        customers->put(QStringLiteral("NAMECUST"), QStringLiteral("Saved on a full disk"));
        customers->insert();
        return QStringLiteral("saved");
    } catch (const VbError& e) {
        return e.description();
    }
}

QStringList stored(const QString& path)
{
    sql::Database db(path, sql::Database::Mode::ReadWrite);
    QStringList out;
    auto q = db.query("SELECT IDCUST FROM ar_customers WHERE NAMECUST = 'Saved on a full disk' ORDER BY IDCUST");
    while (q.step()) out << q.text(0);
    return out;
}

TEST(DiskFull, OnceTheDiskHasRoomAgainTheSessionSavesAgain)
{
    const auto site = demo::DemoSite::create();
    test::FullDisk disk;
    auto session = site.open("SAMLTD");
    EXPECT_EQ(saveCustomer(*session, "DF1"), "saved");

    disk.setFull(true);
    for (const char* id : {"DF2", "DF3"}) {
        const QString refusal = saveCustomer(*session, id);
        EXPECT_TRUE(refusal.contains("database or disk is full")) << refusal.toStdString();
    }
    disk.setFull(false);
    for (const char* id : {"DF4", "DF5"}) EXPECT_EQ(saveCustomer(*session, id), "saved") << id;
    session->close();
    EXPECT_EQ(stored(site.databasePath("SAMLTD")), QStringList({"DF1", "DF4", "DF5"}));
}

// A company file that reaches the most pages it may have (SQLite's max_page_count, the other way
// a database is full): the same, once the limit is raised again.
class PageLimit {
public:
    PageLimit() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&PageLimit::opened)); }
    ~PageLimit() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&PageLimit::opened)); }
    // Every connection opened since may have no more pages than it holds now plus `spare`.
    void limit(int spare)
    {
        for (sqlite3* db : connections()) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &q, nullptr);
            const long long pages = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : 0;
            sqlite3_finalize(q);
            sqlite3_exec(db, ("PRAGMA max_page_count = " + std::to_string(pages + spare)).c_str(), nullptr, nullptr,
                         nullptr);
        }
    }
    void lift()
    {
        for (sqlite3* db : connections()) sqlite3_exec(db, "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    }

private:
    static std::vector<sqlite3*>& connections()
    {
        static std::vector<sqlite3*> all;
        return all;
    }
    static int opened(sqlite3* db, const char**, const void*)
    {
        connections().push_back(db);
        return SQLITE_OK;
    }
};

// The same for receipts saved as the entry window saves them.
class DiskFullReceipts : public support::ReceiptTest {
protected:
    // Saves unapplied cash of customer 1100 as the 5.4 window does: "saved" or the ERP's refusal.
    QString post(const char* amount)
    {
        support::Keyed k = keyed("1100", amount);
        k.erpReceiptNumbers = true;
        support::Steps steps;
        try {
            return support::postUnappliedCash54(*session, k, steps) ? QStringLiteral("saved") : QStringLiteral("no batch");
        } catch (const VbError& e) {
            return e.description();
        }
    }
};

TEST_F(DiskFullReceipts, OnceTheDiskHasRoomAgainReceiptsAreSavedAgain)
{
    test::FullDisk disk;
    open("SAMINC");
    EXPECT_EQ(post("100.00"), "saved");
    disk.setFull(true);
    for (const char* amount : {"200.00", "300.00"}) {
        const QString refusal = post(amount);
        EXPECT_TRUE(refusal.contains("database or disk is full")) << refusal.toStdString();
    }
    disk.setFull(false);
    for (const char* amount : {"400.00", "500.00"}) EXPECT_EQ(post(amount), "saved") << amount;
}

// The disk full only for the commit itself: its writes into the log refused, or their sync. Either
// way the commit's fate is for the file to say: the save is told that it may have been kept (with
// the system's reason), never only that it was not. A save while the syncs still fail is written
// over the failed commit's frames, and meets the same failure: it too may have been kept. The
// session saves again as soon as there is room; the batch holds every receipt told saved, each
// once, and a receipt of unknown fate at most once.
struct CommitFailure {
    const char* name;
    void (test::FullDisk::*fail)(bool);
    const char* reason;
};

class CommitRefused : public DiskFullReceipts, public ::testing::WithParamInterface<CommitFailure> {};

TEST_P(CommitRefused, TheFileSaysWhatWasKeptAndTheSessionSavesAgainOnceThereIsRoom)
{
    const CommitFailure c = GetParam();
    test::FullDisk disk;
    open("SAMINC");
    const QString batch = demoBatch("Receipts - new");
    EXPECT_EQ(post("100.00"), "saved");
    (disk.*c.fail)(true);
    for (const char* amount : {"200.00", "300.00"}) {
        const QString refusal = post(amount);
        EXPECT_TRUE(refusal.contains(c.reason)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("may have been kept")) << refusal.toStdString();
    }
    (disk.*c.fail)(false);
    for (const char* amount : {"400.00", "500.00"}) EXPECT_EQ(post(amount), "saved") << amount;
    QStringList amounts;
    auto entries = session->openView("AR0042", "AR");
    entries->browse("CNTBTCH = " + batch, true);
    while (entries->fetch()) amounts << support::text(*entries, "AMTRMIT");
    for (const char* saved : {"100", "400", "500"}) EXPECT_EQ(amounts.count(saved), 1) << saved;
    for (const char* unknown : {"200", "300"}) EXPECT_LE(amounts.count(unknown), 1) << unknown;
    EXPECT_LE(amounts.size(), 5);
}

INSTANTIATE_TEST_SUITE_P(AtCommit, CommitRefused,
                         ::testing::Values(CommitFailure{"ItsWritesRefused", &test::FullDisk::setLogFull, "disk is full"},
                                           CommitFailure{"ItsSyncFailing", &test::FullDisk::setLogSyncFails, "I/O error"}),
                         [](const ::testing::TestParamInfo<CommitFailure>& c) { return std::string(c.param.name); });

TEST_F(DiskFullReceipts, OnceTheFileMayGrowAgainReceiptsAreSavedAgain)
{
    PageLimit pages;
    open("SAMINC");
    EXPECT_EQ(post("100.00"), "saved");
    pages.limit(0);
    // The free pages the file holds are used up first.
    QString refusal;
    for (int i = 0; i < 2000 && refusal.isEmpty(); ++i)
        if (const QString answer = post("200.00"); answer != "saved") refusal = answer;
    EXPECT_TRUE(refusal.contains("database or disk is full")) << refusal.toStdString();
    EXPECT_TRUE(post("300.00").contains("database or disk is full"));
    pages.lift();
    for (const char* amount : {"400.00", "500.00"}) EXPECT_EQ(post(amount), "saved") << amount;
}

}  // namespace
