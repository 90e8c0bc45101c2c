// The window's own controls of the entry part, shown from the entry: the name beside the
// customer's number (its payer), the prepayment's document, and the document number the ERP gave
// a saved prepayment or unapplied cash.

#include "entry/frmVQ.h"

#include <QLabel>

namespace vq::entry {

void frmVQ::showEntryExtras()
{
    const receipts::ReceiptEntry& e = entry();
    ui.txtCustomerName->setText(e.payer);
    ui.txtPrePay->setText(e.applyTo);
    const QString document = e.documentNumber.isEmpty() ? QString() : QStringLiteral(" ") + e.documentNumber;
    ui.lblPrePayDocNo->setText(document);
    ui.lblUnapCashDocNo->setText(document);
}

}  // namespace vq::entry
