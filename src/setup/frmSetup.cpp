// The wizard window: its parts, its loading, the page controls and the security switches.
#include "setup/frmSetup.h"

#include "core/settings/RegistryHelpers.h"
#include "core/settings/SignOnSettings.h"
#include "platform/controls/ArrowButton.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Twips.h"
#include "setup/DBSetup.h"
#include "setup/SetupWindow.h"
#include "setup/TypedKeys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "platform/runtime/VbError.h"

#include <QApplication>
#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>

namespace vq::setup {

using core::Get_RegValue;
using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

namespace {

// Window and page sizes in twips, turned into pixels by placeTwips and prepareFixedWindow;
// windowHeightTwips picks kHeightXpTwips over kHeightTwips when g_bolWinXP is set.
constexpr int kWidthTwips = 7900;
constexpr int kHeightTwips = 3390;
constexpr int kHeightXpTwips = 3495;
constexpr int kPageLeft = 1920;
constexpr int kPageWidth = 5775;
constexpr int kPageHeight = 2055;
constexpr int kTallPageHeight = 2415;
// The room the body text of a result page has before fitResultText makes the window taller; it
// sizes the label and is the measure the overflow is taken against.
constexpr int kResultTextHeight = 1335;

// The default font at 9.75 points, bold on request; used for page headings and for the titles of
// the result pages.
QFont headingFont(bool bold = false)
{
    QFont font;
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

// A QLabel placed by twips on `parent`; the default height of 255 twips suits a single line.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 255)
{
    auto* l = new QLabel(text, parent);
    placeTwips(*l, left, top, width, height);
    return l;
}

// Every page heading sits at the same spot in the top left corner of its page.
QLabel* heading(QWidget* parent, const QString& text, bool bold = false)
{
    QLabel* l = label(parent, text, 120, 120, 5640, 300);
    l->setFont(headingFont(bold));
    return l;
}

// All text boxes share one size of 2415 by 315 twips; `stars` hides the characters typed, for
// passwords.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, bool stars = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    placeTwips(*box, left, top, 2415, 315);
    if (stars) showAsStars(*box);
    return box;
}

QComboBox* dropDown(QWidget* parent, const char* name, int left, int top)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    placeTwips(*list, left, top, 2415, 315);
    return list;
}

// Every page is placed at kPageLeft and top 0 with one width; only the height differs between the
// short and the tall pages.
QFrame* pageFrame(QWidget* parent, const char* name, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    placeTwips(*frame, kPageLeft, 0, kPageWidth, height);
    return frame;
}

QLabel* picture(QWidget* parent, QStyle::StandardPixmap which, int left, int top, int width, int height)
{
    auto* image = new QLabel(parent);
    placeTwips(*image, left, top, width, height);
    // The icon is rendered at the label's size, which placeTwips has just set, so the label must
    // be placed before the pixmap is made.
    image->setPixmap(parent->style()->standardIcon(which).pixmap(image->size()));
    image->setScaledContents(true);
    return image;
}

}  // namespace

// adminProven_ starts as `configured`, since a configured wizard was opened past the ADMIN gate;
// Form_Load needs the controls, so buildWindow must run first.
frmSetup::frmSetup(bool configured) : m_bolConfig(configured), adminProven_(configured)
{
    buildWindow();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Exit is left out, so lastFocus_ still names the control to give the focus back to once
        // Exit is pressed; a QPointer turns null if that widget is destroyed.
        if (now && now != twbExit && isAncestorOf(now)) lastFocus_ = now;
    });
    Form_Load();
}

frmSetup::~frmSetup() = default;

int frmSetup::windowHeightTwips() { return g_bolWinXP ? kHeightXpTwips : kHeightTwips; }

void frmSetup::buildWindow()
{
    setObjectName(QStringLiteral("frmSetup"));
    Image1 = picture(this, QStyle::SP_ComputerIcon, 120, 105, 1710, 1950);
    Image1->setFrameShape(QFrame::Box);
    // Each page builder creates its frame as a child of the window; the switches and buttons are
    // made last, and the switches raise themselves above the page frames.
    buildOptionPage();
    buildNewCompanyPage();
    buildNewUserPage();
    buildRemovePage();
    buildProgramPasswordPage();
    buildResultPages();
    buildSwitchesAndButtons();
}

