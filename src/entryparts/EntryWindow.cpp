// The window over its entry controller: construction, the helpers the procedures share, the
// controls of the entry header writing into the entry, and the commands that follow the entry's
// state.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/utilities/AmountBoxes.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/Guarded.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/RefusalLine.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/Session.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QLineEdit>
#include <QShortcut>
#include <QComboBox>
#include <QStatusBar>
#include <algorithm>
#include <utility>

namespace vq::entryparts {

EntryWindow::EntryWindow(core::EntryWindowKind kind, const char* formName)
    : core::EntryWindowTarget(kind), formName_(formName)
{
}

QString EntryWindow::label(const char* procedure) const
{
    return QString::fromLatin1(formName_) + QLatin1Char('.') + QString::fromLatin1(procedure);
}

bool EntryWindow::openBatchesOnly() const { return receipts::openBatchesOnly(m_strDB); }

int EntryWindow::slotNumber() const { return vb::Trim(m_strDB).toInt(); }

bool EntryWindow::multicurrency() const
{
    try {
        return core::vqSession && core::vqSession->company().multicurrency;
    } catch (const VbError&) {
        return false;
    }
}

core::BatchRecord& EntryWindow::currentBatch()
{
    core::BatchRecord* batch = m_controller.currentBatch();
    if (!batch) throw VbError::standard(err::SubscriptOutOfRange);
    return *batch;
}

bool EntryWindow::batchHasEntries(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Batches.size())) throw VbError::standard(err::SubscriptOutOfRange);
    return vb::Val(m_Batches[std::size_t(index)].Entries) > Decimal(0);
}

QString EntryWindow::batchCurrency() const
{
    const core::BatchRecord* batch = m_controller.currentBatch();
    return batch ? batch->Currency : QString();
}

int EntryWindow::findBatch(const QString& number) const
{
    for (std::size_t i = 0; i < m_Batches.size(); ++i)
        if (m_Batches[i].Batch == number) return static_cast<int>(i);
    return -1;
}

int EntryWindow::findEntry(const QString& number) const
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i] == number) return static_cast<int>(i);
    return -1;
}

