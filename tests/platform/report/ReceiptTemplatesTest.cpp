// The 24 shipped receipt templates: each expects exactly the table its transaction type is
// printed from, and each renders a realistic receipt whose PDF holds what the customer needs.

#include "ReceiptSamples.h"
#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/TemplateParser.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vq::report;
using namespace vq::report::samples;

namespace {

// Joins the templates folder with the file name that templateFileName gives for the type and
// style, so each test reaches all 24 templates in the same way.
QString templatePath(TransactionType type, int style)
{
    return QDir(test::templatesFolder()).filePath(templateFileName(type, style));
}

// Each of the 4 types times 6 styles is checked against columnsOf(type, true): same count, then
// the same name and kind at each position, so a column that is moved in a template fails even if
// the set of columns is the same.
TEST(ReceiptTemplates, EachDeclaresExactlyTheTableOfItsTransactionType)
{
    for (TransactionType type : AllTypes) {
        // Taken with taxes, so each Misc template must declare all ten tax columns, and only those
        // may be optional.
        const auto expected = columnsOf(type, true);
        // Styles 0 to 5 match the six entries of StyleSuffixes.
        for (int style = 0; style < 6; ++style) {
            SCOPED_TRACE(templateFileName(type, style).toStdString());
            auto definition = loadTemplate(templatePath(type, style));
            // ASSERT returns from the whole test body, so one template with the wrong count stops
            // the checks of every template after it; the count is checked first so the index loop
            // never reads past either list.
            ASSERT_EQ(definition->columns.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                // The streamed index names the failing position.
                EXPECT_EQ(definition->columns[i].name, expected[i].name) << i;
                EXPECT_EQ(definition->columns[i].kind, expected[i].kind) << i;
                // Only the tax columns, which older AR versions do not fill, may be missing.
                EXPECT_EQ(definition->columns[i].optional, expected[i].name.startsWith(u"Tax ")) << i;
            }
        }
    }
}

// Renders every template to a real PDF and searches its extracted text, so a field that is laid
// out but clipped or left out of the file still fails.
TEST(ReceiptTemplates, EachPrintsAReceiptWithNumberCustomerAmountsAndLines)
{
    Application app;
    // When set, the variable names a folder that gets a copy of each PDF for viewing; empty means
    // nothing is kept.
    const QString keep = qEnvironmentVariable("VQ_KEEP_SAMPLE_RECEIPTS");
    for (TransactionType type : AllTypes) {
        for (int style = 0; style < 6; ++style) {
            const QString name = templateFileName(type, style);
            SCOPED_TRACE(name.toStdString());
            auto report = app.openReport(templatePath(type, style), 1);
            Recordset table;
            // createTable uses the default withTaxes = true, so Misc tables get all 28 columns.
            createTable(table, type);
            addSampleReceipt(table, type, 4);
            test::bindEverywhere(*report, table);
            // The table is closed before export, so the PDF must come from what the report took at
            // binding, not from the live table.
            table.close();

            const QString pdf = QDir(vq::test::machineHome()).filePath(name + QStringLiteral(".pdf"));
            report->exportToPdf(pdf);
            if (!keep.isEmpty()) {
                // mkpath creates the folder if needed; the old copy is removed first because
                // QFile::copy does not overwrite an existing file.
                QDir().mkpath(keep);
                QFile::remove(QDir(keep).filePath(name + QStringLiteral(".pdf")));
                QFile::copy(pdf, QDir(keep).filePath(name + QStringLiteral(".pdf")));
            }
            const QString text = test::pdfText(pdf);
            // factsOf(type, 4) uses receipt 0 like the addSampleReceipt call above, so the
            // expected texts describe exactly the rows that were bound.
            const SampleFacts facts = factsOf(type, 4);
            EXPECT_TRUE(text.contains(facts.receiptNumber)) << text.toStdString();
            EXPECT_TRUE(text.contains(facts.companyName));
            // Miscellaneous receipts are checked for that fixed name instead of
            // facts.customerName.
            if (type != TransactionType::Misc) EXPECT_TRUE(text.contains(facts.customerName));
            else EXPECT_TRUE(text.contains(u"Pacific Events LLC"));
            EXPECT_TRUE(text.contains(facts.totalText)) << facts.totalText.toStdString();
            // Each line's invoice number or distribution code must reach the PDF, not only the
            // header fields.
            for (const QString& doc : facts.lineDocuments) EXPECT_TRUE(text.contains(doc)) << doc.toStdString();
            EXPECT_TRUE(text.contains(u"Check"));
        }
    }
}

}  // namespace

