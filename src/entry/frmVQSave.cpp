// What this window does for Save: the checks on screen before it posts, the posting procedure of
// each transaction type, and the Tab walk of the Save, Cancel and Print buttons.

#include "entry/frmVQ.h"

#include "platform/runtime/VbConvert.h"
#include "receipts/General.h"

#include <QAction>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

bool frmVQ::Check_EntryBeforeSave()
{
    // The cell being edited counts as keyed.
    if (m_intTransType == MiscReceipt) {
        msfgVQ_LeaveCell();
        Hide_FloatEdit();
    }
    const QString date = vb::Trim(ui.kqeEnDate->text());
    return !vb::IsDate(date) || Accept_EntryDate(vb::CDate(date));
}

receipts::PostingResult frmVQ::postEntry(const receipts::ReceiptEntry& e)
{
    switch (m_intTransType) {
    case Receipt: return receipts::PostReceipts(e);
    case Prepayment: return receipts::Post_PrePay(e, m_strDB);
    case UnappliedCash: return receipts::Post_UnappliedCash(e);
    case MiscReceipt: return receipts::Post_MiscReceipts(e);
    default: return {};
    }
}

void frmVQ::showUnappliedCashDocument(const QString& number) { ui.lblUnapCashDocNo->setText(QStringLiteral(" ") + number); }

// ---- The command buttons' Tab walk ------------------------------------------------------------

void frmVQ::focusBackIntoEntry()
{
    const bool gridUsable = ui.msfgVQ->isEnabled() && !ui.msfgVQ->isHidden();
    switch (m_intTransType) {
    case Receipt:
        if (gridUsable) gridStart();
        else if (ui.twbGo->isEnabled() && !ui.twbGo->isHidden()) ui.twbGo->setFocus(Qt::BacktabFocusReason);
        else ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason);
        break;
    case Prepayment:
        if (gridUsable) gridStart();
        else ui.txtPrePay->setFocus(Qt::BacktabFocusReason);
        break;
    case MiscReceipt:
        if (gridUsable) lineStart();
        else ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason);
        break;
    default: ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason); break;
    }
}

void frmVQ::commandButton_KeyDown(controls::ArrowButton* button, int& keyCode, int shift)
{
    if (keyCode != controls::key::Tab) return;
    const bool back = shift == controls::shift::Shift;
    if (button == ui.twbSave) {
        if (back) focusBackIntoEntry();
        else focusFirstEnabled({ui.twbCancel, ui.twbPrint, ui.twbExit});
    } else if (button == ui.twbCancel) {
        if (!back) focusFirstEnabled({ui.twbPrint, ui.twbExit});
        else if (ui.twbSave->isEnabled()) ui.twbSave->setFocus(Qt::BacktabFocusReason);
        else focusBackIntoEntry();
    } else if (button == ui.twbPrint) {
        if (!back) {
            ui.twbExit->setFocus(Qt::TabFocusReason);
        } else if (!currentEntryIsNew()) {
            ui.twbEnNew->setFocus(Qt::BacktabFocusReason);
        } else if (m_intTransType != MiscReceipt) {
            if (ui.twbCancel->isEnabled()) ui.twbCancel->setFocus(Qt::BacktabFocusReason);
            else if (ui.twbSave->isEnabled()) ui.twbSave->setFocus(Qt::BacktabFocusReason);
            else focusBackIntoEntry();
        }
    }
}

void frmVQ::connectCommands()
{
    using controls::ArrowButton;
    connect(ui.twbSave, &ArrowButton::Click, this, guarded(this, "twbSave_Click", &frmVQ::twbSave_Click));
    connect(ui.mnuFileSave, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuFileSave_Click"), [this] { twbSave_Click(); }));
    connect(ui.twbCancel, &ArrowButton::Click, this, guarded(this, "twbCancel_Click", &frmVQ::twbCancel_Click));
    connect(ui.mnuFileCancel, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuFileCancel_Click"), [this] { twbCancel_Click(); }));
    connect(ui.mnuFileGenerate, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuFileGenerate_Click"), [this] {
        // The item's own toggle is undone: the handler turns the check mark.
        ui.mnuFileGenerate->setChecked(!ui.mnuFileGenerate->isChecked());
        mnuFileGenerate_Click();
    }));
    for (ArrowButton* button : {ui.twbSave, ui.twbCancel, ui.twbPrint}) {
        connect(button, &ArrowButton::GotFocus, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_GotFocus"), [this] { enterGridMode(false); }));
        connect(button, &ArrowButton::KeyPress, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_KeyPress"), [](int& keyAscii) {
            if (keyAscii == controls::key::Tab) keyAscii = 0;
        }));
        connect(button, &ArrowButton::KeyDown, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_KeyDown"), [this, button](int& keyCode, int shift) { commandButton_KeyDown(button, keyCode, shift); }));
    }
    connectPrinting();
    connectLines();
}

}  // namespace vq::entry
