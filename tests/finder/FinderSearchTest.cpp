// The finder's preparation of its dialog, its search conditions, its column table and the texts
// it shows, headless.

#include "FinderFixture.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace vq::finder::test {
namespace {

QStringList items(const QComboBox& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.itemText(i);
    return out;
}

const std::vector<Column> kDocumentColumns = {{"IDINVC", 2200}, {"TRXTYPEID", 2300}, {"IDCUSTPO", 1500},
                                              {"DATEDUE", 1100}, {"AMTDUETC", 2200}, {"SWPAID", 900}};
const QString kCustomer1105 = QStringLiteral("IDCUST = \"1105\" AND SWPAID = 0");

TEST(FinderPreparation, SearchFieldsAreTheTextColumnsAndStayParallel)
{
    FinderFixture f;
    f.bind("AR0036", "AR", 0, kDocumentColumns, kCustomer1105, 12);
    FinderDialog& d = f.finder.myFinderForm();
    // Numbers, dates and flags are not offered; the lists stay parallel.
    EXPECT_EQ(items(*d.cboFindby), (QStringList{"IDINVC", "IDCUSTPO"}));
    EXPECT_EQ(d.cboFindDesc->count(), 2);
    EXPECT_EQ(d.cboFindby->currentIndex(), 0);
    EXPECT_EQ(items(*d.cboCondition), (QStringList{"Starts with", "Contains"}));
    EXPECT_EQ(f.grid.Cols(), 6);
    // Captions are the fields' descriptions; the presentation list shows the codes' texts.
    EXPECT_FALSE(f.grid.TextMatrix(0, 0).isEmpty());
    EXPECT_EQ(f.column(0), (QStringList{"DN000001", "IN001003", "IN001004", "IN001005"}));
    EXPECT_EQ(f.column(5).front(), QStringLiteral("No"));  // a false flag: entry 0 of its list

    // A second preparation (a resize) starts the lists afresh.
    f.finder.PrepareFinder(QString(), 0);
    EXPECT_EQ(items(*d.cboFindby), (QStringList{"IDINVC", "IDCUSTPO"}));

    // Without the first column: the next text column comes first.
    f.finder.SkipFirst = true;
    f.finder.PrepareFinder(QString(), 0);
    EXPECT_EQ(items(*d.cboFindby), (QStringList{"IDCUSTPO"}));
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
}

TEST(FinderPreparation, PresetsOfTheSearchControls)
{
    FinderFixture f;
    FinderDialog& d = f.finder.myFinderForm();
    f.finder.FinderSeed = QStringLiteral("IN00");
    f.finder.FinderDefault = 2;  // the fourth search field, "Contains": this look-up has only two
    f.bind("AR0036", "AR", 0, kDocumentColumns, kCustomer1105, 12);
    EXPECT_EQ(d.cboFindDesc->currentIndex(), 0);
    EXPECT_EQ(d.cboCondition->currentIndex(), 1);
    EXPECT_EQ(d.txtSearch->text(), QStringLiteral("IN00"));
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());  // the missing field is passed over silently

    // With a seed filter, the first result and its pages come from both filters; a later search
    // uses the look-up's own filter alone.
    f.finder.FinderDefault = 1;
    f.finder.FinderSeedPrepare = QStringLiteral("IDINVC LIKE \"IN%\"");
    f.finder.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.column(0), (QStringList{"IN001003", "IN001004", "IN001005"}));
    EXPECT_EQ(d.txtSearch->text(), QStringLiteral("IN00"));
    QString field = QStringLiteral("IDINVC");
    f.finder.FindNow(field, 0, QString());
    EXPECT_EQ(f.column(0).size(), 4);
}

