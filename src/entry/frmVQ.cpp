// The window object: its single instance, construction, the receipt procedures' view of its
// controls, and the small helpers that every subject of the window shares.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/StatusLine.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/EntryWindowFrame.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/ReceiptViews.h"
#include "platform/xapi/Session.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace vq::entry {

namespace {
QPointer<frmVQ> g_instance;
}

frmVQ& frmVQ::instance()
{
    if (!g_instance) g_instance = new frmVQ;
    return *g_instance;
}

frmVQ* frmVQ::current() { return g_instance.data(); }

frmVQ::frmVQ() : core::EntryWindowTarget(core::EntryWindowKind::VQ)
{
    // The window is laid out in twips for a small dialog font.
    QWidget* form = entryparts::setUpEntryWindow(*this, "frmVQ", [](QFont& font) { font.setPointSizeF(7.5); });
    buildBatchBand(*form);
    buildEntryHeader(*form);
    buildGridAndCommands(*form);
    buildMenus();
    statusLineTwips_ = core::addStatusLine(*this);
    form->installEventFilter(this);

    focus_ = new controls::FocusController(*this);
    connectShell();
    connectBatches();
    connectBatchHeader();
    connectEntries();
    connectEntryHeader();
    connectGrid();
    connectCommands();
}

frmVQ::~frmVQ() = default;

// ---- Shared helpers ----------------------------------------------------------------------------

core::BatchRecord* frmVQ::currentBatch()
{
    const int index = ctl().intBatchIndex;
    if (index < 0 || index >= static_cast<int>(m_Batches.size())) return nullptr;
    return &m_Batches[std::size_t(index)];
}

QString frmVQ::batchCurrency()
{
    const core::BatchRecord* batch = currentBatch();
    return batch ? batch->Currency : QString();
}

bool frmVQ::multicurrency() const
{
    try {
        return core::vqSession && core::vqSession->company().multicurrency;
    } catch (const VbError&) {
        return false;
    }
}

int frmVQ::slotNumber() const { return vb::Trim(m_strDB).toInt(); }

bool frmVQ::openBatchesOnly() const { return receipts::openBatchesOnly(m_strDB); }

int frmVQ::entryPosition() const
{
    bool ok = false;
    const int position = vb::Trim(ctl().strEntryIndex).toInt(&ok);
    return ok ? position : -1;
}

bool frmVQ::entryIsNew(int position) const
{
    return position >= 0 && position < static_cast<int>(ctl().bolNewEntry.size()) &&
           ctl().bolNewEntry[std::size_t(position)];
}

bool frmVQ::customerCurrencyDiffers()
{
    const core::BatchRecord* batch = currentBatch();
    // Without a current batch (while loading) the currencies count as different.
    return !batch || entry().customer.strCustCurrency != batch->Currency;
}

void frmVQ::Enable_SaveCommands(bool button, bool menus)
{
    entryparts::enableSaveCommands(ui, ui, button, menus);
}

void frmVQ::Enable_NewEntryCommands(bool enabled)
{
    entryparts::enableNewEntryCommands(ui, ui, enabled);
}

void frmVQ::Enable_CancelCommands(bool enabled)
{
    entryparts::enableCancelCommands(ui, ui, enabled);
}

void frmVQ::enablePrint(bool enabled)
{
    ui.twbPrint->setEnabled(enabled);
    ui.mnuFilePrint->setEnabled(enabled);
    ui.mnuFilePreview->setEnabled(enabled);
    ui.mnuPopupPrint->setEnabled(enabled);
}

void frmVQ::enableCustomerDetails(bool enabled)
{
    ui.twbDetails->setEnabled(enabled);
    ui.mnuCustomerDetails->setEnabled(enabled);
    ui.mnuPopupCustomerDetails->setEnabled(enabled);
}

void frmVQ::enableGo(bool enabled)
{
    ui.twbGo->setEnabled(enabled);
    ui.mnuPopupSearch->setEnabled(enabled);
}

void frmVQ::enableBatchNavigation(bool firstPrevious, bool nextLast)
{
    entryparts::enableBatchMoves(ui, ui, firstPrevious, nextLast);
}

void frmVQ::Apply_BatchNavigation()
{
    const int last = static_cast<int>(m_Batches.size()) - 1;
    const int index = ctl().intBatchIndex;
    if (last <= 0) enableBatchNavigation(false, false);
    else enableBatchNavigation(index > 0, index < last);
}

void frmVQ::enableEntryNavigation(bool firstPrevious, bool nextLast)
{
    entryparts::enableEntryMoves(ui, ui, firstPrevious, nextLast);
}

void frmVQ::applyEntryPosition()
{
    const QString position = vb::Trim(ctl().strEntryIndex);
    const QString last = QString::number(static_cast<int>(m_Entries.size()) - 1);
    if (position == QLatin1String("0")) enableEntryNavigation(false, m_Entries.size() > 1);
    else if (position == last) enableEntryNavigation(true, false);
    else enableEntryNavigation(true, true);
}

int frmVQ::findBatch(const QString& number) const
{
    for (std::size_t i = 0; i < m_Batches.size(); ++i)
        if (m_Batches[i].Batch == number) return static_cast<int>(i);
    return -1;
}

int frmVQ::findEntry(const QString& number) const
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i] == number) return static_cast<int>(i);
    return -1;
}

void frmVQ::focusFirstEnabled(std::initializer_list<QWidget*> candidates)
{
    for (QWidget* w : candidates)
        if (w && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

}  // namespace vq::entry
