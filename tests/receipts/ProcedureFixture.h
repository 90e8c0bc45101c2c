#pragma once
// Fixture of the receipt procedures' tests: the demo ERP site, the program's session signed on
// to one of its companies with the globals the login sets, the fake entry window of that
// company's AR version, and a new entry keyed into the demo's empty open batch.

#include "FakeEntryWindows.h"
#include "ReceiptSupport.h"

#include "core/Globals.h"
#include "receipts/General.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vq::test {

class ReceiptProcedureTest : public ::testing::Test {
public:
    // The window of the signed-on company's AR version.
    receipts::EntryWindowControls& window();

protected:
    void SetUp() override;
    void TearDown() override;

    // Signs on to the company as the login does and creates the window of its AR version
    // (frmVQ54 on "54A" and "55A", else frmVQ); the company's payment codes are listed.
    void signOn(const QString& company);
    // A new entry of `customer` ("" for none) for `amount` in the demo batch "Receipts - new",
    // keyed into the window as the clerk keys it: today's date, year and period, payment code
    // CHECK, the customer's name as payer, reference "REF-1"; the grid laid out for `type`.
    void keyEntry(const QString& customer, const QString& amount, TransType type);
    // The applied documents as the grid keeps them: grid rows and applied-amount texts.
    void applyRows(const std::vector<int>& rows, const QStringList& amounts = {});

    // The customer's open documents as the apply-document process lists them on its own, for
    // the current batch: "number|payment number" under the keys -1, -2, ...
    static QStringList processListing(const QString& customer);
    // Shows `documents` ("number|payment number") in the window's grid from row 1, in the
    // Document Number and Payment Number columns, as a document search shows them.
    void showInGrid(const QStringList& documents);

    // The current batch's currency (what Save passes).
    QString batchCurrency();
    // The number of the demo batch with that description.
    QString demoBatch(const QString& description);
    // The stored header of the current entry, or nullptr.
    std::shared_ptr<xapi::View> storedEntry();
    std::shared_ptr<xapi::View> storedBatch();
    // The trimmed `field` of each of the current entry's records in `viewId` (lines, details,
    // claims), in key order.
    QStringList entryColumn(const char* viewId, const char* field);
    // Every stored receipt record of the signed-on company, as text.
    QString receiptRecords();
    // The titles of the boxes shown since the last call, then forgets them.
    QStringList shownTitles();
    // Sets a ConnectInfo or BatchInfo setting of the program.
    static void setSetting(const QString& section, const QString& name, const QString& value);

    FakeWindow54& w54() { return *window54; }
    FakeWindowVQ& wVQ() { return *windowVQ; }

    std::optional<xapi::demo::DemoSite> site;
    QString company;
    std::unique_ptr<FakeWindow54> window54;
    std::unique_ptr<FakeWindowVQ> windowVQ;
};

inline Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

}  // namespace vq::test
