// The four transaction types in one set of controls: the window laid out for a type, the grid's
// column layout per type, and the editable or grey look of its data cells.

#include "entry/frmVQ.h"

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/WindowUtilities.h"
#include "entryparts/DocumentGrid.h"
#include "platform/xapi/Session.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace vq::entry {

namespace {

// Applies one visibility to every widget in the list, so a group of related controls is always
// shown or hidden together; each pointer is dereferenced, so the list must hold live widgets.
void setShown(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* w : widgets) w->setVisible(visible);
}

// Maps a transaction type to the text appended to the window title. Receipt has no case of its own
// and gets the default text, as does any value outside the four types.
const char* captionSuffix(std::int32_t type)
{
    switch (type) {
    case frmVQ::Prepayment: return " - PrePayment Entry";
    case frmVQ::UnappliedCash: return " - Unapplied Cash Entry";
    case frmVQ::MiscReceipt: return " - Misc. Receipt Entry";
    default: return " - Receipt Entry";
    }
}

}  // namespace

// Runs its steps in a fixed order: reset the previous amount, hide the floating editor, show the
// Go button for a Receipt only, lay out the controls for the type, then set the title. A later
// step still runs after an earlier one skips.
void frmVQ::layOutTransType()
{
    // A step whose list has no such element is skipped; any other failure ends the switch.
    const auto step = [](auto&& body) { resumeNextOn({err::SubscriptOutOfRange}, body); };
    step([&] { m_dblPrevAmount = Decimal(); });
    step([&] { Hide_FloatEdit(); });
    // Only the Receipt type has a Go button.
    step([&] { ui.twbGo->setVisible(transType() == Receipt); });
    step([&] {
        const bool severalCurrencies = multicurrency();
        // Each of the three handled types sets every one of these groups, as well as the grid and
        // the second currency label, so nothing stays shown from the type that was laid out
        // before. A type outside the switch changes none of them.
        const std::initializer_list<QWidget*> customerGroup{ui.lblCustomers, ui.txtCustomer, ui.twbFind,
                                                             ui.twbDetails, ui.txtCustomerName};
        // Every branch hides this group, including its currency label at position 2.
        const std::initializer_list<QWidget*> custUnapplied{ui.lblCustUnappl, ui.lblCustUnapplied, ui.lblAmtCurr[2]};
        const std::initializer_list<QWidget*> prepayGroup{ui.lblPrePay, ui.txtPrePay, ui.lblPrePayDocNoInfo,
                                                           ui.lblPrePayDocNo};
        const std::initializer_list<QWidget*> unappliedPair{ui.lblUnappliedInfo, ui.lblUnapplied};
        const std::initializer_list<QWidget*> cashGroup{ui.lblUnapCashDocNoInfo, ui.lblUnapCashDocNo};
        const std::initializer_list<QWidget*> payerPair{ui.lblPayer, ui.txtPayer};
        const std::initializer_list<QWidget*> distributionPair{ui.lblDistributionInfo, ui.lblDistribution};
        // Switches the customer Find and Details items on the menu bar and the popup menu
        // together; only a Misc. Receipt, which has no customer, turns them off.
        const auto customerMenus = [&](bool enabled) {
            for (QAction* a : {ui.mnuCustomerFind, ui.mnuCustomerDetails, ui.mnuPopupCustomerFind,
                               ui.mnuPopupCustomerDetails})
                a->setEnabled(enabled);
        };
        switch (transType()) {
        case Receipt:
            enableGo(false);
            setShown(prepayGroup, false);
            setShown(unappliedPair, true);
            // Customer Unapplied shows for a receipt converted into the customer's currency
            // (showFigures).
            ui.lblAmtCurr[1]->setVisible(severalCurrencies);
            setShown(custUnapplied, false);
            setShown(cashGroup, false);
            setShown(customerGroup, true);
            customerMenus(true);
            setShown(payerPair, false);
            setShown(distributionPair, false);
            ui.msfgVQ->show();
            break;
        case Prepayment:
        case UnappliedCash:
            setShown(unappliedPair, false);
            ui.lblAmtCurr[1]->hide();
            setShown(custUnapplied, false);
            // Prepayment and Unapplied Cash share this branch: the prepayment group shows only for
            // a Prepayment and the document number group only for Unapplied Cash.
            setShown(prepayGroup, transType() == Prepayment);
            setShown(cashGroup, transType() == UnappliedCash);
            setShown(customerGroup, true);
            customerMenus(true);
            setShown(payerPair, false);
            setShown(distributionPair, false);
            // The prepayment grid's cells are formatted here, before the grid is shown or hidden,
            // so they are ready if the grid is shown.
            if (transType() == Prepayment) Format_Grid(Prepayment);
            // A saved prepayment shows its document in the box; only a new one picks it in the grid.
            ui.msfgVQ->setVisible(transType() == Prepayment && currentEntryIsNew());
            break;
        case MiscReceipt:
            // A Misc. Receipt swaps the customer controls for the payer and shows its distribution
            // figures instead of the unapplied amount.
            setShown(customerGroup, false);
            customerMenus(false);
            setShown(payerPair, true);
            setShown(prepayGroup, false);
            setShown(cashGroup, false);
            setShown(unappliedPair, false);
            ui.lblAmtCurr[1]->setVisible(severalCurrencies);
            setShown(custUnapplied, false);
            setShown(distributionPair, true);
            ui.msfgVQ->show();
            break;
        default: break;
        }
    });
    step([&] {
        // With no session the company part is empty. For example, a Misc. Receipt gives the title
        // program name, then ": ", then the company id, then " - Misc. Receipt Entry".
        const QString company = core::vqSession ? core::vqSession->company().id : QString();
        setWindowTitle(programName() + QStringLiteral(": ") + company +
                       QString::fromLatin1(captionSuffix(transType())));
    });
}

