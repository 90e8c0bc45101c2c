// The wizard's company and user records: loading them, the test session, adding and removing.
#include "setup/frmSetup.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/Hourglass.h"
#include "core/passwords/StoredPassword.h"
#include "setup/DBSetup.h"
#include "setup/PasswordRules.h"
#include "setup/SignOn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace vq::setup {

namespace {

void checkSlot(int slot)
{
    if (slot < 1 || slot > kCompanySlots) throw VbError::standard(err::SubscriptOutOfRange);
}

}  // namespace

bool frmSetup::Test_Connection(const QString& user, const QString& password, const QString& databaseId,
                               const QString& prompt)
{
    try {
        ui::Hourglass busy;
        proveSignOn(user, password, databaseId, prompt, waitLine_.forTurn());
        waitLine_.hide();
        return true;
    } catch (const VbError& e) {
        m_strError = e.description();
    } catch (const std::exception& e) {
        m_strError = QString::fromLocal8Bit(e.what());
    }
    waitLine_.hide();
    if (refusesUserOrPassword(m_strError)) {
        // Whose password it was: the page may type ADMIN's or a user's.
        m_strError = QStringLiteral("Sage Accpac did not accept the password typed for %1 of %2: %3")
                         .arg(vb::Trim(user).toUpper(), vb::Trim(databaseId).toUpper(), vb::Trim(m_strError));
        int tries = 0;
        const bool ends = wrongPasswordEndsProgram(prompt, waitLine_.forWrongPassword(), &tries);
        waitLine_.hide();
        if (ends) reject();
        // The failure page says how many tries are left.
        else m_strError += QStringLiteral(" ") + wrongPasswordTriesText(tries);
    }
    return false;
}

void frmSetup::Load_DatabaseInfo() { m_intCompanyCount = static_cast<std::int16_t>(loadCompanies(m_Companies)); }

void frmSetup::Load_DBCombo(QComboBox& list)
{
    // Filling the list chooses no company.
    const QSignalBlocker quiet(&list);
    list.clear();
    for (const CompanyRecord& company : m_Companies)
        if (!isBlank(company.DatabaseID)) list.addItem(company.DatabaseID, int(company.Number));
    list.setCurrentIndex(-1);
}

void frmSetup::Load_UserInfo(std::int16_t slot)
{
    try {
        checkSlot(slot);
        m_Users = loadUsers(slot);
        const QSignalBlocker quiet(lstUser);
        lstUser->clear();
        for (int j = 1; j <= kUserSlots; ++j) {
            if (isBlank(m_Users[j].Name)) continue;
            auto* row = new QListWidgetItem(m_Users[j].Name, lstUser);
            row->setData(Qt::UserRole, j);  // the user slot the row stands for
        }
    } catch (const VbError& e) {
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmSetup.Load_UserInfo"));
    }
}

QString frmSetup::listedUserId(int userSlot) const
{
    return userSlot >= 1 && userSlot <= kUserSlots ? m_Users[userSlot].Id : QString();
}

QString frmSetup::listedUserId(const QComboBox& list) const
{
    return list.currentIndex() >= 0 ? listedUserId(list.currentData().toInt()) : QString();
}

bool frmSetup::haveFreeCompanySlot()
{
    Load_DatabaseInfo();  // as the settings are now
    if (firstFreeCompanySlot(m_Companies) != 0) return true;
    m_strError = QStringLiteral("Every company slot is taken: Vequant keeps at most %1 companies.").arg(kCompanySlots);
    return false;
}

bool frmSetup::companyNotSetUpYet()
{
    const QString id = vb::Trim(txtNewDB->text());
    if (slotOfCompany(m_Companies, id) == 0) return true;
    // A second slot for one company could not be told from the first, and removing either would
    // take the users both share.
    m_strError = QStringLiteral("Company %1 is set up in Vequant already. Its users are added to it with \"Add a "
                                "new User\".")
                     .arg(id.toUpper());
    return false;
}

bool frmSetup::newUserMayBeAdded()
{
    if (cboDatabase->currentIndex() < 0) {
        m_strError = QStringLiteral("No company is chosen.");
        return false;
    }
    m_strError = refusalOfNewUser(cboDatabase->currentText(), txtNewUser->text(), txtVQPwd->text());
    return m_strError.isEmpty();
}

