#pragma once
// The printers of this machine as the program sees them: the installed printers in the system's
// order (CUPS, see CupsPrinters.h, or a fake list in tests), followed by the PDF printer that
// every machine has, so that receipts can be printed to files where no printer is installed.
// One current printer is held for the whole run; it starts as the system's default printer (the
// PDF printer when the system has none).
//
// A job sent to the PDF printer becomes one new PDF file in pdfOutputFolder(), named after the
// job and the time, never replacing a file that is there.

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
    QString documentName;
    int copies = 1;
    const PageSet* pages = nullptr;
    int firstPage = 0;
    int lastPage = -1;  // -1: to the end
};

// Where the installed printers come from and where jobs for them go.
class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    virtual QList<PrinterInfo> systemPrinters() const = 0;
    // Device name of the system's default printer; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    // Whether the system's print service answers; a provider without one always does.
    virtual bool serviceRunning() const { return true; }
    // Prints the job and returns once the printer's service accepted it; raises a numbered
    // error when it did not (err::JobCancelled when the job was cancelled).
    virtual void submit(const PrintJob& job) = 0;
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
// The system's default printer, or the PDF printer when the system names none.
PrinterInfo defaultPrinter();

// The program's current printer: the default printer until another one is chosen.
PrinterInfo currentPrinter();
void setCurrentPrinter(const PrinterInfo& printer);

// The folder of the PDF printer's files: "PDF Receipts" in the machine folder.
QString pdfOutputFolder();

// Sends a job to a printer: the PDF printer writes a new file (its path is returned), any other
// goes to the provider (an empty path is returned).
QString printJob(const PrintJob& job);

}  // namespace vq::report
