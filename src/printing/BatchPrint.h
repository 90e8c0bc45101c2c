#pragma once
// Print Batch: every entry of a batch printed on the current receipt style (g_lngReceiptStyle),
// in entry order, each for its own customer, on the stored printer. A receipt that does not print
// does not stop the others, unless the print service does not answer (each would wait for it);
// a print service that did not answer once is not waited for again in the batch (a default
// printer's receipts go to PDF files at once). At the end one box says how many printed and
// names every receipt that did not print and why: a receipt counts as printed exactly when the
// print service took its job. With more than a few receipts a progress window with Cancel stands
// over the owner window, which keeps repainting meanwhile, also while the print service is waited
// for; Cancel is given by a click only (a key typed ahead does not press it) and stops at once:
// the receipt being handed over counts as printed when the service takes it within a moment,
// else it is not printed.
//
//   printing::Print_Batch(batch, m_strDB, !mnuFileSkip->isChecked(), this);
//   core::showStatus(*this, printing::printedMessage());

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace vq::printing {

// More receipts than this show the progress window.
constexpr int kBatchProgressFrom = 3;

struct BatchPrintResult {
    int entries = 0;         // entries of the batch
    int printed = 0;         // receipts the printer took
    QStringList notPrinted;  // "Receipt R (entry N of batch B): why", one per receipt that did not print
    int notTried = 0;        // receipts left when the print was cancelled or the print service did not answer
    bool cancelled = false;
};

// Prints the batch (found under the company slot's "Open" setting, as the entry windows list
// batches). Afterwards printedMessage() sums it up for the status line: where the receipts went
// (printed on the printer, or sent to its queue and why they wait there; written to PDF files,
// and why, when the default printer could not be reached), how many did not print, or that the
// print was cancelled. A batch the list would not show prints
// nothing and shows nothing; a listed batch without receipts says so in a box. A failure to read
// the batch is shown under the menu command's label, "mnuFileBatch_Click".
BatchPrintResult Print_Batch(std::int32_t batchNumber, const QString& companySlot, bool withInvoiceDescription,
                             QWidget* owner);

}  // namespace vq::printing
