#pragma once
// The entry number a save ends with, and the receipt number the program makes. The window shows
// the number it took at New Entry; when another user saves that number into the batch first,
// the ERP stores the entry under the batch's next free number. The posting procedures hand that
// number back, and the window tells the clerk which number the receipt got.

#include <QDate>
#include <QString>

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

}  // namespace vq::receipts
