// The program's finder headless: its paging over results of every size, its rows per page, its
// composed bank-currency set, its error box and what its preparation reports.

#include "ProgramFinderFixture.h"

#include "finder/support/PagingChecks.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/controls/TwipsGeometry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace vq::finder::test {
namespace {

const auto& boxes() { return vq::test::messageBoxes().shown; }

class ProgramDepositPaging : public ::testing::TestWithParam<Shape> {};

// A full first page that is the whole result is at its bottom at once.
TEST_P(ProgramDepositPaging, PagesAndLinesShowEveryRecordOnce)
{
    ProgramFinderFixture f;
    checkDepositPaging(f, GetParam(), true);
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProgramDepositPaging,
                         ::testing::Values(Shape{"none", 0, 12}, Shape{"fewer than a page", 5, 12},
                                           Shape{"exactly a page", 12, 12}, Shape{"a page and one", 13, 12},
                                           Shape{"several pages", 40, 12}),
                         [](const auto& shapeInfo) { return shapeName(shapeInfo.param); });

TEST(ProgramFinder, TwelveRowsAPageElevenWhenTheColumnsAreWide)
{
    struct Case {
        std::vector<Column> columns;
        int rows;
    };
    const Case cases[] = {
        {{{"IDCUST", 4860}, {"NAMECUST", 4845}}, 12},  // 9705 twips
        {{{"IDCUST", 4860}, {"NAMECUST", 4860}}, 11},  // 9720 twips
        {{{"IDCUST", 15000}}, 12},                     // one column, however wide
    };
    ProgramFinderFixture f;
    for (const Case& c : cases) {
        f.bind("AR0024", "AR", 0, c.columns, QString(), 0);
        EXPECT_EQ(f.finder.fillRows(), c.rows) << c.columns.size() << " columns";
        EXPECT_EQ(f.page().size(), std::size_t(c.rows));
        EXPECT_NEAR(controls::heightTwips(*f.finder.myFinderForm().ScrollBar1), 3145, 15);  // whole pixels
    }
}

TEST(ProgramFinder, BrowsesItsOwnBankCurrencyViewAndOtherViewsAsGiven)
{
    ProgramFinderFixture f(QStringLiteral("SAMLTD"));
    f.bind("BK0002", "BK", 0, {{"CURN", 1500}, {"RTYPCHK", 1500}}, QStringLiteral("BANK = \"CHQ\""), 0);
    EXPECT_EQ(f.column(0), (QStringList{"CAD", "EUR", "GBP", "USD"}));
    auto given = f.session->openView(QStringLiteral("BK0002"), QStringLiteral("BK"));
    f.finder.SetFinderView(f.session, given, QStringLiteral("ZZZZZZZZZZZZ"), 0);
    EXPECT_NE(f.finder.FinderView, given);
    EXPECT_EQ(f.finder.FinderView->viewId(), QStringLiteral("BK0002"));

    for (const char* id : {"TX0001", "AR0024"}) {
        auto view = f.session->openView(QString::fromLatin1(id));
        f.finder.SetFinderView(f.session, view, QStringLiteral("ZZZZZZZZZZZZ"), 0);
        EXPECT_EQ(f.finder.FinderView, view) << id;
    }
    EXPECT_TRUE(boxes().empty());
}

// The entries of the current batch: the batch header is positioned on the batch only when the
// batch-list choice of the finder's company slot lists it; a choice that is no flag ends the fill.
TEST(ProgramFinder, EntriesOfTheCurrentBatchByTheCompanysBatchListChoice)
{
    struct Case {
        const char* slot;     // FinderDB
        const char* open;     // "Open" of that slot's BatchInfo; nullptr: not written
        const char* batch;    // FinderBatchNum
        int positionedOn;     // the batch header's batch after the fill (0: none)
        QStringList entries;  // CNTITEM of the rows
    };
    const QStringList two = {"1", "2"};
    const Case cases[] = {
        {"1", nullptr, "3", 3, {"1", "2", "3", "4", "5"}},  // an open batch, open batches listed
        {"2", "True", "2", 0, two},                         // ready to post: not an open batch
        {"3", "False", "2", 2, two},                        // open and posted batches listed
        {"3", "False", "1", 1, two},
        {"", nullptr, "2", 0, two},                         // no slot: the default choice
        {"4", "Maybe", "3", 0, two},  // no flag: the fill ends at the error, the page as it was
    };
    ProgramFinderFixture f;
    for (const Case& c : cases) {
        vq::test::messageBoxes().clear();
        const QString slot = QString::fromLatin1(c.slot);
        if (c.open)
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("Database") + slot + QStringLiteral("\\BatchInfo")),
                                QStringLiteral("Open"), QString::fromLatin1(c.open));
        f.finder.FinderDB = slot;
        f.finder.FinderBatchNum = QString::fromLatin1(c.batch);
        f.bind("AR0042", "AR", 0, {{"CNTITEM", 1200}, {"IDCUST", 1500}}, QStringLiteral("CNTBTCH = \"%1\"").arg(c.batch), 0);
        const std::string what = QStringLiteral("slot %1 batch %2").arg(slot, QLatin1String(c.batch)).toStdString();
        EXPECT_EQ(f.finder.composedView(QStringLiteral("AR0041"))->get(QStringLiteral("CNTBTCH")).toInt(), c.positionedOn) << what;
        const RowKeys page = f.page();
        EXPECT_EQ(QStringList(page.begin(), page.end()), c.entries) << what;
        const bool failed = c.open && QLatin1String(c.open) == QLatin1String("Maybe");
        ASSERT_EQ(boxes().size(), failed ? 1u : 0u) << what;
        if (failed) {
            EXPECT_TRUE(boxes()[0].text.startsWith(QStringLiteral("13; ")));
            EXPECT_TRUE(boxes()[0].text.contains(QStringLiteral("In Procedure: Finder.FillFinderGrid.")));
        }
    }
}

