// What Save checks on screen before the entry is posted, and the Tab keys of the Save, Cancel and
// Print buttons.

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

bool frmVQ54::Check_EntryBeforeSave()
{
    // The cell being edited counts as keyed.
    msfgVQ_LeaveCell();
    if (m_intTransType == MiscReceipt) Hide_FloatEdit();
    const QString date = vb::Trim(kqeEnDate->text());
    return !vb::IsDate(date) || Accept_EntryDate(vb::CDate(date));
}

// ---- Tab on the Save, Cancel and Print buttons ------------------------------------------------------

void frmVQ54::twbSave_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != controls::key::Tab) return;
    KeyCode = 0;
    if (Shift == controls::shift::Shift) Tab_BackIntoEntry(false);
    else (twbCancel->isEnabled() ? twbCancel : twbPrint->isEnabled() ? twbPrint : twbExit)->setFocus();
}

void frmVQ54::twbCancel_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != controls::key::Tab) return;
    KeyCode = 0;
    if (Shift != controls::shift::Shift) (twbPrint->isEnabled() ? twbPrint : twbExit)->setFocus();
    else if (twbSave->isEnabled()) twbSave->setFocus();
    else Tab_BackIntoEntry(true);
}

void frmVQ54::Tab_BackIntoEntry(bool fromCancel)
{
    const bool gridOn = msfgVQ->isEnabled();
    switch (m_intTransType) {
    case Receipt:
        if (gridOn) Start_Grid(true);
        else if (twbGo->isEnabled()) twbGo->setFocus();
        else txtReceiptNum->setFocus();
        break;
    case Prepayment:
        if (gridOn) Start_Grid(true);
        break;
    case UnappliedCash: txtReceiptNum->setFocus(); break;
    case MiscReceipt:
        if (gridOn) Start_Grid(false);
        else if (fromCancel) twbAcctTax->setFocus();
        else txtReceiptNum->setFocus();
        break;
    default: break;
    }
}

void frmVQ54::twbPrint_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != controls::key::Tab) return;
    KeyCode = 0;
    if (Shift != controls::shift::Shift) {
        twbExit->setFocus();
    } else if (!currentEntryIsNew()) {
        twbEnNew->setFocus();
    } else if (twbCancel->isEnabled()) {
        twbCancel->setFocus();
    } else if (twbSave->isEnabled()) {
        twbSave->setFocus();
    } else if (m_intTransType == Receipt || m_intTransType == Prepayment || m_intTransType == UnappliedCash) {
        Tab_BackIntoEntry(false);
    }
}

}  // namespace vq::entry54
