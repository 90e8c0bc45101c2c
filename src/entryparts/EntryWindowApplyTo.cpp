// A prepayment's Apply To box: what the clerk typed there is resolved to the customer's document
// the way the document finder's pick is (receipts/ApplyToDocument.h), when the box is left and
// again at Save, so that no prepayment is stored that names no document.

#include "entryparts/EntryWindow.h"

#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "core/utilities/TextUtilities.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"

#include <QStatusBar>

namespace vq::entryparts {

bool EntryWindow::checkApplyTo()
{
    controls::EditBox& box = applyToBox();
    const QString typed = vb::Trim(box.text());
    const QString customer = entry().customer.strCustID;
    if (m_intTransType != Prepayment || !currentEntryIsNew() || typed.isEmpty() || customer.isEmpty()) return true;
    try {
        const receipts::ApplyToDocument found = receipts::findApplyToDocument(customer, typed, applyBy());
        if (!found.refusal.isEmpty()) {
            core::showInvalidEntry(found.ambiguous ? found.refusal : found.refusal + QStringLiteral("\r\n") + applyToHint());
            core::Select_Text(box);
            return false;
        }
        if (found.document != typed) {
            // The box shows the document the prepayment is applied to, as after a pick.
            box.setText(found.document);
            keyed();
            statusBar()->showMessage(
                QStringLiteral("%1 is document %2 of customer %3: the prepayment is applied to it.")
                    .arg(typed, found.document, customer));
        }
        return true;
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("checkApplyTo"));
        return false;
    }
}

}  // namespace vq::entryparts