bool frmSetup::Save_NewCompany()
{
    // The slot free when the wizard read the settings may have been taken since by another
    // Company Setup: the company goes to the slot free now, and the page says so.
    const int offered = firstFreeCompanySlot(m_Companies);
    const QString id = vb::Trim(txtNewDB->text());
    try {
        const QString admin = m_intCompanyCount == 0 ? passwords::storeComparable(txtNewDBPwd->text()) : QString();
        const CompanyAdded added = addCompanyNow(id, admin);
        Load_DatabaseInfo();
        if (!added.refusal.isEmpty()) {
            m_strError = added.refusal;
            return false;
        }
        m_addedFirst = added.first;
        m_strNotice.clear();
        if (offered != 0 && added.slot != offered)
            m_strNotice = QStringLiteral("Company slot %1 was taken meanwhile by %2 (another Company Setup); %3 is in "
                                         "slot %4.")
                              .arg(offered)
                              .arg(m_Companies[offered - 1].DatabaseID.trimmed(), id.toUpper())
                              .arg(added.slot);
        return true;
    } catch (const VbError& e) {
        m_strError = e.description();
        return false;
    }
}

bool frmSetup::Save_NewUser()
{
    if (!newUserMayBeAdded()) return false;
    if (!mayMakeMachineKey()) {
        m_strError = QStringLiteral("No new machine key was made, so the user's Sage Accpac password cannot be "
                                    "stored. Restore the key file %1, or agree to a new key.")
                         .arg(passwords::machineKeyFile());
        return false;
    }
    try {
        // Under the slot that holds the company named now, whatever slot the list was read from.
        const UserAdded added =
            addUserNow(cboDatabase->currentText(), txtNewUser->text(), txtNewPWD->text(), txtVQPwd->text());
        Load_DatabaseInfo();
        m_strError = added.refusal;
        return added.refusal.isEmpty();
    } catch (const VbError& e) {
        m_strError = e.description();
        return false;
    }
}

bool frmSetup::Save_ProgramPassword()
{
    if (cboPwdDatabase->currentIndex() < 0 || cboPwdUser->currentIndex() < 0) {
        m_strError = QStringLiteral("No company and user are chosen.");
        return false;
    }
    if (isBlank(txtPwdNew->text())) {
        m_strError = QStringLiteral("The Vequant password cannot be blank.");
        return false;
    }
    try {
        // The user named, as stored now: the one chosen may have been removed meanwhile, and the
        // users after it moved up a slot.
        // ... and the user the page listed, not one removed and added again under the name.
        m_strError = writePasswordNow(cboPwdDatabase->currentText(), cboPwdUser->currentText(), PasswordValue::Program,
                                      passwords::storeComparable(txtPwdNew->text()), listedUserId(*cboPwdUser));

        return m_strError.isEmpty();
    } catch (const VbError& e) {
        m_strError = e.description();
        return false;
    }
}

bool frmSetup::Remove_Database(std::int16_t slot)
{
    try {
        checkSlot(slot);
        m_strError = removeCompanyNow(slot, cboRemoveDB->currentText(), m_usersNamed);
        Load_DatabaseInfo();
        if (!m_strError.isEmpty()) return false;
        m_Users = UserTable{};
        return true;
    } catch (const VbError& e) {
        m_strError = e.description();
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmSetup.Remove_Database"));
        return false;
    }
}

bool frmSetup::Remove_User(std::int16_t slot)
{
    try {
        checkSlot(slot);
        QStringList names;
        QStringList ids;
        for (int row = 0; row < lstUser->count(); ++row)
            if (lstUser->item(row)->isSelected()) {
                names << lstUser->item(row)->text();
                ids << listedUserId(lstUser->item(row)->data(Qt::UserRole).toInt());
            }
        const UsersRemoved result = removeUsersNow(slot, cboRemoveDB->currentText(), names, ids);
        m_Users = loadUsers(slot);
        if (!result.refusal.isEmpty()) {
            m_strError = result.refusal;
            return false;
        }
        m_strNotice = QStringLiteral("Removed from %1: %2.").arg(cboRemoveDB->currentText().trimmed(),
                                                                 result.removed.join(QStringLiteral(", ")));
        if (!result.gone.isEmpty())
            m_strNotice += QStringLiteral(" %1 had been removed already.").arg(result.gone.join(QStringLiteral(", ")));
        return true;
    } catch (const VbError& e) {
        m_strError = e.description();
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmSetup.Remove_User"));
        return false;
    }
}

}  // namespace vq::setup
