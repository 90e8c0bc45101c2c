// The entry header: the customer (typed or found) or the payer, the amount, the receipt number
// and the prepayment's document, written into the entry as the clerk types (with the header
// boxes both windows have, see EntryWindow::bindEntryHeader); and the Go and Invoice Search
// commands as the fields fill.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "dialogs/frmCustInfo.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/AmountBoxes.h"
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

// ---- Customer ------------------------------------------------------------------------------

void frmVQ::customerTaken()
{
    Clear_TheGrid();
    showEntry();
    enableCustomerDetails(true);
    // A receipt with its amount keyed may look for documents at once.
    if (transType() == Receipt) enableGo(entry().receiptAmount > Decimal());
    else if (transType() == Prepayment) listPrePayDocuments();
    keyed();
    if (isVisible()) ui.kqeAmount->setFocus();
}

void frmVQ::txtCustomer_KeyPress(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
    if (keyAscii == controls::key::Return) {
        if (!takeTypedCustomer(vb::Trim(ui.txtCustomer->text()))) return;
        m_bolTextChanged = false;
        customerTaken();
    }
}

void frmVQ::txtCustomer_Validate(bool&)
{
    const QString number = vb::Trim(ui.txtCustomer->text());
    if (number.isEmpty() || !m_bolTextChanged) return;
    if (!takeTypedCustomer(number)) return;
    customerTaken();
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
        takeCustomer(*picked);
        customerTaken();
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
    m_dblPrevAmount = entry().receiptAmount;
    End_GridEdit();
}

void frmVQ::kqeAmount_KeyUp()
{
    // Documents are looked for with a customer and an amount above zero.
    if (transType() == Receipt) enableGo(!entry().customer.strCustID.isEmpty() && entry().receiptAmount > Decimal());
}

void frmVQ::kqeAmount_Validate(bool& cancel)
{
    if (core::refusesUnreadAmount(*ui.kqeAmount)) {
        cancel = true;
        return;
    }
    const Decimal previous = m_dblPrevAmount;
    // The box left: its amount is the entry's, shown formatted.
    if (currentEntryIsNew()) entry().receiptAmount = core::amountIn(*ui.kqeAmount).value_or(Decimal());
    ui.kqeAmount->setText(core::Format_Decimals(entry().receiptAmount, 2));
    m_dblPrevAmount = entry().receiptAmount;
    if (transType() == Receipt && !entry().customer.strCustID.isEmpty()) enableGo(true);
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
    showFigures();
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
        if (keyCode == controls::key::F5 && transType() == Prepayment && ui.txtPrePay->isEnabled())
            findApplyToDocument("txtPrePay_KeyDown");
    }));
    focus_->watch(ui.txtPrePay);
    connect(ui.txtPrePay, &EditBox::Validate, this,
            guardedSlot(this, QStringLiteral("txtPrePay_Validate"), [this](bool& cancel) {
        // Refused, the box keeps the focus, its text selected for retyping.
        cancel = !checkApplyTo();
    }));

    // What the clerk types goes into the entry at once: Save, its menu items and the status
    // line follow it. A customer's receipt is paid by the name beside its number; a prepayment
    // applies to the document in its box.
    bindEntryHeader();
    const auto onEdit = [this](EditBox* box, QString receipts::ReceiptEntry::*field) {
        connect(box, &EditBox::Change, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_Change"), [this, box, field] {
            if (!currentEntryIsNew()) return;
            entry().*field = box->text();
            keyed();
        }));
    };
    onEdit(ui.txtCustomerName, &receipts::ReceiptEntry::payer);
    onEdit(ui.txtPrePay, &receipts::ReceiptEntry::applyTo);
}

}  // namespace vq::entry
