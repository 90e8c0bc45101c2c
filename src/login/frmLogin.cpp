/*
 * The login window: it lays out the company list, user list and password box in twips, loads the
 * remembered sign-on the first time it is activated, and reads the company and user lists again
 * from the settings whenever the clerk comes to them or Company Setup or Change Password returns.
 * When the lists are read again, the clerk's choices are kept if they still exist, and a message
 * says when one is gone. While the program sets the lists, the flags m_bolSettingList and
 * m_bolLoading stop the click handlers, and m_bolReadingLists stops a nested re-read. Activation
 * is run from a zero-delay timer after the first show, and again whenever a program window that
 * stood over the login hides. Closing the window by hand ends the program, while Unload saves the
 * connect info.
 */
#include "login/frmLogin.h"

#include "about/frmAbout.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/program/ProgramInfo.h"
#include "core/program/MakerWebsite.h"
#include "core/program/ProgramResources.h"
#include "core/settings/RegistryHelpers.h"
#include "core/settings/SignOnSettings.h"
#include "core/shutdown/CloseProgram.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"
#include "platform/shell/HelperPrograms.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitLine.h"
#include "setup/SetupInterface.h"
#include "platform/ui/FocusArrival.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

namespace vq::core {

namespace {

// The password box shows "*" for each character.
class StarEcho : public QProxyStyle {
public:
    // Only the password-character hint is changed; every other hint is answered by the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool companiesConfigured()
{
    // The value is read from the local-machine settings with "False" as its default, so a missing
    // value counts as no company set up.
    return switchOn(Get_RegValue(HKEY_LOCAL_MACHINE, settingsSection(QStringLiteral("ConnectInfo")),
                                 QStringLiteral("Configured"), QStringLiteral("False")));
}

// Windows that stand over the login for a while (not menus, lists' drop-downs, tips or message
// boxes).
bool isProgramWindow(const QWidget* w)
{
    // Only top-level windows count, and a closing message box is left out so that its hiding does
    // not run the activation again.
    if (!w->isWindow() || qobject_cast<const QMessageBox*>(w)) return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen;
}

}  // namespace

// The controls must exist before sizeHint can give the fixed size, and Form_Load comes last
// because it sets those controls.
frmLogin::frmLogin()
    : QMainWindow(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vequant - Login"));
    setWindowIcon(programIcon());
    buildWindow();
    buildMenus();
    setFixedSize(sizeHint());
    // The filter is application-wide because eventFilter must see keys in the password box, focus
    // reaching the lists, and the hiding of any other window.
    qApp->installEventFilter(this);
    Form_Load();
}

frmLogin::~frmLogin()
{
    // The application object may already be gone when the window is destroyed, so qApp is checked
    // first.
    if (qApp) qApp->removeEventFilter(this);
}

void frmLogin::buildWindow()
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("LoginForm"));
    setCentralWidget(form);
    // The form is 5490 by 3375 twips; each child below is placed in twips and converted to pixels
    // by setTwipsGeometry.
    form->setFixedSize(twips::toPixelsX(5490), twips::toPixelsY(3375));

    const auto place = [](QWidget* w, const char* name, int left, int top, int width, int height) {
        w->setObjectName(QString::fromLatin1(name));
        controls::setTwipsGeometry(*w, left, top, width, height);
    };
    const auto label = [&](const QString& text, const char* name, int left, int top, int width, int height) {
        auto* l = new QLabel(text, form);
        place(l, name, left, top, width, height);
        return l;
    };

    Picture1 = label(QString(), "Picture1", 240, 240, 720, 720);
    // The picture is 720 twips square, so the pixmap is made at that width in pixels.
    Picture1->setPixmap(programPicture(twips::toPixelsX(720)));
    lblTitle = label(QStringLiteral("Vequant"), "lblTitle", 1140, 150, 3000, 450);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = label(QString(), "lblVersion", 1140, 600, 3000, 255);
    Label5 = label(QStringLiteral("For Sage Accpac ERP 4.2 - 5.5A"), "Label5", 1140, 855, 4110, 255);