void frmSetup::buildOptionPage()
{
    fraSetup = pageFrame(this, "fraSetup", kPageHeight);
    lblInfo = heading(fraSetup, QStringLiteral("Select a Company Setup option."));
    options_ = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("Add a new Company"), QStringLiteral("Add a new User"),
                                QStringLiteral("Remove an existing Company"), QStringLiteral("Remove an existing User"),
                                QStringLiteral("Set a User's Vequant Password")};
    // The loop runs over optSetup.size(), which is 5, so captions must have as many entries;
    // button group ids 0 to 4 match the indexes in optSetup.
    for (int i = 0; i < int(optSetup.size()); ++i) {
        optSetup[i] = new QRadioButton(captions[i], fraSetup);
        optSetup[i]->setObjectName(QStringLiteral("optSetup%1").arg(i));
        // Options stack 300 twips apart from 540 down: option 2, for example, sits at top 1140.
        placeTwips(*optSetup[i], 480, 540 + i * 300, 3495, 285);
        options_->addButton(optSetup[i], i);
        // A click on any option lets the wizard go on.
        connect(optSetup[i], &QRadioButton::clicked, this, [this] { twbNext->setEnabled(true); });
    }
}

void frmSetup::buildNewCompanyPage()
{
    fraNewDB = pageFrame(this, "fraNewDB", kPageHeight);
    heading(fraNewDB, QStringLiteral("Enter the new Company and the ADMIN Password."));
    label(fraNewDB, QStringLiteral("Database ID:"), 240, 720, 1455);
    txtNewDB = textBox(fraNewDB, "txtNewDB", 1800, 690);
    label(fraNewDB, QStringLiteral("User Name:"), 240, 1140, 1455);
    QLabel* admin = label(fraNewDB, QStringLiteral(" ADMIN"), 1800, 1110, 2415, 315);
    admin->setFrameShape(QFrame::Panel);
    admin->setFrameShadow(QFrame::Sunken);
    label(fraNewDB, QStringLiteral("Password:"), 240, 1560, 1455);
    txtNewDBPwd = textBox(fraNewDB, "txtNewDBPwd", 1800, 1530, true);

    typeCapitals(*txtNewDB);
    // Enter runs Next only once Next is already enabled; any key typed in the password box then
    // enables Next, but only on the new-company page.
    typeCapitals(*txtNewDBPwd, [this](int key) {
        if (key == 13 && twbNext->isEnabled()) twbNext_Click();
        if (m_lngState == NewCompany) twbNext->setEnabled(true);
    });
}

void frmSetup::buildNewUserPage()
{
    fraNewUser = pageFrame(this, "fraNewUser", kTallPageHeight);
    heading(fraNewUser, QStringLiteral("Select the Company and enter the new User information."));
    label(fraNewUser, QStringLiteral("Database ID"), 240, 600, 2115);
    cboDatabase = dropDown(fraNewUser, "cboDatabase", 2400, 570);
    lblUser = label(fraNewUser, QStringLiteral("User Name"), 240, 1020, 2115);
    txtNewUser = textBox(fraNewUser, "txtNewUser", 2400, 990);
    lblPWD = label(fraNewUser, QStringLiteral("Sage Accpac Password"), 240, 1440, 2115);
    txtNewPWD = textBox(fraNewUser, "txtNewPWD", 2400, 1410, true);
    lblVQPwd = label(fraNewUser, QStringLiteral("Vequant Password"), 240, 1860, 2115);
    txtVQPwd = textBox(fraNewUser, "txtVQPwd", 2400, 1830, true);

    // Choosing a company loads its users and enables the user boxes below it (see
    // cboDatabase_Click).
    connect(cboDatabase, &QComboBox::currentIndexChanged, this, [this] { cboDatabase_Click(); });
    typeCapitals(*txtNewUser);
    typeCapitals(*txtNewPWD, [this](int key) {
        if (key == 13 && twbNext->isEnabled()) twbNext_Click();
        if (m_lngState == NewUser) twbNext->setEnabled(true);
    });
    // Keys typed in the Vequant password box count only while Vequant Security is on.
    typeCapitals(*txtVQPwd, [this](int key) {
        if (!chkSecurity->isChecked()) return;
        if (key == 13 && twbNext->isEnabled()) twbNext_Click();
        if (m_lngState == NewUser) twbNext->setEnabled(true);
    });
}

