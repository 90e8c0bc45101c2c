#include "printing/BatchPrint.h"

#include "core/errors/ErrorBoxes.h"
#include "platform/report/PrintService.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportErrors.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/MessageBox.h"
#include "printing/BatchProgress.h"
#include "printing/DeliveryText.h"
#include "printing/Printing.h"
#include "printing/ReportFrame.h"
#include "receipts/ReceiptViews.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <optional>
#include <vector>

namespace vq::printing {

namespace {

using Fate = report::JobFate;

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitle = QStringLiteral("Print Batch");
// Receipts named under one heading of the box; the rest are counted.
constexpr int kListedReceipts = 15;

struct BatchEntry {
    std::int32_t number = 0;
    std::int64_t type = 0;
};

// The batch's printable entries in entry order; none when the batch is not there. The batch is
// found by its number whatever its state, as the window shows it.
std::optional<std::vector<BatchEntry>> batchEntries(std::int32_t batchNumber)
{
    const auto views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
    const QString batch = QString::number(batchNumber);
    std::vector<BatchEntry> entries;
    views.batches->browse(receipts::shownBatchFilter(batch), true);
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

// A receipt whose job a printer took or whose file the PDF printer wrote: where it went and, for
// a job, what became of it.
struct Delivered {
    QString receipt;
    report::Report::Delivery delivery;
    Fate fate;
};

// Where a group's receipts ended up: on paper, in PDF files, or not printed (or not known).
enum class Outcome { Paper, PdfFiles, NotPrinted };

// The receipts that met one fate: how the box heads them and the status line sums them up, and
// the receipts (with their files, for the PDF printer's).
struct FateGroup {
    Outcome outcome = Outcome::Paper;
    Fate::State state = Fate::State::Printed;
    QString heading;
    QString summary;
    QStringList receipts;
    QStringList files;  // the names of a group's files, each naming its receipt
    bool standIn = false;  // written to files since no printer could be reached
    QString unreachable;
};

// The first receipts of a list, then how many more.
QStringList listed(const QStringList& lines)
{
    QStringList shown = lines.mid(0, kListedReceipts);
    if (lines.size() > kListedReceipts) shown << QStringLiteral("... and %1 more.").arg(lines.size() - kListedReceipts);
    return shown;
}

QString receiptCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 receipt") : QStringLiteral("%1 receipts").arg(count);
}

// The receipts grouped by what became of them, in the order the first of each came.
class FateGroups {
public:
    void add(const Delivered& d)
    {
        const report::Report::Delivery& to = d.delivery;
        QString key;
        if (!to.file.isEmpty()) key = QStringLiteral("file|") + to.unreachable;
        else key = QStringLiteral("job|%1|%2|%3").arg(int(d.fate.state)).arg(to.printer.deviceName, d.fate.reasons);
        auto [at, added] = index_.emplace(key, groups_.size());
        if (added) {
            groups_.push_back({});
            FateGroup& group = groups_.back();
            group.outcome = !to.file.isEmpty()                      ? Outcome::PdfFiles
                            : d.fate.state == Fate::State::Printed ? Outcome::Paper
                                                                   : Outcome::NotPrinted;
            group.state = d.fate.state;
            group.standIn = !to.file.isEmpty() && !to.unreachable.isEmpty();
            group.unreachable = to.unreachable;
        }
        FateGroup& group = groups_[at->second];
        group.receipts << d.receipt;
        if (!to.file.isEmpty()) group.files << QFileInfo(to.file).fileName();
        const QString folder = QDir::toNativeSeparators(report::pdfOutputFolder());
        const int count = int(group.receipts.size());
        if (to.file.isEmpty()) {
            group.summary = frame::batchSentText(count, to.printer.deviceName, d.fate);
            group.heading = group.summary;
        } else if (group.standIn) {
            group.summary = frame::writtenInsteadText(receiptCount(count), folder, true, count);
            group.heading = QStringLiteral("Written to PDF files in %1, since no printer could be reached (%2)").arg(folder, to.unreachable);
        } else {
            group.summary = QStringLiteral("Wrote %1 to PDF files in %2").arg(receiptCount(count), folder);
            group.heading = QStringLiteral("Written to PDF files in %1").arg(folder);
        }
    }
    const std::vector<FateGroup>& groups() const { return groups_; }

private:
    std::map<QString, std::size_t> index_;
    std::vector<FateGroup> groups_;
};

// The receipts sent to a queue, their own jobs followed to their ends, and the counts of the
// receipts printed on paper and written to PDF files.
void followSentJobs(std::vector<Delivered>& delivered, BatchPrintResult& result)
{
    std::vector<report::QueuedJob> jobs;
    std::vector<std::size_t> sent;
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        if (!delivered[i].delivery.job.taken()) continue;
        jobs.push_back(delivered[i].delivery.job);
        sent.push_back(i);
    }
    const std::vector<Fate> fates = report::followJobs(jobs);
    for (std::size_t k = 0; k < sent.size() && k < fates.size(); ++k) delivered[sent[k]].fate = fates[k];
    for (const Delivered& d : delivered) {
        if (!d.delivery.file.isEmpty()) ++result.pdfFiles;
        else if (d.fate.state == Fate::State::Printed) ++result.printed;
        else ++result.queued;
    }
}

// "1 printed on paper, 2 written to PDF files, 2 not printed or not known"
QString countsText(const BatchPrintResult& r)
{
    return QStringLiteral("%1 printed on paper, %2 written to PDF files, %3 not printed or not known")
        .arg(r.printed)
        .arg(r.pdfFiles)
        .arg(r.notPrintedOrNotKnown());
}

QString section(const FateGroup& g)
{
    return g.heading + QLatin1Char(':') + kCrLf + listed(g.files.isEmpty() ? g.receipts : g.files).join(kCrLf);
}

// The box that names every receipt under its fate: those printed on paper, by printer; those
// written to PDF files, each file named; those not printed or not known, each with why.
void showReport(const BatchPrintResult& result, const std::vector<FateGroup>& groups)
{
    QStringList parts{QStringLiteral("Print Batch of %1: %2.").arg(receiptCount(result.entries), countsText(result))};
    for (const Outcome shown : {Outcome::Paper, Outcome::PdfFiles})
        for (const FateGroup& g : groups)
            if (g.outcome == shown) parts << section(g);
    QStringList notPrinted;
    if (!result.notPrinted.isEmpty()) notPrinted << listed(result.notPrinted).join(kCrLf);
    for (const FateGroup& g : groups)
        if (g.outcome == Outcome::NotPrinted) notPrinted << section(g);
    if (result.notTried > 0)
        notPrinted << (result.cancelled ? QStringLiteral("Print Batch was cancelled: the last %1 were not tried.")
                                        : QStringLiteral("The last %1 were not tried, since the print service does not answer."))
                          .arg(result.notTried);
    if (!notPrinted.isEmpty()) parts << QStringLiteral("Not printed or not known:") + kCrLf + notPrinted.join(kCrLf);
    frame::showAfterPrint(parts.join(kCrLf + kCrLf), ui::style::OKOnly + ui::style::Exclamation, kTitle);
}

// A lone group that needs no box: printed on paper, written to the files of the PDF printer
// chosen, or waiting in a queue that prints it by itself (stopped: once started again).
bool toldByStatusAlone(const FateGroup& g)
{
    if (g.outcome != Outcome::NotPrinted) return !g.standIn;
    return g.state == Fate::State::Waiting || g.state == Fate::State::Stopped;
}

// Tells the clerk what became of every receipt: one box when they did not all meet one fate (or
// one did not print), the box of the PDF printer standing in when that is all that happened;
// the status line sums it up (a batch the clerk cancelled, with what was done by then).
void tellBatch(const BatchPrintResult& result, const std::vector<FateGroup>& groups)
{
    // Receipts left untried by a cancel are the clerk's own doing, and need no box.
    const bool oneFate = result.notPrinted.isEmpty() && groups.size() == 1;
    if (oneFate && groups.front().standIn)
        frame::showWrittenInstead(receiptCount(groups.front().receipts.size()), groups.front().unreachable,
                                  report::pdfOutputFolder(), true, listed(groups.front().files),
                                  int(groups.front().receipts.size()));
    else if (!oneFate || !toldByStatusAlone(groups.front()))
        showReport(result, groups);
    if (result.cancelled)
        frame::setPrintedMessage(QStringLiteral("Print Batch cancelled: ") + countsText(result));
    else if (oneFate)
        frame::setPrintedMessage(groups.front().summary);
    else
        frame::setPrintedMessage(QStringLiteral("Print Batch of %1: %2").arg(receiptCount(result.entries), countsText(result)));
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
        receipts::companySlotNumber(companySlot);
        listed = batchEntries(batchNumber);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("mnuFileBatch_Click"));
        frame::setPrintedMessage(QString());
        return result;
    }
    if (!listed || listed->empty()) {
        ui::MsgBox(!listed ? QStringLiteral("Batch %1 could not be found.\r\nNothing was printed.").arg(batchNumber)
                           : QStringLiteral("Batch %1 has no receipts to print.").arg(batchNumber),
                   ui::style::OKOnly + ui::style::Information, kTitle);
        frame::setPrintedMessage(QStringLiteral("Nothing was printed"));
        return result;
    }
    const std::vector<BatchEntry>& entries = *listed;
    result.entries = int(entries.size());

    std::unique_ptr<BatchProgress> progress;
    if (result.entries > kBatchProgressFrom) progress = std::make_unique<BatchProgress>(result.entries, owner);
    std::vector<Delivered> delivered;  // the receipts a printer took, in order
    // A print service that did not answer for one receipt is not waited for again.
    const report::SilenceRemembered silence;
    {
        // While the progress window shows, its Cancel also ends a wait for the print service.
        std::optional<report::CancelWatch> cancel;
        if (progress) cancel.emplace([&] { return progress->wasCanceled(); });
        for (int i = 0; i < result.entries; ++i) {
            if (progress) progress->showReceipt(i);
            if (progress && progress->wasCanceled()) {
                result.cancelled = true;
                result.notTried = result.entries - i;
                break;
            }
            const BatchEntry& entry = entries[std::size_t(i)];
            frame::PrintOutcome outcome = frame::runEntry(*frame::reportTypeOf(entry.type, withInvoiceDescription),
                                                          batchNumber, entry.number, companySlot, false);
            if (outcome.done) {
                delivered.push_back({outcome.receipt, outcome.delivery, Fate{}});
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
    if (progress) progress->finish();
    // Each receipt's own job, followed to its end.
    followSentJobs(delivered, result);
    FateGroups groups;
    for (const Delivered& d : delivered) groups.add(d);
    tellBatch(result, groups.groups());
    return result;
}

}  // namespace vq::printing