    auto* rule = new QFrame(form);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    place(rule, "Line1", 240, 1230, 5010, 30);

    label(QStringLiteral("Company"), "lblDatabase", 240, 1485, 1200, 255);
    cboDatabase = new QComboBox(form);
    place(cboDatabase, "cboDatabase", 1500, 1425, 3750, 330);
    label(QStringLiteral("User Name"), "lblUser", 240, 1935, 1200, 255);
    cboUser = new QComboBox(form);
    place(cboUser, "cboUser", 1500, 1875, 3750, 330);
    label(QStringLiteral("Password"), "lblPassword", 240, 2385, 1200, 255);
    txtPassword = new QLineEdit(form);
    place(txtPassword, "txtPassword", 1500, 2325, 3750, 330);
    txtPassword->setEchoMode(QLineEdit::Password);
    // QWidget::setStyle does not take ownership of the style, so the style is parented to the
    // password box and is deleted with it.
    auto* echo = new StarEcho;
    txtPassword->setStyle(echo);
    echo->setParent(txtPassword);

    twbOK = new controls::ArrowButton(QStringLiteral("O&K"), form);
    place(twbOK, "twbOK", 3000, 2850, 1095, 375);
    twbExit = new controls::ArrowButton(QStringLiteral("E&xit"), form);
    place(twbExit, "twbExit", 4155, 2850, 1095, 375);
    twbExit->setToolTip(QStringLiteral("Exit Vequant"));
    lblSignOnStep = label(QString(), "lblSignOnStep", 240, 2790, 2700, 435);
    lblSignOnStep->setWordWrap(true);
    lblSignOnStep->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prgSignOn = new QProgressBar(form);
    place(prgSignOn, "prgSignOn", 240, 3030, 2640, 195);
    prgSignOn->setTextVisible(false);
    // Both controls start hidden, so nothing shows in that area under the lists.
    lblSignOnStep->hide();
    prgSignOn->hide();
    // Under the buttons, the window growing by it while it shows.
    m_waitLine = std::make_unique<ui::WaitLine>(*this, *form, 3300);

    for (QComboBox* list : {cboDatabase, cboUser})
        connect(list, &QComboBox::currentIndexChanged, this, [this, list] {
            // The program's own changes and the loading of the lists are ignored here, so the
            // click handlers run only for the clerk's picks.
            if (m_bolSettingList || m_bolLoading) return;
            if (list == cboDatabase) cboDatabase_Click();
            else cboUser_Click();
        });
    // A password typed over a wrong one, or over the remembered one, is the clerk's own.
    connect(txtPassword, &QLineEdit::textEdited, this, [this] {
        // Clearing m_bolRetypeDue lets txtPassword_KeyUp enable OK again once the edited text is
        // not blank.
        m_bolRetypeDue = false;
        m_bolRememberedPassword = false;
    });
    connect(twbOK, &controls::ArrowButton::Click, this, &frmLogin::twbOK_Click);
    connect(twbExit, &controls::ArrowButton::Click, this, &frmLogin::mnuFileExit_Click);
}

