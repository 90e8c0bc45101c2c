// Printing on the system's print service, against a CUPS scheduler the test starts itself: the
// queues and the default as the scheduler lists them, a job that arrives whole on its receipt's
// paper, a print that counts as done only when the scheduler took the job (a queue that refuses
// jobs, a printer that is gone, a scheduler that is down or hangs are each told as what they
// are), and what the queue did with a job it took (printed, kept by a stopped queue, waiting for
// a printer that does not answer).

#include "ReceiptSamples.h"
#include "ReportTestSupport.h"

#include "platform/report/CupsPrinters.h"
#include "platform/report/ReportErrors.h"
#include "support/PaintCounter.h"
#include "support/PrivateCups.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cups/cups.h>
#include <cups/pwg.h>
#include <functional>
#include <gtest/gtest.h>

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

    // A receipt of `lines` lines on a style (0 to 5), laid out.
    static std::shared_ptr<Report> receipt(int lines, int style = 0)
    {
        auto report = Application().openReport(
            QStringLiteral("%1\\%2").arg(test::templatesFolder(), samples::templateFileName(samples::TransactionType::Receipt, style)), 1);
        Recordset t;
        samples::createTable(t, samples::TransactionType::Receipt);
        samples::addSampleReceipt(t, samples::TransactionType::Receipt, lines);
        test::bindEverywhere(*report, t);
        return report;
    }

    PrivateCups cups{{{QStringLiteral("Front"), PrivateCups::Accepting, true},
                      {QStringLiteral("Back"), PrivateCups::Accepting},
                      {QStringLiteral("Closed"), PrivateCups::Refusing},
                      {QStringLiteral("Unplugged"), PrivateCups::Accepting, false, PrivateCups::UnansweringPrinter}}};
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
                                  QStringLiteral("Unplugged"), pdfPrinter().deviceName}));
    EXPECT_EQ(defaultPrinter().deviceName, QStringLiteral("Front"));
    EXPECT_EQ(provider.lastAnswer(), ServiceState::Answering);

    // The default printer, then a chosen one with two copies.
    auto report = receipt(60);
    const int pages = int(report->pages()->pages.size());
    ASSERT_GE(pages, 2);
    report->printOut(false);
    const QueuedJob first = report->lastDelivery().job;
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("back"), QStringLiteral("CUPS:Back"));
    report->printOut(false, 2);
    const QueuedJob second = report->lastDelivery().job;
    EXPECT_EQ(first.queue, QStringLiteral("Front"));
    EXPECT_EQ(second.queue, QStringLiteral("Back"));
    EXPECT_GT(second.id, first.id);
    EXPECT_EQ(followJobs({first, second}), std::vector<JobFate>(2));

    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 2u) << cups.log().toStdString();
    EXPECT_EQ(jobs[0].id, first.id);
    EXPECT_EQ(jobs[1].id, second.id);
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
    EXPECT_TRUE(provider.systemPrinters().isEmpty());
    EXPECT_EQ(provider.lastAnswer(), ServiceState::NotRunning);
    const VbError down = errorOf([&] { report->printOut(false); });
    EXPECT_EQ(down.number(), err::PrintServiceNotRunning);
    EXPECT_TRUE(down.description().contains(QStringLiteral("print service (CUPS) is not running")));
    const VbError notListed =
        errorOf([&] { report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Front"), QStringLiteral("CUPS:Front")); });
    EXPECT_EQ(notListed.number(), err::PrintServiceNotRunning);
    EXPECT_FALSE(notListed.description().contains(QStringLiteral("not installed")));
}

// The paper a style's page asks for, as the queue receives it: the standard name of a Letter,
// statement or A4 page, and a size of its own for the roll, whose length follows the receipt.
TEST_F(CupsPrinting, EachJobAsksTheQueueForItsReceiptsPaper)
{
    struct Case {
        int style;
        const char* media;  // the size's name, or "" for a size without one
    };
    const Case cases[] = {
        {0, "na_letter_8.5x11in"}, {4, "na_invoice_5.5x8.5in"}, {5, "iso_a4_210x297mm"}, {2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto report = receipt(3, c.style);
        const QSizeF page = report->pages()->pages.front().size;
        report->printOut(false);
        const QString options = cups.options(report->lastDelivery().job.id);
        const auto media = QRegularExpression(QStringLiteral("(?:^| )media=(\\S+)")).match(options);
        ASSERT_TRUE(media.hasMatch()) << options.toStdString() << cups.log().toStdString();
        if (*c.media) {
            EXPECT_EQ(media.captured(1), QLatin1String(c.media));
        }
        // Whatever its name, the paper is the page's size (hundredths of a millimetre).
        const pwg_media_t* paper = pwgMediaForPWG(media.captured(1).toUtf8().constData());
        ASSERT_TRUE(paper) << media.captured(1).toStdString();
        EXPECT_NEAR(paper->width, page.width() * 2540 / 72, 30);
        EXPECT_NEAR(paper->length, page.height() * 2540 / 72, 30);
    }
}

// What a queue answers for a page's size is taken only when it is that size: a driver that
// takes any size up to 17 x 11 inches has answered "found" with its largest one for the roll.
TEST(PaperOfAJob, TheQueuesAnswerIsTakenOnlyWhenItIsThePagesSize)
{
    const QSizeF roll(288, 648), letter(612, 792);
    struct Case {
        const char* what;
        QSizeF page;
        std::optional<PaperAnswer> answer;
        const char* paper;
    };
    const Case cases[] = {
        {"the largest custom size for the roll", roll, PaperAnswer{"custom_17x11in_17x11in_borderless", 43180, 27940},
         "custom_4x9in_4x9in"},
        {"the roll's own size", roll, PaperAnswer{"roll_4x9in", 10160, 22860}, "roll_4x9in"},
        {"nothing for the roll", roll, std::nullopt, "custom_4x9in_4x9in"},
        {"its own name for Letter", letter, PaperAnswer{"na_letter_8.5x11in_borderless", 21590, 27940},
         "na_letter_8.5x11in_borderless"},
        {"A4 for Letter", letter, PaperAnswer{"iso_a4_210x297mm", 21000, 29700}, "na_letter_8.5x11in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paperFor(c.page, c.answer), QByteArray(c.paper));
    }
}

// A queue that took a job but keeps it: stopped (as cupsdisable leaves it), or waiting for a
// printer nobody answers. The job counts as taken; what became of it says why it waits, in the
// queue's words.
TEST_F(CupsPrinting, AJobAQueueKeepsIsToldWithTheQueuesReason)
{
    auto report = receipt(2);
    report->printOut(false);
    EXPECT_EQ(followJobs({report->lastDelivery().job}), std::vector<JobFate>(1));
    EXPECT_TRUE(followJobs({}).empty());

    cups.stopQueue(QStringLiteral("Front"));
    std::vector<QueuedJob> sent;
    for (int i = 0; i < 2; ++i) {
        report->printOut(false);
        sent.push_back(report->lastDelivery().job);
    }
    const std::vector<JobFate> stopped = followJobs(sent);
    ASSERT_EQ(stopped.size(), 2u);
    for (const JobFate& fate : stopped) {
        EXPECT_EQ(fate.state, JobFate::State::Stopped);
        EXPECT_TRUE(fate.reasons.contains(QStringLiteral("paused"))) << fate.reasons.toStdString();
    }

    // A printer nobody answers: once its queue has tried it, the next job waits with the
    // printer's message.
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Unplugged"), QStringLiteral("CUPS:Unplugged"));
    report->printOut(false);
    followJobs({report->lastDelivery().job});
    const QString message = cups.printerMessage(QStringLiteral("Unplugged"));
    ASSERT_FALSE(message.isEmpty()) << cups.log().toStdString();
    report->printOut(false);
    const std::vector<JobFate> unplugged = followJobs({report->lastDelivery().job});
    ASSERT_EQ(unplugged.size(), 1u);
    EXPECT_EQ(unplugged[0].state, JobFate::State::Waiting);
    EXPECT_TRUE(message.startsWith(unplugged[0].reasons) && !unplugged[0].reasons.isEmpty())
        << unplugged[0].reasons.toStdString() << " / " << message.toStdString();
}

// Each command is told of its own jobs and of none other: a job left unfollowed on a stopped
// queue (a preview's print, say) neither heads nor joins the next command's report; a job seen
// printed is still printed once its queue is removed, one removed with its queue unprinted is not
// known (the scheduler forgets it), and the service stopped meanwhile leaves a job's fate unknown.
TEST_F(CupsPrinting, EachCommandIsToldOfItsOwnJobsOnly)
{
    auto report = receipt(2);
    cups.stopQueue(QStringLiteral("Back"));
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Back"), QStringLiteral("CUPS:Back"));
    report->setJobTitle(QStringLiteral("other"));
    report->printOut(false);
    const QueuedJob other = report->lastDelivery().job;

    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Front"), QStringLiteral("CUPS:Front"));
    report->setJobTitle(QStringLiteral("printed"));
    report->printOut(false);
    const QueuedJob printed = report->lastDelivery().job;
    // Printed on Front (the other still waits on Back), then its queue goes.
    for (int i = 0; i < 100 && !cups.completedTitles().contains(QStringLiteral("printed")); ++i) QTest::qWait(50);
    ASSERT_EQ(cups.completedTitles(), QStringList{QStringLiteral("printed")}) << cups.log().toStdString();
    QTest::qWait(300);  // long enough for it to be seen printed
    cups.removeQueue(QStringLiteral("Front"));
    EXPECT_EQ(followJobs({printed}), std::vector<JobFate>(1)) << "its queue went after it printed";

    const std::vector<JobFate> kept = followJobs({other});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].state, JobFate::State::Stopped);

    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Back"), QStringLiteral("CUPS:Back"));
    report->printOut(false);
    const QueuedJob gone = report->lastDelivery().job;
    report->printOut(false);
    const QueuedJob stranded = report->lastDelivery().job;
    cups.removeQueue(QStringLiteral("Back"));
    const std::vector<JobFate> lost = followJobs({gone});
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0], (JobFate{JobFate::State::Unknown,
                                QStringLiteral("the printer \"Back\" was removed from the print service (CUPS) before it was "
                                               "seen to print")}));

    cups.stop();
    const std::vector<JobFate> unknown = followJobs({stranded});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0], (JobFate{JobFate::State::Unknown, QStringLiteral("the print service (CUPS) is not running")}));
}

