#include "printing/frmPreview.h"

#include "platform/ui/CloseKeys.h"
#include "platform/ui/Twips.h"
#include "printing/DeliveryText.h"

#include <QGuiApplication>
#include <QScreen>

namespace vq::printing {

frmPreview::frmPreview() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preview"));
    resize(twips::toPixelsX(7875), twips::toPixelsY(6585));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    caxrViewer = new report::ReportViewer(this);
    caxrViewer->setGeometry(twips::toPixels(120, 120, 7575, 6375));
    connect(caxrViewer, &report::ReportViewer::closeButtonClicked, this, [this](bool&) { close(); });
    // Written to a PDF file since no printer could be reached: told as File > Print tells it.
    connect(caxrViewer, &report::ReportViewer::printed, this, [this](const report::Report::Delivery& d, const QString& title) {
        if (!d.file.isEmpty() && !d.unreachable.isEmpty())
            frame::tellWrittenInstead(receipt_.isEmpty() ? title : receipt_, d.unreachable, d.file, false);
    });
    // The usual keys that close a window close the preview (and only it).
    ui::closeOnUsualKeys(*this);
}

void frmPreview::InitializeForm(std::shared_ptr<report::Report> pReport, const QString& pTitle, const QString& receipt)
{
    receipt_ = receipt;
    setWindowState(windowState() | Qt::WindowMaximized);
    caxrViewer->setReportSource(std::move(pReport));
    caxrViewer->setZoom(100);
    caxrViewer->viewReport();
    setWindowTitle(pTitle);
    show();
    caxrViewer->setFocus();
}

void frmPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    caxrViewer->setGeometry(0, 0, width(), height());
}

}  // namespace vq::printing
