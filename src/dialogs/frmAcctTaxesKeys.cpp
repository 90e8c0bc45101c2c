// The distribution lines dialog: its handlers' wiring, the change tracking of the boxes, and the
// keyboard and focus rules (Tab and Shift+Tab on the Line Number box and the three buttons move
// the focus by fixed rules; the Close button enters grid keyboard mode).

#include "dialogs/frmAcctTaxes.h"

#include "core/utilities/AmountBoxes.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/KeyEvents.h"

namespace vq::dialogs {

using namespace vq::controls;

void frmAcctTaxes::connectHandlers()
{
    connect(twbFirst, &ArrowButton::Click, this, &frmAcctTaxes::twbFirst_Click);
    connect(twbPrevious, &ArrowButton::Click, this, &frmAcctTaxes::twbPrevious_Click);
    connect(twbNext, &ArrowButton::Click, this, &frmAcctTaxes::twbNext_Click);
    connect(twbLast, &ArrowButton::Click, this, &frmAcctTaxes::twbLast_Click);
    connect(twbNew, &ArrowButton::Click, this, &frmAcctTaxes::twbNew_Click);
    connect(twbSave, &ArrowButton::Click, this, &frmAcctTaxes::twbSave_Click);
    connect(twbDelete, &ArrowButton::Click, this, &frmAcctTaxes::twbDelete_Click);
    connect(twbClose, &ArrowButton::Click, this, &frmAcctTaxes::twbClose_Click);
    connect(twbDistCode, &ArrowButton::Click, this, &frmAcctTaxes::twbDistCode_Click);
    connect(twbAccount, &ArrowButton::Click, this, &frmAcctTaxes::twbAccount_Click);

    // Change tracking: what the clerk types (and picks with the finders) changes the line shown;
    // a line the dialog loads into its boxes is no change (see showLineOfBox).
    connect(kqeLine, &EditBox::Change, this, [this] { m_bolTextChanged = true; });
    for (EditBox* box : {kqeDistCode, kqeAccount}) connect(box, &EditBox::Change, this, &frmAcctTaxes::codeChanged);
    for (EditBox* box : {kqeDescription, kqeAmount, kqeReference})
        connect(box, &EditBox::Change, this, &frmAcctTaxes::boxChanged);
    connect(kqeAmount, &EditBox::KeyPress, this, [this](int& ascii) { kqeAmount_KeyPress(ascii); });

    // Focus.
    connect(kqeLine, &EditBox::GotFocus, this, &frmAcctTaxes::kqeLine_GotFocus);
    connect(kqeAmount, &EditBox::GotFocus, this, &frmAcctTaxes::kqeAmount_GotFocus);
    // A code or account box checks only what is typed into it after it got the focus.
    for (EditBox* box : {kqeDistCode, kqeAccount})
        connect(box, &EditBox::GotFocus, this, [this] {
            End_GridEdit();
            m_bolTextChanged = false;
        });
    for (ArrowButton* b : {twbNew, twbNext, twbPrevious}) connect(b, &ArrowButton::GotFocus, this, &TaxDialog::End_GridEdit);
    connect(twbSave, &ArrowButton::GotFocus, this, &frmAcctTaxes::twbSave_GotFocus);
    connect(twbDelete, &ArrowButton::GotFocus, this, &frmAcctTaxes::twbDelete_GotFocus);
    connect(twbClose, &ArrowButton::GotFocus, this, &frmAcctTaxes::twbClose_GotFocus);

    // Keys.
    connect(kqeLine, &EditBox::KeyDown, this, [this](int& code, int shift) { kqeLine_KeyDown(code, shift); });
    connect(kqeLine, &EditBox::KeyPress, this, [this](int& ascii) { kqeLine_KeyPress(ascii); });
    connect(twbSave, &ArrowButton::KeyDown, this, [this](int& code, int shift) { twbSave_KeyDown(code, shift); });
    connect(twbDelete, &ArrowButton::KeyDown, this, [this](int& code, int shift) { twbDelete_KeyDown(code, shift); });
    connect(twbClose, &ArrowButton::KeyDown, this, [this](int& code, int shift) { twbClose_KeyDown(code, shift); });
    for (ArrowButton* b : {twbSave, twbDelete, twbClose})
        connect(b, &ArrowButton::KeyPress, this, [](int& ascii) {
            if (ascii == key::Tab) ascii = 0;
        });
    connect(kqeDistCode, &EditBox::KeyDown, this, [this](int& code, int shift) { kqeDistCode_KeyDown(code, shift); });
    connect(kqeAccount, &EditBox::KeyDown, this, [this](int& code, int shift) { kqeAccount_KeyDown(code, shift); });

    // Leaving the code and account boxes.
    connect(kqeDistCode, &EditBox::Validate, this, [this](bool& cancel) { kqeDistCode_Validate(cancel); });
    connect(kqeAccount, &EditBox::Validate, this, [this](bool& cancel) { kqeAccount_Validate(cancel); });
    focus_->watch(kqeDistCode);
    focus_->watch(kqeAccount);
    focus_->watch(kqeAmount);  // an amount not read whole, or not by the amount rule, is not left
    connect(kqeAmount, &EditBox::Validate, this, [this](bool& cancel) {
        if (core::refusesUnreadAmount(*kqeAmount)) cancel = true;
    });
}

// ---- change tracking ------------------------------------------------------------------------------

void frmAcctTaxes::codeChanged()
{
    if (m_bolBusy) return;
    m_bolLineChanged = true;
    twbSave->setEnabled(true);
    m_bolTextChanged = true;
}

void frmAcctTaxes::boxChanged()
{
    if (m_bolBusy) return;
    m_bolLineChanged = true;
    twbSave->setEnabled(true);
}

void frmAcctTaxes::kqeAmount_KeyPress(int& keyAscii)
{
    (void)keyAscii;
    m_bolTextChanged = true;
    twbSave->setEnabled(true);
}

// ---- focus ---------------------------------------------------------------------------------------

void frmAcctTaxes::kqeLine_GotFocus()
{
    End_GridEdit();
    m_bolTextChanged = false;
}

void frmAcctTaxes::kqeAmount_GotFocus()
{
    End_GridEdit();
    m_bolTextChanged = false;
    KeyPreview = true;
}

void frmAcctTaxes::twbSave_GotFocus() { flgTax->grid().setRow(0); }
void frmAcctTaxes::twbDelete_GotFocus() { flgTax->grid().setRow(0); }

void frmAcctTaxes::twbClose_GotFocus()
{
    flgTax->grid().setRow(0);
    Set_TabStops(false);
    KeyPreview = true;
}

// ---- keys ----------------------------------------------------------------------------------------

namespace {

void focusOn(QWidget* control) { control->setFocus(Qt::TabFocusReason); }

// The first enabled control of the list.
template <class... Controls>
QWidget* firstEnabled(Controls*... controls)
{
    for (QWidget* c : {static_cast<QWidget*>(controls)...})
        if (c->isEnabled()) return c;
    return nullptr;
}

}  // namespace

// Shift+Tab from the buttons: the tax grid's first cell when it can be used, else Reference.
void frmAcctTaxes::focusTaxGridOrReference()
{
    if (flgTax->isEnabled() && !flgTax->isHidden()) {
        FlexGridModel& g = flgTax->grid();
        g.setCol(0);
        g.setRow(1);
        focusOn(flgTax);
    } else {
        focusOn(kqeReference);
    }
}

void frmAcctTaxes::kqeLine_KeyDown(int& keyCode, int shift)
{
    if (keyCode != key::Tab) return;
    if (shift & shift::Shift) {
        keyCode = 0;
        focusOn(firstEnabled(twbPrevious, twbFirst, twbClose));
    } else if (m_bolTextChanged) {
        m_intLine = lineBoxValue();  // the Tab goes on as usual
    } else {
        keyCode = 0;
        focusOn(twbNext->isEnabled() ? twbNext : twbNew);
    }
}

void frmAcctTaxes::kqeLine_KeyPress(int& keyAscii)
{
    if (keyAscii != key::Return) return;
    keyAscii = 0;
    m_intLine = lineBoxValue();
    Load_ArrayInfo();
    Set_NavButtons();
}

void frmAcctTaxes::twbSave_KeyDown(int& keyCode, int shift)
{
    if (keyCode != key::Tab) return;
    keyCode = 0;
    if (shift & shift::Shift) focusTaxGridOrReference();
    else focusOn(twbDelete->isEnabled() ? twbDelete : twbClose);
}

void frmAcctTaxes::twbDelete_KeyDown(int& keyCode, int shift)
{
    if (keyCode != key::Tab) return;
    keyCode = 0;
    if (!(shift & shift::Shift)) focusOn(twbClose);
    else if (twbSave->isEnabled()) focusOn(twbSave);
    else focusTaxGridOrReference();
}

void frmAcctTaxes::twbClose_KeyDown(int& keyCode, int shift)
{
    if (keyCode != key::Tab) return;
    keyCode = 0;
    // Without a line to show the Line Number box is off: New is the next control then.
    if (!(shift & shift::Shift)) focusOn(firstEnabled(kqeLine, twbNew, twbClose));
    else if (QWidget* button = firstEnabled(twbDelete, twbSave)) focusOn(button);
    else focusTaxGridOrReference();
}

void frmAcctTaxes::leaveGridForward()
{
    if (QWidget* button = firstEnabled(twbSave, twbDelete)) focusOn(button);
    else focusOn(twbClose);
}

}  // namespace vq::dialogs
