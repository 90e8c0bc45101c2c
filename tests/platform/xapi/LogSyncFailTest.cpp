// Saves whose commits fail at the sync of the company's log (the file system finding only then
// that it cannot make the log durable: EIO, a full disk), one, two or three syncs in a row. SQLite
// rolls such a commit back, but its frames may be in the log for all that: the save's fate is
// told unknown (SaveFateUnknown, never "not saved"). The next commit goes over its frames (or a
// checkpoint drops them) before the file is asked whether it holds it. The clerk does as the entry
// window does: told the save may have been kept, it looks in
// the batch and saves again only when the receipt is not there; told it was not saved, it saves
// again. Either way each receipt is stored once.

#include "FaultyDisk.h"
#include "ReceiptFixture.h"

#include "platform/runtime/VbError.h"
#include "platform/xapi/Errors.h"
#include "platform/xapi/UnitOfWork.h"
#include "platform/xapi/engine/Sqlite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace vq;
using namespace vq::xapi;

namespace {

// Receipts saved on the faulty disk, as the 5.4 window saves them; the parameter is how many of
// the fault come in a row.
class FaultyDiskSaves : public support::ReceiptTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        test::disk::apply(QStringLiteral("none"));
        support::ReceiptTest::TearDown();
    }

    // Saves unapplied cash of customer 1100 as the 5.4 window saves it, in one unit of work, under
    // the batch's next entry number: "saved", "unknown" (the ERP says it may have been kept) or
    // "refused", with the ERP's text.
    QString save(const char* amount, QString& text)
    {
        support::Steps steps;
        try {
            support::Keyed k = keyed("1100", amount);  // (what the window read of the customer)
            k.erpReceiptNumbers = true;
            UnitOfWork work(*session);
            if (!support::postUnappliedCash54(*session, k, steps)) return QStringLiteral("no batch");
            work.commit(QStringLiteral("receipt %1 (entry %2 of batch %3)").arg(k.receiptNumber, k.entry, k.batch));
            return QStringLiteral("saved");
        } catch (const VbError& e) {
            text = e.description();
            return e.number() == SaveFateUnknown ? QStringLiteral("unknown") : QStringLiteral("refused");
        }
    }

    // The entries of the demo's open batch with that amount, read as the window reads them; the
    // clerk signs on again first when the session cannot read the file now.
    int entriesOf(const QString& batch, const QString& amount)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                int n = 0;
                auto entries = session->openView("AR0042", "AR");
                entries->browse("CNTBTCH = " + batch, true);
                while (entries->fetch()) n += support::money(*entries, "AMTRMIT") == amount ? 1 : 0;
                return n;
            } catch (const VbError&) {
                session->errors().clear();
                open("SAMINC");
            }
        }
        return -1;
    }
};

class LogSyncFails : public FaultyDiskSaves {};

TEST_P(LogSyncFails, TheClerkIsToldAsTheFileHoldsItAndSavingAgainStoresItOnce)
{
    const int syncs = GetParam();
    test::disk::install(site.databasePath("SAMINC"));
    open("SAMINC");
    const QString batch = demoBatch("Receipts - new");
    QString text;
    ASSERT_EQ(save("100.00", text), "saved") << text.toStdString();

    // The next syncs of the log fail, whichever saves they meet: the receipts are saved one after
    // another, each until the clerk knows it is kept.
    ASSERT_TRUE(test::disk::apply(QString("log-syncs-fail=%1").arg(syncs)));
    const long failedBefore = test::disk::counts().failedSyncs;
    const QStringList amounts = {"123.45", "234.56", "345.67"};
    QStringList told;
    for (const QString& amount : amounts) {
        bool kept = false;
        for (int attempt = 1; attempt <= syncs + 1 && !kept; ++attempt) {
            const QString answer = save(qPrintable(amount), text);
            told << amount + " " + answer;
            if (answer == "saved") {
                kept = true;
            } else if (answer == "unknown") {
                kept = entriesOf(batch, amount) > 0;  // the window looks for it
            } else {
                EXPECT_EQ(entriesOf(batch, amount), 0) << amount.toStdString() << " told not saved (" << text.toStdString()
                                                       << "), and it is in the file";
                EXPECT_TRUE(text.contains("nothing was saved")) << "a refusal that wrote something: " << text.toStdString();
            }
        }
        EXPECT_TRUE(kept) << amount.toStdString() << ": " << told.join(u' ').toStdString();
    }
    test::disk::apply(QStringLiteral("none"));
    EXPECT_EQ(test::disk::counts().failedSyncs - failedBefore, syncs) << "the syncs failed as asked";
    EXPECT_TRUE(told.first().endsWith(" unknown")) << "a commit whose sync failed: " << told.join(u' ').toStdString();
    EXPECT_EQ(save("400.00", text), "saved") << text.toStdString();
    session->close();
    open("SAMINC");  // signed on anew
    QStringList stored;
    for (const QString& amount : amounts) stored << QString::number(entriesOf(batch, amount));
    EXPECT_EQ(stored.join(u' ').toStdString(), "1 1 1") << "each receipt stored once, read by a fresh session; told "
                                                         << told.join(u' ').toStdString();
    std::printf("[ figures ] %d failed syncs: told %s; stored %s\n", syncs, qPrintable(told.join(QStringLiteral(", "))),
                qPrintable(stored.join(u' ')));
}

