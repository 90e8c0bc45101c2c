#include "printing/BatchPrint.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "platform/report/PrintService.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportErrors.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/MessageBox.h"
#include "printing/DeliveryText.h"
#include "printing/Printing.h"
#include "printing/ReportFrame.h"
#include "receipts/ReceiptViews.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <optional>
#include <vector>

namespace vq::printing {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitle = QStringLiteral("Print Batch");
constexpr int kListedFailures = 15;

struct BatchEntry {
    std::int32_t number = 0;
    std::int64_t type = 0;
};

// The batch's printable entries in entry order; none when the entry windows would not list the
// batch (a posted batch while open ones are listed).
std::optional<std::vector<BatchEntry>> batchEntries(std::int32_t batchNumber, const QString& companySlot)
{
    const auto views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
    const QString batch = QString::number(batchNumber);
    std::vector<BatchEntry> entries;
    views.batches->browse(receipts::listedBatchFilter(receipts::openBatchesOnly(companySlot), batch), true);
    if (!views.batches->fetch()) return std::nullopt;
    views.entries->browse(receipts::batchCondition(batch), true);
    while (views.entries->fetch()) {
        const std::int64_t type = views.entries->get(QStringLiteral("RMITTYPE")).toInt();
        // Entries of other types (an applied document) have no receipt to print.
        if (frame::reportTypeOf(type, false))
            entries.push_back({std::int32_t(views.entries->get(QStringLiteral("CNTITEM")).toInt()), type});
    }
    return entries;
}

// Why one receipt did not print, as one line.
QString failureLine(const frame::PrintOutcome& outcome)
{
    QString why = outcome.description;
    if (!outcome.found) why = QStringLiteral("it could not be found");
    why.replace(kCrLf, QStringLiteral(" "));
    return outcome.receipt + QStringLiteral(": ") + why;
}

// What printed, then every receipt that did not (the first few), then those that were not tried.
void showFailures(const BatchPrintResult& result)
{
    QStringList lines = result.notPrinted.mid(0, kListedFailures);
    if (result.notPrinted.size() > kListedFailures)
        lines << QStringLiteral("... and %1 more.").arg(result.notPrinted.size() - kListedFailures);
    const QString printed = result.printed == 0
                                ? QStringLiteral("None of the %1 receipts were printed.").arg(result.entries)
                                : QStringLiteral("%1 of %2 receipts were printed.").arg(result.printed).arg(result.entries);
    QString text = printed + kCrLf + kCrLf + QStringLiteral("Not printed:") + kCrLf + lines.join(kCrLf);
    if (result.notTried > 0)
        text += kCrLf + kCrLf +
                (result.cancelled ? QStringLiteral("Print Batch was cancelled: the last %1 were not tried.")
                                  : QStringLiteral("The last %1 were not tried, since the print service does not answer."))
                    .arg(result.notTried);
    ui::MsgBox(text, ui::style::OKOnly + ui::style::Exclamation, kTitle);
}

// Where the receipts that printed went: the PDF printer's folder, or their printer's queue and
// what it did with them (`queue`).
QString delivered(int count, const report::Report::Delivery& delivery, const report::QueueReport& queue)
{
    const QString folder = report::pdfOutputFolder();
    const QString receipts = QStringLiteral("%1 receipts").arg(count);
    if (!delivery.file.isEmpty() && !delivery.unreachable.isEmpty())
        return frame::tellWrittenInstead(receipts, delivery.unreachable, folder, true);
    if (!delivery.file.isEmpty()) return QStringLiteral("Printed %1 to %2").arg(receipts, QDir::toNativeSeparators(folder));
    return frame::batchSentText(count, delivery.printer.deviceName, queue);
}

// The receipts whose jobs the print service gave up before they printed (their queue removed,
// say) are not printed after all; the queue's report then tells of the others.
void takeBackLostJobs(BatchPrintResult& result, const QStringList& sentReceipts, report::QueueReport& queue)
{
    for (const int lost : queue.lost) {
        if (lost < 0 || lost >= sentReceipts.size()) continue;
        --result.printed;
        result.notPrinted << sentReceipts[lost] + QStringLiteral(": the print service gave its job up before it printed");
    }
    queue.waiting -= int(queue.lost.size());
    if (queue.state == report::QueueReport::State::Abandoned)
        queue.state = queue.waiting > 0 ? report::QueueReport::State::Waiting : report::QueueReport::State::Printed;
    queue.lost.clear();
}

QString summary(const BatchPrintResult& r, const QString& delivery)
{
    if (r.cancelled)
        return QStringLiteral("Print Batch cancelled: %1 of %2 receipts printed").arg(r.printed).arg(r.entries);
    QString text = delivery;
    if (!r.notPrinted.isEmpty()) {
        const QString failed = QStringLiteral("%1 of %2 receipts were not printed").arg(r.notPrinted.size() + r.notTried).arg(r.entries);
        text = r.printed > 0 ? failed + QStringLiteral("; ") + delivery : failed;
    }
    return text;
}

}  // namespace

