#include "platform/runtime/WrongPasswords.h"

#include "platform/runtime/MachineFolder.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace vq {

namespace {

using std::chrono::milliseconds;

struct Count {
    QHash<QString, int> byPrompt;
    int total = 0;  // the process's own, when the machine's cannot be kept
    PasswordWait wait;
};

Count& count()
{
    static Count c;
    return c;
}

void spend(milliseconds wait)
{
    if (wait <= milliseconds(0)) return;
    if (count().wait) count().wait(wait);
    else std::this_thread::sleep_for(wait);
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// What the machine's file keeps: the wrong passwords counted, when the last was typed, the
// moment before which no check is answered, and the process that set that moment (its own
// prompts wait for it where they set it).
struct MachineCount {
    int wrong = 0;
    qint64 lastWrongMs = 0;
    qint64 notBeforeMs = 0;
    qint64 setBy = 0;
};

// The machine's count, locked while this lives; usable() is false when the file cannot be used.
class LockedCount {
public:
    LockedCount()
    {
        const QByteArray path = QFile::encodeName(machinePath(QStringLiteral("wrong-passwords")));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) return;
        char text[128] = {};
        const ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
        long long wrong = 0, last = 0, notBefore = 0, setBy = 0;
        if (n > 0 && std::sscanf(text, "%lld %lld %lld %lld", &wrong, &last, &notBefore, &setBy) == 4) {
            count = {int(std::clamp(wrong, 0LL, 1000000LL)), last, notBefore, setBy};
        }
        // Wrong passwords older than the window are forgotten.
        if (nowMs() - count.lastWrongMs > std::chrono::duration_cast<milliseconds>(kWrongPasswordWindow).count())
            count = {};
    }
    ~LockedCount()
    {
        if (fd_ < 0) return;
        const QByteArray text = QByteArray::number(count.wrong) + ' ' + QByteArray::number(count.lastWrongMs) + ' ' +
                                QByteArray::number(count.notBeforeMs) + ' ' + QByteArray::number(count.setBy) + '\n';
        if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, text.constData(), size_t(text.size()), 0) == text.size())
            ::fsync(fd_);
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    LockedCount(const LockedCount&) = delete;
    LockedCount& operator=(const LockedCount&) = delete;

    bool usable() const { return fd_ >= 0; }
    MachineCount count;

private:
    int fd_ = -1;
};

}  // namespace

milliseconds waitAfterWrongPassword(int n)
{
    const int doublings = std::clamp(n - 1, 0, 4);
    return std::min(milliseconds(1000 << doublings), milliseconds(10000));
}

void awaitPasswordTurn(const std::function<void(milliseconds)>& announce)
{
    milliseconds wait(0);
    {
        LockedCount machine;
        if (!machine.usable() || machine.count.wrong == 0) return;
        MachineCount& c = machine.count;
        const qint64 now = nowMs();
        // A moment this process set was waited for where it was set.
        const qint64 turn = c.setBy == ::getpid() ? now : std::max(now, c.notBeforeMs);
        wait = milliseconds(turn - now);
        c.notBeforeMs = std::max(c.notBeforeMs, turn + waitAfterWrongPassword(c.wrong).count());
        c.setBy = ::getpid();
    }
    if (wait > milliseconds(0) && announce) announce(wait);
    spend(wait);
}

int noteWrongPassword(const QString& prompt)
{
    Count& local = count();
    int wrong = ++local.total;
    {
        LockedCount machine;
        if (machine.usable()) {
            MachineCount& c = machine.count;
            wrong = ++c.wrong;
            c.lastWrongMs = nowMs();
            c.notBeforeMs = std::max(c.notBeforeMs, c.lastWrongMs + waitAfterWrongPassword(wrong).count());
            c.setBy = ::getpid();
        }
    }
    spend(waitAfterWrongPassword(wrong));
    return ++local.byPrompt[prompt];
}

void setPasswordWait(PasswordWait wait) { count().wait = std::move(wait); }

void forgetWrongPasswords()
{
    count().total = 0;
    count().byPrompt.clear();
}

}  // namespace vq
