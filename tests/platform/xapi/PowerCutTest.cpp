// A sync of the company's log fails while clerks save (each in a process of its own), and later
// the power goes: the clerks' programs are killed, and the disk holds only what a good sync
// confirmed (FaultyDisk.h: every byte written since the last good sync of its file, and before a
// sync that failed, is zeros on the copy the test opens; the log's index is gone with the memory
// it lived in). SQLite rolls a commit whose sync failed back, and the next commit goes over its
// frames: every receipt a clerk was told saved, this clerk's and the other's, is in the company as
// SQLite opens it afterwards, and SQLite finds it sound.

#include "FaultClerks.h"
#include "FaultyDisk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace vq;
using namespace vq::test::faults;

namespace {

struct CutCase {
    const char* name;
    int clerks;
    const char* faults;  // the first clerk's, once it saved `before` receipts
    int failures;        // the syncs that fail before the power goes
    int before;          // receipts each clerk saves first
    int after;           // rounds of saves once the syncs failed
};

class PowerCutAfterAFailedSync : public ::testing::TestWithParam<CutCase> {};

TEST_P(PowerCutAfterAFailedSync, EveryReceiptToldSavedIsInTheCompanyAsSqliteOpensIt)
{
    const CutCase c = GetParam();
    const Company company;
    Told told;
    QString failedSyncs;
    {
        std::vector<std::unique_ptr<Clerk>> clerks;
        for (int k = 0; k < c.clerks; ++k) {
            clerks.push_back(std::make_unique<Clerk>(company));
            ASSERT_EQ(clerks.back()->ask("signon"), "signedon");
        }
        // One receipt of each clerk, "<letter><i>", saved one after the other.
        const auto round = [&](int i) {
            for (int k = 0; k < c.clerks; ++k) {
                const QString receipt = QString("%1%2").arg(QChar('A' + k)).arg(i);
                told.take(receipt, clerks[std::size_t(k)]->ask("receipt " + receipt));
            }
        };
        int i = 1;
        for (; i <= c.before; ++i) round(i);
        ASSERT_EQ(clerks.front()->ask(QString("faults ") + c.faults), QString("faults ") + c.faults);
        // Until the syncs failed (one after a checkpoint may take a while), then some more.
        const auto failed = [&] {
            failedSyncs = clerks.front()->ask("counts").section("failed-syncs=", 1).section(' ', 0, 0);
            return failedSyncs.toInt() >= c.failures;
        };
        for (int guard = 0; guard < 3000 && !failed(); ++guard) round(i++);
        ASSERT_TRUE(failed()) << "the syncs did not fail: " << failedSyncs.toStdString();
        for (int more = 0; more < c.after; ++more) round(i++);
        // The power goes.
        for (auto& clerk : clerks) clerk->kill();
    }
    // The disk listed the syncs that failed, and the writes they lost.
    QFile journal(company.journal);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray lines = journal.readAll();
    EXPECT_GE(lines.count("F L\n"), c.failures) << "the journal does not list the failed syncs";
    const QString copy = company.file + ".as-the-disk-holds-it";
    const test::disk::Lost lost = test::disk::copyAsTheDiskHolds(company.journal, company.file, copy);
    const InFile in = readBack(copy);
    EXPECT_EQ(in.integrity, "ok");
    QStringList missing;
    int stored = 0;
    for (const QString& receipt : told.saved) {
        if (in.receipts.contains(receipt)) ++stored;
        else missing << receipt;
    }
    EXPECT_EQ(missing.join(u' ').toStdString(), "") << "told saved, and not in the company after the power cut";
    for (auto it = in.receipts.begin(); it != in.receipts.end(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_FALSE(told.unknown.isEmpty()) << "no save met a failing sync";
    std::printf("[ figures ] %s: acknowledged %lld, stored %d of them; fate unknown %lld, refused %lld; failed syncs "
                "%s; zeroed after the cut: %lld bytes of the log, %lld of the file\n",
                c.name, static_cast<long long>(told.saved.size()), stored, static_cast<long long>(told.unknown.size()),
                static_cast<long long>(told.refused.size()), qPrintable(failedSyncs), lost.logBytes, lost.databaseBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerCutAfterAFailedSync,
    ::testing::Values(CutCase{"OneClerkOneSyncFails", 1, "log-syncs-fail=1", 1, 5, 60},
                      CutCase{"OneClerkThreeSyncsFail", 1, "log-syncs-fail=3", 3, 5, 60},
                      CutCase{"OneClerkTheSyncAfterACheckpointFails", 1, "restart-syncs-fail=1", 1, 5, 100},
                      CutCase{"TwoClerksOneSyncFails", 2, "log-syncs-fail=1", 1, 5, 40},
                      CutCase{"TwoClerksTheSyncAfterACheckpointFails", 2, "restart-syncs-fail=1", 1, 5, 60}),
    [](const ::testing::TestParamInfo<CutCase>& c) { return std::string(c.param.name); });

}  // namespace
