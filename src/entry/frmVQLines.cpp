// The distribution lines of a Misc. Receipt in the grid: the floating editor over the current
// cell with its finder button, adding and removing lines, checking codes, accounts and amounts
// as a cell is left, and the running undistributed amount that decides whether Save is offered.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/AccountLookups.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/controls/FocusController.h"
#include "entryparts/DistributionLines.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {

constexpr int kCodeCol = 0;
constexpr int kAccountCol = 1;
constexpr int kAmountCol = 2;
constexpr int kReferenceCol = 3;
constexpr int kDescriptionCol = 4;

}  // namespace

void frmVQ::Enter_LineCell()
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    if (!entryparts::enterLineCell(grid, entry(), true, m_bolReturnToCell, m_intReturnCol, *ui.kqeFloat)) return;
    const int col = grid.Col();
    if (!ui.msfgVQ->isEnabled()) return;
    entryparts::editLineCell(*ui.msfgVQ, *ui.kqeFloat, *ui.picFloat,
                             {.alignment = col == kAmountCol ? 1 : 0,
                              .editType = col == kAmountCol ? controls::edittype::Number
                                          : col == kCodeCol ? controls::edittype::Code
                                                            : controls::edittype::Text,
                              .finderTip = col == kCodeCol      ? QStringLiteral("Distribution Code finder.")
                                           : col == kAccountCol ? QStringLiteral("GL Account finder.")
                                                                : QString(),
                              .raise = true});
}

void frmVQ::msfgVQ_LeaveCell()
{
    if (transType() != MiscReceipt || m_bolBusy) return;
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    const int row = grid.Row();
    const QString typed = vb::Trim(ui.kqeFloat->text());
    if (m_bolTextChanged && row >= 1 && row <= entry().lineCount) {
        const auto returnTo = [this](std::int16_t col) {
            m_bolReturnToCell = true;
            m_intReturnCol = col;
        };
        // A code or account refused (told in a box): the row and the editor show what the line
        // holds, so that nothing on screen differs from what Save stores.
        const auto refused = [&](std::int16_t col) {
            showLine(row);
            ui.kqeFloat->setText(grid.TextMatrix(row, col));
            returnTo(col);
        };
        switch (grid.Col()) {
        case kCodeCol:
            if (typed.isEmpty()) break;
            if (core::Valid_DistCode(typed)) {
                entryparts::keepLineCode(entry(), row, typed, Return_RevenueAccount(typed));
                showLine(row);
                returnTo(kAmountCol);
            } else {
                refused(kCodeCol);
            }
            break;
        case kAccountCol:
            if (typed.isEmpty()) break;
            if (core::Valid_GLAccount(typed)) {
                entryparts::keepLineAccount(entry(), row, core::Return_FormattedGLAccount(typed));
                showLine(row);
            } else {
                refused(kAccountCol);
            }
            break;
        case kAmountCol: {
            // An emptied cell is an amount of 0; a refused amount counts 0 and is typed again.
            const bool kept = entryparts::takeLineAmount(entry(), row, typed);
            ui.kqeFloat->setText(core::Format_Decimals(entry().lines[std::size_t(row)].Amount, 2));
            grid.setTextMatrix(row, kAmountCol, kept ? ui.kqeFloat->text() : QStringLiteral("0"));
            showFigures();
            // Saved only when the lines add up to the receipt exactly.
            keyed();
            if (!kept) returnTo(kAmountCol);
            break;
        }
        case kReferenceCol:
            entryparts::keepLineText(entry(), row, entryparts::LineField::Reference, ui.kqeFloat->text());
            break;
        case kDescriptionCol:
            entryparts::keepLineText(entry(), row, entryparts::LineField::Description, ui.kqeFloat->text());
            break;
        default: break;
        }
    }
    m_bolTextChanged = false;
}