void frmSetup::buildRemovePage()
{
    fraRemove = pageFrame(this, "fraRemove", kTallPageHeight);
    lblRemove = heading(fraRemove, QString());
    label(fraRemove, QStringLiteral("Database ID"), 240, 600, 1335);
    cboRemoveDB = dropDown(fraRemove, "cboRemoveDB", 1680, 570);
    lblRemoveUser = label(fraRemove, QStringLiteral("User Name"), 240, 1020, 1335);
    lstUser = new QListWidget(fraRemove);
    lstUser->setObjectName(QStringLiteral("lstUser"));
    // Several users may be chosen at once; Remove_User gathers every selected row.
    lstUser->setSelectionMode(QAbstractItemView::MultiSelection);
    placeTwips(*lstUser, 1680, 990, 2415, 1305);

    connect(cboRemoveDB, &QComboBox::currentIndexChanged, this, [this] { cboRemoveDB_Click(); });
    // The wizard goes on while a user is selected: with none there is nothing to remove.
    connect(lstUser, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_lngState == RemoveUser) twbNext->setEnabled(!lstUser->selectedItems().isEmpty());
    });
}

void frmSetup::buildProgramPasswordPage()
{
    fraProgramPassword = pageFrame(this, "fraProgramPassword", kTallPageHeight);
    heading(fraProgramPassword, QStringLiteral("Select the User and enter the new Vequant Password."));
    label(fraProgramPassword, QStringLiteral("Database ID"), 240, 600, 2115);
    cboPwdDatabase = dropDown(fraProgramPassword, "cboPwdDatabase", 2400, 570);
    lblPwdUser = label(fraProgramPassword, QStringLiteral("User Name"), 240, 1020, 2115);
    cboPwdUser = dropDown(fraProgramPassword, "cboPwdUser", 2400, 990);
    lblPwdNew = label(fraProgramPassword, QStringLiteral("Vequant Password"), 240, 1440, 2115);
    txtPwdNew = textBox(fraProgramPassword, "txtPwdNew", 2400, 1410, true);
    lblPwdVerify = label(fraProgramPassword, QStringLiteral("Verify Password"), 240, 1860, 2115);
    txtPwdVerify = textBox(fraProgramPassword, "txtPwdVerify", 2400, 1830, true);

    connect(cboPwdDatabase, &QComboBox::currentIndexChanged, this, [this] { cboPwdDatabase_Click(); });
    connect(cboPwdUser, &QComboBox::currentIndexChanged, this, [this] { cboPwdUser_Click(); });
    typeCapitals(*txtPwdNew, [this](int key) {
        // Enter goes on to the Verify box, where the password is typed again.
        if (key == 13) txtPwdVerify->setFocus(Qt::TabFocusReason);
        txtPwdNew_KeyPress(key);
    });
    typeCapitals(*txtPwdVerify, [this](int key) {
        if (key == 13 && twbNext->isEnabled()) twbNext_Click();
        txtPwdNew_KeyPress(key);
    });
}

void frmSetup::txtPwdNew_KeyPress(int /*key*/)
{
    // The key is not used: Next is enabled only while both password boxes hold non-blank text, and
    // only on the set-password page.
    if (m_lngState == SetProgramPassword)
        twbNext->setEnabled(!isBlank(txtPwdNew->text()) && !isBlank(txtPwdVerify->text()));
}

