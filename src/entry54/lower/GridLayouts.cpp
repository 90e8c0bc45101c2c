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

namespace vq::entry54 {


void frmVQ54::Clear_TheGrid()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    // An index out of range skips its step (a new-entry flag missing hides a prepayment's grid).
    const auto step = [](auto&& body) { resumeNextOn({err::SubscriptOutOfRange}, body); };
    // The rows go, and with them whatever the lists recorded as applied to them.
    Forget_Applications();
    try {
        entryparts::emptyGrid(grid);
        switch (m_intTransType) {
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
            step([&] {
                const long index = vb::CLng(core::g_strEntryIndex);
                if (index >= 0 && (std::size_t(index) >= core::g_bolNewEntry.size() || !core::g_bolNewEntry[std::size_t(index)])) {
                    msfgVQ->hide();
                }
            });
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
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Clear_TheGrid"));
    }
}

void frmVQ54::chkMode_Click()
{
    Hide_FloatEdit();
    msfgVQ_LeaveCell();
    m_intTransType = cboTransType->currentIndex();
    if (m_intTransType != 0) return;
    controls::FlexGridModel& grid = msfgVQ->grid();
    if (chkMode->isChecked()) {
        chkApply->show();
        Show_ApplyOptions();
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
    Drop_Applications();
    Clear_TheGrid();
}

void frmVQ54::Enable_Mode(bool flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkMode, chkApply, lblDocType, cboDocType, lblOrderBy, cboOrderBy,
                                                      lblOrderByInfo, kqeOrderByInfo, twbOrderByInfo})
        w->setEnabled(flag);
    if (m_intTransType != 0) return;
    const bool amount = vb::Val(kqeAmount->text()) > Decimal(0);
    twbGo->setEnabled(amount);
    mnuPopupSearch->setEnabled(amount);
}

void frmVQ54::chkApply_Click() { Show_ApplyOptions(); }

}  // namespace vq::entry54
