/*
 * Works out the numbers a receipt save stores and tells the clerk when the entry number changed.
 * The entry number is the one shown unless the batch already holds it; then it is the number the
 * entry view proposes. The receipt number is built by madeReceiptNumber from batch, entry and
 * date, and gets "-2", "-3" and so on while another receipt of the batch holds it.
 * entryNumberToStoreUnder and receiptNumberToStore query the views, so they run inside the save's
 * unit of work.
 */
#include "receipts/EntryNumber.h"

#include "core/lookups/ErpAccess.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/FilterText.h"
#include "platform/xapi/View.h"

namespace vq::receipts {

QString storedEntryNumber(xapi::View& entries, const QString& number)
{
    const QString stored = vb::Trim(entries.get(QStringLiteral("CNTITEM")).toString());
    // A blank CNTITEM or "0" counts as no stored number, so the caller's number is answered
    // instead.
    return !stored.isEmpty() && stored != QStringLiteral("0") ? stored : number;
}

QString entryNumberToStoreUnder(xapi::View& entries, const QString& shownNumber)
{
    entries.init();  // proposes the batch's next free number
    // Read before the put below, because putting the shown number replaces CNTITEM in the view.
    const QString next = vb::Trim(entries.get(QStringLiteral("CNTITEM")).toString());
    const QString shown = vb::Trim(shownNumber);
    // A blank, non-numeric (toLongLong gives 0) or non-positive shown number takes the proposed
    // one; for example "abc" gives 0, so `next` is answered.
    if (shown.isEmpty() || shown.toLongLong() <= 0) return next;
    entries.put(QStringLiteral("CNTITEM"), shown);
    // exists() looks the view up under the shown number; a hit means another entry already holds
    // it, so the proposed number is used.
    return entries.exists() ? next : shown;
}

QString receiptNumberToStore(const QString& batchNum, const QString& entryNum, const QString& madeNumber)
{
    // The date is read from the last eight characters of the earlier made number.
    QDate date = QDate::fromString(vb::Trim(madeNumber).right(8), QStringLiteral("yyyyMMdd"));
    // A number with no valid trailing date, such as one a clerk typed, falls back to today.
    if (!date.isValid()) date = clock::today();
    const QString made = madeReceiptNumber(batchNum, entryNum, date);
    auto entries = core::erp::openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    // Browses AR0042 for a receipt of this batch with exactly this number; true when one is
    // fetched.
    const auto held = [&](const QString& number) {
        entries->browse(xapi::FilterText::condition(QStringLiteral("CNTBTCH"), QStringLiteral("="), batchNum)
                            + QStringLiteral(" AND ")
                            + xapi::FilterText::condition(QStringLiteral("IDRMIT"), QStringLiteral("="), number),
                        true);
        return entries->fetch();
    };
    QString number = made;
    // Each suffix is appended to the plain made number, not to the previous try: made, made-2,
    // made-3 and so on.
    for (int n = 2; held(number); ++n) number = made + QLatin1Char('-') + QString::number(n);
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
    // Trims the text, converts it to an integer and zero-pads it to `width`; longer numbers stay
    // whole. Text that does not convert becomes 0, so batch "x" gives "0000", and batch "12" with
    // entry "3" gives "0012-003-".
    const auto padded = [](const QString& number, int width) {
        return QStringLiteral("%1").arg(vb::Trim(number).toLongLong(), width, 10, QLatin1Char('0'));
    };
    return padded(batchNum, 4) + QLatin1Char('-') + padded(entryNum, 3) + QLatin1Char('-') +
           date.toString(QStringLiteral("yyyyMMdd"));
}

}  // namespace vq::receipts
