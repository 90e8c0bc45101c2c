/*
 * Measures template text at a fixed 720 dpi on a 1×1 image and converts the results back to
 * points. It keeps one QFontMetricsF per distinct FontSpec, and width, wrappedHeight and elided
 * all get theirs through metrics().
 */
#include "platform/report/TextMetrics.h"

namespace vq::report {

namespace {
constexpr double ReferenceDpi = 720;
// Scale is 10 (720 / 72), so an advance of 36 reference pixels is 3.6 points.
constexpr double Scale = ReferenceDpi / 72;  // reference pixels per point
}  // namespace

QFont qtFont(const FontSpec& spec, double pointSize)
{
    QFont font(spec.family);
    font.setPointSizeF(pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters, so the text of a PDF can be searched and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_RGB32)
{
    // QImage keeps its resolution per metre: 720 / 0.0254 ≈ 28346.46, rounded to 28346.
    const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF& TextMetrics::metrics(const FontSpec& font)
{
    // A linear search over whole FontSpecs; entries hold unique_ptr so references already returned
    // stay valid when the vector grows.
    for (const auto& [spec, m] : cache_)
        if (spec == font) return *m;
    cache_.emplace_back(font, std::make_unique<QFontMetricsF>(qtFont(font, font.size), &device_));
    return *cache_.back().second;
}

double TextMetrics::width(const FontSpec& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / Scale;
}

double TextMetrics::wrappedHeight(const FontSpec& font, const QString& text, double width)
{
    // The 1e7 height leaves the box open downward, so only the width limits wrapping.
    const QRectF r = metrics(font).boundingRect(QRectF(0, 0, width * Scale, 1e7), Qt::TextWordWrap, text);
    return r.height() / Scale;
}

QString TextMetrics::elided(const FontSpec& font, const QString& text, double width)
{
    const QFontMetricsF& m = metrics(font);
    // Text that fits is returned as it is, without going through elidedText.
    if (m.horizontalAdvance(text) <= width * Scale) return text;
    return m.elidedText(text, Qt::ElideRight, width * Scale);
}

}  // namespace vq::report
