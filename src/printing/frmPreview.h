#pragma once
// The report preview window: shows one bound receipt report in the report viewer, modeless and
// without an owner, until the user closes it (title bar, the viewer's Close button, or the keys
// that close a window: Escape, Ctrl+W, Ctrl+Q). Every preview is a new window that deletes itself
// when closed. It opens with the page focused; Tab reaches the viewer's buttons. Once the viewer's
// Print has printed, a line under the viewer tells where the receipt went, as File > Print's
// status line does.

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QWidget>

class QLabel;
#include <memory>

namespace vq::printing {

class frmPreview : public QWidget {
public:
    frmPreview();

    // Hands the report to the viewer at zoom 100, sets the caption and shows the window
    // maximised; returns at once. `receipt` names what it shows to the clerk, as File > Print
    // names it ("Receipt R (entry E of batch B)").
    void InitializeForm(std::shared_ptr<report::Report> pReport, const QString& pTitle, const QString& receipt = {});

    report::ReportViewer* caxrViewer;
    QLabel* lblPrinted;  // where the last print went

private:
    QString receipt_;
};

}  // namespace vq::printing
