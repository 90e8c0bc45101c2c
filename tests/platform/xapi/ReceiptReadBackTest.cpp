// Reading saved entries back with the program's sequences: the documents a receipt applied (in
// the rows of its apply-document list), its lines, claims and report rows, and which batches
// the "Open" setting lets the readers see.

#include "ReceiptFixture.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

using ReceiptReadBackTest = ReceiptTest;

TEST_F(ReceiptReadBackTest, ASavedReceiptShowsItsDocumentsInTheirListRows)
{
    open("SAMINC");
    Keyed k = keyed("1115");
    const QStringList docs = documents(k);
    ASSERT_GE(docs.size(), 3);
    // The third document whole (less its discount) and 10.00 of the first.
    k.amount = dec(cell(docs[2], 3)) - dec(cell(docs[2], 4)) + Decimal(10);
    const QString amount = k.amount.toFixed(2);
    k.applyRows = {3, 1};
    Steps steps;
    ASSERT_TRUE(postReceipts54(*session, k, steps));

    // Rows 1 and 3 of the list, row 2 left empty.
    const QStringList rows = savedReceiptDocuments(*session, k);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(cell(rows[0], 0), cell(docs[0], 1));
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(cell(rows[2], 0), cell(docs[2], 1));
    const Decimal third = dec(cell(rows[2], 2));
    EXPECT_EQ(third + dec(cell(rows[0], 2)), k.amount);
    EXPECT_EQ(cell(rows[0], 2), "10.00");
    EXPECT_EQ(advanceCreditTotal(*session, k), "0.00");

    // The receipt report: a row per applied document, the customer's balance going down.
    auto customer = session->openView("AR0024", "AR");
    customer->put("IDCUST", "1115");
    ASSERT_TRUE(customer->read());
    const Decimal balance = customer->get("AMTBALDUET").toDecimal();
    const QStringList report = receiptReportRows(*session, k);
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(cell(report[0], 0), cell(docs[2], 1));
    EXPECT_EQ(cell(report[0], 3), amount);
    EXPECT_EQ(cell(report[0], 4), amount);
    EXPECT_EQ(cell(report[1], 7), (balance - k.amount).toFixed(2));
    EXPECT_EQ(showReceipts(*session, k).size(), 2);
}

TEST_F(ReceiptReadBackTest, TheOpenSettingDecidesWhichBatchesTheReadersSee)
{
    open("SAMINC");
    Keyed ready = keyed("1105");
    ready.batch = demoBatch("Receipts - ready to post");
    ready.entry = "1";
    EXPECT_TRUE(showReceipts(*session, ready).isEmpty());
    ready.openBatchesOnly = false;
    EXPECT_EQ(showReceipts(*session, ready).size(), 1);
    EXPECT_EQ(savedReceiptDocuments(*session, ready).size(), 1) << "ready batches stay workable";

    Keyed posted = keyed("1100");
    posted.batch = demoBatch("Receipts - posted");
    posted.entry = "2";
    EXPECT_TRUE(showMiscReceipts(*session, posted, true).isEmpty());
    EXPECT_TRUE(miscReportRows(*session, posted).isEmpty());
    posted.openBatchesOnly = false;
    EXPECT_EQ(showMiscReceipts(*session, posted, true),
              QStringList({"1|MISC|Sundry sales|4500|100.00|", "2|FREIGH|Delivery charge|4300|20.00|"}));
    EXPECT_EQ(miscReportRows(*session, posted).size(), 2);
    posted.entry = "1";
    EXPECT_TRUE(unappliedCashNumbers(*session, posted).value(0).startsWith(" UC"));
    EXPECT_TRUE(savedReceiptDocuments(*session, posted).isEmpty()) << "posted batches are not workable";
}

}  // namespace