void frmSetup::buildResultPages()
{
    // One layout shared by both result pages: the picture and the two texts are handed back
    // through references, the first text as a bold title and the second as a word-wrapped body of
    // kResultTextHeight.
    const auto build = [this](const char* name, QStyle::StandardPixmap image, QLabel*& picture_,
                              std::array<QLabel*, 2>& texts) {
        QFrame* frame = pageFrame(this, name, kPageHeight);
        picture_ = picture(frame, image, 120, 240, 480, 480);
        texts[0] = label(frame, QString(), 720, 240, 4335, 300);
        texts[0]->setFont(headingFont(true));
        texts[1] = label(frame, QString(), 720, 660, 4335, kResultTextHeight);
        texts[1]->setWordWrap(true);
        texts[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return frame;
    };
    fraSuccess = build("fraSuccess", QStyle::SP_DialogApplyButton, imgCheck, lblSuccess);
    fraFailure = build("fraFailure", QStyle::SP_MessageBoxCritical, imgFail, lblFail);
}

// A result text longer than its page has room for (an ERP message naming a long file path, say)
// makes the window taller, the switches and buttons moving down with it, so that the whole text
// and "Try Again" show; the wizard's next page has the window's own height again.
void frmSetup::fitResultText(const QLabel& text)
{
    // heightForWidth gives the height the wrapped text needs at its width, and the room it has is
    // taken away from it; a short text gives a negative value, clamped to 0, which brings the
    // normal height back. For example, 150 px needed less 89 px of room gives 61 px more.
    setResultExtraHeight(std::max(0, text.heightForWidth(text.width()) - twips::toPixelsY(kResultTextHeight)));
}

void frmSetup::setResultExtraHeight(int pixels)
{
    // The change is counted from the current extra height, so repeated calls do not add up: going
    // from 61 back to 0 gives a delta of -61, which shrinks everything back.
    const int delta = pixels - resultExtraHeight_;
    if (delta == 0) return;
    resultExtraHeight_ = pixels;
    // Both result pages and their texts grow together, though only one of them shows, so that
    // switching between them keeps the layout.
    for (QLabel* text : {lblSuccess[1], lblFail[1]}) text->resize(text->width(), text->height() + delta);
    for (QFrame* page : {fraSuccess, fraFailure}) page->resize(page->width(), page->height() + delta);
    for (QWidget* below : std::initializer_list<QWidget*>{chkSecurity, chkAllowChange, chkAllowSave, twbBack, twbNext, twbExit})
        below->move(below->x(), below->y() + delta);
    // The window has a fixed size, so growing it has to reset that size.
    setFixedSize(width(), height() + delta);
}

void frmSetup::buildSwitchesAndButtons()
{
    const auto check = [this](const char* name, const QString& caption, int top, int width) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        placeTwips(*box, 120, top, width, 255);
        // The tall pages are 2415 twips high and overlap the switch rows at 2160 and 2400, so the
        // switches are raised to stay on top of them.
        box->raise();
        return box;
    };
    chkSecurity = check("chkSecurity", QStringLiteral("Use Vequant Security."), 2160, 2535);
    chkAllowChange = check("chkAllowChange", QStringLiteral("Allow users to change their password."), 2400, 3900);
    chkAllowSave = check("chkAllowSave", QStringLiteral("Allow users to save their password."), 2640, 3660);
    // A switch acts the moment it changes, whether the user or the wizard moved it.
    connect(chkSecurity, &QCheckBox::toggled, this, [this] { chkSecurity_Click(); });
    // Turned on by the administrator (not by the wizard's loading): who is locked out is said.
    connect(chkSecurity, &QCheckBox::clicked, this, [this](bool on) {
        // clicked comes after toggled, so moveSwitch has already run; when the gate refused or
        // nothing was written, switches_.ownSecurity is still false and nothing is said.
        if (on && switches_.ownSecurity) sayWhoCannotSignOnUnderSecurity();
    });
    connect(chkAllowChange, &QCheckBox::toggled, this, [this] { chkAllowChange_Click(); });
    connect(chkAllowSave, &QCheckBox::toggled, this, [this] { chkAllowSave_Click(); });

    const auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new controls::ArrowButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // All three buttons share the row at top 2520, 1080 twips apart.
        placeTwips(*b, left, 2520, 975, 375);
        return b;
    };
    twbBack = button("twbBack", QStringLiteral("<< Back"), 4560);
    twbNext = button("twbNext", QStringLiteral("Next >>"), 5640);
    twbExit = button("twbExit", QStringLiteral("Exit"), 6720);
    twbExit->setToolTip(QStringLiteral("Exit Company Setup"));
    connect(twbBack, &QPushButton::clicked, this, [this] { twbBack_Click(); });
    connect(twbNext, &QPushButton::clicked, this, [this] { twbNext_Click(); });
    connect(twbExit, &QPushButton::clicked, this, [this] { twbExit_Click(); });
}

