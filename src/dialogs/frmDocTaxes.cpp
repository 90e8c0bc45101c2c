#include "dialogs/frmDocTaxes.h"

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "dialogs/DialogHost.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/TaxTotal.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/RefusalLine.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <iterator>
#include <utility>

namespace vq::dialogs {

using namespace vq::controls;
using namespace vq::core;

namespace {

// Buttons of one row as wide as their captions need (at least as designed), side by side with
// `gap` twips between them, the last one's right edge at `right` twips.
void fitButtonsFromRight(std::initializer_list<ArrowButton*> buttons, int right, int gap)
{
    int edge = twips::toPixelsX(right);
    for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it) {
        ArrowButton* button = *it;
        const int width = std::max(button->width(), button->sizeHint().width());
        button->setGeometry(edge - width, button->y(), width, button->height());
        edge = button->x() - twips::toPixelsX(gap);
    }
}

}  // namespace

frmDocTaxes::frmDocTaxes(DialogHost& host) : TaxDialog(&host.window(), host.entry(), Kind::Document, "frmDocTaxes"), host_(host)
{
    setFixedTwipsSize(9735, 4125);

    lblTaxGroup = autoLabel(this, "lblTaxGroup", QStringLiteral("Tax Group"), 120, 165);
    kqeTaxGroup = placed(new EditBox(this), "kqeTaxGroup", 1200, 120, 1815, 315);
    kqeTaxGroup->setEditType(edittype::Code);
    twbFind = placed(new ArrowButton(QString(), this), "twbFind", 3015, 120, 285, 315);
    twbFind->setButtonType(7);
    twbFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    twbFind->setToolTip(QStringLiteral("Detail Finder"));
    lblTGDetail = borderedLabel(this, "lblTGDetail", 3840, 120, 5775, 315);
    chkCalculate = placed(new QCheckBox(QStringLiteral("Calculate Tax"), this), "chkCalculate", 240, 600, 1815, 255);
    twbCalcTaxes = placed(new ArrowButton(QStringLiteral("Calculate Taxes"), this), "twbCalcTaxes", 6840, 480, 1335, 375);
    twbDistribute = placed(new ArrowButton(QStringLiteral("Distribute Taxes"), this), "twbDistribute", 8280, 480, 1335, 375);
    fitButtonsFromRight({twbCalcTaxes, twbDistribute}, 9615, 105);
    createTaxGrid(150, 960, 9450, 1560);
    // As wide as Account/Tax's: a tax on the largest amount a line takes shows whole.
    lblTotal = autoLabel(this, "lblTotal", QStringLiteral("Total Tax"), 5400, 2805);
    lblTotalTax = borderedLabel(this, "lblTotalTax", 6480, 2760, 3135, 315, Qt::AlignRight);
    twbClose = placed(new ArrowButton(QStringLiteral("&Close"), this), "twbClose", 8640, 3240, 975, 375);

    connect(kqeTaxGroup, &EditBox::GotFocus, this, &frmDocTaxes::kqeTaxGroup_GotFocus);
    connect(kqeTaxGroup, &EditBox::Change, this, &frmDocTaxes::kqeTaxGroup_Change);
    connect(kqeTaxGroup, &EditBox::Validate, this, [this](bool& cancel) { kqeTaxGroup_Validate(cancel); });
    focus_->watch(kqeTaxGroup);
    connect(twbFind, &ArrowButton::GotFocus, this, &TaxDialog::End_GridEdit);
    connect(twbFind, &ArrowButton::Click, this, &frmDocTaxes::twbFind_Click);
    connect(chkCalculate, &QCheckBox::toggled, this, &frmDocTaxes::chkCalculate_Click);
    connect(twbCalcTaxes, &ArrowButton::Click, this, &frmDocTaxes::twbCalcTaxes_Click);
    connect(twbDistribute, &ArrowButton::Click, this, &frmDocTaxes::twbDistribute_Click);
    connect(twbClose, &ArrowButton::Click, this, &frmDocTaxes::twbClose_Click);
    connect(twbClose, &ArrowButton::GotFocus, this, &frmDocTaxes::twbClose_GotFocus);
    connect(twbClose, &ArrowButton::KeyDown, this, [this](int& code, int shift) { twbClose_KeyDown(code, shift); });
    connect(twbClose, &ArrowButton::KeyPress, this, [this](int& ascii) { twbClose_KeyPress(ascii); });
    controls::showRefusalsOnStatusLine(*this);
}

