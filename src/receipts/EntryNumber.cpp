#include "receipts/EntryNumber.h"

#include "core/Globals.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/View.h"

namespace vq::receipts {

QString storedEntryNumber(xapi::View& entries, const QString& number)
{
    const QString stored = vb::Trim(entries.get(QStringLiteral("CNTITEM")).toString());
    return !stored.isEmpty() && stored != QStringLiteral("0") ? stored : number;
}

bool reportRenumberedEntry(const QString& shownNumber)
{
    if (core::g_strEntryNum == shownNumber) return false;
    ui::MsgBox(QStringLiteral("Entry ") + shownNumber + QStringLiteral(" was saved by another user in the meantime.\r\n") +
                   QStringLiteral("This receipt has been saved as entry ") + core::g_strEntryNum + QStringLiteral("."),
               ui::style::OKOnly + ui::style::Information, QStringLiteral("Entry Number Changed"));
    return true;
}

}  // namespace vq::receipts
