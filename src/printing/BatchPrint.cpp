#include "printing/BatchPrint.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "platform/report/Printers.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/MessageBox.h"
#include "printing/Printing.h"
#include "printing/ReportFrame.h"
#include "receipts/ReceiptViews.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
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

void showFailures(const BatchPrintResult& result)
{
    QStringList lines = result.notPrinted.mid(0, kListedFailures);
    if (result.notPrinted.size() > kListedFailures)
        lines << QStringLiteral("... and %1 more.").arg(result.notPrinted.size() - kListedFailures);
    ui::MsgBox(QStringLiteral("%1 of %2 receipts were not printed:").arg(result.notPrinted.size()).arg(result.entries) +
                   kCrLf + kCrLf + lines.join(kCrLf),
               ui::style::OKOnly + ui::style::Exclamation, kTitle);
}

// Where the printed receipts went: the PDF printer's folder or the printer's name.
QString destination()
{
    const QString lastFile = lastReport() ? lastReport()->lastOutputFile() : QString();
    if (!lastFile.isEmpty()) return QStringLiteral("to ") + QDir::toNativeSeparators(report::pdfOutputFolder());
    const auto printer = lastReport() ? lastReport()->selectedPrinter() : std::nullopt;
    return QStringLiteral("on ") + (printer ? printer->deviceName : report::defaultPrinter().deviceName);
}

QString summary(const BatchPrintResult& r, const QString& where)
{
    if (r.cancelled)
        return QStringLiteral("Print Batch cancelled: %1 of %2 receipts printed").arg(r.printed).arg(r.entries);
    if (!r.notPrinted.isEmpty())
        return QStringLiteral("%1 of %2 receipts were not printed").arg(r.notPrinted.size()).arg(r.entries);
    return QStringLiteral("Printed %1 receipts %2").arg(r.printed).arg(where);
}

}  // namespace

BatchPrintResult Print_Batch(std::int32_t batchNumber, const QString& companySlot, bool withInvoiceDescription,
                             QWidget* owner)
{
    BatchPrintResult result;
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
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancel"), 0, result.entries, owner);
        progress->setObjectName(QStringLiteral("frmBatchProgress"));
        progress->setWindowTitle(kTitle);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
    }
    QString where;
    for (int i = 0; i < result.entries; ++i) {
        if (progress) {
            progress->setLabelText(QStringLiteral("Printing receipt %1 of %2...").arg(i + 1).arg(result.entries));
            progress->setValue(i);
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) {
                result.cancelled = true;
                break;
            }
        }
        const BatchEntry& entry = entries[std::size_t(i)];
        frame::PrintOutcome outcome = frame::runEntry(*frame::reportTypeOf(entry.type, withInvoiceDescription),
                                                      batchNumber, entry.number, companySlot, false);
        if (outcome.done) {
            ++result.printed;
            if (where.isEmpty()) where = destination();
            continue;
        }
        if (const QString erp = frame::takeSessionErrors(); !erp.isEmpty()) outcome.description = erp;
        result.notPrinted << failureLine(outcome);
    }
    if (progress) {
        progress->setValue(result.entries);
        progress->hide();
    }
    if (!result.notPrinted.isEmpty()) showFailures(result);
    frame::setPrintedMessage(summary(result, where));
    return result;
}

}  // namespace vq::printing
