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

namespace {

// Each column is at least as wide as its caption at the window's font.

// Receipt keyed document by document (Select Mode off) and a saved receipt's documents.
const core::GridColumns kReceiptLayout{
    "<Document Number     |<Payment Number   |>Current Balance |>Net Balance |>Discount Available|>Applied Amount "
    "|>Discount Taken |>Adjustment Amount|>Pending Payment Total|>Pending Discount Amount|>Pending Adjustment Total",
    {2200, 1500, 1500, 1500, 1500, 1500, 1500, 1620, 2000, 2000, 2000}};
// Receipt in Select Mode: the documents a search lists.
const core::GridColumns kSelectLayout{
    "^Apply |<Document Type |<Document Number     |>Payment Number|>Pending Balance |>Applied Amount |>Discount "
    "Available|>Discount Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment "
    "Total|>Pending Discount Amount|>Pending Adjustment Total|<PO Number |<Order Number|<Document Date |<Due Date      "
    "|<Discount Date ",
    {600, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1620, 1500, 1500, 2000, 2000, 2000, 2000, 2000, 2000, 1500, 1500, 2000}};
// Misc. Receipt: the distribution lines.
const core::GridColumns kMiscLayout{
    "Line Number |<Distribution Code       |<Description                                          |<Account          "
    "          |<Account Description                                  |>Amount        |<Reference                      ",
    {1080, 1600, 3500, 1600, 3500, 2000, 3500}};

}  // namespace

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
            core::layOutColumns(grid, select ? kSelectLayout : kReceiptLayout);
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
            core::layOutColumns(grid, entryparts::kPrepaymentColumns);
            break;
        case 3:
            controls::setTopTwips(*msfgVQ, 5040);
            controls::setHeightTwips(*msfgVQ, 2295);
            core::layOutColumns(grid, kMiscLayout);
            grid.setSelectionMode(0);
            break;
        default: break;
        }
        grid.setLeftCol(0);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Clear_TheGrid"));
    }
}

void frmVQ54::Format_Grid(std::int32_t transType)
{
    entryparts::formatDataCells(msfgVQ->grid(), transType, {.captionColour = true, .selectionMode = true});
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

void frmVQ54::Show_ApplyOptions()
{
    const bool show = !chkApply->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocType, cboDocType, lblOrderBy, cboOrderBy, lblOrderByInfo,
                                                      kqeOrderByInfo, twbOrderByInfo})
        w->setVisible(show);
    if (show) {
        cboDocType->setCurrentIndex(0);
        cboOrderBy->setCurrentIndex(0);
    }
}

void frmVQ54::chkApply_Click() { Show_ApplyOptions(); }

}  // namespace vq::entry54
