// A receipt from a fresh machine to paper on the 5.5 company: the first start asks for a company,
// the setup library's wizard adds it, ADMIN signs on, a new entry of the open batch pays the
// customer's open invoices with Auto Apply, is saved into the ERP, printed on the PDF printer the
// printer dialog chose, and the program ends through Exit.

#include "endtoend/ClerkFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/ui/Modal.h"
#include "support/Entry54Input.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace vq::test {

TEST_F(ClerkTest, AReceiptFromAFreshMachineToPaper)
{
    auto erpSide = erp("SAMLTD");
    const QString batch = batchNumber(*erpSide, "Receipts - open");
    const BatchTotals before = batchTotals(*erpSide, batch);

    // Start-up on a machine where the program never ran: no company yet, so the login asks,
    // and the wizard adds SAMLTD.
    willAddFirstCompany("SAMLTD");
    core::frmLogin& l = startProgram();
    EXPECT_NE(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsKey(), "Version", "<none>"), "<none>")
        << "the first-run work wrote the settings";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Vequant - No Company");
    EXPECT_EQ(ui::modalLog(), QStringList{"Vequant Company Setup"});
    ASSERT_EQ(l.cboDatabase->count(), 1);
    EXPECT_EQ(l.cboDatabase->itemText(0), "SAMLTD");

    signOn("SAMLTD", "ADMIN", "admin");
    EXPECT_FALSE(login) << "the login window closed";
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::g_strARVersion, "55A");
    entry54::frmVQ54& w = window54();
    // A machine without a last batch starts on the first open batch.
    EXPECT_EQ(w.entry().batchNumber, batch);
    EXPECT_EQ(w.currentBatch().Description, "Receipts - open");

    // New Entry: the number after the batch's last one.
    w.twbEnNew->click();
    ASSERT_TRUE(w.currentEntryIsNew());
    const QString entry = QString::number(before.lastEntry + 1);
    EXPECT_EQ(w.entry().entryNumber, entry);
    w.mnuTransReceipt->trigger();
    EXPECT_EQ(w.cboTransType->currentIndex(), kReceipt);
    dropFocus();
    typeCustomer(w, "1140");
    EXPECT_EQ(w.entry().customer.strCustID, "1140");
    typeAmount(w, "2,434.47");
    w.chkApply->click();
    ASSERT_TRUE(w.chkApply->isChecked());
    w.twbGo->click();
    EXPECT_EQ(grid(w).TextMatrix(1, 2), "IN001029");
    EXPECT_EQ(grid(w).TextMatrix(2, 2), "IN001030");
    EXPECT_EQ(w.lblUnapplied->text(), "0.00");
    ASSERT_TRUE(w.twbSave->isEnabled());
    w.twbSave->click();
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    const QString receiptNumber = w.txtReceiptNum->text().trimmed();
    EXPECT_FALSE(receiptNumber.isEmpty());
    EXPECT_FALSE(w.currentEntryIsNew());

    // The ERP holds the entry, the documents it pays and the batch's new totals.
    EXPECT_EQ(records(*erpSide, "AR0042", entryFilter(batch, entry), {"IDCUST", "RMITTYPE", "IDRMIT", "AMTRMIT"}),
              QStringList{"1140|1|" + receiptNumber + "|2434.47"});
    EXPECT_EQ(records(*erpSide, "AR0044", entryFilter(batch, entry), {"IDINVC", "AMTPAYM"}),
              QStringList({"IN001029|725.35", "IN001030|1709.12"}));
    const BatchTotals after = batchTotals(*erpSide, batch);
    EXPECT_EQ(after.entries, before.entries + 1);
    EXPECT_EQ(after.total, before.total + Decimal::parse(u"2434.47").value());
    EXPECT_EQ(after.lastEntry, before.lastEntry + 1);

    // Print, on the PDF printer picked in the printer dialog.
    pickPdfPrinter([&] { w.mnuFileSelectPrinter->trigger(); });
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("Printer"), "Name", "<none>"),
              report::pdfPrinter().deviceName);
    w.twbPrint->click();
    EXPECT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_TRUE(printers.jobs.empty()) << "nothing went to the office printer";
    ASSERT_EQ(pdfFiles().size(), 1);
    EXPECT_TRUE(QFileInfo(pdfFiles()[0]).fileName().startsWith("Receipt_3P ")) << pdfFiles()[0].toStdString();
    const QString paper = pdfText(pdfFiles()[0]);
    for (const QString& text : {receiptNumber, QStringLiteral("Prairie Grain Co-op"), QStringLiteral("IN001029"),
                                QStringLiteral("725.35"), QStringLiteral("IN001030"), QStringLiteral("1,709.12"),
                                QStringLiteral("2,434.47")})
        EXPECT_TRUE(paper.contains(text)) << text.toStdString() << "\n" << paper.toStdString();

    // Exit ends the program: the session is closed, nothing is asked.
    w.mnuFileExit->trigger();
    EXPECT_EQ(exitCalls(), std::vector<int>{0});
    EXPECT_FALSE(core::vqSession);
    EXPECT_EQ(boxes().size(), 1u) << shownBoxes();
}

}  // namespace vq::test