void EntryWindow::focusFirstEnabled(std::initializer_list<QWidget*> candidates)
{
    for (QWidget* w : candidates)
        if (w && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// ---- Commands by the entry's state ------------------------------------------------------------

void EntryWindow::Enable_SaveCommands(bool on)
{
    // Nothing is saved into a batch that takes no receipts.
    on = on && !(hasCurrentBatch() && !currentBatch().takesReceipts());
    enableSaveCommands(commands(), menus(), on, on);
    for (QShortcut* key : m_greyedSaveKeys) key->setEnabled(!on);
}

void EntryWindow::Enable_NewEntryCommands(bool on)
{
    // Nothing is keyed into a batch that takes no receipts.
    const bool closed = hasCurrentBatch() && !currentBatch().takesReceipts();
    enableNewEntryCommands(entryRow(), menus(), on && !closed);
}

void EntryWindow::Enable_CancelCommands(bool on) { enableCancelCommands(commands(), menus(), on); }

void EntryWindow::Enable_PrintCommands(bool on)
{
    commands().twbPrint->setEnabled(on);
    for (QAction* a : {menus().mnuFilePrint, menus().mnuFilePreview, menus().mnuPopupPrint}) a->setEnabled(on);
}

void EntryWindow::showCommands()
{
    showFigures();
    Enable_SaveCommands(m_controller.canSave());
    // A notice stays for the end of the command that gave it (runCommand shows it last).
    const QString notice = m_bolCommandRunning ? m_notice : std::exchange(m_notice, QString());
    // Why a typed key was refused stays while the box that refused it is marked.
    if (showsKeyRefusal()) return;
    if (!notice.isEmpty()) {
        statusBar()->showMessage(notice);
        return;
    }
    const QString text = statusOfEntry();
    if (text.isEmpty()) statusBar()->clearMessage();
    else statusBar()->showMessage(text);
}

QString EntryWindow::statusOfEntry() const
{
    const receipts::ReceiptEntry& e = entry();
    // A batch that takes no receipts (posted, deleted, being posted) says so, unless the line
    // tells what Save or Print did to the entry shown.
    const core::BatchRecord* batch = m_controller.currentBatch();
    const QString closed = batch ? batchClosedReason(*batch) : QString();
    if (e.isNew()) {
        if (!closed.isEmpty()) return closed;
        const QString amountRefusal = m_bolAmountTold ? m_controller.amountRefusal() : QString();
        if (!amountRefusal.isEmpty()) return amountRefusal;
        // Save greyed on a keyed entry: the line says what the entry still needs (Save's own rule).
        if (m_controller.state() != receipts::EntryState::Keyed) return {};
        return m_controller.saveRefusal().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }
    if (m_entryTold.batch == e.batchNumber && m_entryTold.entry == e.entryNumber) return m_entryTold.text;
    return closed;
}

void EntryWindow::tellAboutShownEntry(const QString& text)
{
    m_entryTold = {entry().batchNumber, entry().entryNumber, text};
    showCommands();
}

bool EntryWindow::mayLeave(entrycontrol::Way way, const std::function<bool()>& save)
{
    return m_controller.mayLeave(way, save);
}

void EntryWindow::keyed() { showCommands(); }

void EntryWindow::bindEntryHeader()
{
    EntryHeaderControls& h = entryRow();
    // Each box writes what it holds into its field of the entry whenever it changes (the clerk
    // typing, a finder's pick, the window showing the entry again), and the commands follow.
    const auto onEdit = [this](controls::EditBox* box, std::function<void(const QString&)> write) {
        connect(box, &controls::EditBox::Change, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_Change"), [this, box, write] {
            if (!entry().isNew()) return;
            write(box->text());
            keyed();
        }));
    };
    // The boxes take no more characters than the ERP's fields hold.
    h.txtEntDesc->setMaxLength(kEntryDescriptionLength);
    h.txtReceiptNum->setMaxLength(kReceiptNumberLength);
    onEdit(h.txtEntDesc, [this](const QString& text) { entry().description = text; });
    onEdit(h.txtCustomer, [this](const QString& text) { entry().typedCustomerNumber = text; });
    onEdit(h.txtPayer, [this](const QString& text) { entry().payer = text; });
    onEdit(h.txtReceiptNum, [this](const QString& text) {
        entry().receiptNumber = text;
        entry().receiptNumberMade = false;
    });
    // An amount the box could not read (a key refused, text that is no amount) is none.
    onEdit(h.kqeAmount, [this](const QString&) { entry().receiptAmount = core::amountIn(*entryRow().kqeAmount).value_or(Decimal()); });
    // The lists write whichever way their item is chosen (the window proposes the period of the
    // date and the default payment code the same way).
    connect(h.cboYear, &QComboBox::currentTextChanged, this, [this](const QString& year) {
        if (entry().isNew()) entry().fiscalYear = year;
    });
    connect(h.cboPeriod, &QComboBox::currentTextChanged, this, [this](const QString& period) {
        if (entry().isNew()) entry().fiscalPeriod = period;
    });
    connect(h.cboPayType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (entry().isNew()) entry().paymentCode = receipts::paymentCodeAt(index);
    });
    for (QComboBox* list : {h.cboPayType, h.cboYear, h.cboPeriod})
        connect(list, &QComboBox::activated, this,
                guardedSlot(this, list->objectName() + QStringLiteral("_Click"), [this] { keyed(); }));
}

bool EntryWindow::showsKeyRefusal() const
{
    const auto boxes = findChildren<controls::EditBox*>();
    return std::any_of(boxes.begin(), boxes.end(), [](const controls::EditBox* box) { return box->showsRefusal(); });
}

void EntryWindow::showTypedAmountRefusals()
{
    // A refused key leaves the amount unread: the entry holds none until it is corrected.
    connect(entryRow().kqeAmount, &controls::EditBox::Refused, this,
            guardedSlot(this, QStringLiteral("kqeAmount_Refused"), [this] {
        if (entry().isNew()) entry().receiptAmount = core::amountIn(*entryRow().kqeAmount).value_or(Decimal());
        keyed();
    }));
    // The grid's editor over an amount cell is not left holding text that is no amount.
    controls::EditBox* editor = docs().kqeFloat;
    connect(editor, &controls::EditBox::Validate, this, [editor](bool& cancel) {
        if (core::refusesUnreadAmount(*editor)) cancel = true;
    });
    controls::showRefusalsOnStatusLine(*this);
}

}  // namespace vq::entryparts
