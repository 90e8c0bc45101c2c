// A save whose commit fails at the sync of the company's log (the file system finding only then
// that it cannot make the log durable: EIO, a full disk), one, two or three syncs in a row. The
// commit's frames may be in the log for all that, and what reads the file next may find them: the
// save's fate is unknown, and the clerk is told so (SaveFateUnknown, never "not saved"). The clerk
// does as the entry window does: told the save may have been kept, it looks in the batch and saves
// again only when the receipt is not there; told it was not saved, it saves again. Either way the
// receipt is stored once.

#include "FaultyDisk.h"
#include "ReceiptFixture.h"

#include "platform/runtime/VbError.h"
#include "platform/xapi/Errors.h"
#include "platform/xapi/UnitOfWork.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace vq;
using namespace vq::xapi;

namespace {

class LogSyncFails : public support::ReceiptTest, public ::testing::WithParamInterface<int> {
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
        support::Keyed k = keyed("1100", amount);
        k.erpReceiptNumbers = true;
        support::Steps steps;
        try {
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

TEST_P(LogSyncFails, TheClerkIsToldAsTheFileHoldsItAndSavingAgainStoresItOnce)
{
    const int syncs = GetParam();
    const QString file = site.databasePath("SAMINC");
    test::disk::install(file);
    open("SAMINC");
    const QString batch = demoBatch("Receipts - new");
    QString text;
    ASSERT_EQ(save("100.00", text), "saved") << text.toStdString();

    ASSERT_TRUE(test::disk::apply(QString("log-syncs-fail=%1").arg(syncs)));
    const long failedBefore = test::disk::counts().failedSyncs;
    QStringList told;
    bool kept = false;
    for (int attempt = 1; attempt <= syncs + 2 && !kept; ++attempt) {
        const QString answer = save("123.45", text);
        told << answer;
        if (answer == "saved") {
            kept = true;
        } else if (answer == "unknown") {
            kept = entriesOf(batch, "123.45") > 0;  // the window looks for it
        } else {
            EXPECT_EQ(entriesOf(batch, "123.45"), 0) << "told not saved (" << text.toStdString() << "), and it is in the file";
        }
    }
    test::disk::apply(QStringLiteral("none"));
    EXPECT_EQ(test::disk::counts().failedSyncs - failedBefore, syncs) << "the syncs failed as asked";
    EXPECT_TRUE(kept) << told.join(u' ').toStdString();
    EXPECT_FALSE(told.contains("refused")) << "a commit whose sync failed told as not saved: " << text.toStdString();
    EXPECT_TRUE(told.contains("unknown")) << told.join(u' ').toStdString();
    EXPECT_EQ(entriesOf(batch, "123.45"), 1) << "stored once: " << told.join(u' ').toStdString();
    EXPECT_EQ(save("200.00", text), "saved") << text.toStdString();
    session->close();
    open("SAMINC");  // signed on anew
    const int stored = entriesOf(batch, "123.45");
    EXPECT_EQ(stored, 1) << "stored once, read by a fresh session";
    std::printf("[ figures ] %d failed syncs: told %s; stored %d\n", syncs, qPrintable(told.join(QStringLiteral(", "))),
                stored);
}

INSTANTIATE_TEST_SUITE_P(InARow, LogSyncFails, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& c) { return std::to_string(c.param) + "Syncs"; });

}  // namespace
