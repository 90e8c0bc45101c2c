#include "platform/runtime/WrongPasswords.h"

#include "platform/runtime/MachineFolder.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace vq {

namespace {

using std::chrono::milliseconds;

constexpr qint64 kWindowMs = std::chrono::duration_cast<milliseconds>(kWrongPasswordWindow).count();
// A check that took its turn this long ago and was never answered (its program ended on the
// way, or was ended) counts as a wrong password.
constexpr qint64 kUnansweredMs = 60 * 1000;

struct Count {
    QHash<QString, int> byPrompt;
    QHash<QString, int> byAccount;  // the process's own, when the machine's cannot be kept
    PasswordWait wait;
    milliseconds lockWait{3000};
    long long checkerId = 0;
    qint64 reservedUntil = 0;  // the turn this process took last (the moment after its check)
    milliseconds turnWaited{0};  // what the check under way waited for its turn
    qint64 turnAskedMs = 0;      // when it last asked for one
};

Count& count()
{
    static Count c;
    return c;
}

long long me() { return count().checkerId != 0 ? count().checkerId : static_cast<long long>(::getpid()); }

void spend(milliseconds wait, const PasswordWaitNotice& announce)
{
    if (wait <= milliseconds(0)) return;
    if (announce) announce(wait);
    if (count().wait) count().wait(wait);
    else std::this_thread::sleep_for(wait);
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

struct AccountCount {
    QString account;
    int wrong = 0;
    qint64 lastWrongMs = 0;
};

// A check that took its turn and has not been answered yet.
struct PendingCheck {
    long long checker = 0;
    qint64 turnMs = 0;
    QString account;
};

// What the machine's file keeps: when it was written, the moment before which no other check is
// answered and the checker that set it, the wrong passwords of each account, and the checks
// under way.
struct MachineCount {
    qint64 notBeforeMs = 0;
    long long setBy = 0;
    QList<AccountCount> accounts;
    QList<PendingCheck> pending;

    // The checks of `account` under way, but the one of `checker`.
    int pendingOf(const QString& account, long long checker) const
    {
        return int(std::count_if(pending.begin(), pending.end(), [&](const PendingCheck& p) {
            return p.account == account && p.checker != checker;
        }));
    }
    // The check of `account` by `checker` is under way since `turnMs` (one per checker and account).
    void setPending(long long checker, const QString& account, qint64 turnMs)
    {
        dropPending(checker, account);
        pending.append(PendingCheck{checker, turnMs, account});
    }
    // Whether the check was under way.
    bool dropPending(long long checker, const QString& account)
    {
        const auto before = pending.size();
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [&](const PendingCheck& p) { return p.checker == checker && p.account == account; }),
                      pending.end());
        return pending.size() != before;
    }

    AccountCount& of(const QString& account)
    {
        for (AccountCount& a : accounts)
            if (a.account == account) return a;
        accounts.append(AccountCount{account, 0, 0});
        return accounts.last();
    }
    int wrongOf(const QString& account) const
    {
        for (const AccountCount& a : accounts)
            if (a.account == account) return a.wrong;
        return 0;
    }
};

// Reads the file's text. Its first line: "2 WRITTEN NOTBEFORE SETBY"; then one line per account:
// "WRONG LASTWRONG ACCOUNT" (the account percent-encoded), and one per check under way:
// "P CHECKER TURN ACCOUNT" (a line an older program passes over). An older file holds one line
// "WRONG LASTWRONG NOTBEFORE SETBY", for no account in particular.
MachineCount parse(const QByteArray& text, qint64 now)
{
    MachineCount c;
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> head = lines.value(0).simplified().split(' ');
    qint64 written = 0;
    bool ok = true;
    const auto number = [&ok](const QByteArray& field) {
        bool good = false;
        const qint64 n = field.toLongLong(&good);
        ok = ok && good;
        return n;
    };
    if (head.size() == 4 && head[0] == "2") {
        written = number(head[1]);
        c.notBeforeMs = number(head[2]);
        c.setBy = number(head[3]);
        for (int i = 1; i < lines.size() && ok; ++i) {
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() == 4 && fields[0] == "P") {
                c.pending.append(PendingCheck{number(fields[1]), number(fields[2]), QUrl::fromPercentEncoding(fields[3])});
                continue;
            }
            if (fields.size() != 3) continue;
            const int wrong = int(std::clamp<qint64>(number(fields[0]), 0, 1000000));
            c.accounts.append(AccountCount{QUrl::fromPercentEncoding(fields[2]), wrong, number(fields[1])});
        }
    } else if (head.size() == 4) {
        const int wrong = int(std::clamp<qint64>(number(head[0]), 0, 1000000));
        const qint64 last = number(head[1]);
        c.notBeforeMs = number(head[2]);
        c.setBy = number(head[3]);
        c.accounts.append(AccountCount{QString(), wrong, last});
        written = std::max(last, c.notBeforeMs - kLongestPasswordWait.count());
    } else {
        return {};
    }
    if (!ok) return {};
    // Dated in the future (the clock was set back since): taken as written now, every moment
    // in it moved back with it.
    if (written > now) {
        const qint64 shift = written - now;
        c.notBeforeMs -= shift;
        for (AccountCount& a : c.accounts) a.lastWrongMs -= shift;
        for (PendingCheck& p : c.pending) p.turnMs = std::min(p.turnMs - shift, now);
    }
    // A check never answered counts as a wrong password of its account, made at its turn: ending
    // a program before it answers guesses no faster.
    for (const PendingCheck& p : c.pending) {
        if (now - p.turnMs <= kUnansweredMs) continue;
        AccountCount& a = c.of(p.account);
        ++a.wrong;
        a.lastWrongMs = std::max(a.lastWrongMs, p.turnMs);
    }
    c.pending.erase(std::remove_if(c.pending.begin(), c.pending.end(),
                                   [now](const PendingCheck& p) { return now - p.turnMs > kUnansweredMs; }),
                    c.pending.end());
    // Wrong passwords older than the window are forgotten.
    c.accounts.erase(std::remove_if(c.accounts.begin(), c.accounts.end(),
                                    [now](const AccountCount& a) {
                                        return a.wrong <= 0 || now - a.lastWrongMs > kWindowMs;
                                    }),
                     c.accounts.end());
    return c;
}

