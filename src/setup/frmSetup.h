#pragma once
// The company setup wizard: add or remove a company, add or remove users, set a user's program
// password, and the three security switches. One page at a time: the option page, one input page per option, then a
// success or a failure page. Every change is written to the settings at once; leaving the
// wizard undoes nothing. The switches are shown as stored whenever a page opens.
//
// A wizard opened before any company existed (no ADMIN gate) adds companies with ADMIN's
// password, which the ERP accepts for each; any other change, once a company exists, needs the
// ADMIN password given to this wizard: as a company's, or at the gate, which it asks for then.

#include "setup/Records.h"
#include "setup/SecuritySwitches.h"
#include "setup/WaitLine.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QButtonGroup;

namespace vq::controls {
class ArrowButton;
}

namespace vq::setup {


class frmSetup : public QDialog {
    Q_OBJECT
public:
    // The pages, by the value of m_lngState.
    enum State : long {
        OptionPage = 0,
        NewCompany = 1,
        NewUser = 2,
        RemoveCompany = 3,
        RemoveUser = 4,
        SetProgramPassword = 5,
        SuccessPage = 6,
        FailurePage = 7,
    };

    // Builds the window and loads it. `configured`: a company exists (and the ADMIN password was
    // given at the gate), so the wizard starts on the option page; otherwise on the new-company
    // page.
    explicit frmSetup(bool configured);
    ~frmSetup() override;

    bool m_bolConfig = false;
    long m_lngState = OptionPage;
    QString m_strError;  // why the last operation failed, shown on the failure page
    QString m_strNotice;  // what the success page tells besides its title
    bool m_addedFirst = false;  // the company added was the first
    QStringList m_usersNamed;  // the users the removal question named
    CompanyTable m_Companies;
    std::int16_t m_intCompanyCount = 0;
    UserTable m_Users;

    // Controls.
    QLabel* Image1 = nullptr;
    QFrame* fraSetup = nullptr;
    QLabel* lblInfo = nullptr;
    std::array<QRadioButton*, 5> optSetup{};
    QFrame* fraNewDB = nullptr;
    QLineEdit* txtNewDB = nullptr;
    QLineEdit* txtNewDBPwd = nullptr;
    QFrame* fraNewUser = nullptr;
    QComboBox* cboDatabase = nullptr;
    QLabel* lblUser = nullptr;
    QLineEdit* txtNewUser = nullptr;
    QLabel* lblPWD = nullptr;
    QLineEdit* txtNewPWD = nullptr;
    QLabel* lblVQPwd = nullptr;
    QLineEdit* txtVQPwd = nullptr;
    QFrame* fraRemove = nullptr;
    QLabel* lblRemove = nullptr;
    QComboBox* cboRemoveDB = nullptr;
    QLabel* lblRemoveUser = nullptr;
    QListWidget* lstUser = nullptr;
    QFrame* fraProgramPassword = nullptr;
    QComboBox* cboPwdDatabase = nullptr;
    QLabel* lblPwdUser = nullptr;
    QComboBox* cboPwdUser = nullptr;
    QLabel* lblPwdNew = nullptr;
    QLineEdit* txtPwdNew = nullptr;
    QLabel* lblPwdVerify = nullptr;
    QLineEdit* txtPwdVerify = nullptr;
    QFrame* fraSuccess = nullptr;
    QLabel* imgCheck = nullptr;
    std::array<QLabel*, 2> lblSuccess{};
    QFrame* fraFailure = nullptr;
    QLabel* imgFail = nullptr;
    std::array<QLabel*, 2> lblFail{};
    QCheckBox* chkSecurity = nullptr;
    QCheckBox* chkAllowChange = nullptr;
    QCheckBox* chkAllowSave = nullptr;
    controls::ArrowButton* twbBack = nullptr;
    controls::ArrowButton* twbNext = nullptr;
    controls::ArrowButton* twbExit = nullptr;

    // The wizard's steps.
    void twbNext_Click();
    void twbBack_Click();
    void twbExit_Click();
    void Reset_Wizard();
    void Arrange_Frames();

