// Browse filters: every filter text the program builds selects what its caller expects;
// conditions are evaluated from left to right; values compare by the field's type; values that
// do not convert saturate; outside text can neither widen a filter nor reach SQL; malformed
// filters are refused; mangled filters never crash the parser, and SQL agrees with the
// in-memory evaluation on random filters.

#include "XapiTestSupport.h"

#include "platform/runtime/VbConvert.h"
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/Storage.h"
#include "support/TestEnvironment.h"

#include <random>
#include <tuple>

using namespace vq;
using namespace vq::xapi;
using vq::xapi::support::expectRefusal;
using vq::xapi::support::fetchAll;

namespace {

// Fixture that gives each test a fresh demo site with the test views and test batches loaded, plus
// helpers that read a view's field through a filter, read every customer record straight from the
// database, and evaluate a filter on those records in memory so the SQL path can be compared with
// the parser's own evaluation.
class FilterTest : public ::testing::Test {
protected:
    // The views are registered before the site and session exist, and the batches are loaded last
    // because loadTestBatches works through the open session.
    void SetUp() override
    {
        support::addTestViews();
        site = demo::DemoSite::create();
        session = site.open("SAMLTD");
        support::loadTestBatches(*session);
    }
    // Opens the view under the first two letters of its name (AR9041 opens as "AR") and returns
    // the field's values for every row the filter selects, in the view's order.
    QStringList keys(const char* view, const QString& filter, const char* field)
    {
        auto v = session->openView(view, QString(view).left(2));
        return fetchAll(*v, field, filter);
    }
    // Every customer of the company as records, with its ID.
    std::vector<std::pair<QString, engine::Record>> allCustomers()
    {
        // Reads the table directly with the view's select list, so these records never pass
        // through a view's filter and serve as the unfiltered baseline for inMemory.
        const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
        std::vector<std::pair<QString, engine::Record>> all;
        sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
        auto q = db.query("SELECT " + def.selectList() + " FROM ar_customers");
        while (q.step()) {
            engine::Record r = engine::storage::readRecord(def, q);
            // Each record is paired with its IDCUST as text, so matches can be reported as
            // customer IDs just as the view returns them.
            all.emplace_back(r[size_t(def.indexOf("IDCUST"))].toString(), r);
        }
        return all;
    }
    // The customers that the filter selects, as the in-memory evaluation finds them, sorted.
    QStringList inMemory(const QString& filter, const std::vector<std::pair<QString, engine::Record>>& all)
    {
        const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
        // The filter is parsed once and the same tree is evaluated on every record; a malformed
        // filter throws here rather than yielding an empty list.
        auto tree = engine::parseFilter(filter, def);
        QStringList ids;
        for (const auto& [id, record] : all)
            if (engine::matches(tree.get(), def, record)) ids << id;
        // Sorted, because callers compare this with SQL results that they also sort, so only the
        // set of customers matters, not their order.
        ids.sort();
        return ids;
    }
    demo::DemoSite site;
    std::shared_ptr<Session> session;
};

TEST_F(FilterTest, EveryCallersFilterSelectsWhatItExpects)
{
    // The rate date is built from the site's today in the program's short-date text, so the GBP
    // rate case matches whatever day the test runs.
    const QString today = vb::ShortDate(site.today());
    struct Case {
        const char* view;
        QString filter;
        const char* field;
        QStringList expected;
    };
    // Open, posted and ready CA batches; the same seven IDs as the second case, written there in
    // full.
    const QStringList allOpenCa = {"1", "2", "3", "9", "12", "13", "20"};
    const Case cases[] = {
        // Batches (payment type CA; statuses 1 open, 3 posted, 7 ready; batch 15 is status 2).
        {"AR9041", "(BATCHSTAT=1 AND CODEPYMTYP=CA)", "CNTBTCH", {"1", "9", "12"}},
        {"AR9041", "((BATCHSTAT=1  OR BATCHSTAT=3 OR BATCHSTAT=7) AND CODEPYMTYP=CA)", "CNTBTCH", {"1", "2", "3", "9", "12", "13", "20"}},
        {"AR9041", "(BATCHSTAT=1 and CODEPYMTYP=CA) AND CNTBTCH = 12", "CNTBTCH", {"12"}},
        {"AR9041", "((BATCHSTAT=1  OR BATCHSTAT=3 OR BATCHSTAT=7) AND CODEPYMTYP=CA) AND CNTBTCH = 13", "CNTBTCH", {"13"}},
        {"AR9041", "(BATCHSTAT=1 and CODEPYMTYP=CA) AND CNTBTCH = 13", "CNTBTCH", {}},
        {"AR9041", "(CNTBTCH=12)", "CODEPYMTYP", {"CA", "CK"}},
        {"AR9041", "CNTBTCH=9", "CNTBTCH", {"9"}},
        {"AR9041", "CNTBTCH = 9", "CNTBTCH", {"9"}},
        {"AR9041", "CODEPYMTYP = \"CA\" AND (BATCHSTAT < 3 OR BATCHSTAT >= 6)", "CNTBTCH", {"1", "3", "9", "12", "15", "20"}},
        {"AR9041", "CODEPYMTYP = \"CA\" AND (BATCHSTAT < 3 OR BATCHSTAT >= 6) And CNTBTCH = 20", "CNTBTCH", {"20"}},
        {"AR9041", "((CODEPYMTYP = \"CA\") AND ((BATCHSTAT = 1) OR (BATCHSTAT = 7)))", "CNTBTCH", {"1", "3", "9", "12", "20"}},
        {"AR9041", "BATCHSTAT = \"1\" AND CODEPYMTYP = \"CA\"", "CNTBTCH", {"1", "9", "12"}},
        {"AR9041", "(BATCHSTAT = \"1\" OR BATCHSTAT = \"3\" OR BATCHSTAT = \"7\") AND CODEPYMTYP = \"CA\"", "CNTBTCH", allOpenCa},
        {"AR9041", "CNTBTCH = ", "CNTBTCH", {}},
        // Entries of a batch.
        {"AR9042", "CNTBTCH = 12", "CNTITEM", {"1", "2", "3"}},
        {"AR9042", "CNTBTCH = 12 AND CNTITEM = 2", "IDCUST", {"1105"}},
        {"AR9042", "CNTBTCH=12 AND CNTITEM=2", "IDCUST", {"1105"}},
        {"AR9042", "CNTBTCH =12 AND CNTITEM =3", "IDCUST", {"1100"}},
        {"AR9042", "IDCUST=1100 AND CNTBTCH =12 AND CNTITEM =3", "CNTITEM", {"3"}},
        {"AR9042", "CODEPAYM=CA AND CNTBTCH = 12 AND CNTITEM = 1", "CNTITEM", {"1"}},
        {"AR9042", "", "CNTITEM", {"1", "2", "3"}},
        // Master data.
        {"AR0012", "(ACTVSW = 1)", "PAYMCODE", {"CASH", "CHECK", "MC", "OTHER", "VISA"}},
        {"AR0015", "IDDIST = SALESW", "IDACCTREV", {"4000200"}},
        {"AR0024", "IDCUST LIKE 124%", "IDCUST", {"1240", "1245"}},
        {"AR0024", "NAMECUST LIKE %smith%", "IDCUST", {"1120", "1125"}},
        {"AR0024", "NAMECUST LIKE \"%o'brien%\"", "IDCUST", {"1115"}},
        {"AR0024", "IDCUST = 1100", "IDCUST", {"1100"}},
        {"AR0024", "IDCUST =  1100  ", "IDCUST", {"1100"}},
        {"AR0024", "IDCUST = \"1100      \"", "IDCUST", {"1100"}},
        {"AR0024", " IDCUST >= \"1240\" AND (IDCUST LIKE \"12%\")", "IDCUST", {"1240", "1245", "1250"}},
        {"AR0024", "IDCUST LIKE \"12%\" AND IDCUST < \"1210\"", "IDCUST", {"1200", "1205"}},
        {"AR0036", "IDCUST =1110", "IDINVC", {"CN000001", "IN001006", "IN001007", "IN001008", "IN001009"}},
        {"AR0036", "IDCUST =1100", "IDINVC", {"IN001001", "IN001002"}},
        {"AR0036", "IDCUST=1100 AND SWPAID=0", "IDINVC", {"IN001002"}},
        {"AR0037", "IDCUST=1100  AND SWPAID=0", "IDINVC", {"IN001002"}},
        {"AR0032", "IDINVC=\"IN001004\"", "IDCUST", {"1105"}},
        {"AR0032", "IDINVC=IN001004", "IDCUST", {"1105"}},
        {"BK0001", "BANK = CHQ", "NAME", {"Chequing Account"}},
        {"BK0001", "BANK = CHQ   ", "BANK", {"CHQ"}},
        {"BK0001", "BANK = ", "BANK", {}},
        {"BK0002", "BANK = CHQ AND CURN = USD", "CURN", {"USD"}},
        {"BK0002", "BANK = USD", "CURN", {"USD"}},
        {"BK0420", "SERIAL = 3 AND STATUS = 1 ", "BANK", {"CHQ"}},
        {"BK0420", "SERIAL = 2 AND STATUS = 1 ", "BANK", {"USD"}},
        {"BK0420", "STATUS = 1", "SERIAL", {"3", "4", "5", "6", "1", "2"}},
        {"CS0002", "ACTIVE=1", "FSCYEAR", {QString::number(site.today().year() - 1), QString::number(site.today().year()), QString::number(site.today().year() + 1)}},
        {"CS0006", "HOMECUR = CAD AND RATETYPE = SP AND SOURCECUR = USD", "RATE", {}},
        {"CS0006", "HOMECUR = CAD AND RATETYPE = SP AND SOURCECUR = GBP AND RATEDATE = " + today, "RATE", {"1.72"}},
        {"GL0001", "ACCTID = 4000200", "ACCTFMTTD", {"4000-200"}},
        {"GL0021", "IDSEG = \"000002\"", "SEGVAL", {"100", "200", "300"}},
        {"TX0001", "AUTHORITY = GST AND CLASSTYPE = 1 AND CLASSAXIS = 1 AND CLASS = 2", "DESC", {"Tax Exempt"}},
        {"TX0001", "AUTHORITY = GST AND CLASSTYPE = 1 AND CLASSAXIS = 2", "CLASS", {"1", "2", "3"}},
        {"TX0003", "GROUPID = BC", "TTYPE", {"1", "2"}},
        {"TX0003", "TTYPE=1", "GROUPID", {"BC", "EXPORT", "GSTONLY", "ON"}},
        {"CP0007", "INACTIVE=0", "EARNDED", {"CPP", "EI", "HRLY", "SAL", "UNION", "VAC"}},
        {"CP0007", "INACTIVE=0 AND EARNDED LIKE \"S%\"", "EARNDED", {"SAL"}},
        {"CP0014", "STATUS=1 AND EMPLOYEE LIKE \"E003%\"", "EMPLOYEE", {"E0030"}},
    };
    // Every case runs against the same session, so the final error count covers all of them.
    for (const Case& c : cases) {
        QStringList got = keys(c.view, c.filter, c.field);
        // A CS0006 case with no expected values is not checked for emptiness: the USD filter has
        // no date, so it must return several rates and only their count is checked.
        if (QString(c.view) == "CS0006" && c.expected.isEmpty()) {
            EXPECT_EQ(got.size(), 4) << c.filter.toStdString();  // one rate per date
            continue;
        }
        // QStringList equality is ordered, so rows must also arrive in the view's order, e.g.
        // BK0420 yields serials 3, 4, 5, 6, 1, 2.
        EXPECT_EQ(got, c.expected) << c.view << ": " << c.filter.toStdString();
    }
    // Cases that select nothing, such as "CNTBTCH = " with an empty value, must not log an error
    // either.
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(FilterTest, ConditionsAreEvaluatedFromLeftToRight)
{
    // (IDGRP = WHL OR IDCUST = 1100) AND IDCUST = 1110, not IDGRP = WHL OR (...).
    EXPECT_EQ(keys("AR0024", "IDGRP = WHL OR IDCUST = 1100 AND IDCUST = 1110", "IDCUST"), QStringList({"1110"}));
    // Brackets group as written.
    QStringList wholesale = keys("AR0024", "IDGRP = WHL", "IDCUST");
    // Guards the next check: with more than three wholesale customers, a wrong grouping would drop
    // rows instead of matching by chance.
    ASSERT_GT(wholesale.size(), 3);
    EXPECT_EQ(keys("AR0024", "IDGRP = WHL OR (IDCUST = 1100 AND IDCUST = 1110)", "IDCUST"), wholesale);
    // Read left to right this is (batch 1 AND CK) OR batch 2; batch 1 is not CK, so only 2
    // remains.
    EXPECT_EQ(keys("AR9041", "CNTBTCH = 1 AND CODEPYMTYP = CK OR CNTBTCH = 2", "CNTBTCH"), QStringList({"2"}));
    // (2 OR 3) AND status 7 leaves only 3; lower-case field names and keywords are accepted.
    EXPECT_EQ(keys("AR9041", "cntbtch = 2 or CNTBTCH = 3 and BATCHSTAT = 7", "CNTBTCH"), QStringList({"3"}));
}

TEST_F(FilterTest, ValuesCompareByTheFieldsType)
{
    // Numeric keys compare as numbers, whether the value is quoted or not: 9 before 12.
    EXPECT_EQ(keys("AR9041", "CODEPYMTYP = CA AND CNTBTCH >= \"12\"", "CNTBTCH"), QStringList({"12", "13", "15", "20"}));
    // The complement of the previous line: together they split the eight CA batches at 12
    // numerically, not as text, where "9" would sort after "12".
    EXPECT_EQ(keys("AR9041", "CODEPYMTYP = CA AND CNTBTCH < \"12\"", "CNTBTCH"), QStringList({"1", "2", "3", "9"}));
    // Amounts as numbers, with the program's money text; dates as dates.
    EXPECT_EQ(keys("AR9041", "AMTENTER > \"1,000.00\"", "CNTBTCH").size(), 0);
    EXPECT_EQ(keys("AR9041", "AMTENTER = 300", "CNTBTCH"), QStringList({"12"}));
    // "300.000" equals 300 as a number, though the texts differ.
    EXPECT_EQ(keys("AR9041", "AMTENTER = \"300.000\" AND CODEPYMTYP = CA", "CNTBTCH"), QStringList({"12"}));
    // A date a year past today is later than every due date of customer 1100, so nothing is
    // selected; the next line's old date selects at least one invoice.
    EXPECT_EQ(keys("AR0037", "IDCUST = 1100 AND DATEDUE > \"" + vb::ShortDate(site.today().addDays(365)) + "\"", "IDINVC").size(), 0);
    EXPECT_GT(keys("AR0037", "IDCUST = 1100 AND DATEDUE > \"1/1/2000\"", "IDINVC").size(), 0);
    // Flags accept 0/1 and True/False.
    EXPECT_EQ(keys("AR0012", "ACTVSW = False", "PAYMCODE"), QStringList({"AMEX"}));
    // Text ignores trailing blanks, compares exactly otherwise.
    EXPECT_EQ(keys("BK0001", "BANK = \"chq\"", "BANK").size(), 0);
    // An empty value compares with the blank value.
    EXPECT_EQ(keys("AR0024", "TEXTSTRE2 = ", "IDCUST").size(), 24);
    EXPECT_EQ(keys("AR0024", "TEXTSTRE2 <> \"\"", "IDCUST").size(), 7);
}

TEST_F(FilterTest, TextThatIsNoNumberSaturatesToTheHighestValue)
{
    // A numeric field compared with text that is no number treats the text as the highest value,
    // so all eight CA batches (1, 2, 3, 9, 12, 13, 15, 20) are at or below it.
    EXPECT_EQ(keys("AR9041", "CODEPYMTYP = CA AND CNTBTCH <= \"ZZZZZZZZZZZZ\"", "CNTBTCH").size(), 8);
    EXPECT_EQ(keys("AR9041", "CNTBTCH > \"ZZZZZZZZZZZZ\"", "CNTBTCH").size(), 0);
    // Dates and amounts saturate the same way: every invoice of customer 1100 stays selected.
    EXPECT_EQ(keys("AR0037", "IDCUST = 1100 AND DATEDUE < \"ZZZZZZZZZZZZ\"", "IDINVC").size(),
              keys("AR0037", "IDCUST = 1100", "IDINVC").size());
    EXPECT_EQ(keys("AR0037", "IDCUST = 1100 AND AMTPYMRMTC <= \"ZZZZZZZZZZZZ\"", "IDINVC").size(),
              keys("AR0037", "IDCUST = 1100", "IDINVC").size());
    // Saturation is a comparison rule, not an error, so the session must log none.
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(FilterTest, OutsideTextCannotBreakOutOfAValue)
{
    // Counted before the attempts and compared again afterwards, so a statement that removed rows
    // or the table would show up as a changed count.
    const int customers = int(keys("AR0024", "", "IDCUST").size());
    // Each value as a careful caller writes it: quoted, with a doubled quote for a quote.
    const QString attempts[] = {
        "NAMECUST = \"X\"\" OR NAMECUST > \"\"A\"",
        "NAMECUST = \"X OR NAMECUST > A\"",
        "NAMECUST = \"'; DROP TABLE ar_customers; --\"",
        "NAMECUST = \"x' OR '1'='1\"",
        "NAMECUST LIKE \"%' OR 1=1 --%\"",
        "IDCUST = 1100; DROP TABLE ar_customers",
        "IDCUST = \"1100\"\" OR \"\"1\"\"=\"\"1\"",
    };
    // Each attempt must stay a single compared value, e.g. the first compares NAMECUST with the
    // literal X" OR NAMECUST > "A, which no customer has, so every attempt selects nothing.
    for (const QString& f : attempts) EXPECT_EQ(keys("AR0024", f, "IDCUST").size(), 0) << f.toStdString();
    EXPECT_EQ(keys("BK0001", "BANK = \"X OR BANK > A\"", "BANK").size(), 0);
    EXPECT_EQ(keys("AR0024", "", "IDCUST").size(), customers);
    // The attempts are ordinary values, so none may count as an error.
    EXPECT_EQ(session->errors().count(), 0);
}

TEST_F(FilterTest, MalformedFiltersAreRefused)
{
    auto customers = session->openView("AR0024", "AR");
    const char* malformed[] = {
        "IDCUST",  "= 1100",   "IDCUST ~ 1100",        "NOSUCH = 1",         "(IDCUST = 1100",
        "IDCUST = 1100)",      "IDCUST = 1100 AND",    "IDCUST = \"1100",    "IDCUST = \"1\" X = 2",
        "AND IDCUST = 1",      "()",                   "AMTBALDUET LIKE 1%", "IDCUST) OR (1=1",
        "\"IDCUST\" = 1",      "IDCUST = 1 OR OR IDCUST = 2",
    };
    // Each text goes to browse through expectRefusal, with the text itself passed as the label.
    for (const char* f : malformed)
        expectRefusal(*session, [&] { customers->browse(f, true); }, f);
}

// Mutates a valid filter text at random.
QString mangle(QString text, std::mt19937& rng)
{
    // The pieces cover quoting, brackets, every operator, a field name, a LIKE wildcard,
    // characters that matter to SQL or C strings, a line break and a non-ASCII letter.
    static const QString pieces[] = {"\"", "\"\"", "(", ")", " AND ", " OR ", "=", "<", ">", "<>", " LIKE ", "%",
                                     " ", "IDCUST", "X", "1", "'", ";", "\\", "\n", "é"};
    // One to four edits, so some results stay close to the seed and others are heavily broken.
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position runs from 0 to the text's size inclusive, so an insert may also append at
        // the end.
        int at = text.isEmpty() ? 0 : int(rng() % (text.size() + 1));
        // Each edit inserts a piece, deletes one to three characters, or replaces one character
        // with a piece.
        switch (rng() % 3) {
        case 0: text.insert(at, pieces[rng() % std::size(pieces)]); break;
        case 1: text.remove(at, 1 + int(rng() % 3)); break;
        default: text.replace(at, 1, pieces[rng() % std::size(pieces)]); break;
        }
    }
    return text;
}

TEST_F(FilterTest, MangledFiltersNeverCrashTheParser)
{
    const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
    const QString seeds[] = {
        "((IDCUST = \"1100\" OR NAMECUST LIKE \"%a%\") AND IDGRP <> WHL) OR AMTBALDUET >= 10",
        "IDCUST LIKE 11% AND SWACTV = 1 AND DATESTART < \"1/2/2020\"",
        " NAMECUST >= \"T\" AND (IDCUST = \"1\"\"2\")",
    };
    // The fixed seed makes every run mangle the same texts, so a failure reproduces.
    std::mt19937 rng(20240611);
    int parsed = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        QString f = mangle(seeds[i % 3], rng);
        try {
            auto tree = engine::parseFilter(f, def);
            // Translating to SQL runs as well, so a tree the parser accepts must also translate
            // without an exception other than FilterError.
            engine::toSql(tree.get(), def);
            ++parsed;
        } catch (const engine::FilterError& e) {
            // A refusal must carry a position that is not negative.
            EXPECT_GE(e.position(), 0);
            ++refused;
        }
    }
    // Both counts above 100 show the mangling produces plenty of valid and plenty of broken
    // filters, so neither path goes untested.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(FilterTest, SqlAgreesWithTheInMemoryEvaluation)
{
    auto customers = session->openView("AR0024", "AR");
    const auto all = allCustomers();
    struct Probe {
        const char* field;
        QStringList values;
    };
    // The values mix matches and misses, text that does not convert (ZZ, X) so it saturates, empty
    // values, a quote, LIKE patterns and non-ASCII text.
    const Probe probes[] = {
        {"IDCUST", {"1100", "1150", "12", "1250", "", "ZZZ"}},
        {"NAMECUST", {"M", "%a%", "%SMITH%", "O'Brien's Custom Cabinets", "Soc%", "%é%"}},
        {"IDGRP", {"RTL", "WHL", "INT", ""}},
        {"AMTBALDUET", {"0", "1000", "2,500.50", "-1", "ZZ"}},
        {"DATESTART", {vb::ShortDate(site.today().addDays(-950)), "", "ZZ"}},
        {"SWACTV", {"0", "1", "True"}},
        {"TAXSTTS1", {"1", "2", "X"}},
    };
    const char* ops[] = {"=", "<>", "<", "<=", ">", ">=", "LIKE"};
    // Fixed seed, so the 300 filters are the same on each run.
    std::mt19937 rng(77);
    auto condition = [&] {
        const Probe& p = probes[rng() % std::size(probes)];
        QString op = ops[rng() % std::size(ops)];
        // LIKE is kept only for the three text fields and becomes = on the others.
        if (op == "LIKE" && QString(p.field) != "IDCUST" && QString(p.field) != "NAMECUST" && QString(p.field) != "IDGRP") op = "=";
        QString value = p.values[int(rng() % p.values.size())];
        // Double quotes in the value are doubled before quoting, e.g. IDGRP and = with WHL give
        // IDGRP = "WHL".
        return QString("%1 %2 \"%3\"").arg(p.field, op, value.replace("\"", "\"\""));
    };
    for (int i = 0; i < 300; ++i) {
        QString f = condition();
        // Zero to two more conditions, so a filter has one to three.
        const int more = int(rng() % 3);
        for (int k = 0; k < more; ++k) {
            const bool bracket = rng() % 2;
            // The bracketed form groups everything so far; the bare form relies on left-to-right
            // evaluation and also uses lower-case and/or.
            f = bracket ? QString("(%1) %2 %3").arg(f, rng() % 2 ? "AND" : "OR", condition())
                        : QString("%1 %2 %3").arg(f, rng() % 2 ? "and" : "or", condition());
        }
        const QStringList expected = inMemory(f, all);
        QStringList got = fetchAll(*customers, "IDCUST", f);
        got.sort();
        // ASSERT stops at the first mismatch and prints its filter.
        ASSERT_EQ(got, expected) << f.toStdString();
    }
}

// A "starts with" on the field a view is ordered by reads only the ranges the text can match:
// random filters with such a search select the same records, in the same order, as the
// in-memory evaluation sorted by the order (both ways), whatever the case of the letters.
TEST_F(FilterTest, StartsWithOnTheOrderedFieldKeepsTheRecordsAndTheirOrder)
{
    const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
    // Field positions in the raw records, used by the sort below.
    const int idcust = def.indexOf("IDCUST"), name = def.indexOf("NAMECUST");
    std::vector<engine::Record> all;
    {
        // The rows are inserted straight into the table before the snapshot below, so the
        // in-memory baseline includes them.
        sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
        // Numbers and names that differ only in the case of their letters, and their neighbours.
        for (const char* id : {"abc1", "ABC2", "Abd3", "aBC9", "ab", "AB_1", "ab%2", "\\ab", "\xc3\xa9" "ab", "AC1"}) {
            auto q = db.query("INSERT INTO ar_customers (IDCUST, NAMECUST) VALUES (?, ?)");
            // IDs that are all upper case get "SMITH & Sons " before them, the others "smith and
            // sons ", e.g. ABC2 gives "SMITH & Sons ABC2" and abc1 gives "smith and sons abc1".
            q.bind(1, QString::fromUtf8(id)).bind(2, QString::fromUtf8(id).toUpper() == QString::fromUtf8(id)
                                                          ? QStringLiteral("SMITH & Sons ") + QString::fromUtf8(id)
                                                          : QStringLiteral("smith and sons ") + QString::fromUtf8(id));
            q.run();
        }
        auto q = db.query("SELECT " + def.selectList() + " FROM ar_customers");
        while (q.step()) all.push_back(engine::storage::readRecord(def, q));
    }
    // Values are compared as UTF-8 bytes, so the expected order is byte order, with upper case
    // before lower case.
    const auto bytes = [](const engine::Record& r, int field) { return r[size_t(field)].toString().toUtf8(); };
    // Some prefixes carry wildcards or a backslash, so the ranges read must not leave out rows the
    // pattern matches.
    const QStringList idPrefixes = {"ab", "AB", "aBc", "1", "11", "115", "ab_", "ab%", "\\", "Ab%d", "\xc3\xa9", "zz", "A"};
    const QStringList namePrefixes = {"smith", "SMITH &", "Smi", "s", "Cust", "%mith", "o'b", "Soc"};
    std::mt19937 rng(2026);
    const auto pick = [&](const QStringList& list) { return list[int(rng() % list.size())]; };
    const QString others[] = {"SWACTV = 1", "IDGRP <> \"RTL\"", "AMTBALDUET >= 0", "NAMECUST LIKE \"%a%\"", "IDCUST < \"2\""};
    for (int i = 0; i < 120; ++i) {
        // Order 0 sorts by IDCUST and order 1 by NAMECUST; two picks in three browse ascending.
        const int order = int(rng() % 2);
        const bool ascending = rng() % 3 != 0;
        const QString search = order == 0 ? QString("IDCUST LIKE \"%1\"").arg(pick(idPrefixes) + "%")
                                          : QString("NAMECUST LIKE \"%1\"").arg(pick(namePrefixes) + "%");
        QString f = search;
        // The search stands alone, after or before another condition, or after an OR group it must
        // not narrow.
        switch (rng() % 4) {
        case 1: f = QString("%1 AND %2").arg(others[rng() % std::size(others)], search); break;
        case 2: f = QString("%1 AND %2").arg(search, others[rng() % std::size(others)]); break;
        case 3: f = QString("(%1 OR %2) AND %3").arg(others[rng() % std::size(others)], others[rng() % std::size(others)], search); break;
        default: break;
        }
        auto tree = engine::parseFilter(f, def);
        std::vector<const engine::Record*> expected;
        for (const auto& r : all)
            if (engine::matches(tree.get(), def, r)) expected.push_back(&r);
        std::sort(expected.begin(), expected.end(), [&](const engine::Record* a, const engine::Record* b) {
            // In order 1, equal names fall back to the ID, so the expected order is fully
            // determined.
            if (order == 1 && bytes(*a, name) != bytes(*b, name)) return bytes(*a, name) < bytes(*b, name);
            return bytes(*a, idcust) < bytes(*b, idcust);
        });
        // Descending is the exact reverse, ties included.
        if (!ascending) std::reverse(expected.begin(), expected.end());
        QStringList want;
        for (const auto* r : expected) want << (*r)[size_t(idcust)].toString();
        auto v = session->openView("AR0024", "AR");
        v->setOrder(short(order));
        QStringList got;
        v->browse(f, ascending);
        while (v->fetch()) got << v->get("IDCUST").toString().trimmed();
        ASSERT_EQ(got, want) << f.toStdString() << (ascending ? "" : " descending") << " in order " << order;
    }
}

// A "contains" on an indexed text reads only what the text index finds: random searches, alone
// or with other conditions, select the same customers in the same order as the in-memory
// evaluation, also after customers are added, renamed and removed, with texts of letters, of
// digits or of both.
TEST_F(FilterTest, ContainsThroughTheTextIndexKeepsTheRecordsAndTheirOrder)
{
    const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
    const int idcust = def.indexOf("IDCUST");
    // One connection stays open for the whole test, for the inserts, updates and deletes between
    // checks.
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    // Binds each value as text to parameters numbered from 1 in the order given, then runs the
    // statement.
    const auto run = [&](const char* sql, std::initializer_list<const char*> values) {
        auto q = db.query(sql);
        int i = 1;
        for (const char* v : values) q.bind(i++, QString::fromUtf8(v));
        q.run();
    };
    for (const auto& [id, name, city] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"SM100", "Smithers_Jones Ltd", "Calgary"}, {"SM101", "SMITHERS & CO", "calgary"},
             {"SM102", "The Blacksmith\xc3\xa9 Shop", "Montr\xc3\xa9" "al"}, {"sm103", "smithy", "CALGARY"},
             {"SM104", "Arrowsmith 100%", "Halifax"},
             // Texts whose runs repeat, read as query syntax, or are short in characters but not in bytes.
             {"SM106", "Customer 0000100 Ltd.", "Calgary"}, {"SM107", "aaaaaa \"Quoted\" Co", "Halifax"},
             {"SM108", "NEAR(smith jones) OR x* AND col:y ^z -w", "Calgary"},
             {"SM109", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80 Emoji", "Montr\xc3\xa9" "al"},
             // Runs of digits: repeated in one text, longer than looked up, next to letters and
             // emoji, and digits that are not ASCII.
             {"C0012345", "12345 Unit Tower 6789", "Calgary"},
             {"C12340000", "Acct 1234567890123456789 and 1234 1234", "4567"},
             {"AB12345CD", "Ab12345cd\xf0\x9f\x98\x80" "1234\xf0\x9f\x98\x80",
              "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94"}})
        run("INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY) VALUES (?, ?, ?)", {id, name, city});
    // The texts include upper and lower case, LIKE wildcards, quotes, text that reads like search
    // syntax, emoji, full-width digits, and texts that match nothing such as zzz and 9999.
    const QStringList texts = {"smith", "SMITH", "mith", "ers_j", "ers%j", "100", "th\xc3\xa9", "lga", "CALG", "sm1", "zzz",
                               "ithers & c", "al", "0000100", "00001", "aaaa", "aa", "\"Quoted\"", "d\" C", "\"",
                               "NEAR(smith", "x* AND", "col:y", "^z -w", "OR", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
                               "\xf0\x9f\x98\x80\xf0\x9f\x98\x80 E", "12345", "2345", "6789", "1234 1234",
                               "4567890123456789", "678901234567", "12%34567", "12_3456", "b12345C",
                               "\xf0\x9f\x98\x80" "1234", "0000", "9999",
                               "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94", "2024", "s 2024"};
    const QString others[] = {"SWACTV = 1", "IDCUST >= \"SM101\"", "NAMECITY LIKE \"%gar%\"", "IDGRP <> \"ZZ\""};
    std::mt19937 rng(41);
    const char* fields[] = {"IDCUST", "NAMECUST", "NAMECITY"};
    // The text is wrapped in % on both sides with its double quotes doubled, e.g. NAMECUST with
    // mith gives NAMECUST LIKE "%mith%".
    const auto contains = [](const char* field, QString text) {
        return QString("%1 LIKE \"%%2%\"").arg(field, text.replace("\"", "\"\""));
    };
    // The customers the filter selects, from the view and as the in-memory evaluation says.
    const auto verify = [&](const std::vector<engine::Record>& all, const QString& f) {
        auto tree = engine::parseFilter(f, def);
        std::vector<QByteArray> want;
        for (const auto& r : all)
            if (engine::matches(tree.get(), def, r)) want.push_back(r[size_t(idcust)].toString().toUtf8());
        std::sort(want.begin(), want.end());
        QStringList expected;
        for (const QByteArray& id : want) expected << QString::fromUtf8(id);
        auto v = session->openView("AR0024", "AR");
        QStringList got;
        v->browse(f, true);
        while (v->fetch()) got << v->get("IDCUST").toString().trimmed();
        ASSERT_EQ(got, expected) << f.toStdString();
    };
    // Records are reread on every call, so the baseline follows each change made to the table in
    // between.
    const auto check = [&](int rounds) {
        std::vector<engine::Record> all;
        {
            auto q = db.query("SELECT " + def.selectList() + " FROM ar_customers");
            while (q.step()) all.push_back(engine::storage::readRecord(def, q));
        }
        // Every text is first tried on every field, then random filters follow.
        for (const QString& text : texts)
            for (const char* field : fields) verify(all, contains(field, text));
        for (int i = 0; i < rounds; ++i) {
            const QString search = contains(fields[rng() % 3], texts[int(rng() % texts.size())]);
            QString f = search;
            switch (rng() % 4) {
            case 1: f = QString("%1 AND %2").arg(others[rng() % std::size(others)], search); break;
            case 2: f = QString("%1 AND (%2)").arg(search, others[rng() % std::size(others)]); break;
            // An OR here lets the other condition select rows the text search does not, so a
            // search that narrowed the whole filter would drop them.
            case 3: f = QString("%1 OR %2").arg(others[rng() % std::size(others)], search); break;
            default: break;
            }
            verify(all, f);
        }
    };
    check(80);
    // Renames, an ID change, deletes and an insert follow, and the next check shows whether the
    // text search follows those changes.
    run("UPDATE ar_customers SET NAMECUST = ? WHERE IDCUST = ?", {"Goldsmith Brothers", "SM101"});
    run("UPDATE ar_customers SET IDCUST = ? WHERE IDCUST = ?", {"SM199", "SM104"});
    run("DELETE FROM ar_customers WHERE IDCUST = ?", {"sm103"});
    run("UPDATE ar_customers SET NAMECUST = ? WHERE IDCUST = ?", {"Unit 99345 Tower", "C0012345"});
    run("DELETE FROM ar_customers WHERE IDCUST = ?", {"C12340000"});
    run("INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY) VALUES (?, ?, ?)", {"SM105", "Smithfield Farms", "Calgary"});
    check(80);
    // Texts found in very many records, in other fields than the one searched or in it.
    db.exec("BEGIN");
    for (int i = 0; i < 2500; ++i)
        run("INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY) VALUES (?, ?, ?)",
            {qPrintable(QString("ZC%1").arg(i, 5, 10, QChar('0'))), i % 500 ? "Halifax Holdings" : "Smithers Supply",
             i % 2 ? "Calgary" : "North Calgary"});
    db.exec("COMMIT");
    check(80);
    // A run of digits in very many records.
    db.exec("BEGIN");
    // i % 700 is 0 for i = 0, 700, 1400, so three rows are Smithers 20245; since 20245 contains
    // 2024, the text 2024 matches all 2100 new rows.
    for (int i = 0; i < 2100; ++i)
        run("INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY) VALUES (?, ?, ?)",
            {qPrintable(QString("ZD%1").arg(i, 5, 10, QChar('0'))), i % 700 ? "Holdings 2024" : "Smithers 20245",
             "Calgary"});
    db.exec("COMMIT");
    check(80);
}

}  // namespace

