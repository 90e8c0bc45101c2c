// The in-memory table: values set by name and by position, conversions into the column's kind,
// and the refusals that keep a wrong table from reaching a report.

#include "platform/report/Recordset.h"
#include "platform/report/ReportErrors.h"

#include <gtest/gtest.h>
#include <functional>

using vq::Decimal;
using vq::VbError;
using namespace vq::report;

namespace {

// Dereferences the parse result, so it is only for literals that parse.
Decimal money(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// One text column of ten characters and one currency column, opened; columns cannot be added after
// open().
Recordset twoColumns()
{
    Recordset t;
    t.appendField(QStringLiteral("Invoice Number"), adVarChar, 10);
    t.appendField(QStringLiteral("Receipt Amount"), adCurrency, 0);
    t.open();
    return t;
}

// One row by name, one by position with conversion from text, and one with money put into the text
// column.
TEST(Recordset, ValuesSetByNameOrPositionLandInTheirColumnsAsCurrency)
{
    Recordset t = twoColumns();
    t.addNew();
    t.setValue(QStringLiteral("invoice number"), QStringLiteral("IN001"));  // names ignore case
    t.setValue(QStringLiteral("Receipt Amount"), money("1234.56789"));
    t.update();
    t.addNew();
    t.setValue(0, QStringLiteral("IN002"));
    t.setValue(1, QStringLiteral("1,500.5"));  // text converted to money
    t.update();
    t.addNew();
    t.setValue(0, money("12.50"));  // money converted to text
    // 0.00015 is exactly half at the fifth decimal, so half to even gives 0.0002.
    t.setValue(1, money("0.00015"));
    t.update();

    ASSERT_EQ(t.recordCount(), 3);
    t.moveFirst();
    EXPECT_EQ(std::get<QString>(t.value(0)), QStringLiteral("IN001"));
    // Currency keeps four decimals, rounded half to even.
    EXPECT_EQ(std::get<Decimal>(t.value(1)).toFixed(4), QStringLiteral("1234.5679"));
    EXPECT_EQ(std::get<Decimal>(t.value(1)).scale(), 4);
    t.moveNext();
    EXPECT_EQ(std::get<Decimal>(t.value(QStringLiteral("Receipt Amount"))), money("1500.50"));
    t.moveNext();
    // Money converted to text drops trailing zeros: 12.50 becomes "12.5".
    EXPECT_EQ(std::get<QString>(t.value(0)), QStringLiteral("12.5"));
    EXPECT_EQ(std::get<Decimal>(t.value(1)).toFixed(4), QStringLiteral("0.0002"));
    t.moveNext();
    // moveNext past the third and last row reaches eof.
    EXPECT_TRUE(t.eof());
}

// Each case runs on a fresh two-column table, so no case depends on the state another left behind.
TEST(Recordset, RefusesWhatTheTableCannotHold)
{
    struct Case {
        const char* what;
        long number;
        std::function<void(Recordset&)> step;
    };
    // Text that is no amount and empty text for money are refused with the same ValueTooLong as
    // text that is too long.
    const Case cases[] = {
        {"column appended to an open table", err::NotAllowedNow,
         [](Recordset& t) { t.appendField(QStringLiteral("More"), adVarChar, 5); }},
        {"opened twice", err::TableOpen, [](Recordset& t) { t.open(); }},
        {"value before any row", err::NoCurrentRecord, [](Recordset& t) { t.setValue(0, QStringLiteral("x")); }},
        {"unknown column name", err::ItemNotFound,
         [](Recordset& t) { t.addNew(); t.setValue(QStringLiteral("Invoice"), QStringLiteral("x")); }},
        {"position out of range", err::ItemNotFound, [](Recordset& t) { t.addNew(); t.setValue(2, QStringLiteral("x")); }},
        {"negative position", err::ItemNotFound, [](Recordset& t) { t.addNew(); t.setValue(-1, QStringLiteral("x")); }},
        {"text longer than its column", err::ValueTooLong,
         [](Recordset& t) { t.addNew(); t.setValue(0, QStringLiteral("ABCDEFGHIJK")); }},
        {"text that is no amount", err::ValueTooLong,
         [](Recordset& t) { t.addNew(); t.setValue(1, QStringLiteral("12,50 EUR")); }},
        {"empty text for money", err::ValueTooLong, [](Recordset& t) { t.addNew(); t.setValue(1, QString()); }},
        {"closed table", err::TableClosed, [](Recordset& t) { t.close(); t.addNew(); }},
    };
    for (const Case& c : cases) {
        Recordset t = twoColumns();
        try {
            c.step(t);
            // Reached only when the step did not throw.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
        }
    }

    // Three (type, size) pairs, each of which appendField refuses with WrongArguments.
    const std::pair<int, int> badColumns[] = {{adVarChar, 0}, {5, 8}, {202, 10}};
    for (auto [type, size] : badColumns) {
        Recordset t;
        try {
            t.appendField(QStringLiteral("X"), type, size);
            ADD_FAILURE() << type;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), err::WrongArguments);
        }
    }
    Recordset t;
    t.appendField(QStringLiteral("Name"), adVarChar, 5);
    // A second name that differs only in case is refused, in line with names ignoring case.
    EXPECT_THROW(t.appendField(QStringLiteral("NAME"), adVarChar, 5), VbError);
}

}  // namespace
