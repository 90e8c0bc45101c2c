#pragma once
// Laying a bound report out on pages: the bands are filled from the table's rows and placed
// page after page (title, page header, column header, one detail band per row, column footer,
// summary, page footer), text fields that stretch wrap and push what is below them down, blank
// lines are given back, subreports are drawn from their own table at their place and may carry
// on over a page break. The result is a list of drawing operations per page in points, drawn
// later onto a printer, a PDF or the screen.

#include "platform/report/Expression.h"
#include "platform/report/TemplateModel.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

namespace vq::report {

struct DrawOp {
    enum class Type { Text, Line, Rect, Image };
    Type type = Type::Text;
    QRectF rect;      // text, rectangle, image
    QLineF line;      // line
    QString text;
    int font = -1;    // index into PageSet::fonts
    int flags = 0;    // Qt alignment and wrapping flags of the text
    QColor color;     // text or line colour
    QColor fill;      // rectangle fill (invalid: none)
    double width = 0; // line width
    Qt::PenStyle penStyle = Qt::SolidLine;
    double radius = 0;
    QImage image;
    bool keepAspect = true;
    int deferredIndex = -1;  // while laying out: a text that waits for the page count
    bool onBandBottom = false;  // drawn on its band's lower edge: stays with it at a page break

    double top() const;
};

struct Page {
    QSizeF size;  // points
    std::vector<DrawOp> ops;
};

struct PageSet {
    std::vector<Page> pages;
    std::vector<FontSpec> fonts;

    // Every text of a page in drawing order, one per line (for checks and searching).
    QStringList texts(int page) const;
};

// A report or subreport with what it is filled from.
struct BoundReport {
    const ReportDefinition* definition = nullptr;
    const TableData* data = nullptr;
    const std::vector<int>* columnMap = nullptr;
    const QStringList* parameterValues = nullptr;
};

using SubreportSource = std::function<BoundReport(const Element& subreport)>;

PageSet layoutReport(const BoundReport& report, const SubreportSource& subreports, const QDate& printDate);

}  // namespace vq::report
