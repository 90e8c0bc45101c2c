// Printing from the window: Print and Preview of the entry on screen, Print Batch of every entry
// of the current batch, the printer choice, Skip Invoice Description, and the receipt styles
// with their verification and custom names, kept in the settings section ReceiptStyle.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/StatusLine.h"
#include "core/settings/RegistryHelpers.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/ReceiptStyleChecks.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "printing/Printing.h"
#include "printing/ReceiptStyleSettings.h"
#include "printing/frmCustom.h"
#include "printing/frmPrinter.h"
#include "printing/frmVerify.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QMenu>

namespace vq::entry {

using entryparts::guarded;

namespace {

QString styleSection() { return core::settingsSection(QStringLiteral("ReceiptStyle")); }

void storeCheck(const QString& name, const QAction* item)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, styleSection(), name, vb::CStr(item->isChecked()));
}

std::int32_t number(const QString& text) { return static_cast<std::int32_t>(vb::Trim(text).toLongLong()); }

}  // namespace

std::int32_t frmVQ::Return_MenuStyle() const { return entryparts::menuReceiptStyle(ui); }

void frmVQ::Print_CurrentEntry(bool preview)
{
    ui::Hourglass busy;
    core::g_lngReceiptStyle = Return_MenuStyle();
    if (ui.mnuFileReceiptVerify->isChecked()) {
        printing::frmVerify verify(this);
        ui::showModal(verify);
    }
    const std::int32_t batch = number(entry().strBatchNum);
    const std::int32_t shown = number(entry().strEntryNum);
    const bool withDescriptions = !ui.mnuFileSkip->isChecked();
    switch (m_intTransType) {
    case Receipt: printing::Print_Receipt(batch, shown, m_strDB, preview, withDescriptions); break;
    case Prepayment: printing::Print_Prepayment(batch, shown, m_strDB, preview, withDescriptions); break;
    case UnappliedCash: printing::Print_UnappliedCash(batch, shown, m_strDB, preview); break;
    case MiscReceipt: printing::Print_Misc(batch, shown, m_strDB, preview); break;
    default: return;
    }
    if (!preview) core::showStatus(*this, printing::printedMessage());
}

void frmVQ::twbPrint_Click() { Print_CurrentEntry(false); }

void frmVQ::mnuFilePreview_Click() { Print_CurrentEntry(true); }

void frmVQ::mnuFileBatch_Click()
{
    ui::Hourglass busy;
    try {
        receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        core::g_lngReceiptStyle = Return_MenuStyle();
        if (ui.mnuFileReceiptVerify->isChecked()) {
            printing::frmVerify verify(this);
            ui::showModal(verify);
        }
        views.batches->browse(receipts::listedBatchFilter(openBatchesOnly(), entry().strBatchNum), true);
        if (views.batches->fetch()) {
            const std::int32_t batch = number(entry().strBatchNum);
            const bool withDescriptions = !ui.mnuFileSkip->isChecked();
            views.entries->browse(receipts::batchCondition(entry().strBatchNum), true);
            while (views.entries->fetch()) {
                const std::int64_t type = views.entries->get(QStringLiteral("RMITTYPE")).toInt();
                const auto item = static_cast<std::int32_t>(views.entries->get(QStringLiteral("CNTITEM")).toInt());
                printing::Print_EntryOfType(type, batch, item, m_strDB, false, withDescriptions);
            }
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("mnuFileBatch_Click"));
    }
}

void frmVQ::mnuFileSelectPrinter_Click()
{
    printing::frmPrinter dialog(this);
    ui::showModal(dialog);
}

void frmVQ::mnuFileSkip_Click() { ui.mnuFileSkip->setChecked(!ui.mnuFileSkip->isChecked()); }

void frmVQ::mnuFileReceiptStyle_Click(std::int32_t style)
{
    const std::array<QAction*, 6> items{ui.mnuFileReceipt2V, ui.mnuFileReceipt3V, ui.mnuFileReceipt4I,
                                        ui.mnuFileReceiptC1, ui.mnuFileReceiptC2, ui.mnuFileReceiptC3};
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->setChecked(static_cast<std::int32_t>(i) == style);
    Save_ReceiptStyle();
    core::g_lngReceiptStyle = style;
}

void frmVQ::mnuFileReceiptVerify_Click()
{
    ui.mnuFileReceiptVerify->setChecked(!ui.mnuFileReceiptVerify->isChecked());
    storeCheck(QStringLiteral("RecVerify"), ui.mnuFileReceiptVerify);
}

void frmVQ::mnuFileReceiptCustom_Click()
{
    {
        printing::frmCustom dialog(this);
        ui::showModal(dialog);
    }
    Load_CustomStyles();
}

void frmVQ::Save_ReceiptStyle() { entryparts::saveStyleChecks(ui); }

void frmVQ::Load_ReceiptStyle()
{
    entryparts::loadStyleChecks(ui, entryparts::UnreadableCheck::Unticked);
    core::g_lngReceiptStyle = Return_MenuStyle();
}

void frmVQ::Load_CustomStyles()
{
    ui.fh6->setVisible(false);
    const std::array<QAction*, 3> items{ui.mnuFileReceiptC1, ui.mnuFileReceiptC2, ui.mnuFileReceiptC3};
    for (int k = 1; k <= 3; ++k) {
        QAction* item = items[std::size_t(k - 1)];
        item->setVisible(false);
        if (!printing::styles::useCustom(k)) continue;
        item->setText(printing::styles::customName(k));
        item->setVisible(true);
        ui.fh6->setVisible(true);
    }
}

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