QByteArray format(const MachineCount& c, qint64 now)
{
    QByteArray text = "2 " + QByteArray::number(now) + ' ' + QByteArray::number(c.notBeforeMs) + ' ' +
                      QByteArray::number(c.setBy) + '\n';
    for (const AccountCount& a : c.accounts)
        text += QByteArray::number(a.wrong) + ' ' + QByteArray::number(a.lastWrongMs) + ' ' +
                QUrl::toPercentEncoding(a.account) + '\n';
    for (const PendingCheck& p : c.pending)
        text += "P " + QByteArray::number(p.checker) + ' ' + QByteArray::number(p.turnMs) + ' ' +
                QUrl::toPercentEncoding(p.account) + '\n';
    return text;
}

// The machine's count, locked while this lives. usable() is false when the file cannot be used;
// locked() is false when another program held its lock for longer than the lock wait.
class LockedCount {
public:
    LockedCount()
    {
        const QByteArray path = QFile::encodeName(machinePath(QStringLiteral("wrong-passwords")));
        // A symbolic link in the file's place is not followed: the count is then the process's.
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return;
        const qint64 giveUp = nowMs() + count().lockWait.count();
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || nowMs() >= giveUp) {
                heldElsewhere_ = errno == EWOULDBLOCK;
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        now_ = nowMs();
        QByteArray text(4096, '\0');
        const ssize_t n = ::pread(fd_, text.data(), size_t(text.size()), 0);
        if (n > 0) {
            text.truncate(int(n));
            stored = parse(text, now_);
        }
    }
    ~LockedCount()
    {
        if (fd_ < 0) return;
        if (changed) {
            const QByteArray text = format(stored, now_);
            if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, text.constData(), size_t(text.size()), 0) == text.size())
                ::fsync(fd_);
        }
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    LockedCount(const LockedCount&) = delete;
    LockedCount& operator=(const LockedCount&) = delete;

    bool usable() const { return fd_ >= 0; }
    bool heldElsewhere() const { return heldElsewhere_; }
    qint64 now() const { return now_; }
    MachineCount stored;
    bool changed = false;

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    qint64 now_ = nowMs();
};

QString heldText()
{
    return QStringLiteral("The count of wrong passwords (%1) is locked by another program, and has been for %2 s: "
                          "the password was not checked. Try again in a moment.")
        .arg(machinePath(QStringLiteral("wrong-passwords")))
        .arg(double(count().lockWait.count()) / 1000.0);
}

}  // namespace

QString signOnAccount(const QString& company, const QString& user)
{
    return company.trimmed().toUpper() + u'/' + user.trimmed().toUpper();
}

milliseconds waitAfterWrongPassword(int n)
{
    const int doublings = std::clamp(n - 1, 0, 4);
    return std::min(milliseconds(1000 << doublings), kLongestPasswordWait);
}

QString turnWaitText(milliseconds wait)
{
    return QStringLiteral("Wrong passwords were typed here lately: the password is checked in %1 s.")
        .arg((wait.count() + 999) / 1000);
}

QString wrongPasswordWaitText(milliseconds wait)
{
    return QStringLiteral("Wrong password: the answer comes in %1 s.").arg((wait.count() + 999) / 1000);
}

