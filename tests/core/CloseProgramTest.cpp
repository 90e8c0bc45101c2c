#include "FakeSession.h"
#include "core/Globals.h"
#include "core/shutdown/CloseProgram.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ProgramExit.h"

#include "support/TestEnvironment.h"

#include <QCloseEvent>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace vq::core;

namespace {

QStringList g_log;

class LoggedProcess final : public vq::shell::StartedProcess {
public:
    LoggedProcess(QString name, bool fail = false) : name_(std::move(name)), fail_(fail) {}
    void terminate() override
    {
        g_log << "terminate " + name_;
        if (fail_) throw vq::VbError(70, "Permission denied");
    }

private:
    QString name_;
    bool fail_;
};

// A window that logs its closing; it may also try to end the program from its own closing, as
// the login and entry windows do.
class LoggedWindow final : public QWidget {
public:
    explicit LoggedWindow(const QString& name, bool closesProgram = false) : closesProgram_(closesProgram)
    {
        setObjectName(name);
        show();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        g_log << "close " + objectName();
        if (closesProgram_) Close_Program(this);
        event->accept();
    }

private:
    bool closesProgram_;
};

class CloseProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        g_log.clear();
        vq::ui::setExitHook([](int code) { g_log << QString("exit %1").arg(code); });
    }
    void TearDown() override { resetGlobals(); }

    // A finder object whose release is logged (the core knows the finder's class only by name).
    static std::shared_ptr<vq::finder::ProgramFinder> loggedFinder()
    {
        auto owner = std::shared_ptr<int>(new int(0), [](int* p) {
            g_log << "release finder";
            delete p;
        });
        return {owner, reinterpret_cast<vq::finder::ProgramFinder*>(owner.get())};
    }
};

TEST_F(CloseProgramTest, EndsHelpersFinderSessionAndWindowsInOrder)
{
    auto firstViewer = std::make_shared<LoggedProcess>("first viewer");
    g_objHelpViewer = firstViewer;
    g_objHelpViewer = std::make_shared<LoggedProcess>("viewer");  // started again: the last one counts
    g_objCalculator = std::make_shared<LoggedProcess>("calculator");
    g_objFinder = loggedFinder();
    auto session = std::make_shared<vq::test::FakeSession>();
    session->onClose = [] { g_log << "close session"; };
    vqSession = session;

    LoggedWindow entry("frmVQ54", true);
    LoggedWindow about("frmAbout");
    LoggedWindow otherEntry("frmVQ54");

    // Closing the entry window runs its own closing, which ends the program from there.
    entry.close();

    const QStringList expected = {"close frmVQ54",     "terminate viewer", "terminate calculator",
                                  "release finder",    "close session",    "close frmAbout",
                                  "exit 0"};
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(vqSession);
    EXPECT_FALSE(g_objFinder);
    EXPECT_TRUE(g_objHelpViewer && g_objCalculator);  // ended, but still referenced
    EXPECT_EQ(entry.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(otherEntry.isVisible());  // named like the calling window: left alone
    EXPECT_FALSE(about.isVisible());
}

TEST_F(CloseProgramTest, GoesOnPastFailuresAndMissingObjects)
{
    g_objCalculator = std::make_shared<LoggedProcess>("calculator", true);
    auto session = std::make_shared<vq::test::FakeSession>();
    session->failClose = true;
    vqSession = session;
    LoggedWindow login("frmLogin");
    LoggedWindow about("frmAbout", true);  // tries to end the program again while closing

    Close_Program(&login);

    const QStringList expected = {"terminate calculator", "close frmAbout", "exit 0"};
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(vqSession);
    EXPECT_TRUE(login.isVisible());

    // From the login before any session was opened, and with no window at all.
    g_log.clear();
    g_objCalculator.reset();
    Close_Program(nullptr);
    EXPECT_EQ(g_log, (QStringList{"close frmLogin", "exit 0"}));
}

// Signing off, the session found receipts it had said were saved perhaps missing from the
// company's file: the program names them before it ends; a session with nothing missing ends
// without a word.
TEST_F(CloseProgramTest, NamesTheSessionsReceiptsThatMayBeMissing)
{
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        vq::test::messageBoxes().clear();
        auto session = std::make_shared<vq::test::FakeSession>();
        if (missing) {
            session->missing = {"receipt RC6 (entry 6 of batch 3)", "receipt RC7 (entry 7 of batch 3)"};
            session->why = "file /site/company-1.db: it holds the database of company SAMINC (file number 2)";
        }
        vqSession = session;
        Close_Program(nullptr);
        if (!missing) {
            EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
            continue;
        }
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        const auto& box = vq::test::messageBoxes().last();
        EXPECT_EQ(box.title, "Receipts May Be Missing");
        EXPECT_TRUE(box.text.contains("The database of company SAMLTD was changed while you were signed on (file "
                                      "/site/company-1.db: it holds the database of company SAMINC (file number 2))."))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("receipt RC6 (entry 6 of batch 3); receipt RC7 (entry 7 of batch 3)"))
            << box.text.toStdString();
    }
}

}  // namespace
