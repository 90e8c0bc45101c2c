#pragma once
// The print jobs of CUPS, each known by the scheduler's id of it, and what the scheduler says of
// each when asked by that id (IPP Get-Job-Attributes): its state, the reasons of its state and
// the message its printer gave while printing it. Inside the report engine only (CupsPrinters).
//
// A JobWatch holds what was seen of the jobs handed over and not yet reported: it asks the
// scheduler about every job that has not ended, one job after another, several times a second,
// on a thread and a connection of its own, from the moment the job is taken until it is
// reported. The first end seen of a job is its end: a job seen completed printed, whatever the
// scheduler does with it afterwards (its queue removed, which cancels and forgets every job the
// queue still lists; the scheduler restarted; its history purged).

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cups/cups.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vq::report::cupsjobs {

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// The scheduler libcups finds for the window's thread, so that another thread that asks it finds
// the same one.
struct Scheduler {
    QByteArray host;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;

    static Scheduler current();
    bool operator==(const Scheduler&) const = default;
    // A connection that gives up a question once `givenUp` is set; empty when nothing answers
    // within `connectWait`.
    Connection connect(const std::atomic<bool>& givenUp, std::chrono::milliseconds connectWait = std::chrono::seconds(5)) const;
};

// What the scheduler said of one job.
struct JobAnswer {
    enum class Kind {
        Known,     // it answered with the job's state
        Gone,      // it does not know the job (any more)
        NoAnswer,  // the connection failed or the question was given up
    };
    Kind kind = Kind::NoAnswer;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString reasons;  // the job's state reasons but "none", joined by ", "
    QString message;  // the message of its printer while it printed it, without a closing period
};
JobAnswer askJob(http_t* http, int id);

// What the scheduler said of a queue.
struct QueueAnswer {
    bool answered = false;
    bool gone = false;  // it does not know the queue (removed)
    bool stopped = false;
    QString reasons;  // "paused", ...
    QString message;  // its printer's message ("Unable to open device file"), no closing period
};
QueueAnswer askQueue(http_t* http, const QByteArray& queue);

// "paused; Unable to open device file": the reasons, then the message unless it only repeats
// them; empty when both are.
QString why(const QString& reasons, const QString& message);

// What was seen of one job.
struct JobSighting {
    QByteArray queue;
    bool answered = false;  // the scheduler said its state at least once
    ipp_jstate_t state = IPP_JSTATE_PENDING;  // the last state it said; the first end, once it ended
    bool ended = false;     // completed, cancelled or aborted
    QString reasons;
    QString message;
};

// Takes what the scheduler said of a job into what was seen of it, unless an end was seen before.
void noteAnswer(JobSighting& seen, const JobAnswer& answer);

class JobWatch {
public:
    // How often the jobs that have not ended are asked after.
    static constexpr std::chrono::milliseconds kRound{50};

    JobWatch() = default;
    // Stops following: the follower's question is given up and its thread ends.
    ~JobWatch();
    JobWatch(const JobWatch&) = delete;
    JobWatch& operator=(const JobWatch&) = delete;

    // Follows the job `id` of `queue` from now on, on `scheduler`.
    void track(int id, const QByteArray& queue, const Scheduler& scheduler);
    // Notes what the scheduler said of a job followed; an end seen before is kept.
    void note(int id, const JobAnswer& answer);
    std::optional<JobSighting> sighting(int id) const;
    // The jobs are reported: they are no longer followed.
    void forget(const std::vector<int>& ids);

private:
    void follow();
    // The jobs to ask after this round, in id order, with their queues.
    std::vector<std::pair<int, QByteArray>> toAsk(bool everyOne) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<int, JobSighting> jobs_;
    Scheduler scheduler_;
    std::atomic<bool> stopping_{false};
    std::thread follower_;
};

}  // namespace vq::report::cupsjobs