QString awaitPasswordTurn(const QString& account, const PasswordWaitNotice& announce)
{
    milliseconds wait(0);
    // A check that asks again (the setup's gate asks the ERP after its own comparison) adds to
    // what it waited; one that asked long ago was left without an answer.
    const qint64 asked = nowMs();
    if (asked - count().turnAskedMs > 2 * kLongestPasswordWait.count()) count().turnWaited = milliseconds(0);
    count().turnAskedMs = asked;
    {
        LockedCount machine;
        if (!machine.usable()) return machine.heldElsewhere() ? heldText() : QString();
        MachineCount& c = machine.stored;
        const qint64 now = machine.now();
        // A password with no wrong tries and no other check under way is never refused, whatever
        // other accounts' guesses wait for: its turn is at most the longest wait away, and that
        // turn is taken from nobody (the turns reserved stay as they are).
        // (An older file's count is of no account in particular: it may be this one's.)
        const bool fresh = c.wrongOf(account) == 0 && c.wrongOf(QString()) == 0 && c.pendingOf(account, me()) == 0;
        // A turn this process took was waited for where it was taken.
        qint64 turn = c.setBy == me() ? now : std::max(now, c.notBeforeMs);
        if (fresh) turn = std::min(turn, now + kLongestPasswordWait.count());
        if (turn - now > kLongestPasswordWait.count()) {
            const qint64 seconds = (turn - now - kLongestPasswordWait.count() + 999) / 1000;
            return QStringLiteral("Too many passwords are being checked on this machine at once: the password was not "
                                  "checked. Try again in %1 s.")
                .arg(seconds);
        }
        wait = milliseconds(turn - now);
        count().turnWaited += wait;
        // Each check under way may be another wrong password: the next check waits as after it,
        // so that checks started together are spaced by the growing wait, as one after another.
        const int tries = c.wrongOf(account) + c.pendingOf(account, me()) + 1;
        const qint64 until = turn + waitAfterWrongPassword(tries).count();
        c.setPending(me(), account, turn);
        if (!fresh || until > c.notBeforeMs) {
            c.notBeforeMs = std::max(c.notBeforeMs, until);
            c.setBy = me();
            count().reservedUntil = c.notBeforeMs;
        } else {
            count().reservedUntil = 0;  // a first check before the others' turns reserved none
        }
        machine.changed = true;
    }
    spend(wait, announce);
    return {};
}

int noteWrongPassword(const QString& prompt, const QString& account, const PasswordWaitNotice& announce)
{
    Count& local = count();
    int wrong = ++local.byAccount[account];
    {
        LockedCount machine;
        if (machine.usable()) {
            MachineCount& c = machine.stored;
            c.dropPending(me(), account);
            AccountCount& a = c.of(account);
            wrong = ++a.wrong;
            a.lastWrongMs = machine.now();
            c.notBeforeMs = std::max(c.notBeforeMs, a.lastWrongMs + waitAfterWrongPassword(wrong).count());
            c.setBy = me();
            machine.changed = true;
        }
    }
    // The wait already spent for this check's turn is part of the answer's wait.
    const milliseconds waited = std::exchange(local.turnWaited, milliseconds(0));
    spend(waitAfterWrongPassword(wrong) - waited, announce);
    return ++local.byPrompt[prompt];
}

namespace {

// The check of `account` under way in this process has ended without a wrong password: the
// account's count is cleared when its password was accepted, and the turn is given back.
void endCheck(const QString& account, bool accepted)
{
    Count& local = count();
    if (accepted) local.byAccount.remove(account);
    local.turnWaited = milliseconds(0);
    LockedCount machine;
    if (!machine.usable()) return;
    MachineCount& c = machine.stored;
    machine.changed = c.dropPending(me(), account);
    if (accepted) {
        const auto before = c.accounts.size();
        c.accounts.erase(std::remove_if(c.accounts.begin(), c.accounts.end(),
                                        [&account](const AccountCount& a) { return a.account == account; }),
                         c.accounts.end());
        machine.changed = machine.changed || c.accounts.size() != before;
    }
    // The turn this process took, when no check took one after it, is given back.
    if (c.setBy == me() && c.notBeforeMs == local.reservedUntil && c.notBeforeMs > machine.now()) {
        c.notBeforeMs = machine.now();
        machine.changed = true;
    }
}

}  // namespace

void notePasswordAccepted(const QString& account) { endCheck(account, true); }

void notePasswordNotChecked(const QString& account) { endCheck(account, false); }

void setPasswordWait(PasswordWait wait) { count().wait = std::move(wait); }

void forgetWrongPasswords()
{
    count().byAccount.clear();
    count().byPrompt.clear();
    count().reservedUntil = 0;
    count().turnWaited = milliseconds(0);
    count().turnAskedMs = 0;
    count().checkerId = 0;
    count().lockWait = milliseconds(3000);
}

void setPasswordCountLockWait(milliseconds wait) { count().lockWait = wait; }

void setPasswordCheckerId(long long id) { count().checkerId = id; }

}  // namespace vq
