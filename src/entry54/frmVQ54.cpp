// The window's frame: construction, load, close, resize, Exit, and the grid keyboard mode.

#include "entry54/frmVQ54.h"
#include "entryparts/EntryWindowFrame.h"
#include "entryparts/WindowPlacement.h"
#include "entryparts/WindowSize.h"

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/shutdown/CloseProgram.h"
#include "core/utilities/StatusLine.h"
#include "core/utilities/WindowUtilities.h"
#include "entry54/Bridges54.h"
#include "entryparts/Guarded.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/ProgramExit.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

namespace vq::entry54 {

using entryparts::guarded;
using entryparts::runGuarded;

namespace {

// A QPointer becomes null when the window is destroyed, so instance() then builds a new window and
// current() returns nullptr until it does.
QPointer<frmVQ54> g_instance;

// The title bar and frame above the client area when the window system reports none (the
// offscreen platform): the window's outer height counts them as a framed window would.
constexpr int kTitleBarTwips = 330;

}  // namespace

frmVQ54& frmVQ54::instance()
{
    if (!g_instance) g_instance = new frmVQ54;
    return *g_instance;
}

frmVQ54* frmVQ54::current() { return g_instance.data(); }

// Every control is created before any wiring, because the Connect steps and guardBatchHeader
// connect to controls that must already exist. The status line is added first so that its height
// in m_statusLineTwips is known to Height and setOuterSize.
frmVQ54::frmVQ54() : entryparts::EntryWindow(core::EntryWindowKind::VQ54, "frmVQ54"), WindowParts(*this)
{
    // The window's controls are laid out for a small dialog font (8.25 points at 96 dpi).
    form_ = entryparts::setUpEntryWindow(*this, "frmVQ54", [](QFont& small) {
        // 8.25 points at 96 dpi is 8.25 × 96 / 72 = 11 pixels.
        small.setPixelSize(11);
        small.setStretch(QFont::SemiCondensed);
    });
    m_statusLineTwips = core::addStatusLine(*this);
    m_focus = new controls::FocusController(*this);
    Create_UpperHalf();
    Create_LowerHalf();
    Create_Menus();
    Connect_UpperHalf();
    guardBatchHeader();
    Connect_Menus();
    m_dialogHost = std::make_unique<DialogHost54>(*this);
    showTypedAmountRefusals();
    gateCommands();
}

frmVQ54::~frmVQ54() = default;


dialogs::DialogHost& frmVQ54::dialogHost() { return *m_dialogHost; }

void frmVQ54::setMousePointer(int pointer)
{
    m_intMousePointer = pointer;
    // Only 11 shows the wait cursor; any other value restores the default cursor, but the value is
    // stored as given.
    if (pointer == 11) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

// ---- Size ------------------------------------------------------------------------------------

namespace {
// This is the outer frame height minus the client height, in pixels converted to twips. When the
// difference is zero or less, the fixed title-bar height is used instead.
int frameExtraTwips(const QWidget& w)
{
    const int extra = w.frameGeometry().height() - w.geometry().height();
    return extra > 0 ? twips::fromPixelsY(extra) : kTitleBarTwips;
}
}  // namespace

// The window's height as the form is designed: the status line below the controls is not counted.
int frmVQ54::Height() const { return controls::heightTwips(*this) + frameExtraTwips(*this) - m_statusLineTwips; }
int frmVQ54::Width() const { return controls::widthTwips(*this); }
// The scale sizes measure form_, the client area holding the controls, not the main window.
int frmVQ54::ScaleHeight() const { return controls::heightTwips(*form_); }
int frmVQ54::ScaleWidth() const { return controls::widthTwips(*form_); }

// This is the inverse of Height(). With a frame of 330 twips and a status line of 300, a height of
// 8595 becomes a widget height of 8595 − 330 + 300 = 8565 twips.
void frmVQ54::setOuterSize(int widthTwips, int heightTwips)
{
    resize(twips::toPixelsX(widthTwips), twips::toPixelsY(heightTwips - frameExtraTwips(*this) + m_statusLineTwips));
}

// ---- Load --------------------------------------------------------------------------------------

void frmVQ54::showEvent(QShowEvent* event)
{
    // loaded_ makes Form_Load and the placement step run on the first show only. When no saved
    // placement is restored, the window is centred in the primary screen's available area.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
        if (!entryparts::restoreWindowPlacement(*this))
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().center() - rect().center());
        lookForSavesInDoubtOnceShown();
    }
    QMainWindow::showEvent(event);
}

