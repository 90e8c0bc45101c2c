/*
 * Evaluates report field expressions against an EvalContext and turns the values into display
 * text. evaluate returns a single term's value with its type intact, or joins several terms as
 * text, showing each non-literal one through displayText without a pattern. Column and sum terms
 * map template columns to table columns through the context. Sums are stored in the context per
 * template column, so terms sharing one sums vector total each column once.
 */
#include "platform/report/Expression.h"

#include "platform/runtime/VbConvert.h"

namespace vq::report {

bool Expression::usesPageCount() const
{
    for (const auto& t : terms)
        if (t.kind == ExpressionTerm::Kind::PageCount) return true;
    return false;
}

bool Value::isBlank() const
{
    switch (type) {
    case Type::Null: return true;
    case Type::Text: return text.trimmed().isEmpty();
    case Type::Money: return money.isZero();
    // A number is never blank, zero included, unlike zero money.
    case Type::Number: return false;
    case Type::Date: return !date.isValid();
    }
    // Reached only for a type outside the enum, which counts as blank.
    return true;
}

namespace {

int tableColumn(const EvalContext& c, int templateColumn)
{
    // -1 when there is no map or the template column lies outside it; an entry may itself be -1
    // for a column the table lacks.
    if (!c.columnMap || templateColumn < 0 || templateColumn >= int(c.columnMap->size())) return -1;
    return (*c.columnMap)[templateColumn];
}

Value cellValue(const CellValue& cell)
{
    // Only text and Decimal cells carry a value; any other cell gives a Null value.
    Value v;
    if (const QString* text = std::get_if<QString>(&cell)) {
        v.type = Value::Type::Text;
        v.text = *text;
    } else if (const Decimal* money = std::get_if<Decimal>(&cell)) {
        v.type = Value::Type::Money;
        v.money = *money;
    }
    return v;
}

Value columnValue(const ExpressionTerm& term, const EvalContext& c)
{
    const int col = tableColumn(c, term.index);
    // A missing column, no table, no row (-1) or a row past the end gives a Null value.
    if (col < 0 || !c.data || c.row < 0 || c.row >= c.data->rows.size()) return {};
    return cellValue(c.data->rows[c.row][col]);
}

Value sumValue(const ExpressionTerm& term, const EvalContext& c)
{
    // The total starts as zero money, which a missing column or absent table also returns.
    Value v;
    v.type = Value::Type::Money;
    v.money = Decimal::fromUnits(0, 4);
    const int col = tableColumn(c, term.index);
    if (col < 0 || !c.data) return v;
    // A total already stored for this template column is reused without reading the rows.
    if (c.sums && term.index < int(c.sums->size()) && (*c.sums)[term.index]) {
        v.money = *(*c.sums)[term.index];
        return v;
    }
    // Only Decimal cells add up, so cells 1.50, "n/a" and 2.25 sum to 3.75; the total is stored
    // when the sums vector reaches this column.
    for (const auto& row : c.data->rows)
        if (const Decimal* d = std::get_if<Decimal>(&row[col])) v.money += *d;
    if (c.sums && term.index < int(c.sums->size())) (*c.sums)[term.index] = v.money;
    return v;
}

Value termValue(const ExpressionTerm& term, const EvalContext& c)
{
    Value v;
    switch (term.kind) {
    case ExpressionTerm::Kind::Literal:
        v.type = Value::Type::Text;
        v.text = term.text;
        return v;
    case ExpressionTerm::Kind::Column: return columnValue(term, c);
    case ExpressionTerm::Kind::Parameter:
        v.type = Value::Type::Text;
        // An absent or out-of-range parameter shows as empty text.
        if (c.parameterValues && term.index >= 0 && term.index < c.parameterValues->size())
            v.text = (*c.parameterValues)[term.index];
        return v;
    case ExpressionTerm::Kind::PageNumber:
        v.type = Value::Type::Number;
        v.number = c.pageNumber;
        return v;
    case ExpressionTerm::Kind::PageCount:
        v.type = Value::Type::Number;
        v.number = c.pageCount;
        return v;
    case ExpressionTerm::Kind::PrintDate:
        v.type = Value::Type::Date;
        v.date = c.printDate;
        return v;
    case ExpressionTerm::Kind::Sum: return sumValue(term, c);
    }
    return v;
}

}  // namespace

Value evaluate(const Expression& expression, const EvalContext& context)
{
    // A single term keeps its type so a pattern can still format it; an empty expression falls
    // through to empty text.
    if (expression.isSingle()) return termValue(expression.terms.front(), context);
    // "Page " + $V{PAGE_NUMBER} on page 3 gives the text "Page 3".
    Value joined;
    joined.type = Value::Type::Text;
    // Literals keep their blanks; values show as they do on their own.
    for (const auto& term : expression.terms)
        joined.text += term.kind == ExpressionTerm::Kind::Literal ? term.text : displayText(termValue(term, context), nullptr);
    return joined;
}

QString displayText(const Value& value, const Pattern* pattern)
{
    switch (value.type) {
    case Value::Type::Null: return {};
    case Value::Type::Money: {
        // The default pattern is parsed once, on first use; a date pattern given for money is
        // ignored.
        static const Pattern money = *Pattern::parse(DefaultMoneyPattern, nullptr);
        return (pattern && pattern->isNumber() ? *pattern : money).formatNumber(value.money);
    }
    case Value::Type::Number:
        if (pattern && pattern->isNumber()) return pattern->formatNumber(Decimal(value.number));
        // Without a number pattern the number shows as plain digits: 1234 as "1234".
        return QString::number(value.number);
    case Value::Type::Date:
        // An invalid date shows as nothing; a number pattern is not applied to dates.
        if (!value.date.isValid()) return {};
        if (pattern && !pattern->isNumber()) return pattern->formatDate(value.date);
        return vb::LongDate(value.date);
    case Value::Type::Text: {
        const QString text = value.text.trimmed();
        // Text that does not parse under a number pattern, or is no date under a date pattern,
        // shows trimmed as it is.
        if (pattern && !text.isEmpty()) {
            if (pattern->isNumber()) {
                if (auto d = Decimal::parse(text)) return pattern->formatNumber(*d);
            } else if (vb::IsDate(text)) {
                return pattern->formatDate(vb::CDate(text));
            }
        }
        return text;
    }
    }
    return {};
}

}  // namespace vq::report
