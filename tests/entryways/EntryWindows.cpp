/*
 * Sets up the entry-window tests, drives the shown window by keys and clicks as a clerk would, and
 * reads back what the ERP stored. open() signs on to the chosen kind's company on a demo site. It
 * points the batch registry values at the demo "Receipts - open" batch and shows the 5.4 or the
 * older window. close() deletes the window, closes the session and resets globals, message boxes
 * and program ending, and TearDown runs it after every test. The ERP helpers read through a
 * session of their own, so they see what was stored, not what the window holds.
 */
#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "core/QStringPrinter.h"
#include "core/lookups/CompanyLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "dialogs/frmAdvCredit.h"
#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "finder/program/ProgramFinderDialog.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/FilterText.h"
#include "support/ClerkGridKeys.h"
#include "support/ViewRecords.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace vq::test {

namespace {

using xapi::FilterText::allOf;
using xapi::FilterText::condition;

}  // namespace

const WindowKind& window54()
{
    // A function-local static is built once, so every call returns the same object and tests can
    // compare kinds by address.
    static const WindowKind kind{"5.4 window", QStringLiteral("SAMINC"), true, QStringLiteral("1120"),
                                 QStringLiteral("3,000.00"), QStringLiteral("1100")};
    return kind;
}

const WindowKind& window55()
{
    static const WindowKind kind{"5.5 window", QStringLiteral("SAMLTD"), true, QStringLiteral("1100"),
                                 QStringLiteral("500.00"), QStringLiteral("1105")};
    return kind;
}

const WindowKind& windowOlder()
{
    static const WindowKind kind{"older window", QStringLiteral("OLDLTD"), false, QStringLiteral("1150"),
                                 QStringLiteral("500.00"), QStringLiteral("1155")};
    return kind;
}

void EntryWindowsTest::SetUp()
{
    // A fixed clock keeps the dates the window fills in the same on every run.
    clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    // Globals are reset before the server libraries go in, so nothing from an earlier test carries
    // over.
    core::resetGlobals();
    installServerLibraries();
}

void EntryWindowsTest::TearDown() { close(); }

entryparts::EntryWindow& EntryWindowsTest::open(const WindowKind& k, const QString& user, bool freshSite)
{
    // kind is set first because demoBatch and the other ERP helpers read kind->company.
    kind = &k;
    // Each opening starts from the demo site as delivered.
    if (site && freshSite) {
        // The folder is removed before the site is dropped, so the next line makes a new demo
        // site. With freshSite false, the existing site and what it stored carry over.
        QDir(site->folder()).removeRecursively();
        site.reset();
    }
    if (!site) site.emplace(xapi::demo::DemoSite::create());
    return signOnAgain(k, user);
}

entryparts::EntryWindow& EntryWindowsTest::signOnAgain(const WindowKind& k, const QString& user)
{
    kind = &k;
    // The session is set before the window instance is taken, so the window opens on this company.
    core::vqSession = site->open(k.company);
    core::g_strUserID = user;
    core::g_strARVersion = core::Version_AR();
    // The window comes back on the demo batch with saved entries.
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), QStringLiteral("Batch"),
                        demoBatch(QStringLiteral("Receipts - open")));
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), QStringLiteral("Index"), QStringLiteral("0"));
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), QStringLiteral("Open"), QStringLiteral("True"));
    if (k.is54) window_ = &entry54::frmVQ54::instance();
    else window_ = &entry::frmVQ::instance();
    window_->m_strDB = QStringLiteral("1");
    // The window is shown and made active so that key presses reach it.
    keys::showActive(*window_);
    return *window_;
}

void EntryWindowsTest::close()
{
    // bystander_ is reset before the window is deleted.
    bystander_.reset();
    delete window_.data();
    // Settling lets queued events of the deleted window run before the session closes.
    keys::settle();
    // The session can be null when the test never got far enough to sign on.
    if (core::vqSession) core::vqSession->close();
    core::resetGlobals();
    messageBoxes().clear();
    ui::resetProgramEnding();
}

// ---- Keying --------------------------------------------------------------------------------------

void EntryWindowsTest::startNewEntry()
{
    keys::click(w().entryRow().twbEnNew);
    EXPECT_TRUE(w().currentEntryIsNew());
}

void EntryWindowsTest::chooseType(int type)
{
    // Types index this array: 0 is Ctrl+R, 1 Ctrl+P, 2 Ctrl+U and 3 Ctrl+M, so type must be 0 to
    // 3.
    const Qt::Key keysByType[] = {Qt::Key_R, Qt::Key_P, Qt::Key_U, Qt::Key_M};
    keys::click(w().entryRow().txtEntDesc);
    keys::press(keysByType[type], Qt::ControlModifier);
    // A failed ASSERT here returns from chooseType only, so the caller goes on unless it checks
    // HasFatalFailure.
    ASSERT_EQ(w().transType(), type);
}

namespace {

void retypeBox(QWidget* box, const QString& text)
{
    // Home then Shift+End selects the whole text, so typing replaces it. Empty text presses
    // Delete, and Tab leaves the box so its leave handling runs.
    keys::click(box);
    keys::press(Qt::Key_Home);
    keys::press(Qt::Key_End, Qt::ShiftModifier);
    if (text.isEmpty()) keys::press(Qt::Key_Delete);
    else keys::type(text);
    keys::press(Qt::Key_Tab);
}

}  // namespace

void EntryWindowsTest::typeCustomer(const QString& customer) { retypeBox(w().entryRow().txtCustomer, customer); }

void EntryWindowsTest::typeAmount(const QString& amount) { retypeBox(w().entryRow().kqeAmount, amount); }

void EntryWindowsTest::typeEntryDate(const QString& date) { retypeBox(w().entryRow().kqeEnDate, date); }

