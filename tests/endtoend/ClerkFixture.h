#pragma once
// Fixture of the tests that walk the whole program the way the clerk does: a fresh machine where
// the ERP is installed (the demo site) and the program's libraries are registered, with one
// office printer besides the PDF printer. The program starts in `Main`, which shows the login
// window; from there on the tests drive the real windows through their controls and handlers,
// and look at what the ERP holds through a session of their own.

#include "core/Globals.h"
#include "core/QStringPrinter.h"
#include "login/frmLogin.h"
#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/report/Printers.h"
#include "platform/runtime/Decimal.h"
#include "platform/xapi/Session.h"
#include "support/DemoSite.h"
#include "support/FakePrinters.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vq::test {

class ClerkTest : public ::testing::Test {
protected:
    // Transaction types of the entry windows' type lists.
    static constexpr int kReceipt = 0, kPrepayment = 1, kUnappliedCash = 2, kMisc = 3;

    void SetUp() override;
    void TearDown() override;

    // ---- the program's run ------------------------------------------------------------------

    // Starts the program: `Main` runs and shows the login window, which activates.
    core::frmLogin& startProgram();
    // The clerk's answers, queued before the program starts on a machine without companies: the
    // login's "No Company" question answered Yes, and the setup library's wizard adds `company`
    // with the ERP's ADMIN password; `allowSavedPasswords` also ticks the switch that lets users
    // save their password.
    static void willAddFirstCompany(const QString& company, bool allowSavedPasswords = false);
    // The first start on this machine with the answers above: `company` is configured and the
    // login window lists it.
    core::frmLogin& freshStart(const QString& company, bool allowSavedPasswords = false);
    // The clerk signs on at the login window; `savePassword` ticks File > Save Password first.
    void signOn(const QString& company, const QString& user, const QString& password, bool savePassword = false);
    // The entry window the login showed. Another window is active afterwards (see
    // Entry54Fixture.h: the tests run the boxes' handlers themselves).
    entry54::frmVQ54& window54();
    // The older entry window the login showed, active.
    entry::frmVQ& windowVQ();
    // The program ends as a restart ends it: its windows and state go; the machine folder stays.
    void endRun();

    // ---- printing ---------------------------------------------------------------------------

    // The PDF printer picked in the printer dialog that `open` shows, and OK clicked.
    static void pickPdfPrinter(const std::function<void()>& open);
    // The PDF files printed so far, oldest first; files written within one tick of the file
    // system's clock share their time and come in name order, so a test that prints more than
    // one compares them without their order.
    static QStringList pdfFiles();
    static QString pdfText(const QString& path);
    // The page size as pdfinfo reports it ("288 x 514.2 pts").
    static QString pdfPageSize(const QString& path);

    // ---- the ERP, seen from outside the program ---------------------------------------------

    // A session of its own on `company`.
    std::shared_ptr<xapi::Session> erp(const QString& company) const { return site->open(company); }
    // The fields of the records of `viewId` that `filter` selects, as "a|b|c" (amounts with two
    // decimals), in key order.
    static QStringList records(xapi::Session& session, const QString& viewId, const QString& filter,
                               const QStringList& fields);
    // A receipt batch's count of entries, total and last entry number.
    struct BatchTotals {
        std::int64_t entries = 0;
        Decimal total;
        std::int64_t lastEntry = 0;
    };
    static BatchTotals batchTotals(xapi::Session& session, const QString& batch);
    // The number of the company's batch with this description.
    static QString batchNumber(xapi::Session& session, const QString& description);
    // Filters of one batch and of one entry of it.
    static QString batchFilter(const QString& batch);
    static QString entryFilter(const QString& batch, const QString& entry);

    static const std::vector<ui::MessageBoxRequest>& boxes() { return messageBoxes().shown; }
    // The boxes shown so far: "title: text" each, for failure messages.
    static std::string shownBoxes();

    std::optional<xapi::demo::DemoSite> site;
    report::FakePrinters printers;
    QPointer<core::frmLogin> login;
    std::unique_ptr<QWidget> bystander;
};

}  // namespace vq::test