void frmLogin::buildMenus()
{
    // A null handler leaves the action with no slot; Save Password is such an item and is only
    // checkable.
    const auto item = [this](QMenu* menu, const QString& text, const char* name, void (frmLogin::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (handler) connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // What the menu offers is decided as the switches are stored when it opens.
    connect(file, &QMenu::aboutToShow, this, &frmLogin::Show_SecurityMenus);
    mnuFileSetup = item(file, QStringLiteral("Company Setup"), "mnuFileSetup", &frmLogin::mnuFileSetup_Click);
    mnuFileChange = item(file, QStringLiteral("Change Password"), "mnuFileChange", &frmLogin::mnuFileChange_Click);
    mnuFilePassword = item(file, QStringLiteral("Save Password"), "mnuFilePassword", nullptr);
    mnuFilePassword->setCheckable(true);
    file->addSeparator();
    mnuFileExit = item(file, QStringLiteral("Exit"), "mnuFileExit", &frmLogin::mnuFileExit_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpLogin = item(help, QStringLiteral("Contents"), "mnuHelpLogin", &frmLogin::mnuHelpLogin_Click);
    // The shortcut belongs to the menu action, so F1 works from any control in the window.
    mnuHelpLogin->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelpWebsite = item(help, QStringLiteral("Visit Sorbex Website"), "mnuHelpWebsite", &frmLogin::mnuHelpWebsite_Click);
    help->addSeparator();
    mnuHelpAbout = item(help, QStringLiteral("About"), "mnuHelpAbout", &frmLogin::mnuHelpAbout_Click);
}

void frmLogin::Form_Load()
{
    lblVersion->setText(QStringLiteral("Version  ") + programVersion());
    // OK and Change Password start disabled and are enabled only once a company, a user and (for
    // OK) a password are present.
    twbOK->setEnabled(false);
    mnuFileChange->setEnabled(false);
    Set_ButtonStyle(*this);
}

// ---- Activation ---------------------------------------------------------------------------

void frmLogin::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent runs on every show; only the first one centres the window and schedules the
    // activation.
    if (m_bolShown) return;
    m_bolShown = true;
    // The window is moved by the gap between the screen's centre and its frame's centre, so the
    // title bar is counted in the centring.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    m_bolActivationDue = true;
    // The timer lets the show finish first, so any message box that Form_Activate opens appears
    // over a visible login.
    QTimer::singleShot(0, this, &frmLogin::runPendingActivation);
}

void frmLogin::noteWindowClosedOver(QWidget* window)
{
    // The hiding of the login itself, of a popup, or of any window while the login is hidden or
    // unloading does not call for activation.
    if (window == this || !isVisible() || m_bolUnloading || !isProgramWindow(window)) return;
    m_bolActivationDue = true;
    QTimer::singleShot(0, this, &frmLogin::runPendingActivation);
}

void frmLogin::runPendingActivation()
{
    if (!m_bolActivationDue || m_bolUnloading || ui::programEnding() || !isVisible()) return;
    QWidget* modal = QApplication::activeModalWidget();
    // The flag stays set, and the next hiding of a program window schedules the activation again.
    if (modal && modal != this) return;  // due again when that window closes
    m_bolActivationDue = false;
    Form_Activate();
}

void frmLogin::Show_SecurityMenus()
{
    try {
        // Both items follow the switches as they are stored now; a failure to read them is
        // reported, not thrown.
        mnuFilePassword->setVisible(usersMaySavePassword());
        mnuFileChange->setVisible(usersMayChangePassword());
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.Show_SecurityMenus"));
    }
}

void frmLogin::Form_Activate()
{
    Show_SecurityMenus();
    if (companiesConfigured()) {
        // On the first activation the remembered sign-on is loaded; later activations re-read the
        // lists and keep the clerk's choices.
        if (!m_bolListsLoaded) {
            loadRememberedSignOn();
            return;
        }
        // What the clerk chose stays chosen while it is set up; the lists show the settings now.
        if (!keepChoicesNow(currentChoices())) return;
        dropRememberedPasswordNoLongerStored();
        showFocusOn(cboUser->currentIndex() < 0 ? static_cast<QWidget&>(*cboUser) : *txtPassword);
        return;
    }
    // Companies listed before (removed since) are gone from the lists, and their users with them:
    // the lists are as at the first start.
    m_bolListsLoaded = false;
    // The lists are cleared with m_bolSettingList set, so no click handler runs for the emptied
    // lists.
    m_bolSettingList = true;
    cboDatabase->clear();
    cboUser->clear();
    m_bolSettingList = false;
    mnuFileChange->setEnabled(false);
    const QString text = QStringLiteral("Vequant does not have a Company setup.\r\n"
                                        "Would you like to setup a Company in Vequant\r\n"
                                        "at this time.");
    // Yes opens Company Setup at once; No leaves the lists empty until the next activation.
    if (ui::MsgBox(text, ui::style::YesNo + ui::style::Exclamation, QStringLiteral("Vequant - No Company")) ==
        ui::Answer::Yes)
        mnuFileSetup_Click();
}

void frmLogin::loadRememberedSignOn()
{
    // m_bolListsLoaded is set first so that a later activation re-reads the lists instead of
    // loading again; m_bolLoading keeps the click handlers quiet while the lists are filled.
    m_bolListsLoaded = true;
    m_bolLoading = true;
    Load_ConnectInfo();
    Load_DatabaseInfo();
    chooseACompanyWhenNoneIs();
    if (cboUser->currentIndex() < 0) {
        showFocusOn(*cboUser);
    } else {
        showFocusOn(*txtPassword);
        // A company must be selected for either command to have what it needs.
        const bool company = selectedSlot() >= 0;
        mnuFileChange->setEnabled(company);
        // OK is enabled only when a company is chosen and the loaded password box is not blank.
        if (company && !vb::Trim(txtPassword->text()).isEmpty()) twbOK->setEnabled(true);
    }
    m_bolLoading = false;
}

bool frmLogin::dropRememberedPasswordNoLongerStored()
{
    // Returns true only when a remembered password in the box was taken out because the settings
    // no longer hold it.
    if (!m_bolRememberedPassword) return false;
    QString now;
    try {
        now = rememberedPassword();
    } catch (const VbError&) {
        // A stored password that cannot be read is treated as none, so the box is compared with
        // the empty string.
        now.clear();  // not to be read: none
    }
    if (now == txtPassword->text()) return false;
    takeRememberedPasswordOutOfBox();
    // OK is checked again because the box may now be empty.
    txtPassword_KeyUp();
    return true;
}

// ---- Lists and the password box -----------------------------------------------------------

void frmLogin::setListIndex(QComboBox& list, int index)
{
    // The index is set with m_bolSettingList on, so the signal handler stays quiet. The click
    // handler is then called here, once, only when the index really changed and no load is
    // running.
    const int before = list.currentIndex();
    m_bolSettingList = true;
    list.setCurrentIndex(index);
    m_bolSettingList = false;
    if (list.currentIndex() == before || m_bolLoading) return;
    if (&list == cboDatabase) cboDatabase_Click();
    else cboUser_Click();
}

void frmLogin::cboDatabase_Click()
{
    // Another company: its users are listed, none chosen, and the password goes with the choice.
    m_intUser = -1;
    Load_UserCombo();
    m_bolRememberedPassword = false;
    m_bolRetypeDue = false;
    txtPassword->clear();
    mnuFileChange->setEnabled(false);
    twbOK->setEnabled(false);
}

void frmLogin::chooseACompanyWhenNoneIs()
{
    // This acts only when companies are listed but none is current.
    if (cboDatabase->currentIndex() >= 0 || cboDatabase->count() == 0) return;
    // The remembered user belongs to the remembered company, which is not listed.
    m_intUser = -1;
    const bool loading = m_bolLoading;
    // With m_bolLoading set, setListIndex runs no click, so the user list is loaded here; the
    // caller's loading state is restored afterwards.
    m_bolLoading = true;
    setListIndex(*cboDatabase, 0);
    Load_UserCombo();
    m_bolLoading = loading;
    takeRememberedPasswordOutOfBox();
}

void frmLogin::readListsAsClerkComes()
{
    // The lists show the settings as they are when the clerk comes to them: a company or user
    // another program's Company Setup added is there, one it removed is said.
    if (m_bolReadingLists || m_bolLoading || m_bolSigningOn || m_bolUnloading || !m_bolShown) return;
    // With no company set up and none listed, there is nothing to keep.
    if (!companiesConfigured() && cboDatabase->count() == 0) return;
    keepChoicesNow(currentChoices());
}

void frmLogin::cboUser_Click()
{
    takeRememberedPasswordOutOfBox();
    // Change Password needs a company and a user at index 1 or later; index 0 does not enable it.
    mnuFileChange->setEnabled(cboUser->currentIndex() >= 1 && selectedSlot() >= 0);
    txtPassword_KeyUp();
}

void frmLogin::takeRememberedPasswordOutOfBox()
{
    // The remembered password belongs to the remembered user; a password the clerk typed stays.
    if (!m_bolRememberedPassword) return;
    m_bolRememberedPassword = false;
    txtPassword->clear();
}

void frmLogin::txtPassword_KeyUp()
{
    // OK needs a non-blank password, a user and a company, and needs no session opening and no
    // retype pending; a password of spaces alone does not count.
    twbOK->setEnabled(!m_bolOpeningSession && !m_bolRetypeDue && !vb::Trim(txtPassword->text()).isEmpty() && cboUser->currentIndex() >= 0 &&
                      cboDatabase->currentIndex() >= 0);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword) {
        switch (event->type()) {
        case QEvent::FocusIn:
            Select_Text(*txtPassword);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter is always consumed in the password box; it runs OK only when OK is enabled.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (twbOK->isEnabled()) twbOK_Click();
                return true;
            }
            const QString typed = key->text();
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            // A lowercase ASCII letter typed without Ctrl, Alt or Meta goes in as uppercase and
            // the key is consumed, so typing "abc" fills the box with "ABC". Other keys pass
            // through unchanged.
            if (plain && typed.size() == 1 && typed.front() >= u'a' && typed.front() <= u'z') {
                txtPassword->insert(typed.toUpper());
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            // OK is checked again after every key, deletions included.
            txtPassword_KeyUp();
            break;
        default:
            break;
        }
        return false;
    }
    // The lists are read as the clerk comes to them, not when the focus comes back from their own
    // drop-down list: the pick made in it stands.
    if ((watched == cboDatabase || watched == cboUser) &&
        (ui::isFocusArrival(event) || event->type() == QEvent::MouseButtonPress))
        readListsAsClerkComes();
    // Every hidden widget is passed on; noteWindowClosedOver picks out the program windows.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) noteWindowClosedOver(static_cast<QWidget*>(watched));
    return false;
}

void frmLogin::showFocusOn(QWidget& control)
{
    // Focus given by the program is drawn as after a Tab (the style marks some controls, the
    // lists among them, only then).
    setAttribute(Qt::WA_KeyboardFocusChange);
    control.setFocus();
}

int frmLogin::selectedSlot() const
{
    if (cboDatabase->currentIndex() < 0) return -1;
    // Each company item carries its settings slot number as item data; for example, a current item
    // whose data is 5 gives slot 5, whatever its index.
    return cboDatabase->currentData().toInt();
}

// ---- Menus ------------------------------------------------------------------------------------

void frmLogin::mnuFileSetup_Click()
{
    // The choices are taken before the command so that reading the lists afterwards can try to
    // keep them.
    const Choices before = currentChoices();
    try {
        // A new setup object is created for each command; if it fails, the error is reported and
        // the lists are not read again.
        auto setup = com::CreateObjectAs<setup::SetupInterface>(QString::fromLatin1(setup::kProgIdSetup));
        setup->Database_Setup(g_bolWinXP, companiesConfigured());
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.mnuFileSetup_Click"));
        return;
    }
    if (ui::programEnding()) {
        // The setup ended the program (the ADMIN password was wrong three times).
        Close_Program(this);
        return;
    }
    readAgainAfterCommand(before);
}

void frmLogin::mnuFileChange_Click()
{
    const int slot = selectedSlot();
    if (slot < 0) return;  // the command needs the company
    // Offered as the switch is stored now.
    if (!usersMayChangePassword()) {
        Show_SecurityMenus();
        ui::MsgBox(QStringLiteral("Users may not change their password: Company Setup switched it off."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Change Password"));
        return;
    }
    const Choices before = currentChoices();
    try {
        auto setup = com::CreateObjectAs<setup::SetupInterface>(QString::fromLatin1(setup::kProgIdSetup));
        // The slot is passed narrowed to a 16-bit integer.
        setup->Change_Password(g_bolWinXP, static_cast<std::int16_t>(slot), cboDatabase->currentText(),
                               cboUser->currentText());
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.mnuFileChange_Click"));
        return;
    }
    readAgainAfterCommand(before);
}

frmLogin::Choices frmLogin::currentChoices() const
{
    // Nothing chosen gives an empty name, which keepChoicesNow takes as no choice.
    return {selectedSlot(), cboDatabase->currentIndex() >= 0 ? cboDatabase->currentText() : QString(),
            cboUser->currentIndex() >= 0 ? cboUser->currentText() : QString()};
}

void frmLogin::readAgainAfterCommand(const Choices& before)
{
    if (ui::programEnding() || m_bolUnloading) return;
    // The password typed before was for the settings as they were: it goes.
    m_bolRememberedPassword = false;
    m_bolRetypeDue = false;
    txtPassword->clear();
    // What the activation would read is read here.
    m_bolActivationDue = false;
    Show_SecurityMenus();
    // With no company set up, or with the lists never loaded, Form_Activate does the full load or
    // offers setup.
    if (!companiesConfigured() || !m_bolListsLoaded) {
        Form_Activate();
        if (!m_bolListsLoaded || ui::programEnding()) return;
        // The first company, just set up: ADMIN, its only user, too.
        if (cboDatabase->currentIndex() >= 0 && cboUser->currentIndex() < 0 && cboUser->count() == 1)
            setListIndex(*cboUser, 0);
    } else if (!keepChoicesNow(before.company.isEmpty() ? currentChoices() : before, true)) {
        return;  // said, and the focus is where the clerk chooses again
    }
    txtPassword_KeyUp();
    mnuFileChange->setEnabled(cboUser->currentIndex() >= 1 && selectedSlot() >= 0);
    // The login is the active window again, so that the focus it gives is seen.
    activateWindow();
    raise();
    if (cboUser->currentIndex() >= 0) showFocusOn(*txtPassword);
    else showFocusOn(*cboUser);
}

bool frmLogin::keepChoicesNow(const Choices& chosen, bool adminWhenOnlyUser)
{
    // A nested call returns true without reading anything.
    if (m_bolReadingLists) return true;
    m_bolReadingLists = true;
    // The scope guards restore both flags on every way out, exceptions included.
    const auto done = qScopeGuard([this] { m_bolReadingLists = false; });
    const bool loading = m_bolLoading;
    m_bolLoading = true;  // no click runs: the choices are set here
    const auto loaded = qScopeGuard([this, loading] { m_bolLoading = loading; });
    m_bolListsLoaded = true;

    // This is taken before the list is read, so it tells whether companies appeared where none
    // were listed before.
    const bool noneListed = cboDatabase->count() == 0;
    readCompanyList();
    int company = -1;
    if (!chosen.company.isEmpty()) {
        // A company is kept only if both its slot and its trimmed name match, ignoring case; for
        // example, slot 3 "Sales Co " matches an item with slot 3 and text "SALES CO".
        for (int i = 0; i < cboDatabase->count() && company < 0; ++i)
            if (cboDatabase->itemData(i).toInt() == chosen.slot &&
                vb::Trim(cboDatabase->itemText(i)).compare(vb::Trim(chosen.company), Qt::CaseInsensitive) == 0)
                company = i;
    } else if (noneListed && cboDatabase->count() > 0) {
        company = 0;  // none was listed (none was set up): the first, and no user
    }
    // A company counts as gone only if one had been chosen.
    const bool companyGone = !chosen.company.isEmpty() && company < 0;
    selectQuietly(*cboDatabase, company);
    readUserList();
    int user = -1;
    // The user is matched by its trimmed name, ignoring case, within the kept company.
    if (company >= 0 && !chosen.user.isEmpty() && !companyGone) {
        for (int i = 0; i < cboUser->count() && user < 0; ++i)
            if (vb::Trim(cboUser->itemText(i)).compare(vb::Trim(chosen.user), Qt::CaseInsensitive) == 0) user = i;
    } else if (company >= 0 && adminWhenOnlyUser && cboUser->count() == 1) {
        user = 0;
    }
    // If the company is gone while a user was chosen, the user counts as gone too, because user
    // stays -1.
    const bool userGone = !chosen.user.isEmpty() && user < 0;
    selectQuietly(*cboUser, user);
    // The flag is restored before the message below, so it is not held while that message box
    // waits.
    m_bolLoading = loading;

    // The password box is cleared when a choice has gone, and also when a company was picked here
    // with none chosen before.
    if (companyGone || userGone || (chosen.company.isEmpty() && company >= 0)) {
        // What was typed, or remembered, was for a choice that is no more.
        m_bolRememberedPassword = false;
        m_bolRetypeDue = false;
        txtPassword->clear();
    }
    txtPassword_KeyUp();
    mnuFileChange->setEnabled(cboUser->currentIndex() >= 1 && selectedSlot() >= 0);
    if (!companyGone && !userGone) return true;
    sayChoiceGone(chosen, !companyGone);
    return false;
}

void frmLogin::sayChoiceGone(const Choices& chosen, bool companyStays)
{
    const QString company = vb::Trim(chosen.company);
    // When a user had been chosen, the message speaks of the user even if the whole company is
    // gone; for example, "CLERK1 is no longer a user of Sales Co in Vequant".
    const QString gone = chosen.user.isEmpty()
                             ? company + QStringLiteral(" is no longer set up in Vequant")
                             : vb::Trim(chosen.user) + QStringLiteral(" is no longer a user of ") + company +
                                   QStringLiteral(" in Vequant");
    ui::MsgBox(gone +
                   QStringLiteral(": Company Setup changed the companies or users meanwhile.\r\n"
                                  "The lists are read again; choose ") +
                   (companyStays ? QStringLiteral("the user.") : QStringLiteral("the company and the user.")),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Login"));
    activateWindow();
    // If the company stays, the focus goes to the user list; otherwise it goes to the company
    // list.
    showFocusOn(companyStays ? static_cast<QWidget&>(*cboUser) : *cboDatabase);
}

void frmLogin::mnuFileExit_Click() { Close_Program(this); }

void frmLogin::mnuHelpLogin_Click()
{
    try {
        // On failure, the Contents item is disabled so the help is not tried again.
        g_objHelpViewer = shell::startHelpViewer(QStringLiteral("Vequant Help.chm"));
    } catch (const VbError&) {
        ui::MsgBox(QStringLiteral("An error has occured. The help files cannot\r\nbe displayed through Vequant."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Help Files"));
        mnuHelpLogin->setEnabled(false);
    }
}

void frmLogin::mnuHelpWebsite_Click() { core::visitMakerWebsite(); }

void frmLogin::mnuHelpAbout_Click() { frmAbout::Show(this); }

// ---- Closing ----------------------------------------------------------------------------------

void frmLogin::Unload()
{
    // The flag is set before close(), so closeEvent treats this as the program's own close and
    // saves.
    m_bolUnloading = true;
    close();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // The close is always accepted.
    event->accept();
    if (ui::programEnding()) return;  // the program ends: nothing is saved
    // A spontaneous close comes from the window system, such as the title-bar close button, and it
    // ends the whole program.
    if (event->spontaneous() && !m_bolUnloading) {
        // The clerk closed the window: that ends the program.
        Close_Program(this);
        return;
    }
    m_bolUnloading = true;
    // Only a close made by the program saves the connect info.
    Save_ConnectInfo();
}

}  // namespace vq::core
