#pragma once
// The entry number a save ends with, and the receipt number the program makes. The window shows
// the number it took at New Entry; when another user saves that number into the batch first,
// the save stores the entry under the batch's next free number, and the receipt number the
// program made follows it in the same unit of work. The posting procedures hand that number
// back, and the window tells the clerk which number the receipt got.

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

// Inside the save's unit of work (the batch view `batches` on the entry's batch, `entries`
// composed with it): the number the entry will be stored under. That is `shownNumber` while the
// batch holds no entry under it, else (another user saved one there meanwhile) the batch's next
// free number, as the ERP would give it.
QString entryNumberToStoreUnder(xapi::View& entries, const QString& shownNumber);

// Inside the save's unit of work: the receipt number the program makes for entry `entryNum` of
// the batch, on the date of the number made when the entry was keyed (`madeNumber`; today when it
// holds none), unique in the batch: when another receipt of the batch holds that number (a clerk
// typed it there), "-2", "-3" ... is added to it.
QString receiptNumberToStore(const QString& batchNum, const QString& entryNum, const QString& madeNumber);

}  // namespace vq::receipts