// The scheduler forgets its jobs (its history purged) and restarts: a job seen printed stays
// printed; one forgotten before it was seen to end is not known, and says why.
TEST_F(CupsPrinting, AJobSeenPrintedStaysPrintedWhenTheSchedulerForgetsIt)
{
    auto report = receipt(2);
    report->printOut(false);
    const QueuedJob printed = report->lastDelivery().job;
    ASSERT_EQ(cups.jobs().size(), 1u);
    ASSERT_TRUE(cups.jobs().front().completed) << cups.log().toStdString();
    QTest::qWait(300);  // long enough for it to be seen printed

    cups.stopQueue(QStringLiteral("Back"));
    report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Back"), QStringLiteral("CUPS:Back"));
    report->printOut(false);
    const QueuedJob kept = report->lastDelivery().job;
    cups.purgeJobs(QStringLiteral("Front"));
    cups.purgeJobs(QStringLiteral("Back"));
    cups.restart();
    ASSERT_TRUE(cups.jobs().empty());

    EXPECT_EQ(followJobs({printed, kept}),
              (std::vector<JobFate>{JobFate{},
                                    JobFate{JobFate::State::Unknown,
                                            QStringLiteral("the print service (CUPS) no longer knows the job, and it was "
                                                           "not seen to print")}}));
}

