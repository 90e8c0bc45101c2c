/*
 * Asks the local CUPS scheduler over IPP about print jobs and queues, and runs one background
 * thread that follows tracked jobs until they end. track() records a job under mutex_ and starts
 * the follower thread the first time. follow() sleeps on wake_ until some tracked job has not
 * ended, copies what to ask and the scheduler under the lock, then asks outside it and stores each
 * answer through note(). One connection is reused across rounds until the scheduler changes or a
 * question gets no answer. The destructor sets stopping_, wakes the follower and joins it;
 * connect() makes stopping_ the flag that lets a pending request give up.
 */
#include "platform/report/CupsJobs.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace vq::report::cupsjobs {

namespace {

// How often a connection waiting for the scheduler looks whether its question was given up.
constexpr double kGiveUpCheckSeconds = 0.25;
// A follower round asks at most this many jobs of one queue that have not ended: the later
// ones wait behind them. Every tenth round asks every job (one held back lets later ones pass).
constexpr int kAskedPerQueue = 2;
constexpr int kEveryJobRound = 10;

QByteArray localUri(const QByteArray& path)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), path.constData());
    return QByteArray(uri);
}

// Asks for `attributes` of the object at `uri` (a job's or a printer's); nullptr when there is
// no answer. The caller frees the answer.
ipp_t* askAttributes(http_t* http, ipp_op_t operation, const char* uriName, const QByteArray& uri,
                     std::initializer_list<const char*> attributes)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // ippAddStrings wants a count and a pointer array, so the initializer list is copied into a
    // vector.
    std::vector<const char*> names(attributes);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    return cupsDoRequest(http, request, "/");
}

// The keywords of an attribute but "none", joined by ", ".
QString keywords(ipp_t* answer, const char* name)
{
    QStringList out;
    if (ipp_attribute_t* listed = ippFindAttribute(answer, name, IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(listed); ++i)
            if (const QString k = QString::fromUtf8(ippGetString(listed, i, nullptr)); k != QLatin1String("none")) out << k;
    return out.join(QStringLiteral(", "));
}

QString text(ipp_t* answer, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(answer, name, IPP_TAG_TEXT);
    QString out = attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)).trimmed() : QString();
    while (out.endsWith(QLatin1Char('.'))) out.chop(1);
    return out;
}

}  // namespace

Scheduler Scheduler::current()
{
    return {QByteArray(cupsServer()), ippPort(), cupsEncryption()};
}

Connection Scheduler::connect(const std::atomic<bool>& givenUp, std::chrono::milliseconds connectWait) const
{
    Connection http(
        httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, encryption, 1, int(connectWait.count()), nullptr));
    // Every 0.25 s of waiting, the callback returns 0 to give up once the flag is set, or 1 to
    // keep waiting; the flag travels as untyped user data, hence the const_cast.
    if (http)
        httpSetTimeout(
            http.get(), kGiveUpCheckSeconds,
            [](http_t*, void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 0 : 1; },
            const_cast<std::atomic<bool>*>(&givenUp));
    return http;
}

JobAnswer askJob(http_t* http, int id)
{
    ipp_t* answer = askAttributes(http, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", localUri("/jobs/" + QByteArray::number(id)),
                                  {"job-state", "job-state-reasons", "job-printer-state-message"});
    JobAnswer out;
    // A job-state enum means the scheduler knows the job, and NOT_FOUND means it is gone; any
    // other failure leaves out.kind as initialised, which follow() reads as no answer.
    if (ipp_attribute_t* state = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM)) {
        out.kind = JobAnswer::Kind::Known;
        out.state = ipp_jstate_t(ippGetInteger(state, 0));
        out.reasons = keywords(answer, "job-state-reasons");
        out.message = text(answer, "job-printer-state-message");
    } else if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        out.kind = JobAnswer::Kind::Gone;
    }
    ippDelete(answer);
    return out;
}

QueueAnswer askQueue(http_t* http, const QByteArray& queue)
{
    ipp_t* answer = askAttributes(http, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", localUri("/printers/" + queue),
                                  {"printer-state", "printer-state-reasons", "printer-state-message"});
    QueueAnswer out;
    if (ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM)) {
        out.answered = true;
        // Only a stopped printer counts as stopped; idle and processing do not.
        out.stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
        out.reasons = keywords(answer, "printer-state-reasons");
        out.message = text(answer, "printer-state-message");
    } else if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        out.answered = true;
        out.gone = true;
    }
    ippDelete(answer);
    return out;
}