void EntryWindowsTest::keyHeader()
{
    startNewEntry();
    typeCustomer(kind->customer);
    typeAmount(kind->amount);
    // The shown text is compared as keyed, comma included, as in "3,000.00".
    ASSERT_EQ(w().entryRow().kqeAmount->text(), kind->amount);
}

int EntryWindowsTest::applyDocuments()
{
    // The 5.4 window applies through its Apply box and Go. The older one lists documents, then
    // double-clicks rows from 1 until one takes the receipt. A blank column 2 ends the list.
    if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w())) {
        if (!w54->chkApply->isChecked()) keys::click(w54->chkApply);
        keys::click(w54->twbGo);
    } else {
        keys::click(w().docs().twbGo);
        // The first document with money left takes the receipt.
        for (int row = 1; row < grid().grid().Rows() && w().entry().applications.empty(); ++row) {
            if (grid().grid().TextMatrix(row, 2).trimmed().isEmpty()) break;
            doubleClickCell(row, 0);
            // Boxes raised by a double-click are dropped, so later checks see only their own.
            takeBoxTitles();
        }
    }
    // The count is 0 when no document took the receipt.
    return w().entry().applicationCount();
}

void EntryWindowsTest::claimAdvanceCredit()
{
    auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w());
    ASSERT_TRUE(w54);
    // The script is queued before the click that opens the modal dialog. It keys 150 into row 1
    // column 3, then clicks column 0 so the value is committed before Close.
    ui::queueModalScript([](QWidget& window) {
        auto& d = static_cast<dialogs::frmAdvCredit&>(window);
        d.flgAdvCredit->grid().clickCell(1, 3);
        QTest::keyClicks(d.kqeFloat, QStringLiteral("150"));
        d.flgAdvCredit->grid().clickCell(1, 0);
        QTest::mouseClick(d.twbClose, Qt::LeftButton);
    });
    keys::click(w54->twbAdvCrDetails);
    ASSERT_EQ(w().entry().advanceCreditTotal(), Decimal(150));
    // The window is the clerk's again once the dialog is closed.
    keys::showActive(w());
}

void EntryWindowsTest::retypeCell(int row, int col, const QString& text)
{
    clickCell(row, col);
    // Ctrl+A selects the cell's text. Backspace empties it when text is empty.
    keys::press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) keys::press(Qt::Key_Backspace);
    else keys::type(text);
    keys::press(Qt::Key_Tab);
}

void EntryWindowsTest::clickCell(int row, int col) { keys::clickCell(grid(), row, col); }

void EntryWindowsTest::doubleClickCell(int row, int col) { keys::doubleClickCell(grid(), row, col); }

void EntryWindowsTest::clickSave() { keys::click(w().commands().twbSave); }

// ---- The ERP ----------------------------------------------------------------------------------------

void EntryWindowsTest::finderPicks(const QString& first, bool search)
{
    // The script runs on the next finder dialog and picks the row whose first column, trimmed,
    // equals first. When none matches, it records a failure and presses Cancel so the window is
    // not left waiting on the dialog.
    ui::queueModalScript([first, search](QWidget& window) {
        auto& d = static_cast<finder::ProgramFinderDialog&>(window);
        if (search) {
            d.txtSearch->setText(first);
            QTest::mouseClick(d.twbFind, Qt::LeftButton);
        }
        for (int r = 1; r < d.grid().Rows(); ++r) {
            if (d.grid().TextMatrix(r, 0).trimmed() != first) continue;
            d.grid().clickCell(r, 0);
            QTest::mouseClick(d.twbSelect, Qt::LeftButton);
            return;
        }
        ADD_FAILURE() << "the finder lists no " << first.toStdString();
        QTest::mouseClick(d.twbCancel, Qt::LeftButton);
    });
}

QString EntryWindowsTest::demoBatch(const QString& description) const
{
    auto session = site->open(kind->company);
    // value(0) gives the first match, or an empty string when no batch has that description.
    return viewRecords(*session, QStringLiteral("AR0041"), condition("BATCHDESC", "=", description), {"CNTBTCH"}).value(0);
}

QStringList EntryWindowsTest::storedEntries(const QString& batch) const
{
    auto session = site->open(kind->company);
    return viewRecords(*session, QStringLiteral("AR0042"), condition("CNTBTCH", "=", batch), {"CNTITEM", "IDCUST", "AMTRMIT"});
}

QStringList EntryWindowsTest::storedEntry(const QString& batch, const QString& entry, const QStringList& fields) const
{
    auto session = site->open(kind->company);
    const QStringList rows = viewRecords(*session, QStringLiteral("AR0042"),
                                         allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", entry)), fields);
    // The fields come back in the order asked, split on '|'. The list is empty when the entry is
    // not stored.
    return rows.isEmpty() ? QStringList() : rows.front().split(QLatin1Char('|'));
}

QStringList EntryWindowsTest::storedApplications(const QString& batch, const QString& entry) const
{
    auto session = site->open(kind->company);
    return viewRecords(*session, QStringLiteral("AR0044"), allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", entry)),
                       {"IDINVC", "AMTPAYM", "AMTERNDISC"});
}

QStringList EntryWindowsTest::takeBoxTitles()
{
    QStringList titles;
    for (const auto& box : messageBoxes().shown) titles << box.title;
    // Clearing makes the next call, or shownBoxes, see only boxes raised after this one.
    messageBoxes().clear();
    return titles;
}

std::string EntryWindowsTest::shownBoxes()
{
    QStringList out;
    for (const auto& box : messageBoxes().shown) out << box.title + ": " + box.text;
    return out.join("\n").toStdString();
}

}  // namespace vq::test
