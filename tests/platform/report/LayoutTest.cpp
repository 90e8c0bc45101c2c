// Laying reports out: pages that grow with their lines (the paper roll), stretching text and
// blank lines given back, page breaks with repeated headers and the page count, subreports that
// carry on over a page break.

#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace vq::report;
using vq::Decimal;

namespace {

// Scans the ops in drawing order and returns the first text op whose text matches exactly, or null
// when none does. The tests use null to check that a field drew nothing.
const DrawOp* findText(const Page& page, const QString& text)
{
    for (const DrawOp& op : page.ops)
        if (op.type == DrawOp::Type::Text && op.text == text) return &op;
    return nullptr;
}

// Binds the table everywhere the test helper finds a place for it before the report is laid out,
// so callers get a report ready for pages().
std::shared_ptr<Report> openBound(const QString& path, const Recordset& table)
{
    auto report = Application().openReport(path);
    test::bindEverywhere(*report, table);
    return report;
}

// Builds count rows with documents DOC001, DOC002, … padded to three digits, one shared
// description, and amounts of ten times the row number. With 30 rows the amounts sum to 10 × 465 =
// 4,650. With count 0 the table is still opened, only empty.
Recordset lines(int count, const QString& description = QStringLiteral("Item"))
{
    Recordset t;
    t.appendField(QStringLiteral("Document"), adVarChar, 20);
    t.appendField(QStringLiteral("Description"), adVarChar, 120);
    t.appendField(QStringLiteral("Amount"), adCurrency, 0);
    t.open();
    for (int i = 1; i <= count; ++i) {
        t.addNew();
        t.setValue(0, QStringLiteral("DOC%1").arg(i, 3, 10, QLatin1Char('0')));
        t.setValue(1, description);
        t.setValue(2, Decimal(i * 10));
        t.update();
    }
    return t;
}

// Only Amount carries the ":money" suffix; the two text columns are given by bare name.
const QStringList LineColumns = {QStringLiteral("Document"), QStringLiteral("Description"), QStringLiteral("Amount:money")};

TEST(Layout, TheRollPageGrowsWithItsLines)
{
    // The page height is "auto", so the single page's height is the top margin, title, column
    // header, one detail band per row, summary and bottom margin.
    const QString path = test::writeTemplate(
        QStringLiteral("Roll.rpt"),
        QStringLiteral(R"(pageWidth="288" pageHeight="auto" leftMargin="12" rightMargin="12" topMargin="10" bottomMargin="10")"),
        LineColumns, QStringLiteral(R"(
<title height="40"><staticText x="0" y="0" width="264" height="20">RECEIPT</staticText></title>
<columnHeader height="12"><staticText x="0" y="0" width="264" height="12">Document</staticText></columnHeader>
<detail height="14">
  <textField x="0" y="0" width="120" height="12">$F{Document}</textField>
  <textField x="130" y="0" width="134" height="12" stretch="true">$F{Description}</textField>
</detail>
<summary height="30"><textField x="0" y="0" width="264" height="12">sum($F{Amount})</textField></summary>)"));

    // Zero rows still gives one page holding the title, column header and summary (102 high).
    // Twelve rows add 14 each: 10 + 40 + 12 + 168 + 30 + 10 = 270.
    for (int count : {0, 1, 12}) {
        auto pages = openBound(path, lines(count))->pages();
        ASSERT_EQ(pages->pages.size(), 1u) << count;
        EXPECT_DOUBLE_EQ(pages->pages[0].size.width(), 288);
        EXPECT_NEAR(pages->pages[0].size.height(), 10 + 40 + 12 + 14 * count + 30 + 10, 0.01) << count;
    }
    // A description that wraps makes its row, and the page, taller by the extra lines.
    const QString longText = QStringLiteral("Replacement pump assembly with fittings, gaskets and the installation kit");
    auto wrapped = openBound(path, lines(1, longText))->pages();
    const Page& page = wrapped->pages[0];
    const DrawOp* description = findText(page, longText);
    ASSERT_TRUE(description);
    // A height over 24 is more than twice the field's 12-point height, so the text wrapped onto
    // several lines.
    EXPECT_GT(description->rect.height(), 24);
    EXPECT_TRUE(description->flags & Qt::TextWordWrap);
    // The row grows with the text plus the 2 points the 14-high detail band leaves below its
    // 12-high field.
    EXPECT_NEAR(page.size.height(), 10 + 40 + 12 + (description->rect.height() + 2) + 30 + 10, 0.5);
    // The summary follows the taller row.
    EXPECT_NEAR(findText(page, QStringLiteral("10.00"))->rect.top(), description->rect.bottom() + 2, 0.5);
}

TEST(Layout, StretchPushesWhatIsBelowAndBlankLinesGiveTheirStripBack)
{
    // Only the page size is given, so the default margins apply.
    const QString path = test::writeTemplate(
        QStringLiteral("Block.rpt"), QStringLiteral(R"(pageWidth="400" pageHeight="600")"),
        {QStringLiteral("Name"), QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("City"),
         QStringLiteral("Note"), QStringLiteral("Flag")},
        QStringLiteral(R"(
<title height="90">
  <textField x="0" y="0" width="150" height="12">$F{Name}</textField>
  <textField x="0" y="12" width="150" height="12" removeLineWhenBlank="true">$F{Address1}</textField>
  <staticText x="200" y="12" width="60" height="12">Beside</staticText>
  <textField x="0" y="24" width="150" height="12" removeLineWhenBlank="true">$F{Address2}</textField>
  <textField x="0" y="36" width="150" height="12">$F{City}</textField>
  <textField x="0" y="50" width="80" height="12" stretch="true">$F{Note}</textField>
  <staticText x="100" y="50" width="60" height="12">Level</staticText>
  <staticText x="0" y="64" width="60" height="12">Below</staticText>
  <staticText x="200" y="76" width="60" height="12" printWhen="$F{Flag}">Flagged</staticText>
</title>)"));
    Recordset t;
    for (const char* c : {"Name", "Address1", "Address2", "City", "Note", "Flag"}) t.appendField(QString::fromLatin1(c), adVarChar, 120);
    t.open();
    t.addNew();
    t.setValue(0, QStringLiteral("Bayside Hardware"));
    t.setValue(1, QStringLiteral("   "));  // blank: its strip is shared with "Beside", so it stays
    t.setValue(2, QString());             // blank: its strip is given back
    t.setValue(3, QStringLiteral("San Francisco"));
    t.setValue(4, QStringLiteral("one two three four five six seven eight nine ten"));
    t.setValue(5, QString());
    t.update();

    auto pages = openBound(path, t)->pages();
    const Page& page = pages->pages[0];
    const double top = 36;  // the default top margin
    // City is laid out at y=36 and lands at 24. Address2's empty 12-high strip was removed and
    // everything below moved up by 12.
    EXPECT_NEAR(findText(page, QStringLiteral("San Francisco"))->rect.top() - top, 24, 0.01);
    const DrawOp* note = findText(page, QStringLiteral("one two three four five six seven eight nine ten"));
    ASSERT_TRUE(note);
    // The note's y=50, less the 12 given back, is 38.
    EXPECT_NEAR(note->rect.top() - top, 38, 0.01);
    const double growth = note->rect.height() - 12;
    EXPECT_GT(growth, 10);
    // Beside the stretched note nothing moves; below it everything moves by its growth.
    EXPECT_NEAR(findText(page, QStringLiteral("Level"))->rect.top() - top, 38, 0.01);
    // "Below" is at y=64, less the removed 12, plus what the note grew.
    EXPECT_NEAR(findText(page, QStringLiteral("Below"))->rect.top() - top, 52 + growth, 0.01);
    // Flag is empty, so the printWhen condition hides "Flagged".
    EXPECT_FALSE(findText(page, QStringLiteral("Flagged")));
    EXPECT_FALSE(findText(page, QString()));  // blank fields draw nothing
}

TEST(Layout, LongReceiptsBreakOverPagesWithHeadersFootersAndThePageCount)
{
    const QString path = test::writeTemplate(
        QStringLiteral("Pages.rpt"),
        QStringLiteral(R"(pageWidth="300" pageHeight="300" leftMargin="20" rightMargin="20" topMargin="20" bottomMargin="20")"),
        LineColumns, QStringLiteral(R"(
<pageHeader height="30"><staticText x="0" y="0" width="260" height="14">Header</staticText></pageHeader>
<columnHeader height="12"><staticText x="0" y="0" width="260" height="12">Column heads</staticText></columnHeader>
<detail height="14"><textField x="0" y="0" width="120" height="12">$F{Document}</textField></detail>
<pageFooter height="16"><textField x="0" y="2" width="260" height="12">"Page " + $V{PAGE_NUMBER} + " of " + $V{PAGE_COUNT}</textField></pageFooter>
<summary height="20"><textField x="0" y="0" width="260" height="12">"Total " + sum($F{Amount})</textField></summary>)"));
    // Thirty rows at 14 rows a page need three pages: 14, 14 and 2.
    auto pages = openBound(path, lines(30))->pages();
    // 300 - 40 margins - 30 header - 12 column heads - 16 footer = 202: 14 rows a page.
    ASSERT_EQ(pages->pages.size(), 3u);
    // The running counter checks that rows come in order across the breaks, with none lost or
    // repeated.
    int nextRow = 1;
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = pages->texts(p);
        EXPECT_EQ(texts.first(), QStringLiteral("Header")) << p;
        EXPECT_EQ(texts.count(QStringLiteral("Column heads")), 1) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of 3").arg(p + 1))) << p;
        for (const QString& t : texts)
            if (t.startsWith(u"DOC")) {
                EXPECT_EQ(t, QStringLiteral("DOC%1").arg(nextRow++, 3, 10, QLatin1Char('0')));
            }
        // No op may pass the bottom margin: 300 − 20 = 280, plus a small tolerance.
        for (const DrawOp& op : pages->pages[p].ops) EXPECT_LE(op.rect.bottom(), 280.01) << op.text.toStdString();
    }
    EXPECT_EQ(nextRow, 31);
    EXPECT_EQ(pages->texts(0).filter(QStringLiteral("DOC")).size(), 14);
    // The summary prints once, after the last row on the last page; 4,650.00 is the sum of 10
    // through 300.
    EXPECT_TRUE(pages->texts(2).contains(QStringLiteral("Total 4,650.00")));
    EXPECT_FALSE(pages->texts(1).contains(QStringLiteral("Total 4,650.00")));
}

TEST(Layout, SubreportsCarryOnOverAPageBreakBetweenTheirRows)
{
    const QString path = test::writeTemplate(
        QStringLiteral("Copies.rpt"),
        QStringLiteral(R"(pageWidth="300" pageHeight="300" leftMargin="20" rightMargin="20" topMargin="20" bottomMargin="20")"),
        LineColumns, QStringLiteral(R"(
<title height="140">
  <staticText x="0" y="0" width="260" height="14">Receipt</staticText>
  <subreport x="0" y="20" width="260" height="50" name="CustomerCopy">
    <report><table name="Lines"><column name="Document" type="text"/><column name="Amount" type="money"/></table>
      <title height="14"><staticText x="0" y="0" width="200" height="12">Customer copy</staticText></title>
      <detail height="14"><textField x="0" y="0" width="120" height="12">$F{Document}</textField></detail>
      <summary height="14"><textField x="0" y="0" width="200" height="12">sum($F{Amount})</textField></summary>
    </report>
  </subreport>
  <line x="0" y="75" width="260" height="0" lineStyle="Dashed"/>
  <staticText x="0" y="80" width="260" height="14">After the copy</staticText>
</title>)"));
    auto report = Application().openReport(path);
    Recordset table = lines(25);
    // Two bindings are expected: the outer report and the CustomerCopy subreport's Lines table
    // both take the same recordset.
    EXPECT_EQ(test::bindEverywhere(*report, table), 2);
    auto pages = report->pages();
    // 260 of height a page: the copy's 25 rows do not fit on the first.
    ASSERT_EQ(pages->pages.size(), 2u);
    QStringList all;
    for (int p = 0; p < 2; ++p) {
        all << pages->texts(p);
        for (const DrawOp& op : pages->pages[p].ops) EXPECT_LE(op.rect.bottom(), 280.01) << op.text.toStdString();
    }
    EXPECT_EQ(all.filter(QStringLiteral("DOC")).size(), 25);
    // The subreport's summary directly follows its last row, even across the break. 3,250.00 is 10
    // × (1 + … + 25).
    EXPECT_EQ(all.indexOf(QStringLiteral("DOC025")) + 1, all.indexOf(QStringLiteral("3,250.00")));
    // What follows the subreport in the title moves to the page where the copy ends.
    EXPECT_TRUE(pages->texts(1).contains(QStringLiteral("After the copy")));
    // A copy shorter than its place keeps the place: what follows it does not move up.
    auto shortPages = openBound(path, lines(1))->pages();
    // Top margin 20 plus the static text's y of 80: the subreport keeps its 50-high place although
    // one row needs less.
    EXPECT_NEAR(findText(shortPages->pages[0], QStringLiteral("After the copy"))->rect.top(), 20 + 80, 0.01);
}

}  // namespace
