#pragma once
// Draws laid-out pages with a QPainter at any resolution: a printer, a PDF page, the screen.
// Positions are in points and are scaled by `dotsPerPoint`; fonts are sized so that a point of
// text is the same length as a point of position on every device.

#include "platform/report/Layout.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointF>
#include <vector>

namespace vq::report {

class PagePainter {
public:
    PagePainter(QPainter& painter, const PageSet& pages, double dotsPerPoint);
    // Draws page `index` with its top left corner at `origin` (device pixels).
    void paint(int index, QPointF origin = {});

private:
    const QFont& font(int index);

    QPainter& painter_;
    const PageSet& pages_;
    double scale_;
    std::vector<std::unique_ptr<QFont>> fonts_;
};

// The same pages, drawn page after page onto one printer or PDF writer. The device's page size
// follows each page; several reports may be drawn into one job, one after the other.
class PagedOutput {
public:
    explicit PagedOutput(QPagedPaintDevice& device);
    ~PagedOutput();
    void addPages(const PageSet& pages, int firstPage = 0, int lastPage = -1);
    // Ends the job; false when the device refused to start or to finish it.
    bool finish();
    int pagesDrawn() const { return pagesDrawn_; }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    int pagesDrawn_ = 0;
    bool failed_ = false;
};

}  // namespace vq::report