// ---- loading ----------------------------------------------------------------------------------

void frmDocTaxes::Form_Load()
{
    m_bolLoading = true;
    opened_ = receipts::EntryTaxes::of(entry_);
    try {
        setWindowIcon(QApplication::windowIcon());
        Set_ButtonStyle(*this);
        setWindowTitle(programName() + QStringLiteral(" - Document Taxes"));
        setHeight(g_bolWinXP ? 4230 : 4125);

        // The option's Click does everything but recompute while loading.
        chkCalculate->setChecked(receipts::calculateTaxOption());
        // Taxes the clerk had calculated are calculated again, as after Calculate Taxes here.
        m_bolCalcTaxes = chkCalculate->isChecked() || entry_.taxesCalculated;

        if (!m_strTaxGroup.isEmpty()) {
            kqeTaxGroup->setText(m_strTaxGroup);
            lblTGDetail->setText(Return_TaxGroupDesc(m_strTaxGroup));
            // The rows are the authorities the receipt's taxes were charged for.
            Calculate_DocTaxes();
            Enable_Controls(true);
            twbCalcTaxes->setEnabled(!m_bolCalcTaxes);
            twbDistribute->setEnabled(false);
        } else {
            showNoGroup();
        }
        kqeFloat->setBackColor(kFloatColor);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmDocTaxes.Form_Load"));
    }
    m_bolLoading = false;
}

void frmDocTaxes::Form_Activate() { kqeTaxGroup->setFocus(Qt::OtherFocusReason); }

// Without a group only the group box, its label, its finder and Close can be used.
void frmDocTaxes::showNoGroup()
{
    Enable_Controls(false);
    lblTGDetail->clear();
    lblTaxGroup->setEnabled(true);
    kqeTaxGroup->setEnabled(true);
    kqeTaxGroup->setBackColor(syscolor::WindowBackground);
    twbFind->setEnabled(true);
}

void frmDocTaxes::Enable_Controls(bool enabled)
{
    enableControls(*this, enabled);
    kqeFloat->setBackColor(kFloatColor);
    twbClose->setEnabled(true);
}

// The taxes the receipt's lines carry, by authority: with the option on what the group charges
// them; off, 0.00 until Calculate Taxes charged them.
void frmDocTaxes::Calculate_DocTaxes() { Fill_TaxGrid(currentTaxes(), currentTaxBase()); }

receipts::ReceiptTaxes frmDocTaxes::currentTaxes() const { return receipts::carriedTaxesOf(entry_); }
// The base of taxes worked out; 0.00 beside the 0.00 of taxes not worked out yet.
Decimal frmDocTaxes::currentTaxBase() const { return entry_.taxesCharged ? entry_.linesTotal() : Decimal(); }

// The group accepted or picked is the receipt's at once (the classes given follow their
// authorities, the taxes the option), and the grid shows it; the group it has changes nothing.
void frmDocTaxes::loadGroup(const QString& group)
{
    m_strTaxGroup = vb::Trim(group);
    if (m_strTaxGroup != entry_.taxGroupTaken) receipts::changeTaxGroup(entry_, m_strTaxGroup);
    Calculate_DocTaxes();
}

// ---- the group box and its finder ----------------------------------------------------------------

void frmDocTaxes::kqeTaxGroup_GotFocus() { End_GridEdit(); }

void frmDocTaxes::kqeTaxGroup_Change() { m_bolTextChanged = true; }

void frmDocTaxes::kqeTaxGroup_Validate(bool& cancel)
{
    const QString text = kqeTaxGroup->text();
    if (vb::Trim(text).isEmpty()) {
        lblTGDetail->clear();
        m_strTaxGroup.clear();
        showNoGroup();
        // The box just emptied keeps the focus for the next group; left again, it lets it go.
        if (std::exchange(m_bolTextChanged, false)) focus_->keepFocusOnTab();
        kqeTaxGroup->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_bolTextChanged) return;
    if (!Check_TaxGroup(text)) {
        cancel = true;
        Select_Text(*kqeTaxGroup);
        return;
    }
    {
        ui::Hourglass wait;
        Enable_Controls(true);
        twbDistribute->setEnabled(false);
        lblTGDetail->setText(Return_TaxGroupDesc(text));
        loadGroup(text);
    }
    chkCalculate->setEnabled(true);
    twbCalcTaxes->setEnabled(!m_bolCalcTaxes);
    twbDistribute->setEnabled(false);
}

