#pragma once
// The printers of the system's print service, CUPS, through libcups. The list and the default
// are the scheduler's destinations (the user's lpoptions default included); a job is rendered to
// PDF and handed to the scheduler on the paper size of its pages (paperFor), and it counts as
// taken only once the scheduler accepted it: a queue that refuses jobs, a printer that is gone
// or a scheduler that is down or does not answer raises an error that says which. Each job is
// known by the scheduler's id of it and followed by that id from the moment it is taken
// (CupsJobs.h): the first end the scheduler tells of it is its end, so that a job seen printed
// stays printed whatever becomes of its queue or of the scheduler afterwards. followJobs then
// says, for the jobs it is given and only those, whether each printed, waits in its queue and
// why in the printer's words (stopped: "paused; Unable to open device"; a printer that cannot
// be reached, its message), was stopped by the scheduler itself, was given up, or is no longer
// known to the scheduler without an end of it seen.
//
// Every question to the scheduler is asked off the window's thread on a connection of its own,
// and waited for a few seconds at most (PrintService.h): a scheduler that hangs is told as one
// that does not answer, and the windows keep painting meanwhile.
//
// CUPS knows no driver or port; the driver is the printer's make and model ("CUPS" when unknown)
// and the port "CUPS:" and its queue name, so that neither is ever empty. The scheduler is the
// one libcups finds: CUPS_SERVER, the client configuration, else the local one.

#include "platform/report/Printers.h"

#include <QByteArray>
#include <QSizeF>
#include <chrono>
#include <optional>
#include <memory>
#include <vector>

namespace vq::report {

// A queue's answer to "which of your papers is this size": its name and size (hundredths of a
// millimetre).
struct PaperAnswer {
    QByteArray name;
    int width = 0;
    int length = 0;
};

// The paper a job of pages of `points` asks for: the queue's own name for the size when its
// answer is that size (half a millimetre either way), else the size's standard name, which
// names sizes without a name too ("custom_101.6x177.45mm_101.6x177.45mm"). A queue may answer
// "found" with another paper (its largest custom size); that answer is not taken.
QByteArray paperFor(QSizeF points, const std::optional<PaperAnswer>& queueAnswer);

namespace cupsjobs {
class JobWatch;
}

class CupsPrinters final : public PrinterProvider {
public:
    CupsPrinters();
    ~CupsPrinters() override;
    CupsPrinters(const CupsPrinters&) = delete;
    CupsPrinters& operator=(const CupsPrinters&) = delete;

    // How long followJobs waits for the jobs to leave their queue.
    static constexpr std::chrono::milliseconds kJobFollowWait{3000};

    QList<PrinterInfo> systemPrinters() const override;
    QString defaultPrinterName() const override;
    ServiceState lastAnswer() const override { return lastAnswer_; }
    QueuedJob submit(const PrintJob& job) override;
    std::vector<JobFate> followJobs(const std::vector<QueuedJob>& jobs) override;

private:
    mutable ServiceState lastAnswer_ = ServiceState::Answering;
    // What was seen of the jobs taken and not reported yet.
    std::shared_ptr<cupsjobs::JobWatch> watch_;
};

}  // namespace vq::report
