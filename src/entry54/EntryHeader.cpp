// The entry header: the customer (box, finder, details), the guard that insists on a customer,
// the receipt amount with its remainders, and the payer, receipt number and reference boxes.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/TextUtilities.h"
#include "dialogs/DialogHost.h"
#include "dialogs/frmCustInfo.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CustomerFinderSeed.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "receipts/General.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

namespace {

constexpr int kReceipt = 0, kPrepayment = 1, kUnappliedCash = 2, kMiscReceipt = 3;

// The tax group of a Misc. Receipt's customer and its authorities.
void loadCustomerTaxGroup(frmVQ54& w)
{
    receipts::ReceiptEntry& e = w.entry();
    w.kqeTaxGroup->setText(vb::Trim(core::Return_CustomerTaxGroup(e.customer.strCustID)));
    core::Get_TaxAuthorities(vb::Trim(w.kqeTaxGroup->text()), e.taxAuthorities, e.taxAuthorityCount);
}

}  // namespace

// ---- The window's part of the entry header ----------------------------------------------------

void frmVQ54::clearEntryExtras()
{
    kqePostDate->setText(Display_Date(clock::today()));
    Show_CustomerAmount();
    lblAdvCredit->setText(QStringLiteral("0.00"));
    for (QLabel* l : {lblAmtCurr[2], lblDocNum}) l->clear();
    lblAmtCurr[2]->hide();
    for (controls::EditBox* box : {kqeInvoiceNum, kqeTaxGroup, kqeReference}) box->clear();
}

int frmVQ54::defaultPaymentCode() const
{
    // The company's default code, in whatever case.
    const QString defaultCode = vb::Trim(core::Return_DefaultPaymentCode());
    for (std::size_t i = 0; i < core::g_arrPaymentCodes.size(); ++i)
        if (vb::Trim(core::g_arrPaymentCodes[i].Code.toUpper()) == defaultCode) return static_cast<int>(i);
    return -1;
}

void frmVQ54::showUnappliedCashDocument(const QString& number) { lblDocNum->setText(number + QStringLiteral(" ")); }

// ---- The current customer on screen --------------------------------------------------------

void frmVQ54::Show_SelectedCustomer()
{
    if (entry().customer.strCustID.isEmpty()) {
        twbDetails->setEnabled(false);
        return;
    }
    txtCustomer->setText(entry().customer.strCustID);
    m_bolCustRequired = false;
    txtPayer->setText(entry().customer.strCustName);
    mnuCustomerDetails->setEnabled(true);
    mnuPopupCustomerDetails->setEnabled(true);
    lblAmtCurr[2]->setText(QStringLiteral(" ") + entry().customer.strCustCurrency);
    const bool otherCurrency = entry().customer.strCustCurrency != batchCurrency() && m_intTransType == kReceipt && multicurrency();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustUnappl, lblCustUnapplied, lblAmtCurr[2]}) w->setVisible(otherCurrency);
    Enable_DetailControls(true);
    kqeAmount->setFocus();
    Set_GridLook(true);
    kqeAmount->setText(QStringLiteral("0.00"));
    // The amount starts afresh: the remainders are worked out from nothing, not from the amount
    // the box held when it took the focus above.
    m_dblOldAmount = Decimal();
    lblAdvCredit->setText(QStringLiteral("0.00"));
    kqeOrderByInfo->clear();
    for (QLabel* l : {lblUnapplied, lblCustUnapplied, lblDistribution, lblTotTax}) l->clear();
    kqeTaxGroup->clear();
    Show_CustomerAmount();
}

void frmVQ54::Show_CustomerAmount(const std::optional<Decimal>& stored)
{
    const receipts::ReceiptEntry& e = entry();
    const bool converts = multicurrency() && !e.customer.strCustID.isEmpty() && e.customer.strCustCurrency != batchCurrency();
    std::optional<Decimal> amount = stored;
    if (!amount && converts && !e.customer.sngExchangeRate.isZero()) amount = e.amountInCustomerCurrency(true);
    const bool shows = converts && amount.has_value();
    lblCustAmt->setText(shows ? core::Format_Decimals(*amount, 2) : QString());
    lblAmtCurr[3]->setText(shows ? QStringLiteral(" ") + e.customer.strCustCurrency : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustAmount, lblCustAmt, lblAmtCurr[3]}) w->setEnabled(shows);
}

