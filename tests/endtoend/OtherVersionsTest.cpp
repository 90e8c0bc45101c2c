// The same road on the other AR versions: a miscellaneous receipt with two distribution lines and
// their taxes on the 5.4 company, printed on the 4-inch roll; and a prepayment in the older
// entry window on the 5.3 company, previewed.

#include "endtoend/ClerkFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "printing/frmPreview.h"
#include "support/Entry54Input.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace vq::test {

// The batch and its totals are read through the test's own session before the program starts, so
// afterwards only the differences are compared, whatever the demo batch held.
TEST_F(ClerkTest, AMiscReceiptWithTaxesOnThe54CompanyPrintedOnTheRoll)
{
    auto erpSide = erp("SAMINC");
    const QString batch = batchNumber(*erpSide, "Receipts - open");
    const BatchTotals before = batchTotals(*erpSide, batch);

    freshStart("SAMINC");
    signOn("SAMINC", "ADMIN", "admin");
    EXPECT_EQ(core::g_strARVersion, "54A");
    entry54::frmVQ54& w = window54();
    ASSERT_EQ(w.entry().batchNumber, batch);
    w.twbEnNew->click();
    const QString entry = QString::number(before.lastEntry + 1);
    EXPECT_EQ(w.entry().entryNumber, entry);
    w.mnuTransMisc->trigger();
    EXPECT_EQ(w.cboTransType->currentIndex(), kMisc);
    dropFocus();

    // Payer, amount, the tax group (California: 7.25 %) and two lines that, with their tax,
    // distribute the whole amount.
    w.txtPayer->setText("Walk-in Customer");
    typeAmount(w, "321.75");
    // As the fixture's header says, the tests run the boxes' handlers themselves: the text is set,
    // then the box's Validate handler is called with `cancel` as its out-flag.
    w.kqeTaxGroup->setText("CA");
    bool cancel = false;
    w.kqeTaxGroup_Validate(cancel);
    dropFocus();
    keyDistributionLines(w, {{"SERV", "200"}, {"FREIGH", "100"}});
    // Tax at 7.25 %: 200 gives 14.50 and 100 gives 7.25, 21.75 in all; 200 + 100 + 21.75 = 321.75,
    // the amount, so 0.00 is left to distribute.
    EXPECT_EQ(w.lblTotTax->text(), "21.75");
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
    ASSERT_TRUE(w.twbSave->isEnabled());
    w.twbSave->click();
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    const QString receiptNumber = w.txtReceiptNum->text().trimmed();
    EXPECT_FALSE(receiptNumber.isEmpty());

    // RMITTYPE 5 is the miscellaneous receipt, and REMUNAPLTC 0.00 means the whole amount was
    // distributed.
    EXPECT_EQ(records(*erpSide, "AR0042", entryFilter(batch, entry),
                      {"RMITTYPE", "TEXTPAYOR", "IDRMIT", "AMTRMIT", "CODETAXGRP", "TXTOTTC", "REMUNAPLTC"}),
              QStringList{"5|Walk-in Customer|" + receiptNumber + "|321.75|CA|21.75|0.00"});
    EXPECT_EQ(records(*erpSide, "AR0043", entryFilter(batch, entry), {"IDDISTCODE", "IDACCT", "AMTDISTTC", "TXAMT1TC"}),
              QStringList({"SERV|4200|200.00|14.50", "FREIGH|4300|100.00|7.25"}));
    const BatchTotals after = batchTotals(*erpSide, batch);
    EXPECT_EQ(after.entries, before.entries + 1);
    EXPECT_EQ(after.total, before.total + Decimal::parse(u"321.75").value());
    EXPECT_EQ(after.lastEntry, before.lastEntry + 1);

    // The 4-inch roll, on the PDF printer.
    w.mnuFileReceipt4I->trigger();
    // Choosing the 4-inch style is stored at once as "True" under the ReceiptStyle section.
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ReceiptStyle"), "4inch", "<none>"), "True");
    pickPdfPrinter([&] { w.mnuFileSelectPrinter->trigger(); });
    w.twbPrint->click();
    EXPECT_EQ(boxes().size(), 1u) << shownBoxes();
    ASSERT_EQ(pdfFiles().size(), 1);
    EXPECT_TRUE(QFileInfo(pdfFiles()[0]).fileName().startsWith("Misc_Receipt_4I ")) << pdfFiles()[0].toStdString();
    const QString pageSize = pdfPageSize(pdfFiles()[0]);
    // 288 points is four inches at 72 points per inch.
    EXPECT_TRUE(pageSize.startsWith("288 x")) << "four inches wide: " << pageSize.toStdString();
    const QString paper = pdfText(pdfFiles()[0]);
    for (const QString& text : {receiptNumber, QStringLiteral("Walk-in Customer"), QStringLiteral("SERV 4200"),
                                QStringLiteral("200.00"), QStringLiteral("FREIGH 4300"), QStringLiteral("100.00"),
                                QStringLiteral("CASTATE"), QStringLiteral("21.75"), QStringLiteral("321.75")})
        EXPECT_TRUE(paper.contains(text)) << text.toStdString() << "\n" << paper.toStdString();

    w.twbExit->click();
    // Exit must have ended the program once, with code 0.
    EXPECT_EQ(exitCalls(), std::vector<int>{0});
    EXPECT_FALSE(core::vqSession);
}

