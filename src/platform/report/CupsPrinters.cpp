/*
 * Lists the scheduler's destinations, hands a rendered job to a queue and reports what became of
 * the jobs handed over. Each question runs through converse, on a connection of its own off the
 * calling thread. converse stores in lastAnswer_ whether the scheduler answered, was not running
 * or stayed silent. submit renders the PDF first, picks the paper with mediaFor and paperFor,
 * creates the job, streams the document and hands the id to the shared JobWatch. followJobs reads
 * that watch, asks again about jobs not yet seen to end, turns each into a JobFate through fateOf,
 * and then has the watch forget them.
 */
#include "platform/report/CupsPrinters.h"

#include "platform/report/CupsJobs.h"

#include "platform/report/Layout.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintService.h"
#include "platform/report/ReportErrors.h"
#include "platform/runtime/VbError.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QStringList>
#include <cups/cups.h>
#include <cups/pwg.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace vq::report {

namespace {

using std::chrono::steady_clock;

// Source named in every error this file raises.
const QString kSource = QStringLiteral("Report engine");

// What one conversation with the scheduler came to.
template <class T>
struct Answer {
    // NotRunning when no connection could be opened, NotAnswering when the wait ran out; in both
    // cases value stays default-built, so callers get an empty list, an empty name or id 0.
    ServiceState service = ServiceState::Answering;
    T value{};
};

// Runs `talk` on a connection of its own, off the window's thread, and notes how the scheduler
// answered in `answered`. What `talk` throws (the scheduler answered: with a refusal) is thrown;
// a wait the user cancelled raises err::JobCancelled.
template <class T, class Talk>
Answer<T> converse(ServiceState& answered, Talk talk, std::chrono::milliseconds wait = kServiceAnswerWait)
{
    // Read on the calling thread and copied into the worker, so the worker's connection reaches
    // the scheduler this thread would use.
    const cupsjobs::Scheduler scheduler = cupsjobs::Scheduler::current();
    // Shared with the worker, so the result stays valid if the worker finishes after this call has
    // already returned.
    auto result = std::make_shared<Answer<T>>();
    WaitEnd end = WaitEnd::Answered;
    try {
        end = askOffThread(
            [scheduler, result, talk](const std::atomic<bool>& givenUp) {
                cupsjobs::Connection http = scheduler.connect(givenUp);
                if (!http) {
                    result->service = ServiceState::NotRunning;
                    return;
                }
                result->value = talk(http.get(), givenUp);
            },
            wait);
    } catch (...) {
        // A throw is the scheduler's refusal, which is still an answer, so lastAnswer reads
        // Answering before the error goes on to the caller.
        answered = ServiceState::Answering;
        throw;
    }
    if (end == WaitEnd::Answered) {
        // Answering, or NotRunning when connect found nothing within its wait.
        answered = result->service;
        return std::move(*result);
    }
    // A cancelled wait leaves `answered` as it was and is reported as an error, not as a silent
    // service.
    if (end == WaitEnd::Cancelled) throw VbError(err::JobCancelled, QStringLiteral("The print job was cancelled."), kSource);
    // Any other end is a wait that ran out: the service counts as not answering and the caller
    // gets a default value.
    answered = ServiceState::NotAnswering;
    Answer<T> none;
    none.service = ServiceState::NotAnswering;
    return none;
}

// Owns the array cupsGetDests2 fills and frees it on scope exit, exposing it as a range for
// range-for; copying is deleted so the array is freed once.
class Destinations {
public:
    explicit Destinations(http_t* http) { count_ = cupsGetDests2(http, &dests_); }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
    const cups_dest_t* begin() const { return dests_; }
    const cups_dest_t* end() const { return dests_ + count_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

// libcups keeps the last error per thread, so this must run on the worker right after the failing
// call, before another request replaces it.
QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

VbError serviceDown(const QString& printer)
{
    return VbError(err::PrintServiceNotRunning,
                   QStringLiteral("The print service (CUPS) is not running, so nothing can be printed on \"%1\".")
                       .arg(printer),
                   kSource);
}

VbError serviceSilent(const QString& printer)
{
    return VbError(err::PrintServiceNotAnswering,
                   QStringLiteral("The print service (CUPS) does not answer, so nothing could be handed to \"%1\".")
                       .arg(printer),
                   kSource);
}

VbError notAccepted(const QString& printer, QString reason)
{
    // The scheduler's reason ends with its own period ("Destination ... is not accepting jobs.").
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    // With the periods chopped, the format's own period closes the sentence once: "Destination x
    // is not accepting jobs." ends the message as "...: Destination x is not accepting jobs.".
    return VbError(err::JobNotAccepted,
                   QStringLiteral("The printer \"%1\" did not accept the print job: %2.").arg(printer, reason), kSource);
}

// The job's pages as one PDF document, in memory.
QByteArray renderPdf(const PrintJob& job)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QPdfWriter writes into `bytes` through this buffer; the inner block ends the writer and the
    // paged output before the bytes are checked and returned.
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(job.documentName);
        writer.setCreator(QStringLiteral("Vequant"));
        PagedOutput output(writer);
        output.addPages(*job.pages, job.firstPage, job.lastPage);
        // Fails when finishing the pages fails or when no page of the range was drawn.
        ok = output.finish() && output.pagesDrawn() > 0;
    }
    if (!ok)
        throw VbError(err::OutputFailed,
                      QStringLiteral("The print job for \"%1\" could not be made.").arg(job.printer.deviceName), kSource);
    return bytes;
}

// The paper of a page of `points`, as the queue answered when asked for that size.
QByteArray mediaFor(http_t* http, cups_dest_t* dest, QSizeF points)
{
    // One point is 2540/72 hundredths of a millimetre: A4's 595×842 points give 20990×29704,
    // Letter's 612×792 give 21590×27940.
    const int width = qRound(points.width() * 2540.0 / 72.0);  // hundredths of a millimetre
    const int length = qRound(points.height() * 2540.0 / 72.0);
    // A size of zero or less yields no paper, so submit sends no media option.
    if (width <= 0 || length <= 0) return {};
    std::optional<PaperAnswer> answer;
    // When cupsCopyDestInfo gives nothing, `answer` stays empty and paperFor falls back to the
    // standard name.
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
        cups_size_t size{};
        // The flag asks for a paper of exactly this size; whatever comes back is still checked
        // against the size in paperFor.
        if (cupsGetDestMediaBySize(http, dest, info, width, length, CUPS_MEDIA_FLAGS_EXACT, &size))
            answer = PaperAnswer{QByteArray(size.media), size.width, size.length};
        cupsFreeDestInfo(info);
    }
    return paperFor(points, answer);
}

}  // namespace

