// A second start on the same machine: the company is configured, the login comes back with the
// saved password, the entry window with the last batch, and the entry saved in the first run is
// read back from the ERP, locked.

#include "endtoend/ClerkFixture.h"

#include "support/Entry54Input.h"
#include "support/LoginInput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vq::test {

TEST_F(ClerkTest, ASecondStartComesBackToTheSavedEntry)
{
    // First run: the wizard lets users save their password; ADMIN saves it at sign-on, picks
    // the batch "Receipts - new", saves a receipt in it and closes the window.
    core::frmLogin& first = freshStart("SAMINC", true);
    EXPECT_TRUE(first.mnuFilePassword->isVisible());
    signOn("SAMINC", "ADMIN", "admin", true);
    entry54::frmVQ54& w = window54();
    w.twbBaMove[3]->click();  // last batch
    ASSERT_EQ(w.currentBatch().Description, "Receipts - new");
    const QString batch = w.entry().batchNumber;
    ASSERT_TRUE(w.currentEntryIsNew()) << "an empty batch starts on a new entry";
    const QString entry = w.entry().entryNumber;
    typeCustomer(w, "1120");
    typeAmount(w, "1,000.00");
    w.chkApply->click();
    w.twbGo->click();
    w.twbSave->click();
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    const QString receiptNumber = w.txtReceiptNum->text().trimmed();
    w.close();
    EXPECT_EQ(exitCalls(), std::vector<int>{0});
    endRun();

    // Second run: nothing is asked; the login holds company, user and the saved password.
    core::frmLogin& l = startProgram();
    EXPECT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_EQ(l.cboDatabase->currentText(), "SAMINC");
    EXPECT_EQ(l.cboUser->currentText(), "ADMIN");
    EXPECT_TRUE(l.mnuFilePassword->isChecked());
    EXPECT_EQ(l.txtPassword->text(), "ADMIN");
    clickOK(l);
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::vqSession->userId(), "ADMIN");

    // The last batch is restored, its saved entry shown as the ERP holds it, and locked.
    entry54::frmVQ54& again = window54();
    EXPECT_EQ(again.entry().batchNumber, batch);
    EXPECT_EQ(again.currentBatch().Description, "Receipts - new");
    EXPECT_EQ(again.entry().entryNumber, entry);
    EXPECT_FALSE(again.currentEntryIsNew());
    EXPECT_EQ(again.cboTransType->currentIndex(), kReceipt);
    EXPECT_EQ(again.txtCustomer->text(), "1120");
    EXPECT_EQ(again.kqeAmount->text(), "1,000.00");
    EXPECT_EQ(again.txtReceiptNum->text().trimmed(), receiptNumber);
    int row = 1;
    while (row < grid(again).Rows() && grid(again).TextMatrix(row, 0) != "IN001015") ++row;
    ASSERT_LT(row, grid(again).Rows()) << "the applied document is listed";
    EXPECT_EQ(grid(again).TextMatrix(row, 5), "1,000.00");
    EXPECT_FALSE(again.txtCustomer->isEnabled());
    EXPECT_FALSE(again.kqeAmount->isEnabled());
    EXPECT_TRUE(again.Grid_IsGrey());
    EXPECT_FALSE(again.twbSave->isEnabled());
    EXPECT_TRUE(again.twbPrint->isEnabled());
    EXPECT_EQ(boxes().size(), 1u) << shownBoxes();
}

}  // namespace vq::test
