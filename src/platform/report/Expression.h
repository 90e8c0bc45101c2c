#pragma once
// The values a text field shows. An expression is one term or several joined with "+" (joined
// as text): a text literal in double quotes ("" inside stands for one quote), a column of the
// report's table $F{name}, a parameter $P{name}, a built-in variable $V{PAGE_NUMBER},
// $V{PAGE_COUNT} or $V{PRINT_DATE}, or the sum of a money column over every row,
// sum($F{name}).

#include "platform/report/Patterns.h"
#include "platform/report/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vq::report {

struct ExpressionTerm {
    enum class Kind { Literal, Column, Parameter, PageNumber, PageCount, PrintDate, Sum };
    Kind kind = Kind::Literal;
    QString text;   // the literal, or the name referred to
    int index = -1; // column or parameter index in the report's template
};

struct Expression {
    std::vector<ExpressionTerm> terms;
    QString source;

    bool isEmpty() const { return terms.empty(); }
    bool isSingle() const { return terms.size() == 1; }
    bool usesPageCount() const;
};

// One evaluated value.
struct Value {
    enum class Type { Null, Text, Money, Number, Date };
    Type type = Type::Null;
    QString text;
    Decimal money;
    long long number = 0;
    QDate date;

    // Null, empty or blank text, and zero money are blank.
    bool isBlank() const;
};

// What an expression is evaluated against: the bound table and the row of the band being
// drawn (-1: no row), the page, the parameters' values.
struct EvalContext {
    const TableData* data = nullptr;
    const std::vector<int>* columnMap = nullptr;  // template column -> table column (-1 missing)
    std::vector<std::optional<Decimal>>* sums = nullptr;  // per template column, filled on demand
    const QStringList* parameterValues = nullptr;
    int row = -1;
    int pageNumber = 1;
    int pageCount = 1;
    QDate printDate;
};

Value evaluate(const Expression& expression, const EvalContext& context);
// The text a value shows: money by its pattern (or "#,###,##0.00"), dates by their pattern or
// as "mmmm dd, yyyy"; text by a number or date pattern when it reads as one, else as it is.
// Text is shown without blanks around it.
QString displayText(const Value& value, const Pattern* pattern);

}  // namespace vq::report
