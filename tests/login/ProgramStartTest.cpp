// The program itself, started as a user starts it: what is on its command line.

#include "platform/runtime/MachineFolder.h"
#include "support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(ProgramStart, ArgumentsOnTheCommandLineAreNotHandedToQt)
{
    // An unknown platform, style or other Qt option would end the program before its first
    // window; it starts as without them (its first window then waits for an answer).
    const QStringList arguments[] = {
        {"-platform", "bogus"},
        {"-style", "nosuchstyle", "-qwindowgeometry", "x"},
    };
    int round = 0;
    for (const QStringList& args : arguments) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const QString home = vq::test::machineHome() + QString("/machine%1").arg(++round);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEQUANT_HOME", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(vq::programFolder() + "/vequant", args);
        ASSERT_TRUE(program.waitForStarted(30000));
        // Start-up has run once the settings store is there.
        const QDeadlineTimer deadline(60000);
        while (!QFile::exists(home + "/registry.db") && program.state() == QProcess::Running && !deadline.hasExpired())
            QThread::msleep(20);
        program.waitForFinished(300);
        EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
        EXPECT_TRUE(QFile::exists(home + "/registry.db"));
        program.kill();
        program.waitForFinished(30000);
    }
}

}  // namespace
