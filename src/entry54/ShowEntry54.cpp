// What this window shows of the entry beyond the controls both windows have: the posting date,
// reference, tax group or Apply To, invoice and document numbers, and its figures (the amount in
// the customer's currency, the advance credit claimed, the total tax); the layout of a saved
// entry; and the posting procedure of each type.

#include "entry54/frmVQ54.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/General.h"

#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

void frmVQ54::showEntryExtras()
{
    const receipts::ReceiptEntry& e = entry();
    kqePostDate->setText(Display_Date(e.postingDate));
    kqeReference->setText(e.reference);
    // The box serves a Misc. Receipt's tax group and a Prepayment's Apply To.
    kqeTaxGroup->setText(transType() == Prepayment ? e.applyTo : e.taxGroup);
    kqeInvoiceNum->setText(e.invoiceNumber);
    lblDocNum->setText(e.documentNumber);
}

void frmVQ54::showFigureExtras()
{
    const receipts::ReceiptEntry& e = entry();
    // Customer Amount: the amount in the customer's currency (as the ERP holds a saved entry's,
    // or converted at the customer's rate) when the customer pays in another currency than the
    // batch's; otherwise the box is empty and greyed, no amount to fill.
    std::optional<Decimal> amount;
    if (e.convertsCurrency() && e.conversionKnown())
        amount = e.amountInCustomerCurrency();
    lblCustAmt->setText(amount ? core::Format_Decimals(*amount, 2) : QString());
    lblAmtCurr[3]->setText(amount ? QStringLiteral(" ") + e.customer.strCustCurrency : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustAmount, lblCustAmt, lblAmtCurr[3]}) w->setEnabled(amount.has_value());
    // The rate of a receipt converted into the customer's currency, with the date it is dated;
    // or that there is none.
    lblRate->setVisible(e.convertsCurrency());
    lblRate->setText(!e.convertsCurrency() ? QString()
                     : e.customer.sngExchangeRate.sign() > 0
                         ? QStringLiteral("Rate %1 of %2").arg(e.customer.sngExchangeRate.format(7),
                                                              vb::ShortDate(e.customer.rateDate))
                         : QStringLiteral("No exchange rate from %1").arg(e.customer.strCustCurrency));
    lblAdvCredit->setText(core::Format_Decimals(e.advanceCreditTotal(), 2));
    // The total tax as every amount of the window shows it.
    lblTotTax->setText(core::Format_Decimals(e.taxTotal(), 2));
}

void frmVQ54::layOutSavedEntry()
{
    // A saved receipt shows its documents in the layout of keyed documents.
    if (transType() == Receipt) chkMode->setChecked(false);
}

receipts::PostingResult frmVQ54::postEntry(const receipts::ReceiptEntry& e)
{
    const receipts::PostingContext context{core::g_strARVersion, m_strDB};
    switch (transType()) {
    case Receipt: return receipts::PostReceipts54(e, context);
    case Prepayment: return receipts::Post_PrePay54(e, context);
    case UnappliedCash: return receipts::Post_UnappliedCash54(e, context);
    case MiscReceipt: return receipts::Post_MiscReceipts54(e, context);
    default: return {};
    }
}

}  // namespace vq::entry54
