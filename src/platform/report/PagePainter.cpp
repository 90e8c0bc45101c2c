/*
 * Draws laid-out pages with a QPainter and feeds them one by one into a paged device. PagePainter
 * scales point positions to device pixels and builds one QFont per font index on first use.
 * PagedOutput begins painting on the first page it draws, calls newPage for each later one after
 * setting its size, and stops at the first failure.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/TextMetrics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace vq::report {

// One empty slot per font of the page set, filled by font() when first needed.
PagePainter::PagePainter(QPainter& painter, const PageSet& pages, double dotsPerPoint)
    : painter_(painter), pages_(pages), scale_(dotsPerPoint), fonts_(pages.fonts.size())
{
}

const QFont& PagePainter::font(int index)
{
    auto& f = fonts_[index];
    if (!f) {
        // Point sizes are turned into pixels at the device's resolution; scale them so that the
        // text is as large as the page drawn at `scale_` device pixels per point.
        const FontSpec& spec = pages_.fonts[index];
        // When scale_ equals dpi/72 the size stays as specified; on a 96 dpi screen drawn at 2
        // pixels per point, 10 pt becomes 15.
        const double dpi = painter_.device()->logicalDpiY();
        f = std::make_unique<QFont>(qtFont(spec, spec.size * scale_ * 72.0 / dpi));
    }
    return *f;
}

// The painter's state is saved and restored around the page, so the caller's settings survive.
void PagePainter::paint(int index, QPointF origin)
{
    const Page& page = pages_.pages.at(index);
    auto map = [&](const QRectF& r) {
        return QRectF(origin.x() + r.x() * scale_, origin.y() + r.y() * scale_, r.width() * scale_, r.height() * scale_);
    };
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawOp& op : page.ops) {
        switch (op.type) {
        case DrawOp::Type::Text:
            painter_.setFont(font(op.font));
            painter_.setPen(op.color);
            painter_.drawText(map(op.rect), op.flags, op.text);
            break;
        case DrawOp::Type::Line: {
            // Flat caps end the line exactly at its endpoints.
            QPen pen(op.color, op.width * scale_, op.penStyle, Qt::FlatCap);
            painter_.setPen(pen);
            painter_.drawLine(QLineF(origin.x() + op.line.x1() * scale_, origin.y() + op.line.y1() * scale_,
                                     origin.x() + op.line.x2() * scale_, origin.y() + op.line.y2() * scale_));
            break;
        }
        case DrawOp::Type::Rect: {
            // A zero width means no outline. The brush is reset afterwards so later shapes are not
            // filled.
            if (op.width > 0) painter_.setPen(QPen(op.color, op.width * scale_, op.penStyle));
            else painter_.setPen(Qt::NoPen);
            painter_.setBrush(op.fill.isValid() ? QBrush(op.fill) : Qt::NoBrush);
            if (op.radius > 0) painter_.drawRoundedRect(map(op.rect), op.radius * scale_, op.radius * scale_);
            else painter_.drawRect(map(op.rect));
            painter_.setBrush(Qt::NoBrush);
            break;
        }
        case DrawOp::Type::Image: {
            QRectF target = map(op.rect);
            // The target shrinks to the largest size of the image's ratio that fits, keeping its
            // top left.
            if (op.keepAspect && !op.image.isNull()) {
                QSizeF size = op.image.size().scaled(target.size().toSize(), Qt::KeepAspectRatio);
                target.setSize(size);
            }
            painter_.drawImage(target, op.image);
            break;
        }
        }
    }
    painter_.restore();
}

PagedOutput::PagedOutput(QPagedPaintDevice& device) : device_(device) {}

// An active painter is ended even when finish was never called.
PagedOutput::~PagedOutput()
{
    if (painter_.isActive()) painter_.end();
}

void PagedOutput::addPages(const PageSet& pages, int firstPage, int lastPage)
{
    // A negative or too large lastPage means the last page; a negative firstPage starts at 0.
    if (lastPage < 0 || lastPage >= int(pages.pages.size())) lastPage = int(pages.pages.size()) - 1;
    for (int i = std::max(0, firstPage); i <= lastPage && !failed_; ++i) {
        const QSizeF size = pages.pages[i].size;
        const QPageLayout layout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0));
        // The first page's layout is set before begin; later ones are set before newPage.
        if (pagesDrawn_ == 0) {
            device_.setPageLayout(layout);
            if (!painter_.begin(&device_)) {
                failed_ = true;
                return;
            }
        } else {
            device_.setPageLayout(layout);
            if (!device_.newPage()) {
                failed_ = true;
                return;
            }
        }
        // Scale is the device's logical horizontal DPI over 72 points per inch.
        const double dotsPerPoint = device_.logicalDpiX() / 72.0;
        PagePainter(painter_, pages, dotsPerPoint).paint(i);
        ++pagesDrawn_;
    }
}

// False when any earlier step failed or ending the painter fails.
bool PagedOutput::finish()
{
    if (painter_.isActive() && !painter_.end()) failed_ = true;
    return !failed_;
}

}  // namespace vq::report
