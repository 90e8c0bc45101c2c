/*
 * Checks that a finder engine's pages are windows onto the result read straight from the view.
 * windowStart() places a page in that result. walk() repeats one paging move and checks each step
 * with windowStart(). checkDepositPaging() builds one bank's deposits, binds the engine to them
 * and walks them by pages and by lines, both forward and back.
 */
#include "finder/support/PagingChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq::finder::test {

// Spaces are removed because test names built from shapes may hold no spaces.
std::string shapeName(const Shape& shape) { return QString::fromLatin1(shape.name).remove(' ').toStdString(); }

int windowStart(const RowKeys& all, const RowKeys& page)
{
    // An empty page is a run only of an empty result, at index 0.
    if (page.empty()) return all.empty() ? 0 : -1;
    // The first match is used, so this relies on the keys being distinct, as the deposit amounts
    // are.
    auto it = std::find(all.begin(), all.end(), page.front());
    if (it == all.end()) return -1;
    const int start = int(it - all.begin());
    // A page that would run past the result's end is rejected before its rows are compared.
    if (start + int(page.size()) > int(all.size())) return -1;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (all[std::size_t(start) + i] != page[i]) return -1;
    return start;
}

void walk(EngineFixture& f, const RowKeys& all, const std::function<void()>& move, const std::function<bool()>& done,
          int direction, bool byLine, const char* what)
{
    // The expected page size: for example, 3 records with 5 page rows gives 3.
    const int size = int(std::min<std::size_t>(all.size(), std::size_t(f.engine.fillRows())));
    std::vector<bool> shown(all.size(), false);
    int start = windowStart(all, f.page());
    ASSERT_GE(start, 0) << what << ": the first page is not a run of the result";
    auto mark = [&](int s) {
        for (int i = s; i < s + int(f.page().size()); ++i) shown[std::size_t(i)] = true;
    };
    mark(start);
    // The guard allows a few more steps than there are records. A walk that never reaches done()
    // fails here instead of looping forever.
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
            // A forward page may start no later than the last row of the current page. With size 5
            // from start 0, the next start must lie in 0..4, or records are skipped.
            EXPECT_LE(next, start + size - 1) << what << ": records skipped";
            EXPECT_GE(next, start) << what;
        } else {
            EXPECT_GE(next + size - 1, start) << what << ": records skipped";
            EXPECT_LE(next, start) << what;
        }
        start = next;
        mark(start);
    }
    // Every record must have been on some page.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0) << what << ": records never shown";
}

void checkDepositPaging(EngineFixture& f, const Shape& shape, bool fullPageEndKnown)
{
    FinderEngine& e = f.engine;
    f.addBankWithDeposits(QStringLiteral("T1"), shape.records);
    const QString filter = QStringLiteral("BANK = \"T1\" AND STATUS = 1");
    f.bind("BK0420", "BK", 0, {{"BANK", 1200}, {"DEPOSIT", 1700}, {"REFERENCE", 2500}}, filter, shape.pageRows);
    const RowKeys all = f.all("BK0420", 0, filter, "DEPOSIT", 1);
    ASSERT_EQ(int(all.size()), shape.records);
    const int page = e.fillRows();
    ASSERT_EQ(page, shape.pageRows);

    // The first page.
    EXPECT_EQ(windowStart(all, f.page()), 0);
    EXPECT_EQ(int(f.page().size()), std::min(shape.records, page));
    EXPECT_TRUE(e.atTop());
    // With 5 records in 5 rows, the page is at the bottom only when fullPageEndKnown is true.
    EXPECT_EQ(e.atBot(), fullPageEndKnown ? shape.records <= page : shape.records < page);
    if (shape.records > 0) {
        EXPECT_EQ(f.column(0).front(), QStringLiteral("T1"));
        // The first row is serial 1, whose deposit is 1000 - 1.
        EXPECT_EQ(f.column(1).front(), QStringLiteral("999"));
    } else {
        EXPECT_EQ(f.grid.Rows(), 2);  // the caption and one empty row
    }

    walk(f, all, [&] { e.NEXTBATCH(); }, [&] { return e.atBot(); }, 1, false, "next pages");
    // Each walk starts from an end, so the line walk does not begin where the page walk stopped.
    e.GOTOTOP();
    EXPECT_EQ(windowStart(all, f.page()), 0);
    walk(f, all, [&] { e.NEXTLINE(); }, [&] { return e.atBot(); }, 1, true, "next lines");

    e.GOTOBOT();
    EXPECT_TRUE(e.atBot());
    // The bottom page ends at the result's last record.
    EXPECT_EQ(windowStart(all, f.page()), int(all.size()) - int(f.page().size()));
    walk(f, all, [&] { e.PREVBATCH(); }, [&] { return e.atTop(); }, -1, false, "previous pages");
    e.GOTOBOT();
    walk(f, all, [&] { e.PREVLINE(); }, [&] { return e.atTop(); }, -1, true, "previous lines");
    EXPECT_EQ(windowStart(all, f.page()), 0);
}

}  // namespace vq::finder::test
