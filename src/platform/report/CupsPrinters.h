#pragma once
// The printers of the system's print service, CUPS, through libcups. The list and the default
// are the scheduler's destinations (the user's lpoptions default included); a job is rendered to
// PDF and handed to the scheduler, and it counts as printed only once the scheduler accepted it:
// a queue that refuses jobs, a printer that is gone or a scheduler that does not answer raises an
// error that says which.
//
// CUPS knows no driver or port; the driver is the printer's make and model ("CUPS" when unknown)
// and the port "CUPS:" and its queue name, so that neither is ever empty. The scheduler is the
// one libcups finds: CUPS_SERVER, the client configuration, else the local one.

#include "platform/report/Printers.h"

namespace vq::report {

class CupsPrinters final : public PrinterProvider {
public:
    QList<PrinterInfo> systemPrinters() const override;
    QString defaultPrinterName() const override;
    bool serviceRunning() const override;
    void submit(const PrintJob& job) override;

    // The scheduler's id of the last job it accepted from this provider; 0 before the first.
    int lastJobId() const { return lastJobId_; }

private:
    int lastJobId_ = 0;
};

}  // namespace vq::report
