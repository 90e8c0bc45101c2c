#include "printing/frmPreview.h"

#include "platform/ui/CloseKeys.h"
#include "platform/ui/Twips.h"
#include "printing/DeliveryText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace vq::printing {

frmPreview::frmPreview() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preview"));
    resize(twips::toPixelsX(7875), twips::toPixelsY(6585));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    caxrViewer = new report::ReportViewer(this);
    lblPrinted = new QLabel(this);
    lblPrinted->setObjectName(QStringLiteral("lblPrinted"));
    lblPrinted->setWordWrap(true);
    lblPrinted->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPrinted->setContentsMargins(6, 2, 6, 2);
    lblPrinted->hide();  // until a print has something to tell
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caxrViewer, 1);
    layout->addWidget(lblPrinted);
    connect(caxrViewer, &report::ReportViewer::closeButtonClicked, this, [this](bool&) { close(); });
    // A new print's boxes never stand over what the last print told.
    connect(caxrViewer, &report::ReportViewer::printing, this, [this] {
        lblPrinted->clear();
        lblPrinted->hide();
    });
    // Where the print went is told as File > Print tells it: its own job followed to its end.
    connect(caxrViewer, &report::ReportViewer::printed, this, [this](const report::Report::Delivery& d, const QString& title) {
        lblPrinted->setText(frame::tellDelivered(receipt_.isEmpty() ? title : receipt_, d));
        lblPrinted->show();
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

}  // namespace vq::printing
