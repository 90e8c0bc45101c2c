#pragma once
// The login window, the program's first window. The clerk picks a configured company and one of
// its users and types the password; the window checks it, signs on to the ERP, reads the
// company's AR version, shows the receipt-entry window that fits it and closes. It also leads to
// Company Setup and Change Password (the setup library), the help file, the About box and the
// maker's web site. The third wrong password, a refused connection and Exit end the program.
//
// Companies, users and stored passwords come from the settings: company slot n is section
// `Database<n>` (`DB<n>`, `Number`), its users are `User<j>`, `Password<j>` (the ERP password)
// and `VQPwd<j>` (the program password) in its `Users` section, and `ADMIN` is row 0 with the
// stored ADMIN password. With the program's own security on (security value 008), every user
// but ADMIN types the program password, and the session is opened with the user's stored ERP
// password.

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace vq::controls {
class ArrowButton;
}

namespace vq::core {

class frmLogin : public QMainWindow {
    Q_OBJECT
public:
    frmLogin();
    ~frmLogin() override;

    // One company slot as the settings hold it.
    struct CompanyEntry {
        QString id;                // DB<n>
        std::int16_t number = 0;   // Number
    };
    // One user of the signed-on company: row 0 is ADMIN. The passwords are kept in their stored
    // form and only compared or recovered when needed.
    struct UserRow {
        QString name;
        QString password;  // the ERP password (ADMIN: the ADMIN password)
        QString vqPwd;     // the program password
    };

    void Load_ConnectInfo();
    void Load_DatabaseInfo();
    void Load_UserCombo();
    bool Check_Password();
    // With the program's own security on, a user other than ADMIN needs a program password: one
    // without is told so (who can set it) and false comes back. That is no wrong password.
    bool Check_HasPassword();
    // A stored password that is damaged is told as such, with who can store it again; no try is
    // spent on it.
    void sayDamagedPassword();
    void twbOK_Click();
    void Save_ConnectInfo();
    // Reads the chosen user's stored passwords from the settings as they are now. When the
    // company or the user is set up no more, says so, reads the lists again and returns false.
    bool readChosenUserNow();

    // The menu commands.
    void mnuFileSetup_Click();
    void mnuFileChange_Click();
    void mnuFileExit_Click();
    void mnuHelpLogin_Click();
    void mnuHelpWebsite_Click();
    void mnuHelpAbout_Click();

    // Runs each time the window becomes the program's active window: at its first showing, and
    // when a window of the program that stood over it has closed.
    void Form_Activate();

    QLabel* Picture1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cboDatabase = nullptr;
    QComboBox* cboUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    controls::ArrowButton* twbOK = nullptr;
    controls::ArrowButton* twbExit = nullptr;
    // What the sign-on is doing while it brings the company's database up to date (the first
    // sign-on after an upgrade builds the search index: seconds on a big company), and how far
    // it is; hidden otherwise.
    QLabel* lblSignOnStep = nullptr;
    QProgressBar* prgSignOn = nullptr;
    QAction* mnuFileSetup = nullptr;
    QAction* mnuFileChange = nullptr;
    QAction* mnuFilePassword = nullptr;  // checkable: a click toggles its check mark
    QAction* mnuFileExit = nullptr;
    QAction* mnuHelpLogin = nullptr;
    QAction* mnuHelpWebsite = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // The failed tries so far; never reset while the window exists.
    int failedTries() const { return m_intTries; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void Form_Load();

    // Sets a list's selection from code; runs the list's click handler when the selection
    // changes and the lists are not being loaded.
    void setListIndex(QComboBox& list, int index);
    void cboDatabase_Click();
    void cboUser_Click();
    void txtPassword_KeyUp();
    void forgetRememberedPassword();
    // Gives `control` the focus and lets it be seen there.
    void showFocusOn(QWidget& control);

    // The security switches 009 and 010 as the menus show them.
    void Show_SecurityMenus();
    // The activation is due once no window of the program stands over this one any more.
    void noteWindowClosedOver(QWidget* window);
    void runPendingActivation();

    // The company slot of the selected company (its item data); -1 with none selected.
    int selectedSlot() const;
    // What the clerk chose in the lists, kept across Company Setup and Change Password.
    struct Choices {
        int slot = -1;
        QString company;
        QString user;
    };
    Choices currentChoices() const;
    void keepChoices(const Choices& before);
    // After the companies or users changed under the clerk's choice: the lists read again, the
    // company `company` chosen when it is still set up, no user, no password.
    void leaveChoiceToClerk(const QString& company);
    // The user slot of the selected user (its item data: 0 for ADMIN, else 1 to 9); -1 with none
    // selected. The list leaves out empty slots, so its position is not the slot.
    int selectedUserSlot() const;
    // Rewrites the stored passwords used by a sign-on that are kept in an older form.
    void upgradeStoredPasswords(int slot, bool ownSecurity);
    // The password that opens the ERP session for the user in slot `slot`.
    QString sessionPassword(int slot, bool ownSecurity) const;
    void signOn();
    // Opens the ERP session; meanwhile OK is off and what the session tells of bringing the
    // company's database up to date shows in the window.
    void openSession(const QString& password);
    // Shows how far that is, `done` of `total`, and lets the window paint it (the clerk's keys
    // and clicks wait for the sign-on).
    void showSignOnProgress(std::int64_t done, std::int64_t total);
    // Says in the window what the sign-on waits for (a wrong password's wait).
    void sayWaiting(const QString& text);
    // With companies listed and none chosen, the first is chosen (with no user).
    void chooseACompanyWhenNoneIs();
    void readCompaniesWhenNoneListed();
    void Unload();

    std::array<CompanyEntry, 10> m_arrDatabases{};
    std::array<UserRow, 10> m_arrUsers{};  // by user slot: 0 is ADMIN
    int m_intUsersSlot = -1;  // the company slot the user table was read from
    std::int16_t m_intDatabase = 0;  // saved company slot
    std::int16_t m_intUser = 0;      // saved user position
    bool m_bolLoading = false;
    bool m_bolRememberedPassword = false;  // the box holds the remembered password, untouched
    bool m_bolRetypeDue = false;           // a wrong password: OK waits for the text to change
    bool m_bolSettingList = false;
    int m_intTries = 0;
    bool m_bolShown = false;
    bool m_bolActivationDue = false;
    bool m_bolUnloading = false;
    bool m_bolSigningOn = false;  // OK's command is running
    bool m_bolOpeningSession = false;  // the ERP session is being opened: OK stays off
};

}  // namespace vq::core
