#pragma once
// Helpers of the printing dialog tests: the stored settings of a section, and a fixed list of
// installed printers.

#include "core/QStringPrinter.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/report/Printers.h"
#include "support/FakePrinters.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace vq::test {

// A value of the settings section as stored, "<none>" when absent.
inline QString stored(const QString& section, const QString& name)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, QStringLiteral("<none>"));
}

// Several values of a section, joined with "|".
inline QString storedValues(const QString& section, const QStringList& names)
{
    QStringList values;
    for (const QString& n : names) values << stored(section, n);
    return values.join(u'|');
}

inline void store(const QString& section, const QString& name, const QString& text)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, text);
}

// Two installed printers, the second one the system's default; the PDF printer follows them.
class WithPrinters : public ::testing::Test {
protected:
    void SetUp() override
    {
        printers.printers = {front, back};
        printers.defaultName = back.deviceName;
        report::setPrinterProvider(&printers);
    }
    void TearDown() override { report::setPrinterProvider(nullptr); }

    const report::PrinterInfo front{QStringLiteral("Front Desk"), QStringLiteral("HP LaserJet"),
                                    QStringLiteral("CUPS:Front Desk")};
    const report::PrinterInfo back{QStringLiteral("Back Office"), QStringLiteral("Brother HL"),
                                   QStringLiteral("CUPS:Back Office")};
    report::FakePrinters printers;
};

}  // namespace vq::test
