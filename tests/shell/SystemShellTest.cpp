#include "platform/runtime/VbError.h"
#include "platform/shell/SystemShell.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace vq::shell;

namespace {

// Whether the process still runs (a finished one may linger unreaped as a zombie).
bool running(const QString& pid)
{
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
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

TEST(SystemShell, RefusesProgramsThatAreNotAbsolutePathsToExecutables)
{
    SystemShell shell;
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
    info.size = 148;
    ASSERT_TRUE(shell.queryVersion(info));
    EXPECT_EQ(info.platformId, platform::Linux);
    EXPECT_GT(info.majorVersion, 0u);
    EXPECT_EQ(info.size, 148u);
}

}  // namespace