// Folds the keywords and the message into one reason. "paused" with "Out of paper" gives "paused;
// Out of paper"; a message equal to one of the keywords, ignoring case, adds nothing; with no
// keywords the message alone is returned.
QString why(const QString& reasons, const QString& message)
{
    if (message.isEmpty() || reasons.split(QStringLiteral(", ")).contains(message, Qt::CaseInsensitive)) return reasons;
    if (reasons.isEmpty()) return message;
    return reasons + QStringLiteral("; ") + message;
}

// ---- the watch ----------------------------------------------------------------------------------

JobWatch::~JobWatch()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the follower cannot test its wait predicate, miss the flag and
        // then sleep for good.
        stopping_ = true;
    }
    wake_.notify_all();
    if (follower_.joinable()) follower_.join();
}

void JobWatch::track(int id, const QByteArray& queue, const Scheduler& scheduler)
{
    {
        const std::lock_guard lock(mutex_);
        // A reused id starts again from an empty sighting; the scheduler given here replaces the
        // one used for every tracked job.
        JobSighting& seen = jobs_[id];
        seen = JobSighting{};
        seen.queue = queue;
        scheduler_ = scheduler;
        // The follower is started only once, and under the lock, so two concurrent calls cannot
        // both create it.
        if (!follower_.joinable()) follower_ = std::thread([this] { follow(); });
    }
    wake_.notify_all();
}

void noteAnswer(JobSighting& seen, const JobAnswer& answer)
{
    // An ended sighting is frozen: later answers, and answers that are not Known, change nothing.
    // A state of canceled or beyond (canceled, aborted, completed) ends it.
    if (answer.kind != JobAnswer::Kind::Known || seen.ended) return;
    seen.answered = true;
    seen.state = answer.state;
    seen.ended = answer.state >= IPP_JSTATE_CANCELED;
    seen.reasons = answer.reasons;
    seen.message = answer.message;
}

void JobWatch::note(int id, const JobAnswer& answer)
{
    const std::lock_guard lock(mutex_);
    // An answer for a job forgotten while it was being asked is dropped.
    if (const auto seen = jobs_.find(id); seen != jobs_.end()) noteAnswer(seen->second, answer);
}

std::optional<JobSighting> JobWatch::sighting(int id) const
{
    const std::lock_guard lock(mutex_);
    const auto seen = jobs_.find(id);
    if (seen == jobs_.end()) return std::nullopt;
    return seen->second;
}

void JobWatch::forget(const std::vector<int>& ids)
{
    const std::lock_guard lock(mutex_);
    for (const int id : ids) jobs_.erase(id);
}

// The caller must hold mutex_. With five unended jobs on one queue, only the first two met in
// jobs_ are asked, unless everyOne is set.
std::vector<std::pair<int, QByteArray>> JobWatch::toAsk(bool everyOne) const
{
    std::vector<std::pair<int, QByteArray>> out;
    std::map<QByteArray, int> perQueue;
    for (const auto& [id, seen] : jobs_) {
        if (seen.ended) continue;
        if (!everyOne && ++perQueue[seen.queue] > kAskedPerQueue) continue;
        out.emplace_back(id, seen.queue);
    }
    return out;
}

void JobWatch::follow()
{
    Connection http;
    Scheduler connectedTo;
    for (int round = 0;; ++round) {
        std::vector<std::pair<int, QByteArray>> asked;
        Scheduler scheduler;
        {
            std::unique_lock lock(mutex_);
            // Ended jobs do not wake the follower; it sleeps until some job is still unended or it
            // is stopping.
            wake_.wait(lock, [&] { return stopping_ || !toAsk(false).empty(); });
            if (stopping_) return;
            // Rounds 0, 10, 20 and so on ask every unended job.
            asked = toAsk(round % kEveryJobRound == 0);
            scheduler = scheduler_;
        }
        // Reconnects when there is no connection or the scheduler changed. The connect wait is one
        // second, and stopping_ cuts it short.
        if (!http || !(connectedTo == scheduler)) {
            http = scheduler.connect(stopping_, std::chrono::seconds(1));
            connectedTo = scheduler;
        }
        if (http) {
            for (const auto& [id, queue] : asked) {
                // Checked between questions so the destructor's join does not wait for the whole
                // list.
                if (stopping_) return;
                const JobAnswer answer = askJob(http.get(), id);
                if (answer.kind == JobAnswer::Kind::NoAnswer) {
                    http.reset();  // connected again next round (the scheduler restarted, say)
                    break;
                }
                note(id, answer);
            }
        }
        std::unique_lock lock(mutex_);
        // Waits one round's interval before asking again, but returns at once when stopping_ is
        // set.
        if (wake_.wait_for(lock, kRound, [&] { return bool(stopping_); })) return;
    }
}

}  // namespace vq::report::cupsjobs