void frmSetup::Form_Load()
{
    prepareFixedWindow(*this, QStringLiteral("Vequant Company Setup"), kWidthTwips, windowHeightTwips());
    Set_ButtonStyle(*this);

    // The switches are shown before anything else is loaded, and their saving setting decides
    // whether the remembered login password is forgotten.
    showSwitchesAsStored();
    // As the wizard always did on opening with saving passwords allowed: the login forgets its
    // remembered password.
    if (switches_.allowSave) core::forgetRememberedPassword();

    Load_DatabaseInfo();
    // The companies are read first; every page is then hidden, and exactly one is shown.
    Arrange_Frames();
    if (m_bolConfig) {
        showOptionPage();
    } else {
        // With no company yet, the only thing to do is to add one.
        m_lngState = NewCompany;
        fraNewDB->setVisible(true);
    }
    // The first page has no Back; Next waits for an option to be clicked or a key to be typed.
    twbBack->setVisible(false);
    twbNext->setEnabled(false);
}

void frmSetup::Arrange_Frames()
{
    // All seven pages are hidden, unframed and moved to one spot, so that whichever page is shown
    // takes the same place.
    for (QFrame* frame : {fraSetup, fraNewDB, fraNewUser, fraRemove, fraProgramPassword, fraSuccess, fraFailure}) {
        frame->setVisible(false);
        frame->setFrameShape(QFrame::NoFrame);
        frame->move(twips::toPixelsX(kPageLeft), 0);
    }
}

void frmSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs each time the window is shown; activated_ limits the first focus to the first
    // showing.
    if (activated_) return;
    activated_ = true;
    if (m_bolConfig) twbExit->setFocus();
    else txtNewDB->setFocus();
}

// The page controls.

void frmSetup::cboDatabase_Click()
{
    // After Load_DBCombo the index is -1 and no users are loaded, yet the user boxes are still
    // enabled.
    if (cboDatabase->currentIndex() >= 0)
        Load_UserInfo(static_cast<std::int16_t>(cboDatabase->currentData().toInt()));
    for (QWidget* w : std::initializer_list<QWidget*>{lblUser, txtNewUser, lblPWD, txtNewPWD}) w->setEnabled(true);
    setBoxBackground(*txtNewUser, true);
    setBoxBackground(*txtNewPWD, true);
    // The Vequant password box is usable only with Vequant Security on.
    if (chkSecurity->isChecked()) setVQPwdEnabled(true);
}

void frmSetup::cboRemoveDB_Click()
{
    // When a company is to be removed, choosing it is enough to go on; only the user removal lists
    // users.
    if (m_lngState != RemoveUser) {
        twbNext->setEnabled(true);
        return;
    }
    if (cboRemoveDB->currentIndex() < 0) return;  // the choice was cleared: nothing to list
    Load_UserInfo(static_cast<std::int16_t>(cboRemoveDB->currentData().toInt()));
    twbNext->setEnabled(false);  // until a user of this company is selected
    lblRemoveUser->setEnabled(true);
    lstUser->setEnabled(true);
    setBoxBackground(*lstUser, true);
}

void frmSetup::cboPwdDatabase_Click()
{
    // The blocker stops cboPwdUser_Click from firing on clear and on each addItem; it is called
    // once at the end. Each item's data is its user slot, which listedUserId reads back.
    const QSignalBlocker quiet(cboPwdUser);
    cboPwdUser->clear();
    if (cboPwdDatabase->currentIndex() >= 0) {
        Load_UserInfo(static_cast<std::int16_t>(cboPwdDatabase->currentData().toInt()));
        for (int j = 1; j <= kUserSlots; ++j)
            if (!isBlank(m_Users[j].Name)) cboPwdUser->addItem(m_Users[j].Name, j);
    }
    // After the list is filled no user is chosen, so cboPwdUser_Click disables and clears the
    // password boxes.
    cboPwdUser->setCurrentIndex(-1);
    lblPwdUser->setEnabled(cboPwdUser->count() > 0);
    cboPwdUser->setEnabled(cboPwdUser->count() > 0);
    cboPwdUser_Click();
}

void frmSetup::cboPwdUser_Click()
{
    // Choosing another user, or none, clears both password boxes, and Next stays off until both
    // are filled again (txtPwdNew_KeyPress).
    const bool chosen = cboPwdUser->currentIndex() >= 0;
    for (QLabel* l : {lblPwdNew, lblPwdVerify}) l->setEnabled(chosen);
    for (QLineEdit* box : {txtPwdNew, txtPwdVerify}) {
        box->setEnabled(chosen);
        setBoxBackground(*box, chosen);
        box->clear();
    }
    twbNext->setEnabled(false);
}