TEST(ProgramFinder, ErrorBoxShowsSixOfTheSessionsErrorsAtMost)
{
    struct Case {
        int pending;
        int boxes;
        bool remainingBox;
    };
    const Case cases[] = {{0, 1, false}, {1, 1, false}, {6, 6, false}, {8, 7, true}};
    ProgramFinderFixture f;
    for (const Case& c : cases) {
        vq::test::messageBoxes().clear();
        for (int i = 0; i < c.pending; ++i) {
            try {
                f.session->openView(QStringLiteral("XX%1").arg(i, 4, 10, QLatin1Char('0')));
            } catch (const VbError&) {
            }
        }
        ASSERT_EQ(f.session->errors().count(), c.pending);
        ProgramFinder::Show_FinderErrors(QStringLiteral("NEXTBATCH"), VbError(91, QStringLiteral("Object not set")));
        ASSERT_EQ(int(boxes().size()), c.boxes) << c.pending;
        const auto& first = boxes().front();
        EXPECT_EQ(first.title, QStringLiteral("Sage Accpac Finder Error"));
        EXPECT_EQ(first.icon, ui::Icon::None);
        const QString tail = QStringLiteral("\r\n\nIn Procedure: Finder.NEXTBATCH.\r\n\n"
                                            "Please contact Sorbex if the error occurs frequently.");
        EXPECT_EQ(first.text, (c.pending == 0 ? QStringLiteral("91; Object not set") : QStringLiteral("View XX0000 does not exist.")) + tail);
        if (c.remainingBox) {
            EXPECT_EQ(boxes().back().text, QStringLiteral("Remaining errors will not be shown due to size of error stack!"));
            EXPECT_EQ(boxes().back().title, QStringLiteral("Vequant"));
        }
        EXPECT_EQ(f.session->errors().count(), 0);
    }
}

TEST(ProgramFinder, PreparationReportsListEntriesItCannotSelect)
{
    struct Case {
        const char* what;
        std::vector<Column> columns;
        std::int16_t preset;
        int boxes;
    };
    const Case cases[] = {
        {"four text columns, Contains on the fourth", {{"IDCUST", 1500}, {"TEXTSNAM", 1500}, {"IDGRP", 1500}, {"NAMECUST", 2000}}, 2, 0},
        {"two text columns, Contains on the fourth", {{"IDCUST", 1500}, {"NAMECUST", 2000}}, 2, 1},
        {"no text column", {{"SWACTV", 1500}, {"AMTCRLIMT", 1500}}, 0, 2},
    };
    ProgramFinderFixture f;
    for (const Case& c : cases) {
        vq::test::messageBoxes().clear();
        f.finder.FinderDefault = c.preset;
        f.finder.FinderSeed = QStringLiteral("Smith");
        f.bind("AR0024", "AR", 0, c.columns, QString(), 0);
        ASSERT_EQ(int(boxes().size()), c.boxes) << c.what;
        for (const auto& box : boxes())
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("380; ")) && box.text.contains(QStringLiteral("Finder.PrepareFinder.")))
                << c.what << ": " << box.text.toStdString();
        // The preparation goes on to the first page.
        EXPECT_FALSE(f.page().empty()) << c.what;
        if (c.preset == 2) {
            EXPECT_EQ(f.finder.myFinderForm().cboCondition->currentIndex(), 1) << c.what;
            EXPECT_EQ(f.finder.myFinderForm().txtSearch->text(), QStringLiteral("Smith")) << c.what;
        }
    }
}

}  // namespace
}  // namespace vq::finder::test
