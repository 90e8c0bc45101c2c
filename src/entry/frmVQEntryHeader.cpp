// The entry header: the customer (typed or found) or the payer, the amount, the entry date with
// its fiscal year and period, the payment codes, the receipt number and the prepayment's
// document; and the Go, Save and Invoice Search commands as the fields fill.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "dialogs/frmCustInfo.h"
#include "core/shutdown/CloseProgram.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/ByEntryType.h"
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


bool isShiftTab(int keyCode, int shift) { return keyCode == controls::key::Tab && shift == controls::shift::Shift; }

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

void frmVQ::Clear_CustomerInfo() { core::Clear_CustomerInfo(entry().customer); }

void frmVQ::txtCustomer_KeyPress(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
    if (keyAscii == controls::key::Return) {
        core::Get_SelectedCustomer(vb::Trim(ui.txtCustomer->text()), batchCurrency(), entry().customer);
        Show_SelectedCustomer();
    }
}

void frmVQ::txtCustomer_Validate(bool&)
{
    const QString number = vb::Trim(ui.txtCustomer->text());
    if (number.isEmpty() || !m_bolTextChanged) return;
    if (!entry().customer.strCustID.isEmpty() && number.compare(entry().customer.strCustID, Qt::CaseInsensitive) != 0 && Has_UnsavedEntry()) {
        // Another customer starts the entry afresh: the entry as keyed, with its own customer, is
        // offered for saving first, and stays when the clerk keeps it.
        ui.txtCustomer->setText(entry().customer.strCustID);
        m_bolTextChanged = false;
        if (!Check_UnsavedEntry() || !entryIsNew(entryPosition()) || !ctl().bolReceiptDirty) return;
        ui.txtCustomer->setText(number);
    }
    core::Get_SelectedCustomer(number, batchCurrency(), entry().customer);
    Show_SelectedCustomer();
    Clear_TheGrid();
    if (m_intTransType == Receipt) {
        if (vb::Val(ui.kqeAmount->text()) > 0) enableGo(true);
    } else if (m_intTransType == Prepayment) {
        listPrePayDocuments();
    }
}

