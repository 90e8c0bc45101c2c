#pragma once
// Display patterns of text fields. A number pattern is built from "#", "0", "," and "." with
// optional literal text around it and an optional second section for negative values:
// "#,###,##0.00", "$#,##0.00", "#,##0.00;(#,##0.00)". A date pattern uses the date parts d, dd,
// ddd, dddd, m, mm, mmm, mmmm, yy, yyyy with any other characters copied: "mmmm dd, yyyy",
// "mm/dd/yyyy".

#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vq::report {

class Pattern {
public:
    // Nothing and `error` set when the text is no pattern.
    static std::optional<Pattern> parse(const QString& text, QString* error);

    bool isNumber() const { return number_; }
    const QString& text() const { return text_; }

    // Numbers are rounded half away from zero to the pattern's decimals.
    QString formatNumber(const Decimal& value) const;
    QString formatDate(const QDate& date) const;

private:
    struct Section {
        QString prefix, suffix;
        bool grouping = false;
        int minInteger = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool point = false;
    };
    static std::optional<Section> parseSection(const QString& text);
    static QString formatSection(const Section& s, const Decimal& magnitude);

    QString text_;
    bool number_ = false;
    Section positive_, negative_;
    bool hasNegative_ = false;
};

// The pattern money shows with when a field gives none.
inline const QString DefaultMoneyPattern = QStringLiteral("#,###,##0.00");

}  // namespace vq::report
