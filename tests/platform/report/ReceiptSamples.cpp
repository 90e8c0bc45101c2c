/*
 * Builds sample receipt data for report tests of four transaction types. columnsOf fixes each
 * type's column order; createTable turns that order into recordset fields and opens the table;
 * addSampleReceipt appends the rows of one receipt. factsOf derives the values a test should
 * expect, such as receipt number, customer, line documents and total. It reads the same
 * deterministic line generator addSampleReceipt uses, so expectations and rows agree for the same
 * arguments. Misc rows are written by column index, so they depend on the Misc column order
 * staying as columnsOf lists it.
 */
#include "ReceiptSamples.h"

#include <QStringList>

namespace vq::report::samples {

namespace {

// Short names for the two column kinds used in the lists below.
constexpr ColumnKind T = ColumnKind::Text;
constexpr ColumnKind M = ColumnKind::Money;

// Eight customer columns, added to every type but Misc.
std::vector<ColumnSpec> customerColumns()
{
    return {{QStringLiteral("Customer Name"), T},     {QStringLiteral("Customer Address1"), T},
            {QStringLiteral("Customer Address2"), T}, {QStringLiteral("Customer Address3"), T},
            {QStringLiteral("Customer Address4"), T}, {QStringLiteral("Customer City"), T},
            {QStringLiteral("Customer State"), T},    {QStringLiteral("Customer Postal"), T}};
}

std::vector<ColumnSpec> companyColumns()
{
    return {{QStringLiteral("Company Name"), T},
            {QStringLiteral("Company Address"), T},
            {QStringLiteral("Company City"), T},
            {QStringLiteral("Company State"), T},
            {QStringLiteral("Company Postal"), T}};
}

// What was received, in which currencies, and the advance-credit claims.
std::vector<ColumnSpec> receivedColumns()
{
    return {{QStringLiteral("Customer Currency"), T},
            {QStringLiteral("Receipt Currency"), T},
            {QStringLiteral("Amount Received"), M},
            {QStringLiteral("Customer Amount Received"), T}};
}

// Appends in order. Column order matters, since Misc rows are written by position.
void add(std::vector<ColumnSpec>& to, const std::vector<ColumnSpec>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Takes an amount in cents; money(875) is 8.75.
Decimal money(long long cents)
{
    return Decimal::fromUnits(cents, 2);
}

// Fixed-width fields come back from the ERP padded with blanks.
QString padded(const QString& text, int width)
{
    // Pads with blanks on the right up to width. Longer text is returned whole, not cut.
    return text.leftJustified(width, u' ');
}

// Picked by receipt number modulo 4.
const QStringList Customers = {QStringLiteral("Bayside Hardware Ltd."), QStringLiteral("Cedar Valley Landscaping"),
                               QStringLiteral("Harbor Light Marine Supply"), QStringLiteral("Maple & Finch Interiors")};

}  // namespace

// Returns the columns for one transaction type. withTaxes only matters for Misc, the one type
// without customer columns.
std::vector<ColumnSpec> columnsOf(TransactionType type, bool withTaxes)
{
    std::vector<ColumnSpec> c;
    switch (type) {
    case TransactionType::Receipt:
        c = {{QStringLiteral("Invoice Number"), T},        {QStringLiteral("Invoice Description"), T},
             {QStringLiteral("Receipt Amount"), M},        {QStringLiteral("Discount Taken"), M},
             {QStringLiteral("Total Amount Remitted"), M}, {QStringLiteral("Total Amount Applied"), M},
             {QStringLiteral("Total Discount Amount"), M}, {QStringLiteral("Receipt Number"), T},
             {QStringLiteral("Receipt Date"), T}};
        add(c, customerColumns());
        add(c, companyColumns());
        add(c, {{QStringLiteral("Payor Name"), T},
                {QStringLiteral("Customer ID"), T},
                {QStringLiteral("Payment Type"), T},
                {QStringLiteral("Net Balance"), M},
                {QStringLiteral("User ID"), T},
                {QStringLiteral("Batch Number"), T},
                {QStringLiteral("Entry Number"), T}});
        add(c, receivedColumns());
        add(c, {{QStringLiteral("Unapplied Amount"), M},
                {QStringLiteral("Advance Credit Claims"), T},
                {QStringLiteral("Payment Kind"), T}});
        break;
    case TransactionType::Prepayment:
        c = {{QStringLiteral("Apply Prepayment To"), T}, {QStringLiteral("Description"), T},
             {QStringLiteral("Prepayment Number"), T},   {QStringLiteral("Amount Applied"), M},
             {QStringLiteral("Receipt Number"), T},      {QStringLiteral("Receipt Date"), T}};
        add(c, customerColumns());
        add(c, companyColumns());
        add(c, {{QStringLiteral("Payor Name"), T},
                {QStringLiteral("Customer ID"), T},
                {QStringLiteral("Payment Type"), T},
                {QStringLiteral("User ID"), T},
                {QStringLiteral("Batch Number"), T},
                {QStringLiteral("Entry Number"), T}});
        add(c, receivedColumns());
        add(c, {{QStringLiteral("Advance Credit Claims"), T}});
        break;
    case TransactionType::UnappliedCash:
        c = {{QStringLiteral("Unapplied Cash Doc Num"), T}, {QStringLiteral("Amount Applied"), M},
             {QStringLiteral("Receipt Number"), T},         {QStringLiteral("Receipt Date"), T}};
        add(c, customerColumns());
        add(c, companyColumns());
        add(c, {{QStringLiteral("Payor Name"), T},
                {QStringLiteral("Customer ID"), T},
                {QStringLiteral("Payment Type"), T},
                {QStringLiteral("Description"), T},
                {QStringLiteral("User ID"), T},
                {QStringLiteral("Batch Number"), T},
                {QStringLiteral("Entry Number"), T}});
        add(c, receivedColumns());
        add(c, {{QStringLiteral("Advance Credit Claims"), T}});
        break;
    case TransactionType::Misc:
        c = {{QStringLiteral("Distribution Code"), T}, {QStringLiteral("Account Number"), T},
             {QStringLiteral("GL Description"), T},    {QStringLiteral("Distribution Amount"), M},
             {QStringLiteral("Receipt Amount"), M},    {QStringLiteral("Receipt Number"), T},
             {QStringLiteral("Receipt Date"), T}};
        add(c, companyColumns());
        add(c, {{QStringLiteral("Payor Name"), T},
                {QStringLiteral("Payment Type"), T},
                {QStringLiteral("User ID"), T},
                {QStringLiteral("Batch Number"), T},
                {QStringLiteral("Entry Number"), T},
                {QStringLiteral("Receipt Currency"), T}});
        // Five authority columns, then five amount columns, at positions 18–22 and 23–27 of the
        // Misc list.
        if (withTaxes) {
            for (int i = 1; i <= 5; ++i) c.push_back({QStringLiteral("Tax Authority %1").arg(i), T});
            for (int i = 1; i <= 5; ++i) c.push_back({QStringLiteral("Tax Amount %1").arg(i), M});
        }
        break;
    }
    return c;
}

// The names are the prefixes of template file names. A value outside the four cases gives empty
// text.
QString typeName(TransactionType type)
{
    switch (type) {
    case TransactionType::Receipt: return QStringLiteral("Receipt");
    case TransactionType::Prepayment: return QStringLiteral("PrePay_Receipt");
    case TransactionType::UnappliedCash: return QStringLiteral("UnAppCash_Receipt");
    case TransactionType::Misc: return QStringLiteral("Misc_Receipt");
    }
    return {};
}

QString templateFileName(TransactionType type, int style)
{
    // style must be a valid index into StyleSuffixes; the name is the type name, an underscore,
    // the suffix and ".rpt".
    return typeName(type) + u'_' + StyleSuffixes[style] + QStringLiteral(".rpt");
}

void createTable(Recordset& table, TransactionType type, bool withTaxes)
{
    // Money columns become currency fields of size 0; every other column is a 120-character text
    // field, in columnsOf order.
    for (const ColumnSpec& c : columnsOf(type, withTaxes))
        table.appendField(c.name, c.kind == ColumnKind::Money ? adCurrency : adVarChar, c.kind == ColumnKind::Money ? 0 : 120);
    table.open();
}

namespace {

// One generated line of a receipt, before it is written into a row.
struct LineValues {
    QString document;
    QString description;
    Decimal amount;
    Decimal discount;
};

// Generates lines from type, count and receipt alone, so factsOf and addSampleReceipt both get
// identical lines for the same arguments.
std::vector<LineValues> linesOf(TransactionType type, int lines, int receipt)
{
    static const QStringList descriptions = {
        QStringLiteral("Fasteners and anchors, order 4471"), QStringLiteral("Spring planting supplies"),
        QStringLiteral("Deck hardware - stainless"),         QStringLiteral(""),
        QStringLiteral("Freight and handling"),             QStringLiteral("Replacement pump assembly, model HX-220 with fittings")};
    static const QStringList misc = {QStringLiteral("SERV"), QStringLiteral("RENT"), QStringLiteral("INTR"), QStringLiteral("MISC")};
    std::vector<LineValues> out;
    // Only Receipt and Misc get the requested number of lines. Prepayment and UnappliedCash always
    // get exactly one, whatever lines is. Zero lines gives Receipt and Misc no rows.
    const int n = (type == TransactionType::Receipt || type == TransactionType::Misc) ? lines : 1;
    for (int i = 0; i < n; ++i) {
        LineValues v;
        // Spreads amounts over 23 steps of 79.19. For receipt 0: i=0 gives 12500 cents (125.00),
        // and i=1 gives 12500 + 7919 × 7 + 37 = 67970 (679.70).
        const long long cents = 12500 + 7919LL * ((i * 7 + receipt * 3) % 23) + 37 * i;
        // The first Receipt line is always 12,345.67, a seven-digit amount, whatever the formula
        // gives.
        v.amount = money(type == TransactionType::Receipt && i == 0 ? 1234567 : cents);
        // Every third line from the first takes a discount of cents / 50 in integer division,
        // about 2%. It is figured from the formula's cents, also on the fixed first Receipt line.
        v.discount = money(i % 3 == 0 ? cents / 50 : 0);
        if (type == TransactionType::Misc) v.document = misc[i % misc.size()];
        else if (type == TransactionType::Prepayment) v.document = QStringLiteral("PP%1").arg(1020 + receipt, 7, 10, QLatin1Char('0'));
        else if (type == TransactionType::UnappliedCash) v.document = QStringLiteral("UC%1").arg(310 + receipt, 7, 10, QLatin1Char('0'));
        else v.document = QStringLiteral("IN%1").arg(4100 + receipt * 40 + i, 7, 10, QLatin1Char('0'));
        // The fourth description is empty, so every sixth line has a blank description.
        v.description = descriptions[i % descriptions.size()];
        out.push_back(v);
    }
    return out;
}

}  // namespace

SampleFacts factsOf(TransactionType type, int lines, int receipt)
{
    SampleFacts f;
    // Receipt 0 is RC0025031; the number is zero-padded to seven digits.
    f.receiptNumber = QStringLiteral("RC%1").arg(25031 + receipt, 7, 10, QLatin1Char('0'));
    // Misc receipts have no customer, so the name stays empty.
    f.customerName = type == TransactionType::Misc ? QString() : Customers[receipt % Customers.size()];
    f.companyName = QStringLiteral("Northwind Supply Co.");
    Decimal total;
    for (const LineValues& v : linesOf(type, lines, receipt)) {
        total += v.amount;
        f.lineDocuments << v.document;
    }
    // Adds the 8.75 of taxes that addSampleReceipt puts on a Misc receipt's first row (7.25 +
    // 1.50).
    if (type == TransactionType::Misc) total += money(875);  // taxes
    // Kept as text with two decimals. addSampleReceipt parses it back for Amount Received.
    f.totalText = total.format(2);
    return f;
}

void addSampleReceipt(Recordset& t, TransactionType type, int lines, int receipt, bool withTaxes)
{
    const SampleFacts facts = factsOf(type, lines, receipt);
    const std::vector<LineValues> rows = linesOf(type, lines, receipt);
    Decimal applied, discounts;
    for (const LineValues& v : rows) {
        applied += v.amount;
        discounts += v.discount;
    }
    // Fifty receipts share a batch: receipt 0 is batch 12, entry 3, and receipt 51 is batch 13,
    // entry 4.
    const QString batch = QString::number(12 + receipt / 50);
    const QString entry = QString::number(3 + receipt % 50);
    // Writes the columns that Receipt, Prepayment and UnappliedCash rows share. It must run
    // between addNew and update of the row being written.
    auto shared = [&](bool customer) {
        t.setValue(QStringLiteral("Receipt Number"), padded(facts.receiptNumber, 24));
        t.setValue(QStringLiteral("Receipt Date"), QStringLiteral("December 04, 2026"));
        if (customer) {
            t.setValue(QStringLiteral("Customer Name"), padded(facts.customerName, 60));
            t.setValue(QStringLiteral("Customer Address1"), padded(QStringLiteral("455 Market Street"), 60));
            t.setValue(QStringLiteral("Customer Address2"), padded(QStringLiteral("Suite 210"), 60));
            t.setValue(QStringLiteral("Customer Address3"), padded(QString(), 60));
            t.setValue(QStringLiteral("Customer Address4"), padded(QString(), 60));
            t.setValue(QStringLiteral("Customer City"), padded(QStringLiteral("San Francisco"), 30));
            t.setValue(QStringLiteral("Customer State"), padded(QStringLiteral("CA"), 30));
            t.setValue(QStringLiteral("Customer Postal"), padded(QStringLiteral("94105"), 20));
            t.setValue(QStringLiteral("Customer ID"), padded(QStringLiteral("BAY%1").arg(receipt % 1000 + 1, 3, 10, QLatin1Char('0')), 12));
        }
        t.setValue(QStringLiteral("Company Name"), facts.companyName);
        t.setValue(QStringLiteral("Company Address"), QStringLiteral("1200 Harbor Boulevard"));
        t.setValue(QStringLiteral("Company City"), QStringLiteral("Oakland"));
        t.setValue(QStringLiteral("Company State"), QStringLiteral("CA"));
        t.setValue(QStringLiteral("Company Postal"), QStringLiteral("94607"));
        t.setValue(QStringLiteral("Payor Name"), padded(customer ? QStringLiteral("Jordan Alvarez") : QStringLiteral("Pacific Events LLC"), 60));
        t.setValue(QStringLiteral("Payment Type"), QStringLiteral("Check"));
        t.setValue(QStringLiteral("User ID"), QStringLiteral("ADMIN"));
        t.setValue(QStringLiteral("Receipt Currency"), QStringLiteral("USD"));
        if (customer) {
            t.setValue(QStringLiteral("Customer Currency"), QStringLiteral("USD"));
            // For customer receipts Amount Received equals the expected total from factsOf.
            t.setValue(QStringLiteral("Amount Received"), *Decimal::parse(facts.totalText));
            t.setValue(QStringLiteral("Customer Amount Received"), QString());
            t.setValue(QStringLiteral("Advance Credit Claims"), QString());
        }
    };

    switch (type) {
    case TransactionType::Receipt: {
        // Starts at 25,000.00 and drops by each line's amount, so every row shows the balance
        // after its own line.
        Decimal balance = money(2500000);
        for (const LineValues& v : rows) {
            balance -= v.amount;
            t.addNew();
            t.setValue(QStringLiteral("Invoice Number"), padded(v.document, 22));
            t.setValue(QStringLiteral("Invoice Description"), v.description);
            t.setValue(QStringLiteral("Receipt Amount"), v.amount);
            t.setValue(QStringLiteral("Discount Taken"), v.discount);
            // The receipt's totals repeat on every row.
            t.setValue(QStringLiteral("Total Amount Remitted"), applied);
            t.setValue(QStringLiteral("Total Amount Applied"), applied);
            t.setValue(QStringLiteral("Total Discount Amount"), discounts);
            shared(true);
            t.setValue(QStringLiteral("Net Balance"), balance);
            t.setValue(QStringLiteral("Unapplied Amount"), money(0));
            t.setValue(QStringLiteral("Payment Kind"), QStringLiteral("Payment applied to invoices"));
            // Receipt rows get a leading blank on batch and entry. Prepayment has it on batch
            // only, and UnappliedCash on neither.
            t.setValue(QStringLiteral("Batch Number"), u' ' + batch);
            t.setValue(QStringLiteral("Entry Number"), u' ' + entry);
            t.update();
        }
        break;
    }
    case TransactionType::Prepayment: {
        const LineValues& v = rows.front();
        t.addNew();
        t.setValue(QStringLiteral("Apply Prepayment To"), padded(QStringLiteral("SO-%1").arg(88120 + receipt), 22));
        t.setValue(QStringLiteral("Description"), QStringLiteral("Deposit on sales order for spring stock"));
        t.setValue(QStringLiteral("Prepayment Number"), padded(v.document, 22));
        t.setValue(QStringLiteral("Amount Applied"), v.amount);
        shared(true);
        t.setValue(QStringLiteral("Batch Number"), u' ' + batch);
        t.setValue(QStringLiteral("Entry Number"), entry);
        t.update();
        break;
    }
    case TransactionType::UnappliedCash: {
        const LineValues& v = rows.front();
        t.addNew();
        t.setValue(QStringLiteral("Unapplied Cash Doc Num"), padded(v.document, 22));
        t.setValue(QStringLiteral("Amount Applied"), v.amount);
        shared(true);
        t.setValue(QStringLiteral("Description"), QStringLiteral("Payment on account"));
        t.setValue(QStringLiteral("Batch Number"), batch);
        t.setValue(QStringLiteral("Entry Number"), entry);
        t.update();
        break;
    }
    case TransactionType::Misc: {
        static const QStringList accounts = {QStringLiteral("4100-200"), QStringLiteral("4300-100"), QStringLiteral("4800-000"),
                                             QStringLiteral("4900-000")};
        static const QStringList glNames = {QStringLiteral("Service revenue"), QStringLiteral("Rental income"),
                                            QStringLiteral("Interest income"), QStringLiteral("Other income")};
        // The same receipt amount, all lines plus 8.75 of taxes, goes on every row and matches
        // factsOf's total.
        Decimal receiptAmount = money(875);
        for (const LineValues& v : rows) receiptAmount += v.amount;
        int i = 0;
        for (const LineValues& v : rows) {
            t.addNew();
            // Positions follow columnsOf's Misc order: 0–6 line and receipt, 7–11 company, 12–17
            // payor through currency, 18–27 taxes.
            t.setValue(0, padded(v.document, 6));
            t.setValue(1, padded(accounts[i % accounts.size()], 45));
            t.setValue(2, padded(glNames[i % glNames.size()], 60));
            t.setValue(3, v.amount);
            t.setValue(4, receiptAmount);
            t.setValue(5, padded(facts.receiptNumber, 24));
            t.setValue(6, QStringLiteral("December 04, 2026"));
            t.setValue(7, facts.companyName);
            t.setValue(8, QStringLiteral("1200 Harbor Boulevard"));
            t.setValue(9, QStringLiteral("Oakland"));
            t.setValue(10, QStringLiteral("CA"));
            t.setValue(11, QStringLiteral("94607"));
            t.setValue(12, padded(QStringLiteral("Pacific Events LLC"), 60));
            t.setValue(13, QStringLiteral("Check"));
            t.setValue(14, QStringLiteral("ADMIN"));
            t.setValue(15, batch);
            t.setValue(16, entry);
            t.setValue(17, QStringLiteral("USD"));
            // withTaxes must match the value the table was created with, since positions 18 and up
            // exist only then.
            if (withTaxes) {
                // Only the first two authorities are named; the other three are written blank.
                t.setValue(18, QStringLiteral("CASTATE"));
                t.setValue(19, QStringLiteral("ALAMEDA"));
                for (int a = 20; a <= 22; ++a) t.setValue(a, QString());
                // The taxes of the receipt (8.75) sit on its first line.
                t.setValue(23, i == 0 ? money(725) : money(0));
                // 7.25 and 1.50 make the 8.75 of taxes that factsOf and receiptAmount add.
                t.setValue(24, i == 0 ? money(150) : money(0));
                for (int a = 25; a <= 27; ++a) t.setValue(a, money(0));
            }
            t.update();
            ++i;
        }
        break;
    }
    }
}

}  // namespace vq::report::samples
