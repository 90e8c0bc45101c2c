// Printing and previewing the entry shown and the whole batch, the printer and the receipt-style
// menus with their settings, and the helper commands: calculator, help, the maker's web site and
// the About box.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/program/MakerWebsite.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/StatusLine.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/HelperCommands.h"
#include "entryparts/ReceiptStyleChecks.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "printing/BatchPrint.h"
#include "printing/Printing.h"
#include "printing/ReceiptStyleSettings.h"
#include "printing/frmCustom.h"
#include "printing/frmPrinter.h"
#include "printing/frmVerify.h"

#include <QAction>
#include <array>

namespace vq::entryparts {

namespace {

// The entry type (RMITTYPE) of each transaction type: receipt, prepayment, unapplied cash,
// miscellaneous receipt.
constexpr std::array<std::int64_t, 4> kEntryTypeOf{1, 2, 3, 5};

// Trims the text and reads it as a whole number; text that is not one gives 0, as
// QString::toLongLong does on failure.
std::int32_t number(const QString& text) { return static_cast<std::int32_t>(vb::Trim(text).toLongLong()); }

}  // namespace

std::int32_t EntryWindow::Return_MenuStyle() const
{
    return menuReceiptStyle(const_cast<EntryWindow*>(this)->menus());
}

// Makes the style ticked in the menus the global one. When Verify is ticked, it then shows the
// verify dialog modally, before the caller prints anything.
void EntryWindow::takeMenuStyle()
{
    core::g_lngReceiptStyle = Return_MenuStyle();
    if (menus().mnuFileReceiptVerify->isChecked()) {
        printing::frmVerify verify(this);
        ui::showModal(verify);
    }
}

void EntryWindow::Print_CurrentEntry(bool preview)
{
    // A print already under way turns a second request into an immediate return. Both printing
    // commands share this flag, so Print, Preview and Batch exclude one another.
    const ui::CommandRun run(m_bolPrinting);
    if (run.alreadyRunning()) return;
    ui::Hourglass busy;
    try {
        takeMenuStyle();
        // A transaction type outside Receipt..MiscReceipt prints nothing. The same type then
        // indexes kEntryTypeOf, where the fourth position, miscellaneous receipt, gives entry type
        // 5.
        if (transType() < Receipt || transType() > MiscReceipt) return;
        // What the last print told does not stand behind the boxes of this one.
        if (!preview) tellAboutShownEntry(QString());
        // The last argument is true unless Skip is ticked in the File menu.
        printing::Print_EntryOfType(kEntryTypeOf[std::size_t(transType())], number(entry().batchNumber),
                                    number(entry().entryNumber), m_strDB, preview, !menus().mnuFileSkip->isChecked());
        showShownEntryIfGone();
        // Only a real print tells the status line what was printed; a preview leaves it cleared of
        // nothing it did not clear.
        if (!preview) tellAboutShownEntry(printing::printedMessage());
    } catch (const VbError& e) {
        // The error is reported under the command that was given, Preview or Print.
        core::ErrorMessenger(e, preview ? label("mnuFilePreview_Click") : label("twbPrint_Click"));
    }
}

void EntryWindow::twbPrint_Click() { Print_CurrentEntry(false); }

void EntryWindow::mnuFilePreview_Click() { Print_CurrentEntry(true); }

void EntryWindow::mnuFileBatch_Click()
{
    const ui::CommandRun run(m_bolPrinting);
    if (run.alreadyRunning()) return;
    // The menu style, and with it the verify dialog, is taken for a batch only when
    // batchPrintReadsStyle says the batch print reads it.
    if (batchPrintReadsStyle()) takeMenuStyle();
    tellAboutShownEntry(QString());
    printing::Print_Batch(number(entry().batchNumber), m_strDB, !menus().mnuFileSkip->isChecked(), this);
    // The batch as it is now: its entries counted, another clerk's saved meanwhile included.
    if (entry().life == receipts::ReceiptEntry::Life::Saved)
        showShownEntryIfGone();
    else
        readBatchNow();
    tellAboutShownEntry(printing::printedMessage());
}

void EntryWindow::mnuFileSelectPrinter_Click()
{
    printing::frmPrinter dialog(this);
    ui::showModal(dialog);
}

void EntryWindow::mnuFileSkip_Click() { menus().mnuFileSkip->setChecked(!menus().mnuFileSkip->isChecked()); }

void EntryWindow::mnuFileReceiptStyle_Click(std::int32_t style)
{
    const EntryMenus& m = menus();
    const std::array<QAction*, 6> items{m.mnuFileReceipt2V, m.mnuFileReceipt3V, m.mnuFileReceipt4I,
                                        m.mnuFileReceiptC1, m.mnuFileReceiptC2, m.mnuFileReceiptC3};
    // Ticks the one item whose index equals style and unticks the other five. A style outside 0–5
    // leaves all six unticked. The ticks are saved before the global takes the number.
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->setChecked(static_cast<std::int32_t>(i) == style);
    Save_ReceiptStyle();
    core::g_lngReceiptStyle = style;
}

void EntryWindow::mnuFileReceiptVerify_Click()
{
    QAction& item = *menus().mnuFileReceiptVerify;
    item.setChecked(!item.isChecked());
    // Stores the new tick as text under RecVerify in the ReceiptStyle settings section.
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ReceiptStyle")),
                        QStringLiteral("RecVerify"), vb::CStr(item.isChecked()));
}

