// Printing on the system's print service, against a CUPS scheduler the test starts itself: the
// queues and the default as the scheduler lists them, a job that arrives whole, and a print that
// counts as done only when the scheduler took the job (a queue that refuses jobs, a printer that
// is gone, a scheduler that is down are each told as what they are).

#include "ReceiptSamples.h"
#include "ReportTestSupport.h"

#include "platform/report/CupsPrinters.h"
#include "platform/report/ReportErrors.h"
#include "support/PrivateCups.h"

#include <gtest/gtest.h>
#include <functional>

using namespace vq::report;
using vq::VbError;
using vq::test::PrivateCups;

namespace {

VbError errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const VbError& e) {
        return e;
    }
    return VbError(0, QString());
}

class CupsPrinting : public ::testing::Test {
protected:
    void SetUp() override { setPrinterProvider(&provider); }
    void TearDown() override { setPrinterProvider(nullptr); }

    // A receipt of the roll style with `lines` lines, laid out.
    std::shared_ptr<Report> receipt(int lines)
    {
        auto report = Application().openReport(QStringLiteral("%1\\Receipt_2P.rpt").arg(test::templatesFolder()), 1);
        Recordset t;
        samples::createTable(t, samples::TransactionType::Receipt);
        samples::addSampleReceipt(t, samples::TransactionType::Receipt, lines);
        test::bindEverywhere(*report, t);
        return report;
    }

    PrivateCups cups{{{QStringLiteral("Front"), PrivateCups::Accepting, true},
                      {QStringLiteral("Back"), PrivateCups::Accepting},
                      {QStringLiteral("Closed"), PrivateCups::Refusing}}};
    CupsPrinters provider;
};

TEST_F(CupsPrinting, TheSchedulersQueuesAreListedAndAJobArrivesWithAllItsPages)
{
    QStringList names;
    for (const PrinterInfo& p : installedPrinters()) {
        names << p.deviceName;
        EXPECT_FALSE(p.driverName.isEmpty());
        EXPECT_EQ(p.port, p.isPdf ? QStringLiteral("PDF:") : QStringLiteral("CUPS:") + p.deviceName);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Back"), QStringLiteral("Closed"), QStringLiteral("Front"),
                                  pdfPrinter().deviceName}));
    EXPECT_EQ(defaultPrinter().deviceName, QStringLiteral("Front"));
    EXPECT_TRUE(provider.serviceRunning());

    // The default printer, then a chosen one with two copies.
    auto report = receipt(60);
    const int pages = int(report->pages()->pages.size());
    ASSERT_GE(pages, 2);
    report->printOut(false);
    const int firstJob = provider.lastJobId();
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("back"), QStringLiteral("CUPS:Back"));
    report->printOut(false, 2);
    EXPECT_GT(provider.lastJobId(), firstJob);

    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 2u) << cups.log().toStdString();
    EXPECT_EQ(jobs[0].id, firstJob);
    EXPECT_EQ(jobs[0].queue, QStringLiteral("Front"));
    EXPECT_EQ(jobs[1].queue, QStringLiteral("Back"));
    for (const auto& job : jobs) {
        EXPECT_TRUE(job.completed) << cups.log().toStdString();
        EXPECT_EQ(job.title, report->name());
        EXPECT_TRUE(cups.output(job.id).startsWith("%PDF"));
        EXPECT_EQ(cups.pageCount(job.id), pages);
    }
}

TEST_F(CupsPrinting, AJobTheSchedulerDoesNotTakeIsAnErrorThatSaysWhy)
{
    auto report = receipt(2);
    // A queue that refuses jobs (cupsreject).
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Closed"), QStringLiteral("CUPS:Closed"));
    VbError refused = errorOf([&] { report->printOut(false); });
    EXPECT_EQ(refused.number(), err::JobNotAccepted);
    EXPECT_TRUE(refused.description().contains(QStringLiteral("\"Closed\" did not accept the print job")))
        << refused.description().toStdString();
    EXPECT_TRUE(refused.description().contains(QStringLiteral("not accepting jobs"), Qt::CaseInsensitive))
        << refused.description().toStdString();

    // A printer that was removed from the print service after it was chosen.
    PrintJob gone;
    gone.printer = PrinterInfo{QStringLiteral("Lobby"), QStringLiteral("CUPS"), QStringLiteral("CUPS:Lobby")};
    gone.documentName = QStringLiteral("Receipt");
    gone.pages = report->pages().get();
    EXPECT_EQ(errorOf([&] { printJob(gone); }).number(), err::PrinterNotInstalled);
    EXPECT_TRUE(cups.jobs().empty());

    // The scheduler down: the stored printer cannot be reached, and a job for it is not taken.
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Front"), QStringLiteral("CUPS:Front"));
    cups.stop();
    EXPECT_FALSE(provider.serviceRunning());
    const VbError down = errorOf([&] { report->printOut(false); });
    EXPECT_EQ(down.number(), err::PrintServiceNotRunning);
    EXPECT_TRUE(down.description().contains(QStringLiteral("print service (CUPS) is not running")));
    const VbError notListed =
        errorOf([&] { report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Front"), QStringLiteral("CUPS:Front")); });
    EXPECT_EQ(notListed.number(), err::PrintServiceNotRunning);
    EXPECT_FALSE(notListed.description().contains(QStringLiteral("not installed")));
}

}  // namespace
