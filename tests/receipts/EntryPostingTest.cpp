// Posting a Prepayment, Unapplied Cash and a Misc. Receipt from either window and AR version:
// the stored entry and its lines, the numbers the ERP gives, and what the window shows.

#include "ProcedureFixture.h"

#include "platform/runtime/VbConvert.h"

using namespace vq;
using namespace vq::test;
using vq::xapi::support::money;
using vq::xapi::support::text;

namespace {

using EntryPostingTest = ReceiptProcedureTest;

// The companies of the three AR versions that reach the procedures: 54A and 55A through
// frmVQ54, 53A through frmVQ.
const char* const kCompanies[] = {"SAMINC", "SAMLTD", "OLDLTD"};

// Each pass posts through the window named by the fixture's window54 flag, and the expectations
// branch the same way, so one test body covers all three companies in kCompanies.
class VersionedPostingTest : public ReceiptProcedureTest {
protected:
    void start(const char* companyId, const QString& customer, const QString& amount, TransType type)
    {
        signOn(companyId);
        keyEntry(customer, amount, type);
        // Emptied after keying, so that shownTitles() and the box checks see only what the posting
        // itself shows.
        messageBoxes().clear();
    }
    // Both compare the global AR version string exactly, so a company on 53A answers false to
    // each.
    bool on54() const { return core::g_strARVersion == "54A"; }
    bool on55() const { return core::g_strARVersion == "55A"; }

