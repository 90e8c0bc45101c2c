// The document area's controls in their designed places, the floating editor and the grid's look.

#include "entry54/DocumentArea.h"

#include "core/Globals.h"
#include "entry54/FormBuilder.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/DistributionLines.h"
#include "entryparts/DocumentGrid.h"
#include "entryparts/GridKeys.h"
#include "entryparts/Guarded.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>

namespace vq::entry54 {

using build::Glyph;
using namespace lower;

void DocumentArea::build(QWidget& form)
{
    // The selection row spans two lines: the two check boxes at 4920, then the type, order and
    // starting value at 5280.
    chkMode = build::checkBox(&form, "chkMode", QStringLiteral("Select Mode"), 120, 4920, 1455);
    chkApply = build::checkBox(&form, "chkApply", QStringLiteral("Auto Apply"), 1680, 4920, 1215);
    lblDocType = build::label(&form, "lblDocType", QStringLiteral("Document Type"), 120, 5280, 1455);
    cboDocType = build::list(&form, "cboDocType",
                             {QStringLiteral("All"), QStringLiteral("Invoice"), QStringLiteral("Debit Note"),
                              QStringLiteral("Credit Note")},
                             1680, 5235, 1575);
    lblOrderBy = build::label(&form, "lblOrderBy", QStringLiteral("Order By"), 3360, 5280, 675);
    cboOrderBy = build::list(&form, "cboOrderBy",
                             {QStringLiteral("Document Number"), QStringLiteral("PO Number"), QStringLiteral("Due Date"),
                              QStringLiteral("Order Number"), QStringLiteral("Document Date"),
                              QStringLiteral("Current Balance")},
                             4080, 5235, 1815);
    lblOrderByInfo = build::label(&form, "lblOrderByInfo", QStringLiteral("Starting Document No."), 5940, 5280, 1695);
    // The starting value of the first order, a document number (a code): the order sets the kind
    // of value.
    kqeOrderByInfo = build::editBox(&form, "kqeOrderByInfo", 7680, 5235, 2295, controls::edittype::Code);
    kqeOrderByInfo->setDecimals(2);
    // This runs only after both the caption and its box exist, because it moves the box's left
    // edge by the caption's width.
    fitStartingValueCaption();
    twbOrderByDate = build::pictureButton(&form, "twbOrderByDate", Glyph::Calendar, QStringLiteral("Date"), 9675, 5235);
    // The date button starts hidden, since the first order is Document Number, whose finder button
    // is the one shown.
    twbOrderByDate->hide();
    twbOrderByInfo = build::pictureButton(&form, "twbOrderByInfo", Glyph::Finder, QStringLiteral("Document Number Finder"),
                                          9975, 5235);
    // F5 in the starting value opens its order's finder, as the button beside it does.
    QObject::connect(kqeOrderByInfo, &controls::EditBox::KeyDown, kqeOrderByInfo, [this](int& keyCode, int) {
        if (keyCode != controls::key::F5) return;
        // The key is zeroed so F5 goes no further than this handler.
        keyCode = 0;
        // The finder opens only while its button is shown and enabled, so Auto Apply or a disabled
        // row also stops F5.
        if (twbOrderByInfo->isVisible() && twbOrderByInfo->isEnabled()) twbOrderByInfo_Click();
    });
    // Go comes after the starting value in the Tab order: the search runs on what the row holds.
    twbGo = build::pictureButton(&form, "twbGo", Glyph::Go, QStringLiteral("Search for Invoices"), 9960, 4800, 315, 315);

    msfgVQ = new controls::FlexGrid(&form);
    msfgVQ->setObjectName(QStringLiteral("msfgVQ"));
    controls::setTwipsGeometry(*msfgVQ, 120, 5640, 10215, 1695);
    // The grid has ten rows. The one fixed row is the caption row, and no column is fixed.
    msfgVQ->grid().setRows(10);
    msfgVQ->grid().setFixedRows(1);
    msfgVQ->grid().setFixedCols(0);

    // The editor starts at the grid's top-left, takes at most 255 characters and stays hidden
    // until a cell is entered; without a frame it looks like the cell it covers.
    kqeFloat = build::editBox(&form, "kqeFloat", 120, 5640, 1500, controls::edittype::Text, 255);
    kqeFloat->setFrame(false);
    kqeFloat->hide();
    picFloat = build::pictureButton(&form, "picFloat", Glyph::Finder, QString(), 120, 5640, 240, 240);
    picFloat->hide();
    // Leaving the grid's cell by key runs the cell-leave procedure under the window's guard, named
    // for that procedure.
    entryparts::leaveGridInOneKey(*msfgVQ, *kqeFloat, *picFloat, [this] {
        entryparts::runGuarded(w_, QStringLiteral("msfgVQ_LeaveCell"), [this] { msfgVQ_LeaveCell(); });
    });
}

void DocumentArea::hideEditor()
{
    kqeFloat->hide();
    // Text made only of spaces is left in the box; any other text is cleared.
    if (!vb::Trim(kqeFloat->text()).isEmpty()) kqeFloat->clear();
    picFloat->hide();
}

void DocumentArea::enterLineCell(bool& busy)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    // The shared cell entry decides first: when it returns false, no cell is filled and no editor
    // is laid.
    if (!entryparts::enterLineCell(grid, entry(), false, m_bolReturnToCol, m_intReturnCol,
                                   *kqeFloat))
        return;
    const int col = grid.Col();
    // A disabled grid (its grey look) gets no editor.
    if (!msfgVQ->isEnabled()) return;
    // A line shows its number and an amount from its first cell on.
    const auto fillLine = [&](int back) {
        // The flag is raised while the lambda moves the current column and goes back to its
        // earlier value on return.
        const QScopedValueRollback<bool> raised(busy, true);
        if (back != linecol::LineNumber) {
            grid.setCol(linecol::LineNumber);
            // For example, entering row 3 with an empty line-number cell writes "3", and an empty
            // amount becomes "0.00".
            if (grid.Text().isEmpty()) grid.setTextMatrix(row, linecol::LineNumber, QString::number(row));
        }
        grid.setCol(linecol::Amount);
        if (grid.Text().isEmpty()) grid.setTextMatrix(row, linecol::Amount, QStringLiteral("0.00"));
        // The column entered is made current again so the editor goes over it.
        grid.setCol(back);
    };
    if (col != linecol::LineNumber) {
        fillLine(col);
    } else if (!m_bolDeletingLine) {
        // The line number takes no input: the cell is marked and the grid keeps the focus.
        grid.setTextMatrix(row, linecol::LineNumber, QString::number(row));
        fillLine(linecol::LineNumber);
        // The editor's back colour marks the line-number cell.
        grid.setCellBackColor(kqeFloat->BackColor());
        msfgVQ->setFocus();
        return;
    }
    entryparts::LineCellEditing how;
    switch (col) {
    case linecol::DistCode: how.editType = controls::edittype::Code; break;
    case linecol::Amount:
        how.alignment = 1;
        how.editType = controls::edittype::Number;
        break;
    // The line-number column reaches here only while a line is being deleted, and it keeps the
    // default editing settings.
    case linecol::LineNumber: break;
    default: how.editType = controls::edittype::Text; break;
    }
    // Only the code and account columns get a finder tip.
    if (col == linecol::DistCode) how.finderTip = QStringLiteral("Distribution Code finder.");
    else if (col == linecol::Account) how.finderTip = QStringLiteral("GL Account finder.");
    entryparts::editLineCell(*msfgVQ, *kqeFloat, *picFloat, how);
}

