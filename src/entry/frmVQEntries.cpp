// The entry row's events (moves, the Entry Number box and its finder, New Entry) and what this
// window locks or empties of the entry header. What the events run is the shared entry window's.

#include "entry/frmVQ.h"

#include "platform/controls/FocusController.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

// One flag drives all the listed header controls and menu items together.
void frmVQ::Enable_EntryHeader(bool enabled)
{
    enableGo(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtEntDesc, ui.cboTransType, ui.txtCustomer, ui.twbFind,
                                                      ui.txtCustomerName, ui.kqeAmount, ui.kqeEnDate, ui.twbEnDate,
                                                      ui.cboYear, ui.cboPeriod, ui.txtReceiptNum, ui.txtPayer,
                                                      ui.cboPayType, ui.txtPrePay})
        w->setEnabled(enabled);
    for (QAction* a : {ui.mnuTransReceipt, ui.mnuTransPrePay, ui.mnuTransUnCash, ui.mnuTransMisc, ui.mnuCustomerFind,
                       ui.mnuPopupCustomerFind})
        a->setEnabled(enabled);
    // Printing takes the opposite state: an enabled header disables the print commands, and a
    // locked header enables them.
    Enable_PrintCommands(!enabled);
    // Customer details follow the flag only when the typed customer number is blank after
    // trimming; otherwise their state is left as it is.
    if (vb::Trim(entry().typedCustomerNumber).isEmpty()) enableCustomerDetails(enabled);
}

void frmVQ::connectEntries()
{
    using controls::ArrowButton;
    using controls::EditBox;
    // Each move button passes its own index, 0 to 3. Focus on any of them just ends grid edit
    // mode.
    for (int i = 0; i < 4; ++i) {
        connect(ui.twbEnMove[std::size_t(i)], &ArrowButton::Click, this,
                guardedSlot(this, QStringLiteral("twbEnMove_Click"), [this, i] { twbEnMove_Click(i); }));
        connect(ui.twbEnMove[std::size_t(i)], &ArrowButton::GotFocus, this,
                guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    }
    connect(ui.twbEnNew, &ArrowButton::Click, this, guarded(this, "twbEnNew_Click", &frmVQ::twbEnNew_Click));
    connect(ui.twbEnNew, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.twbEnSearch, &ArrowButton::Click, this, guarded(this, "twbEnSearch_Click", &frmVQ::twbEnSearch_Click));
    connect(ui.twbEnSearch, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    // An edit only raises m_bolTextChanged.
    connect(ui.txtEntry, &EditBox::Change, this,
            guardedSlot(this, QStringLiteral("txtEntry_Change"), [this] { m_bolTextChanged = true; }));
    // Unlike the batch box, the entry box goes straight to its focus handler, with no
    // keepFocusInEditor check.
    connect(ui.txtEntry, &EditBox::GotFocus, this, guarded(this, "txtEntry_GotFocus", &frmVQ::txtEntry_GotFocus));
    // F5, on key release, opens the entry finder, as twbEnSearch does.
    connect(ui.txtEntry, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtEntry_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbEnSearch_Click();
    }));
    focus_->watch(ui.txtEntry);
    connect(ui.txtEntry, &EditBox::Validate, this, guarded(this, "txtEntry_Validate", &frmVQ::txtEntry_Validate));
}

}  // namespace vq::entry