void frmVQ54::Form_Load()
{
    // Each step ends the load when the program was told to end during the one before.
    const auto ending = [] { return ui::programEnding(); };
    // The outer try reports any VbError through ErrorMessenger under this procedure's name. The
    // inner catch swallows only SubscriptOutOfRange, skipping the rest of its block and going on
    // at the multicurrency step; any other error is rethrown to the outer handler.
    try {
        try {
            const entryparts::OpeningGrowth growth = entryparts::openingGrowth(*this);
            setOuterSize(entryparts::kDesignedWindowWidth + growth.width, (core::g_bolWinXP ? 8700 : 8595) + growth.height);
            setWindowTitle(programName() + QStringLiteral(": ") + core::erp::session().company().name +
                           QStringLiteral(" - Receipt Entry"));
            core::Set_ButtonStyle(*this);
            core::Get_FiscalInfo();
            cboPeriod->clear();
            const int periods = core::erp::session().company().fiscalPeriods;
            // Periods are zero-padded to two digits, so 1 becomes "01" and 12 stays "12". A count
            // of zero or less leaves the list empty.
            for (int p = 1; p <= periods; ++p) cboPeriod->addItem(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')));
            Load_FiscalYears();
            const bool ar54 = core::g_strARVersion == QStringLiteral("54A");
            const bool ar55 = core::g_strARVersion == QStringLiteral("55A");
            // Only for 54A and 55A are these visibilities changed: 54A shows year and period and
            // hides the posting date, while 55A does the reverse. Any other version keeps the
            // controls as created.
            if (ar54 || ar55) {
                for (QWidget* w : std::initializer_list<QWidget*>{lblYear, cboYear, lblPeriod, cboPeriod}) w->setVisible(ar54);
                for (QWidget* w : std::initializer_list<QWidget*>{lblPostDate, kqePostDate, twbPostDate}) w->setVisible(ar55);
            }
            twbEnNew->setEnabled(false);
            // Selecting type 0 from code runs the layout switch, during which the program may be
            // told to end, so the load stops right after it when it is.
            Select_TransType(0);
            if (ending()) return;
            chkMode->setChecked(false);
            kqeEnDate->setText(Display_Date(clock::today()));
            kqePostDate->setText(Display_Date(clock::today()));
            Get_PaymentTypes();
            Load_PaymentTypes();
            Get_BatchNumber();
            if (ending()) return;
            // The first batch is shown only when Get_BatchNumber left the batch box blank after
            // trimming.
            if (vb::Trim(txtBatch->text()).isEmpty()) Show_FirstBatch();
            if (ending()) return;
        } catch (const VbError& e) {
            if (e.number() != err::SubscriptOutOfRange) throw;
        }
        if (!core::erp::session().company().multicurrency)
            for (QWidget* w : std::initializer_list<QWidget*>{lblCurrency, txtCurrency, lblCurrCode, twbCurrency,
                                                              lblAmtCurr[0], lblAmtCurr[1]})
                w->hide();
        Load_ReceiptStyle();
        Load_CustomStyles();
        kqeFloat->setBackColor(8117497);
        twbCancel->setEnabled(false);
        mnuFileCancel->setEnabled(false);
        mnuPopupCancel->setEnabled(false);
        // The ReceiptNumber setting is read from the local machine's ConnectInfo section and
        // defaults to "True" when absent.
        mnuFileGenerate->setChecked(vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE,
                                                                 core::settingsSection(QStringLiteral("ConnectInfo")),
                                                                 QStringLiteral("ReceiptNumber"), QStringLiteral("True"))));
        Enable_Mode(false);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Form_Load"));
    }
}

// ---- Close, Exit, resize ---------------------------------------------------------------------

void frmVQ54::closeEvent(QCloseEvent* event)
{
    // The event is accepted first, so while the program is ending, or a close is already under
    // way, the window closes without asking again.
    event->accept();
    if (ui::programEnding() || closing_) return;
    closing_ = true;
    // The close box is a command like Exit.
    bool cancel = true;
    runCommand([&] {
        cancel = false;
        runGuarded(*this, QStringLiteral("Form_QueryUnload"), [&] { Form_QueryUnload(cancel); });
    });
    // Resetting closing_ lets a later close ask again; ignoring the event keeps the window open
    // with its entry.
    if (cancel) {
        closing_ = false;
        event->ignore();
    }
}

// Query_Unload returns true when the window may unload, so Cancel is its negation.
void frmVQ54::Form_QueryUnload(bool& Cancel) { Cancel = !Query_Unload(); }

void frmVQ54::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, then the grid, the command row, and the lines follow the new
    // outer and client sizes.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmVQ54::Form_Resize()
{
    entryparts::followWindowSize({.grid = msfgVQ,
                                  .commandRow = {twbExit, twbSave, twbCancel, twbPrint},
                                  .exitButton = twbExit,
                                  .goButton = twbGo,
                                  .topLine = Line1,
                                  .bandLine = Line2},
                                 {Width(), Height(), ScaleWidth(), ScaleHeight()});
}

// ---- Grid keyboard mode ----------------------------------------------------------------------

void frmVQ54::End_GridEdit()
{
    // Nothing happens when the mode is already off. Otherwise the grid's current row is moved to 0
    // before the mode ends.
    if (!KeyPreview) return;
    msfgVQ->grid().setRow(0);
    KeyPreview = false;
}

void frmVQ54::Begin_GridEdit() { KeyPreview = true; }

}  // namespace vq::entry54