namespace {

// Every shipped template opened with its transaction type's table created and open: `fill`
// adds rows, then the table is bound and the laid-out pages go to `check`.
template <class Fill, class Check>
void forEveryTemplate(Fill&& fill, Check&& check)
{
    Application app;
    for (TransactionType type : AllTypes) {
        for (int style = 0; style < 6; ++style) {
            SCOPED_TRACE(templateFileName(type, style).toStdString());
            // No second argument here, unlike the PDF tests; the table stays open while the pages
            // are laid out.
            auto report = app.openReport(templatePath(type, style));
            Recordset table;
            createTable(table, type);
            fill(table, type);
            test::bindEverywhere(*report, table);
            // pages() lays out the bound report; check sees the whole PageSet, every page
            // included.
            check(*report->pages());
        }
    }
}

// With no rows at all, each template must still lay out exactly one page; QStringList::contains
// matches whole entries, so "RECEIPT" must be a text of its own, not part of a longer one.
TEST(ReceiptTemplates, AnEmptyTablePrintsTheReceiptWithoutLines)
{
    forEveryTemplate([](Recordset&, TransactionType) {},
                     [](const PageSet& pages) {
                         ASSERT_EQ(pages.pages.size(), 1u);
                         const QStringList texts = pages.texts(0);
                         EXPECT_TRUE(texts.contains(QStringLiteral("RECEIPT")));
                         EXPECT_TRUE(texts.contains(QStringLiteral("0.00")) ||
                                     texts.contains(QStringLiteral("AMOUNT RECEIVED")));
                     });
}

// The same Misc templates must accept both the 18-column table and the 28-column one, because the
// tax columns are optional.
TEST(ReceiptTemplates, MiscellaneousReceiptsPrintWithOrWithoutTheTaxColumns)
{
    Application app;
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(style);
        for (bool withTaxes : {false, true}) {
            auto report = app.openReport(templatePath(TransactionType::Misc, style));
            Recordset table;
            createTable(table, TransactionType::Misc, withTaxes);
            // The difference of 10 is the ten tax columns that withTaxes adds.
            EXPECT_EQ(table.fieldCount(), withTaxes ? 28 : 18);
            // withTaxes is passed again so the sample fills only the columns that were created.
            addSampleReceipt(table, TransactionType::Misc, 2, 0, withTaxes);
            test::bindEverywhere(*report, table);
            const QStringList texts = report->pages()->texts(0);
            // Both the authority and its amount appear only when the tax columns exist.
            EXPECT_EQ(texts.contains(QStringLiteral("Tax CASTATE")), withTaxes);
            EXPECT_EQ(texts.contains(QStringLiteral("7.25 USD")), withTaxes);
            EXPECT_FALSE(texts.contains(QStringLiteral("Tax ")));  // empty authorities give no line
            EXPECT_TRUE(texts.contains(QStringLiteral("804.70 USD")));  // the lines' sum
        }
    }
}

}  // namespace

namespace {

// Checks that no copy on any page cuts the longest receipt number or date short.
TEST(ReceiptTemplates, EveryCopyShowsTheWholeReceiptNumberAndDate)
{
    // The longest texts these fields get: the number Save makes up ("batch-entry-date") and the
    // longest month's date.
    const std::pair<QString, QString> values[] = {{QStringLiteral("Receipt Number"), QStringLiteral("0005-001-20261214")},
                                                  {QStringLiteral("Receipt Date"), QStringLiteral("September 30, 2026")}};
    // Adds two lines, then overwrites the number and date on every row, so each copy and each line
    // shows the longest texts.
    const auto fill = [&](Recordset& table, TransactionType type) {
        addSampleReceipt(table, type, 2);
        for (table.moveFirst(); !table.eof(); table.moveNext())
            for (const auto& [column, value] : values) table.setValue(column, value);
    };
    // For each value, any text on any page that holds its first nine characters ("0005-001-" or
    // "September") counts as a copy of that field; each copy must hold the whole value, so a copy
    // cut after the prefix still fails.
    forEveryTemplate(fill, [&](const PageSet& pages) {
        for (const auto& [column, value] : values) {
            QStringList shown;
            for (int page = 0; page < int(pages.pages.size()); ++page)
                for (const QString& text : pages.texts(page))
                    if (text.contains(value.left(9))) shown << text;
            ASSERT_FALSE(shown.isEmpty()) << column.toStdString();
            for (const QString& text : shown) EXPECT_TRUE(text.contains(value)) << text.toStdString();
        }
    });
}

}  // namespace

