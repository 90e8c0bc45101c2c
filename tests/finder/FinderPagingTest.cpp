// The lookup library's finder paging, headless, over results of every size and shape.

#include "FinderFixture.h"
#include "finder/support/PagingChecks.h"

#include "vqadmin/demo/DemoData.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vq::finder::test {
namespace {

class DepositPaging : public ::testing::TestWithParam<Shape> {};

TEST_P(DepositPaging, PagesAndLinesShowEveryRecordOnce)
{
    FinderFixture f;
    checkDepositPaging(f, GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DepositPaging,
                         ::testing::Values(Shape{"none", 0, 5}, Shape{"fewer than a page", 3, 5},
                                           Shape{"exactly a page", 5, 5}, Shape{"a page and one", 6, 5},
                                           Shape{"several pages", 17, 5}),
                         [](const auto& shapeInfo) { return shapeName(shapeInfo.param); });

// Thousands of documents of one customer: pages all the way, and lines from any depth.
TEST(DocumentPaging, ThousandsOfRecords)
{
    FinderFixture f;
    const QString db = f.site.databasePath(QStringLiteral("SAMINC"));
    const int first = xapi::demo::addCustomers(db, 1, f.site.today());
    const QString customer = QStringLiteral("C%1").arg(first, 7, 10, QLatin1Char('0'));
    xapi::demo::addDocuments(db, customer, 2500, f.site.today());
    const QString filter = QStringLiteral("IDCUST = \"%1\" AND SWPAID = 0").arg(customer);
    f.bind("AR0036", "AR", 0, {{"IDINVC", 2200}, {"IDRMIT", 1500}, {"AMTDUETC", 2200}}, filter, 12);
    const RowKeys all = f.all("AR0036", 0, filter, "IDINVC", 0);
    ASSERT_EQ(all.size(), 2500u);

    walk(f, all, [&] { f.finder.NEXTBATCH(); }, [&] { return f.finder.atBot(); }, 1, false, "next pages");
    f.finder.GOTOBOT();
    walk(f, all, [&] { f.finder.PREVBATCH(); }, [&] { return f.finder.atTop(); }, -1, false, "previous pages");

    // Lines from the middle: start there and step both ways.
    f.bind("AR0036", "AR", 0, {{"IDINVC", 2200}, {"IDRMIT", 1500}, {"AMTDUETC", 2200}}, filter, 12,
           QStringLiteral("D0001200"));
    int start = windowStart(all, f.page());
    ASSERT_EQ(start, 1199);
    for (int i = 1; i <= 30; ++i) {
        f.finder.NEXTLINE();
        EXPECT_EQ(windowStart(all, f.page()), start + i);
    }
    for (int i = 29; i >= 0; --i) {
        f.finder.PREVLINE();
        EXPECT_EQ(windowStart(all, f.page()), start + i);
    }
}

// The first page from a typed start value: before, inside and after the result.
TEST(StartValue, BeforeInsideAndAfterTheResult)
{
    struct Case {
        const char* start;
        int firstIndex;     // of the page's first row in the result
        int selectedRow;    // grid row selected
        bool atTop;
        bool atBot;
    };
    // Twenty deposits of bank T1 and three of bank T3: column 0 is the bank code.
    const Case cases[] = {
        {"A", 0, 1, true, false},     // before every key: the first page
        {"T2", 15, 6, false, true},   // between the banks: fills up from below, on the first T3
        {"T3", 15, 6, false, true},   // exactly the last key
        {"Z", 15, 8, false, true},    // after every key: the last page, its bottom row selected
    };
    FinderFixture f;
    f.addBankWithDeposits(QStringLiteral("T1"), 20);
    f.addBankWithDeposits(QStringLiteral("T3"), 3);
    const QString filter = QStringLiteral("(BANK = \"T1\" OR BANK = \"T3\") AND STATUS = 1");
    const RowKeys all = f.all("BK0420", 0, filter, "DEPOSIT", 1);
    for (const Case& c : cases) {
        f.bind("BK0420", "BK", 0, {{"BANK", 1200}, {"DEPOSIT", 1700}}, filter, 8, QString::fromLatin1(c.start));
        EXPECT_EQ(windowStart(all, f.page()), c.firstIndex) << c.start;
        EXPECT_EQ(int(f.page().size()), 8) << c.start;
        EXPECT_EQ(f.grid.Row(), c.selectedRow) << c.start;
        EXPECT_EQ(f.finder.atTop(), c.atTop) << c.start;
        EXPECT_EQ(f.finder.atBot(), c.atBot) << c.start;
        // The start value stands as the first result until a row is chosen.
        EXPECT_EQ(f.finder.FinderResult1, QString::fromLatin1(c.start));
    }
}

// Documents shown by their PO number but ordered by document number: a start value anchors the
// page on the order's full key, and paging from there still shows every document once.
TEST(StartValue, AKeyColumnThatDoesNotLeadTheOrderHidesNothing)
{
    FinderFixture f;
    const QString filter = QStringLiteral("IDCUST = \"1110\"");
    const std::vector<Column> columns = {{"IDCUSTPO", 1500}, {"IDINVC", 2200}};
    const RowKeys pos = f.all("AR0036", 0, filter, "IDCUSTPO", 0);
    const RowKeys all = f.all("AR0036", 0, filter, "IDINVC", 1);
    ASSERT_GE(all.size(), 5u);
    const int n = int(all.size());
    const int rows = 3;
    // The PO numbers do not follow the document numbers: the order's first document does not
    // have the lowest PO number.
    ASSERT_NE(*std::min_element(pos.begin(), pos.end()), pos.front());
    struct Case {
        QString start;
        int firstIndex;  // of the page's first row in the result
    };
    std::vector<Case> cases;
    for (int k = 0; k < n; ++k) cases.push_back({pos[std::size_t(k)], std::min(k, n - rows)});
    cases.push_back({"A", 0});         // before every PO: the first document of the order
    cases.push_back({"ZZ", n - rows}); // after every PO: the last page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        f.bind("AR0036", "AR", 0, columns, filter, rows, c.start);
        ASSERT_EQ(int(f.page().size()), rows);
        EXPECT_EQ(windowStart(all, f.page()), c.firstIndex);
        EXPECT_EQ(f.finder.atTop(), c.firstIndex == 0);
        EXPECT_EQ(f.finder.atBot(), c.firstIndex + rows >= n);
        // Line by line down to the bottom, and from the start again up to the top: every
        // document, in order.
        RowKeys seen = f.page();
        while (!f.finder.atBot()) {
            f.finder.NEXTLINE();
            seen.push_back(f.page().back());
        }
        f.bind("AR0036", "AR", 0, columns, filter, rows, c.start);
        while (!f.finder.atTop()) {
            f.finder.PREVLINE();
            seen.insert(seen.begin(), f.page().front());
        }
        EXPECT_EQ(seen, all);
    }
}

}  // namespace
}  // namespace vq::finder::test
