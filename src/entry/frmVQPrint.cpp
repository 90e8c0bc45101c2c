// The printing commands' wiring: Print, Preview, Print Batch, Select Printer and the receipt-style
// menus. What they run is the shared entry window's.

#include "entry/frmVQ.h"

#include <QAction>
#include <array>

namespace vq::entry {

using entryparts::guarded;

void frmVQ::connectPrinting()
{
    connect(ui.twbPrint, &controls::ArrowButton::Click, this, guarded(this, "twbPrint_Click", &frmVQ::twbPrint_Click));
    const auto on = [this](QAction* action, auto handler) { onTriggered(action, handler); };
    on(ui.mnuFilePrint, [this] { twbPrint_Click(); });
    on(ui.mnuFilePreview, [this] { mnuFilePreview_Click(); });
    on(ui.mnuFileBatch, [this] { mnuFileBatch_Click(); });
    on(ui.mnuFileSelectPrinter, [this] { mnuFileSelectPrinter_Click(); });
    // Check items turn their own mark in their handlers: the menu's own toggle is undone first.
    const auto checkItem = [&](QAction* action, auto&& handler) {
        on(action, [action, handler] {
            action->setChecked(!action->isChecked());
            handler();
        });
    };
    checkItem(ui.mnuFileSkip, [this] { mnuFileSkip_Click(); });
    checkItem(ui.mnuFileReceiptVerify, [this] { mnuFileReceiptVerify_Click(); });
    const std::array<QAction*, 6> styles{ui.mnuFileReceipt2V, ui.mnuFileReceipt3V, ui.mnuFileReceipt4I,
                                         ui.mnuFileReceiptC1, ui.mnuFileReceiptC2, ui.mnuFileReceiptC3};
    for (std::size_t i = 0; i < styles.size(); ++i)
        on(styles[i], [this, i] { mnuFileReceiptStyle_Click(static_cast<std::int32_t>(i)); });
    on(ui.mnuFileReceiptCustom, [this] { mnuFileReceiptCustom_Click(); });
}

}  // namespace vq::entry
