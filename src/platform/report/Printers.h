#pragma once
// The printers of this machine as the program sees them: the installed printers in the system's
// order (CUPS, see CupsPrinters.h, or a fake list in tests), followed by the PDF printer that
// every machine has, so that receipts can be printed to files where no printer is installed.
// One current printer is held for the whole run; it starts as the system's default printer (the
// PDF printer when the system has none, or when its print service cannot be reached: then
// printServiceTrouble says why).
//
// A job sent to the PDF printer becomes one new PDF file in pdfOutputFolder(), named after the
// report, the job and the time ("Receipt_3P Receipt 12 (entry 5 of batch 3) 2024-05-01
// 10.15.00.pdf"), never replacing a file that is there.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vq::report {

struct PageSet;

struct PrinterInfo {
    QString deviceName;  // the name the user sees and the settings keep
    QString driverName;
    QString port;
    bool isPdf = false;

    bool operator==(const PrinterInfo&) const = default;
};

// One print job handed to a system printer.
struct PrintJob {
    PrinterInfo printer;
    QString documentName;  // the job's title
    QString reportName;    // the report printed; the PDF printer names its file after it and the title
    int copies = 1;
    const PageSet* pages = nullptr;
    int firstPage = 0;
    int lastPage = -1;  // -1: to the end
};

// How the system's print service answered.
enum class ServiceState {
    Answering,
    NotRunning,    // nothing listens where the service should be
    NotAnswering,  // it took the connection but gave no answer in time
};

// A job a printer's queue took: the queue, and the print service's own id of the job.
struct QueuedJob {
    QString queue;
    int id = 0;  // 0: no queue took a job

    bool taken() const { return id > 0; }
    bool operator==(const QueuedJob&) const = default;
};

// What became of one job a queue took, as the print service told it when the job was followed.
struct JobFate {
    enum class State {
        Printed,     // its printer printed it (the job completed)
        Waiting,     // still in its queue, which may print it (a printer that cannot be reached keeps it there)
        Stopped,     // in a queue that is stopped: it prints once the printer is started again
        JobStopped,  // stopped by the print service itself: it does not print unless someone acts
        Lost,        // given up before it printed: cancelled or aborted there
        Unknown,     // not known: the print service could not be asked, or forgot the job unseen
    };
    State state = State::Printed;
    // Why, in the printer's own words: the state's reasons and the printer's message ("paused;
    // Unable to open device file"); for Unknown, why it is not known ("the print service (CUPS)
    // does not answer"). Empty when there are none.
    QString reasons;

    bool operator==(const JobFate&) const = default;
};

// Where a job went: the file the PDF printer wrote, or the job a queue took.
struct JobDelivered {
    QString file;
    QueuedJob queued;
};

// Where the installed printers come from and where jobs for them go.
class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // The installed printers; none when the print service is not running or does not answer.
    virtual QList<PrinterInfo> systemPrinters() const = 0;
    // Device name of the system's default printer; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    // How the system's print service answered the last question put to it; a provider without
    // one always answers.
    virtual ServiceState lastAnswer() const { return ServiceState::Answering; }
    // Hands the job over and returns the job the printer's queue took; raises a numbered error
    // when it did not take it (err::JobCancelled when the job was cancelled).
    virtual QueuedJob submit(const PrintJob& job) = 0;
    // What became of these jobs (each command follows the jobs it sent, and only those), in
    // their order: once each left its queue, or after a short wait. A provider without queues
    // prints what it takes.
    virtual std::vector<JobFate> followJobs(const std::vector<QueuedJob>& jobs)
    {
        return std::vector<JobFate>(jobs.size());
    }
};

// Installs the provider (nullptr: the CUPS printers, CupsPrinters) and resets the current printer. The
// caller keeps ownership.
void setPrinterProvider(PrinterProvider* provider);
PrinterProvider& printerProvider();

// The printer that writes PDF files.
PrinterInfo pdfPrinter();
// The system's printers in their order, then the PDF printer.
QList<PrinterInfo> installedPrinters();
// An installed printer by device name (letter case ignored).
std::optional<PrinterInfo> findPrinter(const QString& deviceName);
// The system's default printer, or the PDF printer when the system names none (or names one it
// does not list). `standIn`, when given, is then told why the PDF printer stands in, in the
// user's words ("the print service (CUPS) is not running", "the print service (CUPS) has no
// default printer"), and left empty when the system's default is the PDF printer itself.
PrinterInfo defaultPrinter(QString* standIn = nullptr);

// The program's current printer: the default printer until another one is chosen.
PrinterInfo currentPrinter();
void setCurrentPrinter(const PrinterInfo& printer);

// The folder of the PDF printer's files: "PDF Receipts" in the machine folder.
QString pdfOutputFolder();

// Sends a job to a printer: the PDF printer writes a new file, any other hands it to the
// provider, whose queue takes it.
JobDelivered printJob(const PrintJob& job);

// What became of jobs the printers' queues took (PrinterProvider::followJobs).
std::vector<JobFate> followJobs(const std::vector<QueuedJob>& jobs);

// Why the print service could not be asked at its last question, in the user's words ("the print
// service (CUPS) is not running", "... does not answer"); empty when it answered.
QString printServiceTrouble();

}  // namespace vq::report
