// The window as a whole: loading, resizing, the context menu, closing, and the wiring of Exit,
// the helper commands and the menu commands that only run another command.

#include "entry/frmVQ.h"

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CompanyLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "core/shutdown/CloseProgram.h"
#include "core/utilities/WindowUtilities.h"
#include "entryparts/HelperCommands.h"
#include "entryparts/WindowPlacement.h"
#include "entryparts/WindowSize.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/Session.h"
#include "platform/ui/FocusArrival.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

namespace vq::entry {

using entryparts::guarded;

void frmVQ::Form_Load()
{
    // Steps 1 to 11 end early (at the currency step) when a list turns out to have no element
    // (no batch at all); any other failure is shown and only skips its own step.
    bool skipToCurrency = false;
    // Once skipToCurrency is set, each later step marked true is skipped. Steps marked false
    // always run.
    const auto step = [&](bool upToBatch, auto&& body) {
        if (upToBatch && skipToCurrency) return;
        try {
            body();
        } catch (const VbError& e) {
            // Only a subscript error from a step marked true starts the skip. Any other error, and
            // any error from a step marked false, is shown, and loading goes on with the next
            // step.
            if (upToBatch && e.number() == err::SubscriptOutOfRange) skipToCurrency = true;
            else core::ErrorMessenger(e, QStringLiteral("frmVQ.Form_Load"));
        }
    };

    step(true, [&] {
        // The window is sized from its designed size plus the growth, and the height also adds the
        // status line.
        const entryparts::OpeningGrowth growth = entryparts::openingGrowth(*this);
        controls::setWidthTwips(*this, entryparts::kDesignedWindowWidth + growth.width);
        controls::setHeightTwips(*this, entryparts::designedWindowHeight() + statusLineTwips_ + growth.height);
        // With no stored placement the window is centred on the primary screen; with no primary
        // screen it stays where it is.
        if (!entryparts::restoreWindowPlacement(*this))
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().center() - rect().center());
    });
    step(true, [&] { core::Set_ButtonStyle(*this); });
    step(true, [&] { core::Get_FiscalInfo(); });
    step(true, [&] {
        ui.cboPeriod->clear();
        // With no session the period list stays empty. Each period is zero-padded to two digits (3
        // becomes "03"), so a saved FISCPER is found in this list only when it is written the same
        // way.
        const int periods = core::vqSession ? core::vqSession->company().fiscalPeriods : 0;
        for (int p = 1; p <= periods; ++p) ui.cboPeriod->addItem(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')));
    });
    step(true, [&] { Load_FiscalYears(); });
    step(true, [&] { ui.twbEnNew->setEnabled(false); });
    step(true, [&] { Select_TransType(Receipt); });
    step(true, [&] { ui.kqeEnDate->setText(Display_Date(clock::today())); });
    step(true, [&] {
        // The payment types are fetched before the combo is filled from them.
        Get_PaymentTypes();
        Load_PaymentTypes();
    });
    step(true, [&] { Get_BatchNumber(); });
    step(true, [&] {
        // The first batch is shown only when Get_BatchNumber left the batch box blank.
        if (vb::Trim(ui.txtBatch->text()).isEmpty()) Show_FirstBatch();
    });
    step(false, [&] {
        // Multicurrency keeps the currency controls; single currency hides all six.
        if (multicurrency()) return;
        for (QWidget* w : std::initializer_list<QWidget*>{ui.lblCurrency, ui.txtCurrency, ui.lblCurrCode, ui.twbCurrency,
                                                          ui.lblAmtCurr[0], ui.lblAmtCurr[1]})
            w->hide();
    });
    step(false, [&] {
        Load_ReceiptStyle();
        Load_CustomStyles();
    });
    step(false, [&] { ui.kqeFloat->setBackColor(8117497); });
    // The context menu is never on the menu bar.
    step(false, [&] { Enable_CancelCommands(false); });
    step(false, [&] {
        ui.mnuFileGenerate->setChecked(vb::CBool(core::Get_RegValue(
            core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ConnectInfo")),
            QStringLiteral("ReceiptNumber"), QStringLiteral("True"))));
    });
}

void frmVQ::showEvent(QShowEvent* event)
{
    // loaded_ makes Form_Load and the check for saves in doubt run on the first show only.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
        lookForSavesInDoubtOnceShown();
    }
    QMainWindow::showEvent(event);
}

void frmVQ::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A resize before loading is ignored. After it, the layout follows the window's and the
    // central widget's sizes in twips.
    if (!loaded_) return;
    const QWidget& form = *centralWidget();
    entryparts::followWindowSize({.grid = ui.msfgVQ,
                                  .commandRow = {ui.twbExit, ui.twbSave, ui.twbCancel, ui.twbPrint},
                                  .exitButton = ui.twbExit,
                                  .goButton = ui.twbGo,
                                  .topLine = ui.Line1,
                                  .bandLine = ui.Line2},
                                 {controls::widthTwips(*this), controls::heightTwips(*this), controls::widthTwips(form),
                                  controls::heightTwips(form)});
}

