/*
 * submit runs the test's hook first and then checks in a fixed order: service state, the one-shot
 * cancel, the one-shot refusal. Only then does it record the job. The cancel and refusal are
 * cleared as they fire, so each affects just one job. followJobs records the jobs it is asked
 * about and answers each with the same fate.
 */
#include "support/FakePrinters.h"

#include "platform/report/Layout.h"
#include "platform/report/ReportErrors.h"
#include "platform/runtime/VbError.h"

#include <utility>

namespace vq::report {

QueuedJob FakePrinters::submit(const PrintJob& job)
{
    // The hook runs before any check, so it can change service or the flags and this same job sees
    // the change.
    if (whileSubmitting) whileSubmitting();
    // service is never reset here, so every later job fails too until a test changes it.
    if (service != ServiceState::Answering)
        throw VbError(service == ServiceState::NotRunning ? err::PrintServiceNotRunning : err::PrintServiceNotAnswering,
                      QStringLiteral("The printer \"%1\" cannot be reached: %2.").arg(job.printer.deviceName, printServiceTrouble()),
                      QStringLiteral("Report engine"));
    if (cancelNextJob) {
        cancelNextJob = false;
        // The error the report engine raises for a cancelled job.
        throw VbError(err::JobCancelled, QStringLiteral("The print job was cancelled."), QStringLiteral("Report engine"));
    }
    if (!refuseNextJob.isEmpty()) {
        const QString reason = std::exchange(refuseNextJob, QString());
        throw VbError(err::JobNotAccepted,
                      QStringLiteral("The printer \"%1\" did not accept the print job: %2.").arg(job.printer.deviceName, reason),
                      QStringLiteral("Report engine"));
    }
    Job j;
    j.printer = job.printer.deviceName;
    j.documentName = job.documentName;
    j.copies = job.copies;
    // A negative lastPage means through the last page. Pages past the end are skipped: with 3
    // pages, firstPage 1 and lastPage 5, pages 1 and 2 are recorded and pageCount is 2.
    const int last = job.lastPage < 0 ? int(job.pages->pages.size()) - 1 : job.lastPage;
    for (int i = job.firstPage; i <= last && i < int(job.pages->pages.size()); ++i) {
        ++j.pageCount;
        j.texts << job.pages->texts(i);
    }
    jobs.push_back(j);
    // The id is the job's 1-based place in jobs; refused or cancelled jobs take no id.
    return QueuedJob{j.printer, int(jobs.size())};
}

std::vector<JobFate> FakePrinters::followJobs(const std::vector<QueuedJob>& jobsFollowed)
{
    followed.insert(followed.end(), jobsFollowed.begin(), jobsFollowed.end());
    // followed accumulates across calls.
    return std::vector<JobFate>(jobsFollowed.size(), fate);
}

}  // namespace vq::report
