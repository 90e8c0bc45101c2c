/*
 * The distribution lines dialog: it shows one line of the entry's `lines` at a time in its boxes,
 * with the taxes that line carries in the tax grid below, and lets the clerk move between lines,
 * add, save and delete them. Position 0 of `lines` is never shown, so the lines are positions 1 to
 * upperBound(), and m_intShownLine is the position the boxes show (0 when they show none). Moving
 * to another line, New and closing first save a changed line, and they stop when that save is
 * refused (m_bolSaveFailed). Each save or delete re-derives the entry's line count and taxes
 * (followLines) before the grid is refilled. On closing, lines added by New and never saved are
 * dropped and the rest are renumbered.
 */
#include "dialogs/frmAcctTaxes.h"

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "dialogs/DialogHost.h"
#include "receipts/DistributionLine.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/TaxTotal.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/controls/RefusalLine.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace vq::dialogs {

using namespace vq::controls;
using namespace vq::core;

namespace {

// A 285 by 315 twips button at (left, top) showing the style's standard icon `picture` with the
// tip `tip`; the button type is passed as it stands.
ArrowButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const char* tip, int left,
                           int top)
{
    auto* button = placed(new ArrowButton(QString(), parent), name, left, top, 285, 315);
    button->setButtonType(7);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(QString::fromLatin1(tip));
    return button;
}

// Every text button sits on the same bottom row (top 5040, 975 by 375 twips); Form_Load moves them
// up when there is no tax group.
ArrowButton* textButton(QWidget* parent, const char* name, const char* caption, int left)
{
    return placed(new ArrowButton(QString::fromLatin1(caption), parent), name, left, 5040, 975, 375);
}

// A 315 twips tall edit box of edit type `type` at (left, top), `width` wide.
EditBox* editBox(QWidget* parent, const char* name, int type, int left, int top, int width)
{
    auto* box = placed(new EditBox(parent), name, left, top, width, 315);
    box->setEditType(type);
    return box;
}

// The amount as Save keeps it: the box's amount at two decimals (none read: 0).
Decimal savedAmount(const QString& boxText)
{
    // An unreadable amount counts as 0, and the amount is rounded half away from zero, so a read
    // value of 12.345 is kept as 12.35 and -12.345 as -12.35.
    return readAmount(boxText).value_or(Decimal()).rounded(2, Rounding::HalfAwayFromZero);
}

}  // namespace

// The order matters: the size is fixed before the controls are placed in twips, and the handlers
// are connected only once every control they use exists.
frmAcctTaxes::frmAcctTaxes(DialogHost& host) : TaxDialog(&host.window(), host.entry(), Kind::Line, "frmAcctTaxes"), host_(host)
{
    setFixedTwipsSize(9735, 5505);
    createControls();
    connectHandlers();
    controls::showRefusalsOnStatusLine(*this);
}

