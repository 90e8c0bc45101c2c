// The finder engine's paging, headless, over results of every size and shape: every page is a
// run of the result in key order, and walking a whole result by pages or by lines shows every
// record, none lost and none repeated, also where column 0 repeats the same text on every row.

#include "FinderFixture.h"

#include "platform/xapi/demo/DemoData.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace vq::finder::test {
namespace {

struct Shape {
    const char* name;
    int records;
    int pageRows;
};

// Where a page lies in the result: the index of its first row, or -1 when the page is not one
// run of the result in key order.
int windowStart(const RowKeys& all, const RowKeys& page)
{
    if (page.empty()) return all.empty() ? 0 : -1;
    auto it = std::find(all.begin(), all.end(), page.front());
    if (it == all.end()) return -1;
    const int start = int(it - all.begin());
    if (start + int(page.size()) > int(all.size())) return -1;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (all[std::size_t(start) + i] != page[i]) return -1;
    return start;
}

// Walks the result with `move` until `done`, checking that every page is a run of the result of
// the page's size, that consecutive runs leave no gap and move on by `step` (0: any forward or
// backward move), and that together they show every record.
void walk(FinderFixture& f, const RowKeys& all, const std::function<void()>& move, const std::function<bool()>& done,
          int direction, bool byLine, const char* what)
{
    const int size = int(std::min<std::size_t>(all.size(), std::size_t(f.finder.fillRows())));
    std::vector<bool> shown(all.size(), false);
    int start = windowStart(all, f.page());
    ASSERT_GE(start, 0) << what << ": the first page is not a run of the result";
    auto mark = [&](int s) {
        for (int i = s; i < s + int(f.page().size()); ++i) shown[std::size_t(i)] = true;
    };
    mark(start);
    for (int guard = 0; !done(); ++guard) {
        ASSERT_LT(guard, int(all.size()) + 5) << what << ": the walk does not end";
        move();
        const int next = windowStart(all, f.page());
        ASSERT_GE(next, 0) << what << ": a page is not a run of the result";
        ASSERT_EQ(int(f.page().size()), size) << what;
        if (byLine) {
            // One record further, or none at the end.
            EXPECT_TRUE(next == start + direction || next == start) << what << " from " << start << " to " << next;
        } else if (direction > 0) {
            EXPECT_LE(next, start + size - 1) << what << ": records skipped";
            EXPECT_GE(next, start) << what;
        } else {
            EXPECT_GE(next + size - 1, start) << what << ": records skipped";
            EXPECT_LE(next, start) << what;
        }
        start = next;
        mark(start);
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0) << what << ": records never shown";
}

class DepositPaging : public ::testing::TestWithParam<Shape> {};

// Deposits of one bank: column 0 shows the same bank code on every row; the key is (bank,
// serial) and the numbers shown in column 1 run against it.
TEST_P(DepositPaging, PagesAndLinesShowEveryRecordOnce)
{
    const Shape shape = GetParam();
    FinderFixture f;
    f.addBankWithDeposits(QStringLiteral("T1"), shape.records);
    const QString filter = QStringLiteral("BANK = \"T1\" AND STATUS = 1");
    f.bind("BK0420", "BK", 0, {{"BANK", 1200}, {"DEPOSIT", 1700}, {"REFERENCE", 2500}}, filter, shape.pageRows);
    const RowKeys all = f.all("BK0420", 0, filter, "DEPOSIT", 1);
    ASSERT_EQ(int(all.size()), shape.records);
    const int page = f.finder.fillRows();
    ASSERT_EQ(page, shape.pageRows);

    // The first page.
    EXPECT_EQ(windowStart(all, f.page()), 0);
    EXPECT_EQ(int(f.page().size()), std::min(shape.records, page));
    EXPECT_TRUE(f.finder.atTop());
    // A result of exactly one page is not yet known to end there.
    EXPECT_EQ(f.finder.atBot(), shape.records < page);
    if (shape.records > 0) {
        EXPECT_EQ(f.column(0).front(), QStringLiteral("T1"));
        EXPECT_EQ(f.column(1).front(), QStringLiteral("999"));
    } else {
        EXPECT_EQ(f.grid.Rows(), 2);  // the caption and one empty row
    }

    walk(f, all, [&] { f.finder.NEXTBATCH(); }, [&] { return f.finder.atBot(); }, 1, false, "next pages");
    f.finder.GOTOTOP();
    EXPECT_EQ(windowStart(all, f.page()), 0);
    walk(f, all, [&] { f.finder.NEXTLINE(); }, [&] { return f.finder.atBot(); }, 1, true, "next lines");

    f.finder.GOTOBOT();
    EXPECT_TRUE(f.finder.atBot());
    EXPECT_EQ(windowStart(all, f.page()), int(all.size()) - int(f.page().size()));
    walk(f, all, [&] { f.finder.PREVBATCH(); }, [&] { return f.finder.atTop(); }, -1, false, "previous pages");
    f.finder.GOTOBOT();
    walk(f, all, [&] { f.finder.PREVLINE(); }, [&] { return f.finder.atTop(); }, -1, true, "previous lines");
    EXPECT_EQ(windowStart(all, f.page()), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DepositPaging,
                         ::testing::Values(Shape{"none", 0, 5}, Shape{"fewer than a page", 3, 5},
                                           Shape{"exactly a page", 5, 5}, Shape{"a page and one", 6, 5},
                                           Shape{"several pages", 17, 5}),
                         [](const auto& shapeInfo) { return QString::fromLatin1(shapeInfo.param.name).remove(' ').toStdString(); });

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

}  // namespace
}  // namespace vq::finder::test
