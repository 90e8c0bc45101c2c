// Receipts printed on the system's print service, a CUPS scheduler the test starts itself: a
// receipt counts as printed only when the scheduler took its job, and every one that was not is
// named to the clerk, for a single print and for Print Batch alike.

#include "PrintTestSupport.h"

#include "platform/report/CupsPrinters.h"
#include "printing/BatchPrint.h"
#include "support/PrivateCups.h"

using namespace vq;
using namespace vq::test;

namespace {

class RealPrinter : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        report::setPrinterProvider(&system);
        signOn("SAMLTD");
    }
    static void storePrinter(const QString& queue)
    {
        storeSetting("Printer", "Default", "False");
        storeSetting("Printer", "Driver", "CUPS");
        storeSetting("Printer", "Name", queue);
        storeSetting("Printer", "Port", "CUPS:" + queue);
    }
    static QString boxText()
    {
        return messageBoxes().shown.empty() ? QString() : messageBoxes().last().text;
    }

    PrivateCups cups{{{QStringLiteral("Front"), PrivateCups::Accepting, true},
                      {QStringLiteral("Closed"), PrivateCups::Refusing}}};
    report::CupsPrinters system;
};

TEST_F(RealPrinter, AReceiptTheQueueRefusesIsNamedAndTheStatusNoLongerSaysPrinted)
{
    const Keyed cash = postUnappliedCash("1100", "20.00");
    const QString receipt = QStringLiteral("Receipt UC-%1 (entry %1 of batch %2)").arg(cash.entry, cash.batch);

    // The default printer takes it: one job, whole, on the scheduler.
    print(Kind::UnappliedCash, cash);
    EXPECT_EQ(takeBoxTitles(), QStringList());
    EXPECT_EQ(printing::printedMessage(), QStringLiteral("Printed on Front"));
    auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u) << cups.log().toStdString();
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(cups.pageCount(jobs[0].id), int(printing::lastReport()->pages()->pages.size()));

    // The stored queue refuses jobs (cupsreject): the box names the receipt and the reason.
    storePrinter("Closed");
    print(Kind::UnappliedCash, cash);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_TRUE(boxText().contains(receipt + " was not printed.")) << boxText().toStdString();
    EXPECT_TRUE(boxText().contains("\"Closed\" did not accept the print job")) << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(), receipt + " was not printed");
    messageBoxes().clear();
    EXPECT_EQ(cups.jobs().size(), 1u);

    // The scheduler down: the print service is not running, not a printer that is not installed.
    storePrinter("Front");
    cups.stop();
    print(Kind::UnappliedCash, cash);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_TRUE(boxText().contains("The print service (CUPS) is not running")) << boxText().toStdString();
    EXPECT_FALSE(boxText().contains("not installed")) << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(), receipt + " was not printed");
}

TEST_F(RealPrinter, PrintBatchOnARefusingQueueNamesEveryReceiptThatDidNotPrint)
{
    QStringList receipts;
    for (const char* customer : {"1100", "1140"}) {
        const Keyed k = postUnappliedCash(customer, "15.00");
        receipts << QStringLiteral("Receipt UC-%1 (entry %1 of batch %2)").arg(k.entry, k.batch);
    }
    storePrinter("Closed");
    const auto result = printing::Print_Batch(demoBatch("Receipts - new").toInt(), "1", true, nullptr);
    EXPECT_EQ(result.entries, 2);
    EXPECT_EQ(result.printed, 0);
    EXPECT_EQ(result.notPrinted.size(), 2);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_EQ(messageBoxes().last().title, QStringLiteral("Print Batch"));
    for (const QString& r : receipts) EXPECT_TRUE(boxText().contains(r + ": The printer \"Closed\" did not accept")) << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(),
              QStringLiteral("%1 of %1 receipts were not printed").arg(result.entries));
    EXPECT_TRUE(cups.jobs().empty());
}

}  // namespace
