// The print tool's password counts with the wrong passwords of the whole machine folder: a wrong
// one typed to the tool makes every prompt's next wrong one wait longer, and while wrong
// passwords are counted the tool checks only at its turn, so that starting many copies guesses no
// faster than one.

#include "platform/runtime/WrongPasswords.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

struct ToolRun {
    int exitCode = -1;
    QString errors;
};

// The tool, for entry 1 of the demo's open batch, with `password` on its input.
ToolRun printWith(const QString& password)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/vq_print_receipt",
               {"--company", "SAMLTD", "--batch", "3", "--entry", "1", "--style", "3P", "--pdf",
                vq::test::machineHome() + "/receipt.pdf"});
    tool.write((password + "\n").toUtf8());
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

TEST(PrintToolPasswords, AWrongPasswordCountsForTheWholeMachineAndChecksTakeTurns)
{
    vq::xapi::demo::DemoSite::create();
    const ToolRun wrong = printWith("WRONG");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.errors.contains("vq_print_receipt: cannot sign on to SAMLTD as ADMIN: Invalid sign-on "
                                      "information."))
        << wrong.errors.toStdString();

    // This program's next wrong password is the machine's second, answered after the second wait.
    const QString account = vq::signOnAccount("SAMLTD", "ADMIN");
    vq::noteWrongPassword("here", account);
    EXPECT_EQ(vq::test::passwordWaits(), std::vector<milliseconds>{milliseconds(2000)});
    for (int i = 0; i < 3; ++i) vq::noteWrongPassword("here", account);  // five on the machine now

    // A new copy of the tool, with the right password, waits for its turn before it checks.
    const ToolRun right = printWith("ADMIN");
    EXPECT_EQ(right.exitCode, 0) << right.errors.toStdString();
    EXPECT_TRUE(right.errors.contains("vq_print_receipt: wrong passwords were typed on this machine lately: the "
                                      "password is checked in "))
        << right.errors.toStdString();
}

}  // namespace