    // 54A and the older window put the fiscal year and period, 55A the posting date.
    void expectPeriodOrPostingDate(xapi::View& e)
    {
        // DATEBUS must be the day before today, the date setPostingDate keys; this holds only when
        // setPostingDate ran earlier in the same pass.
        if (on55()) {
            EXPECT_EQ(e.get("DATEBUS").toDate(), site->today().addDays(-1));
        } else {
            EXPECT_EQ(text(e, "FISCPER"), entry.fiscalPeriod);
            EXPECT_EQ(text(e, "FISCYR"), entry.fiscalYear);
        }
    }
    void setPostingDate()
    {
        // Only frmVQ54 has a posting-date control; for the older window the entry's posting date
        // stays as keyed.
        if (window54) entry.postingDate = vb::ShortDate(site->today().addDays(-1));
    }
};

// Applies the prepayment to the first row of customer 1140's listing: value(0) is that row, and
// section takes the text before its first '|', the document number cell.
TEST_F(VersionedPostingTest, PrepaymentShowsTheDocumentNumberItWasGiven)
{
    for (const char* companyId : kCompanies) {
        SCOPED_TRACE(companyId);
        start(companyId, "1140", "1,234.50", Prepayment);
        setPostingDate();
        const QString applyTo = processListing("1140").value(0).section('|', 0, 0);
        // The older window's value carries a leading blank, yet IDINVCMTCH below must equal the
        // bare number, so posting has to drop that blank.
        if (window54) entry.applyTo = applyTo;
        else entry.applyTo = " " + applyTo;

        const receipts::PostingResult posted =
            window54 ? receipts::Post_PrePay54(record(), context()) : receipts::Post_PrePay(record(), context());
        ASSERT_TRUE(posted.saved);

        EXPECT_TRUE(shownTitles().isEmpty());
        auto e = storedEntry();
        ASSERT_TRUE(e);
        // The ERP assigns the number, so only its PY prefix is checked; the same number must then
        // appear on the line and in the result.
        const QString number = text(*e, "DOCNBR");
        EXPECT_TRUE(number.startsWith("PY")) << number.toStdString();
        EXPECT_EQ(e->get("RMITTYPE"), xapi::Value(2LL));
        EXPECT_EQ(e->get("DOCTYPE"), xapi::Value(2LL));
        // Keyed as "1,234.50": the header holds it at two places, while the line's AMTPAYM reads
        // back as "1234.5".
        EXPECT_EQ(money(*e, "AMTRMIT"), "1234.50");
        EXPECT_EQ(text(*e, "IDINVCMTCH"), applyTo) << "54A and 55A always; the older window on 53A";
        EXPECT_EQ(text(*e, "TXTRMITREF"), window54 ? "REF-1" : "");
        expectPeriodOrPostingDate(*e);
        // A prepayment stores exactly one AR0044 line, naming the new document and the applied
        // one.
        EXPECT_EQ(entryColumn("AR0044", "IDINVC"), QStringList({number}));
        EXPECT_EQ(entryColumn("AR0044", "IDDOCMTCH"), QStringList({applyTo}));
        EXPECT_EQ(entryColumn("AR0044", "TRXTYPE"), QStringList({"57"}));
        EXPECT_EQ(entryColumn("AR0044", "CDAPPLYTO"), QStringList({"2"}));
        EXPECT_EQ(entryColumn("AR0044", "AMTPAYM"), QStringList({"1234.5"}));
        // The result carries the number with one leading blank, as the window's label shows it.
        EXPECT_EQ(posted.documentNumber.value_or("(none)"), " " + number) << "for the window's document number label";
        EXPECT_EQ(storedBatch()->get("CNTENTER"), xapi::Value(1LL));
    }
}

// The older window names the applied document on the header by the AR version.
TEST_F(EntryPostingTest, OlderWindowsPrepaymentHeaderByVersion)
{
    struct Case {
        const char* version;
        const char* field;
    };
    signOn("OLDLTD");
    for (const Case& c : {Case{"52A", "IDINVCMTCH"}, Case{"53A", "IDINVCMTCH"}, Case{"51A", "DOCNBR"}}) {
        SCOPED_TRACE(c.version);
        // Overrides the version after signing on to OLDLTD, so one company is posted under each
        // version; each pass keys a fresh entry.
        core::g_strARVersion = c.version;
        keyEntry("1140", "10.00", Prepayment);
        const QString applyTo = processListing("1140").value(0).section('|', 0, 0);
        entry.applyTo = applyTo;
        ASSERT_TRUE(receipts::Post_PrePay(record(), context()).saved);
        // 51A puts the applied document in DOCNBR, while 52A and 53A put it in IDINVCMTCH; the
        // line's IDDOCMTCH holds it under every version.
        EXPECT_EQ(text(*storedEntry(), c.field), applyTo);
        EXPECT_EQ(entryColumn("AR0044", "IDDOCMTCH"), QStringList({applyTo}));
    }
}

// The document number is read back from the batch saved into whatever batches the window lists: a
// prepayment saved into a batch that is ready to post shows it under every setting (one that is
// no flag is not even looked at).
TEST_F(EntryPostingTest, PrepaymentNumberIsShownWhateverTheOpenSetting)
{
    signOn("SAMINC");
    // nullptr leaves the setting as signOn left it. It must come first, because each later value
    // stays set for the passes after it.
    for (const char* open : {static_cast<const char*>(nullptr), "True", "False", "maybe"}) {
        SCOPED_TRACE(open ? open : "missing");
        if (open) setSetting("Database1\\BatchInfo", "Open", open);
        keyEntry("1140", "10.00", Prepayment);
        // Saves into the demo batch that is ready to post, the case the number read-back must
        // still handle.
        takeBatch(demoBatch("Receipts - ready to post"));
        entry.applyTo = processListing("1140").value(0).section('|', 0, 0);
        const receipts::PostingResult posted = receipts::Post_PrePay54(record(), context());
        ASSERT_TRUE(posted.saved);
        ASSERT_TRUE(storedEntry());
        // The number is still read back with the label's leading blank, and no after-save message
        // or box appears.
        EXPECT_EQ(posted.documentNumber.value_or(QString()), " " + text(*storedEntry(), "DOCNBR"));
        EXPECT_TRUE(posted.afterSave.isEmpty()) << posted.afterSave.toStdString();
        EXPECT_EQ(shownTitles(), QStringList());
    }
}

TEST_F(VersionedPostingTest, UnappliedCashLineAndReceiptNumberReadBack)
{
    for (const char* companyId : kCompanies) {
        SCOPED_TRACE(companyId);
        start(companyId, "1100", "1,234.50", UnappliedCash);
        setPostingDate();
        // With "False" the receipt number is read back into the result (see the last test), so
        // shownReceiptNumber can be compared with IDRMIT.
        setSetting("ConnectInfo", "ReceiptNumber", "False");
        // The header stores this code as VISA, while the line's CODEPAYM is expected as CA: the
        // two columns do not hold the same code.
        entry.paymentCode = paymentCode("Visa");

        const receipts::PostingResult posted =
            window54 ? receipts::Post_UnappliedCash54(record(), context()) : receipts::Post_UnappliedCash(record(), context());
        ASSERT_TRUE(posted.saved);

        EXPECT_TRUE(shownTitles().isEmpty());
        auto e = storedEntry();
        ASSERT_TRUE(e);
        EXPECT_TRUE(text(*e, "DOCNBR").startsWith("UC"));
        EXPECT_EQ(e->get("RMITTYPE"), xapi::Value(3LL));
        EXPECT_EQ(money(*e, "AMTRMIT"), "1234.50");
        EXPECT_EQ(text(*e, "CODEPAYM"), "VISA");
        EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
        expectPeriodOrPostingDate(*e);
        EXPECT_EQ(shownReceiptNumber(posted), text(*e, "IDRMIT"));
        EXPECT_TRUE(text(*e, "IDRMIT").startsWith("RN"));
        EXPECT_EQ(entryColumn("AR0044", "CNTLINE"), QStringList({"1"}));
        EXPECT_EQ(entryColumn("AR0044", "CODEPAYM"), QStringList({"CA"}));
        EXPECT_EQ(entryColumn("AR0044", "TRXTYPE"), QStringList({"2"}));
        EXPECT_EQ(entryColumn("AR0044", "AMTPAYM"), QStringList({"1234.5"}));
        // Put back to "True" at the end of the pass; the next pass sets "False" again before
        // posting.
        setSetting("ConnectInfo", "ReceiptNumber", "True");
    }
}

// A customer paying in another currency than the batch's: the line holds the amount in the
// customer's currency, the header the batch amount.
TEST_F(VersionedPostingTest, ForeignLineHoldsTheCustomerAmount)
{
    for (TransType type : {Prepayment, UnappliedCash}) {
        SCOPED_TRACE(type);
        start("SAMLTD", "1200", "100.00", type);
        // With a rate of 0.5, the keyed 100.00 becomes 100.00 / 0.5 = 200 in the customer's
        // currency. AMTPAYM and AMTRMITTC hold that 200, while AMTRMIT keeps 100.00.
        entry.customer.sngExchangeRate = dec("0.5");
        rateAsShown();
        entry.applyTo = processListing("1200").value(0).section('|', 0, 0);
        ASSERT_TRUE((type == Prepayment ? receipts::Post_PrePay54(record(), context()) : receipts::Post_UnappliedCash54(record(), context())).saved);
        auto e = storedEntry();
        EXPECT_EQ(money(*e, "AMTRMIT"), "100.00");
        EXPECT_EQ(entryColumn("AR0044", "AMTPAYM"), QStringList({"200"}));
        EXPECT_EQ(money(*e, "AMTRMITTC"), "200.00");
    }
}

// Rows are keyed in each window's own column order from grid row 1, since row 0 holds the titles
// that Clear_TheGrid lays out.
TEST_F(VersionedPostingTest, MiscReceiptLinesInGridOrder)
{
    for (const char* companyId : kCompanies) {
        SCOPED_TRACE(companyId);
        // 1262.50 less the lines' 1234.50 and 12.50 leaves 15.50, the unapplied amount checked
        // below.
        start(companyId, "1140", "1262.50", MiscReceipt);
        setPostingDate();
        const QStringList rows54[] = {{"3", "SERV", "Service call", "4200", "Service Revenue", "1,234.50", "REF-A"},
                                      {"7", "", "Freight", "4000-200", "", "  12.5 ", ""}};
        const QStringList rowsVQ[] = {{"SERV", "4200", "1,234.50", "REF-A", "Service call"},
                                      {"", "4000-200", "  12.5 ", "", "Freight"}};
        for (int r = 0; r < 2; ++r) {
            const QStringList& cells = window54 ? rows54[r] : rowsVQ[r];
            for (int c = 0; c < cells.size(); ++c) grid.setTextMatrix(r + 1, c, cells[c]);
        }
        // Only the first two grid rows are posted, whatever else the grid holds.
        entry.lineCount = 2;
        if (window54) entry.invoiceNumber = "***NEW***";
        ASSERT_TRUE((window54 ? receipts::Post_MiscReceipts54(record(), context()) : receipts::Post_MiscReceipts(record(), context())).saved);

        EXPECT_TRUE(shownTitles().isEmpty());
        auto e = storedEntry();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->get("RMITTYPE"), xapi::Value(5LL));
        EXPECT_TRUE(text(*e, "DOCNBR").startsWith("MR"));
        EXPECT_EQ(text(*e, "IDCUST"), window54 ? "1140" : "") << "the older window posts no customer";
        EXPECT_EQ(text(*e, "TEXTPAYOR"), "Prairie Grain Co-op");
        expectPeriodOrPostingDate(*e);
        EXPECT_EQ(entryColumn("AR0043", "IDDISTCODE"), QStringList({"SERV", ""}));
        // The account is stored without its dash, so 4000-200 becomes 4000200; the padded "  12.5
        // " is stored as 12.5.
        EXPECT_EQ(entryColumn("AR0043", "IDACCT"), QStringList({"4200", "4000200"}));
        EXPECT_EQ(entryColumn("AR0043", "GLDESC"), QStringList({"Service call", "Freight"}));
        EXPECT_EQ(entryColumn("AR0043", "GLREF"), QStringList({"REF-A", ""}));
        EXPECT_EQ(entryColumn("AR0043", "AMTDISTTC"), QStringList({"1234.5", "12.5"}));
        if (window54) {
            // frmVQ54 stores the keyed line numbers 3 and 7 as they are, not renumbered from 1.
            EXPECT_EQ(entryColumn("AR0043", "CNTLINE"), QStringList({"3", "7"}));
            // Without a tax group no tax is stored: the header's tax is its lines' (none), so
            // the 15.50 the lines leave of the amount stays unapplied.
            EXPECT_EQ(money(*e, "TXTOTTC"), "0.00");
            EXPECT_EQ(text(*e, "IDINVCMTCH"), "") << "the box's ***NEW*** names no invoice";
            EXPECT_EQ(money(*e, "REMUNAPLTC"), "15.50");
        }
    }
}

