// A receipt keyed into a new batch whose currency then changes (by its Currency box, by a bank of
// another currency, by another workstation) is converted at the rate of the batch's new currency:
// the window shows that rate with its date, and the stored amount in the customer's currency is
// the amount at it, never at the rate of the currency the batch had. The 5.5 window on SAMLTD
// (CAD; SP rates of today: 1 CAD is 0.7326007 USD, 1 GBP is 1.2600733 USD), figures by hand:
//   500.00 USD from customer 1100 (CAD): 500.00 / 0.7326007 = 682.50 CAD.
//   113.00 USD from customer 1245 (GBP): 113.00 / 1.2600733 = 89.68 GBP (65.70 at the CAD rate 1.72).
// The older window the same, on OLDLTD given a second currency by the test (the older window takes
// no taxes: its Misc. Receipt has no tax group).

#include "entryways/OtherClerk.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/VbConvert.h"
#include "support/StoredReceiptChecks.h"

#include <QDir>
#include <sqlite3.h>

namespace vq::test {

TEST_F(BatchHeaderTest, AReceiptIsConvertedAtTheRateOfTheCurrencyItsBatchTakesAfterItWasKeyed)
{
    using By = BatchMadeUsdBy;
    struct Case {
        const char* name;
        By by;
        int type;  // the key of the type: U (Unapplied Cash), R (Receipt)
        const char* customer;
        const char* amount;
        const char* rate;            // the rate shown
        const char* customerAmount;  // AMTRMITTC
        const char* unapplied;       // REMUNAPLTC (unapplied cash: its line takes it all)
    };
    const Case cases[] = {
        {"unapplied cash, the currency box", By::CurrencyBox, Qt::Key_U, "1100", "500.00", "0.7326007", "682.50", "0.00"},
        {"unapplied cash, a bank in US dollars", By::BankBox, Qt::Key_U, "1100", "500.00", "0.7326007", "682.50", "0.00"},
        {"unapplied cash, another workstation", By::OtherWorkstation, Qt::Key_U, "1100", "500.00", "0.7326007", "682.50",
         "0.00"},
        {"a customer in pounds", By::CurrencyBox, Qt::Key_U, "1245", "113.00", "1.2600733", "89.68", "0.00"},
        // 500.00 CAD applied while the batch was in Canadian dollars; the 182.50 CAD the US dollars
        // come to beyond that stay unapplied.
        {"a receipt applied", By::CurrencyBox, Qt::Key_R, "1100", "500.00", "0.7326007", "682.50", "182.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(window55());
        const QString batch = newBatch();
        ASSERT_EQ(storedBank(batch), "CHQ/CAD");
        keyReceiptOfType(c.type, c.customer, c.amount);
        if (HasFatalFailure()) return;
        makeBatchUsd(batch, c.by);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_EQ(storedBank(batch).section('/', 1), "USD");
        EXPECT_EQ(w().entry().customer.sngExchangeRate.format(7), c.rate);
        // What the window shows of the receipt in the customer's currency is worked out at it.
        if (c.type == Qt::Key_R) {
            EXPECT_EQ(w().entryRow().lblCustUnapplied->text(), c.unapplied);
        }
        EXPECT_EQ(w().entry().customer.rateDate, site->today());

        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(storedEntries(batch).size(), 1);
        const QStringList stored = storedEntry(batch, "1", {"AMTRMIT", "AMTRMITTC", "REMUNAPLTC"});
        ASSERT_EQ(stored.size(), 3);
        EXPECT_EQ(Decimal::parse(stored[0]), Decimal::parse(QString(c.amount)));
        EXPECT_EQ(Decimal::parse(stored[1]), Decimal::parse(QString(c.customerAmount))) << stored.join('|').toStdString();
        EXPECT_EQ(Decimal::parse(stored[2]), Decimal::parse(QString(c.unapplied))) << stored.join('|').toStdString();
        expectStoredReceiptsConsistent(*site, "SAMLTD");
        close();
    }
}

namespace {

// The exchange rate entry 1 of `batch` was stored with, to its seven decimals.
Decimal storedRate(const xapi::demo::DemoSite& site, const QString& batch)
{
    using xapi::FilterText::allOf;
    using xapi::FilterText::condition;
    auto session = site.open(QStringLiteral("OLDLTD"));
    auto entries = session->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    entries->browse(allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", QStringLiteral("1"))), true);
    return entries->fetch() ? entries->get(QStringLiteral("RATEEXCHTC")).toDecimal() : Decimal();
}

void runSql(const QString& database, const QString& statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

// The older window on OLDLTD (CAD), which the test makes a company of two currencies: its bank CHQ
// takes US dollars too, a bank USD keeps them, and US dollars per Canadian dollar are 0.7363770
// seven days ago and 0.7326007 today. 500.00 USD of customer 1150 (CAD), figures by hand:
//   at today's 0.7326007: 682.50 CAD; at the 0.7363770 of seven days ago: 679.00 CAD;
//   at 0.8 (a rate of 0.8, or one of 1.25 to divide by): 625.00 CAD.
// The batch's currency changes after the receipt was keyed (by its box, by its bank, by another
// workstation); its date is typed after that; the rate tables change while it is keyed (a rate
// changed, added, recorded to divide by): the Save works the rate out again, refuses while it is
// not the one shown (the window then shows it), and stores the amount at the rate in effect.
TEST_F(BatchHeaderTest, TheOlderWindowConvertsAtTheRateOfTheBatchsCurrencyAndOfTheTablesAsTheyAreAtSave)
{
    using By = BatchMadeUsdBy;
    struct Case {
        const char* name;
        By by;
        int type;                         // the key of the type: U (Unapplied Cash), R (Receipt)
        int dateFromToday;                // the receipt date typed after the batch's currency changed
        const char* ratesBefore;          // the administrator's change to the rates before the receipt is keyed
        const char* ratesMeanwhile;       // and before Save
        const char* told;                 // the change the refused Save names
        const char* rate;                 // RATEEXCHTC, "" none (nothing may be saved)
        const char* customerAmount;       // AMTRMITTC
        const char* unapplied;            // REMUNAPLTC
    };
    const Case cases[] = {
        {"unapplied cash, the currency box", By::CurrencyBox, Qt::Key_U, 0, "", "", "", "0.7326007", "682.50", "0.00"},
        {"unapplied cash, a bank in US dollars", By::BankBox, Qt::Key_U, 0, "", "", "", "0.7326007", "682.50", "0.00"},
        {"unapplied cash, another workstation", By::OtherWorkstation, Qt::Key_U, 0, "", "", "", "0.7326007", "682.50",
         "0.00"},
        // The customer's first open document, credit note CN000003 of 35.53 CAD, applied while
        // the batch was in Canadian dollars: 682.50 + 35.53 CAD stay unapplied.
        {"a receipt applied", By::CurrencyBox, Qt::Key_R, 0, "", "", "", "0.7326007", "682.50", "718.03"},
        {"a receipt applied, today's rate changed meanwhile", By::CurrencyBox, Qt::Key_R, 0, "",
         "UPDATE cs_currency_rates SET RATE = 8000000 WHERE RATEDATE = 20260316",
         "Customer amount: 682.50 is now 625.00 CAD", "0.8000000", "625.00", "660.53"},
        // The rate is the one in effect on the session's date, whatever the receipt's date.
        {"the receipt dated seven days back", By::CurrencyBox, Qt::Key_U, -7, "", "", "", "0.7326007", "682.50", "0.00"},
        {"today's rate changed meanwhile", By::CurrencyBox, Qt::Key_U, 0, "",
         "UPDATE cs_currency_rates SET RATE = 8000000 WHERE RATEDATE = 20260316",
         "0.7326007 of 3/16/2026 is now 0.8000000 of 3/16/2026", "0.8000000", "625.00", "0.00"},
        {"today's rate recorded to divide by meanwhile", By::CurrencyBox, Qt::Key_U, 0, "",
         "UPDATE cs_currency_rates SET RATE = 12500000, RATEOPER = 2 WHERE RATEDATE = 20260316",
         "0.7326007 of 3/16/2026 is now 0.8000000 of 3/16/2026", "0.8000000", "625.00", "0.00"},
        {"today's rate added meanwhile", By::CurrencyBox, Qt::Key_U, 0,
         "DELETE FROM cs_currency_rates WHERE RATEDATE = 20260316",
         "INSERT INTO cs_currency_rates (HOMECUR, RATETYPE, SOURCECUR, RATEDATE, RATE, SPREAD, DATEMATCH, RATEOPER) "
         "VALUES ('USD', 'SP', 'CAD', 20260316, 7326007, 0, 2, 1)",
         "0.7363770 of 3/9/2026 is now 0.7326007 of 3/16/2026", "0.7326007", "682.50", "0.00"},
        // Seven days ago's rate serves the dates after it only while it says Date Before.
        {"the rate in effect made exact meanwhile", By::CurrencyBox, Qt::Key_U, 0,
         "DELETE FROM cs_currency_rates WHERE RATEDATE = 20260316",
         "UPDATE cs_currency_rates SET DATEMATCH = 1 WHERE RATEDATE = 20260309", "0.7363770 of 3/9/2026 is now none", "",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(windowOlder());
        close();
        const QString company = site->databasePath(QStringLiteral("OLDLTD"));
        runSql(QDir(site->folder()).filePath(QStringLiteral("catalogue.db")),
               QStringLiteral("UPDATE company SET multicurrency = 1 WHERE id = 'OLDLTD'"));
        runSql(company, QStringLiteral(
                            "UPDATE bk_banks SET MULTICUR = 1 WHERE BANK = 'CHQ';"
                            "INSERT INTO bk_bank_currencies (BANK, CURN, RTYPCHK, RTYPDEP) VALUES ('CHQ', 'USD', 'SP', 'SP');"
                            "INSERT INTO bk_banks (BANK, NAME, TRANSIT, BANKACCT, INACTIVE, CURNSTMT, MULTICUR, IDACCT, CURBAL) "
                            "VALUES ('USD', 'US Dollar Account', '014-0042', '40-1238-77', 0, 'USD', 0, '1020', 0);"
                            "INSERT INTO bk_bank_currencies (BANK, CURN, RTYPCHK, RTYPDEP) VALUES ('USD', 'USD', 'SP', 'SP');"
                            "INSERT INTO cs_currency_rates (HOMECUR, RATETYPE, SOURCECUR, RATEDATE, RATE, SPREAD, DATEMATCH, "
                            "RATEOPER) VALUES ('USD', 'SP', 'CAD', 20260309, 7363770, 0, 2, 1), "
                            "('USD', 'SP', 'CAD', 20260316, 7326007, 0, 2, 1)"));
        if (*c.ratesBefore) runSql(company, QString::fromLatin1(c.ratesBefore));
        signOnAgain(windowOlder());
        const QString batch = newBatch();
        ASSERT_FALSE(w().batchRow().txtCurrency->isHidden()) << "the company takes several currencies";
        ASSERT_EQ(storedBank(batch), "CHQ/CAD");
        keyReceiptOfType(c.type, kind->customer, QStringLiteral("500.00"));
        if (HasFatalFailure()) return;
        makeBatchUsd(batch, c.by);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(storedBank(batch).section('/', 1), "USD");
        if (c.dateFromToday) typeEntryDate(vb::ShortDate(site->today().addDays(c.dateFromToday)));

        if (*c.ratesMeanwhile) {
            runSql(company, QString::fromLatin1(c.ratesMeanwhile));
            clickSave();
            const std::string told = shownBoxes();
            EXPECT_EQ(takeBoxTitles(), QStringList{"Receipt Not Saved"});
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
            EXPECT_TRUE(storedEntries(batch).isEmpty()) << "nothing stored";
        }
        if (!*c.rate) {
            // No rate is in effect now: the receipt is not saved at any rate.
            clickSave();
            takeBoxTitles();
            EXPECT_NE(w().ctl().state(), receipts::EntryState::Saved);
            EXPECT_TRUE(storedEntries(batch).isEmpty()) << "nothing stored";
            close();
            continue;
        }
        EXPECT_EQ(w().entry().customer.sngExchangeRate.format(7), c.rate);
        // What the window shows of the receipt in the customer's currency is worked out at it.
        if (c.type == Qt::Key_R) {
            EXPECT_EQ(w().entryRow().lblCustUnapplied->text(), c.unapplied);
        }

        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(storedEntries(batch).size(), 1);
        const QStringList stored = storedEntry(batch, "1", {"AMTRMIT", "AMTRMITTC", "RATEEXCHTC", "RATEDATE", "REMUNAPLTC", "DATERMIT"});
        ASSERT_EQ(stored.size(), 6);
        EXPECT_EQ(Decimal::parse(stored[0]), Decimal::parse(QStringLiteral("500.00")));
        EXPECT_EQ(Decimal::parse(stored[1]), Decimal::parse(QString(c.customerAmount))) << stored.join('|').toStdString();
        EXPECT_EQ(storedRate(*site, batch), Decimal::parse(QString(c.rate)));
        EXPECT_EQ(stored[3], vb::ShortDate(site->today())) << "the rate's date";
        EXPECT_EQ(stored[5], vb::ShortDate(site->today().addDays(c.dateFromToday))) << "the receipt's date";
        EXPECT_EQ(Decimal::parse(stored[4]), Decimal::parse(QString(c.unapplied))) << stored.join('|').toStdString()
            << storedApplications(batch, "1").join(", ").toStdString();
        expectStoredReceiptsConsistent(*site, "OLDLTD");
        close();
    }
}

}  // namespace vq::test
