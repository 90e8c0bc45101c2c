/*
 * Keeps the printer list, the run's current printer and the route each job takes. Printer
 * questions go to an installed PrinterProvider or, when none is installed, to one CupsPrinters
 * built on first use, and the PDF printer is always appended after the provider's list. A job for
 * the PDF printer is drawn here into a new file, and any other job is handed to the provider's
 * submit. The current printer is cached until setCurrentPrinter or a new provider replaces it.
 */
#include "platform/report/Printers.h"

#include "platform/report/CupsPrinters.h"
#include "platform/report/Layout.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportErrors.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>

namespace vq::report {

namespace {

PrinterProvider* installedProvider = nullptr;
// Empty until currentPrinter first asks for the default; setPrinterProvider empties it again so
// that the next provider's default is used.
std::optional<PrinterInfo> current;

CupsPrinters& cups()
{
    static CupsPrinters printers;
    return printers;
}

VbError outputError(long number, const QString& description)
{
    return VbError(number, description, QStringLiteral("Report engine"));
}

// A job name as a file name: characters that are not allowed or not wise in file names become
// "_".
QString fileBaseName(const QString& documentName)
{
    // Trimmed, then each forbidden or control character becomes "_": "Receipt 12/3" gives "Receipt
    // 12_3". An empty name gives "Receipt", and a longer name keeps its first 100 characters.
    QString base = documentName.trimmed();
    for (QChar& c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = u'_';
    return base.isEmpty() ? QStringLiteral("Receipt") : base.left(100);
}

QString writePdf(const PrintJob& job)
{
    const QString folder = pdfOutputFolder();
    if (!ensurePrivateFolder(folder))
        throw outputError(err::OutputFailed, QStringLiteral("The folder \"%1\" cannot be created.").arg(folder));
    // The report name goes in front only when it adds something: report "A" with job "A" names the
    // file "A", and report "A" with job "B" names it "A B".
    const QString named = job.reportName.isEmpty() || job.reportName == job.documentName
                              ? job.documentName
                              : job.reportName + u' ' + job.documentName;
    const QString stem = fileBaseName(named) + u' ' + clock::now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QFile file;
    // The first try is "stem.pdf", then "stem (2).pdf", "stem (3).pdf" and so on.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral(" (%1).pdf").arg(n);
        file.setFileName(QDir(folder).filePath(name));
        // NewOnly: an existing file is never replaced, the next number is tried instead.
        if (openPrivateFile(file, QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        // An open that failed for a file that does not exist is a real error rather than a name
        // already taken, and the tries stop at 10000.
        if (!file.exists() || n >= 10000)
            throw outputError(err::OutputFailed, QStringLiteral("The PDF file \"%1\" cannot be written: %2.")
                                                     .arg(file.fileName(), file.errorString()));
    }
    bool ok = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(job.documentName);
        writer.setCreator(QStringLiteral("Vequant"));
        PagedOutput output(writer);
        // Copies below 1 still write one copy, and each copy repeats the whole page range.
        for (int copy = 0; copy < std::max(1, job.copies); ++copy)
            output.addPages(*job.pages, job.firstPage, job.lastPage);
        // A PDF with no page drawn counts as failed, just like a failed finish.
        ok = output.finish() && output.pagesDrawn() > 0;
    }
    file.close();
    if (!ok) {
        // The unfinished file is removed so that no empty or partial PDF is left in the folder.
        file.remove();
        throw outputError(err::OutputFailed, QStringLiteral("The PDF file \"%1\" could not be written.").arg(file.fileName()));
    }
    return file.fileName();
}

}  // namespace

void setPrinterProvider(PrinterProvider* provider)
{
    installedProvider = provider;
    current.reset();
}

PrinterProvider& printerProvider()
{
    return installedProvider ? *installedProvider : cups();
}

PrinterInfo pdfPrinter()
{
    return PrinterInfo{QStringLiteral("Print to PDF"), QStringLiteral("Vequant PDF"), QStringLiteral("PDF:"), true};
}

QList<PrinterInfo> installedPrinters()
{
    QList<PrinterInfo> list = printerProvider().systemPrinters();
    list << pdfPrinter();
    return list;
}

std::optional<PrinterInfo> findPrinter(const QString& deviceName)
{
    for (const PrinterInfo& p : installedPrinters())
        if (p.deviceName.compare(deviceName.trimmed(), Qt::CaseInsensitive) == 0) return p;
    return std::nullopt;
}

PrinterInfo defaultPrinter(QString* standIn)
{
    const QString name = printerProvider().defaultPrinterName();
    // Read right after the default name was asked for, so it tells how the service answered that
    // question.
    const QString trouble = printServiceTrouble();
    if (!name.isEmpty())
        if (auto p = findPrinter(name)) return *p;
    // The reasons are tried in order: service trouble first, then no default at all, then a
    // default that the list does not hold.
    if (standIn)
        *standIn = !trouble.isEmpty() ? trouble
                   : name.isEmpty()   ? QStringLiteral("the print service (CUPS) has no default printer")
                                      : QStringLiteral("the default printer \"%1\" is not listed by the print service (CUPS)").arg(name);
    return pdfPrinter();
}

PrinterInfo currentPrinter()
{
    if (!current) current = defaultPrinter();
    return *current;
}

void setCurrentPrinter(const PrinterInfo& printer)
{
    current = printer;
}

QString pdfOutputFolder()
{
    return machinePath(QStringLiteral("PDF Receipts"));
}

JobDelivered printJob(const PrintJob& job)
{
    if (!job.pages || job.pages->pages.empty())
        throw outputError(err::OutputFailed, QStringLiteral("The report has no page to print."));
    JobDelivered delivered;
    if (job.printer.isPdf)
        delivered.file = writePdf(job);
    else
        delivered.queued = printerProvider().submit(job);
    return delivered;
}

std::vector<JobFate> followJobs(const std::vector<QueuedJob>& jobs)
{
    if (jobs.empty()) return {};
    return printerProvider().followJobs(jobs);
}

QString printServiceTrouble()
{
    switch (printerProvider().lastAnswer()) {
    case ServiceState::Answering: return {};
    case ServiceState::NotRunning: return QStringLiteral("the print service (CUPS) is not running");
    case ServiceState::NotAnswering: return QStringLiteral("the print service (CUPS) does not answer");
    }
    return {};
}

}  // namespace vq::report
