// Printing from the window: the shown entry printed or previewed on the style the menus choose
// (to the PDF printer), the style menus and their settings, the verification and custom-style
// dialogs, and Print Batch.

#include "LowerFixture.h"

#include "support/ClerkKeys.h"

#include "platform/registry/UserSettings.h"
#include "platform/report/Printers.h"
#include "platform/report/Report.h"
#include "printing/Printing.h"
#include "printing/frmCustom.h"
#include "printing/frmPreview.h"
#include "printing/frmVerify.h"
#include "support/FakePrinters.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

namespace vq::test {

class PrintCommandsTest : public LowerTest {
protected:
    void SetUp() override
    {
        LowerTest::SetUp();
        printers.printers = {{"Office", "HP LaserJet", "CUPS:Office"}};
        printers.defaultName = "Office";
        report::setPrinterProvider(&printers);
        // Receipts go to the PDF printer, as the printer dialog stores it.
        const report::PrinterInfo pdf = report::pdfPrinter();
        storeSetting("Printer", "Default", "False");
        storeSetting("Printer", "Driver", pdf.driverName);
        storeSetting("Printer", "Name", pdf.deviceName);
        storeSetting("Printer", "Port", pdf.port);
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> previews;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<printing::frmPreview*>(top)) previews << top;
        for (const QPointer<QWidget>& preview : previews) delete preview.data();
        LowerTest::TearDown();
        report::setPrinterProvider(nullptr);
    }
    static void storeSetting(const QString& section, const QString& name, const QString& text)
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, text);
    }
    static QString setting(const QString& section, const QString& name)
    {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, "<none>");
    }
    // The report and style of the PDF files printed so far, in the order they were printed
    // ("Receipt_3P"). The file system dates a file only to its clock's tick, so the files that
    // appeared since the last look are taken by date, then name: a test whose order matters looks
    // after each print.
    QStringList printedFiles()
    {
        QFileInfoList files = QDir(report::pdfOutputFolder()).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed);
        std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.lastModified() != b.lastModified() ? a.lastModified() < b.lastModified() : a.fileName() < b.fileName();
        });
        QStringList present;
        for (const QFileInfo& f : files) {
            present << f.fileName();
            if (!printedSoFar_.contains(f.fileName())) printedSoFar_ << f.fileName();
        }
        QStringList names;
        for (const QString& file : printedSoFar_)
            if (present.contains(file)) names << file.section(' ', 0, 0);
        return names;
    }
    QStringList printedSoFar_;
    static QString lastPdfText()
    {
        QProcess p;
        p.start("pdftotext", {"-layout", printing::lastReport()->lastOutputFile(), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static int previewsOpen()
    {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<printing::frmPreview*>(top) && top->isVisible()) ++n;
        return n;
    }

    report::FakePrinters printers;
};

TEST_F(PrintCommandsTest, PrintAndPreviewTheShownEntryByItsType)
{
    frmVQ54& w = open("SAMINC");
    const QStringList reports = {"Receipt_3P", "Receipt_3P", "PrePay_Receipt_3P", "UnAppCash_Receipt_3P", "Misc_Receipt_3P"};
    for (int entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_EQ(keyed().entryNumber, QString::number(entry));
        w.twbPrint_Click();
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(printedFiles().value(entry - 1), reports[entry - 1]);
        EXPECT_TRUE(lastPdfText().contains(w.txtReceiptNum->text())) << w.txtReceiptNum->text().toStdString();
        EXPECT_EQ(w.mousePointer(), 0);
        w.twbEnMove_Click(2);
    }
    EXPECT_EQ(core::g_lngReceiptStyle, 1);
    // Preview opens a window of its own and prints nothing.
    w.mnuFilePreview_Click();
    EXPECT_EQ(previewsOpen(), 1);
    EXPECT_EQ(printedFiles().size(), 5);
}

TEST_F(PrintCommandsTest, AReceiptThatAppliesNoDocumentPrintsItsHeaderAndTheAmountOnAccount)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnMove_Click(2);
    ASSERT_EQ(keyed().entryNumber, "2") << "the demo's receipt that applies no document";
    const QString number = w.txtReceiptNum->text().trimmed();
    const QString amount = w.kqeAmount->text().trimmed();
    ASSERT_FALSE(number.isEmpty());
    keys::showActive(w);
    const QStringList styles = {"Receipt_2P", "Receipt_3P", "Receipt_4I", "Receipt_C1", "Receipt_C2", "Receipt_C3"};
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(styles[style].toStdString());
        w.mnuFileReceiptStyle_Click(style);
        keys::click(w.twbPrint);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(printedFiles().value(style), styles[style]);
        const QString text = lastPdfText();
        for (const QString& shown : {QString("Sample Company Inc."), number, amount, QString("On account"),
                                     QString("Not applied to a document")})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in:\n" << text.toStdString();
        // Beside each line: the customer's account balance after that payment, captioned so.
        EXPECT_FALSE(text.contains("balance due", Qt::CaseInsensitive));
        if (style != 4) {
            EXPECT_TRUE(text.contains("account balance", Qt::CaseInsensitive));
        }
    }
}