void frmVQ::kqeFloat_KeyDown(int& keyCode, int shift)
{
    m_bolInFloatKey = true;
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    const int col = grid.Col();
    if (entryparts::keepsUnreadAmount(*ui.kqeFloat, keyCode)) return;
    // The arrows keep the cursor inside the grid.
    if (entryparts::moveAmongLines(grid, entry().lineCount, keyCode)) return;
    switch (keyCode) {
    case controls::key::F5:
        if (col == kCodeCol || col == kAccountCol) picFloat_Click();
        break;
    case controls::key::Insert: m_bolLineKey = true; break;
    case controls::key::Tab: {
        // The next cell of the lines and, past the last one, out of the grid: the cell keeps what
        // was typed (committed now) and its editor comes back when the grid gets the focus again.
        const bool back = shift == controls::shift::Shift;
        if (core::tabToCell(grid, back, entry().lineCount)) break;
        msfgVQ_LeaveCell();
        entryparts::tabOutOfEditor(*ui.msfgVQ, *ui.kqeFloat, *ui.picFloat, back);
        break;
    }
    default: break;
    }
}

void frmVQ::kqeFloat_KeyUp(int& keyCode, int)
{
    switch (keyCode) {
    case controls::key::Insert: Add_Line(); break;
    case controls::key::Delete: Delete_Line(); break;
    default:
        ui.msfgVQ->grid().setText(ui.kqeFloat->text());
        m_bolLineKey = false;
        break;
    }
    m_bolInFloatKey = false;
}

void frmVQ::Add_Line()
{
    entryparts::appendLine(ui.msfgVQ->grid(), entry(), m_bolBusy, kCodeCol);
}

void frmVQ::Delete_Line()
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    m_bolBusy = true;
    m_bolLineKey = true;
    const int row = grid.Row();
    if (row < 1 || row > entry().lineCount) {
        m_bolBusy = false;
        m_bolLineKey = false;
        return;
    }
    entryparts::removeLine(grid, entry(), row);
    m_bolBusy = false;
    m_bolTextChanged = false;  // what the editor held went with the line
    grid.setCol(kCodeCol);
    ui.kqeFloat->setText(grid.Text());
    ui.kqeFloat->setFocus();
    showFigures();
    keyed();
    m_bolLineKey = false;
}

void frmVQ::picFloat_Click()
{
    if (transType() != MiscReceipt) return;
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    m_bolFloatFinder = true;
    {
        ui::Hourglass busy;
        ui.kqeFloat->clear();
        const int row = grid.Row();
        // A pick is taken as a typed code or account is: the line takes it with what it brings,
        // and its row shows the line.
        if (grid.Col() == kCodeCol) {
            const std::optional<QString> picked = core::FindAP_DistCode();
            // A code the ERP takes no line with is told, and the line keeps what it held.
            if (picked && !core::Check_ReceiptDistCode(*picked)) {
                ui.kqeFloat->setFocus();
                return;
            }
            if (picked) {
                entryparts::keepLineCode(entry(), row, *picked, Return_RevenueAccount(*picked));
                showLine(row);
            }
            grid.setCol(kAmountCol);
        } else if (grid.Col() == kAccountCol) {
            const std::optional<QString> picked = core::FindAP_GLAccount();
            if (picked) {
                entryparts::keepLineAccount(entry(), row, *picked);
                showLine(row);
                grid.setCol(kAmountCol);
            }
        }
    }
    ui.kqeFloat->setFocus();
}

QString frmVQ::Return_RevenueAccount(const QString& code)
{
    try {
        return core::revenueAccountOf(code);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Return_RevenueAccount"));
    }
    return QString();
}

void frmVQ::connectLines()
{
    using controls::EditBox;
    connect(ui.kqeFloat, &EditBox::GotFocus, this, guardedSlot(this, QStringLiteral("kqeFloat_GotFocus"), [this] {
        enterGridMode(false);
        m_bolTextChanged = false;
    }));
    connect(ui.kqeFloat, &EditBox::KeyDown, this, guarded(this, "kqeFloat_KeyDown", &frmVQ::kqeFloat_KeyDown));
    focus_->watch(ui.kqeFloat);  // an amount not read whole is not left
    connect(ui.kqeFloat, &EditBox::KeyUp, this, guarded(this, "kqeFloat_KeyUp", &frmVQ::kqeFloat_KeyUp));
    connect(ui.kqeFloat, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("kqeFloat_KeyPress"), [this](int& keyAscii) {
        // Tab only moves between the cells; any other key is typing.
        if (keyAscii == controls::key::Tab) keyAscii = 0;
        else m_bolTextChanged = true;
    }));
    connect(ui.picFloat, &controls::ArrowButton::Click, this, guarded(this, "picFloat_Click", &frmVQ::picFloat_Click));
}

}  // namespace vq::entry