void frmVQ54::Check_CustomerNumber()
{
    if (!m_bolCustRequired) return;
    if (m_intTransType == kMiscReceipt) {
        txtPayer->clear();
    } else if (ui::MsgBox(QStringLiteral("A valid customer number is required before you may proceed.\r\n"
                                         "Do you want to use the finder?"),
                          ui::style::YesNo + ui::style::Exclamation,
                          QStringLiteral("Missing Customer Number")) == ui::Answer::Yes) {
        twbFind_click();
    } else {
        ui::Hourglass hourglass;
        m_bolTextChanged = false;
        for (controls::EditBox* box : {txtPayer, kqeReference, txtReceiptNum}) box->clear();
        kqeAmount->setText(QStringLiteral("0.00"));
        if (m_intTransType == kReceipt || m_intTransType == kPrepayment) {
            lblAdvCredit->setText(QStringLiteral("0.00"));
            for (QLabel* l : {lblAmtCurr[2], lblDocNum}) l->clear();
            kqeTaxGroup->clear();
        }
        if (m_intTransType == kReceipt) {
            lblUnapplied->clear();
            kqeOrderByInfo->clear();
            Clear_TheGrid();
            Set_GridLook(false);
        }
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
        if (!picked && (txtCustomer->text().isEmpty() || txtPayer->text().isEmpty())) {
            // Closed without a pick on an entry without its customer: a customer is required.
            txtCustomer->clear();
            txtPayer->clear();
            m_bolCustRequired = true;
            twbDetails->setEnabled(false);
            txtCustomer->setFocus();
            keyed();
            return;
        }
        if (!picked || !takeOtherCustomer(picked->strCustID)) return;
        entry().customer = *picked;
        Set_GridLook(true);
        Clear_TheGrid();
        Show_SelectedCustomer();
        switch (m_intTransType) {
        case kReceipt: Enable_Mode(true); break;
        case kPrepayment: listPrePayDocuments(); break;
        case kMiscReceipt: {
            // A misc. receipt takes the customer's tax group; the lines already keyed show their
            // tax at its rates.
            loadCustomerTaxGroup(*this);
            if (entry().lineCount > 0) {
                Decimal total;
                const controls::FlexGridModel& grid = msfgVQ->grid();
                for (int n = 1; n <= entry().lineCount && n < grid.Rows(); ++n) {
                    QString cell = grid.TextMatrix(n, 5);
                    const Decimal amount = core::Return_Amount(cell);
                    for (int k = 1; k <= entry().taxAuthorityCount; ++k) {
                        const Decimal rate = core::Return_TaxRate(entry().taxAuthorities[k]);
                        total = (rate.multiply(amount, 10, Rounding::HalfAwayFromZero) + total)
                                    .rounded(2, Rounding::HalfAwayFromZero);
                    }
                }
                lblTotTax->setText(total.toFixed(2));
            }
            txtPayer->setFocus();
            break;
        }
        default: break;
        }
        keyed();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbFind_click"));
    }
}

void frmVQ54::twbDetails_Click()
{
    dialogs::frmCustInfo details(dialogHost());
    if (vb::Trim(txtCustomer->text()).isEmpty()) details.m_bolBlankCustNum = true;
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
    Show_SelectedCustomer();
    Set_GridLook(true);
    if (m_intTransType == kMiscReceipt) loadCustomerTaxGroup(*this);
    txtCustomer->setFocus();
    Enable_Mode(true);
    keyed();
}