void frmSetup::setVQPwdEnabled(bool enabled)
{
    lblVQPwd->setEnabled(enabled);
    txtVQPwd->setEnabled(enabled);
    setBoxBackground(*txtVQPwd, enabled);
}

// The security switches.

void frmSetup::showSwitchesAsStored() { showSwitches(showSwitchesNow()); }

void frmSetup::showSwitches(const SecuritySwitches& switches)
{
    // Shown, not moved: nothing is written.
    const QScopedValueRollback loading(loadingSwitches_, true);
    switches_ = switches;
    chkSecurity->setChecked(switches.ownSecurity);
    chkAllowChange->setChecked(switches.allowChange);
    chkAllowChange->setEnabled(switches.ownSecurity);
    chkAllowSave->setChecked(switches.allowSave);
}

bool frmSetup::switchMayChange(QCheckBox& box)
{
    // When the change is refused, the box is flipped back with its signals blocked, so toggled
    // does not run moveSwitch again; when the program is ending, the wizard closes.
    if (mayChange()) return true;
    const QSignalBlocker quiet(&box);
    box.setChecked(!box.isChecked());
    if (ui::programEnding()) reject();  // the third wrong ADMIN password
    return false;
}

void frmSetup::moveSwitch(SecuritySwitch which, QCheckBox& box)
{
    // setSwitchNow is given the switches as shown; the header says the write happens only while
    // they are still stored that way.
    if (loadingSwitches_ || !switchMayChange(box)) return;
    SwitchWrite write;
    try {
        write = setSwitchNow(which, box.isChecked(), switches_);
    } catch (const VbError& e) {
        // On an error the switches shown before the move are put back, undoing the box's own
        // change.
        showSwitches(switches_);  // as it was: nothing was written
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmSetup.moveSwitch"));
        return;
    }
    // What is stored may differ from what was asked for, for example when another Company Setup
    // moved a switch, so the stored state is shown, and any refusal is said.
    showSwitches(write.stored);
    if (!write.written)
        ui::MsgBox(write.refusal, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant Security"));
}

void frmSetup::chkSecurity_Click()
{
    // moveSwitch may flip the box back, so the check state read after it is the final one; the
    // Vequant password box follows it even while switches are only being loaded.
    moveSwitch(SecuritySwitch::OwnSecurity, *chkSecurity);
    setVQPwdEnabled(chkSecurity->isChecked());
    txtVQPwd->clear();
}

void frmSetup::sayWhoCannotSignOnUnderSecurity()
{
    QStringList lines;
    CompanyTable companies;
    loadCompanies(companies);
    // Company slots run from 1 to kCompanySlots over a 0-based table (n - 1), while user slots are
    // read 1-based; a company counts as empty when its DatabaseID is blank.
    for (int n = 1; n <= kCompanySlots; ++n) {
        if (isBlank(companies[n - 1].DatabaseID)) continue;
        const UserTable users = loadUsers(n);
        QStringList names;
        for (int j = 1; j <= kUserSlots; ++j)
            if (!isBlank(users[j].Name) && users[j].VQPwd.isEmpty()) names << vb::Trim(users[j].Name);
        if (!names.isEmpty())
            lines << QStringLiteral("%1: %2").arg(vb::Trim(companies[n - 1].DatabaseID), names.join(QStringLiteral(", ")));
    }
    // When every user has a Vequant password, nothing is said.
    if (lines.isEmpty()) return;
    ui::MsgBox(QStringLiteral("With Vequant Security these users cannot sign on: they have no Vequant password "
                              "yet.\r\n\n") +
                   lines.join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n\nSet their passwords with \"Set a User's Vequant Password\", or turn "
                                  "Vequant Security off again."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant Security"));
}

// Both switch handlers leave the gate, the write and the redisplay to moveSwitch.
void frmSetup::chkAllowChange_Click() { moveSwitch(SecuritySwitch::AllowChange, *chkAllowChange); }

void frmSetup::chkAllowSave_Click() { moveSwitch(SecuritySwitch::AllowSave, *chkAllowSave); }

}  // namespace vq::setup