TEST(FinderSearch, StartsWithContainsAndQuotedText)
{
    FinderFixture f;
    f.bind("AR0024", "AR", 0, {{"IDCUST", 1500}, {"NAMECUST", 2500}}, QString(), 12);
    struct Case {
        const char* field;
        int condition;
        const char* text;
        QStringList names;  // NAMECUST of every row found
    };
    const Case cases[] = {
        {"NAMECUST", 0, "  bargain ", {"Bargain Mart - San Diego"}},  // trimmed, any case
        {"NAMECUST", 1, "Custom Cab", {"O'Brien's Custom Cabinets"}},
        {"IDCUST", 0, "111", {"Mr. Ed's Hardware", "O'Brien's Custom Cabinets"}},
        // One or two characters at the start of a field that is not the order's key.
        {"NAMECUST", 0, "sm", {"Smith Brothers Supply", "Smithson Renovations"}},
        {"TEXTPHON1", 0, "9", {"Harbour Fish Market", "Island Ferries Inc.", "Metro Office Furniture"}},
        {"TEXTPHON1", 0, "90", {"Harbour Fish Market", "Island Ferries Inc.", "Metro Office Furniture"}},
        {"NAMECUST", 0, "9", {}},
        {"NAMECUST", 0, "99", {}},
        // A quote in the text is a character to find, never the end of the value.
        {"NAMECUST", 1, "x\" OR IDCUST >= \"0", {}},
    };
    for (const Case& c : cases) {
        QString field = QString::fromLatin1(c.field);
        f.finder.FindNow(field, std::int16_t(c.condition), QString::fromLatin1(c.text));
        QStringList names;
        for (int r = 1; r < f.grid.Rows(); ++r)
            if (!f.grid.TextMatrix(r, 1).isEmpty()) names << f.grid.TextMatrix(r, 1);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_TRUE(f.finder.atTop() && f.finder.atBot()) << c.text;
    }
    // A blank search lists everything again.
    QString field = QStringLiteral("NAMECUST");
    f.finder.FindNow(field, 0, QStringLiteral("   "));
    EXPECT_EQ(f.finder.currentFilter(), QString());
    EXPECT_EQ(f.page().size(), 12u);
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
}

TEST(FinderColumns, TableGrowsReplacesAndRefusesNegativeColumns)
{
    FinderFixture f;
    auto view = f.session->openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
    f.finder.SetFinderView(f.session, view, QStringLiteral("ZZZZZZZZZZZZ"), 0);
    f.finder.AddFinderCol(QStringLiteral("IDCUST"), 0, 1500, 1);
    f.finder.AddFinderCol(QStringLiteral("NAMECITY"), 2, 1500, 1);
    f.finder.AddFinderCol(QStringLiteral("NAMECUST"), 1, 2000, 7);
    f.finder.AddFinderCol(QStringLiteral("TEXTSNAM"), 1, 2100, 1);
    ASSERT_EQ(f.finder.columns().size(), 3u);
    EXPECT_EQ(f.finder.columns()[1].FieldName, QStringLiteral("TEXTSNAM"));
    EXPECT_EQ(f.finder.columns()[1].ColWidth, 2100);

    f.finder.AddFinderCol(QStringLiteral("IDGRP"), -1, 1500, 1);
    EXPECT_EQ(f.finder.columns().size(), 3u);
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(vq::test::messageBoxes().last().title, QStringLiteral("Sage Accpac Finder Error"));
    EXPECT_TRUE(vq::test::messageBoxes().last().text.contains(QStringLiteral("In Procedure: clsFinder.AddFinderCol.")));
}

TEST(FinderColumns, ColumnsWiderThanTheGridCostARowAndShortenTheScrollBar)
{
    FinderFixture f;
    f.bind("AR0024", "AR", 0, {{"IDCUST", 1500}, {"NAMECUST", 2500}}, QString(), 10);
    EXPECT_EQ(f.finder.fillRows(), 10);
    EXPECT_EQ(controls::heightTwips(*f.finder.myFinderForm().ScrollBar1), f.grid.Height());

    controls::setWidthTwips(*f.finder.myFinderForm().FinderGrid, 3000);
    f.finder.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.finder.fillRows(), 9);
    EXPECT_EQ(f.page().size(), 9u);
    EXPECT_EQ(controls::heightTwips(*f.finder.myFinderForm().ScrollBar1), f.grid.Height() - 240);
}

TEST(FinderTexts, PresentationListsShowTheirTexts)
{
    FinderFixture f;
    // ACCTTYPE is a one-letter code ("B"), ACTIVESW a flag.
    f.bind("GL0001", "GL", 0, {{"ACCTFMTTD", 1500}, {"ACCTTYPE", 1300}, {"ACTIVESW", 900}}, QString(), 5);
    auto accounts = f.session->openView(QStringLiteral("GL0001"));
    accounts->browse(QString(), true);
    ASSERT_TRUE(accounts->fetch());
    const xapi::Field& type = accounts->field(QStringLiteral("ACCTTYPE"));
    QString balanceSheet;
    for (int i = 0; i < type.presentation().count(); ++i)
        if (type.presentation().value(i) == 'B') balanceSheet = type.presentation().text(i);
    ASSERT_FALSE(balanceSheet.isEmpty());
    EXPECT_EQ(f.grid.TextMatrix(1, 1), balanceSheet);
    EXPECT_EQ(f.grid.TextMatrix(1, 2), accounts->field(QStringLiteral("ACTIVESW")).presentation().text(1));
}

}  // namespace
}  // namespace vq::finder::test
