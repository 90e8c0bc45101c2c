// The entry header: the customer (typed or found) or the payer, the amount, the receipt number
// and the prepayment's document, written into the entry as the clerk types; and the Go and
// Invoice Search commands as the fields fill.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "dialogs/frmCustInfo.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/CustomerFinderSeed.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {



}  // namespace

// ---- Customer ------------------------------------------------------------------------------

void frmVQ::Show_SelectedCustomer()
{
    if (entry().customer.strCustID.isEmpty()) return;
    ui.txtCustomer->setText(entry().customer.strCustID);
    ui.txtCustomerName->setText(entry().customer.strCustName);
    ui.txtPayer->setText(entry().customer.strCustName);
    enableCustomerDetails(true);
    ui.lblAmtCurr[2]->setText(QStringLiteral(" ") + entry().customer.strCustCurrency);
    const bool shown = customerCurrencyDiffers() && m_intTransType == Receipt && multicurrency();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.lblCustUnappl, ui.lblCustUnapplied, ui.lblAmtCurr[2]})
        w->setVisible(shown);
    if (isVisible()) ui.kqeAmount->setFocus();
}

void frmVQ::txtCustomer_KeyPress(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
    if (keyAscii == controls::key::Return) {
        if (!takeTypedCustomer(vb::Trim(ui.txtCustomer->text()))) return;
        Show_SelectedCustomer();
        keyed();
    }
}

void frmVQ::txtCustomer_Validate(bool&)
{
    const QString number = vb::Trim(ui.txtCustomer->text());
    if (number.isEmpty() || !m_bolTextChanged) return;
    if (!takeTypedCustomer(number)) return;
    Show_SelectedCustomer();
    Clear_TheGrid();
    if (m_intTransType == Receipt) {
        if (entry().receiptAmount > Decimal()) enableGo(true);
    } else if (m_intTransType == Prepayment) {
        listPrePayDocuments();
    }
    keyed();
}

void frmVQ::twbFind_click()
{
    try {
        ui::Hourglass busy;
        const auto seed =
            entryparts::customerFinderSeed(m_bolFindFromKey, ui.txtCustomer->text(), ui.txtCustomerName->text());
        m_bolFindFromKey = false;
        // A finder closed without a pick changes nothing.
        // A customer the ERP takes no receipt for is told, and counts as no pick.
        auto picked = core::FindAP_Customer(seed.text, seed.mode, batchCurrency());
        if (picked && !core::Check_ReceiptCustomer(picked->strCustID)) picked.reset();
        if (!picked || !takeOtherCustomer(picked->strCustID)) return;
        entry().customer = *picked;
        Clear_TheGrid();
        // A receipt with its amount keyed may look for documents at once.
        Show_SelectedCustomer();
        if (m_intTransType == Receipt && entry().receiptAmount > Decimal()) enableGo(true);
        else if (m_intTransType == Prepayment) listPrePayDocuments();
        keyed();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("twbFind_click"));
    }
}

void frmVQ::twbDetails_Click()
{
    dialogs::frmCustInfo dialog(detailsHost_);
    dialog.Show();
}

void frmVQ::mnuCustomerDetails_Click() { twbDetails_Click(); }

// ---- Amount --------------------------------------------------------------------------------

void frmVQ::kqeAmount_GotFocus()
{
    m_dblPrevAmount = receipts::parseAmount(ui.kqeAmount->text()).value_or(Decimal());
    End_GridEdit();
}

void frmVQ::kqeAmount_KeyUp()
{
    // Documents are looked for with a customer and an amount above zero.
    const bool customer = !vb::Trim(ui.txtCustomer->text()).isEmpty();
    const bool amount = receipts::parseAmount(ui.kqeAmount->text()).value_or(Decimal()) > Decimal();
    if (m_intTransType == Receipt) enableGo(customer && amount);
}

void frmVQ::kqeAmount_Validate(bool&)
{
    const Decimal previous = m_dblPrevAmount;
    entryRecord();
    switch (m_intTransType) {
    case Receipt: {
        // Receipt Unapplied, and the customer's share of it in the customer's currency.
        if (!ctl().convertsCurrency() || entry().customer.sngExchangeRate > Decimal()) showUnapplied();
        if (!entry().customer.strCustID.isEmpty()) enableGo(true);
        break;
    }
    case MiscReceipt: ui.lblDistribution->setText(core::Format_Decimals(ctl().undistributed(), 2)); break;
    default: break;
    }
    ui.kqeAmount->setText(core::Format_Decimals(entry().receiptAmount, 2));
    m_dblPrevAmount = entry().receiptAmount;
    // Documents are listed and applied for an amount above zero only.
    if (entry().receiptAmount > Decimal()) {
        if (!ui.msfgVQ->isHidden()) {
            ui.msfgVQ->setEnabled(true);
            ui.msfgVQ->grid().setRow(0);
        }
    } else {
        enableGo(false);
        ui.msfgVQ->setEnabled(false);
    }
    amountLeft(entry().receiptAmount != previous);
}

// ---- Receipt number and prepayment document --------------------------------------------------

void frmVQ::txtReceiptNum_GotFocus()
{
    End_GridEdit();
    core::Select_Text(*ui.txtReceiptNum);
}