void frmVQ::twbFind_click()
{
    try {
        if (!Check_UnsavedEntry()) return;
        {
            ui::Hourglass busy;
            const auto seed =
                entryparts::customerFinderSeed(m_bolFindFromKey, ui.txtCustomer->text(), ui.txtCustomerName->text());
            m_bolFindFromKey = false;
            if (const auto picked = core::FindAP_Customer(seed.text, seed.mode, batchCurrency())) entry().customer = *picked;
            else core::Clear_CustomerInfo(entry().customer);
            if (!entry().customer.strCustID.isEmpty()) {
                Clear_TheGrid();
                // A receipt with its amount keyed may look for documents at once.
                entryparts::showFoundCustomer(
                    m_intTransType, {.show = [this] { Show_SelectedCustomer(); },
                                     .receipt = [this] { if (vb::Val(ui.kqeAmount->text()) > 0) enableGo(true); },
                                     .listPrePayments = [this] { listPrePayDocuments(); },
                                     .miscReceipt = {}});
            }
        }
        clearAppliedDocuments();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.twbFind_click"));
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
    QString text = ui.kqeAmount->text();
    m_dblPrevAmount = core::Return_Amount(text);
    End_GridEdit();
}

void frmVQ::kqeAmount_KeyUp()
{
    const bool customer = !vb::Trim(ui.txtCustomer->text()).isEmpty();
    if (m_intTransType == Receipt) enableGo(customer);
    else if (m_intTransType == UnappliedCash) Enable_SaveCommands(customer, customer);
}

void frmVQ::kqeAmount_Validate(bool&)
{
    entry().dblReceiptAmount = receipts::parseAmount(ui.kqeAmount->text()).value_or(Decimal());
    switch (m_intTransType) {
    case Receipt: {
        // Receipt Unapplied, and the customer's share of it in the customer's currency.
        if (!convertsCurrency() || entry().customer.sngExchangeRate > Decimal()) showUnapplied();
        if (!entry().customer.strCustID.isEmpty()) enableGo(true);
        break;
    }
    case UnappliedCash: ui.twbSave->setEnabled(true); break;
    case MiscReceipt: {
        ui.lblDistribution->setText(Return_RemainingAmount(MiscReceipt));
        // A changed amount is saved only when the lines still add up to it.
        QString remaining = ui.lblDistribution->text();
        const bool balanced = core::Return_Amount(remaining).rounded(2, Rounding::HalfAwayFromZero).isZero();
        Enable_SaveCommands(balanced, balanced);
        break;
    }
    default: break;
    }
    ui.kqeAmount->setText(core::Format_Decimals(entry().dblReceiptAmount, 2));
    const QString shown = ui.kqeAmount->text();
    if (shown != QLatin1String("0.00") && !shown.isEmpty()) {
        if (!ui.msfgVQ->isHidden()) {
            ui.msfgVQ->setEnabled(true);
            ui.msfgVQ->grid().setRow(0);
        }
        return;
    }
    ui.kqeAmount->setText(QStringLiteral("0.00"));
    Enable_SaveCommands(false, false);
    enableGo(false);
    ui.msfgVQ->setEnabled(false);
}

// ---- Entry date and fiscal period ---------------------------------------------------------------

bool frmVQ::Set_FiscalInfo(const QDate& date)
{
    try {
        const auto found = core::Find_FiscalPeriod(date);
        if (!found) return false;
        ui.cboPeriod->setCurrentIndex(found->period - 1);
        ui.cboYear->setCurrentIndex(found->yearIndex);
        return true;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.Set_FiscalInfo"));
        return true;
    }
}

void frmVQ::endForInvalidFiscalYear()
{
    core::showInvalidFiscalYear(true);
    core::Close_Program(this);
}

void frmVQ::refuseEntryDate()
{
    core::showInvalidFiscalYear(false);
    core::Select_Text(*ui.kqeEnDate);
}

void frmVQ::kqeEnDate_Validate(bool&)
{
    if (!m_bolTextChanged) return;
    const QString text = vb::Trim(ui.kqeEnDate->text());
    // A text that is no date, or a date in no fiscal period, is refused with a message; the
    // focus moves on all the same and the entry stays as keyed.
    if (!vb::IsDate(text)) {
        core::showInvalidDate();
        return;
    }
    if (!Set_FiscalInfo(vb::CDate(text))) refuseEntryDate();
}

void frmVQ::Load_FiscalYears()
{
    ui.cboYear->clear();
    for (const core::FiscalYearRecord& year : core::g_arrFiscalYears) ui.cboYear->addItem(year.Year);
}

// ---- Payment codes -------------------------------------------------------------------------------

void frmVQ::Get_PaymentTypes()
{
    core::g_arrPaymentCodes.assign(1, core::PayCodeRecord{});
    try {
        auto codes = core::erp::openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
        codes->browse(QStringLiteral("(ACTVSW = 1)"), true);
        const bool version54 = core::isAR54Version(core::g_strARVersion);
        for (std::size_t n = 0; codes->fetch(); ++n) {
            if (n >= core::g_arrPaymentCodes.size()) core::g_arrPaymentCodes.emplace_back();
            core::PayCodeRecord& code = core::g_arrPaymentCodes[n];
            code.Code = codes->get(version54 ? QStringLiteral("PAYMCODE") : QStringLiteral("CODPAYMTYP")).toString();
            code.Description = core::erp::trimmedText(*codes, QStringLiteral("TEXTDESC"));
            code.PayType = static_cast<std::int16_t>(codes->get(QStringLiteral("PAYMTYPE")).toInt());
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Get_PaymentTypes"));
    }
}

void frmVQ::Load_PaymentTypes()
{
    try {
        ui.cboPayType->clear();
        int check = -1;
        for (std::size_t i = 0; i < core::g_arrPaymentCodes.size(); ++i) {
            ui.cboPayType->addItem(core::g_arrPaymentCodes[i].Description);
            if (core::g_arrPaymentCodes[i].Description.toUpper() == QLatin1String("CHECK")) check = static_cast<int>(i);
        }
        ui.cboPayType->setCurrentIndex(check);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.Load_PaymentTypes"));
    }
}

// ---- Receipt number and prepayment document --------------------------------------------------

void frmVQ::txtReceiptNum_GotFocus()
{
    if (m_intTransType == MiscReceipt) enterGridMode(true);
    else End_GridEdit();
    core::Select_Text(*ui.txtReceiptNum);
}

void frmVQ::txtReceiptNum_KeyDown(int& keyCode, int shift)
{
    if (m_intTransType != MiscReceipt || keyCode != controls::key::Tab) return;
    if (isShiftTab(keyCode, shift)) {
        ui.cboPayType->setFocus(Qt::BacktabFocusReason);
    } else if (ui.msfgVQ->isEnabled()) {
        m_bolReturnToCell = false;
        ui.msfgVQ->grid().setRow(1);
    } else {
        focusFirstEnabled({ui.twbSave, ui.twbCancel});
    }
}

void frmVQ::txtPrePay_KeyDown(int& keyCode, int shift)
{
    if (keyCode != controls::key::Tab) return;
    if (isShiftTab(keyCode, shift)) {
        ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason);
    } else if (!ui.msfgVQ->isEnabled()) {
        focusFirstEnabled({ui.twbSave, ui.twbCancel});
    } else {
        gridStart();
    }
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
    connect(ui.txtReceiptNum, &EditBox::KeyDown, this,
            guarded(this, "txtReceiptNum_KeyDown", &frmVQ::txtReceiptNum_KeyDown));
    connect(ui.txtReceiptNum, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("txtReceiptNum_KeyPress"), [this](int& keyAscii) {
        if (m_intTransType == MiscReceipt && keyAscii == controls::key::Tab) keyAscii = 0;
    }));
    connect(ui.txtPrePay, &EditBox::GotFocus, this, guardedSlot(this, QStringLiteral("txtPrePay_GotFocus"), [this] {
        enterGridMode(true);
        core::Select_Text(*ui.txtPrePay);
    }));
    connect(ui.txtPrePay, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtPrePay_KeyUp"), [this](int&, int) {
        const bool filled = !vb::Trim(ui.txtPrePay->text()).isEmpty();
        Enable_SaveCommands(filled, filled);
    }));
    connect(ui.txtPrePay, &EditBox::KeyDown, this, guarded(this, "txtPrePay_KeyDown", &frmVQ::txtPrePay_KeyDown));
    connect(ui.txtPrePay, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("txtPrePay_KeyPress"), [](int& keyAscii) {
        if (keyAscii == controls::key::Tab) keyAscii = 0;
    }));
}

}  // namespace vq::entry
