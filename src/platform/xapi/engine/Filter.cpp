/*
 * Parses a browse filter by recursive descent into a tree of FilterNodes. Each AND or OR joins the
 * chain so far (its left child) with one more term (its right child), and a bracketed group is
 * nested as a subtree. The same tree is then read in several ways. matches() evaluates it in
 * memory. toSql() writes it as SQL, placing brackets so that SQL keeps the strict left-to-right
 * order. pinnedFields(), chainedConditions() and prefixRanges() look only at the outermost chain
 * of ANDs. Chain flattens a left spine so that none of these recurses once per condition, and the
 * destructor takes the spine apart in a loop for the same reason.
 */
#include "platform/xapi/engine/Filter.h"

#include "platform/xapi/engine/Convert.h"

#include <algorithm>
#include <cstring>

namespace vq::xapi::engine {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isIdentChar(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9'); }

class Parser {
public:
    Parser(const QString& text, const ViewDef& view) : s_(text), view_(view) {}

    std::unique_ptr<FilterNode> parse()
    {
        // Blank text gives nullptr before anything is parsed, so a filter of blanks selects every
        // record. Once the outer sequence returns, anything left over is either a stray ')'
        // (sequence stops at one) or a word that is not AND/OR.
        skipBlanks();
        if (atEnd()) return nullptr;
        auto node = sequence(0);
        skipBlanks();
        if (!atEnd()) {
            if (peek() == u')') fail(QStringLiteral("a closing bracket without its opening bracket"));
            fail(QStringLiteral("AND or OR expected"));
        }
        return node;
    }

private:
    // Each '(' costs one term → sequence → term recursion; this cap makes a text of thousands of
    // brackets fail with FilterError instead of exhausting the stack. AND/OR chains are built in a
    // loop and do not count towards it.
    static constexpr int MaxDepth = 64;

    bool atEnd() const { return pos_ >= s_.size(); }
    QChar peek() const { return atEnd() ? QChar() : s_.at(pos_); }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(s_.at(pos_))) ++pos_;
    }
    [[noreturn]] void fail(const QString& what) const
    {
        // The message counts positions from 1 for the reader, while position() keeps the 0-based
        // index at which parsing stopped.
        throw FilterError(QStringLiteral("Invalid filter at position %1: %2.").arg(pos_ + 1).arg(what), int(pos_));
    }

