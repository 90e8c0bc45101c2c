#include "platform/report/CupsPrinters.h"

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

const QString kSource = QStringLiteral("Report engine");

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// How often a connection waiting for the scheduler looks whether its question was given up.
constexpr double kGiveUpCheckSeconds = 0.25;

// The scheduler libcups finds for the window's thread, so that the thread that asks it finds the
// same one.
struct Scheduler {
    QByteArray host;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;

    static Scheduler current() { return {QByteArray(cupsServer()), ippPort(), cupsEncryption()}; }

    // A connection that gives up once `givenUp` is set; empty when nothing answers within a few
    // seconds.
    Connection connect(const std::atomic<bool>& givenUp) const
    {
        Connection http(httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, encryption, 1, 5000, nullptr));
        if (http)
            httpSetTimeout(http.get(), kGiveUpCheckSeconds,
                           [](http_t*, void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 0 : 1; },
                           const_cast<std::atomic<bool>*>(&givenUp));
        return http;
    }
};

// What one conversation with the scheduler came to.
template <class T>
struct Answer {
    ServiceState service = ServiceState::Answering;
    T value{};
};

// Runs `talk` on a connection of its own, off the window's thread, and notes how the scheduler
// answered in `answered`. What `talk` throws (the scheduler answered: with a refusal) is thrown;
// a wait the user cancelled raises err::JobCancelled.
template <class T, class Talk>
Answer<T> converse(ServiceState& answered, Talk talk, std::chrono::milliseconds wait = kServiceAnswerWait)
{
    const Scheduler scheduler = Scheduler::current();
    auto result = std::make_shared<Answer<T>>();
    WaitEnd end = WaitEnd::Answered;
    try {
        end = askOffThread(
            [scheduler, result, talk](const std::atomic<bool>& givenUp) {
                Connection http = scheduler.connect(givenUp);
                if (!http) {
                    result->service = ServiceState::NotRunning;
                    return;
                }
                result->value = talk(http.get(), givenUp);
            },
            wait);
    } catch (...) {
        answered = ServiceState::Answering;
        throw;
    }
    if (end == WaitEnd::Answered) {
        answered = result->service;
        return std::move(*result);
    }
    if (end == WaitEnd::Cancelled) throw VbError(err::JobCancelled, QStringLiteral("The print job was cancelled."), kSource);
    answered = ServiceState::NotAnswering;
    Answer<T> none;
    none.service = ServiceState::NotAnswering;
    return none;
}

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

VbError notAccepted(const QString& printer, const QString& reason)
{
    return VbError(err::JobNotAccepted,
                   QStringLiteral("The printer \"%1\" did not accept the print job: %2.").arg(printer, reason), kSource);
}

// The job's pages as one PDF document, in memory.
QByteArray renderPdf(const PrintJob& job)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(job.documentName);
        writer.setCreator(QStringLiteral("Vequant"));
        PagedOutput output(writer);
        output.addPages(*job.pages, job.firstPage, job.lastPage);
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
    const int width = qRound(points.width() * 2540.0 / 72.0);  // hundredths of a millimetre
    const int length = qRound(points.height() * 2540.0 / 72.0);
    if (width <= 0 || length <= 0) return {};
    std::optional<PaperAnswer> answer;
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
        cups_size_t size{};
        if (cupsGetDestMediaBySize(http, dest, info, width, length, CUPS_MEDIA_FLAGS_EXACT, &size))
            answer = PaperAnswer{QByteArray(size.media), size.width, size.length};
        cupsFreeDestInfo(info);
    }
    return paperFor(points, answer);
}

// ---- following jobs -----------------------------------------------------------------------------------

// Asks for `attributes` of the object at `uri` (a job's or a printer's); nullptr when there is
// no answer. The caller frees the answer.
ipp_t* askAttributes(http_t* http, ipp_op_t operation, const char* uriName, const QByteArray& uri,
                     std::initializer_list<const char*> attributes)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    std::vector<const char*> names(attributes);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    return cupsDoRequest(http, request, "/");
}

QByteArray localUri(const char* path)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), path);
    return QByteArray(uri);
}

ipp_jstate_t jobState(http_t* http, int id)
{
    ipp_t* answer = askAttributes(http, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", localUri(QByteArray("/jobs/" + QByteArray::number(id))),
                                  {"job-state"});
    ipp_attribute_t* state = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM);
    // A job the service no longer knows (its queue removed) is gone unprinted, as far as it can tell.
    const bool unknown = !state && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    const auto value = state ? ipp_jstate_t(ippGetInteger(state, 0)) : unknown ? IPP_JSTATE_CANCELED : IPP_JSTATE_PENDING;
    ippDelete(answer);
    return value;
}