// Empties the grid, then lays out its columns for the current type. Unapplied Cash falls to the
// default case, so its grid is emptied but keeps its previous columns. Each step skips only
// SubscriptOutOfRange; any other VbError stops the remaining steps and is reported under this
// procedure's name.
void frmVQ::Clear_TheGrid()
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    const auto step = [](auto&& body) { resumeNextOn({err::SubscriptOutOfRange}, body); };
    try {
        step([&] { entryparts::emptyGrid(grid); });
        switch (transType()) {
        case Receipt: step([&] { core::layOutColumns(grid, entryparts::documentColumns(entryparts::DocumentLayout::OpenDocuments)); }); break;
        case Prepayment:
            step([&] {
                // A saved prepayment has no grid to pick from, so the grid is hidden.
                if (!currentEntryIsNew()) ui.msfgVQ->hide();
            });
            step([&] { core::layOutColumns(grid, entryparts::documentColumns(entryparts::DocumentLayout::Prepayment)); });
            break;
        case MiscReceipt:
            step([&] { core::layOutColumns(grid, entryparts::documentColumns(entryparts::DocumentLayout::ShortLines)); });
            step([&] { grid.setFocusRect(0); });
            break;
        default: break;
        }
        // This runs for every type, so the grid is scrolled back to its first column.
        step([&] { grid.setLeftCol(0); });
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.Clear_TheGrid"));
    }
}

void frmVQ::Set_GridLook(bool active)
{
    // This window only switches its grid on and off; the cells keep the colours Format_Grid gave.
    ui.msfgVQ->setEnabled(active);
}

// Formats the data cells for the given type, with the new or saved state of the current entry
// deciding their look.
void frmVQ::Format_Grid(std::int32_t type)
{
    // Restores the earlier value rather than false, so a caller that was already busy stays busy
    // after this returns.
    const bool wasBusy = m_bolBusy;
    m_bolBusy = true;  // selecting the cells moves the current cell: the grid's handlers stay out
    entryparts::formatDataCells(ui.msfgVQ->grid(), type, currentEntryIsNew(), {.focusRect = true, .endOnOneCell = true});
    m_bolBusy = wasBusy;
}

}  // namespace vq::entry