void frmAcctTaxes::createControls()
{
    // Positions and sizes are in twips; the tax grid is created between the Reference box and the
    // Total Tax label, which createTaxGrid leaves to this dialog.
    lblLine = autoLabel(this, "lblLine", QStringLiteral("Line Number"), 120, 165);
    twbFirst = pictureButton(this, "twbFirst", QStyle::SP_MediaSkipBackward, "View First Detail Line", 1380, 120);
    twbPrevious = pictureButton(this, "twbPrevious", QStyle::SP_MediaSeekBackward, "View Previous Detail Line", 1665, 120);
    kqeLine = editBox(this, "kqeLine", edittype::WholeNumber, 1965, 120, 915);
    kqeLine->setAlignmentCode(2);
    twbNext = pictureButton(this, "twbNext", QStyle::SP_MediaSeekForward, "View Next Detail Line", 2895, 120);
    twbLast = pictureButton(this, "twbLast", QStyle::SP_MediaSkipForward, "View Last Detail Line", 3180, 120);
    twbNew = pictureButton(this, "twbNew", QStyle::SP_FileIcon, "Insert New Detail Line", 3480, 120);
    lblDistCode = autoLabel(this, "lblDistCode", QStringLiteral("Dist. Code"), 120, 645);
    kqeDistCode = editBox(this, "kqeDistCode", edittype::Code, 1320, 600, 1995);
    twbDistCode = pictureButton(this, "twbDistCode", QStyle::SP_FileDialogContentsView, "Distribution Code Finder", 3345, 600);
    lblDistCodeDesc = borderedLabel(this, "lblDistCodeDesc", 3840, 600, 5775, 315);
    lblDescription = autoLabel(this, "lblDescription", QStringLiteral("Description"), 120, 1040);
    kqeDescription = editBox(this, "kqeDescription", edittype::Code, 1320, 1040, 5775);
    lblAccount = autoLabel(this, "lblAccount", QStringLiteral("Account"), 120, 1525);
    kqeAccount = editBox(this, "kqeAccount", edittype::Code, 1320, 1480, 1995);
    twbAccount = pictureButton(this, "twbAccount", QStyle::SP_FileDialogContentsView, "Account Finder", 3345, 1485);
    lblAccountDesc = borderedLabel(this, "lblAccountDesc", 3840, 1480, 5775, 315);
    lblMCAmount = autoLabel(this, "lblMCAmount", QStringLiteral("Amount"), 120, 1965);
    kqeAmount = editBox(this, "kqeAmount", edittype::Number, 1320, 1920, 1995);
    kqeAmount->setDecimals(2);
    kqeAmount->setAlignmentCode(1);
    widenToShow(*kqeAmount, QStringLiteral("99,999,999,999,999.99"));  // the largest amount a line holds
    lblReference = autoLabel(this, "lblReference", QStringLiteral("Reference"), 120, 2405);
    kqeReference = editBox(this, "kqeReference", edittype::Text, 1320, 2360, 5775);
    createTaxGrid(150, 2775, 9450, 1560);
    lblTotal = autoLabel(this, "lblTotal", QStringLiteral("Total Tax"), 5400, 4485);
    lblTotalTax = borderedLabel(this, "lblTotalTax", 6480, 4440, 3135, 315, Qt::AlignRight);
    twbSave = textButton(this, "twbSave", "&Save", 6480);
    twbDelete = textButton(this, "twbDelete", "&Delete", 7560);
    twbClose = textButton(this, "twbClose", "&Close", 8640);
}

// A blank or all-space tax group means the dialog has no tax part: the grid is hidden and no taxes
// are charged.
bool frmAcctTaxes::hasTaxGroup() const { return !vb::Trim(m_strTaxGroup).isEmpty(); }
int frmAcctTaxes::upperBound() const { return entry_.lines.empty() ? 0 : int(entry_.lines.size()) - 1; }
// There must be at least a record at position 1; a vector holding only position 0 counts as no
// lines.
bool frmAcctTaxes::hasLines() const { return ArrayHasElements(entry_.lines) && upperBound() > 0; }
// The grid is hidden when there is no tax group, and its cell events then do nothing.
bool frmAcctTaxes::gridReady() const { return !flgTax->isHidden(); }

std::int16_t frmAcctTaxes::lineBoxValue() const
{
    // The box's value rounded half to even and held within the 16-bit range, so "2.5" reads as 2
    // and "3.5" as 4.
    const std::int64_t n = vb::Val(kqeLine->text()).toInt64(Rounding::HalfEven);
    return std::int16_t(std::clamp<std::int64_t>(n, -32768, 32767));
}

// ---- loading --------------------------------------------------------------------------------

