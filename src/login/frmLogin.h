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
//
// The window shows what it read, but decides from the settings as stored when it decides: the
// lists, the chosen user's passwords and the security switches (core/settings/SignOnSettings.h)
// are read again at OK, when a list is come to, when the File menu opens, when a command runs and
// when the window becomes active again. A company or user chosen that is set up no more is said,
// and nothing is chosen in its place.

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace vq::controls {
class ArrowButton;
}
namespace vq::ui {
class WaitLine;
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
    // The chosen user as stored at one moment: the passwords in their stored forms, and the
    // switch that says which one is typed.
    struct SignOnUser {
        int companySlot = -1;
        int userSlot = -1;  // 0 for ADMIN
        QString name;
        QString password;  // the ERP password (ADMIN: the ADMIN password)
        QString vqPwd;     // the program password
        bool ownSecurity = false;
    };

    void Load_ConnectInfo();
    void Load_DatabaseInfo();
    void Load_UserCombo();
    bool Check_Password(const SignOnUser& user);
    // With the program's own security on, a user other than ADMIN needs a program password: one
    // without is told so (who can set it) and false comes back. That is no wrong password.
    bool Check_HasPassword(const SignOnUser& user);
    // A stored password that is damaged is told as such, with who can store it again; no try is
    // spent on it.
    void sayDamagedPassword(const SignOnUser& user);
    void twbOK_Click();
    void Save_ConnectInfo();
    // Whether the user is stored now as they were when their password was compared: the same
    // name in the slot, the same stored passwords, the same Vequant Security switch.
    bool storedAsCompared(const SignOnUser& user) const;
    // What the clerk chose in the lists: the company's slot and ID, and the user's name.
    struct Choices {
        int slot = -1;
        QString company;
        QString user;
    };
    // The lists read again from the settings as they are now, keeping the company (by slot and
    // ID) and the user (by name) of `chosen`. When one of them is set up no more, it says so,
    // chooses nothing in its place (the company stays when only the user went), gives the focus
    // to the list to choose from and returns false. `adminWhenOnlyUser`: with a company and no
    // user chosen, ADMIN is when the company has no other.
    bool keepChoicesNow(const Choices& chosen, bool adminWhenOnlyUser = false);
    // The chosen user as stored now (the lists read again as keepChoicesNow does); nothing when
    // the choice is gone, which is said.
    std::optional<SignOnUser> chosenUserNow();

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
    void takeRememberedPasswordOutOfBox();
    // Gives `control` the focus and lets it be seen there.
    void showFocusOn(QWidget& control);

    // The security switches 009 and 010, as stored now, as the menus show them.
    void Show_SecurityMenus();
    // The remembered password stands in the box while the settings remember it; once they do no
    // more (Company Setup switched saving off or forgot it, Change Password changed it), it goes.
    // True when it went.
    bool dropRememberedPasswordNoLongerStored();
    // The first reading of the lists: the remembered sign-on chosen.
    void loadRememberedSignOn();
    // After a command of the setup library: everything read again, the choices kept as
    // keepChoicesNow keeps them, and the password typed for the settings as they were gone.
    void readAgainAfterCommand(const Choices& before);
    // The activation is due once no window of the program stands over this one any more.
    void noteWindowClosedOver(QWidget* window);
    void runPendingActivation();

    // The company slot of the selected company (its item data); -1 with none selected.
    int selectedSlot() const;
    Choices currentChoices() const;
    // The lists as stored now, nothing chosen in them: the companies, and the users of the
    // company chosen (none without a company).
    void readCompanyList();
    void readUserList();
    // Chooses entry `index` of a list without running its click handler.
    void selectQuietly(QComboBox& list, int index);
    // Says that the chosen company or user is set up no more, and gives the focus to the list
    // the clerk chooses from again.
    void sayChoiceGone(const Choices& chosen, bool companyStays);
    // The user slot of the selected user (its item data: 0 for ADMIN, else 1 to 9); -1 with none
    // selected. The list leaves out empty slots, so its position is not the slot.
    int selectedUserSlot() const;
    // Rewrites the stored passwords used by a sign-on that are kept in an older form; the user
    // as stored after.
    SignOnUser upgradeStoredPasswords(const SignOnUser& user);
    // The password that opens the ERP session for the user.
    QString sessionPassword(const SignOnUser& user) const;
    void signOn(const SignOnUser& user);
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
    // The clerk comes to a list: the lists are read again.
    void readListsAsClerkComes();
    void Unload();

    std::array<CompanyEntry, 10> m_arrDatabases{};
    std::unique_ptr<ui::WaitLine> m_waitLine;
    std::int16_t m_intDatabase = 0;  // saved company slot
    std::int16_t m_intUser = 0;      // saved user position
    bool m_bolLoading = false;
    bool m_bolRememberedPassword = false;  // the box holds the remembered password, untouched
    bool m_bolRetypeDue = false;           // a wrong password: OK waits for the text to change
    bool m_bolSettingList = false;
    int m_intTries = 0;
    bool m_bolShown = false;
    bool m_bolListsLoaded = false;  // the lists were read, with the remembered sign-on chosen
    bool m_bolReadingLists = false;
    bool m_bolActivationDue = false;
    bool m_bolUnloading = false;
    bool m_bolSigningOn = false;  // OK's command is running
    std::optional<SignOnUser> signedOnAs_;  // the user signed on, as compared at OK
    bool m_bolOpeningSession = false;  // the ERP session is being opened: OK stays off
};

}  // namespace vq::core
