#include "platform/shell/SystemShell.h"

#include "platform/runtime/VbError.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/types.h>
#include <sys/utsname.h>

namespace vq::shell {

namespace {

// The start time of a process (in clock ticks since boot), which tells a process apart from a
// later one that got the same number; empty when the process is gone.
QByteArray startTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // The command name in brackets may hold blanks; the fields after it are plain.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return {};
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Field 22 of the line is the start time; fields here start at field 3.
    return fields.size() > 19 ? fields[19] : QByteArray();
}

class DetachedProcess final : public StartedProcess {
public:
    DetachedProcess(qint64 pid, QByteArray startTime) : pid_(pid), startTime_(std::move(startTime)) {}
    void terminate() override
    {
        // Only the very process that was started, not one that took over its number.
        if (pid_ > 0 && !startTime_.isEmpty() && startTimeOf(pid_) == startTime_)
            ::kill(static_cast<pid_t>(pid_), SIGTERM);
    }

private:
    qint64 pid_;
    QByteArray startTime_;
};

}  // namespace

std::shared_ptr<StartedProcess> SystemShell::startProgram(const QString& program, const QStringList& arguments)
{
    const QFileInfo file(program);
    qint64 pid = 0;
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable() ||
        !QProcess::startDetached(program, arguments, QString(), &pid))
        throw VbError::standard(err::FileNotFound, program);
    return std::make_shared<DetachedProcess>(pid, startTimeOf(pid));
}

bool SystemShell::openAddress(const QUrl& address) { return QDesktopServices::openUrl(address); }

bool SystemShell::queryVersion(OsVersionInfo& info)
{
    utsname name{};
    if (::uname(&name) != 0) return false;
    const QStringList parts = QString::fromLocal8Bit(name.release).split(u'.');
    auto number = [&](int i) { return i < parts.size() ? parts[i].toUInt() : 0u; };
    info.platformId = platform::Linux;
    info.majorVersion = number(0);
    info.minorVersion = number(1);
    // The third part may carry a suffix ("0-18-amd64"): its leading digits.
    info.buildNumber = parts.size() > 2 ? parts[2].section(u'-', 0, 0).toUInt() : 0u;
    info.servicePack = QString::fromLocal8Bit(name.sysname);
    return true;
}

bool SystemShell::initCommonControls(const CommonControlsInit&)
{
    // Every control class of the toolkit is ready once the application object exists.
    return true;
}

}  // namespace vq::shell
