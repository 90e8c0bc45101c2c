// A settings store that cannot be used: start-up says so with the file and the reason and ends
// without touching the file; a read or write that fails later raises the settings store error.

#include "CoreTestSupport.h"
#include "core/settings/DefaultSettings.h"
#include "core/startup/Start.h"

#include "support/StoreTroubles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vq::core;
using vq::test::fileBytes;

namespace {

// A machine where the program ran before: the default tree, checkpointed into the file.
void usedMachine()
{
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "4.1.2");
    Write_DefaultSettings();
    vq::reg::closeRegistry();
}

class StoreAtStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        setLoginWindowLauncher([this] { loginShown = true; });
    }
    void TearDown() override
    {
        setLoginWindowLauncher(nullptr);
        QFile::setPermissions(vq::test::machineHome(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool loginShown = false;
};

TEST_F(StoreAtStart, AStoreThatCannotBeUsedIsReportedAndLeftAlone)
{
    const QString file = vq::reg::registryFile();
    struct Case {
        const char* name;
        std::function<bool()> spoil;  // false: the case could not be set up
        const char* reason;           // part of what the box says
    };
    const Case cases[] = {
        {"damaged", [&] { return vq::test::damageFile(file, 0, 100); }, "not a database"},
        {"cut short", [&] { return vq::test::damageFile(file, 0, 0, QFileInfo(file).size() / 2); }, "malformed"},
        {"read-only", [&] {
             return QFile::setPermissions(file, QFile::ReadOwner) &&
                    QFile::setPermissions(vq::test::machineHome(), QFile::ReadOwner | QFile::ExeOwner);
         }, "readonly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(vq::test::machineHome(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(file);
        usedMachine();
        ASSERT_TRUE(c.spoil());
        const QByteArray before = fileBytes(file);
        vq::test::messageBoxes().clear();
        loginShown = false;
        const std::size_t exits = vq::test::exitCalls().size();
        {
            vq::test::ModesBind modes;
            Main();
        }
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        const auto& box = vq::test::messageBoxes().last();
        EXPECT_EQ(box.title, "Settings Store Error");
        EXPECT_EQ(box.icon, vq::ui::Icon::Critical);
        EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
        EXPECT_FALSE(loginShown);
        ASSERT_EQ(vq::test::exitCalls().size(), exits + 1);
        EXPECT_EQ(vq::test::exitCalls().back(), 1);
        EXPECT_EQ(fileBytes(file), before);
    }
}

TEST_F(StoreAtStart, AStoreLockedLongerThanTheWaitIsReported)
{
    usedMachine();
    vq::test::HeldLock lock(vq::reg::registryFile());
    ASSERT_TRUE(lock.locked());
    Main();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_TRUE(vq::test::messageBoxes().last().text.contains("database is locked"));
    EXPECT_FALSE(loginShown);
}

TEST_F(StoreAtStart, ASoundStoreStartsAsBefore)
{
    Main();
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    EXPECT_EQ(vq::test::machineValue(settingsKey(), "Version"), "4.1.2");
}

TEST(StoreWhileRunning, AWriteThatFailsRaisesTheStoreErrorAndKeepsTheValue)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "4.1.2");
    {
        vq::test::HeldLock lock(vq::reg::registryFile());
        ASSERT_TRUE(lock.locked());
        try {
            Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "9.9.9");
            ADD_FAILURE() << "the write reported nothing";
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.number(), kSettingsStoreError);
            EXPECT_TRUE(e.description().contains(vq::reg::registryFile()));
            EXPECT_TRUE(e.description().contains("database is locked"));
        }
        EXPECT_EQ(vq::test::errorOf([] { Create_RegKey(HKEY_LOCAL_MACHINE, settingsSection("New")); }),
                  kSettingsStoreError);
    }
    EXPECT_EQ(vq::test::machineValue(settingsKey(), "Version"), "4.1.2");
    EXPECT_EQ(vq::test::machineValue(settingsSection("New"), "X"), "<none>");
}

TEST(StoreWhileRunning, AReadOfADamagedStoreRaisesTheStoreErrorInsteadOfTheDefault)
{
    usedMachine();
    ASSERT_TRUE(vq::test::damageFile(vq::reg::registryFile(), 0, 100));
    EXPECT_EQ(vq::test::errorOf([] { Get_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "default"); }),
              kSettingsStoreError);
}

}  // namespace
