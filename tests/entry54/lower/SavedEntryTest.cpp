// A saved receipt shown again: the documents it applied, one row after another with their amounts
// formatted as the window shows amounts (what other entries apply to them is not the saved
// receipt's and stays blank), and the advance credits it claimed.

#include "LowerFixture.h"

namespace vq::test {

TEST_F(LowerTest, ASavedReceiptShowsItsDocumentsAndClaims)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "2,000.00", true);
    ASSERT_EQ(applications(), QStringList({"2=1,893.82", "3=106.18"}));
    // Each claim counts with two decimals.
    keyed().advanceCredits = {{"***NEW***", "R1", "First", *Decimal::parse(QStringLiteral("10.005"))},
                                 {"***NEW***", "R2", "Second", *Decimal::parse(QStringLiteral("5.005"))}};
    w.twbSave_Click();
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(keyed().advanceCreditTotal().format(2), "15.02");
    w.Show_Entry();
    EXPECT_FALSE(w.chkMode->isChecked());
    ASSERT_EQ(grid(w).Cols(), 11);
    // The debit note the receipt did not pay, listed first by the ERP, leaves no empty row.
    EXPECT_EQ(rowTexts(w, 1), QStringList({"IN001015", "1", "2,694.67", "0.00", "0.00", "1,893.82", "0.00", "0.00",
                                           "", "", ""}));
    EXPECT_EQ(rowTexts(w, 2).mid(0, 6), QStringList({"IN001016", "1", "761.50", "655.32", "0.00", "106.18"}));
    EXPECT_EQ(grid(w).Rows(), 3);
    EXPECT_EQ(w.lblAdvCredit->text(), "15.02");
    EXPECT_TRUE(w.Grid_IsGrey());
    EXPECT_FALSE(w.m_bolBusy);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

// A batch being posted (or deleted by its status) still holds its receipts: the saved receipt
// shows its documents as stored.
TEST_F(LowerTest, ASavedReceiptOfABatchBeingPostedShowsItsDocuments)
{
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(keyed().entryNumber, "1");
    ASSERT_EQ(w.transType(), kReceipt);
    const QStringList shown = rowTexts(w, 1);
    EXPECT_FALSE(shown.front().isEmpty());
    EXPECT_EQ(w.lblAdvCredit->text(), "0.00");
    for (const char* status : {"4", "2"}) {
        runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = " + QString::fromLatin1(status) + " WHERE CNTBTCH = " +
                             keyed().batchNumber);
        w.Show_Entry();
        EXPECT_EQ(rowTexts(w, 1), shown) << status;
    }
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

}  // namespace vq::test
