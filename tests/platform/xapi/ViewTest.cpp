// Reading the emulated ERP's master data through views: keyed and single-record reads, typed
// and padded values, field metadata, puts with and without verification, browsing in every
// order and direction across pages, and composed header/detail browsing.

#include "XapiTestSupport.h"

#include "platform/runtime/VbConvert.h"
#include "vqadmin/demo/DemoData.h"
#include "support/TestEnvironment.h"

#include <algorithm>

using namespace vq;
using namespace vq::xapi;
using vq::xapi::support::expectRefusal;
using vq::xapi::support::fetchAll;

namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        site = demo::DemoSite::create();
        session = site.open("SAMLTD");
    }
    demo::DemoSite site;
    std::shared_ptr<Session> session;
};

TEST_F(ViewTest, ReadsByKeyWithTheFreshViewsDefaults)
{
    struct Case {
        const char* view;
        std::vector<std::pair<const char*, Value>> puts;
        const char* field;
        Value expected;
    };
    const Case cases[] = {
        // Views holding one record need no key.
        {"AR0003", {}, "PAYMCODE", Value("CHECK       ")},
        {"AR0002", {}, "TEXTIVPF", Value("IN    ")},
        // The fresh view's transaction type is sales, so the group alone finds the sales record.
        {"TX0003", {{"GROUPID", "BC"}}, "AUTHORITY2", Value("BCPST       ")},
        {"TX0004", {{"AUTHORITY", "GST"}, {"TTYPE", 1}}, "ITEMRATE1", Value(*Decimal::parse(u"5"))},
        {"TX0002", {{"AUTHORITY", "GST"}}, "INCLUDABLE", Value(true)},
        // A formatted account is taken as the account it names.
        {"GL0001", {{"ACCTID", "4000-200"}}, "ACCTDESC", Value(QString("Sales - Western Region").leftJustified(60))},
        {"TX0001", {{"AUTHORITY", "GST"}, {"CLASSTYPE", 1}, {"CLASSAXIS", 1}, {"CLASS", "2"}}, "EXEMPT", Value(true)},
        {"AR0024", {{"IDCUST", "1115"}}, "NAMECUST", Value(QString("O'Brien's Custom Cabinets").leftJustified(60))},
    };
    for (const Case& c : cases) {
        auto v = session->openView(c.view, QString(c.view).left(2));
        for (const auto& [f, value] : c.puts) v->put(f, value);
        ASSERT_TRUE(v->read()) << c.view;
        EXPECT_EQ(v->get(c.field), c.expected) << c.view << "." << c.field << " = " << v->get(c.field).toString().toStdString();
        // Read unpadded, a text comes without the blanks that fill it to the width.
        const Value unpadded = c.expected.isText() ? Value(c.expected.toString().trimmed()) : c.expected;
        EXPECT_EQ(v->field(c.field).unpaddedValue(), unpadded) << c.view << "." << c.field;
    }
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(ViewTest, NotFoundAnswersFalseWithoutErrors)
{
    auto customers = session->openView("AR0024", "AR");
    customers->put("IDCUST", "NOSUCH");
    EXPECT_FALSE(customers->read());
    customers->browse("IDCUST = \"NOSUCH\"", true);
    EXPECT_FALSE(customers->fetch());
    EXPECT_FALSE(customers->fetch());
    // A fetch without a browse finds nothing either.
    EXPECT_FALSE(session->openView("BK0001", "BK")->fetch());
    // A non-numeric class put into the numeric class key is its highest value: not found.
    auto classes = session->openView("TX0001", "TXCLASS");
    classes->put("AUTHORITY", "GST");
    classes->put("CLASS", "X");
    EXPECT_FALSE(classes->read());
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(ViewTest, FreshAndReadValuesAreTyped)
{
    auto customers = session->openView("AR0024", "AR");
    EXPECT_EQ(customers->get("IDCUST").typeName(), "String");
    EXPECT_EQ(customers->get("IDCUST").toString(), QString(12, ' '));
    EXPECT_EQ(customers->get("AMTBALDUET").kind(), Value::Kind::Decimal);
    EXPECT_TRUE(customers->get("DATESTART").isNoDate());
    EXPECT_EQ(customers->get("DATESTART").toString(), "");
    EXPECT_EQ(customers->get("SWACTV"), Value(true));
    EXPECT_EQ(customers->get("TAXSTTS1").kind(), Value::Kind::Integer);

    auto rates = session->openView("CS0006", "CS");
    rates->browse("HOMECUR = CAD AND RATETYPE = SP AND SOURCECUR = USD AND RATEDATE = \"" + vb::ShortDate(site.today()) + "\"", true);
    ASSERT_TRUE(rates->fetch());
    EXPECT_EQ(rates->get("RATEDATE").toDate(), site.today());
    EXPECT_EQ(rates->get("RATE").toDecimal(), *Decimal::parse(u"1.365"));
    EXPECT_EQ(rates->get("RATE").toDecimal().scale(), 7);
}

TEST_F(ViewTest, FieldMetadata)
{
    auto accounts = session->openView("GL0001", "GL");
    EXPECT_EQ(accounts->field("ACCTDESC").description(), "Description");
    EXPECT_EQ(accounts->field("acctdesc").name(), "ACCTDESC");
    EXPECT_EQ(accounts->field("ACCTID").typeCode(), typecode::Text);
    EXPECT_EQ(accounts->field("ACCTID").width(), 45);
    // Coded fields are shown through their presentation lists: a flag by entry 0/1, a
    // one-letter code by its character code.
    const Field& active = accounts->field("ACTIVESW");
    EXPECT_EQ(active.typeCode(), typecode::Presented);
    ASSERT_EQ(active.presentation().count(), 2);
    EXPECT_EQ(active.presentation().text(1), "Active");
    const Field& type = accounts->field("ACCTTYPE");
    EXPECT_EQ(type.typeCode(), typecode::Presented);
    EXPECT_EQ(type.presentation().value(0), 'B');
    EXPECT_EQ(accounts->field("ACCTBAL").presentation().text(1), "Credit");
    EXPECT_EQ(session->openView("AR0024", "AR")->field("AMTBALDUET").scale(), 3);
    EXPECT_TRUE(accounts->hasField("ABRKID"));
    EXPECT_FALSE(accounts->hasField("NOSUCH"));
    // A name is found whatever its case and with blanks around it, and only the whole name.
    struct Spelling {
        const char* name;
        bool found;
    };
    const Spelling spellings[] = {{"acctdesc", true}, {" AcctDesc\t", true}, {"ACCTDESC ", true},
                                  {"ACCTDES", false}, {"ACCTDESCX", false},   {"ACCT DESC", false},
                                  {"", false},        {"   ", false},         {"ÀCCTDESC", false}};
    for (const Spelling& s : spellings) {
        EXPECT_EQ(accounts->hasField(QString::fromUtf8(s.name)), s.found) << s.name;
        if (s.found) {
            EXPECT_EQ(accounts->field(QString::fromUtf8(s.name)).name(), "ACCTDESC") << s.name;
        }
    }
    expectRefusal(*session, [&] { accounts->field("NOSUCH"); }, "unknown field");
    expectRefusal(*session, [&] { accounts->get("NOSUCH"); }, "unknown field get");
    expectRefusal(*session, [&] { accounts->setOrder(5); }, "unknown order");
}

TEST_F(ViewTest, PutsConvertAndVerifiedPutsCheck)
{
    auto dist = session->openView("AR0015", "AR");
    dist->put("IDACCTREV", "4100");
    dist->put("TEXTDESC", QString(60, 'x'));
    expectRefusal(*session, [&] { dist->put("IDACCTREV", "9999"); }, "unknown account");
    expectRefusal(*session, [&] { dist->put("TEXTDESC", QString(61, 'x')); }, "over-long text");
    // Without verification the value is stored (text cut to the width).
    dist->putWithoutVerification("IDACCTREV", "9999");
    dist->putWithoutVerification("TEXTDESC", QString(61, 'y'));
    EXPECT_EQ(dist->get("IDACCTREV").toString().trimmed(), "9999");
    EXPECT_EQ(dist->get("TEXTDESC").toString(), QString(60, 'y'));

    auto customers = session->openView("AR0024", "AR");
    customers->put("AMTCRLIMT", "1,562.50");
    EXPECT_EQ(customers->get("AMTCRLIMT").toDecimal(), *Decimal::parse(u"1562.5"));
    customers->put("AMTCRLIMT", Decimal::fromUnits(123456, 3));
    EXPECT_EQ(customers->get("AMTCRLIMT").toString(), "123.456");
    customers->put("TAXSTTS1", "2");
    EXPECT_EQ(customers->get("TAXSTTS1"), Value(2LL));
    customers->put("DATESTART", QDate(2026, 2, 28));
    customers->put("DATESTART", "3/1/2026");
    EXPECT_EQ(customers->get("DATESTART").toDate(), QDate(2026, 3, 1));
    // Values that do not convert are refused with or without verification.
    for (bool verify : {true, false}) {
        expectRefusal(*session, [&] { customers->put("AMTCRLIMT", "abc", verify); }, "amount text");
        expectRefusal(*session, [&] { customers->put("DATESTART", "2/30/2026", verify); }, "invalid date");
        expectRefusal(*session, [&] { customers->put("TAXSTTS1", "70000", verify); }, "out of range");
        // Only key fields take a non-numeric text as the highest value.
        expectRefusal(*session, [&] { customers->put("TAXSTTS1", "ZZZZ", verify); }, "non-key number");
    }
    auto classes = session->openView("TX0001", "TX");
    classes->put("CLASS", "ZZZZZZZZZZZZ");
    EXPECT_EQ(classes->get("CLASS"), Value(32767LL));
    // A text longer than its key is refused when checked (cut, it would name another record),
    // and cut when not (paging puts its highest key text so).
    auto banks = session->openView("BK0001", "BK");
    expectRefusal(*session, [&] { banks->put("BANK", "ZZZZZZZZZZZZ"); }, "over-long key");
    banks->putWithoutVerification("BANK", "ZZZZZZZZZZZZ");
    EXPECT_EQ(banks->get("BANK").toString(), "ZZZZZZZZ");
    const QString nearly1100 = "1100" + QString(8, ' ') + "X";
    customers->put("IDCUST", "1100");
    ASSERT_TRUE(customers->read());
    session->errors().clear();
    try {
        customers->put("IDCUST", nearly1100);
        ADD_FAILURE() << "a 13-character customer number was taken";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.description().contains("is longer than 12 characters")) << e.description().toStdString();
    }
    session->errors().clear();
    EXPECT_EQ(customers->get("IDCUST").toString().trimmed(), "1100") << "the refused text was not put";
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(ViewTest, BrowseFollowsTheOrderBothWaysAcrossPages)
{
    // Enough customers for several pages of the browse.
    demo::addCustomers(site.databasePath("SAMLTD"), 700, site.today());
    auto customers = session->openView("AR0024", "AR");
    // The browse starts at the first record whatever the key holds.
    customers->put("IDCUST", "ZZZZZZZZZZZZ");
    QStringList up = fetchAll(*customers, "IDCUST");
    ASSERT_EQ(up.size(), 731);
    QStringList sorted = up;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(up, sorted);
    EXPECT_EQ(up.front(), "1100");
    QStringList down = fetchAll(*customers, "IDCUST", "", false);
    std::reverse(down.begin(), down.end());
    EXPECT_EQ(down, up);
    // A key filter starts anywhere.
    QStringList from = fetchAll(*customers, "IDCUST", "IDCUST >= \"C0000350\"");
    EXPECT_EQ(from.size(), 351);
    EXPECT_EQ(from.front(), "C0000350");

    // Another order: by name, ties broken by the customer number.
    customers->setOrder(1);
    QStringList names = fetchAll(*customers, "NAMECUST", "NAMECUST LIKE \"Customer 00004%\"", false);
    ASSERT_EQ(names.size(), 100);
    EXPECT_EQ(names.front(), "Customer 0000499 Ltd.");

    // G/L order 12 sorts by the formatted account.
    auto accounts = session->openView("GL0001", "GL");
    accounts->setOrder(12);
    QStringList formatted = fetchAll(*accounts, "ACCTFMTTD");
    QStringList expected = formatted;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(formatted, expected);
    EXPECT_TRUE(formatted.contains("4000-100"));
}

TEST_F(ViewTest, BrowseWithinOneCustomerPagesOnTheRestOfTheKey)
{
    // The filter pins the order's leading field; later pages seek on the fields after it.
    demo::addDocuments(site.databasePath("SAMLTD"), "1105", 900, site.today());
    auto documents = session->openView("AR0037", "AR");
    for (int order : {0, 4}) {
        documents->setOrder(order);
        const QString filter = "IDCUST = 1105 AND SWPAID = 0";
        QStringList up, down;
        documents->browse(filter, true);
        while (documents->fetch())
            up << documents->get("DATEDUE").toDate().toString(Qt::ISODate) + documents->get("IDINVC").toString()
                    + documents->get("CNTPAYM").toString();
        documents->browse(filter, false);
        while (documents->fetch())
            down << documents->get("DATEDUE").toDate().toString(Qt::ISODate) + documents->get("IDINVC").toString()
                      + documents->get("CNTPAYM").toString();
        ASSERT_GT(up.size(), 900) << order;
        std::reverse(down.begin(), down.end());
        EXPECT_EQ(down, up) << order;
        QStringList unique = up;
        unique.removeDuplicates();
        EXPECT_EQ(unique.size(), up.size()) << order;
        if (order == 4) {
            QStringList sorted = up;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(up, sorted);
        }
    }
}

TEST_F(ViewTest, FetchMakesTheRecordCurrentAndCancelRestoresIt)
{
    auto codes = session->openView("AR0012", "AR");
    QStringList active = fetchAll(*codes, "PAYMCODE", "(ACTVSW = 1)");
    EXPECT_EQ(active, QStringList({"CASH", "CHECK", "MC", "OTHER", "VISA"}));
    codes->browse("PAYMCODE = VISA", true);
    ASSERT_TRUE(codes->fetch());
    EXPECT_EQ(codes->get("CODPAYMTYP").toString().trimmed(), "VISA");
    EXPECT_EQ(codes->get("PAYMTYPE"), Value(3LL));
    codes->put("TEXTDESC", "Changed");
    codes->cancel();
    EXPECT_EQ(codes->get("TEXTDESC").toString().trimmed(), "Visa");
    // Every field changed, however often, is restored as fetched; the others keep their values.
    codes->put("TEXTDESC", "Once");
    codes->put("PAYMTYPE", 1);
    codes->put("TEXTDESC", "Twice");
    codes->cancel();
    EXPECT_EQ(codes->get("TEXTDESC").toString().trimmed(), "Visa");
    EXPECT_EQ(codes->get("PAYMTYPE"), Value(3LL));
    EXPECT_EQ(codes->get("CODPAYMTYP").toString().trimmed(), "VISA");
    // Changed and written, the record as written is what a later Cancel restores.
    codes->put("TEXTDESC", "Visa card");
    codes->update();
    codes->put("TEXTDESC", "Not kept");
    codes->cancel();
    EXPECT_EQ(codes->get("TEXTDESC").toString().trimmed(), "Visa card");
}

TEST_F(ViewTest, ComposedDetailFollowsItsHeaderOnlyWhenPositioned)
{
    auto banks = session->openView("BK0001", "BK");
    auto currencies = session->openView("BK0002", "BK");
    banks->compose({currencies, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    currencies->compose({banks, nullptr, nullptr, nullptr});
    currencies->init();
    // An unpositioned header leaves the detail's browse to its own filter.
    EXPECT_EQ(fetchAll(*currencies, "CURN").size(), 6);
    EXPECT_EQ(fetchAll(*currencies, "CURN", "BANK = CHQ"), QStringList({"CAD", "EUR", "GBP", "USD"}));
    banks->put("BANK", "USD");
    ASSERT_TRUE(banks->read());
    EXPECT_EQ(fetchAll(*currencies, "BANK"), QStringList({"USD"}));
    currencies->init();
    EXPECT_EQ(currencies->get("BANK").toString().trimmed(), "USD");
}

TEST_F(ViewTest, InitRecordClearAndRecordGenerate)
{
    auto groups = session->openView("TX0003", "TX");
    groups->put("GROUPID", "ON");
    groups->recordClear();
    EXPECT_EQ(groups->get("TTYPE"), Value(0LL));
    EXPECT_EQ(groups->get("GROUPID").toString().trimmed(), "");
    groups->recordGenerate(false);
    EXPECT_EQ(groups->get("TTYPE"), Value(1LL));
    groups->put("TTYPE", 2);
    groups->init();
    EXPECT_EQ(groups->get("TTYPE"), Value(1LL));
    // None of them stores anything.
    auto probe = session->openView("TX0003", "TX");
    EXPECT_EQ(fetchAll(*probe, "GROUPID").size(), 8);
    EXPECT_NO_THROW(groups->close());
}

}  // namespace