void frmVQ54::txtCustomer_Validate(bool&)
{
    const QString typed = vb::Trim(txtCustomer->text());
    if (!m_bolTextChanged) return;
    // Another customer, or none, empties what was keyed for the one before: asked first.
    if (typed.isEmpty()) {
        if (!takeOtherCustomer(typed)) return;
        m_bolCustRequired = true;
        core::Clear_CustomerInfo(entry().customer);
        if (m_intTransType == kMiscReceipt) {
            txtPayer->clear();
            kqeTaxGroup->clear();
            lblTotTax->setText(QStringLiteral("0.00"));
            Clear_TheGrid();
            entry().lineCount = 0;
            entry().lines.clear();
            Update_Undistributed();
        }
        keyed();
        return;
    }
    if (!takeTypedCustomer(typed)) return;
    Show_SelectedCustomer();
    // The amount starts at nothing again: nothing is applied, claimed or distributed.
    Forget_Applications();
    m_bolCustRequired = false;
    Set_GridLook(true);
    Clear_TheGrid();
    entry().lineCount = 0;
    entry().lines.clear();
    entry().advanceCredits.clear();
    switch (m_intTransType) {
    case kReceipt:
        if (vb::Val(kqeAmount->text()) > Decimal(0)) {
            twbGo->setEnabled(true);
            mnuPopupSearch->setEnabled(true);
        }
        Enable_Mode(true);
        for (QWidget* w : std::initializer_list<QWidget*>{chkMode, chkApply, lblDocType, cboDocType, lblOrderBy, cboOrderBy,
                                                          lblOrderByInfo, kqeOrderByInfo, twbOrderByInfo})
            w->setEnabled(true);
        break;
    case kPrepayment: listPrePayDocuments(); break;
    case kMiscReceipt:
        loadCustomerTaxGroup(*this);
        lblDistribution->setText(QStringLiteral("0.00"));
        lblTotTax->setText(QStringLiteral("0.00"));
        break;
    default: break;
    }
    keyed();
}

// ---- The other header boxes -----------------------------------------------------------------------

void frmVQ54::txtPayer_GotFocus()
{
    if (m_intTransType != kMiscReceipt) Check_CustomerNumber();
    End_GridEdit();
    core::Select_Text(*txtPayer);
}

void frmVQ54::txtPayer_KeyDown(int& KeyCode, int)
{
    if (KeyCode != controls::key::F5 || m_intTransType == kMiscReceipt) return;
    m_bolFindFromKey = true;
    twbFind_click();
}

void frmVQ54::kqeReference_GotFocus()
{
    if (m_intTransType != kMiscReceipt) Check_CustomerNumber();
    End_GridEdit();
    core::Select_Text(*kqeReference);
}

void frmVQ54::txtReceiptNum_GotFocus()
{
    if (m_intTransType != kMiscReceipt) Check_CustomerNumber();
    End_GridEdit();
    core::Select_Text(*txtReceiptNum);
}

// ---- The amount box -----------------------------------------------------------------------------

void frmVQ54::kqeAmount_GotFocus()
{
    if (m_intTransType != kMiscReceipt) Check_CustomerNumber();
    QString amount = kqeAmount->text();
    m_dblOldAmount = core::Return_Amount(amount);
    End_GridEdit();
}

void frmVQ54::kqeAmount_KeyUp(int&, int)
{
    // Documents are looked for with a customer and an amount above zero.
    if (m_intTransType == kReceipt && !vb::Trim(txtCustomer->text()).isEmpty()) {
        const bool amount = receipts::parseAmount(kqeAmount->text()).value_or(Decimal()) > Decimal();
        twbGo->setEnabled(chkMode->isEnabled() && amount);
        mnuPopupSearch->setEnabled(chkMode->isEnabled() && amount);
    }
}

void frmVQ54::kqeAmount_Validate(bool&)
{
    const Decimal previous = m_dblOldAmount;
    entryRecord();
    switch (m_intTransType) {
    case kReceipt:
        showUnapplied();
        if (!entry().customer.strCustID.isEmpty() && chkMode->isEnabled()) {
            twbGo->setEnabled(true);
            mnuPopupSearch->setEnabled(true);
        }
        break;
    case kMiscReceipt: lblDistribution->setText(core::Format_Decimals(ctl().undistributed(), 2)); break;
    default: break;
    }
    kqeAmount->setText(core::Format_Decimals(entry().receiptAmount, 2));
    m_dblOldAmount = entry().receiptAmount;
    Show_CustomerAmount();
    // Documents are listed and applied for an amount above zero only.
    if (entry().receiptAmount <= Decimal()) {
        twbGo->setEnabled(false);
        mnuPopupSearch->setEnabled(false);
        if (m_intTransType != kMiscReceipt) Set_GridLook(false);
    } else if (!chkMode->isChecked() && !msfgVQ->isHidden()) {
        Set_GridLook(true);
        msfgVQ->grid().setRow(0);
    }
    amountLeft(entry().receiptAmount != previous);
}

}  // namespace vq::entry54
