#pragma once
// A report template as read from its file: the page, the table the report expects, named styles
// resolved into each element, the bands and their elements. Coordinates and sizes are in points
// (1/72 inch), relative to the band's top left corner inside the page margins.

#include "platform/report/Expression.h"
#include "platform/report/Patterns.h"
#include "platform/report/Recordset.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vq::report {

struct ReportDefinition;

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Kinds of the objects placed in a band; the numbers are what a report object's kind() gives.
enum class ElementKind { TextField = 1, StaticText = 2, Line = 3, Rectangle = 4, Subreport = 5, Image = 6 };

struct Element {
    ElementKind kind = ElementKind::StaticText;
    QString name;
    QRectF box;
    int sourceLine = 0;

    // Static text and text fields.
    QString text;               // static text
    Expression expression;      // text field
    std::optional<Pattern> pattern;
    FontSpec font;
    QColor color = Qt::black;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool stretch = false;              // wraps its text and grows downwards
    bool removeLineWhenBlank = false;  // a blank element gives its strip of the band back
    std::optional<Expression> printWhen;  // printed only when this value is not blank

    // Lines and rectangles.
    double lineWidth = 0.5;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor lineColor = Qt::black;
    QColor fill;  // invalid: not filled
    double radius = 0;

    // Images.
    QImage image;
    bool keepAspect = true;

    // Subreports: drawn from the same table, at least as tall as the element.
    std::shared_ptr<const ReportDefinition> subreport;
};

enum class BandType { Title, PageHeader, ColumnHeader, Detail, ColumnFooter, PageFooter, Summary };
constexpr int BandCount = 7;
QString bandTypeName(BandType type);

struct Band {
    BandType type = BandType::Detail;
    double height = 0;
    std::vector<Element> elements;
};

struct TableColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    bool optional = false;  // the report also works with a table that lacks it
};

struct Parameter {
    QString name;
    QString defaultValue;
};

struct ReportDefinition {
    QString name;
    QString fileName;
    bool isSubreport = false;
    // Page size in points; autoHeight: one page as tall as its content (paper rolls).
    double pageWidth = 612;
    double pageHeight = 792;
    bool autoHeight = false;
    double leftMargin = 36, rightMargin = 36, topMargin = 36, bottomMargin = 36;

    QString tableName;
    std::vector<TableColumn> columns;
    std::vector<Parameter> parameters;
    std::array<std::optional<Band>, BandCount> bands;

    double contentWidth() const { return pageWidth - leftMargin - rightMargin; }
    const Band* band(BandType type) const
    {
        const auto& b = bands[static_cast<int>(type)];
        return b ? &*b : nullptr;
    }
    int columnIndex(const QString& name) const;
    int parameterIndex(const QString& name) const;
};

}  // namespace vq::report