    // The keyword AND or OR at `at`, followed by a character that cannot continue a name.
    int keywordAt(qsizetype at, FilterNode::Kind* kind) const
    {
        // The match ignores case, and the word must end where a name could not go on, so "ORDER"
        // or "AND_X" is no keyword. The return value is the length for the caller to skip.
        auto word = [&](QLatin1String w) {
            if (at + w.size() > s_.size()) return false;
            if (QStringView(s_).mid(at, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
            qsizetype after = at + w.size();
            return after >= s_.size() || !isIdentChar(s_.at(after));
        };
        if (word(QLatin1String("AND"))) {
            if (kind) *kind = FilterNode::Kind::And;
            return 3;
        }
        if (word(QLatin1String("OR"))) {
            if (kind) *kind = FilterNode::Kind::Or;
            return 2;
        }
        return 0;
    }

    // Builds the tree left-deep: "A AND B OR C" becomes Or(And(A, B), C), which is the strict
    // left-to-right order. A ')' ends the chain and is left for term() to consume or for parse()
    // to report.
    std::unique_ptr<FilterNode> sequence(int depth)
    {
        auto left = term(depth);
        for (;;) {
            skipBlanks();
            if (atEnd() || peek() == u')') return left;
            FilterNode::Kind kind;
            int len = keywordAt(pos_, &kind);
            if (len == 0) fail(QStringLiteral("AND or OR expected"));
            pos_ += len;
            auto node = std::make_unique<FilterNode>();
            node->kind = kind;
            node->left = std::move(left);
            node->right = term(depth);
            left = std::move(node);
        }
    }

    std::unique_ptr<FilterNode> term(int depth)
    {
        skipBlanks();
        if (atEnd()) fail(QStringLiteral("a condition expected"));
        if (peek() == u'(') {
            // The depth is checked before the '(' is consumed, so the error points at that
            // bracket.
            if (depth >= MaxDepth) fail(QStringLiteral("brackets nested too deeply"));
            ++pos_;
            auto inner = sequence(depth + 1);
            skipBlanks();
            // peek() gives a null QChar at the end, so a bracket left open at the end of the text
            // fails here too.
            if (peek() != u')') fail(QStringLiteral("closing bracket expected"));
            ++pos_;
            return inner;
        }
        return condition();
    }

    std::unique_ptr<FilterNode> condition()
    {
        // The count runs across all brackets, so parsing stops at the first condition beyond the
        // limit.
        if (++conditions_ > kMaxFilterConditions)
            fail(QStringLiteral("more than %1 conditions in one filter").arg(kMaxFilterConditions));
        if (!isIdentStart(peek())) fail(QStringLiteral("a field name expected"));
        qsizetype start = pos_;
        while (!atEnd() && isIdentChar(peek())) ++pos_;
        QString name = s_.mid(start, pos_ - start);
        int field = view_.indexOf(name);
        if (field < 0) {
            // pos_ goes back to the start of the name so that the error points at the name rather
            // than past it.
            pos_ = start;
            fail(QStringLiteral("%1 is not a field of view %2").arg(name.toUpper(), view_.id()));
        }
        skipBlanks();
        CompareOp op = readOperator();
        skipBlanks();
        QString raw = readValue();

        auto node = std::make_unique<FilterNode>();
        node->field = field;
        node->op = op;
        const FieldDef& f = view_.field(field);
        if (op == CompareOp::Like) {
            if (f.type != FieldType::Text && f.type != FieldType::Integer && f.type != FieldType::Long)
                fail(QStringLiteral("LIKE does not apply to field %1").arg(f.name));
            // Only spaces are cut from the end, not tabs. This matters for a quoted pattern: the
            // text "ab  " in quotes becomes ab (bare values are already trimmed).
            qsizetype n = raw.size();
            while (n > 0 && raw.at(n - 1) == u' ') --n;
            node->pattern = raw.left(n);
        } else {
            // The value is converted to the field's canonical form once here, so later comparisons
            // work on that form.
            node->value = filterValue(f, raw);
        }
        return node;
    }

    CompareOp readOperator()
    {
        auto two = [&](const char* t) {
            return pos_ + 1 < s_.size() && s_.at(pos_) == QLatin1Char(t[0]) && s_.at(pos_ + 1) == QLatin1Char(t[1]);
        };
        // Two-character operators are tried first; otherwise "<=" would be read as "<" followed by
        // a value starting with "=".
        if (two("<>")) { pos_ += 2; return CompareOp::Ne; }
        if (two("!=")) { pos_ += 2; return CompareOp::Ne; }
        if (two("<=")) { pos_ += 2; return CompareOp::Le; }
        if (two(">=")) { pos_ += 2; return CompareOp::Ge; }
        QChar c = peek();
        if (c == u'=') { ++pos_; return CompareOp::Eq; }
        if (c == u'<') { ++pos_; return CompareOp::Lt; }
        if (c == u'>') { ++pos_; return CompareOp::Gt; }
        // LIKE must be followed by a character that cannot continue a name, so "A LIKEx" has no
        // operator.
        if (pos_ + 4 <= s_.size() && QStringView(s_).mid(pos_, 4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0
            && (pos_ + 4 == s_.size() || !isIdentChar(s_.at(pos_ + 4)))) {
            pos_ += 4;
            return CompareOp::Like;
        }
        fail(QStringLiteral("an operator expected"));
    }

    QString readValue()
    {
        // Inside quotes, blanks and keywords are part of the value, and a doubled quote gives one:
        // "a""b" reads as a"b.
        if (peek() == u'"') {
            ++pos_;
            QString value;
            for (;;) {
                if (atEnd()) fail(QStringLiteral("closing quote expected"));
                QChar c = s_.at(pos_++);
                if (c == u'"') {
                    if (peek() == u'"') {
                        value += u'"';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                value += c;
            }
            skipBlanks();
            // After the closing quote, only the end, a ')' or AND/OR may follow. Anything else
            // fails here; in a bare value it would have been taken into the value.
            if (!atEnd() && peek() != u')' && keywordAt(pos_, nullptr) == 0)
                fail(QStringLiteral("AND or OR expected after a quoted value"));
            return value;
        }
        // Bare: up to a closing bracket, the end, or a blank-separated AND/OR.
        qsizetype start = pos_;
        while (!atEnd()) {
            QChar c = peek();
            if (c == u')') break;
            // At a blank, the scan looks past the whole run of blanks. If AND/OR, ')' or the end
            // follows, the value stops before the blanks; otherwise the blanks belong to the
            // value. For example, "A = New York AND B = 1" gives New York.
            if (isBlank(c)) {
                qsizetype k = pos_;
                while (k < s_.size() && isBlank(s_.at(k))) ++k;
                if (k >= s_.size() || s_.at(k) == u')' || keywordAt(k, nullptr) > 0) break;
                pos_ = k;
                continue;
            }
            ++pos_;
        }
        return s_.mid(start, pos_ - start).trimmed();
    }

    // Held by reference; the Parser lives only within parseFilter, while the text does.
    const QString& s_;
    const ViewDef& view_;
    qsizetype pos_ = 0;
    int conditions_ = 0;
};

// A chain as the parser builds it, left-deep: its first condition and the AND/OR nodes that join
// the following terms, in the order they are evaluated. Walking a chain this way, no code
// recurses per condition; only a bracketed term (depth limited by the parser) is a level deeper.
struct Chain {
    const FilterNode* first = nullptr;
    std::vector<const FilterNode*> joins;
};

// Follows left children down to the first Compare, then reverses the joins so that they run in
// evaluation order. A leading group such as "(A OR B) AND C" is walked through as if unbracketed,
// which gives the same result under left-to-right evaluation. n must not be null.
Chain chainOf(const FilterNode* n)
{
    Chain chain;
    while (n->kind != FilterNode::Kind::Compare) {
        chain.joins.push_back(n);
        n = n->left.get();
    }
    chain.first = n;
    std::reverse(chain.joins.begin(), chain.joins.end());
    return chain;
}

// Byte-wise (UTF-8) comparison, as SQLite compares text.
int compareText(const QString& a, const QString& b)
{
    // For example, "B" sorts before "a" because 0x42 < 0x61, and "ab" sorts before "abc" because
    // it is shorter once the common bytes agree.
    QByteArray x = a.toUtf8(), y = b.toUtf8();
    int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
    if (c != 0) return c;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

// Only A–Z are folded, so "É" and "é" stay different. This is the same range that SQLite's
// built-in LIKE ignores case for.
char32_t fold(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// "%" matches any run; ASCII letters compare without case. Greedy with one backtrack point,
// so the cost stays proportional to text times pattern.
bool likeMatch(const std::u32string& text, const std::u32string& pat)
{
    // mark is the text position the last '%' currently covers up to. On a mismatch it grows by one
    // and the match restarts just after that '%'; an earlier '%' is never revisited. Trace of
    // "aXb" against "a%b": a matches; % sets mark=1; X≠b, so the match retries at ti=2; b matches,
    // giving true.
    size_t ti = 0, pi = 0, mark = 0;
    size_t star = std::u32string::npos;
    while (ti < text.size()) {
        if (pi < pat.size() && pat[pi] == U'%') {
            star = pi++;
            mark = ti;
        } else if (pi < pat.size() && fold(text[ti]) == fold(pat[pi])) {
            ++ti;
            ++pi;
        } else if (star != std::u32string::npos) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < pat.size() && pat[pi] == U'%') ++pi;
    return pi == pat.size();
}

// c is a three-way result (negative, zero, positive). Like gives false because meets() handles
// LIKE before it gets here.
bool holds(int c, CompareOp op)
{
    switch (op) {
    case CompareOp::Eq: return c == 0;
    case CompareOp::Ne: return c != 0;
    case CompareOp::Lt: return c < 0;
    case CompareOp::Le: return c <= 0;
    case CompareOp::Gt: return c > 0;
    case CompareOp::Ge: return c >= 0;
    case CompareOp::Like: return false;
    }
    return false;
}

const char* sqlOperator(CompareOp op)
{
    switch (op) {
    case CompareOp::Eq: return " = ?";
    case CompareOp::Ne: return " <> ?";
    case CompareOp::Lt: return " < ?";
    case CompareOp::Le: return " <= ?";
    case CompareOp::Gt: return " > ?";
    case CompareOp::Ge: return " >= ?";
    // SQL sees this as ESCAPE '\', the character that likeSqlPattern() puts before a literal '_'
    // or '\'.
    case CompareOp::Like: return " LIKE ? ESCAPE '\\'";
    }
    return "";
}

// The pattern in SQLite's terms: "_" and the escape character escaped, runs of "%" as one.
QString likeSqlPattern(const QString& pattern)
{
    QString out;
    out.reserve(pattern.size());
    for (QChar c : pattern) {
        if (c == u'%' && out.endsWith(u'%')) continue;  // a "%" is never escaped
        if (c == u'\\' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

// The most characters a value of the field can hold, as LIKE reads it.
qsizetype longestText(const FieldDef& f) { return f.type == FieldType::Text ? f.width : 20; }

// The characters a text needs to match the pattern: all but its "%".
qsizetype charactersNeeded(const QString& pattern)
{
    // Counted in code points, so "ab%é%" needs 3 characters.
    const std::u32string chars = pattern.toStdU32String();
    return qsizetype(chars.size()) - qsizetype(std::count(chars.begin(), chars.end(), U'%'));
}

void appendCondition(const FilterNode* n, const ViewDef& view, SqlCondition& out)
{
    const FieldDef& f = view.field(n->field);
    // The stored column name is double-quoted, as an SQL identifier.
    std::string column = '"' + view.columns()[size_t(view.columnOf(n->field))].toStdString() + '"';
    if (n->op == CompareOp::Like) {
        // A pattern that needs 12 characters against a text field of width 10 can never match.
        // "(0)" adds no "?", so the binds of later conditions stay in step with the SQL.
        if (charactersNeeded(n->pattern) > longestText(f)) {
            out.sql += "(0)";  // no value of the field is that long
            return;
        }
        if (n->pattern.contains(QChar(0))) {
            // Only a text that holds a NUL can match; matches() says which.
            out.sql += "(instr(CAST(" + column + " AS BLOB), X'00') > 0)";
            // The instr test selects a superset of the matches, so the caller must recheck each
            // row with matches().
            out.checkInMemory = true;
            return;
        }
        // Whole-number fields are cast to text so that LIKE reads their digits, as meets() does
        // with QString::number.
        if (f.type == FieldType::Text) out.sql += '(' + column;
        else out.sql += "(CAST(" + column + " AS TEXT)";
        out.sql += sqlOperator(n->op);
        out.sql += ')';
        out.binds.emplace_back(likeSqlPattern(n->pattern).toUtf8());
        return;
    }
    out.sql += '(' + column + sqlOperator(n->op) + ')';
    // Text is bound as UTF-8 bytes and other fields through storedInteger, so SQLite compares the
    // same values that compareText() and meets() compare.
    if (f.type == FieldType::Text) out.binds.emplace_back(n->value.toString().toUtf8());
    else out.binds.emplace_back(storedInteger(f, n->value));
}

// A chain evaluated from left to right in SQL, where AND binds more tightly than OR: what
// came before is bracketed only where an AND follows an OR. Runs of one kind stay flat.
void appendSql(const FilterNode* n, const ViewDef& view, SqlCondition& out)
{
    const Chain chain = chainOf(n);
    auto isOr = [](const FilterNode* join) { return join->kind == FilterNode::Kind::Or; };
    // One bracket opens for the whole chain, plus one for each OR followed by an AND; that extra
    // bracket closes just before the AND. For example, A OR B AND C OR D AND E becomes (((A OR B)
    // AND C OR D) AND E), which SQL reads as ((((A OR B) AND C) OR D) AND E).
    std::size_t opened = 1;
    for (std::size_t i = 1; i < chain.joins.size(); ++i)
        if (isOr(chain.joins[i - 1]) && !isOr(chain.joins[i])) ++opened;
    out.sql.append(opened, '(');
    appendCondition(chain.first, view, out);
    for (std::size_t i = 0; i < chain.joins.size(); ++i) {
        const FilterNode* join = chain.joins[i];
        if (i > 0 && isOr(chain.joins[i - 1]) && !isOr(join)) out.sql += ')';
        out.sql += isOr(join) ? " OR " : " AND ";
        const FilterNode* term = join->right.get();
        if (term->kind == FilterNode::Kind::Compare) appendCondition(term, view, out);
        else appendSql(term, view, out);  // a bracketed term
    }
    out.sql += ')';
}

bool meets(const FilterNode* n, const ViewDef& view, const Record& record)
{
    const FieldDef& f = view.field(n->field);
    const Value& v = record[size_t(n->field)];
    if (n->op == CompareOp::Like) {
        QString text = f.type == FieldType::Text ? v.toString() : QString::number(v.toInt());
        return likeMatch(text.toStdU32String(), n->pattern.toStdU32String());
    }
    int c;
    if (f.type == FieldType::Text) {
        c = compareText(v.toString(), n->value.toString());
    } else {
        std::int64_t a = storedInteger(f, v), b = storedInteger(f, n->value);
        c = a < b ? -1 : (a > b ? 1 : 0);
    }
    return holds(c, n->op);
}

}  // namespace

std::unique_ptr<FilterNode> parseFilter(const QString& text, const ViewDef& view)
{
    return Parser(text, view).parse();
}

bool matches(const FilterNode* n, const ViewDef& view, const Record& record)
{
    if (!n) return true;
    const Chain chain = chainOf(n);
    // For A OR B AND C with A true, OR skips B and AND then evaluates C. A bracketed term recurses
    // through matches(); a plain condition comes straight back through meets().
    bool result = meets(chain.first, view, record);
    for (const FilterNode* join : chain.joins) {
        const bool isAnd = join->kind == FilterNode::Kind::And;
        if (result != isAnd) continue;  // false AND ..., true OR ...: decided without the term
        result = matches(join->right.get(), view, record);
    }
    return result;
}

std::vector<int> pinnedFields(const FilterNode* n)
{
    // Down the left spine while it is joined by AND; a bracketed term is a chain of its own.
    std::vector<const FilterNode*> terms;
    // "A = 1 OR B = 2 AND C = 3" is And(Or(A, B), C). The walk stops at the Or and pins only C,
    // because A or B alone need not hold.
    for (; n && n->kind == FilterNode::Kind::And; n = n->left.get()) terms.push_back(n->right.get());
    if (n && n->kind == FilterNode::Kind::Compare) terms.push_back(n);
    std::vector<int> out;
    // The terms were collected from right to left; reading them back gives the fields in filter
    // order.
    for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
        const FilterNode* term = *it;
        if (term->kind == FilterNode::Kind::Compare) {
            if (term->op == CompareOp::Eq) out.push_back(term->field);
        } else {
            // A bracketed Or group gives nothing, since only And and Compare nodes contribute.
            const std::vector<int> inner = pinnedFields(term);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

FilterNode::~FilterNode()
{
    // A long chain is taken apart link by link instead of by a destructor call per condition.
    std::unique_ptr<FilterNode> next = std::move(left);
    while (next) next = std::move(next->left);
}

SqlCondition toSql(const FilterNode* filter, const ViewDef& view)
{
    SqlCondition out;
    if (filter) appendSql(filter, view, out);
    return out;
}

namespace {

// Letters of a prefix spelled both ways: more would make too many ranges (the prefix is cut
// before the next letter, so that its ranges hold a little more than the matches).
constexpr int kSpelledLetters = 4;

bool asciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The first text above every text that starts with `bytes` (byte order); empty when there is
// none.
QByteArray pastPrefix(QByteArray bytes)
{
    while (!bytes.isEmpty() && uchar(bytes.back()) == 0xFF) bytes.chop(1);
    // A trailing 0xFF byte cannot be raised, so it is dropped and the byte before it is raised:
    // "ab" gives "ac", "a\xFF" gives "b". A text of only 0xFF bytes gives empty, meaning there is
    // no upper bound.
    if (!bytes.isEmpty()) bytes.back() = char(uchar(bytes.back()) + 1);
    return bytes;
}

// The first LIKE on `field` in the outermost chain of ANDs, from the left.
const FilterNode* leadingLike(const FilterNode* filter, int field)
{
    // chainedConditions lists left to right, so this finds the leftmost such LIKE.
    for (const FilterNode* n : chainedConditions(filter))
        if (n->op == CompareOp::Like && n->field == field) return n;
    return nullptr;
}

}  // namespace

std::vector<const FilterNode*> chainedConditions(const FilterNode* filter)
{
    std::vector<const FilterNode*> out;
    // Uses a stack instead of recursion. Right is pushed before left so that the left side pops
    // first and conditions come out in filter order. Or nodes are neither kept nor opened, because
    // a condition under an OR need not hold. A null filter gives an empty list.
    std::vector<const FilterNode*> pending{filter};
    while (!pending.empty()) {
        const FilterNode* n = pending.back();
        pending.pop_back();
        if (!n) continue;
        if (n->kind == FilterNode::Kind::And) {
            pending.push_back(n->right.get());
            pending.push_back(n->left.get());
        } else if (n->kind == FilterNode::Kind::Compare) {
            out.push_back(n);
        }
    }
    return out;
}

std::vector<SqlCondition> prefixRanges(const FilterNode* filter, const ViewDef& view, int field)
{
    if (field < 0 || field >= view.fieldCount() || view.field(field).type != FieldType::Text) return {};
    const FilterNode* like = leadingLike(filter, field);
    if (!like) return {};
    QString prefix = like->pattern;
    // The literal prefix is the pattern up to its first '%'. A pattern without '%' is its own
    // prefix, since an exact match also starts with it.
    if (const qsizetype any = prefix.indexOf(u'%'); any >= 0) prefix.truncate(any);
    std::vector<qsizetype> letters;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (!asciiLetter(prefix[i])) continue;
        // "abcde" is cut to "abcd" (four letters, 16 ranges), while "a1b" stays whole (two
        // letters, 4 ranges).
        if (int(letters.size()) == kSpelledLetters) {
            prefix.truncate(i);
            break;
        }
        letters.push_back(i);
    }
    // A pattern that starts with '%' has no literal prefix, so no ranges are built.
    if (prefix.isEmpty()) return {};
    const std::string column = '"' + view.columns()[size_t(view.columnOf(field))].toStdString() + '"';
    std::vector<SqlCondition> out;
    // Bit k of spelling gives the k-th letter's case: 1 for lower, 0 for upper. With "a1b",
    // spelling 0 is "A1B" and spelling 3 is "a1b". Distinct spellings of one length are distinct
    // prefixes, so the ranges cannot overlap.
    for (unsigned spelling = 0; spelling < (1u << letters.size()); ++spelling) {
        QString text = prefix;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const QChar c = text[letters[k]];
            text[letters[k]] = (spelling >> k) & 1u ? c.toLower() : c.toUpper();
        }
        const QByteArray from = text.toUtf8();
        const QByteArray past = pastPrefix(from);
        SqlCondition range;
        // With no upper bound, the range runs to the end of the column.
        range.sql = "(" + column + " >= ?" + (past.isEmpty() ? std::string() : " AND " + column + " < ?") + ")";
        range.binds.emplace_back(from);
        if (!past.isEmpty()) range.binds.emplace_back(past);
        out.push_back(std::move(range));
    }
    return out;
}

}  // namespace vq::xapi::engine
