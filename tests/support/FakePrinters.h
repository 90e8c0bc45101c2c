#pragma once
// A fixed list of printers in place of the system's (installed with report::setPrinterProvider);
// records the jobs it is given with the texts of their pages, and cancels or refuses the next job
// on request.

#include "platform/report/Printers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace vq::report {

class FakePrinters final : public PrinterProvider {
public:
    struct Job {
        QString printer;
        QString documentName;
        int copies = 1;
        int pageCount = 0;
        QStringList texts;  // every text of every printed page
    };
    QList<PrinterInfo> printers;
    QString defaultName;
    std::vector<Job> jobs;
    bool cancelNextJob = false;
    // Not empty: the next job is refused, as a queue that does not accept jobs refuses it, for
    // this reason.
    QString refuseNextJob;

    QList<PrinterInfo> systemPrinters() const override { return printers; }
    QString defaultPrinterName() const override { return defaultName; }
    void submit(const PrintJob& job) override;
};

}  // namespace vq::report
