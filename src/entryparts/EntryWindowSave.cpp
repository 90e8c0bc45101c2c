// Saving the entry through the controller (the posting procedure of its type, a receipt number
// made when the program makes them), showing what was stored, the end of the program by Exit or
// the close box, and Generate Receipt Number.

#include "entryparts/EntryWindow.h"
#include "entryparts/WindowPlacement.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/shutdown/CloseProgram.h"
#include "core/utilities/StatusLine.h"
#include "entrycontrol/SavesInDoubt.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/CommandRun.h"
#include "receipts/EntryNumber.h"
#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <optional>

namespace vq::entryparts {

void EntryWindow::lookForSavesInDoubtOnceShown()
{
    QTimer::singleShot(0, this, [this] { entrycontrol::lookForSavesInDoubt(questions_); });
}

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
    const ui::CommandRun run(m_bolSaving);
    if (run.alreadyRunning()) return;
    try {
        if (!currentEntryIsNew()) return;
        if (!Check_EntryBeforeSave() || !commitEntryDate() || !checkApplyTo()) {
            statusBar()->clearMessage();
            return;
        }
        const auto outcome = ctl().save([this](const receipts::ReceiptEntry& e) { return postEntry(e); },
                                        generatesReceiptNumbers(), clock::today());
        if (!outcome.saved) {
            // The entry stays exactly as the clerk keyed it, still unsaved; a receipt number the
            // program made for it is not kept for the next try.
            entryRow().txtReceiptNum->setText(entry().receiptNumber);
            statusBar()->clearMessage();
            // A save that may have been kept in a file the session can no longer read: nothing
            // more is read of it; the entry stays on the screen as keyed.
            if (outcome.result.fileUnreadable) {
                showCommands();
                return;
            }
            // The batch as the ERP holds it now (another clerk changed or posted it meanwhile): the
            // next try is keyed against the batch as it is.
            readBatchNow();
            // Figures worked out again at the save and found changed are shown as they now are.
            if (outcome.result.derived) showFigures();
            // The ERP refused: the documents applied show what it holds of them now.
            if (!outcome.result.refusal.isEmpty()) rereadAppliedDocuments();
            if (transType() == Prepayment) listPrePayDocuments();
            showCommands();
            return;
        }
        if (receipts::reportRenumberedEntry(outcome.shownNumber, entry().entryNumber))
            entryRow().txtEntry->setText(entry().entryNumber);
        // The batch holds this entry now (and perhaps others'): its header is locked.
        readBatchNow();
        if (hasCurrentBatch()) Show_BatchHeader(ctl().intBatchIndex, true);
        // What the ERP stored is what the window shows from now on.
        showEntryAt(ctl().position);
        Apply_EntryNavigation(false);
        tellAboutShownEntry(core::savedMessage(entry().receiptNumber, entry().entryNumber));
        // The next keystroke starts the next entry (Exit is not where a stray Return should land).
        if (isVisible()) entryRow().twbEnNew->setFocus(Qt::OtherFocusReason);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("twbSave_Click"));
    }
}

bool EntryWindow::commitEntryDate()
{
    const QString shown = vb::Trim(entryRow().kqeEnDate->text());
    if (shown == Display_Date(entry().entryDate)) return true;
    return takeEntryDate(shown);
}

bool EntryWindow::Query_Unload()
{
    const auto save = [this] {
        twbSave_Click();
        return !currentEntryIsNew();
    };
    if (!mayLeave(entrycontrol::Way::Exit, save)) return false;
    // What the next start finds. A settings store another program holds locked keeps the window:
    // Exit is tried again once the store is free. Any other failure (the store removed, damaged,
    // read-only) would refuse every later try too: the program ends all the same, saying what
    // was not kept.
    QStringList notKept;
    std::optional<VbError> failure;
    bool locked = false;
    const auto keep = [&](const QString& what, const std::function<void()>& write) {
        try {
            write();
        } catch (const VbError& e) {
            notKept << what;
            if (!failure) failure = e;
            locked = locked || (e.number() == core::kSettingsStoreError && reg::lastFailureIsLock());
        }
    };
    keep(QStringLiteral("the batch shown with the batch list's choice"), [this] { Save_BatchSettings(); });
    keep(QStringLiteral("the window's place and size"), [this] { saveWindowPlacement(*this); });
    keep(QStringLiteral("the receipt style"), [this] { Save_ReceiptStyle(); });
    if (failure && locked) {
        core::ErrorMessenger(*failure, label("Form_QueryUnload"));
        return false;
    }
    if (failure) {
        const QString last = notKept.takeLast();
        const QString what = notKept.isEmpty() ? last : notKept.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        // A store that is gone took the companies, users and passwords of Company Setup with it.
        const QString store = reg::registryFile();
        const QString gone =
            QFileInfo::exists(store)
                ? QString()
                : QStringLiteral("\r\n\nThe settings store %1 is gone, and with it the companies, users and passwords "
                                 "set up in Company Setup: restore it from a backup before Vequant starts again.")
                      .arg(store);
        ui::MsgBox(QStringLiteral("Vequant could not keep %1 for the next start:\r\n%2\r\n\nVequant ends without them.")
                           .arg(what, vb::Trim(failure->description())) +
                       gone,
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Settings Not Kept"));
    }
    core::Close_Program(this);
    return true;
}

void EntryWindow::twbExit_Click() { Query_Unload(); }

void EntryWindow::mnuFileGenerate_Click()
{
    // One setting for the machine (another clerk may have changed it since the menu opened): the
    // stored one is turned.
    const bool generate = !generatesReceiptNumbers();
    menus().mnuFileGenerate->setChecked(generate);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, connectInfo(), QStringLiteral("ReceiptNumber"), vb::CStr(generate));
}

void EntryWindow::followStoredGenerateSetting()
{
    connect(menus().mnuFile, &QMenu::aboutToShow, this,
            [this] { menus().mnuFileGenerate->setChecked(generatesReceiptNumbers()); });
}

}  // namespace vq::entryparts
