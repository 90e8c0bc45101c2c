#include "dialogs/TaxDialog.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/TaxTotal.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>

namespace vq::dialogs {

using namespace vq::controls;
using namespace vq::core;

namespace {

const QString kDocumentFormat = QStringLiteral(
    "<Tax Authority      |<Authority Description                |>Tax Class   |"
    "< Class Description                 |>Tax Base               |>Tax Amount         ");
const QString kLineFormat = QStringLiteral(
    "<Tax Authority   |<Authority Description             |>Tax Class   |"
    "< Class Description              |< Included |>Tax Base           |>Tax Amount     ");

const QString kZero = QStringLiteral("0.00");

}  // namespace

bool TaxDialog::isAuthorityRow(int row) const { return row >= 1 && row <= entry_.taxAuthorityCount; }

TaxDialog::TaxDialog(QWidget* owner, receipts::ReceiptEntry& entry, Kind kind, const char* formName)
    : ModalDialog(owner), entry_(entry), kind_(kind), formName_(QString::fromLatin1(formName))
{
    setObjectName(formName_);
    focus_ = new FocusController(*this);
}

int TaxDialog::colTaxBase() const { return kind_ == Kind::Document ? 4 : 5; }
int TaxDialog::colTaxAmount() const { return kind_ == Kind::Document ? 5 : 6; }
// Every column, Tax Base and Tax Amount included, shows at the dialog's size.
void TaxDialog::applyFormat()
{
    // The largest amount a line takes, and a tax on it, show whole.
    setFittedFormat(*flgTax, kind_ == Kind::Document ? kDocumentFormat : kLineFormat, {colTaxBase(), colTaxAmount()},
                    {ColAuthorityDesc, ColClassDesc}, QStringLiteral("99,999,999,999,999.99"));
}

void TaxDialog::createTaxGrid(int left, int top, int width, int height)
{
    flgTax = placed(new FlexGrid(this), "flgTax", left, top, width, height);
    // The grid is as tall as its caption row and five authorities: it never scrolls.
    flgTax->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlexGridModel& g = flgTax->grid();
    g.setRows(6);
    g.setFixedRows(1);
    g.setCols(kind_ == Kind::Document ? 6 : 7);
    g.setFixedCols(0);
    applyFormat();

    kqeFloat = placed(new EditBox(this), "kqeFloat", 600, 2520, 615, 255);
    kqeFloat->setFrame(false);
    kqeFloat->setVisible(false);
    picFloat = placed(new FinderPicture(this), "picFloat", 1440, 2520, 240, 240);
    picFloat->setToolTip(QStringLiteral("Tax Class Finder"));

    connect(&g, &FlexGridModel::GotFocus, this, &TaxDialog::flgTax_GotFocus);
    connect(&g, &FlexGridModel::EnterCell, this, &TaxDialog::flgTax_EnterCell);
    connect(&g, &FlexGridModel::LeaveCell, this, &TaxDialog::flgTax_LeaveCell);
    connect(&g, &FlexGridModel::KeyDown, this, [this](int& code, int shift) { flgTax_KeyDown(code, shift); });
    connect(kqeFloat, &EditBox::GotFocus, this, &TaxDialog::kqeFloat_GotFocus);
    connect(kqeFloat, &EditBox::KeyPress, this, [this](int& ascii) { kqeFloat_KeyPress(ascii); });
    connect(kqeFloat, &EditBox::KeyDown, this, [this](int& code, int shift) { kqeFloat_KeyDown(code, shift); });
    connect(picFloat, &FinderPicture::Click, this, &TaxDialog::picFloat_Click);

    focus_->setValidator(kqeFloat, [this](bool& cancel) {
        if (suppressValidate_ || kqeFloat->isHidden()) return;
        kqeFloat_Validate(cancel);
    });
    // Tab and Enter in the editor are the editor's own keys (they run the class check and move
    // through the cells), so they reach its key handler before the focus controller sees them.
    kqeFloat->installEventFilter(this);
}

bool TaxDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == kqeFloat && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int qtKey = k->key();
        if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
            int code = keyCodeOf(qtKey);
            int shift = shiftStateOf(k->modifiers());
            if (qtKey == Qt::Key_Backtab) shift |= shift::Shift;
            kqeFloat_KeyDown(code, shift);
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

// ---- filling and computing ----------------------------------------------------------------------

void TaxDialog::Fill_TaxGrid(const receipts::ReceiptTaxes& taxes, const Decimal& base)
{
    m_bolBusy = true;
    FlexGridModel& g = flgTax->grid();
    g.Clear();
    applyFormat();
    for (int n = 1; n <= entry_.taxAuthorityCount && n < g.Rows(); ++n) {
        const QString authority = entry_.taxAuthorities[n].Authority;
        g.setTextMatrix(n, ColAuthority, authority);
        g.setTextMatrix(n, ColAuthorityDesc, Return_TaxAuthDesc(authority));
        // The class the tax is charged at: the one given for the entry, else the customer's.
        showCharged(n, taxes);
        if (kind_ == Kind::Line)
            g.setTextMatrix(n, 4, Return_TaxAuthIncl(authority) == QLatin1String("1") ? QStringLiteral("Yes")
                                                                                      : QStringLiteral("No"));
    }
    showTaxAmounts(taxes, base);
    m_bolBusy = false;
}

void TaxDialog::showTaxAmounts(const receipts::ReceiptTaxes& taxes, const Decimal& base)
{
    FlexGridModel& g = flgTax->grid();
    for (int n = 1; n <= entry_.taxAuthorityCount && n < g.Rows(); ++n) {
        g.setTextMatrix(n, colTaxBase(), Format_Decimals(base, 2));
        g.setTextMatrix(n, colTaxAmount(), Format_Decimals(taxes.byAuthority[std::size_t(n - 1)], 2));
    }
    lblTotalTax->setText(taxes.total.isZero() ? kZero : Format_Decimals(taxes.total, 2));
}

// A customer class accepted in the document grid is the entry's for that authority: the taxes
// follow it, and the row shows the class and its description as charged.
void TaxDialog::takeClass(int row, const QString& taxClass)
{
    if (kind_ != Kind::Document || !isAuthorityRow(row)) return;
    receipts::giveTaxClass(entry_, row, taxClass);
    const receipts::ReceiptTaxes taxes = currentTaxes();
    showCharged(row, taxes);
    showTaxAmounts(taxes, currentTaxBase());
}

void TaxDialog::showCharged(int row, const receipts::ReceiptTaxes& taxes)
{
    FlexGridModel& g = flgTax->grid();
    QString taxClass = taxes.classes[std::size_t(row - 1)];
    if (taxClass.isEmpty()) taxClass = QStringLiteral("1");
    g.setTextMatrix(row, ColClass, taxClass);
    g.setTextMatrix(row, ColClassDesc, Return_TaxClassDesc(g.TextMatrix(row, ColAuthority), 1, 1, taxClass));
}

// The class in the editor, however its cell is left: accepted, it is the authority's class;
// blank or refused (the class check has said why), the cell and the editor show the class
// charged again. Nothing (and the cell is left) when the editor holds the class the cell shows.
bool TaxDialog::commitClass()
{
    FlexGridModel& g = flgTax->grid();
    const int row = g.Row();
    if (!isAuthorityRow(row)) return false;
    // The class the cell shows, left as it is, is no class given: nothing changes.
    if (vb::Trim(kqeFloat->text()) == vb::Trim(g.TextMatrix(row, ColClass))) return true;
    if (Check_Class() == ClassCheck::Accepted) {
        takeClass(row, kqeFloat->text());
        kqeFloat->setText(g.TextMatrix(row, ColClass));
        return true;
    }
    showCharged(row, currentTaxes());
    kqeFloat->setText(g.TextMatrix(row, ColClass));
    return false;
}

bool TaxDialog::classEdited() const
{
    const FlexGridModel& g = flgTax->grid();
    return kind_ == Kind::Document && kqeFloat->isVisible() && isAuthorityRow(g.Row()) && g.Col() == ColClass &&
           vb::Trim(kqeFloat->text()) != vb::Trim(g.TextMatrix(g.Row(), ColClass));
}

void TaxDialog::commitEditedClass()
{
    if (classEdited()) commitClass();
}

// ---- grid keyboard mode -----------------------------------------------------------------------

void TaxDialog::Set_TabStops(bool on) { setTabStops(*this, on); }

void TaxDialog::End_GridEdit()
{
    if (!KeyPreview) return;
    Set_TabStops(true);
    m_bolBusy = true;
    Hide_FloatEdit();
    m_bolBusy = false;
    KeyPreview = false;
}

void TaxDialog::Hide_FloatEdit()
{
    // A class typed or picked is taken (or refused) before the editor goes; the editor then
    // leaves without its class check again: the grid takes the focus it had.
    commitEditedClass();
    suppressValidate_ = true;
    if (kqeFloat->hasFocus() && flgTax->isVisible() && flgTax->isEnabled()) flgTax->setFocus(Qt::OtherFocusReason);
    kqeFloat->setVisible(false);
    picFloat->setVisible(false);
    suppressValidate_ = false;
}

void TaxDialog::flgTax_GotFocus()
{
    Set_TabStops(false);
    KeyPreview = true;
}

// ---- cells ------------------------------------------------------------------------------------

void TaxDialog::flgTax_EnterCell()
{
    try {
        if (m_bolBusy || !gridReady()) return;
        Hide_FloatEdit();
        if (!hasCellsToEdit()) return;
        FlexGridModel& g = flgTax->grid();
        const int row = g.Row();
        if (!isAuthorityRow(row)) {
            if (row > 0) g.setCellBackColor(syscolor::WindowBackground);
            return;
        }
        // The class is the customer's, given in the document grid only: the line grid shows it.
        if (g.Col() == ColClass && kind_ == Kind::Document) {
            kqeFloat->setEditType(edittype::Code);
            kqeFloat->setAlignmentCode(1);
            Position_EditBoxFinder(*flgTax, *kqeFloat, *picFloat);
            return;
        }
        // Every other cell, the includable authorities' fourth column too, is read only: it is
        // marked in the editor's colour and the grid keeps the focus.
        if (kind_ == Kind::Line && kqeFloat->BackColor() != kFloatColor) kqeFloat->setBackColor(kFloatColor);
        g.setCellBackColor(kqeFloat->BackColor());
    } catch (const VbError& e) {
        ErrorMessenger(e, label("flgTax_EnterCell"));
    }
}

void TaxDialog::flgTax_LeaveCell()
{
    try {
        if (m_bolBusy) return;
        FlexGridModel& g = flgTax->grid();
        const int row = g.Row();
        if (row != 0) g.setCellBackColor(syscolor::WindowBackground);
        // The class cell left with the mouse is taken as Tab and Enter take it.
        commitEditedClass();
        m_bolTextChanged = false;
    } catch (const VbError& e) {
        ErrorMessenger(e, label("flgTax_LeaveCell"));
    }
}

void TaxDialog::flgTax_KeyDown(int& keyCode, int shift)
{
    if (keyCode != key::Tab && keyCode != key::Return) return;
    keyCode = 0;
    FlexGridModel& g = flgTax->grid();
    const int row = g.Row();
    const int col = g.Col();
    const int last = g.Cols() - 1;
    if (shift == shift::Shift) {
        if (col != 0) {
            g.setCol(col - 1);
        } else if (row <= 1) {
            g.setRow(0);
        } else {
            g.setRow(row - 1);
            g.setCol(last);
        }
        return;
    }
    if (col < last) {
        g.setCol(col + 1);
    } else if (row < entry_.taxAuthorityCount) {
        g.setRow(row + 1);
        g.setCol(0);
    } else {
        m_bolBusy = true;
        g.setLeftCol(0);
        m_bolBusy = false;
        leaveGridForward();
    }
}

// ---- the floating editor ---------------------------------------------------------------------

void TaxDialog::kqeFloat_GotFocus() { m_bolTextChanged = false; }

void TaxDialog::kqeFloat_KeyPress(int& keyAscii)
{
    if (keyAscii == key::Tab || keyAscii == key::Return) {
        keyAscii = 0;
        return;
    }
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
    m_bolTextChanged = true;
}

void TaxDialog::moveCol(int delta)
{
    FlexGridModel& g = flgTax->grid();
    g.setCol(std::clamp(g.Col() + delta, 0, g.Cols() - 1));
}

void TaxDialog::kqeFloat_KeyDown(int& keyCode, int shift)
{
    FlexGridModel& g = flgTax->grid();
    const int col = g.Col();
    switch (keyCode) {
    case key::Right:
        if (col < g.Cols() - 1) {
            keyCode = 0;
            g.setCol(col + 1);
        }
        return;
    case key::Left:
        if (col > 0) {
            keyCode = 0;
            g.setCol(col - 1);
        }
        return;
    case key::F5:
        if (col == ColClass) {
            keyCode = 0;
            picFloat_Click();
        }
        return;
    case key::Tab:
    case key::Return: {
        keyCode = 0;
        // Accepted, the grid moves on; refused, it stays on the class charged.
        if (commitClass()) moveCol(shift == shift::Shift ? -1 : 1);
        return;
    }
    default: return;
    }
}

TaxDialog::ClassCheck TaxDialog::Check_Class()
{
    FlexGridModel& g = flgTax->grid();
    const int row = g.Row();
    m_bolClassValid = false;
    if (!isAuthorityRow(row)) return ClassCheck::Blank;
    const QString text = kqeFloat->text();
    if (vb::Trim(text).isEmpty()) return ClassCheck::Blank;
    const QString authority = g.TextMatrix(row, ColAuthority);
    const auto axis = std::int16_t(classAxis());
    if (!Check_TaxClass(authority, 1, axis, text)) {
        g.setTextMatrix(row, ColClassDesc, QString());
        return ClassCheck::Rejected;
    }
    g.setTextMatrix(row, ColClassDesc, Return_TaxClassDesc(authority, 1, axis, text));
    m_bolClassValid = true;
    return ClassCheck::Accepted;
}

void TaxDialog::kqeFloat_Validate(bool& cancel)
{
    (void)cancel;  // taken or refused, the class charged is shown: the focus goes on
    commitEditedClass();
}

void TaxDialog::picFloat_Click()
{
    try {
        ui::Hourglass wait;
        FlexGridModel& g = flgTax->grid();
        const int row = g.Row();
        auto finder = newAPFinder();
        finder->FindAP_TaxClass(vqSession, finderRegistry(), g_bolWinXP, g.TextMatrix(row, ColAuthority),
                                kind_ == Kind::Document);
        if (!vb::Trim(finder->Result1()).isEmpty()) {
            kqeFloat->setText(finder->Result1());
            g.setTextMatrix(row, ColClassDesc, finder->Result2());
        }
    } catch (const VbError& e) {
        ErrorMessenger(e, label("picFloat_Click"));
    }
}

}  // namespace vq::dialogs
