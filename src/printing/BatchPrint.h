#pragma once
// Print Batch: every entry of a batch printed on the current receipt style (g_lngReceiptStyle),
// in entry order, each for its own customer, on the stored printer. The batch is the one the
// window shows, found by its number whatever the batch list shows (open, ready to post or
// posted). A receipt that does not print does not stop the others, unless the print service does
// not answer (each would wait for it); a print service that did not answer once is not waited for
// again in the batch (a default printer's receipts go to PDF files at once).
//
// Each receipt's own print job is known by its id and followed by it from the moment its queue
// takes it to the end of the batch, and the clerk is told what became of each receipt, in three
// counts kept apart: printed on paper (by printer), written to PDF files (each file named, with
// where and why), and not printed or not known (each receipt with the printer's own reason:
// waiting in its queue, the printer stopped and why, the job stopped or given up, or not known
// when the print service could not say). When the receipts did not all meet the same fate, or
// one did not print, one box says the three counts and names every receipt under its fate; the
// status line sums it up. With more than a few receipts a progress window
// with Cancel stands over the owner window, which keeps repainting meanwhile, also while the
// print service is waited for; Cancel is given by a click, or by Escape once the clerk confirms
// it in a box (an Escape typed ahead only asks), and stops at once: the receipt being handed over
// counts as taken when the service takes it within a moment, else it is not printed.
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
    int entries = 0;         // receipts of the batch (entries of a type that prints)
    int printed = 0;         // printed on paper: their printers printed their jobs
    int pdfFiles = 0;        // written to PDF files
    int queued = 0;          // sent to a printer's queue, and not printed yet or not known to have printed
    QStringList notPrinted;  // "Receipt R (entry N of batch B): why", one per receipt that was not handed over
    int notTried = 0;        // receipts left when the print was cancelled or the print service did not answer
    bool cancelled = false;

    int notPrintedOrNotKnown() const { return entries - printed - pdfFiles; }
};

// Prints the batch. Afterwards printedMessage() sums it up for the status line. A batch without
// receipts says so in a box, and so does a batch that is no longer there. A failure to read the
// batch is shown under the menu command's label, "mnuFileBatch_Click".
BatchPrintResult Print_Batch(std::int32_t batchNumber, const QString& companySlot, bool withInvoiceDescription,
                             QWidget* owner);

}  // namespace vq::printing
