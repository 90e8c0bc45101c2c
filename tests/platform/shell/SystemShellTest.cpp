/*
 * Runs the real SystemShell on Linux and watches its processes through /proc. The tests check that
 * a started program gets its arguments unsplit and that terminate ends it, even twice. They check
 * that the help viewer keeps running until its handle ends it, and that programs which are not
 * absolute paths to executables fail with FileNotFound. They also check that queryVersion reports
 * this system.
 */
#include "platform/runtime/VbError.h"
#include "platform/shell/HelperPrograms.h"
#include "platform/shell/SystemShell.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

using namespace vq::shell;

namespace {

// Whether the process still runs (a finished one may linger unreaped as a zombie).
bool running(const QString& pid)
{
    // A missing stat file means the process is gone. Example: in "123 (sleep) S ..." the last ')'
    // is at index 10, so index 12 holds the state 'S'.
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The last ')' is used because a command name may itself contain one.
    const auto state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

TEST(SystemShell, StartsAProgramWithItsArgumentsAndEndsIt)
{
    SystemShell shell;
    const QString pidFile = QDir(vq::test::machineHome()).filePath("pid of it");
    // The arguments arrive as they are: no command shell splits the blanks of the file name.
    auto process = shell.startProgram("/bin/sh", {"-c", "echo $$ > \"$0\"; exec sleep 30", pidFile});
    QString pid;
    // Polls for the pid file for up to about 2 s (200 × 10 ms).
    for (int i = 0; i < 200 && pid.isEmpty(); ++i) {
        QThread::msleep(10);
        QFile f(pidFile);
        if (f.open(QIODevice::ReadOnly)) pid = QString::fromLatin1(f.readAll()).trimmed();
    }
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_TRUE(running(pid));
    process->terminate();
    for (int i = 0; i < 200 && running(pid); ++i) QThread::msleep(10);
    EXPECT_FALSE(running(pid));
    process->terminate();  // a second end of an ended program is harmless
}

// The processes whose command line holds `text`.
QStringList processesWith(const QByteArray& text)
{
    QStringList found;
    // Non-numeric entries such as "self" fail the toInt() check; cmdline holds the arguments
    // separated by NULs, and the raw bytes are searched.
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text) && running(pid))
            found.append(pid);
    }
    return found;
}

TEST(SystemShell, TheHelpViewerRunsUntilShutdownEndsIt)
{
    SystemShell real;
    // Only the viewer's start goes through the real shell; the recording double is put back at
    // once for the rest of the run.
    vq::shell::setShell(&real);
    // A fresh UUID in the name lets processesWith find this viewer alone.
    const QString name = "Help " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto viewer = startHelpViewer(name + ".chm");
    vq::shell::setShell(&vq::test::shellCalls());

    const QByteArray file = QFile::encodeName(helpFilePath(name + ".chm"));
    QStringList pids;
    for (int i = 0; i < 200 && pids.isEmpty(); ++i) {
        QThread::msleep(10);
        pids = processesWith(file);
    }
    ASSERT_EQ(pids.size(), 1);
    // The pause gives a viewer that ends by itself time to do so before the check.
    QThread::msleep(100);
    EXPECT_TRUE(running(pids[0])) << "the viewer stays up on its own";
    viewer->terminate();
    for (int i = 0; i < 300 && running(pids[0]); ++i) QThread::msleep(10);
    EXPECT_FALSE(running(pids[0]));
}

TEST(SystemShell, RefusesProgramsThatAreNotAbsolutePathsToExecutables)
{
    SystemShell shell;
    // A bare name, a relative path, a missing file and an existing file that is not executable.
    for (const char* program : {"sh", "bin/sh", "/no/such/program", "/etc/hostname"}) {
        try {
            shell.startProgram(QString::fromLatin1(program), {});
            ADD_FAILURE() << program << " started";
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.number(), vq::err::FileNotFound) << program;
        }
    }
}

TEST(SystemShell, ReportsThisSystemHonestly)
{
    SystemShell shell;
    OsVersionInfo info;
    // Size is set before the call and must come back unchanged.
    info.size = 148;
    ASSERT_TRUE(shell.queryVersion(info));
    EXPECT_EQ(info.platformId, platform::Linux);
    EXPECT_GT(info.majorVersion, 0u);
    EXPECT_EQ(info.size, 148u);
}

}  // namespace