// A misc receipt with no customer and a line count of zero stores its header and writes no AR0043
// line.
TEST_F(EntryPostingTest, MiscReceiptWithoutLinesIsTheHeaderAlone)
{
    signOn("SAMINC");
    keyEntry("", "10.00", MiscReceipt);
    entry.lineCount = 0;
    ASSERT_TRUE(receipts::Post_MiscReceipts54(record(), context()).saved);
    ASSERT_TRUE(storedEntry());
    EXPECT_EQ(entryColumn("AR0043", "CNTLINE"), QStringList());
}

// The receipt-number read-back follows the exact text "False" of the setting.
TEST_F(EntryPostingTest, ReceiptNumberReadBackOnlyWhenTheSettingIsFalse)
{
    struct Case {
        const char* setting;  // nullptr: missing
        bool readBack;
    };
    signOn("SAMINC");
    // Only the exact text "False" reads back; lower-case "false", "True" and a missing setting do
    // not. Missing comes first because nothing resets the setting between passes.
    for (const Case& c : {Case{nullptr, false}, Case{"True", false}, Case{"false", false}, Case{"False", true}}) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        if (c.setting) setSetting("ConnectInfo", "ReceiptNumber", c.setting);
        keyEntry("1100", "10.00", Receipt);
        // Left empty so the ERP gives the number. It starts with RN in every case; only whether
        // the result shows it changes.
        entry.receiptNumber = "";
        const receipts::PostingResult posted = receipts::PostReceipts54(record(), context());
        ASSERT_TRUE(posted.saved);
        const QString given = text(*storedEntry(), "IDRMIT");
        EXPECT_TRUE(given.startsWith("RN"));
        EXPECT_EQ(shownReceiptNumber(posted), c.readBack ? given : "");
    }
}

}  // namespace
