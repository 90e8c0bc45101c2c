#pragma once
// Fixture of the receipt procedures' tests: the demo ERP site, the program's session signed on
// to one of its companies with the globals the login sets, and a new entry keyed into the demo's
// empty open batch, held as the entry record the procedures take. No window: the record's
// fields are set as a window would copy them from its controls, and its document grid is a grid
// model laid out the way the windows lay theirs out for each transaction type.

#include "ReceiptSupport.h"

#include "core/Globals.h"
#include "platform/controls/FlexGridModel.h"
#include "receipts/General.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vq::test {

enum TransType { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

// Lays `grid` out for `type` as the window of AR "54A" and "55A" (`window54`) or the older
// window does: columns and captions in row 0, 10 rows.
void layOutGrid(controls::FlexGridModel& grid, TransType type, bool window54);

// The cells of one grid row, joined with "|".
QString gridRow(const controls::FlexGridModel& grid, int row);

class ReceiptProcedureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs on to the company as the login does; `window54` tells which window serves its AR
    // version (frmVQ54 on "54A" and "55A", else frmVQ). The company's payment codes are listed.
    void signOn(const QString& company);
    // A new entry of `customer` ("" for none) for `amount` in the demo batch "Receipts - new",
    // keyed as the clerk keys it: today's date, year and period, payment code CHECK, the
    // customer's name as payer, reference "REF-1"; the grid laid out for `type`.
    void keyEntry(const QString& customer, const QString& amount, TransType type);
    // Lays the grid out for another transaction type.
    void layOut(TransType type);
    // The documents of grid rows `rows` applied, with the amounts the clerk applied (without
    // amounts: as a double click applies them).
    void applyRows(const std::vector<int>& rows, const QStringList& amounts = {});
    // The Code of the payment code listed with `description`, as the window copies the chosen
    // one.
    static std::optional<QString> paymentCode(const QString& description);

    // The customer's open documents (Get_Invoices) listed into the grid as the older window
    // lists them, row by row as they are read; whether the listing started.
    bool listOpenDocuments();
    // Rows written into the grid as the window writes them: a document listing (Get_PrePayInfo),
    // a saved receipt's documents or a saved entry's distribution lines.
    void listInGrid(const std::optional<receipts::GridRowValues>& rows);
    void showAppliedInGrid(const std::optional<receipts::GridRowValues>& rows);
    void showLinesInGrid(const std::optional<receipts::GridRowValues>& rows);

    // The entry as the procedures take it: the keyed entry with the applications and lines the
    // grid shows.
    receipts::ReceiptEntry record() const;
    // The grid column with that caption; -1 when there is none.
    int gridColumn(const QString& caption) const;
    // What the window hands a posting besides the entry: the company's AR version and slot 1.
    static receipts::PostingContext context() { return {core::g_strARVersion, QStringLiteral("1")}; }
    // The receipt number the window shows after the posting: the ERP's when it handed one back.
    QString shownReceiptNumber(const receipts::PostingResult& result) const;

    // The customer's open documents as the apply-document process lists them on its own, for
    // the entry's batch: "number|payment number" under the keys -1, -2, ...
    QStringList processListing(const QString& customer, int order = 0) const;
    // Shows `documents` ("number|payment number") in the grid from row 1, in the Document
    // Number and Payment Number columns, as a document search shows them.
    void showInGrid(const QStringList& documents);

    // The entry's batch's currency.
    QString batchCurrency();
    // The company's rate tables say what the entry shows: the entry's customer's rate (into the
    // batch's currency) is today's rate of the company's rate type, and the entry's rate is of
    // today. With a rate of 0 the pair has no rate at all.
    void rateAsShown();
    // The entry keyed into batch `batch` as the window takes a batch: its number, bank and
    // currency, and the number New Entry proposes (the batch's last entry number + 1).
    void takeBatch(const QString& batch);
    // The number of the demo batch with that description.
    QString demoBatch(const QString& description);
    // The stored header of the entry, or nullptr.
    std::shared_ptr<xapi::View> storedEntry();
    std::shared_ptr<xapi::View> storedBatch();
    // The trimmed `field` of each of the entry's records in `viewId` (lines, details, claims), in
    // key order.
    QStringList entryColumn(const char* viewId, const char* field);
    // Every stored receipt record of the signed-on company, as text.
    QString receiptRecords();
    // The titles of the boxes shown since the last call, then forgets them.
    QStringList shownTitles();
    // Sets a ConnectInfo or BatchInfo setting of the program.
    static void setSetting(const QString& section, const QString& name, const QString& value);

    std::optional<xapi::demo::DemoSite> site;
    QString company;
    bool window54 = false;
    receipts::ReceiptEntry entry;
    controls::FlexGridModel grid;
    std::vector<int> appliedRows;
    QStringList appliedAmounts;
    TransType transType = Receipt;
};

inline Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

}  // namespace vq::test
