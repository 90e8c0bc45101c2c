// A prepayment's Apply To box: what the clerk typed there is resolved to the customer's document
// the way the document finder's pick is (receipts/ApplyToDocument.h), when the box is left and
// again at Save, so that no prepayment is stored that names no document; and the customer's
// documents in the lookup library's finder, whose pick goes into the box.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "finder/APFinderInterface.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"

#include <QStatusBar>

namespace vq::entryparts {

bool EntryWindow::checkApplyTo()
{
    controls::EditBox& box = applyToBox();
    const QString typed = vb::Trim(entry().applyTo);
    const QString customer = entry().customer.strCustID;
    if (transType() != Prepayment || !currentEntryIsNew() || typed.isEmpty() || customer.isEmpty()) return true;
    try {
        receipts::ApplyToDocument found = receipts::findApplyToDocument(customer, typed, applyBy());
        // The ERP keeps document numbers in capitals: typed in small letters, it is the same one.
        if (!found.refusal.isEmpty() && typed != typed.toUpper()) {
            receipts::ApplyToDocument upper = receipts::findApplyToDocument(customer, typed.toUpper(), applyBy());
            if (upper.refusal.isEmpty()) found = std::move(upper);
        }
        if (!found.refusal.isEmpty()) {
            core::showInvalidEntry(found.ambiguous ? found.refusal : found.refusal + QStringLiteral("\r\n") + applyToHint());
            core::Select_Text(box);
            return false;
        }
        if (found.document != typed) {
            // The box shows the document the prepayment is applied to, as after a pick.
            entry().applyTo = found.document;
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

void EntryWindow::findApplyToDocument(const char* procedure)
{
    const QString customer = entry().customer.strCustID;
    if (customer.isEmpty()) {
        ui::MsgBox(QStringLiteral("A Customer Number is required before you may access the finder details."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Finder"));
        entryRow().txtCustomer->setFocus();
        return;
    }
    try {
        const ui::Hourglass busy;
        auto finder = com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kProgIdAPFinder));
        const receipts::ApplyBy by = applyBy();
        finder->FindAP_Documents(core::vqSession, core::settingsKey(), core::g_bolWinXP, customer, std::int16_t(by));
        // Looked up by PO or order number, the finder answers that number first and the
        // document's number second: the document is what the prepayment applies to. A finder
        // closed without a pick leaves the box as it was.
        const QString picked = vb::Trim(by == receipts::ApplyBy::DocumentNumber ? finder->Result1() : finder->Result2());
        if (picked.isEmpty()) return;
        entry().applyTo = picked;
        applyToBox().setText(picked);
        keyed();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label(procedure));
    }
}

}  // namespace vq::entryparts
