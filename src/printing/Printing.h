#pragma once
// Module Printing: prints or previews one saved entry of a receipt batch on the current receipt
// style (g_lngReceiptStyle). Each procedure opens the report file of its transaction type and
// style, fills an in-memory table from the ERP's receipt views, binds it to the report and to
// every subreport in it, picks the stored printer, then prints without a prompt or hands the
// report to a new preview window. They report every failure themselves (Handle_PrintError) and
// return normally. A print counts as done only when the printer took the job; a failure box
// names the receipt that was not printed. Print_Batch (BatchPrint.h) prints a whole batch.
//
// The entry's customer is read from the entry itself, so a batch can be printed entry by entry
// whatever customer the entry window shows. An entry that cannot be found (its batch missing or
// not passing the batch-status filter, or the entry missing) prints nothing and says so.

#include "platform/report/Report.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vq::printing {

// A saved receipt: one row per applied document, each with the customer's account balance after
// that payment; a receipt that applies no document prints one row, "On account", with the amount
// received. `withInvoiceDescription` looks up each applied invoice's description.
void Print_Receipt(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview,
                   bool withInvoiceDescription);
// A saved prepayment (its first detail line). `withInvoiceDescription` looks up the description
// of the document it is applied to.
void Print_Prepayment(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview,
                      bool withInvoiceDescription);
// A saved unapplied-cash entry (its first detail line).
void Print_UnappliedCash(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview);
// A saved miscellaneous receipt (one row per distribution line; on AR 5.4A and 5.5A with the
// tax authorities of the entry's tax group and the lines' tax amounts).
void Print_Misc(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview);

// The procedure of an entry's type (RMITTYPE): 1 a receipt, 2 a prepayment, 3 unapplied cash,
// 5 a miscellaneous receipt; any other type prints nothing. `withInvoiceDescription` goes to the
// receipt and the prepayment.
void Print_EntryOfType(std::int64_t entryType, std::int32_t batchNumber, std::int32_t entryNumber,
                       const QString& companySlot, bool preview, bool withInvoiceDescription);

// The description of the payment code in g_arrPaymentCodes (exact, case-sensitive comparison),
// or "".
QString Replace_ReceiptType(const QString& code);

// Shows a printing failure: the ERP session's pending errors when there are any (the first two
// and the last three, then the list is cleared), else a box chosen by the number (20545, a
// cancelled job, shows nothing).
void Handle_PrintError(long number, const QString& description, const QString& label);

// The report the last print procedure opened; it stays referenced until the next call.
std::shared_ptr<report::Report> lastReport();

// What the last print came to, as the status line tells the clerk: "Printed to <file>" on the
// PDF printer; "Printed on <printer>" on any other once its queue sent the job on to the printer,
// else that the receipt was sent there and why it waits ("Receipt R (entry N of batch B) sent to
// Front, but the printer is stopped (paused): it prints once the printer is started again");
// with "Use the Default Printer" and no printer reachable, that the receipt was written to a PDF
// file instead (a box says so too); after a print that failed (the printer refused the job, the
// print service is not running or does not answer, the entry could not be found, ...) "Receipt R
// (entry N of batch B) was not printed", so that the line no longer shows an earlier success;
// after Print_Batch its summary. Empty after a preview. A print job is titled with the receipt's
// name.
QString printedMessage();

}  // namespace vq::printing
