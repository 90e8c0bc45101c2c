// The batch row's events: the moves, the batch box and its finder, New Batch, the Batch menu's
// filter. What they run is the shared entry window's.

#include "entry/frmVQ.h"

#include "platform/controls/FocusController.h"
#include "entryparts/DistributionLines.h"

#include <QAction>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

// Each button and menu item connected here calls a handler that lives outside this file. Each
// connection goes through guarded or guardedSlot under a handler name, so the window's own guard
// runs every event.
void frmVQ::connectBatches()
{
    using controls::ArrowButton;
    using controls::EditBox;
    // The index is captured by value, so each of the four move buttons passes its own position to
    // twbBaMove_Click: 0 first, 1 previous, 2 next, 3 last. The Batch menu items below use the
    // same numbers.
    for (int i = 0; i < 4; ++i) {
        connect(ui.twbBaMove[std::size_t(i)], &ArrowButton::Click, this,
                guardedSlot(this, QStringLiteral("twbBaMove_Click"), [this, i] { twbBaMove_Click(i); }));
        connect(ui.twbBaMove[std::size_t(i)], &ArrowButton::GotFocus, this,
                guardedSlot(this, QStringLiteral("twbBaMove_GotFocus"), [this] {
            // Grid edit mode ends only when keepFocusInEditor returns false. The last argument is
            // true for the move buttons and false for the batch box.
            if (!entryparts::keepFocusInEditor(m_bolInFloatKey, m_bolLineKey, m_bolFloatFinder, *ui.kqeFloat, true))
                End_GridEdit();
        }));
    }
    connect(ui.twbBaNew, &ArrowButton::Click, this, guarded(this, "twbBaNew_Click", &frmVQ::twbBaNew_Click));
    connect(ui.twbBaNew, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.twbBaSearch, &ArrowButton::Click, this, guarded(this, "twbBaSearch_Click", &frmVQ::twbBaSearch_Click));
    connect(ui.twbBaSearch, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    // An edit here does nothing but raise m_bolTextChanged; no lookup runs while typing.
    connect(ui.txtBatch, &EditBox::Change, this,
            guardedSlot(this, QStringLiteral("txtBatch_Change"), [this] { m_bolTextChanged = true; }));
    // As with the move buttons, a true result from keepFocusInEditor skips the box's own focus
    // handler.
    connect(ui.txtBatch, &EditBox::GotFocus, this, guardedSlot(this, QStringLiteral("txtBatch_GotFocus"), [this] {
        if (!entryparts::keepFocusInEditor(m_bolInFloatKey, m_bolLineKey, m_bolFloatFinder, *ui.kqeFloat, false))
            txtBatch_GotFocus();
    }));
    // F5, on key release, opens the batch finder, the same as clicking twbBaSearch.
    connect(ui.txtBatch, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtBatch_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbBaSearch_Click();
    }));
    focus_->watch(ui.txtBatch);
    connect(ui.txtBatch, &EditBox::Validate, this, guarded(this, "txtBatch_Validate", &frmVQ::txtBatch_Validate));

    // Each menu item calls the same handler as its button, so a menu choice and a click take one
    // path.
    onTriggered(ui.mnuBatchNew, [this] { twbBaNew_Click(); });
    onTriggered(ui.mnuBatchFirst, [this] { twbBaMove_Click(0); });
    onTriggered(ui.mnuBatchPrevious, [this] { twbBaMove_Click(1); });
    onTriggered(ui.mnuBatchNext, [this] { twbBaMove_Click(2); });
    onTriggered(ui.mnuBatchLast, [this] { twbBaMove_Click(3); });
    // The filter items turn their own marks: the menu's own toggle is undone first.
    onTriggered(ui.mnuBatchOpen, [this] {
        ui.mnuBatchOpen->setChecked(!ui.mnuBatchOpen->isChecked());
        mnuBatchOpen_Click();
    });
    onTriggered(ui.mnuBatchBoth, [this] {
        ui.mnuBatchBoth->setChecked(!ui.mnuBatchBoth->isChecked());
        mnuBatchBoth_Click();
    });
}

}  // namespace vq::entry