struct QueueState {
    bool stopped = false;
    // Why, in the queue's words: its state reasons ("paused"), else the message of its printer
    // ("The printer may not exist or is unavailable at this time"); empty when it gives none.
    QString why;
};

QueueState queueState(http_t* http, const QByteArray& queue)
{
    ipp_t* answer = askAttributes(http, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", localUri(QByteArray("/printers/" + queue)),
                                  {"printer-state", "printer-state-reasons", "printer-state-message"});
    QueueState out;
    if (ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM))
        out.stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    QStringList reasons;
    if (ipp_attribute_t* listed = ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(listed); ++i)
            if (const QString r = QString::fromUtf8(ippGetString(listed, i, nullptr)); r != QLatin1String("none")) reasons << r;
    out.why = reasons.join(QStringLiteral(", "));
    if (ipp_attribute_t* message = ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT); message && out.why.isEmpty()) {
        out.why = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
        if (out.why.endsWith(QLatin1Char('.'))) out.why.chop(1);
    }
    ippDelete(answer);
    return out;
}

// ---- the jobs' ends, as the service tells them -----------------------------------------------------
//
// A subscription of the whole service to the end of every job (printed, cancelled, aborted): its
// events outlive the jobs and their queue, so that a job whose queue is removed after it printed
// is still known to have printed.

int subscribeToJobEnds(http_t* http)
{
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, localUri("/").constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr, "job-completed");
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", 3600);
    ipp_t* answer = cupsDoRequest(http, request, "/");
    ipp_attribute_t* id = ippFindAttribute(answer, "notify-subscription-id", IPP_TAG_INTEGER);
    const int subscription = id ? ippGetInteger(id, 0) : 0;
    ippDelete(answer);
    return subscription;
}

// The jobs that ended since the subscription began, by id: their state when they ended.
std::map<int, ipp_jstate_t> jobEnds(http_t* http, int subscription)
{
    std::map<int, ipp_jstate_t> ends;
    if (subscription <= 0) return ends;
    ipp_t* request = ippNewRequest(IPP_OP_GET_NOTIFICATIONS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, localUri("/").constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", subscription);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", 1);
    ipp_t* answer = cupsDoRequest(http, request, "/");
    int job = 0;
    for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char* name = ippGetName(a);
        if (!name) {
            job = 0;  // the next event's group
            continue;
        }
        if (!std::strcmp(name, "notify-job-id")) job = ippGetInteger(a, 0);
        // The first end told counts (a printed job is told again, cancelled, when its queue goes).
        else if (!std::strcmp(name, "job-state") && job > 0) ends.emplace(job, ipp_jstate_t(ippGetInteger(a, 0)));
    }
    ippDelete(answer);
    return ends;
}

void cancelSubscription(http_t* http, int subscription)
{
    if (subscription <= 0) return;
    ipp_t* request = ippNewRequest(IPP_OP_CANCEL_SUBSCRIPTION);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, localUri("/").constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
    ippDelete(cupsDoRequest(http, request, "/"));
}

}  // namespace

QByteArray paperFor(QSizeF points, const std::optional<PaperAnswer>& queueAnswer)
{
    const int width = qRound(points.width() * 2540.0 / 72.0);
    const int length = qRound(points.height() * 2540.0 / 72.0);
    if (width <= 0 || length <= 0) return {};
    // Half a millimetre either way, as the standard sizes are matched.
    constexpr int tolerance = 50;
    if (queueAnswer && !queueAnswer->name.isEmpty() && std::abs(queueAnswer->width - width) <= tolerance &&
        std::abs(queueAnswer->length - length) <= tolerance)
        return queueAnswer->name;
    const pwg_media_t* pwg = pwgMediaForSize(width, length);
    return pwg && pwg->pwg ? QByteArray(pwg->pwg) : QByteArray();
}

QList<PrinterInfo> CupsPrinters::systemPrinters() const
{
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
    return converse<QString>(lastAnswer_, [](http_t* http, const std::atomic<bool>&) {
               for (const cups_dest_t& dest : Destinations(http))
                   if (dest.is_default) return QString::fromUtf8(dest.name);
               return QString();
           })
        .value;
}