BatchPrintResult Print_Batch(std::int32_t batchNumber, const QString& companySlot, bool withInvoiceDescription,
                             QWidget* owner)
{
    BatchPrintResult result;
    const ui::CommandRun run(frame::printRunning());
    if (run.alreadyRunning()) return result;
    std::optional<std::vector<BatchEntry>> listed;
    try {
        listed = batchEntries(batchNumber, companySlot);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("mnuFileBatch_Click"));
        frame::setPrintedMessage(QString());
        return result;
    }
    if (!listed) {
        frame::setPrintedMessage(QString());
        return result;
    }
    const std::vector<BatchEntry>& entries = *listed;
    result.entries = int(entries.size());
    if (entries.empty()) {
        ui::MsgBox(QStringLiteral("Batch %1 has no receipts to print.").arg(batchNumber),
                   ui::style::OKOnly + ui::style::Information, kTitle);
        frame::setPrintedMessage(QStringLiteral("Nothing was printed"));
        return result;
    }

    std::unique_ptr<QProgressDialog> progress;
    if (result.entries > kBatchProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QString(), QString(), 0, result.entries, owner);
        progress->setObjectName(QStringLiteral("frmBatchProgress"));
        // Cancel is given by a click: a key typed ahead into the window (Return, Space)
        // never lands on it, since it neither takes the focus nor is the window's default button.
        auto* cancel = new QPushButton(QStringLiteral("Cancel"));
        cancel->setFocusPolicy(Qt::NoFocus);
        cancel->setAutoDefault(false);
        progress->setCancelButton(cancel);
        progress->setWindowTitle(kTitle);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
    }
    report::Report::Delivery lastDelivery;
    QStringList sentReceipts;  // the receipts whose jobs a queue took, in order
    // A print service that did not answer for one receipt is not waited for again.
    const report::SilenceRemembered silence;
    {
        // While the progress window shows, its Cancel also ends a wait for the print service.
        std::optional<report::CancelWatch> cancel;
        if (progress) cancel.emplace([&] { return progress->wasCanceled(); });
        for (int i = 0; i < result.entries; ++i) {
            if (progress) {
                progress->setLabelText(QStringLiteral("Printing receipt %1 of %2...").arg(i + 1).arg(result.entries));
                progress->setValue(i);
                QCoreApplication::processEvents();
            }
            if (progress && progress->wasCanceled()) {
                result.cancelled = true;
                result.notTried = result.entries - i;
                break;
            }
            const BatchEntry& entry = entries[std::size_t(i)];
            frame::PrintOutcome outcome = frame::runEntry(*frame::reportTypeOf(entry.type, withInvoiceDescription),
                                                          batchNumber, entry.number, companySlot, false);
            if (outcome.done) {
                ++result.printed;
                lastDelivery = outcome.delivery;
                if (outcome.delivery.file.isEmpty()) sentReceipts << outcome.receipt;
                continue;
            }
            if (const QString erp = frame::takeSessionErrors(); !erp.isEmpty()) outcome.description = erp;
            result.notPrinted << failureLine(outcome);
            // A print service that does not answer would keep the clerk waiting for every receipt.
            if (outcome.number == report::err::PrintServiceNotAnswering || outcome.number == report::err::JobCancelled) {
                result.cancelled = outcome.number == report::err::JobCancelled;
                result.notTried = result.entries - i - 1;
                break;
            }
        }
    }
    if (progress) {
        progress->setValue(result.entries);
        progress->hide();
    }
    report::QueueReport queue;
    if (!sentReceipts.isEmpty()) {
        queue = report::followJobs();
        takeBackLostJobs(result, sentReceipts, queue);
    }
    const QString delivery = result.printed > 0 ? delivered(result.printed, lastDelivery, queue) : QString();
    if (!result.notPrinted.isEmpty()) showFailures(result);
    frame::setPrintedMessage(summary(result, delivery));
    return result;
}

}  // namespace vq::printing
