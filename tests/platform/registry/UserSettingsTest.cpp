/*
 * Tests per-user settings kept under HKEY_CURRENT_USER: saveSetting writes a text value,
 * getSetting reads it back or gives a default, and deleteSetting removes a value or a node. The
 * application and section names nest into one key path by backslash and are matched without regard
 * to case. errorOf turns a thrown VbError into its number, so each test can compare the outcome of
 * a call with an error code, where 0 means the call threw nothing.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbError.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace vq::reg;

namespace {

// Gives the number of the VbError that step throws, or 0 when it returns normally; exceptions of
// any other type pass through.
long errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const vq::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(UserSettings, ApplicationAndSectionNestByBackslash)
{
    saveSetting(QStringLiteral("Sorbex"), QStringLiteral("Vequant\\ConnectInfo"), QStringLiteral("User"),
                QStringLiteral("2"));
    EXPECT_EQ(getSetting(QStringLiteral("Sorbex\\Vequant"), QStringLiteral("ConnectInfo"), QStringLiteral("user")),
              QStringLiteral("2"));
    // The save used "Sorbex" plus "Vequant\ConnectInfo"; reading with a different split and
    // different case still finds "2".
    EXPECT_EQ(getSetting(QStringLiteral("SORBEX\\vequant"), QStringLiteral("connectinfo"), QStringLiteral("USER")),
              QStringLiteral("2"));
    // The entries live under HKEY_CURRENT_USER, not the machine-wide root.
    EXPECT_TRUE(openKey(HKEY_CURRENT_USER, userSettingsPath(QStringLiteral("Sorbex\\Vequant"))));
    EXPECT_FALSE(openKey(HKEY_LOCAL_MACHINE, userSettingsPath(QStringLiteral("Sorbex\\Vequant"))));
}

TEST(UserSettings, MissingOrNonTextEntriesGiveTheDefault)
{
    const QString app = QStringLiteral("Software\\Sorbex\\Vequant");
    EXPECT_EQ(getSetting(app, QStringLiteral("Taxes"), QStringLiteral("CalcTaxes"), QStringLiteral("1")),
              QStringLiteral("1"));
    // A DWORD stored directly under the same name is not text, so the read on the next line still
    // gives the default "1".
    createKey(HKEY_CURRENT_USER, userSettingsPath(app, QStringLiteral("Taxes")))
        ->setValue(QStringLiteral("CalcTaxes"), RegValue::dword(0));
    EXPECT_EQ(getSetting(app, QStringLiteral("Taxes"), QStringLiteral("CalcTaxes"), QStringLiteral("1")),
              QStringLiteral("1"));
    // An empty string is saved as a real text value, so the read returns it rather than the
    // default.
    saveSetting(app, QStringLiteral("Taxes"), QStringLiteral("CalcTaxes"), QString());
    EXPECT_EQ(getSetting(app, QStringLiteral("Taxes"), QStringLiteral("CalcTaxes"), QStringLiteral("1")), QString());
}

TEST(UserSettings, DeletingRefusesNodesWithSubnodesAndMissingNodes)
{
    const QString app = QStringLiteral("Dorrel\\Dorrel Vequant");
    saveSetting(app, QStringLiteral("Database1"), QStringLiteral("DB1"), QStringLiteral("SAMLTD"));
    saveSetting(app, QStringLiteral("Database1\\Users"), QStringLiteral("User1"), QStringLiteral("JANE"));

    // Database1 still has the Users subnode, so deleting the whole section is refused and its DB1
    // value stays.
    EXPECT_EQ(errorOf([&] { deleteSetting(app, QStringLiteral("Database1")); }), vq::err::InvalidCall);
    EXPECT_EQ(getSetting(app, QStringLiteral("Database1"), QStringLiteral("DB1")), QStringLiteral("SAMLTD"));

    EXPECT_EQ(errorOf([&] { deleteSetting(app, QStringLiteral("Database1\\Users"), QStringLiteral("User1")); }), 0);
    EXPECT_EQ(getSetting(app, QStringLiteral("Database1\\Users"), QStringLiteral("User1"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(errorOf([&] { deleteSetting(app, QStringLiteral("Database1\\Users")); }), 0);
    EXPECT_EQ(errorOf([&] { deleteSetting(app, QStringLiteral("Database1")); }), 0);
    EXPECT_EQ(errorOf([&] { deleteSetting(app, QStringLiteral("Database1")); }), vq::err::InvalidCall);
    // The application's node goes once it has no sections left.
    EXPECT_EQ(errorOf([&] { deleteSetting(QStringLiteral("Dorrel")); }), vq::err::InvalidCall);
    // This removes the only section node under Dorrel, so the next delete of Dorrel succeeds.
    EXPECT_EQ(errorOf([&] { deleteSetting(QStringLiteral("Dorrel"), QStringLiteral("Dorrel Vequant")); }), 0);
    EXPECT_EQ(errorOf([&] { deleteSetting(QStringLiteral("Dorrel")); }), 0);
    EXPECT_FALSE(openKey(HKEY_CURRENT_USER, userSettingsPath(QStringLiteral("Dorrel"))));
}

TEST(UserSettings, SavingNeedsApplicationSectionAndKey)
{
    // Each tuple leaves exactly one of application, section or key empty, and every such save must
    // throw InvalidCall.
    for (auto [app, section, key] : {std::tuple{"", "S", "K"}, {"A", "", "K"}, {"A", "S", ""}})
        EXPECT_EQ(errorOf([&] {
                      saveSetting(QString::fromLatin1(app), QString::fromLatin1(section), QString::fromLatin1(key),
                                  QStringLiteral("v"));
                  }),
                  vq::err::InvalidCall)
            << app << "/" << section << "/" << key;
}

}  // namespace