TEST_F(PrintCommandsTest, TheStyleMenusChooseTheReportAndAreStored)
{
    frmVQ54& w = open("SAMINC");
    w.mnuFileReceiptStyle_Click(0);
    EXPECT_EQ(setting("ReceiptStyle", "2panel"), "True");
    EXPECT_EQ(setting("ReceiptStyle", "3panel"), "False");
    EXPECT_EQ(core::g_lngReceiptStyle, 0);
    w.twbPrint_Click();
    printedFiles();
    // Two styles ticked (as stored settings can leave them): 3 panel is tested first.
    w.mnuFileReceipt3V->setChecked(true);
    w.twbPrint_Click();
    printedFiles();
    // None of the first five ticked: the third custom style.
    for (QAction* item : {w.mnuFileReceipt2V, w.mnuFileReceipt3V}) item->setChecked(false);
    w.twbPrint_Click();
    EXPECT_EQ(printedFiles(), QStringList({"Receipt_2P", "Receipt_3P", "Receipt_C3"}));
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    // Skip Invoice Description is stored with the next style command.
    w.mnuFileSkip_Click();
    EXPECT_EQ(setting("ReceiptStyle", "SkipDesc"), "False");
    w.mnuFileReceiptStyle_Click(2);
    EXPECT_EQ(setting("ReceiptStyle", "SkipDesc"), "True");
    EXPECT_EQ(setting("ReceiptStyle", "4inch"), "True");
    EXPECT_EQ(core::g_lngReceiptStyle, 2);
}

TEST_F(PrintCommandsTest, VerifyReceiptStyleAsksBeforeEveryPrint)
{
    frmVQ54& w = open("SAMINC");
    w.mnuFileReceiptVerify_Click();
    EXPECT_EQ(setting("ReceiptStyle", "RecVerify"), "True");
    ui::clearModalScripts();
    // The clerk picks the 4-inch roll for this print.
    ui::queueModalScript([](QWidget& dialog) {
        auto& verify = dynamic_cast<printing::frmVerify&>(dialog);
        EXPECT_EQ(verify.optStyle[1]->isChecked(), true);
        verify.optStyle[2]->click();
        verify.twbOK->click();
    });
    w.twbPrint_Click();
    EXPECT_TRUE(ui::modalLog().contains("Verify Receipt Style"));
    EXPECT_EQ(printedFiles(), QStringList({"Receipt_4I"}));
    // Print Batch keeps the style chosen last; the next Print takes the menus' again.
    w.mnuFileBatch_Click();
    // One batch print writes its files within a tick or two: compared without their order.
    QStringList batchPrinted = printedFiles().mid(1), batchExpected{"Receipt_4I", "Receipt_4I", "PrePay_Receipt_4I",
                                                                    "UnAppCash_Receipt_4I", "Misc_Receipt_4I"};
    batchPrinted.sort();
    batchExpected.sort();
    EXPECT_EQ(batchPrinted, batchExpected);
    w.twbPrint_Click();
    EXPECT_EQ(printedFiles().last(), "Receipt_3P");
    w.mnuFileReceiptVerify_Click();
    EXPECT_EQ(setting("ReceiptStyle", "RecVerify"), "False");
}

TEST_F(PrintCommandsTest, ACustomStyleTakenOutOfUseGivesWayToThe3PanelVoucher)
{
    storeSetting("ReceiptStyle", "UseCustom2", "1");
    storeSetting("ReceiptStyle", "NameCustom2", "Wide");
    frmVQ54& w = open("SAMINC");
    ASSERT_TRUE(w.mnuFileReceiptC2->isVisible());
    EXPECT_EQ(w.mnuFileReceiptC2->text(), "Wide");
    w.mnuFileReceiptStyle_Click(4);
    ui::queueModalScript([](QWidget& dialog) {
        auto& custom = dynamic_cast<printing::frmCustom&>(dialog);
        custom.checkBox(2)->click();
        custom.twbOK->click();
    });
    w.mnuFileReceiptCustom_Click();
    EXPECT_FALSE(w.mnuFileReceiptC2->isVisible());
    EXPECT_TRUE(w.mnuFileReceipt3V->isChecked());
    EXPECT_FALSE(w.mnuFileReceiptC2->isChecked());
    EXPECT_EQ(setting("ReceiptStyle", "3panel"), "True");
    EXPECT_EQ(core::g_lngReceiptStyle, 1);
    // Select Printer shows the printer dialog.
    w.mnuFileSelectPrinter_Click();
    EXPECT_EQ(ui::modalLog().size(), 2);
}

