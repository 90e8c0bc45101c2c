#include "receipts/PostingFrame.h"
#include "receipts/General.h"

#include "receipts/EntryNumber.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

namespace vq::receipts {

void reportMissingBatch(const QString& batchNum, const QString& notSaved)
{
    ui::MsgBox(QStringLiteral("Batch ") + batchNum
                   + QStringLiteral(" cannot be found. It may have been posted or deleted.\r\n") + notSaved,
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Batch Not Found"));
}

void takeErpReceiptNumber(xapi::View& entries, PostingResult& result)
{
    if (erpNumbersReceipts()) result.receiptNumber = vb::Trim(entries.get(QStringLiteral("IDRMIT")).toString());
}

void followStoredEntry(xapi::View& entries, const ReceiptEntry& entry, PostingResult& result)
{
    if (!entry.receiptNumberMade || erpNumbersReceipts()) return;
    if (const auto number = followStoredEntryNumber(entries, entry.batchNumber, entry.entryNumber, result.entryNumber,
                                                    entry.receiptNumber))
        result.receiptNumber = *number;
}

void finishEntry(ReceiptViews& v, const ReceiptEntry& entry, PostingResult& result)
{
    result.entryNumber = storedEntryNumber(*v.entries, result.entryNumber);
    followStoredEntry(*v.entries, entry, result);
    takeErpReceiptNumber(*v.entries, result);
    v.batches->put(QStringLiteral("CNTLASTITM"), result.entryNumber);
    v.batches->update();
}

QDate dateIn(const QString& boxText) { return vb::CDate(boxText); }

QString chosenPaymentCode(const std::optional<QString>& cboPayType)
{
    if (!cboPayType) throw VbError::standard(err::SubscriptOutOfRange);
    return *cboPayType;
}

bool convertsCurrency(const ReceiptEntry& entry)
{
    return core::erp::session().company().multicurrency && entry.customer.strCustCurrency != entry.batchCurrency;
}

Decimal inBatchCurrency(const Decimal& customerAmount, const ReceiptEntry& entry)
{
    return customerAmount.multiply(entry.customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

QString customerAmount(const Decimal& amount, const ReceiptEntry& entry)
{
    if (!convertsCurrency(entry)) return core::Format_Decimals(amount, 2);
    return core::Format_Decimals(amount.divide(entry.customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero), 2);
}

void putReceiptCurrency(xapi::View& header, const ReceiptEntry& entry)
{
    if (convertsCurrency(entry)) {
        header.put(QStringLiteral("RATEEXCHTC"), entry.customer.sngExchangeRate);
        header.put(QStringLiteral("AMTRMITTC"), customerAmount(entry.receiptAmount, entry));
    } else {
        header.put(QStringLiteral("AMTRMITTC"), entry.receiptAmount);
    }
}

void putPeriodOrPostingDate(xapi::View& header, const ReceiptEntry& entry)
{
    if (core::g_strARVersion == QStringLiteral("54A")) {
        header.put(QStringLiteral("FISCPER"), vb::Trim(entry.fiscalPeriod));
        header.put(QStringLiteral("FISCYR"), vb::Trim(entry.fiscalYear));
    } else if (core::g_strARVersion == QStringLiteral("55A")) {
        header.put(QStringLiteral("DATEBUS"), dateIn(entry.postingDate));
    }
}

}  // namespace vq::receipts
