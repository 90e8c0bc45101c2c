/*
 * Parses and applies number and date display patterns. parse treats a pattern with any # or 0 as
 * numeric, and otherwise as a date when it contains d, m or y. A number pattern has up to two
 * sections, for positive and negative values. formatNumber picks a section by sign, formatSection
 * rounds and lays out the digits, and date patterns go whole to the runtime's date formatter.
 */
#include "platform/report/Patterns.h"

#include "platform/runtime/VbConvert.h"

namespace vq::report {

namespace {

// Characters that form a section's numeric core; anything around the core is kept as literal
// prefix and suffix.
bool isNumberChar(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }

}  // namespace

std::optional<Pattern::Section> Pattern::parseSection(const QString& text)
{
    int start = 0;
    while (start < text.size() && !isNumberChar(text[start])) ++start;
    int end = start;
    while (end < text.size() && isNumberChar(text[end])) ++end;
    const QString core = text.mid(start, end - start);
    if (!core.contains(u'#') && !core.contains(u'0')) return std::nullopt;
    if (core.count(u'.') > 1) return std::nullopt;

    Section s;
    s.prefix = text.left(start);
    s.suffix = text.mid(end);
    const int point = int(core.indexOf(u'.'));
    const QString whole = point < 0 ? core : core.left(point);
    const QString fraction = point < 0 ? QString() : core.mid(point + 1);
    if (fraction.contains(u',')) return std::nullopt;
    s.grouping = whole.contains(u',');
    s.point = point >= 0;
    for (QChar c : whole)
        if (c == u'0') ++s.minInteger;
    // Zeros count as required decimals only up to the first "#".
    bool optional = false;
    for (QChar c : fraction) {
        if (c == u'#') optional = true;
        if (c == u'0' && !optional) ++s.minDecimals;
        ++s.maxDecimals;
    }
    if (s.maxDecimals > 10) return std::nullopt;
    return s;
}

std::optional<Pattern> Pattern::parse(const QString& text, QString* error)
{
    Pattern p;
    p.text_ = text;
    const bool looksNumeric = text.contains(u'#') || text.contains(u'0');
    if (!looksNumeric) {
        const QString lower = text.toLower();
        if (!lower.contains(u'd') && !lower.contains(u'm') && !lower.contains(u'y')) {
            if (error) *error = QStringLiteral("\"%1\" is neither a number pattern nor a date pattern").arg(text);
            return std::nullopt;
        }
        p.number_ = false;
        return p;
    }
    p.number_ = true;
    // A third section is an error, and an invalid second section fails the whole pattern.
    const QStringList sections = text.split(u';');
    if (sections.size() > 2) {
        if (error) *error = QStringLiteral("the number pattern \"%1\" has more than two sections").arg(text);
        return std::nullopt;
    }
    auto positive = parseSection(sections[0]);
    std::optional<Section> negative;
    if (sections.size() == 2) negative = parseSection(sections[1]);
    if (!positive || (sections.size() == 2 && !negative)) {
        if (error) *error = QStringLiteral("\"%1\" is not a valid number pattern").arg(text);
        return std::nullopt;
    }
    p.positive_ = *positive;
    if (negative) {
        p.negative_ = *negative;
        p.hasNegative_ = true;
    }
    return p;
}

// Rounds half away from zero to the most decimals, then drops trailing zeros down to the required
// count. A lone 0 is cleared when no integer digit is required, then digits are padded and grouped
// by threes from the right. Example: 1234.5 with "#,##0.0#" gives "1,234.5".
QString Pattern::formatSection(const Section& s, const Decimal& magnitude)
{
    const QString fixed = magnitude.toFixed(s.maxDecimals, Rounding::HalfAwayFromZero);
    const int point = int(fixed.indexOf(u'.'));
    QString whole = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0')) fraction.chop(1);

    if (whole == u"0" && s.minInteger == 0) whole.clear();
    while (whole.size() < s.minInteger) whole.prepend(u'0');
    if (s.grouping && whole.size() > 3) {
        QString grouped;
        const int n = int(whole.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) grouped += u',';
            grouped += whole[i];
        }
        whole = grouped;
    }
    QString out = s.prefix + whole;
    // With no decimals left, the point is left out even when the pattern has one.
    if (s.point && !fraction.isEmpty()) out += u'.' + fraction;
    return out + s.suffix;
}

QString Pattern::formatNumber(const Decimal& value) const
{
    const Decimal magnitude = value.abs();
    // A value that rounds to zero shows without a sign.
    const bool negative = value.isNegative() &&
                          !magnitude.rounded(positive_.maxDecimals, Rounding::HalfAwayFromZero).isZero();
    if (!negative) return formatSection(positive_, magnitude);
    // A negative section takes the place of the sign, so it shows whatever it spells out;
    // otherwise a minus goes before the positive prefix.
    if (hasNegative_) return formatSection(negative_, magnitude);
    return u'-' + formatSection(positive_, magnitude);
}

QString Pattern::formatDate(const QDate& date) const
{
    return vb::FormatDate(date, text_);
}

}  // namespace vq::report