// The batch shown prints whatever the batch list shows (open ones only, or also posted ones).
TEST_F(PrintCommandsTest, PrintBatchPrintsTheShownBatchsEntriesByType)
{
    frmVQ54& w = open("SAMINC");
    const QString batch = keyed().batchNumber;
    struct Case {
        const char* name;
        const char* status;
        const char* open;
        QStringList printed;
    };
    const Case cases[] = {
        {"open batch", "1", "True", {"Receipt_3P", "PrePay_Receipt_3P", "UnAppCash_Receipt_3P", "Misc_Receipt_3P"}},
        {"posted batch, open ones listed", "3", "True", {"Receipt_3P", "PrePay_Receipt_3P", "UnAppCash_Receipt_3P", "Misc_Receipt_3P"}},
        {"posted batch, posted ones listed", "3", "False", {"Receipt_3P", "PrePay_Receipt_3P", "UnAppCash_Receipt_3P", "Misc_Receipt_3P"}},
    };
    // An entry of a type the window does not print is skipped.
    runSql("SAMINC", "UPDATE ar_receipt_entries SET RMITTYPE = 4 WHERE CNTITEM = 2 AND CNTBTCH = " + batch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(report::pdfOutputFolder()).removeRecursively();
        runSql("SAMINC", QString("UPDATE ar_receipt_batches SET BATCHSTAT = %1 WHERE CNTBTCH = %2").arg(c.status, batch));
        setBatchInfo("Open", c.open);
        w.mnuFileBatch_Click();
        // Files written within one tick of the file system's clock share their time, so the
        // reports are compared without their order.
        QStringList printed = printedFiles(), expected = c.printed;
        printed.sort();
        expected.sort();
        EXPECT_EQ(printed, expected);
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(w.mousePointer(), 0);
    }
}

// A reprint names each tax for the authority it was charged for, whatever became of the group
// since: a misc. receipt charged GST 500,000.00 and BCPST 700,000.00 (BC), printed again after the
// group's two authorities were put in the other order, still reads GST 500,000.00 and BCPST
// 700,000.00, as its saved header names them.
TEST_F(PrintCommandsTest, AReprintNamesEachTaxForItsAuthority)
{
    reg::saveSetting("Software\\Sorbex\\Vequant", "Taxes", "CalcTaxes", "1");
    frmVQ54& w = newEntry("SAMLTD", kMisc);
    typeCustomer(w, "1100");
    typeAmount(w, "11,200,000.00");
    keyDistributionLines(w, {{"SERV", "10,000,000"}});
    ASSERT_EQ(w.lblTotTax->text(), "1,200,000.00");
    dropFocus();
    keys::showActive(w);
    keys::click(w.twbSave);
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
    const auto taxLines = [] {
        const QRegularExpression tax(QStringLiteral("(GST|BCPST)\\s+([\\d,]+\\.\\d\\d)"));
        QStringList found;
        for (auto m = tax.globalMatch(lastPdfText()); m.hasNext();) {
            const auto match = m.next();
            found << match.captured(1) + " " + match.captured(2);
        }
        found.removeDuplicates();
        found.sort();
        return found;
    };
    const QStringList charged{"BCPST 700,000.00", "GST 500,000.00"};
    keys::click(w.twbPrint);
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(taxLines(), charged);
    runSql("SAMLTD", "UPDATE tx_groups SET AUTHORITY1 = 'BCPST', AUTHORITY2 = 'GST' WHERE GROUPID = 'BC'");
    keys::click(w.twbPrint);
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(taxLines(), charged) << lastPdfText().toStdString();
    EXPECT_EQ(printedFiles(), QStringList({"Misc_Receipt_3P", "Misc_Receipt_3P"}));
}

// An entry of a type the windows never write (an applied document, type 4) is shown with its
// header only, never its details as documents a receipt applies, and is not printed as a
// receipt: Print says why and writes nothing.
TEST_F(PrintCommandsTest, AnEntryOfAnotherTypeIsNeitherShownNorPrintedAsAReceipt)
{
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(keyed().entryNumber, "1");
    ASSERT_FALSE(keyed().applications.empty()) << "the demo's first receipt applies documents";
    runSql("SAMINC", "UPDATE ar_receipt_entries SET RMITTYPE = 4 WHERE CNTITEM = 1 AND CNTBTCH = " + keyed().batchNumber);
    w.twbEnMove_Click(2);
    w.twbEnMove_Click(1);
    ASSERT_EQ(keyed().entryNumber, "1");
    EXPECT_TRUE(keyed().applications.empty());
    EXPECT_EQ(rowTexts(w, 1).join("").trimmed(), "") << "no detail listed as an applied document";
    clearBoxes();
    dropFocus();
    keys::showActive(w);
    keys::click(w.twbPrint);
    ASSERT_EQ(boxTitles(), QStringList({"Receipt Not Printed"}));
    EXPECT_EQ(boxes()[0].text, "Entry 1 of batch " + keyed().batchNumber +
                                   " is an applied document, not a receipt: no receipt is printed for it.\r\n"
                                   "Nothing was printed.");
    EXPECT_TRUE(printedFiles().isEmpty());
}

}  // namespace vq::test
