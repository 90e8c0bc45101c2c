#include "platform/report/CupsPrinters.h"

#include "platform/report/Layout.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportErrors.h"
#include "platform/runtime/VbError.h"

#include <QBuffer>
#include <QPdfWriter>
#include <cups/cups.h>
#include <memory>

namespace vq::report {

namespace {

const QString kSource = QStringLiteral("Report engine");

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection to the scheduler; empty when it does not answer within a few seconds.
Connection connectToScheduler()
{
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
}

class Destinations {
public:
    Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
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

}  // namespace

QList<PrinterInfo> CupsPrinters::systemPrinters() const
{
    QList<PrinterInfo> out;
    for (const cups_dest_t& dest : Destinations()) {
        if (dest.instance) continue;  // an lpoptions instance is its queue with other options
        const QString name = QString::fromUtf8(dest.name);
        const QString model =
            QString::fromUtf8(cupsGetOption("printer-make-and-model", dest.num_options, dest.options)).trimmed();
        out << PrinterInfo{name, model.isEmpty() ? QStringLiteral("CUPS") : model, QStringLiteral("CUPS:") + name};
    }
    return out;
}

QString CupsPrinters::defaultPrinterName() const
{
    for (const cups_dest_t& dest : Destinations())
        if (dest.is_default) return QString::fromUtf8(dest.name);
    return {};
}

bool CupsPrinters::serviceRunning() const
{
    return connectToScheduler() != nullptr;
}

void CupsPrinters::submit(const PrintJob& job)
{
    const QString printer = job.printer.deviceName;
    const QByteArray queue = printer.toUtf8();
    const QByteArray title = job.documentName.toUtf8();
    const QByteArray pdf = renderPdf(job);

    Connection http = connectToScheduler();
    if (!http) throw serviceDown(printer);
    cups_dest_t* dest = cupsGetNamedDest(http.get(), queue.constData(), nullptr);
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) throw serviceDown(printer);
        throw VbError(err::PrinterNotInstalled,
                      QStringLiteral("The printer \"%1\" is not installed in the print service.").arg(printer), kSource);
    }
    cupsFreeDests(1, dest);

    cups_option_t* options = nullptr;
    int optionCount = cupsAddOption("copies", QByteArray::number(std::max(1, job.copies)).constData(), 0, &options);
    const int id = cupsCreateJob(http.get(), queue.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (id <= 0) throw notAccepted(printer, lastCupsError());

    const bool started = cupsStartDocument(http.get(), queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1) ==
                         HTTP_STATUS_CONTINUE;
    bool sent = started &&
                cupsWriteRequestData(http.get(), pdf.constData(), std::size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
    if (started) sent = cupsFinishDocument(http.get(), queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE && sent;
    if (!sent) {
        const QString reason = lastCupsError();
        cupsCancelJob2(http.get(), queue.constData(), id, 0);
        throw notAccepted(printer, reason);
    }
    lastJobId_ = id;
}

}  // namespace vq::report
