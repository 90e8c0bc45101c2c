#include "receipts/PostingFrame.h"
#include "receipts/General.h"

#include "receipts/EntryNumber.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

namespace vq::receipts {

void reportMissingBatch(const QString& notSaved)
{
    ui::MsgBox(QStringLiteral("Batch ") + core::g_strBatchNum
                   + QStringLiteral(" cannot be found. It may have been posted or deleted.\r\n") + notSaved,
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Batch Not Found"));
}

void showErpReceiptNumber(xapi::View& entries, EntryWindowControls& window)
{
    if (erpNumbersReceipts()) window.txtReceiptNum().setText(vb::Trim(entries.get(QStringLiteral("IDRMIT")).toString()));
}

void finishEntry(ReceiptViews& v, EntryWindowControls& window)
{
    takeStoredEntryNumber(*v.entries);
    showErpReceiptNumber(*v.entries, window);
    v.batches->put(QStringLiteral("CNTLASTITM"), core::g_strEntryNum);
    v.batches->update();
}

QDate dateIn(const QLineEdit& box) { return vb::CDate(box.text()); }

QString chosenPaymentCode(const QComboBox& cboPayType)
{
    const int index = cboPayType.currentIndex();
    if (index < 0 || index >= static_cast<int>(core::g_arrPaymentCodes.size()))
        throw VbError::standard(err::SubscriptOutOfRange);
    return core::g_arrPaymentCodes[static_cast<std::size_t>(index)].Code;
}

bool convertsCurrency(const QString& batchCurrency)
{
    return core::erp::session().company().multicurrency && core::g_strCustCurrency != batchCurrency;
}

Decimal inBatchCurrency(const Decimal& customerAmount)
{
    return customerAmount.multiply(core::g_sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

Decimal receiptInCustomerCurrency()
{
    return core::g_dblReceiptAmount.divide(core::g_sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

QString customerAmount(const Decimal& amount, const QString& batchCurrency)
{
    if (!convertsCurrency(batchCurrency)) return core::Format_Decimals(amount, 2);
    return core::Format_Decimals(amount.divide(core::g_sngExchangeRate, 2, Rounding::HalfAwayFromZero), 2);
}

void putReceiptCurrency(xapi::View& header, const QString& batchCurrency)
{
    if (convertsCurrency(batchCurrency)) {
        header.put(QStringLiteral("RATEEXCHTC"), core::g_sngExchangeRate);
        header.put(QStringLiteral("AMTRMITTC"), customerAmount(core::g_dblReceiptAmount, batchCurrency));
    } else {
        header.put(QStringLiteral("AMTRMITTC"), core::g_dblReceiptAmount);
    }
}

void putPeriodOrPostingDate(xapi::View& header, frmVQ54Controls& window)
{
    if (core::g_strARVersion == QStringLiteral("54A")) {
        header.put(QStringLiteral("FISCPER"), vb::Trim(window.cboPeriod().currentText()));
        header.put(QStringLiteral("FISCYR"), vb::Trim(window.cboYear().currentText()));
    } else if (core::g_strARVersion == QStringLiteral("55A")) {
        header.put(QStringLiteral("DATEBUS"), dateIn(window.kqePostDate()));
    }
}

}  // namespace vq::receipts