QByteArray paperFor(QSizeF points, const std::optional<PaperAnswer>& queueAnswer)
{
    // Same conversion as mediaFor, so the queue's answer is compared in the same units.
    const int width = qRound(points.width() * 2540.0 / 72.0);
    const int length = qRound(points.height() * 2540.0 / 72.0);
    if (width <= 0 || length <= 0) return {};
    // Half a millimetre either way, as the standard sizes are matched.
    constexpr int tolerance = 50;
    // For A4 pages, 20990×29704 against a queue's 21000×29700 differ by 10 and 4, so the queue's
    // name is taken; a queue's answer with a larger size differs by more and is passed over.
    if (queueAnswer && !queueAnswer->name.isEmpty() && std::abs(queueAnswer->width - width) <= tolerance &&
        std::abs(queueAnswer->length - length) <= tolerance)
        return queueAnswer->name;
    // Otherwise the size's standard name, or empty when pwgMediaForSize has none.
    const pwg_media_t* pwg = pwgMediaForSize(width, length);
    return pwg && pwg->pwg ? QByteArray(pwg->pwg) : QByteArray();
}

QList<PrinterInfo> CupsPrinters::systemPrinters() const
{
    // Queues in the order the scheduler lists them; when it is down or silent the list is empty
    // and lastAnswer tells which.
    return converse<QList<PrinterInfo>>(lastAnswer_, [](http_t* http, const std::atomic<bool>&) {
               QList<PrinterInfo> out;
               for (const cups_dest_t& dest : Destinations(http)) {
                   if (dest.instance) continue;  // an lpoptions instance is its queue with other options
                   const QString name = QString::fromUtf8(dest.name);
                   const QString model =
                       QString::fromUtf8(cupsGetOption("printer-make-and-model", dest.num_options, dest.options)).trimmed();
                   out << PrinterInfo{name, model.isEmpty() ? QStringLiteral("CUPS") : model, QStringLiteral("CUPS:") + name};
               }
               return out;
           })
        .value;
}

