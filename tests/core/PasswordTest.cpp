/*
 * Checks the password helpers. The first is the legacy scramble, which trims the text and raises
 * each character code by its distance from the end. The others are the stored forms: a salted hash
 * from storeComparable, and a value that storeRecoverable seals under a 32-byte machine key file
 * beside the registry file. verify, recover, needsRewrite and the upgrade functions read both new
 * forms and the legacy ones. The tests keep three outcomes apart: a wrong password (false), a
 * damaged value (kDamagedPassword or InvalidCall), and key trouble (error 75 with the key file's
 * path). A damaged, missing or loosened key file must be reported, and the calls must leave it as
 * it is.
 */
#include "CoreTestSupport.h"
#include "core/passwords/PasswordScramble.h"
#include "core/passwords/StoredPassword.h"
#include "platform/registry/AnsiText.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbConvert.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq::passwords;
using vq::test::errorOf;

namespace {

// Takes its argument by value because Scramble_Password trims the text it is given in place, as
// the first test checks; this lets a literal be scrambled and keeps the caller's string untouched.
QString scrambled(QString clear) { return Scramble_Password(clear); }

// The VbError that `step` raises, as "number: description"; "" when it raises none.
QString raised(const std::function<void()>& step)
{
    // Only vq::VbError is caught and turned into text; any other exception leaves the test.
    try {
        step();
    } catch (const vq::VbError& e) {
        return QString::number(e.number()) + ": " + e.description();
    }
    return {};
}

// The last character is raised by 1, the one before it by 2, and so on: "ABC" gives A+3, B+2, C+1,
// all D. In "A B" the blank (32) plus 2 is 34, the double quote. Unscrambling lowers by the same
// amounts, so each stored case must come back as the trimmed clear text.
TEST(PasswordScramble, RaisesEachCodeByItsDistanceFromTheEnd)
{
    struct Case {
        QString clear;
        QString stored;
    };
    const Case cases[] = {
        {"ABC", "DDD"},
        {"", ""},
        {"   ", ""},
        {"  A B  ", "D\"C"},  // trimmed first; the inner blank is raised like any character
        {QString(1, QChar(0xE9)), QString(1, QChar(0xEA))},
        {QString(1, QChar(0x7F)), QString(1, QChar(0x20AC))},  // code 128 is the code page's euro sign
    };
    for (const auto& c : cases) {
        // A copy, because the call trims it in place and the next check compares it with the
        // trimmed original.
        QString clear = c.clear;
        EXPECT_EQ(Scramble_Password(clear), c.stored) << c.clear.toStdString();
        EXPECT_EQ(clear, vq::vb::Trim(c.clear)) << "the caller's text is left trimmed";
        QString stored = c.stored;
        EXPECT_EQ(Unscramble_Password(stored), vq::vb::Trim(c.clear)) << c.clear.toStdString();
    }
}

// Codes must stay within 0 to 255 both ways, and the first character gets the largest change,
// equal to the length.
TEST(PasswordScramble, CodesOutOfRangeRaiseAnError)
{
    // 23 characters starting with code 233: 233 + 23 = 256.
    QString tooHigh = QString(1, QChar(233)) + QString(22, u'A');
    EXPECT_EQ(errorOf([&] { Scramble_Password(tooHigh); }), vq::err::InvalidCall);
    // Unscrambling lowers the first of two characters by 2, so code 1 would become -1.
    QString tooLow = "\x01\x01";  // 1 - 2 < 0
    EXPECT_EQ(errorOf([&] { Unscramble_Password(tooLow); }), vq::err::InvalidCall);
    // Every printable character scrambles in a password of up to 129 characters.
    QString longest(129, u'~');
    // '~' is code 126, and the first of 129 is raised by 129, giving 255, the highest code that
    // still passes; 0 means nothing was raised.
    EXPECT_EQ(errorOf([&] { Scramble_Password(longest); }), 0);
}

TEST(StoredPassword, ComparableFormIsASaltedHashThatOnlyTheRightPasswordMatches)
{
    // The ends are trimmed and the letters folded before hashing, so this stores the same password
    // as "SECRET", yet a fresh salt makes the two texts differ.
    const QString stored = storeComparable(" SECRET ");
    EXPECT_TRUE(stored.startsWith("$vq2h$argon2id$"));
    EXPECT_FALSE(stored.contains("SECRET"));
    EXPECT_NE(stored, storeComparable("SECRET")) << "salted";
    EXPECT_NE(stored, scrambled("SECRET"));
    // The hash must survive being saved as registry text, which holds one code-page byte per
    // character.
    EXPECT_EQ(vq::reg::fromAnsi(vq::reg::toAnsi(stored)), stored) << "plain ASCII";

    EXPECT_TRUE(verify("SECRET", stored));
    EXPECT_TRUE(verify("  SECRET", stored));  // both sides trimmed
    // One rule for the case: folded to capitals before hashing and comparing, however typed.
    for (const char* sameOnceFolded : {"secret", "SeCrEt"}) EXPECT_TRUE(verify(sameOnceFolded, stored)) << sameOnceFolded;
    EXPECT_TRUE(verify("SECRET", storeComparable("secret")));
    EXPECT_EQ(vq::passwords::folded(QString::fromUtf8(" bär ")), QString::fromUtf8("BÄR"));
    // Only the ends are trimmed, so the inner blanks of "S E C R E T" make it differ; an empty
    // entry is a mismatch, not an error.
    for (const char* wrong : {"SECRE", "SECRET1", "", "S E C R E T"}) EXPECT_FALSE(verify(wrong, stored)) << wrong;
    // A hash cut short or written over is damaged: said so, never a wrong password.
    for (const QString& damaged : {stored.left(stored.size() / 2), QString("$vq2h$argon2id$junk")})
        EXPECT_EQ(errorOf([&] { verify("SECRET", damaged); }), kDamagedPassword) << damaged.toStdString();
    // A hash is already the current comparable form, so it needs no rewrite, and only a sealed
    // value can be recovered.
    EXPECT_FALSE(needsRewrite(stored));
    EXPECT_EQ(errorOf([&] { recover(stored); }), vq::err::InvalidCall) << "a hash gives no clear text";
}

TEST(StoredPassword, RecoverableFormIsSealedUnderTheMachineKey)
{
    const QString stored = storeRecoverable("ACCPAC PWD");
    EXPECT_TRUE(stored.startsWith("$vq2e$"));
    EXPECT_FALSE(stored.contains("ACCPAC"));
    EXPECT_NE(stored, storeRecoverable("ACCPAC PWD")) << "a fresh nonce each time";
    EXPECT_EQ(recover(stored), "ACCPAC PWD");
    EXPECT_TRUE(verify("ACCPAC PWD", stored));
    EXPECT_FALSE(verify("ACCPAC", stored));
    EXPECT_FALSE(needsRewrite(stored));

    // The key is a file of its own beside the registry file, readable by the owner only.
    const QFileInfo key(machineKeyFile());
    EXPECT_EQ(key.absolutePath(), QFileInfo(vq::machinePath("registry.db")).absolutePath());
    EXPECT_EQ(key.size(), 32);
    // Clearing the owner's and user's read and write bits must leave nothing set, so the group and
    // others have no access.
    EXPECT_EQ(key.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    // A malformed value cannot be read: it is damaged, which is no wrong password.
    for (const QString& bad : {QString("$vq2e$not base64!"), QString("$vq2e$"), stored.left(stored.size() / 2)}) {
        EXPECT_EQ(errorOf([&] { recover(bad); }), vq::err::InvalidCall) << bad.toStdString();
        EXPECT_EQ(errorOf([&] { verify("ACCPAC PWD", bad); }), kDamagedPassword) << bad.toStdString();
    }
    // A well-formed value that the key does not open was sealed under another key: the key is
    // said to be the wrong one, also by verify (never a plain mismatch).
    QString changed = stored;
    // Changes one character near the end, to B if it was A and to A otherwise, so the value stays
    // well formed yet surely differs and the key no longer opens it.
    changed[changed.size() - 3] = changed[changed.size() - 3] == u'A' ? u'B' : u'A';
    for (const auto& step : std::vector<std::function<void()>>{[&] { recover(changed); },
                                                               [&] { verify("ACCPAC PWD", changed); }}) {
        const QString error = raised(step);
        EXPECT_TRUE(error.startsWith("75: ")) << error.toStdString();
        EXPECT_TRUE(error.contains("sealed under another machine key"));
        EXPECT_TRUE(error.contains(machineKeyFile()));
    }
    // With the home moved to an empty folder, the key file path lies there, where no key exists,
    // so the sealed value cannot be opened.
    const QByteArray home = qgetenv("VEQUANT_HOME");
    QTemporaryDir otherMachine;
    qputenv("VEQUANT_HOME", otherMachine.path().toLocal8Bit());
    EXPECT_EQ(errorOf([&] { recover(stored); }), 75) << "no key here: the key is said to be missing";
    EXPECT_FALSE(QFile::exists(machineKeyFile())) << "reading never makes a key";
    // Restores the home so the key is found again by the check below and by later tests.
    qputenv("VEQUANT_HOME", home);
    EXPECT_EQ(recover(stored), "ACCPAC PWD");
}

TEST(StoredPassword, DamagedKeyFileIsNeverReplaced)
{
    const QString stored = storeRecoverable("PWD");
    QFile key(machineKeyFile());
    // Overwrites the key with 5 bytes where 32 are expected; both sealing and opening then refuse
    // with 75, and the file keeps its 5 bytes.
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("short");
    key.close();
    EXPECT_EQ(errorOf([&] { storeRecoverable("PWD"); }), 75);
    EXPECT_EQ(errorOf([&] { recover(stored); }), 75);
    EXPECT_EQ(QFileInfo(machineKeyFile()).size(), 5);
}

TEST(StoredPassword, AMissingKeyIsSaidAndNeverReplacedWhileSealedValuesAreStored)
{
    const QString stored = storeRecoverable("ERPPWD");
    // A sealed value kept in the users section is what makes the missing key matter: with it
    // stored, even storeRecoverable refuses to make a new key.
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::usersSection(4), "Password2", stored);
    ASSERT_TRUE(QFile::remove(machineKeyFile()));

    for (const auto& step : std::vector<std::function<void()>>{[&] { recover(stored); },
                                                               [&] { verify("ERPPWD", stored); },
                                                               [&] { storeRecoverable("OTHER"); }}) {
        const QString error = raised(step);
        EXPECT_TRUE(error.startsWith("75: ")) << error.toStdString();
        EXPECT_TRUE(error.contains("sealed on another machine"));
        EXPECT_TRUE(error.contains(machineKeyFile()));
        EXPECT_TRUE(error.contains("re-enters them in Company Setup"));
        // Checked after each step, so none of the three calls makes a key as a side effect.
        EXPECT_FALSE(QFile::exists(machineKeyFile()));
    }
    // The administrator entering them again in Company Setup starts a new key.
    const QString again = storeRecoverable("ERPPWD", KeyUse::SealInSetup);
    EXPECT_TRUE(QFile::exists(machineKeyFile()));
    EXPECT_EQ(recover(again), "ERPPWD");
}

TEST(StoredPassword, AKeyFileOthersMayReadIsRefused)
{
    const QString stored = storeRecoverable("ERPPWD");
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // Each loose bit is tried alone on top of the owner bits; each one is enough for both calls to
    // refuse with 75, and the message names the wanted mode 0600.
    for (const auto loose : {QFile::ReadOther, QFile::ReadGroup, QFile::WriteOther}) {
        ASSERT_TRUE(QFile::setPermissions(machineKeyFile(), owner | loose));
        for (const auto& step : std::vector<std::function<void()>>{[&] { recover(stored); },
                                                                   [&] { storeRecoverable("OTHER"); }}) {
            const QString error = raised(step);
            EXPECT_TRUE(error.startsWith("75: ")) << error.toStdString();
            EXPECT_TRUE(error.contains(machineKeyFile()));
            EXPECT_TRUE(error.contains("0600"));
        }
    }
    // Back to owner-only, the same key opens the earlier value, so refusing neither changed nor
    // replaced it.
    ASSERT_TRUE(QFile::setPermissions(machineKeyFile(), owner));
    EXPECT_EQ(recover(stored), "ERPPWD");
}

TEST(StoredPassword, LegacyFormsAreStillReadAndRewrittenInTheNewForm)
{
    // The legacy form is the bare scramble: verify compares against it and recover unscrambles it.
    const QString legacy = scrambled("JANE01");
    EXPECT_TRUE(verify("JANE01", legacy));
    EXPECT_FALSE(verify("JANE02", legacy));
    // "\x01\x01" cannot be unscrambled (1 - 2 < 0), so it is reported damaged rather than as a
    // mismatch.
    EXPECT_EQ(errorOf([&] { verify("X", QString("\x01\x01")); }), kDamagedPassword) << "an unreadable legacy value is damaged";
    EXPECT_EQ(recover(legacy), "JANE01");
    // LegacyForm::Clear says the stored text is already clear, and recover returns it as it is.
    EXPECT_EQ(recover("typed clear", LegacyForm::Clear), "typed clear");

    struct Case {
        QString stored;
        bool rewrite;
    };
    // Any non-empty text that is not in a new form needs a rewrite, scrambled or not; empty means
    // no password and stays as it is.
    const Case cases[] = {{legacy, true}, {"plain", true}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(needsRewrite(c.stored), c.rewrite) << c.stored.toStdString();

    const QString comparable = upgradeComparable(legacy);
    EXPECT_TRUE(comparable.startsWith("$vq2h$"));
    EXPECT_TRUE(verify("JANE01", comparable));
    const QString recoverable = upgradeRecoverable(legacy);
    EXPECT_TRUE(recoverable.startsWith("$vq2e$"));
    EXPECT_EQ(recover(recoverable), "JANE01");
    // Told the legacy value is clear, upgradeRecoverable seals it as typed.
    EXPECT_EQ(recover(upgradeRecoverable("saved pwd", LegacyForm::Clear)), "saved pwd");
    // Values already new, empty, or unreadable come back as they are.
    for (const QString& same : {comparable, recoverable, QString(), QString("\x01\x01")}) {
        EXPECT_EQ(upgradeComparable(same), same);
        EXPECT_EQ(upgradeRecoverable(same), same);
    }
}

TEST(StoredPassword, EmptyMeansNoPasswordInEveryForm)
{
    // Blanks alone trim to nothing, so they store as no password; against an empty value, verify
    // matches only an empty entry.
    EXPECT_EQ(storeComparable(""), "");
    EXPECT_EQ(storeComparable("   "), "");
    EXPECT_EQ(storeRecoverable(""), "");
    EXPECT_EQ(recover(""), "");
    EXPECT_TRUE(verify("", ""));
    EXPECT_FALSE(verify("ADMIN", ""));
    // None of these calls needed a key, so none was created.
    EXPECT_FALSE(QFileInfo::exists(machineKeyFile())) << "no key is made until a secret needs one";
}

}  // namespace