// A scheduler that hangs (it takes the connection and never answers): each question is given up
// after the short wait, the windows are painted meanwhile, and what it could not do is told as a
// print service that does not answer, not as a printer that is not installed.
TEST_F(CupsPrinting, ASchedulerThatHangsIsToldAsNotAnsweringAndTheWindowsKeepPainting)
{
    auto report = receipt(2);
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    vq::test::PaintCounter paints(window);
    QTimer asksForPaint;
    QObject::connect(&asksForPaint, &QTimer::timeout, &window, qOverload<>(&QWidget::update));
    asksForPaint.start(50);

    cups.freeze();
    const VbError unreachable =
        errorOf([&] { report->selectPrinter(QStringLiteral("CUPS"), QStringLiteral("Front"), QStringLiteral("CUPS:Front")); });
    EXPECT_EQ(provider.lastAnswer(), ServiceState::NotAnswering);
    EXPECT_GT(paints.count, 3);
    EXPECT_EQ(printServiceTrouble(), QStringLiteral("the print service (CUPS) does not answer"));
    EXPECT_EQ(unreachable.number(), err::PrintServiceNotAnswering);
    EXPECT_EQ(unreachable.description(),
              QStringLiteral("The printer \"Front\" cannot be reached: the print service (CUPS) does not answer."));

    // The default printer cannot be asked for: the PDF printer stands in, and says why.
    PrintJob job;
    job.printer = PrinterInfo{QStringLiteral("Front"), QStringLiteral("CUPS"), QStringLiteral("CUPS:Front")};
    job.documentName = QStringLiteral("Receipt");
    job.pages = report->pages().get();
    EXPECT_EQ(errorOf([&] { printJob(job); }).number(), err::PrintServiceNotAnswering);

    auto byDefault = receipt(2);
    byDefault->printOut(false);
    EXPECT_TRUE(byDefault->lastDelivery().printer.isPdf);
    EXPECT_FALSE(byDefault->lastDelivery().file.isEmpty());
    EXPECT_EQ(byDefault->lastDelivery().unreachable, QStringLiteral("the print service (CUPS) does not answer"));

    cups.thaw();
    EXPECT_TRUE(cups.jobs().empty());
}

}  // namespace
