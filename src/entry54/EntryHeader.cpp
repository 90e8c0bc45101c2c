// The entry header: the customer (box, finder, details), the guard that insists on a customer,
// the receipt amount, and the payer, receipt number and reference boxes. What the clerk keys goes
// into the entry (EntryWindow::bindEntryHeader and Wiring54.cpp); the window shows the entry.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/AmountBoxes.h"
#include "core/utilities/TextUtilities.h"
#include "dialogs/DialogHost.h"
#include "dialogs/frmCustInfo.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CustomerFinderSeed.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "receipts/TaxTotal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <utility>

namespace vq::entry54 {

namespace {

constexpr int kReceipt = 0, kPrepayment = 1, kMiscReceipt = 3;

}  // namespace

int frmVQ54::defaultPaymentCode() const
{
    // The company's default code, in whatever case.
    const QString defaultCode = vb::Trim(core::Return_DefaultPaymentCode());
    for (std::size_t i = 0; i < core::g_arrPaymentCodes.size(); ++i)
        if (vb::Trim(core::g_arrPaymentCodes[i].Code.toUpper()) == defaultCode) return static_cast<int>(i);
    return -1;
}

// ---- The customer taken ----------------------------------------------------------------------

void frmVQ54::customerTaken()
{
    receipts::ReceiptEntry& e = entry();
    m_bolCustRequired = false;
    // A misc. receipt takes the customer's tax group; the lines already keyed show their tax at
    // its rates.
    e.customerTaxClasses = {};
    if (transType() == kMiscReceipt) {
        receipts::changeTaxGroup(e, core::Return_CustomerTaxGroup(e.customer.strCustID));
        Update_Undistributed();
    } else {
        Clear_TheGrid();
    }
    Set_GridLook(true);
    kqeOrderByInfo->clear();
    showEntry();
    mnuCustomerDetails->setEnabled(true);
    mnuPopupCustomerDetails->setEnabled(true);
    Enable_DetailControls(true);
    if (transType() == kReceipt) Enable_Mode(true);
    else if (transType() == kPrepayment) listPrePayDocuments();
    keyed();
}

void frmVQ54::Check_CustomerNumber()
{
    if (!m_bolCustRequired) return;
    if (transType() == kMiscReceipt) {
        entry().payer.clear();
        txtPayer->clear();
    } else if (ui::MsgBox(QStringLiteral("A valid customer number is required before you may proceed.\r\n"
                                         "Do you want to use the finder?"),
                          ui::style::YesNo + ui::style::Exclamation,
                          QStringLiteral("Missing Customer Number")) == ui::Answer::Yes) {
        twbFind_click();
    } else {
        // Without a customer what was keyed for one goes.
        ui::Hourglass hourglass;
        m_bolTextChanged = false;
        receipts::ReceiptEntry& e = entry();
        e.payer.clear();
        e.reference.clear();
        e.receiptNumber.clear();
        e.receiptAmount = Decimal();
        if (transType() == kReceipt || transType() == kPrepayment) {
            e.advanceCredits.clear();
            e.applyTo.clear();
            e.taxGroup.clear();
        }
        if (transType() == kReceipt) {
            ctl().clearDocuments();
            kqeOrderByInfo->clear();
            Clear_TheGrid();
            Set_GridLook(false);
        }
        showEntry();
        Enable_DetailControls(false);
        keyed();
    }
    txtCustomer->setFocus();
}

void frmVQ54::twbFind_click()
{
    try {
        ui::Hourglass hourglass;
        const auto seed = entryparts::customerFinderSeed(m_bolFindFromKey, txtCustomer->text(), txtPayer->text());
        m_bolFindFromKey = false;
        // A finder closed without a pick changes nothing.
        // A customer the ERP takes no receipt for is told, and counts as no pick.
        auto picked = core::FindAP_Customer(seed.text, seed.mode, batchCurrency());
        if (picked && !core::Check_ReceiptCustomer(picked->strCustID)) picked.reset();
        if (!picked && (vb::Trim(entry().typedCustomerNumber).isEmpty() || entry().payer.isEmpty())) {
            // Closed without a pick on an entry without its customer: a customer is required.
            entry().typedCustomerNumber.clear();
            entry().payer.clear();
            txtCustomer->clear();
            txtPayer->clear();
            m_bolCustRequired = true;
            twbDetails->setEnabled(false);
            txtCustomer->setFocus();
            keyed();
            return;
        }
        if (!picked || !takeOtherCustomer(picked->strCustID)) return;
        takeCustomer(*picked);
        customerTaken();
        if (transType() == kMiscReceipt) txtPayer->setFocus();
        else kqeAmount->setFocus();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbFind_click"));
    }
}

void frmVQ54::twbDetails_Click()
{
    dialogs::frmCustInfo details(dialogHost());
    if (entry().customer.strCustID.isEmpty()) details.m_bolBlankCustNum = true;
    details.Show();
}

// ---- The customer box ------------------------------------------------------------------------

void frmVQ54::txtCustomer_KeyDown(int& KeyCode, int)
{
    if (KeyCode != controls::key::F5) return;
    m_bolFindFromKey = true;
    twbFind_click();
}

void frmVQ54::txtCustomer_KeyPress(int& KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    else if (KeyAscii == controls::key::Return) txtCustomer_Enter();
}

void frmVQ54::txtCustomer_Enter()
{
    if (!takeTypedCustomer(vb::Trim(txtCustomer->text()))) return;
    m_bolTextChanged = false;
    customerTaken();
    txtCustomer->setFocus();
    m_bolCustomerByReturn = true;
}

void frmVQ54::txtCustomer_Validate(bool&)
{
    const QString typed = vb::Trim(txtCustomer->text());
    // Taken by Return, the customer box is left for the amount, as when leaving it takes it.
    if (std::exchange(m_bolCustomerByReturn, false) && !m_bolTextChanged) {
        kqeAmount->setFocus();
        return;
    }
    if (!m_bolTextChanged) return;
    // Another customer, or none, empties what was keyed for the one before: asked first. A saved
    // entry keeps its own (takeTypedCustomer).
    if (typed.isEmpty() && currentEntryIsNew()) {
        if (!takeOtherCustomer(typed)) return;
        m_bolCustRequired = true;
        receipts::ReceiptEntry& e = entry();
        core::Clear_CustomerInfo(e.customer);
        e.typedCustomerNumber.clear();
        if (transType() == kMiscReceipt) {
            e.payer.clear();
            e.lineCount = 0;
            e.lines.clear();
            receipts::changeTaxGroup(e, QString());
            Clear_TheGrid();
        }
        showEntry();
        keyed();
        return;
    }
    if (!takeTypedCustomer(typed)) return;
    customerTaken();
    kqeAmount->setFocus();
}

// ---- The other header boxes -----------------------------------------------------------------------

void frmVQ54::txtPayer_GotFocus()
{
    if (transType() != kMiscReceipt) Check_CustomerNumber();
    End_GridEdit();
    core::Select_Text(*txtPayer);
}

void frmVQ54::txtPayer_KeyDown(int& KeyCode, int)
{
    if (KeyCode != controls::key::F5 || transType() == kMiscReceipt) return;
    m_bolFindFromKey = true;
    twbFind_click();
}

void frmVQ54::kqeReference_GotFocus()
{
    if (transType() != kMiscReceipt) Check_CustomerNumber();
    End_GridEdit();
    core::Select_Text(*kqeReference);
}

void frmVQ54::txtReceiptNum_GotFocus()
{
    if (transType() != kMiscReceipt) Check_CustomerNumber();
    End_GridEdit();
    core::Select_Text(*txtReceiptNum);
}

// ---- The amount box -----------------------------------------------------------------------------

void frmVQ54::kqeAmount_GotFocus()
{
    if (transType() != kMiscReceipt) Check_CustomerNumber();
    m_dblOldAmount = entry().receiptAmount;
    End_GridEdit();
}

void frmVQ54::kqeAmount_KeyUp(int&, int)
{
    // Documents are looked for with a customer and an amount above zero.
    if (transType() == kReceipt && !entry().customer.strCustID.isEmpty()) {
        const bool amount = entry().receiptAmount > Decimal();
        twbGo->setEnabled(chkMode->isEnabled() && amount);
        mnuPopupSearch->setEnabled(chkMode->isEnabled() && amount);
    }
}

void frmVQ54::kqeAmount_Validate(bool& Cancel)
{
    if (core::refusesUnreadAmount(*kqeAmount)) {
        Cancel = true;
        return;
    }
    const Decimal previous = m_dblOldAmount;
    // The box left: its amount is the entry's, shown formatted.
    if (currentEntryIsNew()) entry().receiptAmount = core::amountIn(*kqeAmount).value_or(Decimal());
    kqeAmount->setText(core::Format_Decimals(entry().receiptAmount, 2));
    m_dblOldAmount = entry().receiptAmount;
    if (transType() == kReceipt && !entry().customer.strCustID.isEmpty() && chkMode->isEnabled()) {
        twbGo->setEnabled(true);
        mnuPopupSearch->setEnabled(true);
    }
    showFigures();
    // Documents are listed and applied for an amount above zero only.
    if (entry().receiptAmount <= Decimal()) {
        twbGo->setEnabled(false);
        mnuPopupSearch->setEnabled(false);
        if (transType() != kMiscReceipt) Set_GridLook(false);
    } else if (!chkMode->isChecked() && !msfgVQ->isHidden()) {
        Set_GridLook(true);
        msfgVQ->grid().setRow(0);
    }
    amountLeft(entry().receiptAmount != previous);
}

}  // namespace vq::entry54