    // Company and user records.
    // Whether the ERP accepts the sign-on; when not, m_strError says why. A user and password the
    // ERP refuses count as a wrong password typed at `prompt` (the third ends the program).
    bool Test_Connection(const QString& user, const QString& password, const QString& databaseId,
                         const QString& prompt);
    void Load_DatabaseInfo();
    void Load_DBCombo(QComboBox& list);
    void Load_UserInfo(std::int16_t slot);
    bool Save_NewCompany();
    bool Save_NewUser();
    bool Remove_Database(std::int16_t slot);
    bool Remove_User(std::int16_t slot);
    // Sets the program password of the user chosen on the page (the user stays as they are).
    bool Save_ProgramPassword();

    // The window's outer height in twips: taller with the Windows XP look.
    static int windowHeightTwips();

    // Whether this wizard was given the ADMIN password (at the gate, or as the first company's).
    bool adminProven() const { return adminProven_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    void buildOptionPage();
    void buildNewCompanyPage();
    void buildNewUserPage();
    void buildRemovePage();
    void buildProgramPasswordPage();
    void buildResultPages();
    void buildSwitchesAndButtons();
    void Form_Load();

    void showOptionPage();
    void showSuccess(int titleId, const QString& firstParagraph = {});
    void showFailure(int titleId);
    // Makes room for the whole of a result page's text (see frmSetup.cpp).
    void fitResultText(const QLabel& text);
    void setResultExtraHeight(int pixels);
    void enterOption(int option);
    void nextOnNewCompany();
    void nextOnNewUser();
    void nextOnProgramPassword();
    void clearOptions();
    void focusFirstOption();
    // Whether the table has room; when not, m_strError says why.
    bool haveFreeCompanySlot();
    // Whether the company typed is in no slot yet; when it is, m_strError says so.
    bool companyNotSetUpYet();
    // Whether the user typed may be added to the company chosen, as the settings are now; when
    // not, m_strError says why.
    bool newUserMayBeAdded();
    // Asks before the company chosen on the remove page is removed, naming its users and their
    // stored passwords; remembers the users named.
    bool removalConfirmed();
    // The identity of the user listed from user slot `userSlot` (of m_Users, as read when the
    // list was filled), and of the user chosen in `list`.
    QString listedUserId(int userSlot) const;
    QString listedUserId(const QComboBox& list) const;
    // Tells which users cannot sign on under the program's own security (no program password).
    void sayWhoCannotSignOnUnderSecurity();

    // Whether a change may be made now: the ADMIN password was given to this wizard, or no company
    // is set up; otherwise the gate asks for it (cancelled or refused: false, and the change is
    // not made).
    bool mayChange();
    // The same for a switch the administrator just moved: when the change may not be made, the
    // switch is put back as it was and false comes back.
    bool switchMayChange(QCheckBox& box);
    // The switches as stored now; a switch that another Company Setup moved moves here too.
    void showSwitchesAsStored();
    // Shows `switches` (nothing is written).
    void showSwitches(const SecuritySwitches& switches);
    // The administrator moved `box`: written when the gate allows it and the switches are still
    // stored as shown; otherwise the switches are shown as stored, and the refusal said.
    void moveSwitch(SecuritySwitch which, QCheckBox& box);
    // The focus on the first box of the page shown.
    void focusPage();
    void txtPwdNew_KeyPress(int key);

    void cboDatabase_Click();
    void cboRemoveDB_Click();
    void cboPwdDatabase_Click();
    void cboPwdUser_Click();
    void chkSecurity_Click();
    void chkAllowChange_Click();
    void chkAllowSave_Click();
    void setVQPwdEnabled(bool enabled);

    QButtonGroup* options_ = nullptr;
    // The control of the wizard that last held the focus, Exit aside: it gets it back when the
    // administrator does not exit after all.
    QPointer<QWidget> lastFocus_;
    bool activated_ = false;
    bool nextRunning_ = false;  // Next's command is running
    bool adminProven_ = false;
    bool loadingSwitches_ = false;  // the switches are being shown, not moved
    SecuritySwitches switches_;      // the switches as the page shows them (as stored when shown)
    int resultExtraHeight_ = 0;  // pixels the window is taller for a long result text
    WaitLine waitLine_{*this, 2970};  // under the buttons while an ERP password waits
};

}  // namespace vq::setup
