// What the 5.4 window's Save puts into the ERP, keyed as the clerk keys it (clicks on the grid's
// cells, typing into the cell's editor, the Save button), read back from the company database
// with the receipt invariants run on it: the discount the clerk took, amounts typed for a
// customer in another currency, the advance credits claimed with the receipt, the document a
// prepayment picked by its PO number, and the receipt number the ERP gave.

#include "LowerFixture.h"

#include "ReceiptSupport.h"
#include "core/settings/RegistryHelpers.h"
#include "support/ClerkGridKeys.h"

#include <QDir>

namespace vq::test {

namespace {

QString money(const Decimal& d) { return core::Format_Decimals(d, 2); }
Decimal amountOf(const QString& text)
{
    QString t = text;
    return core::Return_Amount(t);
}

}  // namespace

class WindowPostingTest : public LowerTest {
protected:
    // A receipt being keyed in Select Mode, its documents listed, on the active window.
    frmVQ54& listedReceipt(const QString& company, const QString& customer, const QString& amount)
    {
        company_ = company;
        frmVQ54& w = searchedReceipt(company, customer, amount, false);
        keys::showActive(w);
        return w;
    }
    // The grid row that shows document `number` (Select Mode), or 0.
    static int rowOf(frmVQ54& w, const QString& number)
    {
        const QStringList numbers = column(w, 2);
        return int(numbers.indexOf(number)) + 1;
    }
    // The clerk clicks the cell, types over what its editor shows and leaves it with Tab.
    static void typeIntoCell(frmVQ54& w, int row, int col, const QString& text)
    {
        keys::clickCell(*w.msfgVQ, row, col);
        ASSERT_EQ(keys::focusedName(), "kqeFloat") << "the cell's editor takes the keys";
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(text);
        keys::press(Qt::Key_Tab);
    }
    static void save(frmVQ54& w)
    {
        ASSERT_TRUE(w.twbSave->isEnabled());
        keys::click(w.twbSave);
    }
    // What is left to pay on a scheduled payment, after every unposted application.
    Decimal leftOn(const QString& document)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(site->databasePath(company_).toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT s.AMTPYMRMTC - COALESCE((SELECT SUM(d.AMTPAYM + d.AMTERNDISC) FROM ar_receipt_details d "
                           "WHERE d.IDINVC = s.IDINVC AND d.CNTPAYM = s.CNTPAYM), 0) FROM ar_scheduled_payments s "
                           "WHERE s.IDINVC = ?",
                           -1, &q, nullptr);
        const QByteArray number = document.toUtf8();
        sqlite3_bind_text(q, 1, number.constData(), -1, SQLITE_TRANSIENT);
        const qint64 units = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
        sqlite3_finalize(q);
        sqlite3_close(db);
        return Decimal::fromUnits(units, 3);
    }
    void expectConsistent() { xapi::support::expectConsistent(*site, company_); }
    // The next case of a table starts on a fresh demo site.
    void startAfresh()
    {
        closeWindow();
        const QString folder = site->folder();
        site.reset();
        QDir(folder).removeRecursively();
        site.emplace(xapi::demo::DemoSite::create());
    }

    QString company_;
};

TEST_F(WindowPostingTest, TheDiscountTypedIntoItsCellIsPostedUpToTheOneAvailable)
{
    // Document IN001035 of customer 1150: on SAMINC (AR 5.4A) 332.97 pending with 6.66 discount
    // available, on SAMLTD (AR 5.5A) 2,641.71 with 52.83.
    struct Case {
        const char* company;
        const char* paid;
        const char* discount;
        const char* kept;  // the discount the cell keeps: "" when it is refused as typed
        const char* stored;
        const char* left;
    };
    const Case cases[] = {
        {"SAMINC", "331.97", "1.00", "1.00", "IN001035|331.97|1.00", "0.00"},  // part of the discount, the invoice closed
        {"SAMINC", "326.31", "6.66", "6.66", "IN001035|326.31|6.66", "0.00"},  // the whole discount
        {"SAMINC", "300.00", "2.50", "2.50", "IN001035|300.00|2.50", "30.47"},
        // More than is available: refused as it is typed, the payment saved without it.
        {"SAMINC", "325.00", "7.00", "", "IN001035|325.00|0.00", "7.97"},
        {"SAMLTD", "2588.88", "10.00", "10.00", "IN001035|2588.88|10.00", "42.83"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " " + c.discount);
        frmVQ54& w = listedReceipt(c.company, "1150", c.paid);
        const int row = rowOf(w, "IN001035");
        ASSERT_GT(row, 0);
        keys::doubleClickCell(*w.msfgVQ, row, 0);
        ASSERT_EQ(grid(w).TextMatrix(row, 0), "Yes");
        typeIntoCell(w, row, 5, c.paid);
        typeIntoCell(w, row, 7, c.discount);
        EXPECT_EQ(amountOf(grid(w).TextMatrix(row, 5)), amountOf(c.paid));
        EXPECT_EQ(amountOf(grid(w).TextMatrix(row, 7)), *c.kept ? amountOf(c.kept) : Decimal());
        EXPECT_EQ(QString::fromStdString(shownBoxes()).contains("Discount Exceeded"), !*c.kept) << shownBoxes();
        clearBoxes();
        save(w);
        EXPECT_EQ(storedLines("AR0044", {"IDINVC", "AMTPAYM", "AMTERNDISC"}), QStringList{c.stored}) << shownBoxes();
        EXPECT_EQ(leftOn("IN001035").toFixed(2), c.left);
        expectConsistent();
        startAfresh();
    }
}

// Discount Available shows what is left to take after the discount typed, and the next discount
// typed is checked against what the document offers, not against what is left.
TEST_F(WindowPostingTest, DiscountAvailableShowsWhatIsLeftAndATypedDiscountIsCheckedAgainstTheOffer)
{
    // IN001035 of customer 1150 on SAMINC: 332.97 pending, 6.66 discount offered.
    frmVQ54& w = listedReceipt("SAMINC", "1150", "325.00");
    const int row = rowOf(w, "IN001035");
    ASSERT_GT(row, 0);
    keys::doubleClickCell(*w.msfgVQ, row, 0);
    ASSERT_EQ(grid(w).TextMatrix(row, 0), "Yes");
    typeIntoCell(w, row, 5, "325.00");
    ASSERT_EQ(grid(w).TextMatrix(row, 6), "6.66");
    clearBoxes();
    typeIntoCell(w, row, 7, "2.97");
    EXPECT_EQ(grid(w).TextMatrix(row, 6), "3.69");
    // 5.00 is more than the 3.69 left after 2.97, but within the 6.66 offered: it replaces 2.97.
    typeIntoCell(w, row, 5, "325.00");
    typeIntoCell(w, row, 7, "5.00");
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(grid(w).TextMatrix(row, 7), "5.00");
    EXPECT_EQ(grid(w).TextMatrix(row, 6), "1.66");
    save(w);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(storedLines("AR0044", {"IDINVC", "AMTPAYM", "AMTERNDISC"}), QStringList{"IN001035|325.00|5.00"});
    expectConsistent();
}

TEST_F(WindowPostingTest, TypedAppliedAmountsOfAForeignCustomerConvertLikeDoubleClickedOnes)
{
    // Customer 1200 is billed in US dollars; the receipt is in the batch's Canadian dollars.
    frmVQ54& w = listedReceipt("SAMLTD", "1200", "500.00");
    ASSERT_TRUE(keyed().convertsCurrency());
    const Decimal rate = keyed().customer.sngExchangeRate;
    const Decimal customerAmount = Decimal(500).divide(rate, 2, Rounding::HalfAwayFromZero);
    ASSERT_EQ(w.lblCustUnapplied->text(), money(customerAmount));
    int row = 1;
    while (row < grid(w).Rows() && !receipts::hasAmountToApply(*w.ctl().documents().at(row), w.entry().receiptDate())) ++row;
    ASSERT_LT(row, grid(w).Rows());
    keys::doubleClickCell(*w.msfgVQ, row, 0);
    ASSERT_EQ(grid(w).TextMatrix(row, 0), "Yes");
    for (const char* typed : {"10.00", "25.50"}) {
        SCOPED_TRACE(typed);
        typeIntoCell(w, row, 5, typed);
        const Decimal left = customerAmount - *Decimal::parse(QString::fromLatin1(typed));
        EXPECT_EQ(w.lblCustUnapplied->text(), money(left));
        EXPECT_EQ(w.lblUnapplied->text(), money(left.multiply(rate, 2, Rounding::HalfAwayFromZero)));
    }
    save(w);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(money(storedHeader("AMTRMITTC").toDecimal()), money(customerAmount));
    EXPECT_EQ(money(storedHeader("AMTPAYMTC").toDecimal()), "25.50");
    EXPECT_EQ(money(storedHeader("REMUNAPLTC").toDecimal()), money(customerAmount - Decimal::fromUnits(2550, 2)));
    expectConsistent();
}

TEST_F(WindowPostingTest, AReceiptIsSavedWithAllItsAdvanceCreditsOrWithNone)
{
    struct Case {
        const char* company;  // AR 5.4A and 5.5A
        const char* name;
        QString secondDocument;  // a blank before the new-claim mark is a number the ERP refuses
        bool saved;
    };
    const Case cases[] = {{"SAMINC", "all accepted", "***NEW***", true},
                          {"SAMINC", "the second refused", " ***NEW***", false},
                          {"SAMLTD", "all accepted", "***NEW***", true},
                          {"SAMLTD", "the second refused", " ***NEW***", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + ": " + c.name);
        frmVQ54& w = listedReceipt(c.company, "1120", "100.00");
        int row = 1;
        while (row < grid(w).Rows() && !receipts::hasAmountToApply(*w.ctl().documents().at(row), w.entry().receiptDate())) ++row;
        ASSERT_LT(row, grid(w).Rows());
        keys::doubleClickCell(*w.msfgVQ, row, 0);
        ASSERT_EQ(applications(), QStringList({QString::number(row) + "=100.00"}));
        // Claimed in the Advance Credit dialog.
        keyed().advanceCredits = {{"***NEW***", "R1", "One", Decimal(1)},
                                     {c.secondDocument, "R2", "Two", Decimal(2)},
                                     {"***NEW***", "R3", "Three", Decimal(3)}};
        clearBoxes();
        save(w);
        const QStringList claims = storedLines("AR0170", {"TEXTDESC", "AMTACCTC"});
        if (c.saved) {
            EXPECT_TRUE(boxes().empty()) << shownBoxes();
            EXPECT_EQ(storedHeader("RMITTYPE").toInt(), 1);
            EXPECT_EQ(claims, QStringList({"One|1.00", "Two|2.00", "Three|3.00"}));
            // The saved receipt shown holds the claims the ERP stored.
            EXPECT_EQ(keyed().advanceCredits.size(), 3u);
            EXPECT_EQ(w.lblAdvCredit->text(), "6.00");
            EXPECT_FALSE(w.twbSave->isEnabled());
        } else {
            ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
            EXPECT_TRUE(boxes()[0].text.contains("Advance credit claim 2 (***NEW***) was refused")) << shownBoxes();
            EXPECT_FALSE(storedHeader("RMITTYPE").toInt()) << "the receipt is not saved without its claims";
            EXPECT_EQ(claims, QStringList());
            EXPECT_EQ(keyed().advanceCredits.size(), 3u) << "the claims stay to be mended";
            EXPECT_TRUE(w.twbCancel->isEnabled()) << "the entry is still being keyed";
        }
        expectConsistent();
        startAfresh();
    }
}

TEST_F(WindowPostingTest, APrepaymentPickedByPoOrOrderNumberAppliesToThePickedDocument)
{
    // Apply By: 1 PO Number, 2 Order Number; the finder lists the documents in that order.
    for (int applyBy : {1, 2}) {
        SCOPED_TRACE(applyBy);
        company_ = "SAMINC";
        frmVQ54& w = newEntry("SAMINC", kPrepayment);
        typeCustomer(w, "1120");
        typeAmount(w, "100.00");
        keys::showActive(w);
        keys::click(w.cboApplyBy);
        for (int i = 0; i < applyBy; ++i) keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Return);
        ASSERT_EQ(w.cboApplyBy->currentIndex(), applyBy);
        lookupPicks(1);
        keys::click(w.twbApplyTo);
        const QString applyTo = w.kqeTaxGroup->text().trimmed();
        ASSERT_FALSE(applyTo.isEmpty());
        save(w);
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedHeader("IDINVCMTCH").toString().trimmed(), applyTo);
        EXPECT_EQ(storedLines("AR0044", {"IDDOCMTCH"}), QStringList{applyTo});
        // What was posted is a document of the customer, not its PO or order number.
        auto documents = core::vqSession->openView("AR0036", "AR");
        documents->browse(xapi::FilterText::allOf(xapi::FilterText::condition("IDCUST", "=", "1120"),
                                                  xapi::FilterText::condition("IDINVC", "=", applyTo)),
                          true);
        EXPECT_TRUE(documents->fetch()) << applyTo.toStdString();
        expectConsistent();
        startAfresh();
    }
}

TEST_F(WindowPostingTest, OnFivePointFiveTheReceiptNumberTheErpGaveIsShown)
{
    // The program makes no receipt numbers of its own: the ERP numbers the receipt.
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), "ReceiptNumber", "False");
    frmVQ54& w = listedReceipt("SAMLTD", "1100", "10.00");
    ASSERT_EQ(core::g_strARVersion, "55A");
    ASSERT_TRUE(w.txtReceiptNum->text().trimmed().isEmpty());
    keys::doubleClickCell(*w.msfgVQ, 1, 0);
    save(w);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    const QString number = storedHeader("IDRMIT").toString().trimmed();
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(w.txtReceiptNum->text().trimmed(), number);
    expectConsistent();
}

}  // namespace vq::test
