#include "receipts/EntryNumber.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/View.h"

namespace vq::receipts {

QString storedEntryNumber(xapi::View& entries, const QString& number)
{
    const QString stored = vb::Trim(entries.get(QStringLiteral("CNTITEM")).toString());
    return !stored.isEmpty() && stored != QStringLiteral("0") ? stored : number;
}

std::optional<QString> followStoredEntryNumber(xapi::View& entries, const QString& batchNum, const QString& shownEntry,
                                               const QString& storedEntry, const QString& madeNumber)
{
    const QString made = vb::Trim(madeNumber);
    if (made.isEmpty() || storedEntry == shownEntry) return std::nullopt;
    QDate date = QDate::fromString(made.right(8), QStringLiteral("yyyyMMdd"));
    if (!date.isValid()) date = clock::today();
    const QString number = madeReceiptNumber(batchNum, storedEntry, date);
    entries.put(QStringLiteral("IDRMIT"), number);
    entries.update();
    return number;
}

bool reportRenumberedEntry(const QString& shownNumber, const QString& storedNumber)
{
    if (storedNumber == shownNumber) return false;
    ui::MsgBox(QStringLiteral("Entry ") + shownNumber + QStringLiteral(" was saved by another user in the meantime.\r\n") +
                   QStringLiteral("This receipt has been saved as entry ") + storedNumber + QStringLiteral("."),
               ui::style::OKOnly + ui::style::Information, QStringLiteral("Entry Number Changed"));
    return true;
}

QString madeReceiptNumber(const QString& batchNum, const QString& entryNum, const QDate& date)
{
    const auto padded = [](const QString& number, int width) {
        return QStringLiteral("%1").arg(vb::Trim(number).toLongLong(), width, 10, QLatin1Char('0'));
    };
    return padded(batchNum, 4) + QLatin1Char('-') + padded(entryNum, 3) + QLatin1Char('-') +
           date.toString(QStringLiteral("yyyyMMdd"));
}

}  // namespace vq::receipts
