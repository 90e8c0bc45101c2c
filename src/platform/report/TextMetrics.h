#pragma once
// Fonts of the report engine and the measuring of text. Text is measured once, at a fixed
// reference resolution without hinting, so that a report lays out the same whatever it is drawn
// on; drawing scales the same fonts to the device.

#include "platform/report/TemplateModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace vq::report {

// The Qt font of a template font at a given point size (normally the font's own size).
QFont qtFont(const FontSpec& spec, double pointSize);

class TextMetrics {
public:
    TextMetrics();
    // Width of one line of text, in points.
    double width(const FontSpec& font, const QString& text);
    // Height of the text wrapped at word boundaries into `width` points.
    double wrappedHeight(const FontSpec& font, const QString& text, double width);
    // The text cut to `width` points with an ellipsis, or as it is when it fits.
    QString elided(const FontSpec& font, const QString& text, double width);

private:
    const QFontMetricsF& metrics(const FontSpec& font);
    QImage device_;
    std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> cache_;
};

}  // namespace vq::report
