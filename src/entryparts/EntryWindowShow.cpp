// Showing the entry: every control of the entry part written from the entry the controller holds,
// and the figures worked out from it. Nothing shown here is read back.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/ProgramExit.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace vq::entryparts {

namespace {

QString money(const Decimal& amount) { return core::Format_Decimals(amount, 2); }

// Selects the list item that reads `item` (trimmed texts compared); a fiscal year the list lacks
// is added in its sorted place first. Nothing for an empty item.
void selectListed(QComboBox& list, const QString& item, bool addMissing)
{
    const QString wanted = vb::Trim(item);
    if (wanted.isEmpty()) return;
    int index = -1;
    for (int i = 0; i < list.count() && index < 0; ++i)
        if (vb::Trim(list.itemText(i)) == wanted) index = i;
    if (index < 0 && addMissing) {
        index = 0;
        while (index < list.count() && QString::compare(list.itemText(index), wanted, Qt::CaseInsensitive) < 0) ++index;
        list.insertItem(index, wanted);
    }
    if (index >= 0) list.setCurrentIndex(index);
}

}  // namespace

void EntryWindow::showEntry()
{
    const receipts::ReceiptEntry& e = entry();
    EntryHeaderControls& h = entryRow();
    h.txtEntDesc->setText(e.description);
    h.kqeEnDate->setText(Display_Date(e.entryDate));
    selectListed(*h.cboYear, e.fiscalYear, true);
    selectListed(*h.cboPeriod, e.fiscalPeriod, false);
    h.cboPayType->setCurrentIndex(receipts::paymentCodeIndex(e.paymentCode));
    h.txtCustomer->setText(e.customer.strCustID.isEmpty() ? e.typedCustomerNumber : e.customer.strCustID);
    h.txtPayer->setText(e.payer);
    h.txtReceiptNum->setText(e.receiptNumber);
    h.kqeAmount->setText(money(e.receiptAmount));
    showFigures();
    showEntryExtras();
    showCommands();
}

void EntryWindow::showFigures()
{
    const receipts::ReceiptEntry& e = entry();
    EntryHeaderControls& h = entryRow();
    const bool receipt = transType() == Receipt;
    // A rate of 0 leaves the converted figures unknown: they stay as they were. With nothing
    // applied, what is left unapplied is the whole amount received, whatever the rate.
    const bool known = e.conversionKnown();
    if (receipt && known) h.lblUnapplied->setText(money(e.unapplied()));
    else if (receipt && e.appliedTotal().isZero()) h.lblUnapplied->setText(money(e.receiptAmount));
    if (transType() == MiscReceipt) h.lblDistribution->setText(money(e.undistributed()));
    // A receipt converted into the customer's currency shows what is left in that currency too,
    // with the currency beside it.
    const bool customerShare = receipt && e.convertsCurrency();
    for (QWidget* w : std::initializer_list<QWidget*>{h.lblCustUnappl, h.lblCustUnapplied, h.lblCustUnappliedCurrency})
        w->setVisible(customerShare);
    if (customerShare) {
        h.lblCustUnappl->setText(QStringLiteral("Customer Unapplied"));
        h.lblCustUnappliedCurrency->setText(QStringLiteral(" ") + e.customer.strCustCurrency);
        if (known) h.lblCustUnapplied->setText(money(e.unappliedInCustomerCurrency()));
    }
    showFigureExtras();
}

void EntryWindow::showEmptied()
{
    const bool wasBusy = m_bolBusy;
    m_bolBusy = true;
    m_bolAmountTold = false;
    Hide_FloatEdit();
    Clear_TheGrid();
    m_bolBusy = wasBusy;
    if (ui::programEnding()) return;
    for (QLabel* l : {entryRow().lblUnapplied, entryRow().lblCustUnapplied, entryRow().lblDistribution}) l->clear();
    docs().kqeFloat->clear();
    showEntry();
}

}  // namespace vq::entryparts