bool frmVQ::eventFilter(QObject* watched, QEvent* event)
{
    // The right button released over the window's background opens the context menu.
    if (watched == centralWidget() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The menu opens at the pointer's screen position.
        if (mouse->button() == Qt::RightButton) ui.mnuPopup->popup(mouse->globalPosition().toPoint());
    }
    // The lists leave the grid's keyboard mode when they take the focus.
    if (ui::isFocusArrival(event) && qobject_cast<QComboBox*>(watched))
        entryparts::runGuarded(*this, watched->objectName() + QStringLiteral("_GotFocus"), [this] { End_GridEdit(); });
    // The filter never consumes an event, so every event still reaches its widget.
    return QMainWindow::eventFilter(watched, event);
}

void frmVQ::closeEvent(QCloseEvent* event)
{
    event->accept();
    // While the program is ending, the close goes through without asking Query_Unload.
    if (ui::programEnding()) return;
    // The close box is a command like Exit.
    bool unloaded = false;
    // unloaded is set true before Query_Unload runs, so only a false result from it keeps the
    // window open. If runCommand does not run the body, unloaded stays false and the close is
    // refused.
    runCommand([&] {
        unloaded = true;
        entryparts::runGuarded(*this, QStringLiteral("Form_QueryUnload"), [&] { unloaded = Query_Unload(); });
    });
    if (!unloaded) event->ignore();
}

void frmVQ::connectShell()
{
    connect(ui.twbExit, &controls::ArrowButton::Click, this, guarded(this, "twbExit_Click", &frmVQ::twbExit_Click));
    connect(ui.twbExit, &controls::ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    // These lists send their focus arrivals to eventFilter, which ends grid editing.
    for (QComboBox* list : {ui.cboPayType, ui.cboPeriod, ui.cboTransType, ui.cboYear}) list->installEventFilter(this);
    connect(ui.cboTransType, &QComboBox::currentIndexChanged, this,
            entryparts::guardedSlot(this, QStringLiteral("cboTransType_Click"), [this] {
        // A cleared list reports index -1, which is ignored.
        if (ui.cboTransType->currentIndex() >= 0) cboTransType_Click();
    }));

    const auto on = [this](QAction* action, auto handler) { onTriggered(action, handler); };
    on(ui.mnuFileExit, [this] { twbExit_Click(); });
    on(ui.mnuFileCalculator, [this] { mnuFileCalculator_Click(); });
    on(ui.mnuHelpContents, [this] { mnuHelpContents_Click(); });
    on(ui.mnuPopupHelp, [this] { mnuHelpContents_Click(); });
    on(ui.mnuHelpWebsite, [this] { mnuHelpWebsite_Click(); });
    on(ui.mnuHelpAbout, [this] { mnuHelpAbout_Click(); });

    on(ui.mnuEntryNew, [this] { twbEnNew_Click(); });
    on(ui.mnuPopupNewEntry, [this] { twbEnNew_Click(); });
    // The move command takes 0 to 3 for first, previous, next and last.
    on(ui.mnuEntryFirst, [this] { twbEnMove_Click(0); });
    on(ui.mnuEntryPrevious, [this] { twbEnMove_Click(1); });
    on(ui.mnuEntryNext, [this] { twbEnMove_Click(2); });
    on(ui.mnuEntryLast, [this] { twbEnMove_Click(3); });
    on(ui.mnuTransReceipt, [this] { Choose_TransType(Receipt); });
    on(ui.mnuTransPrePay, [this] { Choose_TransType(Prepayment); });
    on(ui.mnuTransUnCash, [this] { Choose_TransType(UnappliedCash); });
    on(ui.mnuTransMisc, [this] { Choose_TransType(MiscReceipt); });
    on(ui.mnuCustomerFind, [this] { twbFind_click(); });
    on(ui.mnuPopupCustomerFind, [this] { twbFind_click(); });
    on(ui.mnuCustomerDetails, [this] { mnuCustomerDetails_Click(); });
    // The popup's Customer Details runs twbDetails_Click, not the menu bar's handler.
    on(ui.mnuPopupCustomerDetails, [this] { twbDetails_Click(); });
    on(ui.mnuPopupNewBatch, [this] { twbBaNew_Click(); });
    on(ui.mnuPopupSave, [this] { twbSave_Click(); });
    on(ui.mnuPopupCancel, [this] { twbCancel_Click(); });
    on(ui.mnuPopupPrint, [this] { twbPrint_Click(); });
    on(ui.mnuPopupSearch, [this] { twbGo_Click(); });
}

}  // namespace vq::entry