QueuedJob CupsPrinters::submit(const PrintJob& job)
{
    const QString printer = job.printer.deviceName;
    const QByteArray queue = printer.toUtf8();
    const QByteArray title = job.documentName.toUtf8();
    const QByteArray pdf = renderPdf(job);
    const QSizeF paper = job.pages->pages[std::size_t(std::max(0, job.firstPage))].size;
    const QByteArray copies = QByteArray::number(std::max(1, job.copies));

    struct Taken {
        int id = 0;
        int subscription = 0;
    };
    const int subscribed = subscription_;
    const auto answer = converse<Taken>(lastAnswer_, [=](http_t* http, const std::atomic<bool>&) {
        cups_dest_t* dest = cupsGetNamedDest(http, queue.constData(), nullptr);
        if (!dest) {
            if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) throw serviceDown(printer);
            throw VbError(err::PrinterNotInstalled,
                          QStringLiteral("The printer \"%1\" is not installed in the print service.").arg(printer), kSource);
        }
        const QByteArray media = mediaFor(http, dest, paper);
        cupsFreeDests(1, dest);
        // The jobs' ends are followed from before the first of them is made.
        const int subscription = subscribed > 0 ? subscribed : subscribeToJobEnds(http);

        cups_option_t* options = nullptr;
        int optionCount = cupsAddOption("copies", copies.constData(), 0, &options);
        if (!media.isEmpty()) optionCount = cupsAddOption("media", media.constData(), optionCount, &options);
        const int id = cupsCreateJob(http, queue.constData(), title.constData(), optionCount, options);
        cupsFreeOptions(optionCount, options);
        if (id <= 0) {
            const QString reason = lastCupsError();
            if (subscription != subscribed) cancelSubscription(http, subscription);
            throw notAccepted(printer, reason);
        }

        const bool started = cupsStartDocument(http, queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1) ==
                             HTTP_STATUS_CONTINUE;
        bool sent = started && cupsWriteRequestData(http, pdf.constData(), std::size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
        if (started) sent = cupsFinishDocument(http, queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE && sent;
        // A job that printed while its hand-over was answered with a failure (its queue going
        // meanwhile) was taken.
        if (!sent && jobState(http, id) != IPP_JSTATE_COMPLETED) {
            const QString reason = lastCupsError();
            cupsCancelJob2(http, queue.constData(), id, 0);
            if (subscription != subscribed) cancelSubscription(http, subscription);
            throw notAccepted(printer, reason);
        }
        return Taken{id, subscription};
    });
    if (answer.service == ServiceState::NotRunning) throw serviceDown(printer);
    if (answer.service == ServiceState::NotAnswering) throw serviceSilent(printer);
    subscription_ = answer.value.subscription;
    unfollowed_.insert(answer.value.id);
    return QueuedJob{printer, answer.value.id};
}

std::vector<JobFate> CupsPrinters::followJobs(const std::vector<QueuedJob>& jobs)
{
    if (jobs.empty()) return {};
    for (const QueuedJob& job : jobs) unfollowed_.erase(job.id);
    // The subscription ends with the last job it follows; jobs another command sent meanwhile
    // keep it.
    const int subscription = subscription_;
    const bool lastFollowed = unfollowed_.empty();
    if (lastFollowed) subscription_ = 0;
    const auto answer = converse<std::vector<JobFate>>(
        lastAnswer_,
        [jobs, subscription, lastFollowed](http_t* http, const std::atomic<bool>& givenUp) {
            const auto deadline = steady_clock::now() + kJobFollowWait;
            for (;;) {
                std::vector<JobFate> fates(jobs.size());
                // How each job ended, as the service told it when it ended; a job not ended yet
                // (or without the service's word) is asked after.
                const std::map<int, ipp_jstate_t> ends = jobEnds(http, subscription);
                std::map<QByteArray, QueueState> queues;  // asked once a round
                bool moving = false;  // a job that may still print within the wait
                for (std::size_t i = 0; i < jobs.size(); ++i) {
                    const QueuedJob& job = jobs[i];
                    const auto end = ends.find(job.id);
                    const ipp_jstate_t state = end != ends.end() ? end->second : jobState(http, job.id);
                    if (state == IPP_JSTATE_COMPLETED) continue;
                    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
                        fates[i].state = JobFate::State::Lost;
                        continue;
                    }
                    const QByteArray name = job.queue.toUtf8();
                    auto queue = queues.find(name);
                    if (queue == queues.end()) queue = queues.emplace(name, queueState(http, name)).first;
                    fates[i].state = queue->second.stopped ? JobFate::State::Stopped : JobFate::State::Waiting;
                    fates[i].reasons = queue->second.why;
                    moving = moving || !queue->second.stopped;
                }
                if (!moving || givenUp || steady_clock::now() >= deadline) {
                    if (lastFollowed) cancelSubscription(http, subscription);
                    return fates;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        },
        kServiceAnswerWait + kJobFollowWait);
    if (answer.service == ServiceState::Answering) return answer.value;
    // The service could not be asked: what became of the jobs is not known.
    const JobFate unknown{JobFate::State::Unknown,
                          answer.service == ServiceState::NotRunning
                              ? QStringLiteral("the print service (CUPS) is not running")
                              : QStringLiteral("the print service (CUPS) does not answer")};
    return std::vector<JobFate>(jobs.size(), unknown);
}

}  // namespace vq::report