void frmAcctTaxes::Form_Load()
{
    // Save is disabled and m_bolLineChanged cleared last, so that filling the boxes while loading
    // never counts as a change of the line.
    try {
        setWindowIcon(QApplication::windowIcon());
        Set_ButtonStyle(*this);
        setWindowTitle(programName() + QStringLiteral(" - Detail Accounts / Taxes"));
        // Without a tax group the dialog is made shorter, the grid is hidden and the three buttons
        // move up into the space the grid leaves.
        if (hasTaxGroup()) {
            setHeight(g_bolWinXP ? 5985 : 5880);
        } else {
            setHeight(g_bolWinXP ? 3840 : 3735);
            flgTax->setVisible(false);
            for (ArrowButton* b : {twbSave, twbDelete, twbClose}) setTopTwips(*b, 2880);
            twbDelete->setEnabled(false);
        }
        // The line count is set before the lines are charged, since the charging works on the
        // entry as it stands.
        m_bolCalcTaxes = receipts::calculateTaxOption() || entry_.taxesCalculated;
        entry_.lineCount = upperBound();
        // Asked to compute (the option, or Distribute Taxes): the lines are charged as they stand.
        if (hasTaxGroup() && computesTaxes()) chargeLines();
        if (hasLines()) {
            kqeLine->setText(QStringLiteral("1"));
            twbNew->setEnabled(true);
            Load_ArrayInfo();
            Set_NavButtons();
            twbDelete->setEnabled(true);
        } else {
            kqeLine->setText(QStringLiteral("0"));
            kqeAmount->setText(QStringLiteral("0"));
            showNoLines();
        }
        // The rows are the authorities the receipt's taxes were charged for.
        if (hasTaxGroup()) Calculate_LineTaxes();
        twbSave->setEnabled(false);
        kqeFloat->setBackColor(kFloatColor);
        m_bolLineChanged = false;
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmAcctTaxes.Form_Load"));
    }
}

// No lines: only New (and Close) can be used.
void frmAcctTaxes::showNoLines()
{
    // Enable_Controls(false) disables every control except Close; the Line Number label and New
    // are then enabled again.
    for (ArrowButton* b : {twbFirst, twbPrevious, twbNext, twbLast}) b->setEnabled(false);
    Enable_Controls(false);
    lblLine->setEnabled(true);
    twbNew->setEnabled(true);
}

// The taxes the line shown carries, on its amount as saved.
void frmAcctTaxes::Calculate_LineTaxes() { Fill_TaxGrid(currentTaxes(), currentTaxBase()); }

// Null while the form is cleared (position 0) or when the position lies past the last line, as it
// can after a delete.
const MiscLineRecord* frmAcctTaxes::shownLine() const
{
    return m_intShownLine >= 1 && m_intShownLine <= upperBound() ? &entry_.lines[std::size_t(m_intShownLine)] : nullptr;
}

// The base of taxes worked out; 0.00 beside the 0.00 of taxes not worked out yet.
Decimal frmAcctTaxes::currentTaxBase() const
{
    // The line's amount is shown as the base only once the entry's taxes were charged, so an
    // uncharged entry shows 0.00 beside taxes of 0.00.
    return shownLine() && entry_.taxesCharged ? shownLine()->Amount : Decimal();
}

receipts::ReceiptTaxes frmAcctTaxes::currentTaxes() const
{
    // The classes are those the whole entry carries, while the amounts come from the shown line
    // alone; a line carrying 1.50 and 0.75 shows a total of 2.25.
    receipts::ReceiptTaxes taxes;
    taxes.classes = receipts::carriedTaxesOf(entry_).classes;
    if (const MiscLineRecord* line = shownLine()) {
        taxes.lines = {line->Taxes};
        taxes.byAuthority = line->Taxes;
        for (const Decimal& tax : line->Taxes) taxes.total += tax;
    }
    return taxes;
}

// While a new line is being entered, taxes waiting to be distributed do not make the dialog
// compute; only the option or the charged entry does.
bool frmAcctTaxes::computesTaxes() const { return m_bolCalcTaxes || (entry_.taxesToDistribute && !m_bolNewLine); }

void frmAcctTaxes::chargeLines()
{
    // With the Calculate Tax option the taxes are charged outright; otherwise they are worked out
    // as the receipt asked.
    if (receipts::calculateTaxOption()) receipts::chargeTaxes(entry_);
    else receipts::calculateTaxesAsked(entry_);
}

// The lines changed: charged afresh while the dialog computes; else as the option has it.
void frmAcctTaxes::followLines()
{
    // The line count follows the lines even without a tax group; only the taxes need one.
    entry_.lineCount = upperBound();
    if (!hasTaxGroup()) return;
    if (computesTaxes()) chargeLines();
    else receipts::followTaxes(entry_);
}

// ---- showing a line -------------------------------------------------------------------------

