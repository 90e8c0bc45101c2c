// The upper half's events and the menus' commands, connected to the window's handlers.

#include "core/errors/ErrorBoxes.h"
#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "entryparts/DistributionLines.h"
#include "entryparts/Guarded.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"
#include "platform/ui/FocusArrival.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QEvent>
#include <QMenu>

namespace vq::entry54 {

namespace {

using entryparts::guarded;
using entryparts::guardedSlot;
using entryparts::runGuarded;

// A menu command runs its handler; a check mark is the handler's to set, so the automatic
// toggle of a checkable item is taken back first.
void onTriggered(frmVQ54& window, QAction* item, std::function<void()> handler)
{
    // The lambda keeps its own copy of the handler. Flipping the check state back first means the
    // handler reads isChecked() as it was before the click.
    window.onCommand(item, [item, handler = std::move(handler)] {
        if (item->isCheckable()) item->setChecked(!item->isChecked());
        handler();
    });
}

}  // namespace

// EditBox and ArrowButton report focus through their own GotFocus signals; any other widget is
// stored in m_gotFocus and watched by this window's event filter. Every handler runs its body
// through runGuarded under the control's objectName plus _GotFocus.
void frmVQ54::Connect_GotFocus(QWidget* control, std::function<void()> body)
{
    // The name is taken when connecting, so a later objectName change does not reach the error
    // reports.
    auto handler = [this, name = control->objectName() + QStringLiteral("_GotFocus"), body = std::move(body)] {
        runGuarded(*this, name, body);
    };
    if (auto* box = qobject_cast<controls::EditBox*>(control)) {
        connect(box, &controls::EditBox::GotFocus, this, std::move(handler));
    } else if (auto* button = qobject_cast<controls::ArrowButton*>(control)) {
        connect(button, &controls::ArrowButton::GotFocus, this, std::move(handler));
    } else {
        // One entry per widget: a second call for the same plain widget replaces its handler. A
        // second call for an EditBox or ArrowButton adds another connection instead.
        m_gotFocus[control] = std::move(handler);
        control->installEventFilter(this);
    }
}

void frmVQ54::Watch_Validate(controls::EditBox* box) { m_focus->watch(box); }

// Runs the stored handler only for a focus-arrival event of a registered widget. It then always
// hands the event on to QMainWindow::eventFilter and returns that answer, so nothing is filtered
// out here.
bool frmVQ54::eventFilter(QObject* watched, QEvent* event)
{
    if (ui::isFocusArrival(event)) {
        auto it = m_gotFocus.find(watched);
        if (it != m_gotFocus.end()) it->second();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Wires every control of the batch band and the entry band, then registers the validating boxes
// and binds the header text to the entry. Each control pointer is dereferenced here, so the
// controls must already exist.
void frmVQ54::Connect_UpperHalf()
{
    using controls::ArrowButton;
    using controls::EditBox;
    // Any change sets m_bolTextChanged, and several focus handlers below clear it, so it tells
    // whether a box changed since it gained focus.
    const auto onChange = [this](EditBox* box) {
        connect(box, &EditBox::Change, this, [this] { m_bolTextChanged = true; });
    };
    // The name given is the one errors are reported under.
    const auto onClick = [this](ArrowButton* button, const char* name, void (frmVQ54::*handler)()) {
        connect(button, &ArrowButton::Click, this, guarded(this, name, handler));
    };
    // For a control whose focus only needs to close an open grid edit.
    const auto endGridEditOnFocus = [this](QWidget* control) { Connect_GotFocus(control, [this] { End_GridEdit(); }); };
    // The header boxes' focus: typing starts afresh and the whole text is selected.
    const auto freshOnFocus = [this](EditBox* box) {
        Connect_GotFocus(box, [this, box] {
            End_GridEdit();
            core::Select_Text(*box);
            m_bolTextChanged = false;
        });
    };

    // Batch row.
    for (int i = 0; i < 4; ++i) {
        // Each button captures its own index; all four report errors under one name.
        connect(twbBaMove[i], &ArrowButton::Click, this, [this, i] { runGuarded(*this, QStringLiteral("twbBaMove_Click"), [&] { twbBaMove_Click(i); }); });
        Connect_GotFocus(twbBaMove[i], [this] {
            // Move buttons pass true and txtBatch passes false to keepFocusInEditor; when it
            // returns true, the focus handler does nothing more.
            if (!entryparts::keepFocusInEditor(m_bolFloatKeyDown, m_bolFloatLineEdit, m_bolFloatFinder, *kqeFloat, true))
                End_GridEdit();
        });
    }
    onChange(txtBatch);
    Connect_GotFocus(txtBatch, [this] {
        if (!entryparts::keepFocusInEditor(m_bolFloatKeyDown, m_bolFloatLineEdit, m_bolFloatFinder, *kqeFloat, false))
            txtBatch_GotFocus();
    });
    connect(txtBatch, &EditBox::KeyUp, this, guardedSlot(this, QStringLiteral("txtBatch_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbBaSearch_Click();
    }));
    connect(txtBatch, &EditBox::Validate, this, guarded(this, "txtBatch_Validate", &frmVQ54::txtBatch_Validate));
    onClick(twbBaSearch, "twbBaSearch_Click", &frmVQ54::twbBaSearch_Click);
    onClick(twbBaNew, "twbBaNew_Click", &frmVQ54::twbBaNew_Click);
    endGridEditOnFocus(twbBaSearch);
    endGridEditOnFocus(twbBaNew);
    onChange(txtBaDesc);
    freshOnFocus(txtBaDesc);
    connect(txtBaDesc, &EditBox::Validate, this, guarded(this, "txtBaDesc_Validate", &frmVQ54::txtBaDesc_Validate));

    // Batch header.
    onChange(kqeBaDate);
    // Unlike freshOnFocus, this date box neither selects its text nor ends a grid edit.
    Connect_GotFocus(kqeBaDate, [this] { m_bolTextChanged = false; });
    connect(kqeBaDate, &EditBox::KeyDown, this, guarded(this, "kqeBaDate_KeyDown", &frmVQ54::kqeBaDate_KeyDown));
    connect(kqeBaDate, &EditBox::Validate, this, guarded(this, "kqeBaDate_Validate", &frmVQ54::kqeBaDate_Validate));
    onClick(twbBaDate, "twbBaDate_Click", &frmVQ54::twbBaDate_Click);
    onChange(txtBaBankCode);
    freshOnFocus(txtBaBankCode);
    // KeyPress hands the key code by reference, so upperCaseTyping can change the typed character.
    connect(txtBaBankCode, &EditBox::KeyPress, this, [](int& keyAscii) { upperCaseTyping(keyAscii); });
    connect(txtBaBankCode, &EditBox::KeyUp, this, guardedSlot(this, QStringLiteral("txtBaBankCode_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbBankCode_Click();
    }));
    connect(txtBaBankCode, &EditBox::Validate, this, guarded(this, "txtBaBankCode_Validate", &frmVQ54::txtBaBankCode_Validate));
    onClick(twbBankCode, "twbBankCode_Click", &frmVQ54::twbBankCode_Click);
    endGridEditOnFocus(twbBankCode);
    onChange(txtDepositNum);
    freshOnFocus(txtDepositNum);
    connect(txtDepositNum, &EditBox::KeyDown, this, guarded(this, "txtDepositNum_KeyDown", &frmVQ54::txtDepositNum_KeyDown));
    connect(txtDepositNum, &EditBox::Validate, this, guarded(this, "txtDepositNum_Validate", &frmVQ54::txtDepositNum_Validate));
    onClick(twbDepositNum, "twbDepositNum_Click", &frmVQ54::twbDepositNum_Click);
    onChange(txtCurrency);
    freshOnFocus(txtCurrency);
    connect(txtCurrency, &EditBox::KeyPress, this, [](int& keyAscii) { upperCaseTyping(keyAscii); });
    // F5 is caught on key press here, whereas the batch and bank boxes catch it on key release.
    connect(txtCurrency, &EditBox::KeyDown, this, guardedSlot(this, QStringLiteral("txtCurrency_KeyDown"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbCurrency_Click();
    }));
    connect(txtCurrency, &EditBox::Validate, this, guarded(this, "txtCurrency_Validate", &frmVQ54::txtCurrency_Validate));
    onClick(twbCurrency, "twbCurrency_Click", &frmVQ54::twbCurrency_Click);

    // Entry row.
    for (int i = 0; i < 4; ++i) {
        connect(twbEnMove[i], &ArrowButton::Click, this, [this, i] { runGuarded(*this, QStringLiteral("twbEnMove_Click"), [&] { twbEnMove_Click(i); }); });
        endGridEditOnFocus(twbEnMove[i]);
    }
    onChange(txtEntry);
    Connect_GotFocus(txtEntry, [this] { txtEntry_GotFocus(); });
    connect(txtEntry, &EditBox::KeyUp, this, guardedSlot(this, QStringLiteral("txtEntry_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5 && twbEnSearch->isEnabled()) twbEnSearch_Click();
    }));
    connect(txtEntry, &EditBox::Validate, this, guarded(this, "txtEntry_Validate", &frmVQ54::txtEntry_Validate));
    onClick(twbEnSearch, "twbEnSearch_Click", &frmVQ54::twbEnSearch_Click);
    onClick(twbEnNew, "twbEnNew_Click", &frmVQ54::twbEnNew_Click);
    endGridEditOnFocus(twbEnSearch);
    endGridEditOnFocus(twbEnNew);
    // Selects the description on focus but leaves m_bolTextChanged as it is.
    Connect_GotFocus(txtEntDesc, [this] {
        End_GridEdit();
        core::Select_Text(*txtEntDesc);
    });

    // Type, dates and fiscal period.
    connect(cboTransType, &QComboBox::currentIndexChanged, this, [this] {
        // A combo reports index -1 when it is cleared; that change does not run the type handler.
        if (cboTransType->currentIndex() >= 0) cboTransType_Click();
    });
    endGridEditOnFocus(cboTransType);
    onChange(kqeEnDate);
    // The entry date also ends a grid edit, unlike the batch date.
    Connect_GotFocus(kqeEnDate, [this] {
        End_GridEdit();
        m_bolTextChanged = false;
    });
    connect(kqeEnDate, &EditBox::KeyDown, this, guarded(this, "kqeEnDate_KeyDown", &frmVQ54::kqeEnDate_KeyDown));
    connect(kqeEnDate, &EditBox::Validate, this, guarded(this, "kqeEnDate_Validate", &frmVQ54::kqeEnDate_Validate));
    onClick(twbEnDate, "twbEnDate_Click", &frmVQ54::twbEnDate_Click);
    onClick(twbPostDate, "twbPostDate_Click", &frmVQ54::twbPostDate_Click);
    Connect_GotFocus(kqePostDate, [this] { kqePostDate_GotFocus(); });
    connect(kqePostDate, &EditBox::Validate, this, guarded(this, "kqePostDate_Validate", &frmVQ54::kqePostDate_Validate));
    endGridEditOnFocus(cboYear);
    endGridEditOnFocus(cboPeriod);

    // Customer, payer and the other header boxes.
    onChange(txtCustomer);
    // Customer focus also clears m_bolCustomerByReturn before the usual reset, grid-edit end and
    // select-all.
    Connect_GotFocus(txtCustomer, [this] {
        m_bolTextChanged = false;
        m_bolCustomerByReturn = false;
        End_GridEdit();
        core::Select_Text(*txtCustomer);
    });
    connect(txtCustomer, &EditBox::KeyDown, this, guarded(this, "txtCustomer_KeyDown", &frmVQ54::txtCustomer_KeyDown));
    connect(txtCustomer, &EditBox::KeyPress, this, guarded(this, "txtCustomer_KeyPress", &frmVQ54::txtCustomer_KeyPress));
    connect(txtCustomer, &EditBox::Validate, this, guarded(this, "txtCustomer_Validate", &frmVQ54::txtCustomer_Validate));
    onClick(twbFind, "twbFind_click", &frmVQ54::twbFind_click);
    endGridEditOnFocus(twbFind);
    onClick(twbDetails, "twbDetails_Click", &frmVQ54::twbDetails_Click);
    Connect_GotFocus(twbDetails, [this] {
        // Moving to the details button or the pay type checks the customer number except on a
        // misc. receipt (type 3). layOutTransType also enables detail controls for that type
        // without a customer.
        if (transType() != 3) Check_CustomerNumber();
        End_GridEdit();
    });
    Connect_GotFocus(txtPayer, [this] { txtPayer_GotFocus(); });
    connect(txtPayer, &EditBox::KeyDown, this, guarded(this, "txtPayer_KeyDown", &frmVQ54::txtPayer_KeyDown));
    Connect_GotFocus(cboPayType, [this] {
        if (transType() != 3) Check_CustomerNumber();
        End_GridEdit();
    });
    Connect_GotFocus(txtReceiptNum, [this] { txtReceiptNum_GotFocus(); });
    Connect_GotFocus(kqeReference, [this] { kqeReference_GotFocus(); });
    Connect_GotFocus(kqeAmount, [this] { kqeAmount_GotFocus(); });
    connect(kqeAmount, &EditBox::KeyUp, this, guarded(this, "kqeAmount_KeyUp", &frmVQ54::kqeAmount_KeyUp));
    connect(kqeAmount, &EditBox::Validate, this, guarded(this, "kqeAmount_Validate", &frmVQ54::kqeAmount_Validate));
    Connect_GotFocus(kqeInvoiceNum, [this] {
        End_GridEdit();
        core::Select_Text(*kqeInvoiceNum);
    });

    // The calendar.
    connect(mvwVQ, &controls::MonthView::DateClick, this, guarded(this, "mvwVQ_DateClick", &frmVQ54::mvwVQ_DateClick));
    connect(mvwVQ, &controls::MonthView::LostFocus, this, guarded(this, "mvwVQ_LostFocus", &frmVQ54::mvwVQ_LostFocus));

    // The eleven boxes with Validate handlers above are handed to the focus controller;
    // txtReceiptNum, kqeReference and kqeInvoiceNum are not.
    for (EditBox* box : {txtBatch, txtBaDesc, kqeBaDate, txtBaBankCode, txtDepositNum, txtCurrency, txtEntry, kqeEnDate,
                         kqePostDate, txtCustomer, kqeAmount})
        Watch_Validate(box);

    // What the clerk types goes into the entry at once: the header boxes both windows have, and
    // this window's own. The tax group box is a prepayment's Apply To.
    bindEntryHeader();
    // The field is reached through a function called on each change, so the target can depend on
    // the state at that moment. Only a new entry takes the text, and keyed() follows each copy.
    const auto onEdit = [this](EditBox* box, std::function<QString&()> field) {
        connect(box, &EditBox::Change, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_Change"), [this, box, field] {
            if (!currentEntryIsNew()) return;
            field() = box->text();
            keyed();
        }));
    };
    onEdit(kqeReference, [this]() -> QString& { return entry().reference; });
    onEdit(kqePostDate, [this]() -> QString& { return entry().postingDate; });
    onEdit(kqeInvoiceNum, [this]() -> QString& { return entry().invoiceNumber; });
    // The target is picked at each change from the current type, so a type switch redirects later
    // typing without reconnecting.
    onEdit(kqeTaxGroup, [this]() -> QString& { return transType() == Prepayment ? entry().applyTo : entry().taxGroup; });
}

// Routes every menu and popup item through onTriggered to the same handler a button uses; for
// example, mnuFileExit runs twbExit_Click.
void frmVQ54::Connect_Menus()
{
    onTriggered(*this, mnuFileSave, [this] { twbSave_Click(); });
    onTriggered(*this, mnuFileCancel, [this] { twbCancel_Click(); });
    onTriggered(*this, mnuFilePrint, [this] { twbPrint_Click(); });
    onTriggered(*this, mnuFilePreview, [this] { mnuFilePreview_Click(); });
    onTriggered(*this, mnuFileBatch, [this] { mnuFileBatch_Click(); });
    onTriggered(*this, mnuFileSelectPrinter, [this] { mnuFileSelectPrinter_Click(); });
    onTriggered(*this, mnuFileSkip, [this] { mnuFileSkip_Click(); });
    onTriggered(*this, mnuFileGenerate, [this] { mnuFileGenerate_Click(); });
    followStoredGenerateSetting();
    followStoredBatchFilter();
    followBatchStatusAtEveryStep();
    const std::array<QAction*, 6> styles{mnuFileReceipt2V, mnuFileReceipt3V, mnuFileReceipt4I,
                                         mnuFileReceiptC1, mnuFileReceiptC2, mnuFileReceiptC3};
    // Style items pass 0 to 5 in the order of the array.
    for (int style = 0; style < 6; ++style)
        onTriggered(*this, styles[style], [this, style] { mnuFileReceiptStyle_Click(style); });
    onTriggered(*this, mnuFileReceiptVerify, [this] { mnuFileReceiptVerify_Click(); });
    onTriggered(*this, mnuFileReceiptCustom, [this] { mnuFileReceiptCustom_Click(); });
    onTriggered(*this, mnuFileCalculator, [this] { mnuFileCalculator_Click(); });
    onTriggered(*this, mnuFileExit, [this] { twbExit_Click(); });

    onTriggered(*this, mnuBatchNew, [this] { twbBaNew_Click(); });
    const std::array<QAction*, 4> batchMoves{mnuBatchFirst, mnuBatchPrevious, mnuBatchNext, mnuBatchLast};
    // Index i matches the twbBaMove button with the same index.
    for (int i = 0; i < 4; ++i) onTriggered(*this, batchMoves[i], [this, i] { twbBaMove_Click(i); });
    onTriggered(*this, mnuBatchOpen, [this] { mnuBatchOpen_Click(); });
    onTriggered(*this, mnuBatchBoth, [this] { mnuBatchBoth_Click(); });

    onTriggered(*this, mnuEntryNew, [this] { twbEnNew_Click(); });
    const std::array<QAction*, 4> entryMoves{mnuEntryFirst, mnuEntryPrevious, mnuEntryNext, mnuEntryLast};
    for (int i = 0; i < 4; ++i) onTriggered(*this, entryMoves[i], [this, i] { twbEnMove_Click(i); });

    const std::array<QAction*, 4> types{mnuTransReceipt, mnuTransPrePay, mnuTransUnCash, mnuTransMisc};
    // i numbers the types 0 to 3 in the order receipt, prepayment, unapplied cash, misc. receipt.
    for (int i = 0; i < 4; ++i) onTriggered(*this, types[i], [this, i] { Choose_TransType(i); });

    onTriggered(*this, mnuCustomerFind, [this] { twbFind_click(); });
    onTriggered(*this, mnuCustomerDetails, [this] { twbDetails_Click(); });

    onTriggered(*this, mnuHelpContents, [this] { mnuHelpContents_Click(); });
    onTriggered(*this, mnuHelpWebsite, [this] { mnuHelpWebsite_Click(); });
    onTriggered(*this, mnuHelpAbout, [this] { mnuHelpAbout_Click(); });

    onTriggered(*this, mnuPopupNewBatch, [this] { twbBaNew_Click(); });
    onTriggered(*this, mnuPopupNewEntry, [this] { twbEnNew_Click(); });
    onTriggered(*this, mnuPopupSave, [this] { twbSave_Click(); });
    onTriggered(*this, mnuPopupCancel, [this] { twbCancel_Click(); });
    onTriggered(*this, mnuPopupPrint, [this] { twbPrint_Click(); });
    onTriggered(*this, mnuPopupCustomerFind, [this] { twbFind_click(); });
    onTriggered(*this, mnuPopupCustomerDetails, [this] { twbDetails_Click(); });
    // The popup Search item runs the Go button's handler.
    onTriggered(*this, mnuPopupSearch, [this] { twbGo_Click(); });
    // Popup Help runs the same handler as Help, Contents.
    onTriggered(*this, mnuPopupHelp, [this] { mnuHelpContents_Click(); });
}

}  // namespace vq::entry54
