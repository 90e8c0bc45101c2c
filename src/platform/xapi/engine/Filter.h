#pragma once
// Browse filters: the ERP's filter text parsed into a tree against a view's fields, evaluated in
// memory or turned into an SQL condition whose values are all bound parameters.
//
// Grammar: conditions FIELD op value, with op one of =, <>, !=, <, <=, >, >=, LIKE; joined by
// AND / OR (any case) and grouped with brackets; any blanks between the parts. Without brackets
// the conditions are evaluated strictly from left to right ("A OR B AND C" is "(A OR B) AND C").
// A value is either in double quotes (a doubled quote inside stands for one quote) or bare: the
// text up to the next blank-separated AND/OR, a closing bracket or the end, without its outer
// blanks. Nothing after the operator compares with the field's blank value; "" takes all.
//
// A filter holds at most kMaxFilterConditions conditions; a longer one is refused.
//
// Values are converted to the field's type before comparing: numbers numerically, dates as dates,
// text exactly (byte order) without trailing blanks. A text that is no number or date, given for
// a numeric or date field, stands for that type's highest value. LIKE applies to text (and whole
// numbers through their text): "%" matches any run of characters, every other character stands
// for itself, letters compare without regard to case.

#include "platform/xapi/engine/ViewDef.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vq::xapi::engine {

using Record = std::vector<Value>;

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Like };

inline constexpr int kMaxFilterConditions = 100;

struct FilterNode {
    enum class Kind { Compare, And, Or };
    Kind kind = Kind::Compare;
    // Compare
    int field = -1;
    CompareOp op = CompareOp::Eq;
    Value value;      // canonical for the field (Compare other than LIKE)
    QString pattern;  // LIKE pattern, without trailing blanks
    // And / Or
    std::unique_ptr<FilterNode> left;
    std::unique_ptr<FilterNode> right;

    FilterNode() = default;
    ~FilterNode();
    FilterNode(const FilterNode&) = delete;
    FilterNode& operator=(const FilterNode&) = delete;
};

class FilterError : public std::runtime_error {
public:
    FilterError(const QString& message, int position)
        : std::runtime_error(message.toStdString()), message_(message), position_(position)
    {
    }
    const QString& message() const { return message_; }
    int position() const { return position_; }

private:
    QString message_;
    int position_;
};

// nullptr for an empty (or blank) filter: every record. Raises FilterError.
std::unique_ptr<FilterNode> parseFilter(const QString& text, const ViewDef& view);

// Whether a record (canonical values by field) meets the filter; a null filter meets all.
bool matches(const FilterNode* filter, const ViewDef& view, const Record& record);

// The fields that the filter fixes to one value: those compared with "=" in its outermost chain
// of ANDs (every record of the result holds that value).
std::vector<int> pinnedFields(const FilterNode* filter);

using SqlValue = std::variant<std::int64_t, QByteArray>;

struct SqlCondition {
    std::string sql;  // "" when there is no condition
    std::vector<SqlValue> binds;
    // The SQL selects more records than the filter (it cannot say all of it): each record read
    // is to be checked with matches().
    bool checkInMemory = false;
};

// The SQL condition of a filter over the view's table, "?" parameters in order. A LIKE whose
// text holds a NUL (which SQLite's LIKE takes as the text's end) is left to matches(); one that
// asks for more characters than the field holds is false without asking SQLite.
SqlCondition toSql(const FilterNode* filter, const ViewDef& view);

// The comparisons of the filter's outermost chain of ANDs, from the left: each holds for every
// record the filter selects.
std::vector<const FilterNode*> chainedConditions(const FilterNode* filter);

// A LIKE that starts with a literal text, on a text field, in the filter's outermost chain of
// ANDs ("starts with"), as ranges of that field: one range per spelling of the text's letters in
// either case (of its first few letters), each from the spelling up to the first text above every
// text that starts with it. The ranges do not overlap and together hold every record the filter
// selects, so that a search reads only them, each in the order of an index on the field. Empty
// when the filter has no such condition on the field.
std::vector<SqlCondition> prefixRanges(const FilterNode* filter, const ViewDef& view, int field);

}  // namespace vq::xapi::engine
