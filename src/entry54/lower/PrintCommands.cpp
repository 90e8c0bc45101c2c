// Printing and previewing the current entry, printing the whole batch, and the File menu's
// receipt-style and printing options.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/StatusLine.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CommandEnabling.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Modal.h"
#include "printing/Printing.h"
#include "printing/frmCustom.h"
#include "printing/frmPrinter.h"
#include "printing/frmVerify.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <array>

namespace vq::entry54 {

using namespace lower;

namespace {

// The entry type (RMITTYPE) of each transaction type of the window: receipt, prepayment,
// unapplied cash, miscellaneous receipt.
constexpr std::array<int, 4> kEntryTypeOf{1, 2, 3, 5};

}  // namespace

// The style is read from the command bar's receipt-style items through
// entryparts::menuReceiptStyle.
std::int32_t frmVQ54::Return_MenuStyle() const { return entryparts::menuReceiptStyle(m_commandBar); }

void frmVQ54::twbPrint_Click() { Print_CurrentEntry(false); }

void frmVQ54::mnuFilePreview_Click() { Print_CurrentEntry(true); }

// Print and Preview share this path and differ only in the preview flag, whether a status line is
// shown and the name given with an error.
void frmVQ54::Print_CurrentEntry(bool preview)
{
    setMousePointer(11);
    // The catch sits inside the busy pointer (11), so the pointer returns to 0 even when printing
    // raises a VbError.
    try {
        core::g_lngReceiptStyle = Return_MenuStyle();
        // With Receipt Verify checked, the verify dialog is shown modally before anything prints.
        if (mnuFileReceiptVerify->isChecked()) {
            printing::frmVerify verify(this);
            ui::showModal(verify);
        }
        // The window's type indexes kEntryTypeOf, for example type 3 (Misc. Receipt) prints entry
        // type 5; a type outside 0 to 3 prints nothing and shows no message.
        if (m_intTransType >= 0 && m_intTransType < int(kEntryTypeOf.size())) {
            // The last argument is the inverse of Skip: checked Skip passes false.
            printing::Print_EntryOfType(kEntryTypeOf[std::size_t(m_intTransType)], vb::CLng(entry().strBatchNum),
                                        vb::CLng(entry().strEntryNum), m_strDB, preview, !mnuFileSkip->isChecked());
            if (!preview) core::showStatus(*this, printing::printedMessage());
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, preview ? QStringLiteral("frmVQ54.mnuFilePreview_Click") : QStringLiteral("frmVQ54.twbPrint_Click"));
    }
    setMousePointer(0);
}

void frmVQ54::mnuFileBatch_Click()
{
    try {
        // The views are opened before the busy pointer is set; the pointer is reset after the
        // catch either way.
        const auto v = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        setMousePointer(11);
        v.batches->browse(receipts::listedBatchFilter(receipts::openBatchesOnly(m_strDB), entry().strBatchNum), true);
        // Only when the entry's batch is listed among the open batches is anything printed.
        if (v.batches->fetch()) {
            v.entries->browse(receipts::batchCondition(entry().strBatchNum), true);
            while (v.entries->fetch()) {
                const int type = int(v.entries->get(QStringLiteral("RMITTYPE")).toInt());
                const auto item = vb::CLng(v.entries->get(QStringLiteral("CNTITEM")).toString());
                // Each entry of the batch prints with its own RMITTYPE and CNTITEM, never as a
                // preview, and with the Skip option inverted as for a single entry.
                printing::Print_EntryOfType(type, vb::CLng(entry().strBatchNum), item, m_strDB, false, !mnuFileSkip->isChecked());
            }
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("mnuFileBatch_Click"));
    }
    setMousePointer(0);
}

// ---- Receipt styles and printing options ---------------------------------------------------------

void frmVQ54::mnuFileReceiptStyle_Click(int style)
{
    const std::array<QAction*, 6> items{mnuFileReceipt2V, mnuFileReceipt3V, mnuFileReceipt4I,
                                        mnuFileReceiptC1, mnuFileReceiptC2, mnuFileReceiptC3};
    // Exactly one item is checked: style 3, for example, checks mnuFileReceiptC1 and clears the
    // rest; a style outside 0 to 5 clears all six but is still stored in the global.
    for (int i = 0; i < 6; ++i) items[std::size_t(i)]->setChecked(i == style);
    Save_ReceiptStyle();
    core::g_lngReceiptStyle = style;
}

void frmVQ54::mnuFileReceiptVerify_Click()
{
    mnuFileReceiptVerify->setChecked(!mnuFileReceiptVerify->isChecked());
    // The new state is saved under RecVerify at once, whereas Skip below is only toggled in the
    // menu and not saved.
    settings::saveFlag(settings::receiptStyleKey(), QStringLiteral("RecVerify"), mnuFileReceiptVerify->isChecked());
}

void frmVQ54::mnuFileReceiptCustom_Click()
{
    {
        // The custom styles dialog lives in its own block, so it is destroyed before
        // Load_CustomStyles reloads the styles.
        printing::frmCustom custom(this);
        ui::showModal(custom);
    }
    Load_CustomStyles();
}

void frmVQ54::mnuFileSelectPrinter_Click()
{
    printing::frmPrinter printer(this);
    ui::showModal(printer);
}

void frmVQ54::mnuFileSkip_Click() { mnuFileSkip->setChecked(!mnuFileSkip->isChecked()); }

}  // namespace vq::entry54
