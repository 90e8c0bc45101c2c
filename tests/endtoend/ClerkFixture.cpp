/*
 * Carries out the fixture's steps. SetUp builds a fresh demo site, registers the server libraries,
 * makes sign-on open the entry windows and installs one fake office printer. A test then calls
 * freshStart, which queues the wizard's answers before startProgram runs Main, and signOn, and
 * reaches the entry window through window54 or windowVQ. endRun deletes the windows the run left
 * and resets globals, program ending and the registry; TearDown calls it and then clears the
 * launcher and the printer provider. The ERP helpers read views through the test's own session,
 * apart from the program's.
 */
#include "endtoend/ClerkFixture.h"

#include "app/EntryWindows.h"
#include "core/startup/Start.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/FilterText.h"
#include "printing/frmPreview.h"
#include "printing/frmPrinter.h"
#include "support/LoginInput.h"
#include "support/ViewRecords.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <algorithm>

namespace vq::test {

void ClerkTest::SetUp()
{
    // Globals are reset before the site is built, so a session or AR version from the previous
    // test cannot carry over.
    core::resetGlobals();
    site.emplace(xapi::demo::DemoSite::create());
    installServerLibraries();
    app::openEntryWindowsOnSignOn();
    // The office printer is the only entry and also the default; tests that print to PDF check
    // that `printers.jobs` stays empty.
    printers.printers = {{QStringLiteral("Office"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Office")}};
    printers.defaultName = QStringLiteral("Office");
    report::setPrinterProvider(&printers);
}

void ClerkTest::TearDown()
{
    endRun();
    core::setLoginWindowLauncher(nullptr);
    report::setPrinterProvider(nullptr);
}

core::frmLogin& ClerkTest::startProgram()
{
    // As the program's main() does it.
    core::setLoginWindowLauncher([this] {
        login = new core::frmLogin;
        login->show();
    });
    core::Main();
    // Pending events run here, so the login window is shown and active before the test acts on it.
    settleWindows();
    EXPECT_TRUE(login);
    return *login;
}

void ClerkTest::willAddFirstCompany(const QString& company, bool allowSavedPasswords)
{
    // Both answers must be queued before Main runs: the "No Company" question comes first, then
    // the wizard, whose script runs when its modal opens.
    messageBoxes().answerNext(ui::Answer::Yes);
    ui::queueModalScript([company, allowSavedPasswords](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Vequant Company Setup");
        if (allowSavedPasswords) child<QCheckBox>(wizard, "chkAllowSave")->click();
        typeInto(wizard, "txtNewDB", company);
        typeInto(wizard, "txtNewDBPwd", "ADMIN");
        click(wizard, "twbNext");
        click(wizard, "twbExit");  // Finish
    });
}

core::frmLogin& ClerkTest::freshStart(const QString& company, bool allowSavedPasswords)
{
    willAddFirstCompany(company, allowSavedPasswords);
    core::frmLogin& window = startProgram();
    // The wizard must be the only modal of the start; index 0 means the new company heads the
    // login's list.
    EXPECT_EQ(ui::modalLog(), QStringList{"Vequant Company Setup"});
    EXPECT_EQ(window.cboDatabase->findText(company), 0);
    return window;
}

void ClerkTest::signOn(const QString& company, const QString& user, const QString& password, bool savePassword)
{
    ASSERT_TRUE(login);
    if (savePassword) {
        // The visibility check comes before the trigger, so the test fails when the clerk could
        // not reach File > Save Password.
        ASSERT_TRUE(login->mnuFilePassword->isVisible());
        login->mnuFilePassword->trigger();
    }
    test::signOn(*login, company, user, password);
}

entry54::frmVQ54& ClerkTest::window54()
{
    entry54::frmVQ54* w = entry54::frmVQ54::current();
    EXPECT_TRUE(w && w->isVisible());
    // Assigning a new widget deletes any earlier bystander; showing and activating it takes the
    // active state away from the entry window.
    bystander = std::make_unique<QWidget>();
    bystander->setObjectName(QStringLiteral("bystander"));
    bystander->show();
    bystander->activateWindow();
    settleWindows();
    return *w;
}

entry::frmVQ& ClerkTest::windowVQ()
{
    entry::frmVQ* w = entry::frmVQ::current();
    EXPECT_TRUE(w && w->isVisible());
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settleWindows();
    return *w;
}

void ClerkTest::endRun()
{
    bystander.reset();
    // QPointers turn null for windows already gone (a login closed by sign-on, a preview closed on
    // Exit), and deleting null does nothing; a window listed twice is deleted once.
    QList<QPointer<QWidget>> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (dynamic_cast<printing::frmPreview*>(top)) windows << top;
    windows << entry54::frmVQ54::current() << entry::frmVQ::current() << login.data();
    for (const QPointer<QWidget>& w : windows) delete w.data();
    settleWindows();
    // The session is closed only if one was opened.
    if (core::vqSession) core::vqSession->close();
    core::resetGlobals();
    ui::resetProgramEnding();
    report::setPrinterProvider(&printers);  // the current printer is the default again
    reg::closeRegistry();
}

void ClerkTest::pickPdfPrinter(const std::function<void()>& open)
{
    // The script is queued before `open` runs, so it is waiting when the printer dialog shows; a
    // failed ASSERT inside it returns only from the script.
    ui::queueModalScript([](QWidget& dialog) {
        auto& printer = dynamic_cast<printing::frmPrinter&>(dialog);
        const auto found = printer.lstNames->findItems(report::pdfPrinter().deviceName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        printer.lstNames->setCurrentItem(found.front());
        printer.twbOK->click();
    });
    open();
}

QStringList ClerkTest::pdfFiles()
{
    // entryInfoList returns the files in name order; the stable sort by modification time keeps
    // that order among files with the same time.
    QFileInfoList files = QDir(report::pdfOutputFolder()).entryInfoList({"*.pdf"}, QDir::Files, QDir::Name);
    std::stable_sort(files.begin(), files.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& f : files) paths << f.filePath();
    return paths;
}

namespace {

QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Waits up to 30 s; a tool that fails to start or times out yields whatever output it gave,
    // possibly empty, so the text checks fail instead of hanging.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QString ClerkTest::pdfText(const QString& path)
{
    // "-" sends the text to standard output; "-layout" keeps a line's columns together, so "SERV
    // 4200" can be found as one string.
    return toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString ClerkTest::pdfPageSize(const QString& path)
{
    for (const QString& line : toolOutput(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:"))) return line.mid(10).trimmed();
    return {};
}

QStringList ClerkTest::records(xapi::Session& session, const QString& viewId, const QString& filter, const QStringList& fields)
{
    return viewRecords(session, viewId, filter, fields);
}

ClerkTest::BatchTotals ClerkTest::batchTotals(xapi::Session& session, const QString& batch)
{
    auto v = session.openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
    v->browse(batchFilter(batch), true);
    // With no batch found, the failure is recorded and zero totals are returned, so the test goes
    // on and its comparisons fail too.
    if (!v->fetch()) {
        ADD_FAILURE() << "no batch " << batch.toStdString();
        return {};
    }
    // Field order matches BatchTotals: CNTENTER entries, AMTENTER total, CNTLASTITM last entry
    // number.
    return {v->get("CNTENTER").toInt(), v->get("AMTENTER").toDecimal(), v->get("CNTLASTITM").toInt()};
}

QString ClerkTest::batchNumber(xapi::Session& session, const QString& description)
{
    const QStringList found =
        records(session, QStringLiteral("AR0041"), xapi::FilterText::condition("BATCHDESC", "=", description), {"CNTBTCH"});
    EXPECT_EQ(found.size(), 1) << description.toStdString();
    // value(0) gives an empty string when nothing matched, after the count check has already
    // failed.
    return found.value(0);
}

QString ClerkTest::batchFilter(const QString& batch) { return xapi::FilterText::condition("CNTBTCH", "=", batch); }

QString ClerkTest::entryFilter(const QString& batch, const QString& entry)
{
    return xapi::FilterText::allOf(batchFilter(batch), xapi::FilterText::condition("CNTITEM", "=", entry));
}

std::string ClerkTest::shownBoxes()
{
    QStringList out;
    for (const auto& box : boxes()) out << box.title + ": " + box.text;
    return out.join("\n").toStdString();
}

}  // namespace vq::test
