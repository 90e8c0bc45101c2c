#pragma once
// The entry number a save ends with, and the receipt number the program makes. The window shows
// the number it took at New Entry; when another user saves that number into the batch first,
// the ERP stores the entry under the batch's next free number. The posting procedures hand that
// number back, and the window tells the clerk which number the receipt got.

#include <QDate>
#include <QString>
#include <optional>

namespace vq::xapi {
class View;
}

namespace vq::receipts {

// The number the ERP stored the inserted entry under (the entry view after its Insert); `number`
// when the view holds none.
QString storedEntryNumber(xapi::View& entries, const QString& number);

// After a save: when `storedNumber` is not `shownNumber`, an information box says which number
// the receipt was saved under; true when the number changed.
bool reportRenumberedEntry(const QString& shownNumber, const QString& storedNumber);

// The receipt number the program makes for an entry: the batch number in four digits, the entry
// number in three and the date as "yyyymmdd", joined by "-"; the numbers are padded, never cut.
QString madeReceiptNumber(const QString& batchNum, const QString& entryNum, const QDate& date);

// A receipt number the program made for the entry, after the ERP stored the entry (the entries
// view is on it) under another number than the one shown: the number is made again for the
// stored entry number (same date) and written to the entry, so that no two receipts of a batch
// share one. Answers the number now stored; none when nothing was changed (the number was keyed
// by the clerk, or the entry kept its number).
std::optional<QString> followStoredEntryNumber(xapi::View& entries, const QString& batchNum, const QString& shownEntry,
                                               const QString& storedEntry, const QString& madeNumber);

}  // namespace vq::receipts
