// The document grid's layouts per transaction type, its colouring, Select Mode and the document
// selection row's switches.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/WindowUtilities.h"
#include "entry54/frmVQ54.h"
#include "entryparts/DocumentGrid.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace vq::entry54 {


void DocumentArea::Clear_TheGrid()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    // An edit the grid refused goes with the rows it was typed in, and so does the skip of the
    // first column a payment kept in Select Mode asks for (kept by Save, no cell was entered
    // after it: the first cell entered in the next rows would lose its editor and the keys typed).
    m_refusedCell.reset();
    m_bolSkipEnterCol0 = false;
    try {
        entryparts::emptyGrid(grid);
        switch (w_.transType()) {
        case 0: {
            const bool select = chkMode->isChecked();
            msfgVQ->hide();
            controls::setTopTwips(*msfgVQ, select ? 5640 : 5280);
            controls::setHeightTwips(*msfgVQ, 1695);
            core::layOutColumns(grid, entryparts::documentColumns(select ? entryparts::DocumentLayout::ListedDocuments
                                                                            : entryparts::DocumentLayout::KeyedDocuments));
            msfgVQ->show();
            break;
        }
        case 1:
            // A saved prepayment shows no document list.
            if (!entry().isNew()) msfgVQ->hide();
            core::layOutColumns(grid, entryparts::documentColumns(entryparts::DocumentLayout::Prepayment));
            break;
        case 3:
            controls::setTopTwips(*msfgVQ, 5040);
            controls::setHeightTwips(*msfgVQ, 2295);
            core::layOutColumns(grid, entryparts::documentColumns(entryparts::DocumentLayout::Lines));
            grid.setSelectionMode(0);
            break;
        default: break;
        }
        grid.setLeftCol(0);
        // The type's grid reaches down to the command row at the window's size.
        w_.Form_Resize();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Clear_TheGrid"));
    }
}

void DocumentArea::chkMode_Click()
{
    // The cell being left is taken as the grid shows it: in the layout of the mode before the
    // click (drawn in it), with what its editor holds. Refused (told), the mode stays as it was.
    const bool selectMode = chkMode->isChecked();
    {
        const QSignalBlocker quiet(chkMode);
        chkMode->setChecked(!selectMode);
        if (!takeCellBeingEdited()) return;
        chkMode->setChecked(selectMode);
    }
    w_.Hide_FloatEdit();
    if (w_.transType() != 0) return;
    // The documents of the other mode take the place of the ones listed: asked first when
    // documents are applied; kept, the mode stays as it was.
    if (!ctl().mayReplaceDocuments()) {
        const QSignalBlocker quiet(chkMode);
        chkMode->setChecked(!chkMode->isChecked());
        return;
    }
    controls::FlexGridModel& grid = msfgVQ->grid();
    if (chkMode->isChecked()) {
        chkApply->show();
        w_.Show_ApplyOptions();
        twbGo->show();
        msfgVQ->setEnabled(false);
        grid.setForeColorFixed(controls::syscolor::GrayText);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{chkApply, lblDocType, lblOrderBy, lblOrderByInfo, cboDocType,
                                                          cboOrderBy, kqeOrderByInfo, twbOrderByInfo, twbGo})
            w->hide();
        msfgVQ->setEnabled(true);
        grid.setForeColorFixed(controls::syscolor::WindowText);
        grid.setForeColor(controls::syscolor::WindowText);
    }
    ctl().clearDocuments();
    Clear_TheGrid();
    w_.showFigures();
    w_.showCommands();
}

void DocumentArea::Enable_Mode(bool flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkMode, chkApply, lblDocType, cboDocType, lblOrderBy, cboOrderBy,
                                                      lblOrderByInfo, kqeOrderByInfo, twbOrderByInfo})
        w->setEnabled(flag);
    if (w_.transType() != 0) return;
    const bool amount = entry().receiptAmount > Decimal();
    twbGo->setEnabled(amount);
    w_.mnuPopupSearch->setEnabled(amount);
}

void DocumentArea::chkApply_Click() { w_.Show_ApplyOptions(); }

}  // namespace vq::entry54
