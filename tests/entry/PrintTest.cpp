// Printing from the window: the entry on screen printed and previewed (also into a PDF file),
// every entry of the batch, and the receipt styles of the File menu.

#include "EntryFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/ui/Modal.h"
#include "printing/Printing.h"
#include "printing/frmCustom.h"
#include "printing/frmPreview.h"
#include "printing/frmVerify.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

namespace vq::test {

using entry::frmVQ;

class PrintTest : public EntryWindowTest {
protected:
    void TearDown() override
    {
        closePreviews();
        EntryWindowTest::TearDown();
    }
    static void closePreviews()
    {
        QList<QPointer<QWidget>> previews;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<printing::frmPreview*>(w)) previews << w;
        for (const QPointer<QWidget>& w : previews) delete w.data();
    }
    static void setStyle(const QString& name, const QString& value)
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ReceiptStyle")), name, value);
    }
    static QString style(const QString& name)
    {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ReceiptStyle")), name,
                                  QStringLiteral("<none>"));
    }
    // The job's texts joined, to look for a name in.
    QString jobText(std::size_t job) const { return job < printers.jobs.size() ? printers.jobs[job].texts.join(' ') : QString(); }
    static QString lastReportFile()
    {
        auto report = printing::lastReport();
        return report ? QFileInfo(report->fileName()).fileName() : QString();
    }
};

TEST_F(PrintTest, TheEntryOnScreenIsPrintedPreviewedAndPrintedIntoAPdfFile)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    ui().twbPrint->click();
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(printers.jobs[0].printer, QStringLiteral("Office"));
    EXPECT_TRUE(jobText(0).contains(QStringLiteral("Smith Brothers Supply")));
    EXPECT_EQ(lastReportFile(), QStringLiteral("Receipt_3P.rpt"));

    enter(ui().txtEntry, QStringLiteral("5"), ui().txtBaDesc);
    ui().mnuFilePreview->trigger();
    EXPECT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(lastReportFile(), QStringLiteral("Misc_Receipt_3P.rpt"));
    int previews = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) previews += dynamic_cast<printing::frmPreview*>(w) && w->isVisible();
    EXPECT_EQ(previews, 1);
    closePreviews();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The PDF printer, as the printer dialog stores it.
    const report::PrinterInfo pdf = report::pdfPrinter();
    const QString printer = core::settingsSection(QStringLiteral("Printer"));
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, printer, QStringLiteral("Default"), QStringLiteral("False"));
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, printer, QStringLiteral("Driver"), pdf.driverName);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, printer, QStringLiteral("Name"), pdf.deviceName);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, printer, QStringLiteral("Port"), pdf.port);
    enter(ui().txtEntry, QStringLiteral("3"), ui().txtBaDesc);
    ui().mnuPopupPrint->trigger();
    const QStringList files = QDir(report::pdfOutputFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QDir(report::pdfOutputFolder()).filePath(files.front()), QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Coastal Timber")));
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(PrintTest, PrintBatchPrintsEveryEntryForItsOwnCustomer)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    ASSERT_EQ(keyed().customer.strCustID, QStringLiteral("1120"));
    ui().mnuFileBatch->trigger();
    ASSERT_EQ(printers.jobs.size(), 5u);
    // Entry 2 applies no document: its receipt shows its payer and the amount kept on account.
    const std::pair<std::size_t, const char*> payers[] = {{0, "Smith Brothers Supply"}, {1, "Smithson Renovations"},
                                                          {1, "On account"},            {2, "Coastal Timber Ltd."},
                                                          {3, "Northern Lights Hotel"}, {4, "Service counter"}};
    for (const auto& [job, payer] : payers) EXPECT_TRUE(jobText(job).contains(QLatin1String(payer))) << payer;
    EXPECT_EQ(keyed().customer.strCustID, QStringLiteral("1120"));
    EXPECT_TRUE(w().statusBar()->currentMessage().startsWith(QStringLiteral("Printed 5 receipts on ")))
        << w().statusBar()->currentMessage().toStdString();

    // The batch shown prints also once posted meanwhile, which the list's filter (open batches
    // only) no longer finds.
    setBatchStatus(keyed().batchNumber, 3);
    ui().mnuFileBatch->trigger();
    EXPECT_EQ(printers.jobs.size(), 10u);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(PrintTest, PrintBatchRefusesACompanySlotThatIsNoneOnce)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // A slot that would make a settings path of its own.
    w().m_strDB = QStringLiteral("1\\..");
    ui().mnuFileBatch->trigger();
    EXPECT_EQ(printers.jobs.size(), 0u);
    EXPECT_EQ(takeBoxTitles().size(), 1) << "one box for the batch, not one for each of its entries";
}