QString CupsPrinters::defaultPrinterName() const
{
    // The first destination marked default; an empty name when none is, or when the scheduler
    // could not be asked.
    return converse<QString>(lastAnswer_, [](http_t* http, const std::atomic<bool>&) {
               for (const cups_dest_t& dest : Destinations(http))
                   if (dest.is_default) return QString::fromUtf8(dest.name);
               return QString();
           })
        .value;
}

// Held by shared pointer so a followJobs worker still running after its wait gave up keeps the
// watch alive.
CupsPrinters::CupsPrinters() : watch_(std::make_shared<cupsjobs::JobWatch>()) {}

CupsPrinters::~CupsPrinters() = default;

QueuedJob CupsPrinters::submit(const PrintJob& job)
{
    const QString printer = job.printer.deviceName;
    const QByteArray queue = printer.toUtf8();
    const QByteArray title = job.documentName.toUtf8();
    // Rendered on the calling thread before the scheduler is contacted, so a job that cannot be
    // made raises OutputFailed with nothing sent.
    const QByteArray pdf = renderPdf(job);
    // The paper comes from the first page printed (page 0 when firstPage is negative); that index
    // must name a page.
    const QSizeF paper = job.pages->pages[std::size_t(std::max(0, job.firstPage))].size;
    const QByteArray copies = QByteArray::number(std::max(1, job.copies));

    // Captured by copy, so the worker owns its queue, title, PDF and paper even if this call
    // returns first.
    const auto answer = converse<int>(lastAnswer_, [=](http_t* http, const std::atomic<bool>&) {
        cups_dest_t* dest = cupsGetNamedDest(http, queue.constData(), nullptr);
        if (!dest) {
            // A scheduler reporting itself unavailable is down; any other failure to find the
            // destination means no such queue.
            if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) throw serviceDown(printer);
            throw VbError(err::PrinterNotInstalled,
                          QStringLiteral("The printer \"%1\" is not installed in the print service.").arg(printer), kSource);
        }
        // The paper is looked up while `dest` is still allocated, since mediaFor needs it.
        const QByteArray media = mediaFor(http, dest, paper);
        cupsFreeDests(1, dest);

        cups_option_t* options = nullptr;
        // Copies is always sent; media only when a paper name was found.
        int optionCount = cupsAddOption("copies", copies.constData(), 0, &options);
        if (!media.isEmpty()) optionCount = cupsAddOption("media", media.constData(), optionCount, &options);
        const int id = cupsCreateJob(http, queue.constData(), title.constData(), optionCount, options);
        cupsFreeOptions(optionCount, options);
        // An id of zero or less is a refusal, and the scheduler's own text becomes the reason.
        if (id <= 0) throw notAccepted(printer, lastCupsError());

        // Start, write and finish stream the PDF into the created job; start and write count only
        // when they return HTTP_STATUS_CONTINUE.
        const bool started = cupsStartDocument(http, queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1) ==
                             HTTP_STATUS_CONTINUE;
        bool sent = started && cupsWriteRequestData(http, pdf.constData(), std::size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
        // Finish runs whenever the document was started, even after a failed write, because it is
        // evaluated before `sent`; statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are the successful
        // ones.
        if (started) sent = cupsFinishDocument(http, queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE && sent;
        // A job that printed while its hand-over was answered with a failure (its queue going
        // meanwhile) was taken.
        if (!sent) {
            // Read before askJob, whose request would replace the thread's last error.
            const QString reason = lastCupsError();
            const cupsjobs::JobAnswer state = cupsjobs::askJob(http, id);
            if (state.kind != cupsjobs::JobAnswer::Kind::Known || state.state != IPP_JSTATE_COMPLETED) {
                // Anything short of a known completed job is cancelled, so no partial job stays
                // queued, and the hand-over fails.
                cupsCancelJob2(http, queue.constData(), id, 0);
                throw notAccepted(printer, reason);
            }
        }
        return id;
    });
    // A failed connection or a wait that ran out becomes an error here; a refusal was already
    // thrown by the worker.
    if (answer.service == ServiceState::NotRunning) throw serviceDown(printer);
    if (answer.service == ServiceState::NotAnswering) throw serviceSilent(printer);
    // Followed from now on, by its id: what it came to is known even if its queue goes before
    // the command reports it.
    watch_->track(answer.value, queue, cupsjobs::Scheduler::current());
    // The queue name stands for the printer, and the id is what followJobs asks by later.
    return QueuedJob{printer, answer.value};
}

namespace {

using cupsjobs::JobAnswer;
using cupsjobs::JobSighting;

// What became of a job, from what was seen of it and, when it has not ended, from its queue:
// nothing while the job may still print by itself within the wait (`moving`).
JobFate fateOf(const JobSighting& seen, const std::optional<cupsjobs::QueueAnswer>& queue, const QString& printer,
               bool& moving)
{
    // The job's own reasons and message, used for ended jobs and when its queue could not be
    // asked.
    const QString jobWhy = cupsjobs::why(seen.reasons, seen.message);
    // The job's state decides first: an end, or a stop by the scheduler, is reported whatever its
    // queue says.
    switch (seen.state) {
    case IPP_JSTATE_COMPLETED: return {JobFate::State::Printed, {}};
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED: return {JobFate::State::Lost, jobWhy};
    case IPP_JSTATE_STOPPED: {
        // The service stopped the job itself (its device could not be opened, say): it stays
        // so until someone acts. It may still list the job as printing.
        QStringList reasons = seen.reasons.split(QStringLiteral(", "), Qt::SkipEmptyParts);
        // "job-printing, job-stopped" becomes "job-stopped", so a stopped job is not shown as
        // printing.
        reasons.removeAll(QStringLiteral("job-printing"));
        return {JobFate::State::JobStopped, cupsjobs::why(reasons.join(QStringLiteral(", ")), seen.message)};
    }
    default: break;
    }
    // Pending, held or processing: with no queue answer the job waits on its own reasons.
    if (!queue || !queue->answered) return {JobFate::State::Waiting, jobWhy};
    // A queue gone while its job has not ended means the job's end can no longer be seen.
    if (queue->gone)
        return {JobFate::State::Unknown,
                QStringLiteral("the printer \"%1\" was removed from the print service (CUPS) before it was seen to print")
                    .arg(printer)};
    const QString queueWhy = cupsjobs::why(queue->reasons, queue->message);
    // A stopped queue is reported with the queue's reasons and message.
    if (queue->stopped) return {JobFate::State::Stopped, queueWhy};
    // Held jobs wait for someone to release them; any other may still print within the wait.
    moving = moving || seen.state != IPP_JSTATE_HELD;
    // The job's reasons first, then the queue's why, or the job's message when the queue gives
    // none.
    return {JobFate::State::Waiting, cupsjobs::why(seen.reasons, queueWhy.isEmpty() ? seen.message : queueWhy)};
}

}  // namespace

std::vector<JobFate> CupsPrinters::followJobs(const std::vector<QueuedJob>& jobs)
{
    // Nothing to follow: no question is asked and lastAnswer stays as it was.
    if (jobs.empty()) return {};
    std::vector<int> ids;
    for (const QueuedJob& job : jobs) ids.push_back(job.id);
    // A shared copy of the watch is captured, not `this`, so the worker can still use it if it
    // outlives the wait.
    const std::shared_ptr<cupsjobs::JobWatch> watch = watch_;
    const auto answer = converse<std::vector<JobFate>>(
        lastAnswer_,
        [jobs, watch](http_t* http, const std::atomic<bool>& givenUp) {
            // Rounds stop within kJobFollowWait of the worker's start; converse's wait adds the
            // usual answer wait on top.
            const auto deadline = steady_clock::now() + kJobFollowWait;
            for (;;) {
                // Each round rebuilds every fate, and only the last round's fates are returned.
                std::vector<JobFate> fates(jobs.size());
                std::map<QByteArray, cupsjobs::QueueAnswer> queues;  // asked once a round
                bool moving = false;
                // A queue is asked only the first time it is needed in a round: three jobs on one
                // queue cost one question.
                const auto queueOf = [&](const QByteArray& name) {
                    auto asked = queues.find(name);
                    if (asked == queues.end()) asked = queues.emplace(name, cupsjobs::askQueue(http, name)).first;
                    return asked->second;
                };
                for (std::size_t i = 0; i < jobs.size(); ++i) {
                    const QueuedJob& job = jobs[i];
                    const QByteArray name = job.queue.toUtf8();
                    std::optional<JobSighting> known = watch->sighting(job.id);
                    JobSighting seen = known ? *known : JobSighting{};
                    seen.queue = name;
                    // A job whose end was already seen, here or by the watch's thread, is not
                    // asked again and keeps that end.
                    if (seen.ended) {
                        fates[i] = fateOf(seen, std::nullopt, job.queue, moving);
                        continue;
                    }
                    // Not seen to end yet: asked now, by its id.
                    const JobAnswer now = cupsjobs::askJob(http, job.id);
                    // Noted in the watch, which keeps an earlier end, and in the local copy this
                    // round's fate is made from.
                    watch->note(job.id, now);
                    cupsjobs::noteAnswer(seen, now);
                    // A job that got no answer is reported as unknown, and its queue is not asked.
                    if (now.kind == JobAnswer::Kind::NoAnswer) {
                        fates[i] = {JobFate::State::Unknown, QStringLiteral("the print service (CUPS) did not answer when asked")};
                        continue;
                    }
                    const cupsjobs::QueueAnswer queue = queueOf(name);
                    // A job the scheduler forgot while its queue still stands is unknown; when the
                    // queue is gone too, fateOf reports the queue's removal.
                    if (now.kind == JobAnswer::Kind::Gone && !queue.gone)
                        fates[i] = {JobFate::State::Unknown,
                                    QStringLiteral("the print service (CUPS) no longer knows the job, and it was not "
                                                   "seen to print")};
                    else
                        fates[i] = fateOf(seen, queue, job.queue, moving);
                }
                // Stops once no job may still print by itself, the wait was given up, or 3000 ms
                // passed; otherwise sleeps 50 ms and asks again.
                if (!moving || givenUp || steady_clock::now() >= deadline) return fates;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        },
        kServiceAnswerWait + kJobFollowWait);
    std::vector<JobFate> fates = answer.value;
    // The worker could not connect or ran out of time, and value is an empty vector, so a fate is
    // made here for every job.
    if (answer.service != ServiceState::Answering) {
        // The service could not be asked: a job seen to end ended so; what became of the others
        // is not known.
        const JobFate unknown{JobFate::State::Unknown,
                              answer.service == ServiceState::NotRunning
                                  ? QStringLiteral("the print service (CUPS) is not running")
                                  : QStringLiteral("the print service (CUPS) does not answer")};
        fates.assign(jobs.size(), unknown);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // Ends the watch's thread saw still stand.
            const std::optional<JobSighting> seen = watch->sighting(jobs[i].id);
            bool moving = false;
            if (seen && seen->ended) fates[i] = fateOf(*seen, std::nullopt, jobs[i].queue, moving);
        }
    }
    // Dropped from the watch only once their fates are made.
    watch->forget(ids);
    return fates;
}

}  // namespace vq::report