void DocumentArea::addLine(bool& busy)
{
    // The new line's distribution code column is the one made current.
    entryparts::appendLine(msfgVQ->grid(), entry(), busy, linecol::DistCode);
}

// The grey look is read from the caption text colour, which setGridLook sets together with the
// grid's enabled state.
bool DocumentArea::gridIsGrey() const { return msfgVQ->grid().ForeColorFixed() == controls::syscolor::GrayText; }

void DocumentArea::formatGrid(std::int32_t transType)
{
    // Whether the entry is new is passed along with the transaction type.
    entryparts::formatDataCells(msfgVQ->grid(), transType, entry().isNew(), {.captionColour = true, .selectionMode = true});
}

void DocumentArea::showApplyOptions()
{
    // The choices are shown only while Auto Apply is off.
    const bool show = !chkApply->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocType, cboDocType, lblOrderBy, cboOrderBy, lblOrderByInfo,
                                                      kqeOrderByInfo, twbOrderByInfo})
        w->setVisible(show);
    if (show) {
        // While the lists are reset to their first items, the flag marks the change as the
        // window's own and not the clerk's; it is restored on return.
        const QScopedValueRollback<bool> byCode(m_optionsByCode, true);
        cboDocType->setCurrentIndex(0);
        cboOrderBy->setCurrentIndex(0);
    }
}

void DocumentArea::hideWhileScrolling()
{
    // Unlike hideEditor, this keeps the editor's text, so the edit can go on once the cells stop
    // scrolling.
    kqeFloat->hide();
    picFloat->hide();
}

void DocumentArea::setGridLook(bool active)
{
    msfgVQ->setEnabled(active);
    // Both the caption and cell text take the colour, so gridIsGrey sees the grey look exactly
    // when the grid was disabled here.
    const controls::OleColor colour = active ? controls::syscolor::WindowText : controls::syscolor::GrayText;
    msfgVQ->grid().setForeColorFixed(colour);
    msfgVQ->grid().setForeColor(colour);
}

}  // namespace vq::entry54
