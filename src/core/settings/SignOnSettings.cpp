/*
 * Turns the security values and the login's ConnectInfo values into flags, numbers and a clear
 * password, reading them from the store at each call. Each call that writes creates a Transaction
 * before its first read, so that call's reads and writes share one batch. The commit flushes them
 * together. The switch that decides whether a password may be kept is read inside that batch.
 */
#include "core/settings/SignOnSettings.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::core {

namespace {

const QString kConnectInfo = QStringLiteral("ConnectInfo");

QString connectInfo(const QString& name)
{
    return Get_RegValue(HKEY_LOCAL_MACHINE, settingsSection(kConnectInfo), name, QString());
}

void saveConnectInfo(const QString& name, const QString& text)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsSection(kConnectInfo), name, text);
}

// Empty or non-numeric text gives -1, so a missing Database or User reads as "none remembered"; "
// 3 " gives 3.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = vb::Trim(text).toInt(&ok);
    return ok ? n : -1;
}

// One transaction over the writes of a call, committed at its end.
class Transaction {
public:
    Transaction()
    {
        // A batch that cannot be started raises the store's error before anything is read or
        // written.
        if (!batch_.active()) fail();
    }
    void commit()
    {
        if (!batch_.commit()) fail();
    }

private:
    [[noreturn]] static void fail()
    {
        const QString text = reg::storeFailureText(QStringLiteral("written"));
        // A batch failure may come with no reason from the store, so a generic text naming the
        // file stands in.
        throw VbError(kSettingsStoreError, text.isEmpty()
                                               ? QStringLiteral("The settings store %1 cannot be written.").arg(reg::registryFile())
                                               : text);
    }
    reg::WriteBatch batch_;
};

void forgetInTransaction()
{
    saveConnectInfo(QStringLiteral("Save"), QStringLiteral("False"));
    saveConnectInfo(QStringLiteral("SavedPWD"), QString());
}

}  // namespace

bool switchOn(const QString& text)
{
    try {
        return vb::CBool(text);
    } catch (const VbError&) {
        // Text that CBool cannot read, such as "yes", counts as off rather than raising.
        return false;
    }
}

bool securitySwitchOn(const QString& securityValue)
{
    // A missing value reads as "0", so the switch is off.
    return switchOn(Get_RegValue(HKEY_LOCAL_MACHINE, securityKey(), securityValue, QStringLiteral("0")));
}

bool ownSecurityOn() { return securitySwitchOn(security::OwnSecurity); }
bool usersMayChangePassword() { return securitySwitchOn(security::AllowChange); }
bool usersMaySavePassword() { return securitySwitchOn(security::AllowSave); }

RememberedSignOn rememberedSignOn()
{
    return {wholeNumber(connectInfo(QStringLiteral("Database"))), wholeNumber(connectInfo(QStringLiteral("User")))};
}

QString rememberedPassword()
{
    if (!usersMaySavePassword()) return {};
    try {
        return passwords::recover(connectInfo(QStringLiteral("SavedPWD")), passwords::LegacyForm::Clear);
    } catch (const VbError& e) {
        // A value that is none (damaged, or kept as a hash) is no remembered password; a machine
        // key that cannot open it is said by the caller.
        if (e.number() == err::InvalidCall || e.number() == err::TypeMismatch) return {};
        throw;
    }
}

void rememberPassword(bool clerkAsked, const QString& clear)
{
    Transaction transaction;
    const bool remember = clerkAsked && usersMaySavePassword() && !clear.isEmpty();
    if (!remember) {
        // Save records whether the clerk's wish was allowed even when there is nothing to seal:
        // asked, allowed, empty password gives Save "True" and SavedPWD "".
        saveConnectInfo(QStringLiteral("Save"), vb::CStr(clerkAsked && usersMaySavePassword()));
        saveConnectInfo(QStringLiteral("SavedPWD"), QString());
        transaction.commit();
        return;
    }
    QString sealed;
    try {
        sealed = passwords::storeRecoverable(clear);
    } catch (const VbError&) {
        // Nothing is remembered: the password of an earlier sign-on would be another's.
        saveConnectInfo(QStringLiteral("SavedPWD"), QString());
        transaction.commit();
        throw;
    }
    saveConnectInfo(QStringLiteral("Save"), vb::CStr(true));
    saveConnectInfo(QStringLiteral("SavedPWD"), sealed);
    transaction.commit();
}

void forgetRememberedPassword()
{
    Transaction transaction;
    forgetInTransaction();
    transaction.commit();
}

void followPasswordChange(int companySlot, int userPlace, const QString& clear)
{
    Transaction transaction;
    const RememberedSignOn remembered = rememberedSignOn();
    // ADMIN (place 0) matches whatever the slot; any other place must also match the slot:
    // remembered {2,3} follows a change at (2,3) but not at (1,3).
    const bool thatUser = remembered.userPlace == userPlace && (userPlace == 0 || remembered.companySlot == companySlot);
    // When that user has nothing remembered, the call returns before it writes anything.
    if (!thatUser || connectInfo(QStringLiteral("SavedPWD")).isEmpty()) return;
    QString sealed;
    if (usersMaySavePassword() && !clear.isEmpty()) {
        try {
            sealed = passwords::storeRecoverable(clear);
        } catch (const VbError&) {
            // A password that cannot be sealed leaves sealed empty, so the next line blanks the
            // remembered one.
            sealed.clear();  // forgotten: the old one would spend a try
        }
    }
    saveConnectInfo(QStringLiteral("SavedPWD"), sealed);
    transaction.commit();
}

}  // namespace vq::core
