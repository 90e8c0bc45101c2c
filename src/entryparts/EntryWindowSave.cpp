// Saving the entry through the controller (the posting procedure of its type, a receipt number
// made when the program makes them), showing what was stored, the end of the program by Exit or
// the close box, Generate Receipt Number, and the read-backs of a saved unapplied-cash entry.

#include "entryparts/EntryWindow.h"
#include "entryparts/WindowPlacement.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/shutdown/CloseProgram.h"
#include "core/utilities/StatusLine.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/EntryNumber.h"
#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>

namespace vq::entryparts {

namespace {

QString connectInfo() { return core::settingsSection(QStringLiteral("ConnectInfo")); }

// Whether Save makes up a receipt number for an empty receipt-number box.
bool generatesReceiptNumbers()
{
    try {
        return vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, connectInfo(), QStringLiteral("ReceiptNumber"),
                                            QStringLiteral("True")));
    } catch (const VbError&) {
        return false;
    }
}

}  // namespace

void EntryWindow::twbSave_Click()
{
    try {
        if (!currentEntryIsNew()) return;
        if (!Check_EntryBeforeSave() || !checkApplyTo()) {
            statusBar()->clearMessage();
            return;
        }
        entryRecord();
        const auto outcome = ctl().save([this](const receipts::ReceiptEntry& e) { return postEntry(e); },
                                        generatesReceiptNumbers(), clock::today());
        if (!outcome.saved) {
            // The entry stays exactly as the clerk keyed it, still unsaved; a receipt number the
            // program made for it is not kept for the next try.
            entryRow().txtReceiptNum->setText(entry().receiptNumber);
            statusBar()->clearMessage();
            if (m_intTransType == Prepayment) {
                m_bolBusy = true;
                listPrePayDocuments();
                m_bolBusy = false;
            }
            showCommands();
            return;
        }
        if (receipts::reportRenumberedEntry(outcome.shownNumber, entry().entryNumber))
            entryRow().txtEntry->setText(entry().entryNumber);
        // The batch holds this entry now (and perhaps others'): its header is locked.
        Refresh_BatchInfo();
        if (hasCurrentBatch()) Show_BatchHeader(ctl().intBatchIndex, true);
        // What the ERP stored is what the window shows from now on.
        showEntryAt(ctl().position);
        Apply_EntryNavigation(false);
        core::showStatus(*this, core::savedMessage(entryRow().txtReceiptNum->text(), entry().entryNumber));
        // The next keystroke starts the next entry (Exit is not where a stray Return should land).
        if (isVisible()) entryRow().twbEnNew->setFocus(Qt::OtherFocusReason);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("twbSave_Click"));
    }
}

void EntryWindow::listPrePayDocuments()
{
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    if (const auto rows = receipts::Get_PrePayInfo(entryRecord()))
        receipts::listGridRows(grid, entryRow().cboTransType->currentIndex(), *rows, receipts::DocumentListLayout);
}

bool EntryWindow::Query_Unload()
{
    const auto save = [this] {
        twbSave_Click();
        return !currentEntryIsNew();
    };
    if (!mayLeave(entrycontrol::Way::Exit, save)) return false;
    try {
        Save_BatchSettings();
        saveWindowPlacement(*this);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("Form_QueryUnload"));
    }
    Save_ReceiptStyle();
    core::Close_Program(this);
    return true;
}

void EntryWindow::twbExit_Click() { Query_Unload(); }

void EntryWindow::mnuFileGenerate_Click()
{
    const bool generate = !menus().mnuFileGenerate->isChecked();
    menus().mnuFileGenerate->setChecked(generate);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, connectInfo(), QStringLiteral("ReceiptNumber"), vb::CStr(generate));
}

// ---- A saved unapplied-cash entry ------------------------------------------------------------------

namespace {

// The saved entry of the window's batch and entry, among the batches listed under the company's
// "Open" setting; false when the batch or the entry is not there.
bool findSavedEntry(receipts::ReceiptViews& views, const QString& companySlot, const receipts::ReceiptEntry& entry)
{
    views.batches->browse(receipts::listedBatchFilter(receipts::openBatchesOnly(companySlot), entry.batchNumber), true);
    if (!views.batches->fetch()) return false;
    views.entries->init();
    views.entries->setOrder(0);
    views.entries->browse(receipts::entryFilter(entry.batchNumber, entry.entryNumber), true);
    return views.entries->fetch();
}

}  // namespace

void EntryWindow::Get_UnapplCashDocNum()
{
    try {
        receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        if (!findSavedEntry(views, m_strDB, entry())) return;
        if (core::isAR54Version(core::g_strARVersion)) {
            showUnappliedCashDocument(core::erp::trimmedText(*views.entries, QStringLiteral("DOCNBR")));
            return;
        }
        views.details->init();
        views.details->setOrder(0);
        views.details->browse(receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);
        if (views.details->fetch()) showUnappliedCashDocument(core::erp::trimmedText(*views.details, QStringLiteral("IDINVC")));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Get_UnapplCashDocNum"));
    }
}

void EntryWindow::Get_UnapplCashRecNum()
{
    try {
        receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        if (findSavedEntry(views, m_strDB, entry()))
            entryRow().txtReceiptNum->setText(core::erp::trimmedText(*views.entries, QStringLiteral("IDRMIT")));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Get_UnapplCashRecNum"));
    }
}

}  // namespace vq::entryparts
