// The entry windows' status line after the clerk clicks Save and Print: the receipt saved, by the
// number the ERP holds, the PDF file written or the printer the receipt went to, and the receipt
// that was not printed when the printer refused it.

#include "endtoend/ClerkFixture.h"

#include "platform/ui/Modal.h"
#include "printing/frmPrinter.h"
#include "support/ClerkKeys.h"
#include "support/Entry54Input.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QStatusBar>

namespace vq::test {

namespace {

QString statusLine(QMainWindow& w) { return w.statusBar()->currentMessage(); }

// The printer `deviceName` picked in the printer dialog that File > Select Printer opens.
void pickPrinter(QAction& selectPrinter, const QString& deviceName)
{
    ui::queueModalScript([deviceName](QWidget& dialog) {
        auto& printer = dynamic_cast<printing::frmPrinter&>(dialog);
        printer.chkDefault->setChecked(false);
        const auto found = printer.lstNames->findItems(deviceName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << deviceName.toStdString();
        printer.lstNames->setCurrentItem(found.front());
        printer.twbOK->click();
    });
    selectPrinter.trigger();
}

class StatusLineTest : public ClerkTest {
protected:
    // Print clicked on each printer in turn: the PDF printer names the file it wrote, any other
    // printer is named.
    void expectPrintsSaid(entryparts::EntryWindow& w, QAction& selectPrinter, QWidget* printButton)
    {
        pickPrinter(selectPrinter, report::pdfPrinter().deviceName);
        keys::click(printButton);
        ASSERT_EQ(pdfFiles().size(), 1);
        EXPECT_EQ(statusLine(w), "Printed to " + QDir::toNativeSeparators(pdfFiles().back()));

        pickPrinter(selectPrinter, "Office");
        keys::click(printButton);
        ASSERT_EQ(printers.jobs.size(), 1u);
        EXPECT_EQ(printers.jobs.back().printer, "Office");
        EXPECT_EQ(statusLine(w), "Printed on Office");

        // A print the printer refuses: the box names the receipt, and the status line no longer
        // says the last one printed.
        messageBoxes().clear();
        printers.refuseNextJob = QStringLiteral("Printer not accepting jobs");
        keys::click(printButton);
        EXPECT_EQ(printers.jobs.size(), 1u);
        const QString notPrinted = QStringLiteral(" (entry %1 of batch %2) was not printed").arg(w.entry().entryNumber, w.entry().batchNumber);
        EXPECT_TRUE(statusLine(w).endsWith(notPrinted)) << statusLine(w).toStdString();
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        EXPECT_TRUE(messageBoxes().last().text.contains(notPrinted + QStringLiteral(".")))
            << messageBoxes().last().text.toStdString();
        EXPECT_TRUE(messageBoxes().last().text.contains(QStringLiteral("not accepting jobs")));
        messageBoxes().clear();
    }

    // The receipt number the ERP holds for the entry the window shows.
    QString storedReceiptNumber(const QString& company, const entryparts::EntryWindow& w)
    {
        auto erpSide = erp(company);
        const QStringList numbers =
            records(*erpSide, "AR0042", entryFilter(w.entry().batchNumber, w.entry().entryNumber), {"IDRMIT"});
        EXPECT_EQ(numbers.size(), 1);
        return numbers.value(0);
    }
};

TEST_F(StatusLineTest, SaveAndPrintSayWhatTheyDidInThe55Window)
{
    freshStart("SAMLTD");
    signOn("SAMLTD", "ADMIN", "ADMIN");
    entry54::frmVQ54& w = window54();
    keys::showActive(w);
    EXPECT_EQ(statusLine(w), "");

    w.twbEnNew->click();
    w.mnuTransReceipt->trigger();
    dropFocus();
    typeCustomer(w, "1140");
    typeAmount(w, "2,434.47");
    w.chkApply->click();
    w.twbGo->click();
    ASSERT_TRUE(w.twbSave->isEnabled());
    keys::click(w.twbSave);
    EXPECT_FALSE(w.currentEntryIsNew()) << shownBoxes();
    EXPECT_EQ(statusLine(w), "Receipt " + storedReceiptNumber("SAMLTD", w) + " saved");

    expectPrintsSaid(w, *w.mnuFileSelectPrinter, w.twbPrint);
}

TEST_F(StatusLineTest, SaveAndPrintSayWhatTheyDidInTheOlderWindow)
{
    freshStart("OLDLTD");
    signOn("OLDLTD", "ADMIN", "ADMIN");
    entry::frmVQ& w = windowVQ();
    entry::frmVQControlSet& ui = w.ui;
    EXPECT_EQ(statusLine(w), "");

    ui.twbEnNew->click();
    ui.mnuTransUnCash->trigger();
    retype(ui.txtCustomer, "1110");
    clickThrough(w, ui.txtEntDesc);
    retype(ui.kqeAmount, "200");
    clickThrough(w, ui.txtEntDesc);
    ASSERT_TRUE(ui.twbSave->isEnabled());
    keys::click(ui.twbSave);
    EXPECT_EQ(statusLine(w), "Receipt " + storedReceiptNumber("OLDLTD", w) + " saved") << shownBoxes();

    expectPrintsSaid(w, *ui.mnuFileSelectPrinter, ui.twbPrint);
}

}  // namespace
}  // namespace vq::test
