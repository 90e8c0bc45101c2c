#pragma once
// The receipt batch view set as the receipt procedures open and compose it, a new batch, the
// filters that find the current batch and entry, a misc. receipt line's taxes as read, and the two
// settings the procedures read.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/View.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>

namespace vq::receipts {

// The short set: batches, entries, the three detail views and the apply-document process; the
// full set adds the entry's optional fields and its advance-credit claims.
enum class ViewSet { Short, Full };

struct ReceiptViews {
    std::shared_ptr<xapi::View> batches;      // AR0041
    std::shared_ptr<xapi::View> entries;      // AR0042
    std::shared_ptr<xapi::View> details;      // AR0044
    std::shared_ptr<xapi::View> adjustments;  // AR0045
    std::shared_ptr<xapi::View> lines;        // AR0043
    std::shared_ptr<xapi::View> apply;        // AR0061
    std::shared_ptr<xapi::View> optional;     // AR0406 (full set)
    std::shared_ptr<xapi::View> claims;       // AR0170 (full set)

    // Opens the set from the program's session, in the ERP's order, and composes it;
    // `detailsWithApply` also composes the details with the apply-document process.
    static ReceiptViews open(ViewSet set, bool detailsWithApply);
};

// A miscellaneous receipt line's taxes per authority position (1 to 5 at 0 to 4), as the batch's
// currency holds them: TXAMT1..5; a line stored without them (before they were kept) has its
// taxes in TXAMT1TC..5TC only.
std::array<Decimal, 5> bankTaxesOfLine(xapi::View& lines);
// The same taxes as the customer's currency holds them: TXAMT1TC..5TC.
std::array<Decimal, 5> customerTaxesOfLine(xapi::View& lines);

// Creates a cash receipt batch: AR0041 with CODEPYMTYP "CA" and CNTBTCH "0" put unverified,
// Init (the ERP numbers it), BATCHDESC "Sorbex - " and today's short date, DATEBTCH today, then
// Update. Answers the batch view holding the new batch; the caller reads it back.
std::shared_ptr<xapi::View> createCashBatch();

// CNTBTCH = the batch.
QString batchCondition(const QString& batchNum);
// The batch and entry: the filter of the entry header and of its lines.
QString entryFilter(const QString& batchNum, const QString& entryNum);
// Browses the batches for the batch and fetches it; false when it is not there.
bool findBatch(xapi::View& batches, const QString& batchNum);
// Dates the batch, through the view set opened with the details composed with the
// apply-document process: DATEBTCH, the batch check (PROCESSCMD 0, Process), Update. Writes
// nothing when the batch is not there.
void dateBatch(ViewSet set, const QString& batchNum, const QDate& date);

// The company slot as the number of its settings section (1 to 10). The slot comes from the
// login; anything else raises error 5 rather than becoming part of a settings path.
int companySlotNumber(const QString& companySlot);
// The value "Open" of the company slot's BatchInfo section (default "True"), as a flag; a text
// that is no flag raises error 13, a slot that is none error 5.
bool openBatchesOnly(const QString& companySlot);
// The batch among the batches the entry windows list under that setting: open ones only, or
// also posted and ready-to-post ones.
QString listedBatchFilter(bool openOnly, const QString& batchNum);
// The receipt batch a window shows, whatever the setting and whatever its status: open, ready to
// post, posted, deleted by its status or being posted (another workstation may have changed it
// since it was listed); its stored receipts are read and printed as long as the ERP holds them.
QString shownBatchFilter(const QString& batchNum);

// Whether the ERP numbers receipts: the ConnectInfo value "ReceiptNumber" (default "True") is
// exactly "False".
bool erpNumbersReceipts();

}  // namespace vq::receipts
