#pragma once
// The entry number a save ends with. The window shows the number it took at New Entry; when
// another user saves that number into the batch first, the ERP stores the entry under the
// batch's next free number. The posting procedures hand that number back, the windows take it
// into g_strEntryNum and tell the clerk which number the receipt got.

#include <QString>

namespace vq::xapi {
class View;
}

namespace vq::receipts {

// The number the ERP stored the inserted entry under (the entry view after its Insert); `number`
// when the view holds none.
QString storedEntryNumber(xapi::View& entries, const QString& number);

// After a save: when g_strEntryNum is no longer `shownNumber`, an information box says which
// number the receipt was saved under; true when the number changed.
bool reportRenumberedEntry(const QString& shownNumber);

}  // namespace vq::receipts