namespace {

// The largest amount the entry windows take (14 digits before the decimal point, all the ERP's
// money fields hold), in every money column; the account balance the same below zero.
const QString kLargest = QStringLiteral("99,999,999,999,999.99");

// Builds one row in which every money column holds the largest amount, with the commas taken out
// before parsing; Net Balance gets a leading minus.
void fillLargest(Recordset& table, TransactionType type)
{
    table.addNew();
    // Uses the with-taxes column list that createTable makes by default, so position i here is the
    // same column as position i in the table.
    const auto columns = columnsOf(type, true);
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString& name = columns[std::size_t(i)].name;
        if (columns[std::size_t(i)].kind == ColumnKind::Money) {
            table.setValue(i, *vq::Decimal::parse((name == u"Net Balance" ? QStringLiteral("-") : QString()) +
                                                  QString(kLargest).remove(u',')));
            continue;
        }
        // Every other text column gets "T" plus its position, so no text can be mistaken for an
        // amount, except the columns named below.
        QString text = QStringLiteral("T%1").arg(i);
        if (name == u"Customer Currency") text = QStringLiteral("USD");
        else if (name == u"Receipt Currency") text = QStringLiteral("CAD");
        else if (name == u"Customer Amount Received") text = kLargest + QStringLiteral(" USD");
        else if (name == u"Advance Credit Claims") text = QStringLiteral("CN000001 ") + kLargest + QStringLiteral(" USD");
        else if (name.startsWith(u"Tax Authority")) text = QStringLiteral("GST");
        table.setValue(i, text);
    }
    // update stores the row; without it the values would not become a record.
    table.update();
}

// Every amount of every style prints whole with its currency, the largest included: set smaller
// where its field is too narrow, never cut, and still legible; the PDF's text holds each whole.
TEST(ReceiptTemplates, TheLargestAmountPrintsWholeWithItsCurrencyOnEveryStyle)
{
    constexpr double kLegible = 5.5;  // points
    Application app;
    for (int style = 0; style < 6; ++style) {
        for (TransactionType type : AllTypes) {
            const QString name = templateFileName(type, style);
            SCOPED_TRACE(name.toStdString());
            auto report = app.openReport(templatePath(type, style));
            Recordset table;
            createTable(table, type);
            fillLargest(table, type);
            test::bindEverywhere(*report, table);
            const auto pages = report->pages();
            // drawn counts every largest amount laid out; smallest starts at 100 so that it stays
            // above the limit if only wrapped texts hold amounts.
            int drawn = 0;
            double smallest = 100;
            for (const Page& page : pages->pages) {
                for (const DrawOp& op : page.ops) {
                    // Only text operations that show an amount are checked.
                    if (op.type != DrawOp::Type::Text || !op.text.contains(u"99,999")) continue;
                    drawn += int(op.text.count(kLargest));
                    // Each drawn amount must carry its currency code right after it.
                    EXPECT_TRUE(op.text.contains(kLargest + QStringLiteral(" USD")) || op.text.contains(kLargest + QStringLiteral(" CAD")))
                        << op.text.toStdString();
                    // Wrapped texts are left out of the font-size check; only single-line texts
                    // must stay at least kLegible points.
                    if (!(op.flags & Qt::TextWordWrap)) smallest = std::min(smallest, pages->fonts[std::size_t(op.font)].size);
                }
            }
            EXPECT_GE(smallest, kLegible);
            EXPECT_GT(drawn, 0);
            const QString pdf = QDir(vq::test::machineHome()).filePath(name + QStringLiteral(".pdf"));
            report->exportToPdf(pdf);
            const QString keep = qEnvironmentVariable("VQ_KEEP_SAMPLE_RECEIPTS");
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                QFile::remove(QDir(keep).filePath(name + QStringLiteral(" largest.pdf")));
                QFile::copy(pdf, QDir(keep).filePath(name + QStringLiteral(" largest.pdf")));
            }
            const QString text = test::pdfText(pdf);
            // The PDF must hold exactly as many whole amounts as were drawn, and no ellipsis
            // character, so no amount was cut or shortened on the way to the file.
            EXPECT_EQ(int(text.count(kLargest)), drawn) << text.toStdString();
            EXPECT_FALSE(text.contains(u'\u2026')) << text.toStdString();
        }
    }
}

}  // namespace
