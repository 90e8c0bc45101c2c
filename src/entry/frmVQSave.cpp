// What this window does for Save: the checks on screen before it posts and the posting procedure
// of each transaction type.

#include "entry/frmVQ.h"
#include "core/Globals.h"

#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "receipts/General.h"

#include <QAction>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

bool frmVQ::Check_EntryBeforeSave()
{
    // The cell being edited counts as keyed; one it refused (told in a box) stops the Save.
    const auto boxesBefore = ui::boxesShown();
    if (transType() == MiscReceipt) {
        msfgVQ_LeaveCell();
        Hide_FloatEdit();
    }
    return ui::boxesShown() == boxesBefore;
}

receipts::PostingResult frmVQ::postEntry(const receipts::ReceiptEntry& e)
{
    const receipts::PostingContext context{core::g_strARVersion, m_strDB};
    switch (transType()) {
    case Receipt: return receipts::PostReceipts(e, context);
    case Prepayment: return receipts::Post_PrePay(e, context);
    case UnappliedCash: return receipts::Post_UnappliedCash(e, context);
    case MiscReceipt: return receipts::Post_MiscReceipts(e, context);
    default: return {};
    }
}

void frmVQ::connectCommands()
{
    using controls::ArrowButton;
    connect(ui.twbSave, &ArrowButton::Click, this, guarded(this, "twbSave_Click", &frmVQ::twbSave_Click));
    onTriggered(ui.mnuFileSave, [this] { twbSave_Click(); });
    connect(ui.twbCancel, &ArrowButton::Click, this, guarded(this, "twbCancel_Click", &frmVQ::twbCancel_Click));
    onTriggered(ui.mnuFileCancel, [this] { twbCancel_Click(); });
    onTriggered(ui.mnuFileGenerate, [this] {
        // The item's own toggle is undone: the handler turns the check mark.
        ui.mnuFileGenerate->setChecked(!ui.mnuFileGenerate->isChecked());
        mnuFileGenerate_Click();
    });
    followStoredGenerateSetting();
    followStoredBatchFilter();
    followBatchStatusAtEveryStep();
    for (ArrowButton* button : {ui.twbSave, ui.twbCancel, ui.twbPrint}) {
        connect(button, &ArrowButton::GotFocus, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_GotFocus"), [this] { enterGridMode(false); }));
    }
    connectPrinting();
    connectLines();
}

}  // namespace vq::entry