void frmVQ::connectEntryHeader()
{
    using controls::ArrowButton;
    using controls::EditBox;
    const auto selectsOnFocus = [this](EditBox* box) {
        connect(box, &EditBox::GotFocus, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_GotFocus"), [this, box] {
            End_GridEdit();
            core::Select_Text(*box);
        }));
    };
    selectsOnFocus(ui.txtCustomerName);
    selectsOnFocus(ui.txtPayer);
    selectsOnFocus(ui.txtEntDesc);

    connect(ui.txtCustomer, &EditBox::Change, this,
            guardedSlot(this, QStringLiteral("txtCustomer_Change"), [this] { m_bolTextChanged = true; }));
    connect(ui.txtCustomer, &EditBox::GotFocus, this, guardedSlot(this, QStringLiteral("txtCustomer_GotFocus"), [this] {
        End_GridEdit();
        core::Select_Text(*ui.txtCustomer);
        m_bolTextChanged = false;
    }));
    connect(ui.txtCustomer, &EditBox::KeyPress, this,
            guarded(this, "txtCustomer_KeyPress", &frmVQ::txtCustomer_KeyPress));
    const auto findFromKey = [this](int& keyCode, int) {
        if (keyCode != controls::key::F5) return;
        m_bolFindFromKey = true;
        twbFind_click();
    };
    connect(ui.txtCustomer, &EditBox::KeyDown, this,
            guardedSlot(this, QStringLiteral("txtCustomer_KeyDown"), findFromKey));
    connect(ui.txtCustomerName, &EditBox::KeyDown, this,
            guardedSlot(this, QStringLiteral("txtCustomerName_KeyDown"), findFromKey));
    focus_->watch(ui.txtCustomer);
    connect(ui.txtCustomer, &EditBox::Validate, this,
            guarded(this, "txtCustomer_Validate", &frmVQ::txtCustomer_Validate));

    connect(ui.twbFind, &ArrowButton::Click, this, guarded(this, "twbFind_click", &frmVQ::twbFind_click));
    connect(ui.twbFind, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.twbDetails, &ArrowButton::Click, this, guarded(this, "twbDetails_Click", &frmVQ::twbDetails_Click));
    connect(ui.twbDetails, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));

    connect(ui.kqeAmount, &EditBox::GotFocus, this, guarded(this, "kqeAmount_GotFocus", &frmVQ::kqeAmount_GotFocus));
    connect(ui.kqeAmount, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("kqeAmount_KeyUp"), [this](int&, int) { kqeAmount_KeyUp(); }));
    focus_->watch(ui.kqeAmount);
    connect(ui.kqeAmount, &EditBox::Validate, this, guarded(this, "kqeAmount_Validate", &frmVQ::kqeAmount_Validate));

    connect(ui.kqeEnDate, &EditBox::Change, this,
            guardedSlot(this, QStringLiteral("kqeEnDate_Change"), [this] { m_bolTextChanged = true; }));
    connect(ui.kqeEnDate, &EditBox::GotFocus, this, guardedSlot(this, QStringLiteral("kqeEnDate_GotFocus"), [this] {
        End_GridEdit();
        core::Select_Text(*ui.kqeEnDate);
        m_bolTextChanged = false;
    }));
    connect(ui.kqeEnDate, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("kqeEnDate_KeyPress"), [this](int& keyAscii) {
        if (keyAscii == 't') twbEnDate_Click();
    }));
    focus_->watch(ui.kqeEnDate);
    connect(ui.kqeEnDate, &EditBox::Validate, this, guarded(this, "kqeEnDate_Validate", &frmVQ::kqeEnDate_Validate));
    connect(ui.twbEnDate, &ArrowButton::Click, this, guarded(this, "twbEnDate_Click", &frmVQ::twbEnDate_Click));

    connect(ui.txtReceiptNum, &EditBox::GotFocus, this,
            guarded(this, "txtReceiptNum_GotFocus", &frmVQ::txtReceiptNum_GotFocus));
    connect(ui.txtPrePay, &EditBox::GotFocus, this, guardedSlot(this, QStringLiteral("txtPrePay_GotFocus"), [this] {
        enterGridMode(true);
        core::Select_Text(*ui.txtPrePay);
    }));
    // F5 lists the customer's documents in the finder; the pick goes into the box.
    connect(ui.txtPrePay, &EditBox::KeyDown, this,
            guardedSlot(this, QStringLiteral("txtPrePay_KeyDown"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5 && m_intTransType == Prepayment && ui.txtPrePay->isEnabled())
            findApplyToDocument("txtPrePay_KeyDown");
    }));
    focus_->watch(ui.txtPrePay);
    connect(ui.txtPrePay, &EditBox::Validate, this,
            guardedSlot(this, QStringLiteral("txtPrePay_Validate"), [this](bool&) { checkApplyTo(); }));

    // What the clerk types goes into the entry at once: Save, its menu items and the status
    // line follow it.
    for (EditBox* box : {ui.txtEntDesc, ui.txtCustomerName, ui.txtPayer, ui.txtReceiptNum, ui.kqeAmount, ui.txtPrePay})
        connect(box, &QLineEdit::textEdited, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_Change"), [this] { keyed(); }));
    for (QComboBox* list : {ui.cboPayType, ui.cboYear, ui.cboPeriod})
        connect(list, &QComboBox::activated, this,
                guardedSlot(this, list->objectName() + QStringLiteral("_Click"), [this] { keyed(); }));
}

}  // namespace vq::entry
