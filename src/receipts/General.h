#pragma once
// The receipt procedures of module General that both receipt-entry windows call: reading the
// documents a prepayment can be applied to for the window's grid, and posting an entry of each
// transaction type into its batch of the ERP.
//
// The procedures without a suffix serve frmVQ, those ending in 54 serve frmVQ54. Each takes the
// entry being keyed (ReceiptEntry.h) and answers what the window shows afterwards: the
// rows to list (the window writes them into its grid with the row writers of GridRows.h), or
// what a posting made. A reader shows its failure in a box before it returns (ErrorACCPAC with the
// label "modGeneral.<procedure>"); a posting shows none and answers it in its PostingResult.
// Saved means the entry is in the ERP.

#include "receipts/ReceiptEntry.h"
#include "receipts/GridRows.h"

#include "platform/runtime/Decimal.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::receipts {

// ---- Currency ---------------------------------------------------------------------------------

// An amount in the customer's currency converted into the batch's: times the entry customer's
// rate, rounded once to whole cents (half away from zero).
Decimal inBatchCurrency(const Decimal& customerAmount, const ReceiptEntry& entry);

// ---- Reading ----------------------------------------------------------------------------------
// The documents of a receipt's search are read by Get_Invoices (DocumentSearch.h), a saved entry by
// Get_SavedEntry (SavedEntry.h).

// The customer's documents with an amount due, for the Prepayment layout of the entry window's
// grid (DocumentListLayout), from row 1; the window cuts its grid as for a document search.
std::optional<GridRowValues> Get_PrePayInfo(const ReceiptEntry& entry);

// Turns the codes of a document row of Get_PrePayInfo into their texts (elements 6, 7 and 12)
// and formats its amounts (elements 10 and 11).
void Format_DocumentRow(RowValues& values);

// ---- Posting ----------------------------------------------------------------------------------
// Each posting saves the entry in one unit of work against the ERP (PostingFrame.h) and answers
// what came of it: saved (the entry is in the ERP, under the entry and receipt numbers it
// answers), refused (the ERP's reason, or the batch gone or changed since the entry was keyed),
// failed (an unexpected error), or saved with a step after the save that failed. No box is shown.

// A Receipt of receiptAmount applied to the documents of applications, each with the
// payment and the discount the entry holds for it (a discount of 0 included). PostReceipts54
// hands a receipt of AR "55A" to PostReceipts55 and answers what that answers. A receipt of
// frmVQ54 goes in with the advance credits of advanceCredits it claims, all in one write: a
// refused claim saves nothing and says which claim it was.
PostingResult PostReceipts(const ReceiptEntry& entry, const PostingContext& context);
PostingResult PostReceipts54(const ReceiptEntry& entry, const PostingContext& context);
PostingResult PostReceipts55(const ReceiptEntry& entry);

// A Prepayment of receiptAmount applied to the document of applyTo (the 5.4 window too); once it
// is saved its document number is read back through Get_PrePayDocNum.
PostingResult Post_PrePay(const ReceiptEntry& entry, const PostingContext& context);
PostingResult Post_PrePay54(const ReceiptEntry& entry, const PostingContext& context);
// " " and the saved prepayment's document number, for frmVQ.lblPrePayDocNo or, on "54A" and
// "55A", frmVQ54.lblDocNum; none when the batch (open, ready to post or posted, whatever the
// batch list's setting), entry or line is not found. A failure raises.
std::optional<QString> Get_PrePayDocNum(const QString& batchNumber, const QString& entryNumber,
                                        const PostingContext& context);

// Unapplied Cash of receiptAmount, converted at the customer's rate when its currency is not the
// batch's.
PostingResult Post_UnappliedCash(const ReceiptEntry& entry, const PostingContext& context);
PostingResult Post_UnappliedCash54(const ReceiptEntry& entry, const PostingContext& context);

// A Misc. Receipt of receiptAmount with its distribution lines 1 .. lineCount.
PostingResult Post_MiscReceipts(const ReceiptEntry& entry, const PostingContext& context);
PostingResult Post_MiscReceipts54(const ReceiptEntry& entry, const PostingContext& context);

// What Save would say of claim `index` of the entry's advance credits (its document and amount,
// the entry's other claims and what its applications take of the credit counted), in the ERP's
// words; empty when Save would take it (or the claim names no document yet). Nothing is written.
QString claimRefusal(const ReceiptEntry& entry, std::size_t index);

}  // namespace vq::receipts
