#pragma once
// What the clerk is told of where printed receipts went, for one receipt and for a batch: printed
// on a printer only once its queue sent the job on; sent, and why it waits, while the queue keeps
// it (stopped; a printer that cannot be reached, in its message); written to a PDF file, and why,
// when the default printer could not be reached. Inside the printing module only.

#include "platform/report/Printers.h"
#include "platform/report/Report.h"

#include <QString>

namespace vq::printing::frame {

// The status line after `receipt` ("Receipt R (entry N of batch B)") went to a printer's queue
// and the queue said `queue`: "Printed on Front", or "Receipt R (...) sent to Front, but the
// printer is stopped (paused): it prints once the printer is started again", ...
QString receiptSentText(const QString& receipt, const QString& printer, const report::QueueReport& queue);

// The same for `count` receipts of a batch: "Printed 5 receipts on Front", "5 receipts sent to
// Front, but ...".
QString batchSentText(int count, const QString& printer, const report::QueueReport& queue);

// Receipts the PDF printer wrote because the default printer could not be reached: a box says
// why (`unreachable`) and where they went (`place`: the receipt's file, or the folder of a
// batch's files); the status line's text is returned. `what` is the receipt's name, or
// "5 receipts".
QString tellWrittenInstead(const QString& what, const QString& unreachable, const QString& place, bool batch);

}  // namespace vq::printing::frame
