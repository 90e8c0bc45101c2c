/*
 * Reads and writes the three security switches in the settings' security key, each stored as the
 * text "1" or "0". switchesNow reads them as the wizard shows them. showSwitchesNow and
 * setSwitchNow first open a reg::WriteBatch, so their read and any write happen in that one
 * transaction. setSwitchNow refuses when the stored switches differ from the page's, builds the
 * next combination, and writes each switch whose stored text is not already its form.
 */
#include "setup/SecuritySwitches.h"

#include "core/settings/RegistryHelpers.h"
#include "core/settings/SignOnSettings.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/VbError.h"

namespace vq::setup {

namespace {

// The value as stored ("<none>" for no value), so that any text that is not the switch's own
// form is written again.
QString storedText(const QString& value)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), value, QStringLiteral("<none>"));
}

void writeSwitch(const QString& value, bool on)
{
    const QString text = on ? QStringLiteral("1") : QStringLiteral("0");
    if (storedText(value) != text) core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), value, text);
}

bool switchOnAsStored(const QString& value) { return core::securitySwitchOn(value); }

[[noreturn]] void storeFails()
{
    const QString text = reg::storeFailureText(QStringLiteral("written"));
    throw VbError(core::kSettingsStoreError,
                  text.isEmpty() ? QStringLiteral("The settings store %1 cannot be written.").arg(reg::registryFile()) : text);
}

QString describe(const SecuritySwitches& s)
{
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral("Vequant Security %1, users may change their password %2, users may save their password %3")
        .arg(onOff(s.ownSecurity), onOff(s.allowChange), onOff(s.allowSave));
}

}  // namespace

SecuritySwitches switchesNow()
{
    SecuritySwitches s;
    s.ownSecurity = core::ownSecurityOn();
    // Changing is shown as off whenever Vequant Security is off, even when its own value is stored
    // on.
    s.allowChange = s.ownSecurity && core::usersMayChangePassword();
    s.allowSave = core::usersMaySavePassword();
    return s;
}

SecuritySwitches showSwitchesNow()
{
    reg::WriteBatch batch;
    const SecuritySwitches shown = switchesNow();
    // A write is made only when the transaction is open and the stored AllowChange value is on but
    // is shown off. Otherwise the switches are returned as read.
    if (!batch.active() || shown.allowChange || !switchOnAsStored(core::security::AllowChange)) return shown;
    try {
        writeSwitch(core::security::AllowChange, false);
        batch.commit();
    } catch (const VbError&) {
        // Kept as stored; shown and decided on as off.
    }
    return shown;
}

SwitchWrite setSwitchNow(SecuritySwitch which, bool on, const SecuritySwitches& shown)
{
    reg::WriteBatch batch;
    if (!batch.active()) storeFails();
    SwitchWrite result;
    result.stored = switchesNow();
    // The comparison covers all three fields through the defaulted operator==, so a move of any
    // switch by another program refuses the write.
    if (result.stored != shown) {
        result.refusal = QStringLiteral("The security options were changed meanwhile (by another Company Setup): "
                                        "nothing was changed. They are shown as stored now: %1.")
                             .arg(describe(result.stored));
        return result;
    }
    SecuritySwitches next = shown;
    switch (which) {
    case SecuritySwitch::OwnSecurity: next.ownSecurity = on; break;
    case SecuritySwitch::AllowChange: next.allowChange = on; break;
    case SecuritySwitch::AllowSave: next.allowSave = on; break;
    }
    // For example, shown {on, on, off} with security turned off gives {off, off, off}, not a
    // refusal.
    if (which == SecuritySwitch::OwnSecurity && !on) next.allowChange = false;  // goes with it
    // Reached only by turning AllowChange on while security is off.
    if (next.allowChange && !next.ownSecurity) {
        result.refusal = QStringLiteral("Users may change their password only under Vequant Security: nothing was "
                                        "changed.");
        return result;
    }
    writeSwitch(core::security::OwnSecurity, next.ownSecurity);
    writeSwitch(core::security::AllowChange, next.allowChange);
    writeSwitch(core::security::AllowSave, next.allowSave);
    // The login compares another password now, or may keep none: a remembered one would spend a
    // try.
    if (next.ownSecurity != shown.ownSecurity || next.allowSave != shown.allowSave) core::forgetRememberedPassword();
    // A failed commit raises the store's VbError, so `written` is never set then.
    if (!batch.commit()) storeFails();
    result.written = true;
    result.stored = next;
    return result;
}

}  // namespace vq::setup
