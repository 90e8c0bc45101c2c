#pragma once
// A CUPS scheduler of the test's own: its configuration, spool and logs in a temporary folder,
// listening on a free port of 127.0.0.1, run as the user who runs the test (no root, no system
// service). Its queues print through a back end the fixture brings, which writes each job it is
// given to out/job-<id>.pdf and the job's options to out/job-<id>.options; a queue may instead
// print to a network printer that nobody answers (CUPS's own ipp back end on a port where
// nothing listens), to a device that fails, or to a device file that cannot be opened; and a
// queue may have a driver description (PPD) of the test's. While the object lives, libcups and
// the programs the test starts (CUPS_SERVER) talk to this scheduler; it is stopped when the
// object goes.
//
//   PrivateCups cups({{"Front", PrivateCups::Accepting, true}, {"Closed", PrivateCups::Refusing}});
//   ... print on "Front" ...
//   cups.jobs();           // the jobs the scheduler took, with their states
//   cups.pageCount(id);    // the pages the back end received for a job
//   cups.stopQueue("Front");   // as cupsdisable does
//   cups.freeze();         // the scheduler hangs (SIGSTOP) until thaw()

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace vq::test {

class PrivateCups {
public:
    enum Acceptance { Accepting, Refusing };
    // Where a queue's jobs go: the back end that writes them to out/; a network printer nobody
    // answers; a device that fails (the back end says why and fails: the scheduler stops the
    // queue); a device file in a folder that is not there (the scheduler stops the job).
    enum Device { FileBackEnd, UnansweringPrinter, FailingDevice, UnopenableDevice };
    struct Queue {
        QString name;
        Acceptance acceptance = Accepting;
        bool isDefault = false;
        Device device = FileBackEnd;
        // The queue's driver description (a PPD's text); none: a raw queue.
        QString ppd{};
    };
    struct Job {
        int id = 0;
        QString queue;
        QString title;
        bool completed = false;
    };

    // Starts the scheduler with these queues and waits until it answers; a scheduler that does
    // not start fails the test (with its log).
    explicit PrivateCups(const std::vector<Queue>& queues);
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Every job the scheduler knows of, oldest first; waits until each has left the queue.
    std::vector<Job> jobs() const;
    // The file the back end wrote for a job (empty when it wrote none), and its pages as
    // poppler's pdfinfo counts them (0 for no file).
    QByteArray output(int jobId) const;
    // The titles of the jobs the scheduler completed, oldest first, as its log tells them: also
    // those of a queue removed since.
    QStringList completedTitles() const;
    int pageCount(int jobId) const;
    // The options the scheduler handed the back end with a job ("copies=1 media=..."), waiting
    // until the job has left the queue; empty when it wrote none.
    QString options(int jobId) const;
    // Stops a queue, as cupsdisable does: it takes jobs and keeps them.
    void stopQueue(const QString& name);
    // Removes a queue, as lpadmin -x does (the default one too: then there is no default).
    void removeQueue(const QString& name);
    // The message of a queue's printer ("The printer may not exist ..."), once it has one: waits
    // for it a while (empty when none came).
    QString printerMessage(const QString& name) const;
    // The scheduler stops answering (it is sent SIGSTOP) until thaw() (SIGCONT); the object's
    // end thaws it.
    void freeze();
    void thaw();
    // Stops the scheduler (the print service is then down); the object may still be asked.
    void stop();
    // Stops the scheduler and starts it again, on the same address and with what it kept (its
    // queues, its jobs' history).
    void restart();
    // Cancels and forgets every job of `queue`, its history included.
    void purgeJobs(const QString& queue);
    // Prints `count` small jobs on `queue` and waits until each completed: an office printer's
    // history.
    void fillHistory(const QString& queue, int count);
    // The scheduler's error log, for failure messages.
    QString log() const;
    QString address() const;

private:
    void writeConfiguration(const std::vector<Queue>& queues);
    void start();
    bool answers() const;

    QTemporaryDir base_;
    QProcess scheduler_;
    int port_ = 0;
    int queueCount_ = 0;
    QByteArray savedServer_;
    bool hadServer_ = false;
    bool frozen_ = false;
};

}  // namespace vq::test