TEST_F(PrintTest, TheStyleOfTheMenuIsTheFirstMarkedInItsOrder)
{
    signOn(QStringLiteral("OLDLTD"));
    struct Case {
        const char* marked;  // of 2panel, 3panel, 4inch, Custom1, Custom2, Custom3
        int style;
    };
    // Custom styles not in use lose their tick; with no style left ticked, 3 panel is.
    const Case cases[] = {{"000000", 1}, {"101000", 0}, {"010010", 1}, {"001110", 2}, {"000011", 1}};
    const QStringList names{"2panel", "3panel", "4inch", "Custom1", "Custom2", "Custom3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        for (int i = 0; i < 6; ++i) setStyle(names[i], c.marked[i] == '1' ? QStringLiteral("True") : QStringLiteral("False"));
        openWindow();
        EXPECT_EQ(core::g_lngReceiptStyle, c.style);
        EXPECT_EQ(w().Return_MenuStyle(), c.style);
        delete window.data();
    }
    openWindow();
    ui().mnuFileReceipt4I->trigger();
    EXPECT_EQ(core::g_lngReceiptStyle, 2);
    EXPECT_TRUE(ui().mnuFileReceipt4I->isChecked());
    EXPECT_FALSE(ui().mnuFileReceiptC2->isChecked());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(style(names[i]), i == 2 ? QStringLiteral("True") : QStringLiteral("False"));
    EXPECT_EQ(style(QStringLiteral("SkipDesc")), QStringLiteral("False"));
    EXPECT_EQ(style(QStringLiteral("RecVerify")), QStringLiteral("False"));
}

TEST_F(PrintTest, AStylePickedOnVerificationServesOnePrint)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    ui().mnuFileReceiptVerify->trigger();
    EXPECT_TRUE(ui().mnuFileReceiptVerify->isChecked());
    EXPECT_EQ(style(QStringLiteral("RecVerify")), QStringLiteral("True"));
    ui::queueModalScript([](QWidget& d) {
        auto& verify = static_cast<printing::frmVerify&>(d);
        verify.optStyle[0]->click();
        verify.twbOK->click();
    });
    ui().twbPrint->click();
    EXPECT_EQ(lastReportFile(), QStringLiteral("Receipt_2P.rpt"));
    ui().twbPrint->click();  // the verification closed as it opened
    EXPECT_EQ(lastReportFile(), QStringLiteral("Receipt_3P.rpt"));
    EXPECT_TRUE(ui().mnuFileReceipt3V->isChecked());
}

TEST_F(PrintTest, CustomStylesShowUnderTheirNamesWhileInUse)
{
    signOn(QStringLiteral("OLDLTD"));
    setStyle(QStringLiteral("UseCustom2"), QStringLiteral("1"));
    setStyle(QStringLiteral("NameCustom2"), QStringLiteral("  Thermal  "));
    openWindow();
    EXPECT_TRUE(ui().fh6->isVisible());
    EXPECT_FALSE(ui().mnuFileReceiptC1->isVisible());
    EXPECT_TRUE(ui().mnuFileReceiptC2->isVisible());
    EXPECT_EQ(ui().mnuFileReceiptC2->text(), QStringLiteral("Thermal"));
    ui().mnuFileReceiptC2->trigger();
    EXPECT_EQ(core::g_lngReceiptStyle, 4);

    ui::queueModalScript([](QWidget& d) {
        auto& custom = static_cast<printing::frmCustom&>(d);
        custom.chkCustom2->click();
        custom.twbOK->click();
    });
    ui().mnuFileReceiptCustom->trigger();
    EXPECT_FALSE(ui().fh6->isVisible());
    EXPECT_FALSE(ui().mnuFileReceiptC2->isVisible());
    // Switched off, it prints no more: the tick and the print go to the 3 panel voucher.
    EXPECT_FALSE(ui().mnuFileReceiptC2->isChecked());
    EXPECT_TRUE(ui().mnuFileReceipt3V->isChecked());
    ui().twbPrint->click();
    EXPECT_EQ(lastReportFile(), QStringLiteral("Receipt_3P.rpt"));
}

}  // namespace vq::test

namespace vq::test {

// A second press of Print (a double click, a click, Return on the button) or of Print Batch while
// the first is still printing does nothing: one job per press that started one.
TEST_F(PrintTest, APrintCommandPressedAgainWhileItPrintsDoesNotRunTwice)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    int nested = 0;
    printers.whileSubmitting = [&] {
        if (nested++) return;  // the first job only
        QTest::mouseClick(ui().twbPrint, Qt::LeftButton);
        QTest::mouseDClick(ui().twbPrint, Qt::LeftButton);
        ui().twbPrint->setFocus();
        QTest::keyClick(ui().twbPrint, Qt::Key_Return);
        ui().mnuFileBatch->trigger();
    };
    QTest::mouseClick(ui().twbPrint, Qt::LeftButton);
    EXPECT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(nested, 1) << "nothing was printed during the first job";
    EXPECT_EQ(takeBoxTitles(), QStringList{});

    // Print Batch: its five receipts once.
    nested = 0;
    printers.jobs.clear();
    printers.whileSubmitting = [&] {
        if (nested++) return;
        ui().mnuFileBatch->trigger();
        QTest::mouseClick(ui().twbPrint, Qt::LeftButton);
    };
    ui().mnuFileBatch->trigger();
    EXPECT_EQ(printers.jobs.size(), 5u);
    EXPECT_EQ(nested, 5);
    // Done, Print prints again.
    printers.whileSubmitting = {};
    QTest::mouseClick(ui().twbPrint, Qt::LeftButton);
    EXPECT_EQ(printers.jobs.size(), 6u);
}

}  // namespace vq::test
