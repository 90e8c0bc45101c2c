/*
 * Previews a report in a widget, with a tool bar for closing, printing, exporting, moving between
 * pages and zooming. The viewer holds the report as a shared pointer from setReportSource, but
 * lays it out only in viewReport, so printing and export stay disabled until that call. PageCanvas
 * reads the viewer's pages and current page and draws that page at effectiveZoom inside a scroll
 * area. Every change of pages, page or zoom ends in updateControls, which updates the buttons,
 * page label and zoom box and resizes the canvas.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportErrors.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vq::report {

namespace {

constexpr int Desk = 16;  // pixels of desk around the page

// The first two entries are the fitting modes and the rest are percentages; each is stored as its
// combo item's data.
const int ZoomSteps[] = {ReportViewer::ZoomPageWidth, ReportViewer::ZoomWholePage, 25, 50, 75, 100, 150, 200, 400};

QString zoomText(int zoom)
{
    if (zoom == ReportViewer::ZoomPageWidth) return QStringLiteral("Page Width");
    if (zoom == ReportViewer::ZoomWholePage) return QStringLiteral("Whole Page");
    return QStringLiteral("%1%").arg(zoom);
}

}  // namespace

// The page being shown, drawn at the viewer's zoom.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportViewer& viewer) : QWidget(nullptr), viewer_(viewer) {}

    // Page sizes are in points (1/72 inch); at 96 logical DPI and zoom 150 this gives 96/72 × 1.5
    // = 2 pixels per point.
    double dotsPerPoint() const { return logicalDpiX() / 72.0 * viewer_.effectiveZoom() / 100.0; }

    QSize pageSizePixels() const
    {
        // With no pages the size is empty, so refresh shrinks the canvas to the desk alone.
        if (!viewer_.pages_ || viewer_.pages_->pages.empty()) return {};
        const QSizeF points = viewer_.pages_->pages[viewer_.page_].size;
        return (points * dotsPerPoint()).toSize();
    }

    void refresh()
    {
        const QSize page = pageSizePixels();
        // The canvas is the page plus desk on each side, so the scroll bars follow the zoom:
        // 595×842 points at 2 pixels per point gives a 1222×1716 canvas.
        resize(page.width() + 2 * Desk, page.height() + 2 * Desk);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (!viewer_.pages_ || viewer_.pages_->pages.empty()) return;
        const QSize page = pageSizePixels();
        // The dark rectangle, offset by 3 pixels and drawn before the white page, shows as a
        // shadow.
        painter.fillRect(QRect(Desk + 3, Desk + 3, page.width(), page.height()), QColor(64, 64, 64));
        painter.fillRect(QRect(Desk, Desk, page.width(), page.height()), Qt::white);
        // The page is drawn at the same scale used for the canvas size, offset past the desk.
        PagePainter(painter, *viewer_.pages_, dotsPerPoint()).paint(viewer_.page_, QPointF(Desk, Desk));
    }

private:
    ReportViewer& viewer_;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolBar_ = new QToolBar(this);
    auto* close = toolBar_->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("actClose"));
    // Close only emits closeButtonClicked; the viewer does not close itself.
    connect(close, &QAction::triggered, this, [this] {
        bool useDefault = true;
        emit closeButtonClicked(useDefault);
    });
    toolBar_->addSeparator();
    print_ = toolBar_->addAction(QStringLiteral("Print..."), this, &ReportViewer::printReport);
    print_->setObjectName(QStringLiteral("actPrint"));
    export_ = toolBar_->addAction(QStringLiteral("Export..."), this, &ReportViewer::askExport);
    export_->setObjectName(QStringLiteral("actExport"));
    toolBar_->addSeparator();
    first_ = toolBar_->addAction(QStringLiteral("|<"), this, &ReportViewer::showFirstPage);
    first_->setToolTip(QStringLiteral("First page"));
    first_->setObjectName(QStringLiteral("actFirstPage"));
    previous_ = toolBar_->addAction(QStringLiteral("<"), this, &ReportViewer::showPreviousPage);
    previous_->setToolTip(QStringLiteral("Previous page"));
    previous_->setObjectName(QStringLiteral("actPreviousPage"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setContentsMargins(6, 0, 6, 0);
    toolBar_->addWidget(pageLabel_);
    next_ = toolBar_->addAction(QStringLiteral(">"), this, &ReportViewer::showNextPage);
    next_->setToolTip(QStringLiteral("Next page"));
    next_->setObjectName(QStringLiteral("actNextPage"));
    last_ = toolBar_->addAction(QStringLiteral(">|"), this, &ReportViewer::showLastPage);
    last_->setToolTip(QStringLiteral("Last page"));
    last_->setObjectName(QStringLiteral("actLastPage"));
    toolBar_->addSeparator();
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    // Storing the value as item data lets zoomChosen and findData work by zoom value rather than
    // by position.
    for (int z : ZoomSteps) zoomBox_->addItem(zoomText(z), z);
    connect(zoomBox_, &QComboBox::activated, this, &ReportViewer::zoomChosen);
    toolBar_->addWidget(zoomBox_);
    layout->addWidget(toolBar_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    canvas_ = new PageCanvas(*this);
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_, 1);

    // By keyboard: the page takes the focus (the arrow and page keys scroll it), Tab goes on to
    // the tool bar's buttons, Close first, and Space or Enter presses the one that has it.
    setFocusProxy(scroll_);
    setTabOrder(scroll_, toolBar_->widgetForAction(close));
    QWidget* previous = toolBar_->widgetForAction(close);
    for (QAction* action : toolBar_->actions()) {
        QWidget* button = toolBar_->widgetForAction(action);
        if (!qobject_cast<QToolButton*>(button)) continue;
        button->setFocusPolicy(Qt::TabFocus);
        // The button is named after its action without the "act" prefix: "actPrint" gives
        // "btnPrint".
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        // The filter lets Return and Enter click the focused button.
        button->installEventFilter(this);
        // Close is already after the scroll area in the tab chain, so it is not linked to itself.
        if (button != previous) setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, zoomBox_);
    updateControls();
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter on a tool button clicks it and consumes the key; other keys and widgets
        // go to the default handling.
        if (auto* button = qobject_cast<QToolButton*>(watched); button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    report_ = std::move(report);
    // Old pages are dropped, so print and export stay disabled until viewReport lays out the new
    // report.
    pages_.reset();
    page_ = 0;
    updateControls();
}

double ReportViewer::effectiveZoom() const
{
    // A fixed zoom is used as set; the fitting modes are recomputed from the current page and the
    // viewport.
    if (zoom_ != ZoomPageWidth && zoom_ != ZoomWholePage) return zoom_;
    if (!pages_ || pages_->pages.empty()) return 100;
    const QSizeF page = pages_->pages[page_].size;
    const double pixelsPerPoint = logicalDpiX() / 72.0;
    const QSize room = scroll_->viewport()->size() - QSize(2 * Desk, 2 * Desk);
    // On an 800-pixel viewport the room is 768; an A4 page of 595 points at 96 DPI is about 793
    // pixels, giving about 96.8%.
    double zoom = room.width() / (page.width() * pixelsPerPoint) * 100;
    if (zoom_ == ZoomWholePage) zoom = std::min(zoom, room.height() / (page.height() * pixelsPerPoint) * 100);
    // Fitting zooms may go down to 10%, below the 25% floor that setZoom applies to fixed zooms.
    return std::clamp(zoom, 10.0, 400.0);
}

void ReportViewer::setZoom(int zoom)
{
    // A fixed zoom of 10 becomes 25 and 500 becomes 400; the fitting modes pass unchanged.
    if (zoom != ZoomPageWidth && zoom != ZoomWholePage) zoom = std::clamp(zoom, 25, 400);
    zoom_ = zoom;
    updateControls();
}

void ReportViewer::zoomChosen(int index)
{
    setZoom(zoomBox_->itemData(index).toInt());
}

void ReportViewer::viewReport()
{
    if (!report_) throw VbError(err::ObjectMissing, QStringLiteral("The viewer has no report to show."), QStringLiteral("Report viewer"));
    // Layout errors such as NoDataSource propagate to the caller, leaving the earlier pages and
    // page in place.
    pages_ = report_->pages();
    page_ = 0;
    updateControls();
}

int ReportViewer::pageCount() const
{
    return pages_ ? int(pages_->pages.size()) : 0;
}

void ReportViewer::showNthPage(int page)
{
    if (pageCount() == 0) return;
    // Page numbers count from 1 and are clamped: 0 shows the first page, and any number past the
    // end shows the last.
    page_ = std::clamp(page, 1, pageCount()) - 1;
    scroll_->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportViewer::showFirstPage() { showNthPage(1); }
// page_ is 0-based, so page_ is the 1-based number of the previous page and page_ + 2 is the next.
void ReportViewer::showPreviousPage() { showNthPage(page_); }
void ReportViewer::showNextPage() { showNthPage(page_ + 2); }
void ReportViewer::showLastPage() { showNthPage(pageCount()); }

void ReportViewer::printReport()
{
    if (!report_) return;
    // printing is emitted before the prompt; printed follows only a print-out that succeeded.
    emit printing();
    try {
        report_->printOut(true);
        emit printed(report_->lastDelivery(), report_->jobTitle());
    } catch (const VbError& e) {
        // Cancelling in the prompt ends silently; any other error is shown to the user.
        if (e.number() != err::JobCancelled) ui::MsgBox(e.description(), ui::style::Critical);
    }
}

bool ReportViewer::exportReport(const QString& path)
{
    if (!report_) return false;
    try {
        report_->exportToPdf(path);
        return true;
    } catch (const VbError& e) {
        ui::MsgBox(e.description(), ui::style::Critical);
        return false;
    }
}

void ReportViewer::askExport()
{
    if (!report_) return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export to PDF"), report_->name() + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) exportReport(path);
}

void ReportViewer::updateControls()
{
    const int count = pageCount();
    // With no pages, page_ is 0 and count 0, so all four navigation buttons are disabled.
    first_->setEnabled(count > 0 && page_ > 0);
    previous_->setEnabled(count > 0 && page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
    print_->setEnabled(pages_ != nullptr);
    export_->setEnabled(pages_ != nullptr);
    pageLabel_->setText(count ? QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(count) : QString());
    // A zoom not among the steps, such as 120 from setZoom, is added to the box as "120%" and
    // selected.
    int index = zoomBox_->findData(zoom_);
    if (index < 0) {
        zoomBox_->addItem(zoomText(zoom_), zoom_);
        index = zoomBox_->count() - 1;
    }
    zoomBox_->setCurrentIndex(index);
    canvas_->refresh();
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fitting zooms follow the window's size.
    if (zoom_ == ZoomPageWidth || zoom_ == ZoomWholePage) canvas_->refresh();
}

}  // namespace vq::report
