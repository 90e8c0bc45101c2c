/*
 * Checks the registry helpers against the test store. Get_RegValue returns a value only when it is
 * stored as a string, and otherwise the caller's default. Save_RegValue makes the key path and
 * writes code-page text, and Write_DefaultSettings lays down the full default tree. Values are
 * planted through the raw key interface so that their type and exact bytes can be chosen.
 */
#include "CoreTestSupport.h"
#include "core/settings/DefaultSettings.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace vq::core;
using vq::reg::RegValue;
using vq::reg::ValueType;

namespace {

TEST(Get_RegValue, ReturnsTheReadersDefaultUnlessTheValueIsText)
{
    const QString key = settingsSection("ConnectInfo");
    auto raw = vq::reg::createKey(HKEY_LOCAL_MACHINE, key);
    ASSERT_TRUE(raw);
    raw->setValue("Empty", RegValue::string(QString()));
    raw->setValue("Text", RegValue::string("SAMLTD"));
    raw->setValue("WithNul", RegValue::raw(ValueType::String, QByteArray("abc\0def", 7)));
    raw->setValue("Number", RegValue::dword(1));
    raw->setValue("Expand", RegValue::raw(ValueType::ExpandString, "%PATH%"));
    raw->setValue("Binary", RegValue::raw(ValueType::Binary, "x"));

    struct Case {
        QString key;
        const char* name;
        QString expected;
    };
    // Names match without regard to case, and a string value is cut at its first NUL, so
    // "abc\0def" reads as "abc". A missing section or a path with an empty part between
    // backslashes also gives the default.
    const Case cases[] = {
        {key, "Text", "SAMLTD"},
        {key, "text", "SAMLTD"},
        {key, "Empty", ""},  // an existing empty value is the empty text, not the default
        {key, "WithNul", "abc"},
        {key, "Number", "dflt"},
        {key, "Expand", "dflt"},
        {key, "Binary", "dflt"},
        {key, "Missing", "dflt"},
        {settingsSection("NoSuchSection"), "Text", "dflt"},
        {"Software\\\\Broken", "Text", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get_RegValue(HKEY_LOCAL_MACHINE, c.key, c.name, "dflt"), c.expected) << c.name;
}

TEST(Save_RegValue, CreatesTheKeyPathAndStoresAnsiText)
{
    const QString key = usersSection(3);
    // É and the euro sign become the code-page bytes 0xC9 and 0x80, and reading turns them back
    // into the same characters.
    Save_RegValue(HKEY_LOCAL_MACHINE, key, "User1", QString::fromUtf8("JOS\u00c9 \u20ac"));
    Save_RegValue(HKEY_LOCAL_MACHINE, key, "User2", QString());
    auto stored = vq::reg::openKey(HKEY_LOCAL_MACHINE, key)->queryValue("User1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, ValueType::String);
    EXPECT_EQ(stored->data, QByteArray("JOS\xc9 \x80"));  // one code-page byte per character, no NUL
    EXPECT_EQ(Get_RegValue(HKEY_LOCAL_MACHINE, key, "User1", ""), QString::fromUtf8("JOS\u00c9 \u20ac"));
    // An empty string is still a stored value, so the default is not used for it.
    EXPECT_EQ(Get_RegValue(HKEY_LOCAL_MACHINE, key, "User2", "dflt"), QString());

    // Writes report nothing, also when the path cannot be a key.
    Save_RegValue(HKEY_LOCAL_MACHINE, "Software\\\\Broken", "X", "1");
    // After the security key is created, the check below expects the key at this path to open.
    Create_RegKey(HKEY_LOCAL_MACHINE, securityKey());
    EXPECT_TRUE(vq::reg::openKey(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\System"));
}

TEST(Write_DefaultSettings, WritesTheWholeDefaultTree)
{
    Write_DefaultSettings();
    // The tree holds 336 values across 14 sections under the settings key; the security key is not
    // part of it.
    EXPECT_EQ(vq::test::countValues(HKEY_LOCAL_MACHINE, settingsKey()), 336);

    using vq::test::machineValue;
    struct Case {
        QString key;
        const char* name;
        const char* expected;
    };
    // A sample from each kind of section; the numbered database, batch and user sections reach
    // number 10, with empty names and passwords.
    const Case cases[] = {
        {settingsKey(), "Version", "4.1.2"},
        {settingsSection("ConnectInfo"), "Database", ""},
        {settingsSection("ConnectInfo"), "User", ""},
        {settingsSection("ConnectInfo"), "Save", "False"},
        {settingsSection("ConnectInfo"), "SavedPWD", ""},
        {settingsSection("ConnectInfo"), "Configured", "False"},
        {settingsSection("ConnectInfo"), "ReceiptNumber", "True"},
        {settingsSection("Printer"), "Default", "True"},
        {settingsSection("Printer"), "Port", ""},
        {settingsSection("ReceiptStyle"), "2panel", "False"},
        {settingsSection("ReceiptStyle"), "3panel", "True"},
        {settingsSection("ReceiptStyle"), "UseCustom3", "0"},
        {settingsSection("ReceiptStyle"), "NameCustom2", "Custom 2"},
        {settingsSection("ReceiptStyle"), "RecVerify", "False"},
        {settingsSection("AutoFind"), "CheckBox", "0"},
        {databaseSection(1), "DB1", ""},
        {databaseSection(10), "DB10", ""},
        {databaseSection(10), "Number", "10"},
        {batchInfoSection(7), "Batch", ""},
        {batchInfoSection(7), "Index", "-1"},
        {batchInfoSection(7), "Open", "<none>"},
        {usersSection(10), "User9", ""},
        {usersSection(10), "VQPwd9", ""},
        {usersSection(10), "Password1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machineValue(c.key, c.name), QString::fromLatin1(c.expected)) << c.key.toStdString() << " " << c.name;
    EXPECT_FALSE(vq::reg::openKey(HKEY_LOCAL_MACHINE, securityKey()));
    EXPECT_EQ(vq::reg::openKey(HKEY_LOCAL_MACHINE, settingsKey())->subkeyNames().size(), 14);

    // It overwrites what is there.
    Save_RegValue(HKEY_LOCAL_MACHINE, databaseSection(2), "DB2", "SAMINC");
    Write_DefaultSettings();
    EXPECT_EQ(machineValue(databaseSection(2), "DB2"), QString());
}

}  // namespace
