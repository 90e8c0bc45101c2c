// The window object: its single instance, construction, and the small helpers that every subject
// of the window shares.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/utilities/StatusLine.h"
#include "entryparts/EntryWindowFrame.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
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

frmVQ::frmVQ() : entryparts::EntryWindow(core::EntryWindowKind::VQ, "frmVQ")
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
    showTypedAmountRefusals();
    gateCommands();
}

frmVQ::~frmVQ() = default;

// ---- Shared helpers ----------------------------------------------------------------------------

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

int frmVQ::defaultPaymentCode() const
{
    // The code described as "CHECK", in whatever case.
    for (std::size_t i = 0; i < core::g_arrPaymentCodes.size(); ++i)
        if (core::g_arrPaymentCodes[i].Description.toUpper() == QLatin1String("CHECK")) return static_cast<int>(i);
    return -1;
}

}  // namespace vq::entry
