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

// What became of the jobs a printer took: printed (its queue sent them on to the printer), or
// still waiting in its queue, and why.
struct QueueReport {
    enum class State {
        Printed,
        Waiting,         // still in the queue (a printer that cannot be reached keeps them there)
        Stopped,         // the queue is stopped (paused)
        Abandoned,       // the queue gave a job up (cancelled or aborted there)
        ServiceSilent,   // the print service did not say: it does not answer
    };
    State state = State::Printed;
    QString printer;  // the queue of the jobs reported on
    // The queue's own words for its state: its reasons ("paused"), else its printer's message
    // ("The printer may not exist or is unavailable at this time").
    QString reasons;
    int waiting = 0;  // jobs not printed yet
    // The jobs (by their place among those reported on, from 0) that the service gave up or no
    // longer knows (their queue removed) and that were never seen printed: they did not print.
    // They are counted in `waiting` too.
    std::vector<int> lost;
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
    // Prints the job and returns once the printer's service accepted it; raises a numbered
    // error when it did not (err::JobCancelled when the job was cancelled).
    virtual void submit(const PrintJob& job) = 0;
    // What became of the jobs taken since the last call, once they left their queue or after a
    // short wait; a provider without queues prints what it takes.
    virtual QueueReport followJobs() { return {}; }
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

// Sends a job to a printer: the PDF printer writes a new file (its path is returned), any other
// goes to the provider (an empty path is returned).
QString printJob(const PrintJob& job);

// What became of the jobs the printers took since the last call (PrinterProvider::followJobs).
QueueReport followJobs();

// Why the print service could not be asked at its last question, in the user's words ("the print
// service (CUPS) is not running", "... does not answer"); empty when it answered.
QString printServiceTrouble();

}  // namespace vq::report
