// The lower half's controls in their designed places (twips), their events, and the context
// menu.

#include "core/utilities/TextUtilities.h"
#include "entry54/FormBuilder.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/GridTabbing.h"
#include "entryparts/Guarded.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/TwipsGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace vq::entry54 {

using entryparts::guarded;
using entryparts::guardedSlot;
using entryparts::runGuarded;
using namespace lower;

using build::Glyph;
using controls::ArrowButton;
using controls::EditBox;

// Both areas are built on form_ before any event is connected, since the connections below use
// their controls; each handler is then wrapped by guarded together with its own name as text.
void frmVQ54::Create_LowerHalf()
{
    QWidget* f = form_;
    m_documentArea.build(*f);
    m_commandBar.build(*f);

    // Events.
    connect(chkMode, &QCheckBox::toggled, this, guarded(this, "chkMode_Click", &frmVQ54::chkMode_Click));
    connect(chkApply, &QCheckBox::toggled, this, guarded(this, "chkApply_Click", &frmVQ54::chkApply_Click));
    connect(cboApplyBy, &QComboBox::currentIndexChanged, this, guarded(this, "cboApplyBy_Click", &frmVQ54::cboApplyBy_Click));
    connect(cboDocType, &QComboBox::currentIndexChanged, this, guarded(this, "cboDocType_Click", &frmVQ54::cboDocType_Click));
    connect(cboOrderBy, &QComboBox::currentIndexChanged, this, guarded(this, "cboOrderBy_Click", &frmVQ54::cboOrderBy_Click));
    connect(twbGo, &ArrowButton::Click, this, guarded(this, "twbGo_Click", &frmVQ54::twbGo_Click));
    connect(twbOrderByDate, &ArrowButton::Click, this, guarded(this, "twbOrderByDate_Click", &frmVQ54::twbOrderByDate_Click));
    connect(twbOrderByInfo, &ArrowButton::Click, this, guarded(this, "twbOrderByInfo_Click", &frmVQ54::twbOrderByInfo_Click));
    connect(twbApplyTo, &ArrowButton::Click, this, guarded(this, "twbApplyTo_Click", &frmVQ54::twbApplyTo_Click));
    connect(twbTaxGroup, &ArrowButton::Click, this, guarded(this, "twbTaxGroup_Click", &frmVQ54::twbTaxGroup_Click));
    connect(twbDocTax, &ArrowButton::Click, this, guarded(this, "twbDocTax_Click", &frmVQ54::twbDocTax_Click));
    connect(twbAcctTax, &ArrowButton::Click, this, guarded(this, "twbAcctTax_Click", &frmVQ54::twbAcctTax_Click));
    connect(twbAdvCrDetails, &ArrowButton::Click, this, guarded(this, "twbAdvCrDetails_Click", &frmVQ54::twbAdvCrDetails_Click));
    connect(kqeTaxGroup, &EditBox::Change, this, guarded(this, "kqeTaxGroup_Change", &frmVQ54::kqeTaxGroup_Change));
    connect(kqeTaxGroup, &EditBox::Validate, this, guarded(this, "kqeTaxGroup_Validate", &frmVQ54::kqeTaxGroup_Validate));
    // kqeTaxGroup's Validate handler is connected first and the box is then handed to
    // Watch_Validate, as kqeFloat is further down.
    Watch_Validate(kqeTaxGroup);
    // A prepayment's Apply To that names no document is not left, but for the Apply By list and
    // the Apply To finder, which change what it names.
    for (QWidget* changesIt : std::initializer_list<QWidget*>{cboApplyBy, twbApplyTo}) m_focus->setCausesValidation(changesIt, false);
    connect(picFloat, &ArrowButton::Click, this, guarded(this, "picFloat_Click", &frmVQ54::picFloat_Click));
    connect(twbSave, &ArrowButton::Click, this, guarded(this, "twbSave_Click", &frmVQ54::twbSave_Click));
    connect(twbCancel, &ArrowButton::Click, this, guarded(this, "twbCancel_Click", &frmVQ54::twbCancel_Click));
    connect(twbPrint, &ArrowButton::Click, this, guarded(this, "twbPrint_Click", &frmVQ54::twbPrint_Click));
    connect(twbExit, &ArrowButton::Click, this, guarded(this, "twbExit_Click", &frmVQ54::twbExit_Click));

    controls::FlexGridModel& grid = msfgVQ->grid();
    m_documentArea.watchTabbing();
    connect(&grid, &controls::FlexGridModel::EnterCell, this, guarded(this, "msfgVQ_EnterCell", &frmVQ54::msfgVQ_EnterCell));
    // msfgVQ_EnterCell runs both on the grid's own EnterCell and through enterCurrentCellOnClick,
    // which is handed the grid and the floating editor.
    entryparts::enterCurrentCellOnClick(*msfgVQ, *kqeFloat, guarded(this, "msfgVQ_EnterCell", &frmVQ54::msfgVQ_EnterCell));
    connect(&grid, &controls::FlexGridModel::LeaveCell, this, guarded(this, "msfgVQ_LeaveCell", &frmVQ54::msfgVQ_LeaveCell));
    connect(&grid, &controls::FlexGridModel::DblClick, this, guarded(this, "msfgVQ_DblClick", &frmVQ54::msfgVQ_DblClick));
    // This handler is not guarded: it ignores the grid's coordinates and pops the menu at the
    // cursor's screen position, and only when the button is 2.
    connect(&grid, &controls::FlexGridModel::MouseUp, this,
            [this](int button, int, int, int) { Show_PopupMenu(button, QCursor::pos()); });

    connect(&grid, &controls::FlexGridModel::KeyDown, this, guarded(this, "msfgVQ_KeyDown", &frmVQ54::msfgVQ_KeyDown));
    connect(&grid, &controls::FlexGridModel::KeyPress, this, guarded(this, "msfgVQ_KeyPress", &frmVQ54::msfgVQ_KeyPress));
    connect(&grid, &controls::FlexGridModel::Scroll, this, guarded(this, "msfgVQ_Scroll", &frmVQ54::msfgVQ_Scroll));
    connect(kqeFloat, &EditBox::KeyDown, this, guarded(this, "kqeFloat_KeyDown", &frmVQ54::kqeFloat_KeyDown));
    connect(kqeFloat, &EditBox::KeyPress, this, guarded(this, "kqeFloat_KeyPress", &frmVQ54::kqeFloat_KeyPress));
    connect(kqeFloat, &EditBox::KeyUp, this, guarded(this, "kqeFloat_KeyUp", &frmVQ54::kqeFloat_KeyUp));
    // F5 in the tax group box (Misc. Receipt) or the Apply To box (Prepayment) opens its finder,
    // as the finder button beside it does.
    connect(kqeTaxGroup, &EditBox::KeyDown, this, guardedSlot(this, QStringLiteral("kqeTaxGroup_KeyDown"), [this](int& keyCode, int) {
        // Any key but F5 is left untouched here, so keyCode reaches the box's other handling as it
        // came.
        if (keyCode != controls::key::F5) return;
        // Each finder opens only while its button is enabled; in the other transaction types F5 in
        // this box does nothing.
        if (transType() == MiscReceipt && twbTaxGroup->isEnabled()) twbTaxGroup_Click();
        else if (transType() == Prepayment && twbApplyTo->isEnabled()) twbApplyTo_Click();
    }));

    // The grid side's focus starts the grid keyboard mode; the other controls end it.
    connect(&grid, &controls::FlexGridModel::GotFocus, this, guarded(this, "msfgVQ_GotFocus", &frmVQ54::msfgVQ_GotFocus));
    Connect_GotFocus(kqeFloat, [this] { kqeFloat_GotFocus(); });
    Watch_Validate(kqeFloat);  // an amount not read whole is not left
    // Go, Save, Cancel and Print taking focus start grid edit mode, while Exit and the three tax
    // buttons end it.
    for (ArrowButton* b : {twbGo, twbSave, twbCancel, twbPrint}) Connect_GotFocus(b, [this] { Begin_GridEdit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{twbExit, twbTaxGroup, twbDocTax, twbAcctTax})
        Connect_GotFocus(w, [this] { End_GridEdit(); });
    // Each of these four controls checks the customer number as it takes focus.
    for (QWidget* w : std::initializer_list<QWidget*>{chkMode, cboApplyBy, twbAdvCrDetails, twbApplyTo})
        Connect_GotFocus(w, [this] { Check_CustomerNumber(); });
    Connect_GotFocus(kqeTaxGroup, [this] {
        // Type 3 is MiscReceipt: only there is the customer number left unchecked when this box
        // takes focus.
        if (transType() != 3) Check_CustomerNumber();
        End_GridEdit();
        core::Select_Text(*kqeTaxGroup);
    });
}

void frmVQ54::mouseReleaseEvent(QMouseEvent* event)
{
    // Right maps to 2, left to 1 and any other button to 4, so only a right click can reach the
    // popup.
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    // While another button is still held, 0 is passed instead and no menu appears; the base class
    // then handles the release as usual.
    Show_PopupMenu(event->buttons() == Qt::NoButton ? button : 0, event->globalPosition().toPoint());
    QMainWindow::mouseReleaseEvent(event);
}

void frmVQ54::Show_PopupMenu(int button, const QPoint& globalPos)
{
    // Only button 2 pops mnuPopup; every other value is ignored.
    if (button == 2) mnuPopup->popup(globalPos);
}

}  // namespace vq::entry54
