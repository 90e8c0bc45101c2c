/*
 * Tests the setup records layer against the machine's settings store: company slots, user slots
 * and their stored password forms. Each test seeds the store through Save_RegValue or the support
 * helpers, calls one records function, and reads the result back with value, userValue or
 * connectInfo. The stored forms expected are "$vq2e$" for the recoverable ERP password and
 * "$vq2h$" for the hashed program password.
 */
#include "SetupTestSupport.h"

#include "core/passwords/PasswordScramble.h"
#include "core/passwords/StoredPassword.h"
#include "platform/registry/Registry.h"
#include "setup/Records.h"

#include <gtest/gtest.h>

using namespace vq::setup;
using namespace vq::setup::test;
using vq::core::HKEY_LOCAL_MACHINE;
using vq::core::Save_RegValue;

namespace {

// Produces the older scrambled form, so a test can seed values that writing users back must turn
// into today's forms.
QString legacy(QString clear) { return vq::passwords::Scramble_Password(clear); }

TEST(CompanyRecords, SlotNumbersComeFromTheSettings)
{
    configureCompany(1, "SAMLTD");
    configureCompany(3, "OTHER");
    // Slot 3's number is missing: the count of companies before it plus one.
    auto raw = vq::reg::openKey(HKEY_LOCAL_MACHINE, vq::core::databaseSection(3), vq::reg::Access::ReadWrite);
    ASSERT_TRUE(raw);
    raw->deleteValue("Number");
    // Slot 5 holds a hand-edited number: the slot itself.
    configureCompany(5, "FIFTH");
    Save_RegValue(HKEY_LOCAL_MACHINE, vq::core::databaseSection(5), "Number", "five");

    CompanyTable companies;
    // Slots 1, 3 and 5 are configured, so three are counted; slot 3's number becomes 2 because one
    // company (slot 1) comes before it.
    EXPECT_EQ(loadCompanies(companies), 3);
    EXPECT_EQ(companies[0].DatabaseID, "SAMLTD");
    EXPECT_EQ(companies[0].Number, 1);
    EXPECT_EQ(companies[2].Number, 2);
    EXPECT_EQ(companies[4].Number, 5);
    // Slot 2 is the lowest slot without a company.
    EXPECT_EQ(firstFreeCompanySlot(companies), 2);
}

TEST(CompanyRecords, ANewCompanyTakesTheFirstFreeSlotWithAFreshBatchMemory)
{
    // A stale batch value is seeded first, so the test shows that writing the company resets the
    // batch memory.
    Save_RegValue(HKEY_LOCAL_MACHINE, vq::core::batchInfoSection(2), "Batch", "77");
    // The padded ID is expected back trimmed as "SAMLTD".
    writeNewCompany(2, "  SAMLTD ");
    EXPECT_EQ(value(vq::core::databaseSection(2), "DB2"), "SAMLTD");
    EXPECT_EQ(value(vq::core::databaseSection(2), "Number"), "2");
    EXPECT_EQ(value(vq::core::batchInfoSection(2), "Batch"), "");
    EXPECT_EQ(value(vq::core::batchInfoSection(2), "Index"), "-1");
    EXPECT_EQ(connectInfo("Configured"), "True");

    clearCompany(2);
    EXPECT_EQ(value(vq::core::databaseSection(2), "DB2"), "");
    EXPECT_EQ(value(vq::core::databaseSection(2), "Number"), "2") << "the slot keeps its number";
    // Slot 2 held the only company, so clearing it leaves none configured.
    EXPECT_FALSE(anyCompanyConfigured());
}

TEST(UserRecords, PasswordsAreStoredInTheirSafeForms)
{
    // A set-up machine has its settings store before its machine key: the key without the store
    // is a machine whose store was lost, where no program makes a new one.
    ASSERT_EQ(vq::reg::checkRegistry(), "");
    // All three texts are expected back trimmed: the name as typed, the ERP password recoverable,
    // the program password only verifiable.
    writeNewUser(4, 1, " CLERK ", " ERPPWD ", " MINE ");
    EXPECT_EQ(userValue(4, "User1"), "CLERK");
    const QString erpPassword = userValue(4, "Password1");
    const QString programPassword = userValue(4, "VQPwd1");
    EXPECT_TRUE(erpPassword.startsWith("$vq2e$"));
    EXPECT_EQ(vq::passwords::recover(erpPassword), "ERPPWD");
    EXPECT_TRUE(programPassword.startsWith("$vq2h$"));
    EXPECT_TRUE(vq::passwords::verify("MINE", programPassword));

    writeNewUser(4, 2, "NOSEC", "PWD", "");
    EXPECT_EQ(userValue(4, "VQPwd2"), "") << "no program password stays empty";
}

TEST(UserRecords, RemovingUsersPacksTheRestInTheirOrder)
{
    configureUsers(2, {{"U1", "P1", "V1"}, {"U2", "P2", "V2"}, {"U3", "P3", "V3"}, {"U4", "P4", "V4"}, {"U5", "P5", "V5"}});
    const UserTable before = loadUsers(2);

    struct Case {
        std::vector<int> removed;
        QStringList left;
    };
    const Case cases[] = {
        {{2, 4}, {"U1", "U3", "U5"}},
        {{}, {"U1", "U2", "U3", "U4", "U5"}},
        {{1, 2, 3, 4, 5}, {}},
    };
    // Each case removes slots from the same loaded table, and the names left must keep their slot
    // order.
    for (const Case& c : cases) {
        const UserTable after = withoutUsers(before, c.removed);
        QStringList names;
        for (int j = 1; j <= kUserSlots; ++j)
            if (!after[j].Name.isEmpty()) names << after[j].Name;
        EXPECT_EQ(names, c.left);
        for (int j = 1; j <= c.left.size(); ++j) {
            // The digit after "U" gives the source slot: in case {2, 4}, "U3" packs into slot 2
            // and must carry slot 3's stored texts unchanged.
            const int from = c.left[j - 1].mid(1).toInt();
            EXPECT_EQ(after[j].Password, before[from].Password) << "stored texts move as they are";
            EXPECT_EQ(after[j].VQPwd, before[from].VQPwd);
        }
        // Slot 0 is expected to stay ADMIN in every case, even when all five users are removed.
        EXPECT_EQ(after[0].Name, "ADMIN");
    }
}

TEST(UserRecords, WritingUsersBackTurnsOlderStoredFormsIntoTodays)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, vq::core::usersSection(1), "User1", "OLD");
    Save_RegValue(HKEY_LOCAL_MACHINE, vq::core::usersSection(1), "Password1", legacy("ERP"));
    Save_RegValue(HKEY_LOCAL_MACHINE, vq::core::usersSection(1), "VQPwd1", legacy("MINE"));
    // Loading and writing the same table back is enough to upgrade both legacy values.
    writeUsers(1, loadUsers(1));
    EXPECT_EQ(vq::passwords::recover(userValue(1, "Password1")), "ERP");
    EXPECT_TRUE(userValue(1, "VQPwd1").startsWith("$vq2h$"));
    EXPECT_TRUE(vq::passwords::verify("MINE", userValue(1, "VQPwd1")));
    // Only slot 1 was seeded, so writing the table back must not invent a second user.
    EXPECT_EQ(userValue(1, "User2"), "");
}

}  // namespace