namespace {

TEST_F(FilterTest, LongFiltersWorkUpToTheLimitAndBeyondItAreRefusedPlainly)
{
    auto customers = session->openView("AR0024", "AR");
    const auto all = allCustomers();
    // Conditions allowed in one filter; the chains below use exactly this many, then one more and
    // far more.
    const int limit = engine::kMaxFilterConditions;
    // A chain of `count` conditions on customer IDs (existing and not), joined as `joinOf` says,
    // with every `bracketEvery`-th term a bracketed pair.
    auto chain = [](int count, auto joinOf, int bracketEvery = 0) {
        QString f = "IDCUST = 1100";
        for (int i = 1; i < count; ++i) {
            const QString id = QString::number(1100 + 5 * (i % 40));
            // A bracketed pair counts as two conditions, hence the extra ++i, and is placed only
            // if both fit within count.
            if (bracketEvery && i % bracketEvery == 0 && i + 1 < count) {
                f += QString(" %1 (IDCUST >= %2 OR IDGRP = WHL)").arg(joinOf(i), id);
                ++i;
            } else {
                f += QString(" %1 IDCUST %2 %3").arg(joinOf(i), i % 3 ? "=" : ">=", id);
            }
        }
        return f;
    };
    // As long as allowed, in the forms that nest deepest in SQL and in long runs of one kind.
    const QString filters[] = {
        chain(limit, [](int i) { return i % 2 ? "OR" : "AND"; }),
        chain(limit, [](int i) { return i % 2 ? "AND" : "OR"; }, 7),
        chain(limit, [](int) { return "OR"; }),
        chain(limit, [](int) { return "AND"; }),
        chain(limit, [&](int i) { return i < limit - 3 ? "OR" : "AND"; }, 5),
        chain(limit, [](int i) { return i % 9 ? "OR" : "AND"; }),
    };
    // Each long filter must match the in-memory result and log no error.
    for (const QString& f : filters) {
        QStringList got = fetchAll(*customers, "IDCUST", f);
        got.sort();
        EXPECT_EQ(got, inMemory(f, all)) << f.toStdString();
        EXPECT_EQ(session->errors().count(), 0);
    }
    // Beyond the limit, however long: refused with a plain reason, no statement shown.
    for (int count : {limit + 1, 35000}) {
        const QString f = chain(count, [](int i) { return i % 3 ? "AND" : "OR"; });
        // Cleared so errors left by earlier filters don't affect this one.
        session->errors().clear();
        try {
            customers->browse(f, true);
            // Reaching this line means browse accepted a filter beyond the limit.
            ADD_FAILURE() << count << " conditions: not refused";
        } catch (const VbError& e) {
            // The reason must name the limit and must not show any SQL statement.
            EXPECT_TRUE(e.description().contains(QString("more than %1 conditions").arg(limit)))
                << e.description().toStdString();
            EXPECT_FALSE(e.description().contains("SELECT"));
        }
        // Cleared again so the session is left without errors for the next count.
        session->errors().clear();
    }
}

}  // namespace
