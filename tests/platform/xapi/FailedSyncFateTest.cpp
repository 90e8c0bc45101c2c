// A commit whose log sync failed: SQLite rolled it back, but its frames may lie whole in the log
// beyond what the index lists, and a recovery (the file opened after every connection closed) lists
// them again. So its fate is unknown until they are written over or dropped, and only then is the
// receipt looked for. Each case: a clerk saves (each save that may have been kept looked for, as the
// entry windows look), the program ends (signed off, or killed), and the clerk signs on again and
// looks for every receipt still in doubt; then SQLite opens the company. What it holds agrees with
// what the clerk was told: every receipt told saved is there, none told not saved is, and each is
// stored once. With another program reading the file the whole time, with a read of the file failing
// after the sync, and with the syncs failing until the program ends.

#include "FaultClerks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

using namespace vq;
using namespace vq::test::faults;

namespace {

// Another program holding a read of the file (a report, a backup, the sqlite3 shell).
class Reader {
public:
    explicit Reader(const QString& file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        held_ = sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM ar_receipt_entries;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Reader() { sqlite3_close_v2(db_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

enum class Ending { SignsOff, Killed };

struct FateCase {
    const char* name;
    const char* faults;
    bool reader;
    Ending ending;
};

// What the clerk was told of each receipt in the end.
struct Fates {
    QStringList saved;
    QStringList notSaved;
    QStringList inDoubt;
    QStringList texts;  // the texts of the saves that may have been kept

    // The answer to "lookup": settles a receipt in doubt; whether it did.
    bool settle(const QString& receipt, const QString& answer)
    {
        if (answer == "there " + receipt) saved << receipt;
        else if (answer == "notthere " + receipt) notSaved << receipt;
        else return false;
        inDoubt.removeAll(receipt);
        return true;
    }
};

class FailedSyncFate : public ::testing::TestWithParam<FateCase> {};

TEST_P(FailedSyncFate, WhatSqliteOpensAgreesWithWhatTheClerkWasTold)
{
    const FateCase c = GetParam();
    const Company company;
    Fates fates;
    std::unique_ptr<Reader> reader;
    QString failedSyncs;
    {
        Clerk clerk(company);
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        Told first;
        saveEach(clerk, first, "A", 1, 5);
        fates.saved << first.saved;
        if (c.reader) {
            reader = std::make_unique<Reader>(company.file);
            ASSERT_TRUE(reader->held());
        }
        ASSERT_EQ(clerk.ask(QString("faults ") + c.faults), QString("faults ") + c.faults);
        for (int i = 1; i <= 4; ++i) {
            const QString receipt = QString("B%1").arg(i);
            const QString answer = clerk.ask("receipt " + receipt);
            EXPECT_FALSE(answer.contains("Another user")) << answer.toStdString();
            if (answer == "saved " + receipt) {
                fates.saved << receipt;
            } else if (answer.startsWith("unknown " + receipt)) {
                fates.inDoubt << receipt;
                fates.texts << answer;
                // Looked for as the window looks for it.
                const QString look = clerk.ask("lookup " + receipt);
                if (!fates.settle(receipt, look)) {
                    EXPECT_TRUE(look.startsWith("unknown " + receipt)) << look.toStdString();
                }
            } else {
                ASSERT_TRUE(answer.startsWith("refused " + receipt)) << answer.toStdString();
                fates.notSaved << receipt;
                fates.texts << answer;
            }
        }
        failedSyncs = clerk.ask("counts").section("failed-syncs=", 1).section(' ', 0, 0);
        if (c.ending == Ending::SignsOff) {
            const QString signOff = clerk.ask("signoff");
            EXPECT_TRUE(signOff.startsWith("signedoff")) << signOff.toStdString();
        } else {
            clerk.kill();
        }
    }
    EXPECT_GE(failedSyncs.toInt(), 1) << "no sync failed";
    reader.reset();
    // The clerk signs on again and looks for what is still in doubt: the file tells now.
    const QStringList doubtedAtTheEnd = fates.inDoubt;
    {
        Clerk again(company);
        ASSERT_EQ(again.ask("signon"), "signedon");
        for (const QString& receipt : doubtedAtTheEnd) {
            const QString look = again.ask("lookup " + receipt);
            EXPECT_TRUE(fates.settle(receipt, look)) << "still in doubt on a sound disk: " << look.toStdString();
        }
    }
    const InFile in = readBack(company.file);
    EXPECT_EQ(in.integrity, "ok");
    QStringList wrong;
    for (const QString& receipt : fates.saved)
        if (!in.receipts.contains(receipt)) wrong << "told saved, missing: " + receipt;
    for (const QString& receipt : fates.notSaved)
        if (in.receipts.contains(receipt)) wrong << "told not saved, stored: " + receipt;
    EXPECT_EQ(wrong.join(u' ').toStdString(), "") << fates.texts.join(u'\n').toStdString();
    for (auto it = in.receipts.begin(); it != in.receipts.end(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    std::printf("[ figures ] %s: told saved %lld, not saved %lld, in doubt until the next sign-on %lld; SQLite opens "
                "%lld receipts (%s); failed syncs %s\n",
                c.name, static_cast<long long>(fates.saved.size()), static_cast<long long>(fates.notSaved.size()),
                static_cast<long long>(doubtedAtTheEnd.size()), static_cast<long long>(in.receipts.size()),
                in.integrity.c_str(), qPrintable(failedSyncs));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSyncFate,
    ::testing::Values(FateCase{"AReaderHoldsTheFile", "log-syncs-fail=1", true, Ending::Killed},
                      FateCase{"AReaderHoldsTheFileAndTheClerkSignsOff", "log-syncs-fail=1", true, Ending::SignsOff},
                      FateCase{"ASecondFailedRead", "log-syncs-fail=1,file-reads-fail-after-sync=3", false, Ending::Killed},
                      FateCase{"SyncsFailUntilSignOff", "log-syncs-fail=1000", false, Ending::SignsOff},
                      FateCase{"SyncsFailUntilTheProgramIsKilled", "log-syncs-fail=1000", false, Ending::Killed},
                      FateCase{"SyncsFailWhileAReaderHoldsTheFile", "log-syncs-fail=1000", true, Ending::Killed}),
    [](const ::testing::TestParamInfo<FateCase>& c) { return std::string(c.param.name); });

}  // namespace
