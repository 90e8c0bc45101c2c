/*
 * Builds the entry window fixture. SetUp fixes the clock, clears the program's globals, creates a
 * demo site and installs fake printers. Tests then call signOn and openWindow, in that order. The
 * helpers type into the window's boxes and leave them by clicking, as the clerk does. They read
 * the ERP back through `reader`, a second session that is null until signOn. They also script the
 * program finder before the modal it answers opens, and read or write company slot 1's BatchInfo
 * settings. TearDown deletes the window before it closes the sessions, removes the printer
 * provider and clears the globals.
 */
#include "EntryFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "finder/program/ProgramFinderDialog.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Modal.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/site/Site.h"
#include "support/TestEnvironment.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace vq::test {

void EntryWindowTest::SetUp()
{
    // The clock is fixed before anything reads it, so any date taken from the clock is the same on
    // every run.
    clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    // Globals left by an earlier test are cleared before the new site and session are set.
    core::resetGlobals();
    site.emplace(xapi::demo::DemoSite::create());
    installServerLibraries();  // the lookup library's finders
    // One printer, which is also the default, so code that asks for the default printer finds one.
    printers.printers = {{QStringLiteral("Office"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Office")}};
    printers.defaultName = QStringLiteral("Office");
    report::setPrinterProvider(&printers);
}

void EntryWindowTest::TearDown()
{
    // `window` is a QPointer, so if the window is already gone `data()` is null and the delete
    // does nothing; settle then lets events queued by the deletion run before the session closes.
    delete window.data();
    settle();
    // The session is null when the test never signed on.
    if (core::vqSession) core::vqSession->close();
    reader.reset();
    report::setPrinterProvider(nullptr);
    core::resetGlobals();
}

void EntryWindowTest::signOn(const QString& companyId, const std::optional<QString>& arVersion)
{
    company = companyId;
    // The site's stored AR version is changed before the session opens, so the application list
    // read below already reports it; with no `arVersion` the company keeps its own.
    if (arVersion) xapi::site::Site(site->folder()).setApplicationVersion(companyId, QStringLiteral("AR"), *arVersion);
    // Two sessions of one company: the program's global one, and `reader`, through which the
    // helpers check what was stored.
    core::vqSession = site->open(companyId);
    reader = site->open(companyId);
    core::g_strUserID = QStringLiteral("ADMIN");
    // The AR application's trimmed version becomes the global AR version; with no AR application
    // the global keeps what resetGlobals left.
    for (const xapi::Application& a : core::vqSession->applications())
        if (a.programId == QLatin1String("AR")) core::g_strARVersion = a.version.trimmed();
}

entry::frmVQ& EntryWindowTest::openWindow()
{
    // The window is a single instance; slot "1" is set before show so loading uses company slot 1.
    window = &entry::frmVQ::instance();
    window->m_strDB = QStringLiteral("1");
    window->show();
    window->activateWindow();
    // A window that never becomes active fails the test but is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
    return *window;
}

void EntryWindowTest::settle()
{
    // Several passes, so events posted while an earlier pass runs are handled too; nothing waits
    // for timers.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The view's first two characters are passed as the second argument, so "AR0041" gives "AR".
std::shared_ptr<xapi::View> EntryWindowTest::view(const QString& id) { return reader->openView(id, id.left(2)); }

QString EntryWindowTest::demoBatch(const QString& description)
{
    auto b = view(QStringLiteral("AR0041"));
    b->browse(QStringLiteral("BATCHDESC = \"%1\"").arg(description), true);
    // An empty string when no batch has that description.
    return b->fetch() ? b->get(QStringLiteral("CNTBTCH")).toString() : QString();
}

std::shared_ptr<xapi::View> EntryWindowTest::storedEntry(const QString& batch, const QString& entry)
{
    auto e = view(QStringLiteral("AR0042"));
    e->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = %2").arg(batch, entry), true);
    // The view is returned positioned on the found row, or null when none matches.
    return e->fetch() ? e : nullptr;
}

QString EntryWindowTest::batchField(const QString& batch, const QString& field)
{
    auto b = view(QStringLiteral("AR0041"));
    b->browse(QStringLiteral("CNTBTCH = %1").arg(batch), true);
    // A missing batch yields "<no batch>", so it fails a comparison instead of reading as an empty
    // field.
    return b->fetch() ? b->get(field).toString().trimmed() : QStringLiteral("<no batch>");
}

void EntryWindowTest::typeInto(QLineEdit* box, const QString& text) { retype(box, text); }

void EntryWindowTest::leaveTo(QWidget* next) { clickThrough(*window, next); }

void EntryWindowTest::enter(QLineEdit* box, const QString& text, QWidget* next)
{
    typeInto(box, text);
    leaveTo(next);
}

// Leaving the batch box for the description box runs the batch box's Validate, which makes the
// batch current.
void EntryWindowTest::selectBatch(const QString& batch) { enter(ui().txtBatch, batch, ui().txtBaDesc); }

void EntryWindowTest::newEntry(int type, const QString& customerOrPayer, const QString& amount)
{
    w().twbEnNew_Click();
    // A Receipt keeps the type the new entry starts with, so no type is selected for it.
    if (type != entry::frmVQ::Receipt) w().Select_TransType(type);
    // A miscellaneous receipt names a payer; every other type takes a customer number.
    if (type == entry::frmVQ::MiscReceipt) enter(ui().txtPayer, customerOrPayer, ui().kqeAmount);
    else enter(ui().txtCustomer, customerOrPayer, ui().kqeAmount);
    enter(ui().kqeAmount, amount, ui().txtReceiptNum);
}

void EntryWindowTest::doubleClickCell(int row, int col)
{
    controls::FlexGridModel& grid = ui().msfgVQ->grid();
    // The cell is clicked first so it is current before the double-click, as with the mouse.
    grid.clickCell(row, col);
    grid.doubleClickAt(row, col);
}

void EntryWindowTest::setBatchStatus(const QString& batch, int status)
{
    auto b = view(QStringLiteral("AR0041"));
    b->browse(QStringLiteral("CNTBTCH = %1").arg(batch), true);
    // An ASSERT failure returns from this helper only; the calling test goes on.
    ASSERT_TRUE(b->fetch());
    b->put(QStringLiteral("BATCHSTAT"), status);
    b->update();
}

void EntryWindowTest::finderPicks(const QString& first)
{
    // The script runs when the next modal dialog opens, and assumes that dialog is the program
    // finder.
    ui::queueModalScript([first](QWidget& w) {
        auto& d = static_cast<finder::ProgramFinderDialog&>(w);
        const auto rowOf = [&] {
            // Row 0 is the heading row, so 0 can mean "not listed" and reads as false below.
            for (int r = 1; r < d.grid().Rows(); ++r)
                if (d.grid().TextMatrix(r, 0).trimmed() == first) return r;
            return 0;
        };
        // A search is run only when the first listing lacks the row.
        if (!rowOf()) {
            d.txtSearch->setText(first);
            d.search();
        }
        if (const int row = rowOf()) {
            d.grid().clickCell(row, 0);
            QTest::mouseClick(d.twbSelect, Qt::LeftButton);
            return;
        }
        // The finder is cancelled after the failure so the modal closes and the test does not wait
        // on it.
        ADD_FAILURE() << "the finder lists no " << first.toStdString();
        d.cancel();
    });
}

void EntryWindowTest::finderCancelled()
{
    ui::queueModalScript([](QWidget& w) {
        QTest::mouseClick(static_cast<finder::ProgramFinderDialog&>(w).twbCancel, Qt::LeftButton);
    });
}

QString EntryWindowTest::batchInfo(const QString& name)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), name, QStringLiteral("<none>"));
}

void EntryWindowTest::setBatchInfo(const QString& name, const QString& value)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), name, value);
}

QStringList EntryWindowTest::takeBoxTitles()
{
    QStringList titles;
    for (const auto& box : messageBoxes().shown) titles << box.title;
    // Cleared, so the next call reports only boxes shown after this one.
    messageBoxes().clear();
    return titles;
}

QStringList EntryWindowTest::gridRow(const controls::FlexGridModel& grid, int row, int columns)
{
    QStringList cells;
    // A negative count reads every column of the grid.
    const int n = columns < 0 ? grid.Cols() : columns;
    for (int c = 0; c < n; ++c) cells << grid.TextMatrix(row, c);
    return cells;
}

void EntryWindowTest::screenshot(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    // Events are settled first so the picture shows the window after its last repaint.
    settle();
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace vq::test
