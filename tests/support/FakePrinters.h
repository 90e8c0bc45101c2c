#pragma once
// A fixed list of printers in place of the system's (installed with report::setPrinterProvider);
// records the jobs it is given with the texts of their pages (a job's id is its place among them,
// from 1), and cancels or refuses the next job
// on request; its print service can be down or silent, and its queue stopped.

#include "platform/report/Printers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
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
    // Runs as a job is handed over, before it is taken: a test's stand-in for a printer that
    // keeps the program waiting (the clerk pressing keys meanwhile).
    std::function<void()> whileSubmitting;
    // Runs as the print service is asked for its printers or its default: the clerk's keys
    // typed meanwhile, say.
    std::function<void()> whileAsked;

    // How the print service answers: while it is not running or does not answer, no printer is
    // listed and no job is taken.
    ServiceState service = ServiceState::Answering;
    // What followJobs tells of every job it follows (printed, unless set), and the jobs it was
    // asked to follow, in order.
    JobFate fate;
    std::vector<QueuedJob> followed;

    QList<PrinterInfo> systemPrinters() const override
    {
        if (whileAsked) whileAsked();
        return service == ServiceState::Answering ? printers : QList<PrinterInfo>();
    }
    QString defaultPrinterName() const override
    {
        if (whileAsked) whileAsked();
        return service == ServiceState::Answering ? defaultName : QString();
    }
    ServiceState lastAnswer() const override { return service; }
    QueuedJob submit(const PrintJob& job) override;
    std::vector<JobFate> followJobs(const std::vector<QueuedJob>& jobs) override;
};

}  // namespace vq::report
