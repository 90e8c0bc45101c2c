// What the older window lists and saves, keyed as the clerk keys it: the type of every listed
// document, the document a prepayment applies to whichever cell of its row was clicked, the
// discount a paid-off document takes, amounts converted between the customer's and the batch's
// currency rounded once. Saved entries are read back with the receipt invariants run on them.

#include "EntryFixture.h"

#include "ReceiptSupport.h"
#include "core/utilities/TextUtilities.h"
#include "support/ClerkGridKeys.h"

#include <sqlite3.h>

namespace vq::test {

using entry::frmVQ;

namespace {

Decimal amount(const QString& text)
{
    QString t = text;
    return core::Return_Amount(t);
}
QString money(const Decimal& d) { return core::Format_Decimals(d, 2); }

}  // namespace

class OlderWindowPostingTest : public EntryWindowTest {
protected:
    // The window, active, on a new entry of `type` in the demo's empty open batch.
    void startEntry(const QString& companyId, int type, const std::optional<QString>& arVersion = std::nullopt)
    {
        signOn(companyId, arVersion);
        openWindow();
        keys::showActive(w());
        batch = demoBatch(QStringLiteral("Receipts - new"));
        selectBatch(batch);
        w().twbEnNew_Click();
        if (type != frmVQ::Receipt) w().Select_TransType(type);
    }
    controls::FlexGridModel& grid() { return ui().msfgVQ->grid(); }
    // Changes the company's stored data behind the ERP's back.
    void runSql(const QString& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(site->databasePath(company).toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void expectConsistent() { xapi::support::expectConsistent(*site, company); }

    QString batch;
};

TEST_F(OlderWindowPostingTest, TheDocumentTypeColumnShowsEachDocumentsOwnType)
{
    startEntry(QStringLiteral("OLDLTD"), frmVQ::Receipt);
    enter(ui().txtCustomer, QStringLiteral("1120"), ui().txtEntDesc);
    enter(ui().kqeAmount, QStringLiteral("100.00"), ui().txtEntDesc);
    keys::click(ui().twbGo);
    const std::pair<const char*, const char*> types[] = {{"IN", "Invoice"}, {"DN", "Debit Note"}, {"CN", "Credit Note"}};
    QStringList seen;
    for (int row = 1; row < grid().Rows(); ++row) {
        const QString document = grid().TextMatrix(row, 2).trimmed();
        if (document.isEmpty()) continue;
        for (const auto& [prefix, type] : types)
            if (document.startsWith(QLatin1String(prefix))) {
                EXPECT_EQ(grid().TextMatrix(row, 1).trimmed(), QLatin1String(type)) << document.toStdString();
                if (!seen.contains(QLatin1String(type))) seen << QLatin1String(type);
            }
    }
    EXPECT_EQ(seen.size(), 2) << "invoices and a debit note are listed: " << seen.join(", ").toStdString();
}

TEST_F(OlderWindowPostingTest, APrepaymentAppliesToTheDocumentOfTheRowWhicheverCellWasClicked)
{
    startEntry(QStringLiteral("OLDLTD"), frmVQ::Prepayment);
    // Document number, sales order, PO number, transaction type.
    for (int col : {0, 2, 3, 5}) {
        SCOPED_TRACE(col);
        if (col != 0) {
            w().twbEnNew_Click();
            w().Select_TransType(frmVQ::Prepayment);
        }
        enter(ui().txtCustomer, QStringLiteral("1110"), ui().txtEntDesc);
        enter(ui().kqeAmount, QStringLiteral("200"), ui().txtEntDesc);
        const QString document = grid().TextMatrix(2, 0).trimmed();
        ASSERT_FALSE(document.isEmpty());
        ASSERT_NE(grid().TextMatrix(2, col).trimmed(), QString()) << "the clicked cell shows something";
        keys::doubleClickCell(*ui().msfgVQ, 2, col);
        EXPECT_EQ(ui().txtPrePay->text().trimmed(), document);
        ASSERT_TRUE(ui().twbSave->isEnabled());
        keys::click(ui().twbSave);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        auto line = view(QStringLiteral("AR0044"));
        line->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = %2").arg(batch, keyed().entryNumber), true);
        ASSERT_TRUE(line->fetch());
        EXPECT_EQ(line->get(QStringLiteral("IDDOCMTCH")).toString().trimmed(), document);
        expectConsistent();
    }
}

TEST_F(OlderWindowPostingTest, ADocumentPaidOffIsPostedWithTheDiscountItTook)
{
    // Document IN001035 of customer 1150: 761.39 pending, 15.23 discount available.
    startEntry(QStringLiteral("OLDLTD"), frmVQ::Receipt);
    enter(ui().txtCustomer, QStringLiteral("1150"), ui().txtEntDesc);
    enter(ui().kqeAmount, QStringLiteral("800.00"), ui().txtEntDesc);
    keys::click(ui().twbGo);
    int row = 1;
    while (row < grid().Rows() && grid().TextMatrix(row, 2).trimmed() != QStringLiteral("IN001035")) ++row;
    ASSERT_LT(row, grid().Rows());
    ASSERT_EQ(grid().TextMatrix(row, 5), QStringLiteral("15.23"));
    keys::doubleClickCell(*ui().msfgVQ, row, 0);
    EXPECT_EQ(grid().TextMatrix(row, 4), QStringLiteral("746.16"));
    EXPECT_EQ(grid().TextMatrix(row, 8), QStringLiteral("0.00"));
    keys::click(ui().twbSave);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    auto line = view(QStringLiteral("AR0044"));
    line->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = %2").arg(batch, keyed().entryNumber), true);
    ASSERT_TRUE(line->fetch());
    EXPECT_EQ(money(line->get(QStringLiteral("AMTPAYM")).toDecimal()), QStringLiteral("746.16"));
    EXPECT_EQ(money(line->get(QStringLiteral("AMTERNDISC")).toDecimal()), QStringLiteral("15.23"));
    expectConsistent();
}

TEST_F(OlderWindowPostingTest, CurrencyConversionsAreRoundedOnceToCents)
{
    signOn(QStringLiteral("SAMLTD"), QString());
    // A rate at which rounding twice (to 7 decimals, then to cents) turns 0.005 into 0.01.
    runSql(QStringLiteral("UPDATE cs_currency_rates SET RATE = 4999995 WHERE SOURCECUR = 'USD'"));
    openWindow();
    keys::showActive(w());
    selectBatch(demoBatch(QStringLiteral("Receipts - new")));
    enter(ui().txtCustomer, QStringLiteral("1210"), ui().txtEntDesc);
    ASSERT_EQ(keyed().customer.sngExchangeRate, Decimal::fromUnits(4999995, 7));
    enter(ui().kqeAmount, QStringLiteral("1.00"), ui().txtEntDesc);
    keys::click(ui().twbGo);
    // A document whose net balance and one cent make a customer amount the receipt can hold:
    // the receipt's amount in dollars is then half of it, in whole cents.
    int row = 1;
    Decimal net;
    for (; row < grid().Rows(); ++row) {
        net = amount(grid().TextMatrix(row, 3)) - amount(grid().TextMatrix(row, 5));
        const Decimal share = net + Decimal::fromUnits(1, 2);
        const Decimal half = share.divide(Decimal(2), 2, Rounding::HalfAwayFromZero);
        if (net > Decimal(0) && half + half == share) break;
    }
    ASSERT_LT(row, grid().Rows());
    const Decimal share = net + Decimal::fromUnits(1, 2);
    enter(ui().kqeAmount, money(share.divide(Decimal(2), 2, Rounding::HalfAwayFromZero)), ui().txtEntDesc);
    ASSERT_EQ(ui().lblCustUnapplied->text(), money(share));
    keys::doubleClickCell(*ui().msfgVQ, row, 0);
    ASSERT_EQ(grid().TextMatrix(row, 0), QStringLiteral("Yes"));
    EXPECT_EQ(ui().lblCustUnapplied->text(), QStringLiteral("0.01"));
    // The receipt's share of what is left, as the ERP keeps it: the receipt is half the customer
    // amount, so the share of 0.01 is 0.005, rounded to 0.01 (not 0.01 at the rate).
    EXPECT_EQ(ui().lblUnapplied->text(), QStringLiteral("0.01"));
    // Taken back, the whole share comes back, converted once.
    keys::doubleClickCell(*ui().msfgVQ, row, 0);
    EXPECT_EQ(ui().lblCustUnapplied->text(), money(share));
    EXPECT_EQ(ui().lblUnapplied->text(), money(share.multiply(Decimal::fromUnits(4999995, 7), 2, Rounding::HalfAwayFromZero)));
}

}  // namespace vq::test
