/*
 * Reads and writes the custom receipt style settings as text values in the ReceiptStyle section
 * under HKEY_LOCAL_MACHINE, keyed per style number k. The getters pass a fallback to the registry
 * read and convert the text they get back.
 */
#include "printing/ReceiptStyleSettings.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"

namespace vq::printing::styles {

namespace {

QString section()
{
    return core::settingsSection(QStringLiteral("ReceiptStyle"));
}

QString read(const QString& name, const QString& fallback)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section(), name, fallback);
}

void write(const QString& name, const QString& text)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section(), name, text);
}

// For k = 2 the keys are "UseCustom2" and "NameCustom2".
QString useName(int k) { return QStringLiteral("UseCustom%1").arg(k); }
QString nameName(int k) { return QStringLiteral("NameCustom%1").arg(k); }

}  // namespace

bool useCustom(int k)
{
    // Any value that reads as a nonzero number, such as "2", counts as in use.
    return vb::Val(read(useName(k), QStringLiteral("0"))) != Decimal(0);
}

void saveUseCustom(int k, bool inUse)
{
    write(useName(k), inUse ? QStringLiteral("1") : QStringLiteral("0"));
}

QString customName(int k)
{
    // Blanks are trimmed only on read, so saveCustomName stores the name exactly as given.
    return vb::Trim(read(nameName(k), defaultCustomName(k)));
}

void saveCustomName(int k, const QString& name)
{
    write(nameName(k), name);
}

QString defaultCustomName(int k)
{
    return QStringLiteral("Custom %1").arg(k);
}

}  // namespace vq::printing::styles
