// The machine's count of wrong passwords as its file holds it: checks started together take
// turns from the first try, spaced as one program's wrong passwords are, in one process and in
// many, a file dated in the future is taken as written now, a lock another
// program holds is said within a few seconds, a symbolic link in the file's place is not
// followed, and an accepted password clears its account's count.

#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/WrongPasswords.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <limits>
#include <memory>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using vq::test::passwordWaits;

QString countFile() { return vq::machinePath(QStringLiteral("wrong-passwords")); }

void writeCountFile(const QByteArray& text)
{
    QFile f(countFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// Each check is another program (another checker of the file).
struct Checker {
    long long id;
    QString check(const QString& account)
    {
        vq::setPasswordCheckerId(id);
        return vq::awaitPasswordTurn(account);
    }
};

// The turns of checks started together, one after the other from a fresh count, are the moments
// at which one program typing one wrong password after the other would be answered: each the
// growing wait (1 s, 2 s, 4 s, ...) after the one before. Those further away than the longest
// wait are refused.
const std::vector<milliseconds> kOneAfterAnother = {milliseconds(0), milliseconds(1000), milliseconds(3000),
                                                    milliseconds(7000)};

TEST(WrongPasswords, ChecksStartedTogetherTakeTurnsSpacedByTheGrowingWait)
{
    const QString account = vq::signOnAccount("samltd", "admin");
    EXPECT_EQ(account, "SAMLTD/ADMIN");
    // Twenty programs check a password of the same account at once, on a fresh count.
    QStringList refusals;
    for (int i = 0; i < 20; ++i) {
        const QString refused = Checker{1000 + i}.check(account);
        if (!refused.isEmpty()) refusals << refused;
    }
    // The first goes at once (no wait to spend), the others wait for their turns.
    const std::vector<milliseconds>& waits = passwordWaits();
    ASSERT_EQ(waits.size(), kOneAfterAnother.size() - 1);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_LE(waits[i], kOneAfterAnother[i + 1]) << i;
        EXPECT_GT(waits[i], kOneAfterAnother[i + 1] - milliseconds(500)) << i;
    }
    ASSERT_EQ(refusals.size(), 20 - int(kOneAfterAnother.size()));
    EXPECT_TRUE(refusals.front().startsWith("Too many passwords are being checked on this machine at once: the password "
                                            "was not checked. Try again in "))
        << refusals.front().toStdString();
}

// Twenty programs guess DAN's password and hold every turn of the machine: EVE, with no wrong
// tries of her own, has her password checked within the longest wait, however often she signs
// on, and her checks take no turn from the guessers, whose next check is still refused. Her
// first wrong password puts her behind them.
TEST(WrongPasswords, AUserWithNoWrongTriesIsNeverRefusedWhileOthersGuess)
{
    const QString dan = vq::signOnAccount("SAMLTD", "DAN");
    const QString eve = vq::signOnAccount("SAMLTD", "EVE");
    int checked = 0;
    for (int i = 0; i < 20; ++i)
        if (Checker{1000 + i}.check(dan).isEmpty()) ++checked;
    ASSERT_EQ(checked, int(kOneAfterAnother.size())) << "the guessers' pace is that of one program";
    ASSERT_TRUE(Checker{1100}.check(dan).startsWith("Too many passwords")) << "the machine's turns are all taken";

    for (const long long program : {2000, 2001, 2000}) {
        SCOPED_TRACE(program);
        const std::size_t before = passwordWaits().size();
        EXPECT_EQ(Checker{program}.check(eve), "") << "EVE's password is checked";
        ASSERT_EQ(passwordWaits().size(), before + 1);
        EXPECT_LE(passwordWaits().back(), vq::kLongestPasswordWait) << "her turn";
        vq::notePasswordAccepted(eve);
        EXPECT_TRUE(Checker{1101}.check(dan).startsWith("Too many passwords")) << "DAN's guessers gained no turn";
    }

    // EVE's check under way keeps a second one of hers (another program) in the machine's queue.
    ASSERT_EQ(Checker{2000}.check(eve), "");
    EXPECT_TRUE(Checker{2001}.check(eve).startsWith("Too many passwords"));
    // Her wrong password's answer waits no more than the turn did, and her next check (another
    // program) waits behind DAN's.
    vq::setPasswordCheckerId(2000);
    const std::size_t before = passwordWaits().size();
    vq::noteWrongPassword("frmLogin", eve);
    EXPECT_EQ(passwordWaits().size(), before) << "the turn's wait was part of the answer's";
    EXPECT_TRUE(Checker{2001}.check(eve).startsWith("Too many passwords"));
}

// The same with twenty programs started at once, each checking one wrong password on the same
// machine folder and answered at once (their waits said, not slept). A program of another user,
// with no wrong tries, started among them, is checked, and the guessers get no more checks.
TEST(WrongPasswords, ProgramsStartedTogetherGuessNoFasterThanOneProgram)
{
    const QString account = vq::signOnAccount("SAMLTD", "CLERK");
    std::vector<std::unique_ptr<QProcess>> programs;
    QProcess otherUser;
    for (int i = 0; i < 20; ++i) {
        programs.push_back(std::make_unique<QProcess>());
        programs.back()->start(QCoreApplication::applicationDirPath() + "/vq_password_checker", {account});
        if (i == 9)
            otherUser.start(QCoreApplication::applicationDirPath() + "/vq_password_checker",
                            {vq::signOnAccount("SAMLTD", "EVE")});
    }
    ASSERT_TRUE(otherUser.waitForFinished(60000));
    const QByteArray eve = otherUser.readAllStandardOutput();
    EXPECT_TRUE(eve.startsWith("checked ")) << eve.toStdString();
    std::vector<qint64> turns;
    qint64 firstAsked = std::numeric_limits<qint64>::max();
    qint64 lastAsked = 0;
    for (auto& program : programs) {
        ASSERT_TRUE(program->waitForFinished(60000));
        ASSERT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
        const QList<QByteArray> words = program->readAllStandardOutput().trimmed().split(' ');
        ASSERT_GE(words.size(), 3);
        const qint64 asked = words[1].toLongLong();
        firstAsked = std::min(firstAsked, asked);
        lastAsked = std::max(lastAsked, asked);
        if (words[0] == "checked") turns.push_back(words[2].toLongLong());
        else EXPECT_EQ(words[0], "refused");
    }
    // All asked within a few seconds: a program one after another would have had no more tries.
    ASSERT_LT(lastAsked - firstAsked, 5000) << "the programs started too slowly for the test";
    std::sort(turns.begin(), turns.end());
    ASSERT_EQ(turns.size(), kOneAfterAnother.size());
    // (The moments are taken a little after the count file was read: a few milliseconds apart.)
    for (std::size_t i = 1; i < turns.size(); ++i)
        EXPECT_GE(milliseconds(turns[i] - turns[i - 1]), kOneAfterAnother[i] - kOneAfterAnother[i - 1] - milliseconds(100))
            << i;

    // Their wrong passwords all count: the next one is the fifth.
    vq::setPasswordCheckerId(1);
    ASSERT_EQ(vq::awaitPasswordTurn(account).left(9), "Too many ") << "the queue is still taken";
    const std::size_t before = passwordWaits().size();
    vq::noteWrongPassword("here", account);
    ASSERT_EQ(passwordWaits().size(), before + 1);
    EXPECT_EQ(passwordWaits().back(), vq::waitAfterWrongPassword(5));
}

// A check that took its turn and never answered (its program was ended before) counts as a wrong
// password a minute after its turn; one that compared no password gives its turn back and counts
// as no try.
TEST(WrongPasswords, AnUnansweredCheckCountsAsWrongAndOneThatComparedNothingDoesNot)
{
    const QString account = vq::signOnAccount("SAMLTD", "CLERK");
    const QByteArray encoded = "SAMLTD%2FCLERK";
    struct Case {
        const char* what;
        QByteArray file;             // the count file before
        milliseconds nextWrongWait;  // the answer to the next wrong password
    };
    const qint64 t = now();
    const Case cases[] = {
        {"a check two minutes old, never answered", "2 " + QByteArray::number(t) + " " + QByteArray::number(t) + " 55\nP 55 " +
                                                        QByteArray::number(t - 120000) + " " + encoded + "\n",
         milliseconds(2000)},
        {"a check under way", "2 " + QByteArray::number(t) + " " + QByteArray::number(t) + " 55\nP 55 " +
                                  QByteArray::number(t - 100) + " " + encoded + "\n",
         milliseconds(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vq::forgetWrongPasswords();
        writeCountFile(c.file);
        vq::setPasswordCheckerId(2);
        const std::size_t before = passwordWaits().size();
        vq::noteWrongPassword("here", account);
        ASSERT_EQ(passwordWaits().size(), before + 1);
        EXPECT_EQ(passwordWaits().back(), c.nextWrongWait);
    }

    // A check that compared nothing: the next check waits for no turn, and its wrong password is
    // the first.
    vq::forgetWrongPasswords();
    writeCountFile("");
    ASSERT_EQ(Checker{3}.check(account), "");
    vq::notePasswordNotChecked(account);
    const std::size_t before = passwordWaits().size();
    ASSERT_EQ(Checker{4}.check(account), "");
    EXPECT_EQ(passwordWaits().size(), before) << "no turn to wait for";
    vq::noteWrongPassword("here", account);
    EXPECT_EQ(passwordWaits().back(), milliseconds(1000));
}

TEST(WrongPasswords, AnAcceptedPasswordClearsItsAccountAndGivesItsTurnBack)
{
    const QString clerk = vq::signOnAccount("SAMLTD", "CLERK");
    const QString setup = QStringLiteral("Company Setup: frmAdmin");
    vq::setPasswordCheckerId(7);
    for (int i = 0; i < 3; ++i) vq::noteWrongPassword("frmLogin", clerk);
    vq::noteWrongPassword("frmAdmin", setup);
    EXPECT_EQ(passwordWaits(), std::vector<milliseconds>({milliseconds(1000), milliseconds(2000), milliseconds(4000),
                                                           milliseconds(1000)}))
        << "each account's slips make its own waits grow";

    vq::notePasswordAccepted(clerk);
    vq::forgetWrongPasswords();  // a new program
    vq::setPasswordCheckerId(8);
    vq::noteWrongPassword("frmLogin", clerk);
    EXPECT_EQ(passwordWaits().back(), milliseconds(1000)) << "the count of the clerk started again";
    vq::noteWrongPassword("frmAdmin", setup);
    EXPECT_EQ(passwordWaits().back(), milliseconds(2000)) << "the other account's count stayed";
}

TEST(WrongPasswords, AFileDatedInTheFutureIsTakenAsWrittenNow)
{
    // The clock was set back a day after wrong passwords: as the file stands, the next check
    // would wait a day.
    const qint64 day = 24LL * 3600 * 1000;
    const qint64 written = now() + day;
    for (const QByteArray& text :
         {QByteArray("2 ") + QByteArray::number(written) + ' ' + QByteArray::number(written + 4000) + " 1\n5 " +
              QByteArray::number(written) + " SAMLTD%2FADMIN\n",
          // The older form of the file: wrong, last wrong, not before, set by.
          QByteArray("5 ") + QByteArray::number(written) + ' ' + QByteArray::number(written + 4000) + " 1\n"}) {
        SCOPED_TRACE(text.toStdString());
        vq::forgetWrongPasswords();
        writeCountFile(text);
        const std::size_t before = passwordWaits().size();
        EXPECT_EQ(Checker{2}.check(vq::signOnAccount("SAMLTD", "ADMIN")), "");
        ASSERT_EQ(passwordWaits().size(), before + 1);
        EXPECT_GT(passwordWaits().back(), milliseconds(3000));
        EXPECT_LE(passwordWaits().back(), milliseconds(4000)) << "the wait as it was when the file was written";
    }
}

// Two programs check a wrong password of an account at its longest wait at the same moment: the
// second waits for its turn, and its answer comes the longest wait after it asked, not that wait
// again after its turn (20 s in all before). The checks stay the longest wait apart.
TEST(WrongPasswords, NoCheckWaitsLongerThanTheLongestWaitInAll)
{
    const QString account = vq::signOnAccount("SAMLTD", "CLERK");
    writeCountFile("2 " + QByteArray::number(now()) + ' ' + QByteArray::number(now()) + " 0\n4 " +
                   QByteArray::number(now()) + " SAMLTD%2FCLERK\n");
    std::vector<milliseconds> inAll;
    for (const long long program : {1, 2}) {
        const std::size_t before = passwordWaits().size();
        ASSERT_EQ(Checker{program}.check(account), "");
        const milliseconds turn = passwordWaits().size() > before ? passwordWaits().back() : milliseconds(0);
        if (program == 2) {
            EXPECT_GE(turn, vq::kLongestPasswordWait - milliseconds(500)) << "the second check waits for its turn";
        }
        vq::noteWrongPassword("frmLogin", account);
        milliseconds sum(0);
        for (std::size_t i = before; i < passwordWaits().size(); ++i) sum += passwordWaits()[i];
        inAll.push_back(sum);
    }
    for (const milliseconds total : inAll) EXPECT_LE(total, vq::kLongestPasswordWait);
    EXPECT_EQ(inAll[0], vq::kLongestPasswordWait) << "the first is answered after the longest wait";
}

TEST(WrongPasswords, ALockHeldElsewhereIsSaidWithinTheLockWait)
{
    writeCountFile("");
    const int held = ::open(QFile::encodeName(countFile()).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    vq::setPasswordCountLockWait(milliseconds(100));
    const QString refused = vq::awaitPasswordTurn(vq::signOnAccount("SAMLTD", "ADMIN"));
    EXPECT_TRUE(refused.startsWith("The count of wrong passwords (" + countFile() +
                                   ") is locked by another program, and has been for 0.1 s: the password was not "
                                   "checked."))
        << refused.toStdString();
    ::close(held);
    EXPECT_EQ(vq::awaitPasswordTurn(vq::signOnAccount("SAMLTD", "ADMIN")), "") << "free again";
}

TEST(WrongPasswords, ALinkInTheCountFilesPlaceIsNotFollowed)
{
    const QString target = vq::machinePath(QStringLiteral("precious.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me\n");
    }
    ASSERT_TRUE(QFile::link(target, countFile()));
    vq::noteWrongPassword("frmLogin", vq::signOnAccount("SAMLTD", "ADMIN"));
    vq::awaitPasswordTurn(vq::signOnAccount("SAMLTD", "ADMIN"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me\n");
    EXPECT_EQ(passwordWaits(), std::vector<milliseconds>{milliseconds(1000)}) << "the process's own count";
}

}  // namespace
