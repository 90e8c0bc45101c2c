// Reading templates: a good file gives the page, table, styles and bands it describes; a missing
// file and every kind of broken file raise a numbered error that says what is wrong and where.

#include "ReportTestSupport.h"

#include "platform/report/ReportErrors.h"
#include "platform/report/TemplateParser.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vq::report;
using vq::VbError;

namespace {

// The page is 288 wide with margins of 12 on each side, which leaves a content width of 264.
// Elements are sized against that width here and in the broken cases.
const QString Page = QStringLiteral(R"(name="Sample" pageWidth="288" pageHeight="400" leftMargin="12" rightMargin="12")");

TEST(TemplateParser, ReadsPageTableStylesAndBands)
{
    // The three columns are text, money, and optional money, in that order. Their zero-based
    // positions are what the expression terms refer to below.
    const QString path = test::writeTemplate(
        QStringLiteral("Good.rpt"), Page,
        {QStringLiteral("Invoice Number"), QStringLiteral("Receipt Amount:money"), QStringLiteral("Tax Amount 1:money:optional")},
        QStringLiteral(R"(
<title height="40">
  <staticText x="0" y="0" width="100" height="20" fontSize="16" bold="true">RECEIPT</staticText>
</title>
<detail height="14">
  <textField x="0" y="0" width="120" height="12">$F{Invoice Number}</textField>
  <textField x="150" y="0" width="114" height="12" style="Amount" pattern="#,##0.00">$F{Receipt Amount}</textField>
  <line x="0" y="13" width="264" height="0" lineStyle="Dashed"/>
</detail>
<summary height="30">
  <textField x="0" y="0" width="264" height="12" style="Amount">"Total " + sum($F{Receipt Amount})</textField>
</summary>)"));
    // Styles come before the table in a file; insert them where they belong.
    QFile file(path);
    // The file is read back and edited before parsing, because writeTemplate has no parameter for
    // styles.
    file.open(QIODevice::ReadOnly);
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    xml.replace(QStringLiteral("<table"), QStringLiteral(R"(<style name="Base" isDefault="true" fontName="DejaVu Sans" fontSize="8"/>
<style name="Amount" parent="Base" hAlign="Right" bold="true"/>
<table)"));
    // The path is passed along with the bytes. Here it only names the source, since the XML is
    // already in memory.
    auto def = parseTemplate(xml.toUtf8(), path);

    EXPECT_EQ(def->name, QStringLiteral("Sample"));
    EXPECT_DOUBLE_EQ(def->pageWidth, 288);
    EXPECT_DOUBLE_EQ(def->pageHeight, 400);
    // The content width is 288 - 12 - 12 = 264.
    EXPECT_DOUBLE_EQ(def->contentWidth(), 264);
    // No topMargin is given in Page, so the parser's default applies.
    EXPECT_DOUBLE_EQ(def->topMargin, 36);  // default
    ASSERT_EQ(def->columns.size(), 3u);
    EXPECT_EQ(def->columns[1].kind, ColumnKind::Money);
    EXPECT_TRUE(def->columns[2].optional);
    // No pageHeader band is written, so band() gives a null pointer for it.
    EXPECT_FALSE(def->band(BandType::PageHeader));

    const Band* title = def->band(BandType::Title);
    ASSERT_TRUE(title);
    const Element& heading = title->elements.at(0);
    EXPECT_EQ(heading.text, QStringLiteral("RECEIPT"));
    // The Base style is the default and sets size 8, but the element's own fontSize of 16 wins.
    EXPECT_DOUBLE_EQ(heading.font.size, 16);  // inline over the default style
    EXPECT_TRUE(heading.font.bold);

    const Band* detail = def->band(BandType::Detail);
    ASSERT_EQ(detail->elements.size(), 3u);
    const Element& amount = detail->elements[1];
    EXPECT_EQ(amount.kind, ElementKind::TextField);
    EXPECT_EQ(amount.hAlign, HAlign::Right);     // from the style
    EXPECT_TRUE(amount.font.bold);
    // The Amount style sets no size, so the 8 comes through its parent, Base.
    EXPECT_DOUBLE_EQ(amount.font.size, 8);        // from the parent style
    // Index 1 is the second column, Receipt Amount, counted from zero.
    EXPECT_EQ(amount.expression.terms.front().index, 1);
    EXPECT_EQ(detail->elements[2].lineStyle, Qt::DashLine);

    const Element& total = def->band(BandType::Summary)->elements[0];
    ASSERT_EQ(total.expression.terms.size(), 2u);
    // "Total " + sum(...) parses into two terms: a literal, then a Sum over the money column.
    EXPECT_EQ(total.expression.terms[1].kind, ExpressionTerm::Kind::Sum);
}

TEST(TemplateParser, AMissingFileRaisesReportNotFound)
{
    // Nothing is written at this path, so opening it must fail with an error that names the full
    // path.
    const QString path = QDir(vq::test::machineHome()).filePath(QStringLiteral("Reports/Receipt_2P.rpt"));
    try {
        Application().openReport(path, 1);
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::ReportNotFound);
        EXPECT_TRUE(e.description().contains(path));
    }
}

TEST(TemplateParser, BrokenTemplatesRaiseAClearError)
{
    const QStringList cols = {QStringLiteral("Name"), QStringLiteral("Amount:money")};
    struct Case {
        const char* body;  // inside <report>, after the table; "@" replaces the whole file
        const char* says;
    };
    // The bounds cases follow from Page: x=250 plus width 50 reaches 300, past the content width
    // of 264. y=5 plus height 12 reaches 17, past the band height of 12. A pageHeader of 200 plus
    // a pageFooter of 200 use up the whole page height of 400.
    const Case cases[] = {
        {"@this is not XML", "Start tag expected"},
        {"@<report><table><column name=\"A\" type=\"text\"/></table><detail height=\"10\">", "line"},
        {"@<invoice/>", "root element must be <report>"},
        {"@<report pageWidth=\"612\" pageHeight=\"792\"><detail height=\"10\"/></report>", "<table> must come before the bands"},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" widht=\"50\" height=\"12\">$F{Name}</textField></detail>",
         "no attribute \"widht\""},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\">$F{Nmae}</textField></detail>",
         "no column \"Nmae\""},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\">sum($F{Name})</textField></detail>",
         "sum() needs a money column"},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\">\"Total + $F{Name}</textField></detail>",
         "not closed"},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\">$F{Name} $F{Name}</textField></detail>",
         "expected \"+\""},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\"></textField></detail>", "empty"},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\">$V{TODAY}</textField></detail>",
         "unknown variable"},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\" pattern=\"mm/dd/yyyy\">$F{Amount}</textField></detail>",
         "cannot show a number"},
        {"<detail height=\"12\"><textField x=\"0\" y=\"0\" width=\"50\" height=\"12\" pattern=\"#,##0.00\">\"$\" + $F{Amount}</textField></detail>",
         "single value"},
        {"<detail height=\"12\"><staticText x=\"0\" y=\"0\" width=\"50\" height=\"12\" style=\"Bold\">x</staticText></detail>",
         "no style \"Bold\""},
        {"<detail height=\"12\"><staticText x=\"250\" y=\"0\" width=\"50\" height=\"12\">x</staticText></detail>",
         "past the right edge"},
        {"<detail height=\"12\"><staticText x=\"0\" y=\"5\" width=\"50\" height=\"12\">x</staticText></detail>",
         "past the bottom"},
        {"<detail height=\"12\"><rectangle x=\"0\" y=\"0\" width=\"50\" height=\"12\" fill=\"blue\"/></detail>",
         "colour #RRGGBB"},
        {"<detail height=\"12\"><line x=\"0\" y=\"0\" width=\"-5\" height=\"0\"/></detail>", "at least 0"},
        {"<detail height=\"12\"><line x=\"0\" y=\"0\" width=\"50\" height=\"0\" lineStyle=\"Wavy\"/></detail>",
         "one of"},
        {"<detail height=\"12\"><image x=\"0\" y=\"0\" width=\"50\" height=\"12\" source=\"logo.png\"/></detail>",
         "cannot be read"},
        {"<detail height=\"12\"><chart x=\"0\" y=\"0\" width=\"50\" height=\"12\"/></detail>", "cannot hold <chart>"},
        {"<detail height=\"12\"/><detail height=\"12\"/>", "appears twice"},
        {"<detail height=\"12\"/><style name=\"Late\"/>", "must come before the bands"},
        {"<pageHeader height=\"200\"/><pageFooter height=\"200\"/>", "leave no room"},
        {"<title height=\"50\"><subreport x=\"0\" y=\"0\" width=\"100\" height=\"50\"><report><table><column name=\"A\" type=\"text\"/></table>"
         "<pageHeader height=\"10\"/></report></subreport></title>",
         "a subreport has no <pageHeader>"},
        {"<title height=\"50\"><subreport x=\"0\" y=\"0\" width=\"100\" height=\"50\"><report><table><column name=\"A\" type=\"text\"/></table>"
         "<title height=\"20\"><subreport x=\"0\" y=\"0\" width=\"50\" height=\"20\"><report><table><column name=\"A\" type=\"text\"/></table>"
         "</report></subreport></title></report></subreport></title>",
         "cannot hold another subreport"},
        {"<title height=\"50\"><subreport x=\"0\" y=\"0\" width=\"100\" height=\"50\"/></title>", "exactly one <report>"},
    };
    // n gives each case its own file, Broken1.rpt, Broken2.rpt and so on. This lets each message
    // be checked for the name of the file that failed.
    int n = 0;
    for (const Case& c : cases) {
        const QString body = QString::fromUtf8(c.body);
        const QString name = QStringLiteral("Broken%1.rpt").arg(++n);
        QString path;
        // Cases starting with '@' are written raw, without the '@'. These cover faults at the root
        // that writeTemplate's fixed wrapper could not produce.
        if (body.startsWith(u'@')) {
            path = QDir(vq::test::machineHome()).filePath(name);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(body.mid(1).toUtf8());
        } else {
            path = test::writeTemplate(name, Page, cols, body);
        }
        try {
            Application().openReport(path);
            ADD_FAILURE() << c.body << ": no error";
        } catch (const VbError& e) {
            // Every broken file must give the same error number. Its message must also carry the
            // file name, a "line " position and the phrase expected for that case.
            EXPECT_EQ(e.number(), err::InvalidReport) << c.body;
            EXPECT_TRUE(e.description().contains(name)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("line "))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << c.says << " | " << e.description().toStdString();
        }
    }
}

TEST(TemplateParser, AChangedFileIsReadAgain)
{
    const QStringList cols = {QStringLiteral("Name")};
    const QString path = test::writeTemplate(QStringLiteral("Changing.rpt"), Page, cols, QStringLiteral(R"(<detail height="12"/>)"));
    // Two loads of an unchanged file return the same object, so the comparison is of identity, not
    // of content.
    auto first = loadTemplate(path);
    EXPECT_EQ(loadTemplate(path), first);  // unchanged: kept
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray xml = f.readAll();
    f.close();
    // The height changes from 12 to 20, and three spaces are added. The file therefore differs in
    // length as well as in that value, not only in two digits of equal width.
    xml.replace("<detail height=\"12\"/>", "<detail height=\"20\"/>   ");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml);
    f.close();
    // The third load must notice the rewrite and give the new height instead of the kept object.
    EXPECT_DOUBLE_EQ(loadTemplate(path)->band(BandType::Detail)->height, 20);
}

}  // namespace