void EntryWindow::mnuFileReceiptCustom_Click()
{
    {
        // The inner scope closes and destroys the dialog before the custom styles are read back,
        // so the menus show what it saved.
        printing::frmCustom dialog(this);
        ui::showModal(dialog);
    }
    Load_CustomStyles();
}

void EntryWindow::Save_ReceiptStyle() { saveStyleChecks(menus()); }

void EntryWindow::Load_ReceiptStyle()
{
    // A style mark that cannot be read either raises or is left unticked, as
    // unreadableStyleMarkRaises decides.
    loadStyleChecks(menus(), unreadableStyleMarkRaises() ? UnreadableCheck::Raises : UnreadableCheck::Unticked);
    core::g_lngReceiptStyle = Return_MenuStyle();
}

void EntryWindow::Load_CustomStyles()
{
    const EntryMenus& m = menus();
    const std::array<QAction*, 3> items{m.mnuFileReceiptC1, m.mnuFileReceiptC2, m.mnuFileReceiptC3};
    // The separator and all three custom items start hidden. Each custom style in use is then
    // named and shown, and it brings the separator back.
    customStyleSeparator().setVisible(false);
    for (int k = 1; k <= 3; ++k) {
        QAction* item = items[std::size_t(k - 1)];
        item->setVisible(false);
        if (!printing::styles::useCustom(k)) continue;
        item->setText(printing::styles::customName(k));
        item->setVisible(true);
        customStyleSeparator().setVisible(true);
    }
    // A custom style no longer in use cannot stay the chosen one (it would print with no tick
    // shown): another ticked style is, else the 3-panel voucher.
    bool unticked = false;
    // A custom item that is ticked but now hidden loses its tick. Only then is a default ticked,
    // the choice saved and the global style read again; otherwise nothing changes.
    for (QAction* item : items) {
        if (!item->isChecked() || item->isVisible()) continue;
        item->setChecked(false);
        unticked = true;
    }
    if (!unticked) return;
    tickDefaultStyleIfNone(m);
    Save_ReceiptStyle();
    core::g_lngReceiptStyle = Return_MenuStyle();
}

void EntryWindow::mnuFileCalculator_Click() { openCalculator(*menus().mnuFileCalculator); }

void EntryWindow::mnuHelpContents_Click() { openHelp(helpFile(), *menus().mnuHelpContents); }

void EntryWindow::mnuHelpWebsite_Click() { core::visitMakerWebsite(); }

void EntryWindow::mnuHelpAbout_Click() { showAbout(*this); }

}  // namespace vq::entryparts