bool frmAcctTaxes::showLineOfBox()
{
    // The line is looked up by its LineNumber, not by its position, so an unsaved line from New
    // (number 0) never matches, and a box value below 1 matches nothing.
    const int n = lineBoxValue();
    if (n < 1) return false;
    for (int p = 1; p <= upperBound(); ++p) {
        const MiscLineRecord& line = entry_.lines[std::size_t(p)];
        if (line.LineNumber != n) continue;
        // The line shown is no change of it: only what the clerk types or picks afterwards is.
        const bool wasBusy = m_bolBusy;
        // The busy flag is restored to what it was rather than cleared, because callers such as
        // moveToLine may already have set it.
        m_bolBusy = true;
        m_intShownLine = p;
        kqeDistCode->setText(line.DistCode);
        kqeDescription->setText(line.Description);
        lblDistCodeDesc->setText(line.Description);
        kqeAccount->setText(line.Account);
        lblAccountDesc->setText(line.AccountDesc);
        kqeAmount->setText(Format_Decimals(line.Amount, 2));
        kqeReference->setText(line.Reference);
        m_bolBusy = wasBusy;
        m_bolTextChanged = false;
        return true;
    }
    return false;
}

void frmAcctTaxes::Load_ArrayInfo()
{
    try {
        if (showLineOfBox()) return;
        ui::MsgBox(QStringLiteral("Line number '") + kqeLine->text() +
                       QStringLiteral("' has not been created for this miscellaneous receipt."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Line Number"));
        Clear_Form();
        if (hasLines()) {
            kqeLine->setText(QStringLiteral("1"));
            if (showLineOfBox()) return;
        }
        // Not even line 1 can be shown: as without lines, after this one message.
        Enable_Controls(false);
        lblLine->setEnabled(true);
        twbNew->setEnabled(true);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmAcctTaxes.Load_ArrayInfo"));
    }
}

void frmAcctTaxes::Clear_Form()
{
    // Clearing sets the shown position to 0, so currentTaxes and currentTaxBase then give nothing
    // for a line until one is shown again.
    for (EditBox* box : {kqeLine, kqeDistCode, kqeDescription, kqeAccount, kqeReference}) box->clear();
    lblDistCodeDesc->clear();
    lblAccountDesc->clear();
    kqeAmount->setText(QStringLiteral("0"));
    m_intShownLine = 0;
}

// Close stays usable whatever else is disabled.
void frmAcctTaxes::Enable_Controls(bool enabled)
{
    enableControls(*this, enabled);
    twbClose->setEnabled(true);
}

void frmAcctTaxes::Set_NavButtons()
{
    const int n = lineBoxValue();
    twbFirst->setEnabled(n != 1);
    twbPrevious->setEnabled(n != 1);
    twbNext->setEnabled(n != upperBound());
    twbLast->setEnabled(n != upperBound());
}

bool frmAcctTaxes::Is_LineEmpty() const
{
    // An amount that cannot be read counts as zero, like an empty box.
    if (!readAmount(kqeAmount->text()).value_or(Decimal()).isZero()) return false;
    for (const EditBox* box : {kqeDescription, kqeDistCode, kqeReference, kqeAccount})
        if (!vb::Trim(box->text()).isEmpty()) return false;
    return true;
}

// ---- navigation -------------------------------------------------------------------------------

void frmAcctTaxes::twbFirst_Click() { moveToLine(Move::First); }
void frmAcctTaxes::twbPrevious_Click() { moveToLine(Move::Previous); }
void frmAcctTaxes::twbNext_Click() { moveToLine(Move::Next); }
void frmAcctTaxes::twbLast_Click() { moveToLine(Move::Last); }

// A changed line is saved before leaving it, and a refused save keeps it on screen.
void frmAcctTaxes::moveToLine(Move move)
{
    try {
        if (m_bolLineChanged) {
            twbSave_Click();
            // A line that could not be saved stays on screen to be completed.
            if (m_bolSaveFailed) return;
        }
        if (move == Move::Previous || move == Move::Next) m_intLine = lineBoxValue();
        // The form is cleared with the busy flag set for every move except First.
        m_bolBusy = move != Move::First;
        Clear_Form();
        m_bolBusy = false;
        int target = 1;
        if (move == Move::Previous) target = m_intLine - 1;
        else if (move == Move::Next) target = m_intLine + 1;
        else if (move == Move::Last) target = upperBound();
        kqeLine->setText(QString::number(target));
        Load_ArrayInfo();
        if (hasTaxGroup()) Calculate_LineTaxes();
        Set_NavButtons();
        twbDelete->setEnabled(true);
        twbSave->setEnabled(false);
        m_bolLineChanged = false;
    } catch (const VbError& e) {
        m_bolBusy = false;
        // The handler names are picked by int(move), so their order has to follow the values of
        // Move.
        static const char* const handlers[] = {"twbFirst_Click", "twbPrevious_Click", "twbNext_Click", "twbLast_Click"};
        // A subscript error while moving on only disables Next and shows no message.
        if (move == Move::Next && e.number() == err::SubscriptOutOfRange) twbNext->setEnabled(false);
        else ErrorMessenger(e, label(handlers[int(move)]));
    }
}

// New gives the line a position only; its LineNumber is set when it is first saved, and until then
// closing drops it.
void frmAcctTaxes::twbNew_Click()
{
    try {
        if (m_bolLineChanged) {
            twbSave_Click();
            if (m_bolSaveFailed) return;
        }
        // m_bolNewLine keeps taxes waiting to be distributed from being charged while the new line
        // is entered (computesTaxes).
        m_bolNewLine = true;
        m_bolBusy = true;
        Clear_Form();
        m_bolBusy = false;
        Enable_Controls(true);
        if (entry_.lines.empty()) entry_.lines.resize(2);
        else entry_.lines.emplace_back();
        entry_.lineCount = upperBound();
        kqeLine->setText(QString::number(upperBound()));
        m_intShownLine = upperBound();
        FlexGridModel& g = flgTax->grid();
        // The new line carries no taxes yet, so each authority row shows 0.00 and the Total Tax
        // label is left empty.
        for (int row = 1; row <= entry_.taxAuthorityCount && row < g.Rows(); ++row) {
            g.setTextMatrix(row, colTaxBase(), QStringLiteral("0.00"));
            g.setTextMatrix(row, colTaxAmount(), QStringLiteral("0.00"));
        }
        lblTotalTax->clear();
        twbDelete->setEnabled(false);
        twbSave->setEnabled(true);
        Set_NavButtons();
        kqeDistCode->setFocus(Qt::OtherFocusReason);
    } catch (const VbError& e) {
        m_bolBusy = false;
        ErrorMessenger(e, QStringLiteral("frmAcctTaxes.twbNew_Click"));
    }
}

// ---- save, delete, close ------------------------------------------------------------------------

void frmAcctTaxes::twbSave_Click()
{
    try {
        // Nothing is saved, and m_bolSaveFailed keeps its value, when the line was not changed.
        if (!m_bolLineChanged) return;
        if (vb::Trim(kqeAccount->text()).isEmpty()) {
            m_bolSaveFailed = true;
            ui::MsgBox(QStringLiteral("A valid G/L Account Number is required to save this Account Information."),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid or Missing G/L Account Number"));
            kqeAccount->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The one rule for a line's amount, as the entry windows' grids take it.
        if (const QString refusal = receipts::lineAmountRefusal(savedAmount(kqeAmount->text())); !refusal.isEmpty()) {
            m_bolSaveFailed = true;
            ui::MsgBox(refusal, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Amount"));
            kqeAmount->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The failure flag is cleared only once the account and the amount have both been
        // accepted.
        m_bolSaveFailed = false;
        // The line written is the one the boxes show, whatever the Line Number box holds now.
        const int n = m_intShownLine;
        // A shown position outside the lines (0 after Clear_Form) is raised as a subscript error,
        // which the handler below reports as a failed save.
        if (n < 1 || n > upperBound()) throw VbError::standard(err::SubscriptOutOfRange);
        MiscLineRecord& line = entry_.lines[std::size_t(n)];
        // Writing the number here is what gives a line from New its number, so closing keeps it
        // from then on.
        line.LineNumber = std::int16_t(n);
        line.DistCode = vb::Trim(kqeDistCode->text());
        line.Description = vb::Trim(kqeDescription->text());
        // The account's description is the look-up's, as the grids' lines take it.
        receipts::takeAccount(line, kqeAccount->text());
        line.Amount = savedAmount(kqeAmount->text());
        line.Reference = vb::Trim(kqeReference->text());
        if (kqeLine->text() != QString::number(n)) kqeLine->setText(QString::number(n));
        // The boxes show the line as saved (its amount as every amount is shown).
        showLineOfBox();
        followLines();
        if (hasTaxGroup()) Calculate_LineTaxes();
        m_bolLineChanged = false;
        twbSave->setEnabled(false);
        twbDelete->setEnabled(true);
        twbClose->setFocus(Qt::OtherFocusReason);
    } catch (const VbError& e) {
        // An invalid call error leaves the handler without a message and without setting
        // m_bolSaveFailed.
        if (e.number() == err::InvalidCall) return;
        ErrorMessenger(e, QStringLiteral("frmAcctTaxes.twbSave_Click"));
        m_bolSaveFailed = true;
    }
}

void frmAcctTaxes::twbDelete_Click()
{
    try {
        if (m_bolLineChanged) twbSave_Click();
        // The line deleted is the one the boxes show; later saved lines move up one number.
        const int p = m_intShownLine;
        if (p >= 1 && p <= upperBound()) {
            entry_.lines.erase(entry_.lines.begin() + p);
            for (int j = p; j <= upperBound(); ++j) {
                MiscLineRecord& line = entry_.lines[std::size_t(j)];
                if (line.LineNumber != 0) line.LineNumber = std::int16_t(j);
            }
            followLines();
        }
        m_bolBusy = true;
        Clear_Form();
        if (hasTaxGroup()) Calculate_LineTaxes();
        m_bolBusy = false;
        if (hasLines()) {
            kqeLine->setText(QStringLiteral("1"));
            Load_ArrayInfo();
            Set_NavButtons();
            // The line now shown, with the taxes it carries.
            if (hasTaxGroup()) Calculate_LineTaxes();
        } else {
            kqeLine->setText(QStringLiteral("0"));
            showNoLines();
            twbDelete->setEnabled(false);
        }
        twbSave->setEnabled(false);
        m_bolLineChanged = false;
    } catch (const VbError& e) {
        m_bolBusy = false;
        // A subscript error disables the controls and leaves the focus in the Line Number box.
        if (e.number() == err::SubscriptOutOfRange) {
            Enable_Controls(false);
            kqeLine->setFocus(Qt::OtherFocusReason);
        } else {
            ErrorMessenger(e, QStringLiteral("frmAcctTaxes.twbDelete_Click"));
        }
    }
}

// Closing goes through Form_QueryUnload, which may keep the dialog open.
void frmAcctTaxes::twbClose_Click() { close(); }

// Lines added by New and never saved are empty: they leave with the dialog, and the lines after
// them move up so that every line's number is its position again.
void frmAcctTaxes::dropUnsavedLines()
{
    if (entry_.lines.empty()) return;
    std::vector<MiscLineRecord> kept{entry_.lines.front()};
    for (std::size_t p = 1; p < entry_.lines.size(); ++p) {
        if (entry_.lines[p].LineNumber == 0) continue;
        kept.push_back(entry_.lines[p]);
        kept.back().LineNumber = std::int16_t(kept.size() - 1);
    }
    entry_.lines = std::move(kept);
}

void frmAcctTaxes::Form_QueryUnload(bool& cancel)
{
    // Pending events run first, so the ones still queued are handled before the changed flag is
    // read.
    DoEvents();
    if (m_bolLineChanged) {
        const ui::Answer answer = ui::MsgBox(
            QStringLiteral("Information on this form has been changed.\r\n\nDo you wish to save before closing the form?"),
            ui::style::YesNo + ui::style::Exclamation, programName() + QStringLiteral(" - Detail Accounts / Taxes"));
        if (answer == ui::Answer::Yes) {
            twbSave_Click();
            // A save asked for and refused keeps the dialog open with the line on screen.
            if (m_bolSaveFailed) {
                cancel = true;
                return;
            }
        } else {
            // Answering No closes without saving; the failure flag is cleared so that no earlier
            // refusal remains set.
            m_bolSaveFailed = false;
        }
    }
    // The count is taken after the unsaved lines are dropped, and an empty vector gives 0.
    dropUnsavedLines();
    // The lines leave with the taxes they carry: the receipt's tax is their total.
    entry_.lineCount = std::int32_t(entry_.lines.empty() ? 0 : entry_.lines.size() - 1);
}

}  // namespace vq::dialogs
