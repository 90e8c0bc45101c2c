#pragma once
// The report viewer control: shows a report's pages one at a time on a grey desk, with a tool
// bar to close, print, export to PDF, move between pages and zoom. The window that hosts it
// hands it a report, sets the zoom and tells it to show the report; the Close button raises
// closeButtonClicked, which the host answers by closing itself.
//
// By keyboard: the page has the focus (the arrow and page keys scroll it); Tab goes on to the
// tool bar's buttons (Close first, "btnClose", then "btnPrint", ...) and the zoom list, and
// Space or Enter presses the button that has the focus.

#include "platform/report/Report.h"

#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace vq::report {

class PageCanvas;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    // Zoom values besides percentages (25 to 400).
    static constexpr int ZoomPageWidth = 1;
    static constexpr int ZoomWholePage = 2;

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return report_; }

    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // The scale the page is drawn at, in per cent of its real size.
    double effectiveZoom() const;

    // Lays the report out and shows its first page; error 91 without a report.
    void viewReport();

    int pageCount() const;
    int currentPage() const { return page_ + 1; }
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    void showNthPage(int page);

    // Prints with the print prompt; a failure is shown in a message box, a cancel is not.
    void printReport();
    // Writes the report to a PDF file; a failure is shown in a message box. Returns success.
    bool exportReport(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The tool bar's Close button. `useDefault` is not read by the viewer.
    void closeButtonClicked(bool& useDefault);
    // Its Print button was given: what the last print told is no longer the news.
    void printing();
    // The report was printed (its Print button): where it went, and the job's title.
    void printed(const vq::report::Report::Delivery& delivery, const QString& title);

private:
    void askExport();
    void updateControls();
    void zoomChosen(int index);

    std::shared_ptr<Report> report_;
    std::shared_ptr<const PageSet> pages_;
    int page_ = 0;
    int zoom_ = 100;

    QToolBar* toolBar_;
    QAction* first_;
    QAction* previous_;
    QAction* next_;
    QAction* last_;
    QAction* print_;
    QAction* export_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QScrollArea* scroll_;
    PageCanvas* canvas_;

    friend class PageCanvas;
};

}  // namespace vq::report
