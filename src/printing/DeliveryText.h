#pragma once
// What the clerk is told of where printed receipts went, for one receipt and for a group of a
// batch's receipts that met the same fate: printed on a printer only once it printed the job;
// sent, and why it waits, while the queue keeps it (a printer that cannot be reached, in its
// message; a printer stopped, with the device's message: it prints once the printer is started
// again); stopped by the print service itself (a device that cannot be opened), which needs the
// clerk to print it again; given up, and so not printed; sent, with what became of it not known
// when the print service could not say; written to a PDF file, and why, when the default
// printer could not be reached. Inside the printing module only.

#include "platform/report/Printers.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

namespace vq::printing::frame {

// The status line after `receipt` ("Receipt R (entry N of batch B)") went to a printer's queue
// and its job met `fate` there: "Printed on Front", or "Receipt R (...) sent to Front, but the
// printer is stopped (paused): it prints once the printer is started again", ...
QString receiptSentText(const QString& receipt, const QString& printer, const report::JobFate& fate);

// The same for `count` receipts of a batch whose jobs met the same fate: "Printed 5 receipts on
// Front", "5 receipts sent to Front, but ...".
QString batchSentText(int count, const QString& printer, const report::JobFate& fate);

// Receipts the PDF printer wrote because the default printer could not be reached (`unreachable`
// says why): the status line's text, "No printer could be reached: <what> was written to
// <place>". `what` is the receipt's name, or "5 receipts"; `place` the receipt's file, or the
// folder of a batch's files; `count` the number of receipts `what` names.
QString writtenInsteadText(const QString& what, const QString& place, bool batch, int count = 1);
// The same in a box, which says why, and lists the names of `files` (each names its receipt)
// under a batch's folder.
void showWrittenInstead(const QString& what, const QString& unreachable, const QString& place, bool batch,
                        const QStringList& files = {}, int count = 1);

// The keys typed and clicks given while a print command worked, served now where they were given
// (a command given meanwhile does nothing while the print runs): a box the command shows next,
// late, takes none of them.
void serveInputGivenMeanwhile();
// A box that tells what a print command came to, shown once that input was served.
void showAfterPrint(const QString& text, int style, const QString& title);

// Where one printed receipt went, as File > Print and Preview's Print tell it: its file; or what
// its printer's queue did with its own job, which is followed here to its end; the PDF printer
// standing in for a default printer that could not be reached is said in a box too. Returns the
// status line's text.
QString tellDelivered(const QString& receipt, const report::Report::Delivery& delivery);

}  // namespace vq::printing::frame