INSTANTIATE_TEST_SUITE_P(InARow, LogSyncFails, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& c) { return std::to_string(c.param) + "Syncs"; });

// Reads of the company's file or its log failing (EIO) while the clerk saves, the disk sound
// otherwise: a save that meets one is told that the disk failed to read, never that the file or its
// log was written over; the session keeps the file, names nothing as missing, and the next save is
// kept. Each receipt is stored once.
class ReadsFail : public FaultyDiskSaves {};

TEST_P(ReadsFail, TheDiskIsToldAndTheSessionKeepsTheFile)
{
    test::disk::install(site.databasePath("SAMINC"));
    open("SAMINC");
    const QString batch = demoBatch("Receipts - new");
    QString text;
    ASSERT_EQ(save("100.00", text), "saved") << text.toStdString();
    const long failedBefore = test::disk::counts().failedReads;
    QStringList told;
    for (const char* amount : {"111.11", "222.22", "333.33"}) {
        // Another connection writes first: the session reads the pages again, from the disk.
        {
            sql::Database other(site.databasePath("SAMINC"), sql::Database::Mode::ReadWrite);
            other.exec("UPDATE ar_customers SET NAMECUST = NAMECUST WHERE IDCUST = '1100'");
        }
        ASSERT_TRUE(test::disk::apply(QString("reads-fail=%1").arg(GetParam())));
        // The window reads the batch, then saves.
        try {
            auto batches = session->openView("AR0041", "AR");
            batches->browse("", true);
            batches->fetch();
            told << "read";
        } catch (const VbError& e) {
            session->errors().clear();
            told << "read refused";
            EXPECT_TRUE(e.description().contains("the disk failed to read the database of company SAMINC (")) << e.description().toStdString();
        }
        text.clear();
        const QString answer = save(amount, text);
        told << QString(amount) + " " + answer;
        if (answer != "saved") {
            EXPECT_EQ(answer, "refused") << text.toStdString();
            EXPECT_TRUE(text.contains("the disk failed to read")) << text.toStdString();
            EXPECT_EQ(entriesOf(batch, amount), 0) << amount << " told not saved, and it is in the file";
            EXPECT_EQ(save(amount, text), "saved") << "saved again: " << text.toStdString();
        }
        test::disk::apply(QStringLiteral("none"));
    }
    test::disk::apply(QStringLiteral("none"));
    EXPECT_TRUE(session->mayBeMissing().isEmpty()) << session->mayBeMissing().join(u' ').toStdString();
    EXPECT_EQ(save("444.44", text), "saved") << text.toStdString();
    for (const char* amount : {"111.11", "222.22", "333.33", "444.44"}) EXPECT_EQ(entriesOf(batch, amount), 1) << amount;
    std::printf("[ figures ] %d failing reads (%ld met): told %s\n", GetParam(),
                test::disk::counts().failedReads - failedBefore, qPrintable(told.join(QStringLiteral(", "))));
}

INSTANTIATE_TEST_SUITE_P(InARow, ReadsFail, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& c) { return std::to_string(c.param) + "Reads"; });

}  // namespace
