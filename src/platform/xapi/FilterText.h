#pragma once
// Building ERP filter texts that hold outside text (what the user typed, a code read from a
// record, an argument passed in by a caller). Values always go between double quotes, with a
// doubled quote inside standing for one, so no value can end its condition early and add
// conditions of its own; joined filters are bracketed, so the ERP's left-to-right reading cannot
// pull a condition out of its part. Field names and operators come from the program itself.
//
//   FilterText::condition("IDCUST", "=", custId)          -> IDCUST = "C1000"
//   FilterText::like("NAMECUST", "%" + text + "%")        -> NAMECUST LIKE "%smith%"
//   FilterText::allOf(base, search)                       -> (STATUS = 1) AND (NAME LIKE "A%")
//
// A "%" in a LIKE value stays the ERP's wildcard: searching with it is a feature, not a way out.

#include <QString>
#include <QStringList>

namespace vq::xapi::FilterText {

// The value between double quotes, each double quote inside doubled.
inline QString quoted(const QString& value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : value) {
        if (c == QLatin1Char('"')) out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// FIELD op "value".
inline QString condition(const QString& field, const QString& op, const QString& value)
{
    return field + QLatin1Char(' ') + op + QLatin1Char(' ') + quoted(value);
}

// FIELD LIKE "pattern" (the pattern's "%" are wildcards).
inline QString like(const QString& field, const QString& pattern)
{
    return condition(field, QStringLiteral("LIKE"), pattern);
}

// The parts that are not blank, each in brackets, joined with `op` ("AND" or "OR"); one part
// alone keeps its brackets off; none gives "".
inline QString joined(const QString& op, const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) kept << p;
    if (kept.size() == 1) return kept.front();
    for (QString& p : kept) p = QLatin1Char('(') + p + QLatin1Char(')');
    return kept.join(QLatin1Char(' ') + op + QLatin1Char(' '));
}

inline QString allOf(const QStringList& parts) { return joined(QStringLiteral("AND"), parts); }
inline QString anyOf(const QStringList& parts) { return joined(QStringLiteral("OR"), parts); }
inline QString allOf(const QString& a, const QString& b) { return allOf(QStringList{a, b}); }

}  // namespace vq::xapi::FilterText
