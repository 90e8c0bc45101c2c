// The entry windows' batch and entry finders as the clerk opens them: by a click on the 5.4
// window's finder buttons, picked with clicks in the shown finder. The entry finder lists the
// batch the window shows, with its amounts as the window's grids show them; the batch finder's
// pick moves the window, and the entry finder follows it.

#include "entry54/Entry54Fixture.h"
#include "support/ClerkKeys.h"

namespace vq::test {
namespace {

namespace k = keys;
using finder::ProgramFinderDialog;

class EntryFinderWindow : public Entry54Test {
protected:
    // The texts of column `col` of the finder's data rows.
    static QStringList column(ProgramFinderDialog& d, int col)
    {
        QStringList texts;
        for (int r = 1; r < d.grid().Rows(); ++r)
            if (!d.grid().TextMatrix(r, 0).isEmpty()) texts << d.grid().TextMatrix(r, col);
        return texts;
    }
    // The finder shown next runs `script` on its dialog, shown and active.
    static void inFinder(std::function<void(ProgramFinderDialog&)> script)
    {
        ui::queueModalScript([script](QWidget& window) {
            auto& d = static_cast<ProgramFinderDialog&>(window);
            k::showActive(d);
            script(d);
        });
    }
    // Clicks the finder's row whose first column is `first`, then Select.
    static void clickRowAndSelect(ProgramFinderDialog& d, const QString& first)
    {
        const int row = int(column(d, 0).indexOf(first)) + 1;
        ASSERT_GT(row, 0) << first.toStdString();
        controls::FlexGrid& grid = *d.FinderGrid;
        k::click(grid.viewport(), grid.visualRect(grid.model()->index(row - 1, 0)).center());
        k::click(d.twbSelect);
    }
};

TEST_F(EntryFinderWindow, TheEntryFinderListsTheShownBatchWithItsAmountsAsTheGridShowsThem)
{
    setBatchInfo("Open", "False");  // posted and ready-to-post batches are listed too
    frmVQ54& w = open("SAMLTD");
    k::showActive(w);
    ASSERT_EQ(keyed().batchNumber, "1");

    // The batch finder's pick is the batch the window moves to, and the entry finder lists that
    // batch's entries, the amounts formatted and right-aligned.
    const auto pickBatch = [&](const QString& batch) {
        k::showActive(w);
        inFinder([&](ProgramFinderDialog& d) {
            EXPECT_EQ(column(d, 0), QStringList({"1", "2", "3", "4"}));
            clickRowAndSelect(d, batch);
        });
        k::click(w.twbBaSearch);
        EXPECT_EQ(keyed().batchNumber, batch);
    };
    constexpr int amountCol = 4;
    pickBatch("3");
    k::showActive(w);
    inFinder([&](ProgramFinderDialog& d) {
        EXPECT_EQ(column(d, 0), QStringList({"1", "2", "3", "4", "5"}));
        EXPECT_EQ(column(d, amountCol), QStringList({"1,000.00", "75.00", "150.00", "400.00", "310.00"}));
        EXPECT_EQ(d.grid().ColAlignment(amountCol) / 3, 2) << "right-aligned";
        clickRowAndSelect(d, "3");
    });
    k::click(w.twbEnSearch);
    EXPECT_EQ(keyed().entryNumber, "3");
    EXPECT_EQ(w.txtEntry->text(), "3");

    pickBatch("2");
    k::showActive(w);
    inFinder([&](ProgramFinderDialog& d) {
        EXPECT_EQ(column(d, 0), QStringList({"1", "2"}));
        clickRowAndSelect(d, "2");
    });
    k::click(w.twbEnSearch);
    EXPECT_EQ(keyed().batchNumber, "2");
    EXPECT_EQ(keyed().entryNumber, "2");
    EXPECT_EQ(ui::modalLog().size(), 4);
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

}  // namespace
}  // namespace vq::test
