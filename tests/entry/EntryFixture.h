#pragma once
// Fixture of the entry window's tests: the demo ERP site, the program's session signed on to a
// company the way the login leaves it (user, AR version), printers that record their jobs, and
// the real window shown offscreen for company slot 1. Helpers read back what the ERP holds,
// drive the window's boxes the way the clerk does, and save screenshots.

#include "core/QStringPrinter.h"

#include "core/Globals.h"
#include "entry/frmVQ.h"
#include "finder/program/ProgramFinderDialog.h"
#include "platform/report/Printers.h"
#include "support/DemoSite.h"
#include "support/FakePrinters.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace vq::test {

class EntryWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs on to the company as the login does: the session, the user and the AR version
    // (`arVersion` replaces the company's own version text when given).
    void signOn(const QString& company, const std::optional<QString>& arVersion = std::nullopt);
    // The window for company slot 1, shown and loaded.
    entry::frmVQ& openWindow();
    entry::frmVQ& w() { return *window; }
    // The entry of the window, and its controller.
    entrycontrol::EntryController& ctl() { return window->ctl(); }
    receipts::ReceiptEntry& keyed() { return window->entry(); }
    // The grid rows of the entry's applications.
    std::vector<int> appliedRows()
    {
        std::vector<int> rows;
        for (const core::ApplyAmountRecord& a : keyed().applications) rows.push_back(a.Row);
        return rows;
    }
    entry::frmVQControlSet& ui() { return window->ui; }
    static void settle();

    // A second session of the same company, to see what the ERP holds.
    std::shared_ptr<xapi::View> view(const QString& id);
    // The number of the demo batch with this description.
    QString demoBatch(const QString& description);
    // Entry header fields of a stored entry, or an empty list when it is not stored.
    std::shared_ptr<xapi::View> storedEntry(const QString& batch, const QString& entry);
    // The batch's CNTENTER, CNTLASTITM, DATEBTCH ... as text.
    QString batchField(const QString& batch, const QString& field);

    // The clerk's ways of working a box: focus it, type (replacing the text), and leave it by
    // clicking `next`, a box (which runs the left box's Validate).
    void typeInto(QLineEdit* box, const QString& text);
    void leaveTo(QWidget* next);
    void enter(QLineEdit* box, const QString& text, QWidget* next);
    // Makes the batch current by typing its number.
    void selectBatch(const QString& batch);
    // Starts a new entry of the type for the customer (or payer) and amount.
    void newEntry(int type, const QString& customerOrPayer, const QString& amount);
    // Double-clicks a cell of the document grid.
    void doubleClickCell(int row, int col);

    // Sets a batch's status in the ERP (3 posted, 7 ready to post), as the ERP's own posting does.
    void setBatchStatus(const QString& batch, int status);
    // The next finder picks the row whose first column is `first`; or is closed without a pick.
    static void finderPicks(const QString& first);
    static void finderCancelled();
    // A BatchInfo value of company slot 1.
    static QString batchInfo(const QString& name);
    static void setBatchInfo(const QString& name, const QString& value);

    // Boxes shown since the last call, as titles.
    static QStringList takeBoxTitles();
    static QStringList gridRow(const controls::FlexGridModel& grid, int row, int columns = -1);
    // Saves a picture of the window into the test program's screens folder.
    void screenshot(const QString& name);

    std::optional<xapi::demo::DemoSite> site;
    std::shared_ptr<xapi::Session> reader;
    report::FakePrinters printers;
    QPointer<entry::frmVQ> window;
    QString company;
};

}  // namespace vq::test