void frmDocTaxes::twbFind_Click()
{
    try {
        ui::Hourglass wait;
        auto finder = newAPFinder();
        finder->FindAP_TaxGroups(vqSession, finderRegistry(), g_bolWinXP, entry_.customer.strCustID, false);
        const QString picked = finder->Result1();
        if (!vb::Trim(picked).isEmpty()) {
            kqeTaxGroup->setText(picked);
            lblTGDetail->setText(finder->Result2());
            loadGroup(picked);
            kqeTaxGroup->setFocus(Qt::OtherFocusReason);
        }
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmDocTaxes.twbFind_Click"));
    }
}

// ---- the option and the buttons -------------------------------------------------------------------

void frmDocTaxes::chkCalculate_Click()
{
    const bool ticked = chkCalculate->isChecked();
    try {
        receipts::saveCalculateTaxOption(ticked);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmDocTaxes.chkCalculate_Click"));
    }
    if (ticked) {
        m_bolCalcTaxes = true;
        entry_.taxesToDistribute = false;
        twbCalcTaxes->setVisible(false);
        twbDistribute->setVisible(false);
        // Ticked by the clerk: the receipt's lines are charged from now on.
        if (!m_bolLoading && !m_strTaxGroup.isEmpty()) {
            receipts::followTaxes(entry_);
            Calculate_DocTaxes();
        }
    } else {
        twbCalcTaxes->setVisible(true);
        twbDistribute->setVisible(true);
        twbCalcTaxes->setEnabled(!m_strTaxGroup.isEmpty());
        twbDistribute->setEnabled(false);
        m_bolCalcTaxes = false;
        if (!m_bolLoading) entry_.taxesCalculated = false;
    }
}

void frmDocTaxes::twbCalcTaxes_Click()
{
    m_bolCalcTaxes = true;
    // The lines are charged the group's taxes; the receipt's tax is their total, as the grid shows it.
    if (!m_strTaxGroup.isEmpty()) {
        receipts::calculateTaxesAsked(entry_);
        Calculate_DocTaxes();
    }
    twbDistribute->setEnabled(entry_.taxTotal() > Decimal(0) || m_strTaxGroup.isEmpty());
    DoEvents();
}

void frmDocTaxes::twbDistribute_Click() { entry_.taxesToDistribute = true; }

void frmDocTaxes::twbClose_Click() { close(); }

void frmDocTaxes::twbClose_GotFocus()
{
    flgTax->grid().setRow(0);
    Set_TabStops(false);
    KeyPreview = true;
}

void frmDocTaxes::twbClose_KeyDown(int& keyCode, int shift)
{
    if (keyCode != key::Tab) return;
    keyCode = 0;
    if ((shift & shift::Shift) || !flgTax->isEnabled()) return;
    FlexGridModel& g = flgTax->grid();
    g.setCol(0);
    g.setRow(1);
    flgTax->setFocus(Qt::TabFocusReason);
}

void frmDocTaxes::twbClose_KeyPress(int& keyAscii)
{
    if (keyAscii == key::Tab) keyAscii = 0;
}

void frmDocTaxes::leaveGridForward() { twbClose->setFocus(Qt::TabFocusReason); }

// ---- closing ----------------------------------------------------------------------------------

void frmDocTaxes::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    // A class typed and not yet taken is taken as leaving its cell would.
    commitEditedClass();
    DoEvents();
    // The receipt keeps the group last accepted or picked (each was its own at once), never text
    // that was typed and not checked (the window's close box does not check the box), with the
    // taxes its lines carry; left with the box emptied, it has the group, classes and taxes it
    // came with.
    if (vb::Trim(kqeTaxGroup->text()).isEmpty()) opened_.restore(entry_);
    else if (!m_strTaxGroup.isEmpty() && m_strTaxGroup != entry_.taxGroupTaken) receipts::changeTaxGroup(entry_, m_strTaxGroup);
}

}  // namespace vq::dialogs