TEST_F(ClerkTest, APrepaymentInTheOlderWindowOnThe53CompanyPreviewed)
{
    auto erpSide = erp("OLDLTD");
    const QString batch = batchNumber(*erpSide, "Receipts - open");
    const BatchTotals before = batchTotals(*erpSide, batch);

    freshStart("OLDLTD");
    signOn("OLDLTD", "ADMIN", "admin");
    EXPECT_EQ(core::g_strARVersion, "53A");
    // On the 5.3 company only the older entry window opens.
    EXPECT_FALSE(entry54::frmVQ54::current());
    entry::frmVQ& w = windowVQ();
    entry::frmVQControlSet& ui = w.ui;
    ASSERT_EQ(w.entry().batchNumber, batch);
    ui.twbEnNew->click();
    const QString entry = QString::number(before.lastEntry + 1);
    EXPECT_EQ(w.entry().entryNumber, entry);
    ui.mnuTransPrePay->trigger();
    EXPECT_EQ(ui.cboTransType->currentIndex(), kPrepayment);

    // Customer and amount typed and left; the customer's document picked in the grid with a key.
    retype(ui.txtCustomer, "1110");
    clickThrough(w, ui.txtEntDesc);
    retype(ui.kqeAmount, "200");
    clickThrough(w, ui.txtEntDesc);
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    // The search starts at row 1, where these grids list their first document; when the document
    // is missing, `row` stops at Rows() and the assert fails.
    int row = 1;
    while (row < grid.Rows() && grid.TextMatrix(row, 0).trimmed() != "IN001007") ++row;
    ASSERT_LT(row, grid.Rows()) << "the customer's document is listed";
    grid.clickCell(row, 0);
    // The 'x' key on the clicked row picks that document for the prepayment, and txtPrePay then
    // shows its number.
    grid.pressKey(0, 0, 'x');
    EXPECT_EQ(ui.txtPrePay->text().trimmed(), "IN001007");
    ASSERT_TRUE(ui.twbSave->isEnabled());
    ui.twbSave->click();
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    const QString receiptNumber = ui.txtReceiptNum->text().trimmed();
    EXPECT_FALSE(receiptNumber.isEmpty());

    EXPECT_EQ(records(*erpSide, "AR0042", entryFilter(batch, entry), {"IDCUST", "RMITTYPE", "IDRMIT", "AMTRMIT"}),
              QStringList{"1110|2|" + receiptNumber + "|200.00"});
    const QStringList line = records(*erpSide, "AR0044", entryFilter(batch, entry), {"IDDOCMTCH", "AMTPAYM", "IDINVC"});
    ASSERT_EQ(line.size(), 1);
    // The prepayment's IDINVC is a new number beginning "PY"; section('|', 2) takes that third
    // field.
    EXPECT_TRUE(line[0].startsWith("IN001007|200.00|PY")) << line[0].toStdString();
    const QString prepaymentNumber = line[0].section('|', 2);
    const BatchTotals after = batchTotals(*erpSide, batch);
    EXPECT_EQ(after.entries, before.entries + 1);
    EXPECT_EQ(after.total, before.total + Decimal(200));
    EXPECT_EQ(after.lastEntry, before.lastEntry + 1);

    // Preview: a window of its own with the receipt's page; nothing is printed.
    ui.mnuFilePreview->trigger();
    EXPECT_EQ(boxes().size(), 1u) << shownBoxes();
    QList<printing::frmPreview*> previews;
    // Only visible previews count, so a hidden preview left from earlier is not taken for the new
    // one.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<printing::frmPreview*>(top); p && p->isVisible()) previews << p;
    ASSERT_EQ(previews.size(), 1);
    // A QPointer, so the check after Exit stays valid even when the preview has been deleted.
    QPointer<printing::frmPreview> preview = previews[0];
    EXPECT_EQ(preview->windowTitle(), "Vequant - PrePayment Receipt Preview");
    ASSERT_EQ(preview->caxrViewer->pageCount(), 1);
    EXPECT_EQ(preview->caxrViewer->currentPage(), 1);
    // The strings of page 0, joined by newlines, are searched like the PDF text in the other
    // tests.
    const QString page = preview->caxrViewer->reportSource()->pages()->texts(0).join('\n');
    for (const QString& text :
         {receiptNumber, QStringLiteral("Mr. Ed's Hardware"), QStringLiteral("IN001007"), prepaymentNumber, QStringLiteral("200.00")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    // A preview must write no PDF and send no job to the office printer.
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(printers.jobs.empty());

    // Exit closes the preview with the rest of the program.
    ui.mnuFileExit->trigger();
    EXPECT_EQ(exitCalls(), std::vector<int>{0});
    EXPECT_FALSE(core::vqSession);
    // Either deleted or merely hidden passes.
    EXPECT_TRUE(!preview || !preview->isVisible());
}

}  // namespace vq::test
