// The batch header's own controls in this window (the batch's entry count and total, the
// currency labels beside the amounts) and the header boxes' events. What the events run is the
// shared entry window's.

#include "entry/frmVQ.h"

#include "core/utilities/TextUtilities.h"
#include "platform/controls/FocusController.h"

#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

// The entry count is shown as the record holds it. The amount goes through Return_Amount and is
// shown with two decimals; it is read from a local copy, so the passed record is not touched.
void frmVQ::showBatchTotals(const core::BatchRecord& batch)
{
    ui.lblBaEntries->setText(QStringLiteral("Entries:  ") + batch.Entries);
    QString amount = batch.Amount;
    ui.lblBaTotal->setText(QStringLiteral("Total:  ") + core::Format_Decimals(core::Return_Amount(amount), 2));
}

// Sets only the first two of the three currency labels, each with the batch currency after a
// blank. They show only when multicurrency() is true, and stay hidden otherwise even though their
// text is set.
void frmVQ::showBatchHeaderExtras(const core::BatchRecord& batch, bool)
{
    showBatchTotals(batch);
    const bool severalCurrencies = multicurrency();
    for (QLabel* label : {ui.lblAmtCurr[0], ui.lblAmtCurr[1]}) {
        label->setText(QStringLiteral(" ") + batch.Currency);
        label->setVisible(severalCurrencies);
    }
}

// Keeps the captions of the count and total labels and blanks their values. The currency labels
// lose their text but keep whatever visibility they last had.
void frmVQ::clearBatchExtras()
{
    ui.lblBaEntries->setText(QStringLiteral("Entries:  "));
    ui.lblBaTotal->setText(QStringLiteral("Total:  "));
    ui.lblAmtCurr[0]->clear();
    ui.lblAmtCurr[1]->clear();
}

void frmVQ::connectBatchHeader()
{
    using controls::ArrowButton;
    using controls::EditBox;
    // Each box's Change marks m_bolTextChanged and its GotFocus clears it, so the box's Validate
    // can tell whether it was typed in since it got the focus. Boxes with leavesGridMode set also
    // end grid keyboard mode and select their text on focus; the batch date box does neither.
    // Every box is also watched by the focus controller.
    const auto typedText = [this](EditBox* box, bool leavesGridMode) {
        connect(box, &EditBox::Change, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_Change"), [this] { m_bolTextChanged = true; }));
        connect(box, &EditBox::GotFocus, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_GotFocus"), [this, box, leavesGridMode] {
            if (leavesGridMode) {
                End_GridEdit();
                core::Select_Text(*box);
            }
            m_bolTextChanged = false;
        }));
        focus_->watch(box);
    };
    typedText(ui.txtBaDesc, true);
    typedText(ui.txtBaBankCode, true);
    typedText(ui.txtCurrency, true);
    typedText(ui.kqeBaDate, false);
    guardBatchHeader();
    connect(ui.txtBaDesc, &EditBox::Validate, this, guarded(this, "txtBaDesc_Validate", &frmVQ::txtBaDesc_Validate));
    connect(ui.txtBaBankCode, &EditBox::Validate, this,
            guarded(this, "txtBaBankCode_Validate", &frmVQ::txtBaBankCode_Validate));
    connect(ui.txtCurrency, &EditBox::Validate, this,
            guarded(this, "txtCurrency_Validate", &frmVQ::txtCurrency_Validate));
    connect(ui.kqeBaDate, &EditBox::Validate, this, guarded(this, "kqeBaDate_Validate", &frmVQ::kqeBaDate_Validate));

    connect(ui.txtBaBankCode, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("txtBaBankCode_KeyPress"), [](int& keyAscii) { upperCaseTyping(keyAscii); }));
    // F5 opens the bank-code finder when the key is released, while the currency box below reacts
    // to the key going down.
    connect(ui.txtBaBankCode, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtBaBankCode_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbBankCode_Click();
    }));
    connect(ui.txtCurrency, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("txtCurrency_KeyPress"), [](int& keyAscii) { upperCaseTyping(keyAscii); }));
    connect(ui.txtCurrency, &EditBox::KeyDown, this,
            guardedSlot(this, QStringLiteral("txtCurrency_KeyDown"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbCurrency_Click();
    }));
    connect(ui.kqeBaDate, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("kqeBaDate_KeyPress"), [this](int& keyAscii) {
        // Only a lowercase 't' typed in the date box runs the date button, as if it were clicked.
        if (keyAscii == 't') twbBaDate_Click();
    }));

    connect(ui.twbBaDate, &ArrowButton::Click, this, guarded(this, "twbBaDate_Click", &frmVQ::twbBaDate_Click));
    connect(ui.twbBankCode, &ArrowButton::Click, this, guarded(this, "twbBankCode_Click", &frmVQ::twbBankCode_Click));
    // Focusing the bank-code button ends grid keyboard mode, as focusing the batch boxes does.
    connect(ui.twbBankCode, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.twbCurrency, &ArrowButton::Click, this, guarded(this, "twbCurrency_Click", &frmVQ::twbCurrency_Click));

    // Clicking a date in the calendar runs mvwVQ_DateClick under the same guard as the other
    // handlers.
    connect(ui.mvwVQ, &controls::MonthView::DateClick, this, guarded(this, "mvwVQ_DateClick", &frmVQ::mvwVQ_DateClick));
    // The calendar closes when the focus leaves it.
    connect(ui.mvwVQ, &controls::MonthView::LostFocus, ui.mvwVQ, &QWidget::hide);
}

}  // namespace vq::entry
