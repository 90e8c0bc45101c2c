#pragma once
// The receipt procedures of module General that both receipt-entry windows call: reading a
// customer's documents and a saved entry's lines into the window's grid, and posting an entry of
// each transaction type into the current batch of the ERP (g_strBatchNum, g_strEntryNum).
//
// The procedures without a suffix serve frmVQ, those ending in 54 serve frmVQ54 (EntryWindow-
// Controls.h); each reads that window's controls and the shared globals (core/Globals.h) itself.
// Every failure is shown in a box before the procedure returns (ErrorACCPAC with the label
// "modGeneral.<procedure>"); a posting procedure then answers false. True means the entry is in
// the ERP.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/Value.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq::receipts {

// The values of one grid row: element k for grid column k - 1 (element 0 is not read). Values
// are what the ERP's fields return, or texts the caller prepared.
using RowValues = std::vector<xapi::Value>;

// ---- Currency ---------------------------------------------------------------------------------

// An amount in the customer's currency converted into the batch's: times g_sngExchangeRate,
// rounded once to whole cents (half away from zero).
Decimal inBatchCurrency(const Decimal& customerAmount);
// The receipt amount g_dblReceiptAmount in the customer's currency: divided by g_sngExchangeRate,
// rounded once to whole cents; error 11 for a zero rate.
Decimal receiptInCustomerCurrency();

// ---- Row writers -------------------------------------------------------------------------------

// Layouts of the row writers.
constexpr std::int16_t DocumentListLayout = 0;
constexpr std::int16_t AppliedDocumentsLayout = 1;

// Writes columns 0 .. count - 1 of `row` of frmVQ's grid (Fill_GridRow) or frmVQ54's grid
// (Fill_GridRow54) from values[1 .. count], growing the grid to row + 1 rows when needed and
// making the row current. By the window's transaction type:
//   Receipt: applied-documents layout: columns 0 and 1 as trimmed text, from 2 on as amounts
//            ("#,###,##0.00"); document-list layout: columns 3 to 13 as amounts (column 3 as
//            text in Fill_GridRow54 when `paymentNumber` is set), the others as trimmed text;
//            each column becomes the current column as it is written.
//   Prepayment, Misc. Receipt: every value as its text, not trimmed, not formatted.
//   Unapplied Cash: no cell is written.
// No error box of their own: a values array shorter than count + 1 raises error 9, for the
// caller's handler.
void Fill_GridRow(const RowValues& values, int row, std::int16_t count, std::int16_t layout);
void Fill_GridRow54(const RowValues& values, int row, std::int16_t count, std::int16_t layout,
                    bool paymentNumber);

// ---- Reading ----------------------------------------------------------------------------------

// The current customer's open documents for the current batch and receipt amount, from the
// apply-document process, into frmVQ's grid in its Receipt layout: the document listed under
// the key -k in row k. The grid is first cut to the caption row and one data row.
void Get_Invoices();

// The current customer's documents with an amount due, into the Prepayment layout of the grid
// of the window that serves the AR version (frmVQ54 on "54A" and "55A", else frmVQ), from row 1.
void Get_PrePayInfo();
// The text of a document type (TRXTYPE of the apply-document process) in the Receipt grids of
// both windows; empty for a type without one.
QString documentTypeText(std::int64_t type);

// Turns the codes of a document row of Get_PrePayInfo into their texts (elements 6, 7 and 12)
// and formats its amounts (elements 10 and 11).
void Format_DocumentRow(RowValues& values);

// A saved entry's lines, when the current batch is listed under the company slot's "Open"
// setting and holds the current entry: the documents a Receipt applied, into frmVQ's grid laid
// out by this procedure in 8 columns; the distribution lines of a Misc. Receipt into frmVQ's or
// frmVQ54's grid as the caller laid it out.
void Show_Receipts(const QString& companySlot);
void Show_MiscReceipts(const QString& companySlot);
void Show_MiscReceipts54(const QString& companySlot);

// ---- Posting ----------------------------------------------------------------------------------

// A Receipt applied to the documents of g_arrApplyKeys (grid rows), with its amount
// g_dblReceiptAmount; `batchCurrency` is the current batch's currency. PostReceipts54 hands a
// receipt of AR "55A" to PostReceipts55 and answers what that answers. A receipt of frmVQ54
// goes in with the advance credits of g_arrAdvanceCredits it claims, all in one write: a refused
// claim saves nothing and says which claim it was; once saved, the list is emptied.
bool PostReceipts(const QString& batchCurrency);
bool PostReceipts54(const QString& batchCurrency);
bool PostReceipts55(const QString& batchCurrency);


// A Prepayment of the amount box applied to the document of txtPrePay (frmVQ) or kqeTaxGroup
// (frmVQ54); once it is in the ERP its document number is shown through Get_PrePayDocNum.
bool Post_PrePay(const QString& batchCurrency, const QString& companySlot);
bool Post_PrePay54(const QString& batchCurrency, const QString& companySlot);
// Shows " " and the saved prepayment's document number in frmVQ.lblPrePayDocNo or, on "54A"
// and "55A", in frmVQ54.lblDocNum; nothing when the batch, entry or line is not found.
void Get_PrePayDocNum(const QString& companySlot);

// Unapplied Cash of the amount box.
bool Post_UnappliedCash(const QString& batchCurrency);
bool Post_UnappliedCash54(const QString& batchCurrency);

// A Misc. Receipt of g_dblReceiptAmount with the distribution lines of grid rows
// 1 .. g_intDistCount. The company slot is not used.
bool Post_MiscReceipts();
bool Post_MiscReceipts54(const QString& companySlot);

}  // namespace vq::receipts
