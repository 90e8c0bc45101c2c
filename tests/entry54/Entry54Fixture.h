#pragma once
// Fixture of the 5.4 entry window's tests: the demo ERP site in the test's machine folder, the
// program's session signed on to one of its companies as the login leaves it, and the real
// window loaded offscreen for a company slot. Most tests run the window's handlers directly:
// offscreen focus is not reliable.

#include "core/Globals.h"
#include "core/QStringPrinter.h"
#include "core/lookups/CompanyLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "entry54/frmVQ54.h"
#include "finder/program/ProgramFinderDialog.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/FilterText.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <optional>

namespace vq::test {

using entry54::frmVQ54;

class Entry54Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        site.emplace(xapi::demo::DemoSite::create());
        installServerLibraries();
    }
    void TearDown() override { closeWindow(); }

    // Drops the window and the session, and forgets the boxes shown, so that a case of a table
    // starts afresh on the same machine.
    void closeWindow()
    {
        bystander.reset();
        delete frmVQ54::current();
        if (core::vqSession) core::vqSession->close();
        core::resetGlobals();
        messageBoxes().clear();
    }

    // Signs on to the company as the login does (session, AR version), without showing anything.
    void signOn(const QString& company)
    {
        core::vqSession = site->open(company);
        core::g_strARVersion = core::Version_AR();
    }
    // The window for company slot `slot`, shown (its load runs) over the signed-on company.
    // Another window is active afterwards, so that the focus moves the window's code makes do
    // not run the focus and validation handlers of the boxes in between (tests run those
    // themselves); activate() gives the window the focus back.
    frmVQ54& show(const QString& slot = QStringLiteral("1"))
    {
        frmVQ54& w = frmVQ54::instance();
        w.m_strDB = slot;
        w.show();
        settle();
        bystander = std::make_unique<QWidget>();
        bystander->setObjectName(QStringLiteral("bystander"));
        bystander->show();
        bystander->activateWindow();
        settle();
        return w;
    }
    static void activate(frmVQ54& w)
    {
        w.activateWindow();
        settle();
    }
    frmVQ54& open(const QString& company, const QString& slot = QStringLiteral("1"))
    {
        signOn(company);
        return show(slot);
    }
    // The entry of the window, and its controller.
    static entrycontrol::EntryController& ctl() { return frmVQ54::current()->ctl(); }
    static receipts::ReceiptEntry& keyed() { return ctl().entry(); }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // The BatchInfo values of slot 1.
    static QString batchInfo(const QString& name, const QString& slot = QStringLiteral("1"))
    {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsKey() + "\\Database" + slot + "\\BatchInfo", name,
                                  "<none>");
    }
    static void setBatchInfo(const QString& name, const QString& text, const QString& slot = QStringLiteral("1"))
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsKey() + "\\Database" + slot + "\\BatchInfo", name, text);
    }

    // The next program finder picks the row whose first column is `first` (it must be listed on
    // its first page), or is closed without a pick when `first` is empty.
    static void finderPicks(const QString& first)
    {
        ui::queueModalScript([first](QWidget& window) {
            auto& d = static_cast<finder::ProgramFinderDialog&>(window);
            for (int r = 1; r < d.grid().Rows() && !first.isEmpty(); ++r) {
                if (d.grid().TextMatrix(r, 0).trimmed() == first) {
                    d.grid().clickCell(r, 0);
                    QTest::mouseClick(d.twbSelect, Qt::LeftButton);
                    return;
                }
            }
            QTest::mouseClick(d.twbCancel, Qt::LeftButton);
        });
    }

    // Changes the company's stored data behind the ERP's back (what other programs and users
    // do meanwhile).
    void runSql(const QString& company, const QString& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(site->databasePath(company).toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // A field of the stored batch `batch` (of the signed-on company).
    static xapi::Value batchField(const QString& batch, const QString& field)
    {
        auto batches = core::vqSession->openView("AR0041", "AR");
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        if (!batches->fetch()) return {};
        return batches->get(field);
    }

    static const std::vector<ui::MessageBoxRequest>& boxes() { return messageBoxes().shown; }
    static QStringList boxTitles()
    {
        QStringList titles;
        for (const auto& box : boxes()) titles << box.title;
        return titles;
    }
    static QStringList batchNumbers(const frmVQ54& w)
    {
        QStringList numbers;
        for (const auto& b : w.m_Batches) numbers << b.Batch;
        return numbers;
    }
    // Whether the control's own visibility is on (the window may be drawn offscreen or not).
    static bool shown(const QWidget* w) { return !w->isHidden(); }
    static int left(const QWidget* w) { return controls::leftTwips(*w); }
    static int width(const QWidget* w) { return controls::widthTwips(*w); }

    std::optional<xapi::demo::DemoSite> site;
    std::unique_ptr<QWidget> bystander;
};

}  // namespace vq::test
