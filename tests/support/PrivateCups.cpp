/*
 * Runs a private cupsd as a child process: the constructor picks a free loopback port, writes
 * configuration, back ends, filter and queues into a temporary folder, points CUPS_SERVER and
 * libcups at it and starts the scheduler; the destructor stops it and restores the variable.
 * Queries and administrative requests go through CUPS_HTTP_DEFAULT, and jobs are observed through
 * files under out/ and the error log, several queries polling for up to 15 seconds.
 */
#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vq::test {

namespace {

const char* const kScheduler = "/usr/sbin/cupsd";

// A TCP port of 127.0.0.1 that nothing listens on now.
int freePort()
{
    // Binding port 0 lets the kernel choose a free port, read back with getsockname; the socket is
    // closed, so the port is free only at that moment, and 0 comes back on any failure.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

// Permissions are applied after the text is written and the file closed.
void writeFile(const QString& path, const QString& text, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(permissions);
}

// The back end: writes the job (the file in argument 6, else standard input) to the folder that
// the device address names. Mode 0700, so that a scheduler run by root runs it as root too.
const char* const kBackEnd = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct vqfile "Unknown" "Vequant test file"'; exit 0; fi
out="${DEVICE_URI#vqfile:}/job-$1"
printf '%s' "$5" >"$out.options"
if [ $# -ge 6 ]; then cat "$6" >"$out.pdf"; else cat >"$out.pdf"; fi
printf '%s' "$3" >"$out.title"
)";

// A back end whose device fails: it says why, as back ends do, and ends with "failed", after
// which the scheduler stops the queue (its error policy) and keeps the job.
const char* const kFailingBackEnd = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct vqfail "Unknown" "Vequant test failing device"'; exit 0; fi
echo "ERROR: The printer does not respond: cable unplugged" >&2
exit 1
)";

// A filter that passes the job on as it is, and the driver description of a printer that runs it:
// the device of such a queue is opened by the scheduler itself, for the filter's output.
const char* const kPassFilter = R"(#!/bin/sh
if [ $# -ge 6 ]; then cat "$6"; else cat; fi
)";
// Its cupsFilter2 line routes application/pdf through vqpass to raw output; the page entries give
// the queue a single Letter size.
const char* const kFilteredPrinter = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VQPASS.PPD"
*Manufacturer: "Vequant Test"
*Product: "(Pass)"
*ModelName: "Vequant Test Pass"
*ShortNickName: "Vequant Test Pass"
*NickName: "Vequant Test Pass"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-raw 0 vqpass"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
)PPD";

// CUPS's own back end for network printers (cups-daemon), for a printer nobody answers.
const char* const kNetworkBackEnd = "/usr/lib/cups/backend/ipp";

}  // namespace

PrivateCups::PrivateCups(const std::vector<Queue>& queues) : queueCount_(int(queues.size()))
{
    // Both whether CUPS_SERVER was set and its value are kept, so the destructor can tell an unset
    // variable from an empty one.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    savedServer_ = qgetenv("CUPS_SERVER");
    // The port must be known first: the Listen line and address() are built from it.
    port_ = freePort();
    writeConfiguration(queues);
    const QByteArray server = address().toUtf8();
    // The variable serves programs the test starts, cupsSetServer serves libcups here; both
    // precede start(), whose destination check uses the default server.
    qputenv("CUPS_SERVER", server);
    cupsSetServer(server.constData());
    start();
}

void PrivateCups::start()
{
    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as the QProcess child that stop(), freeze() and thaw()
    // signal; -c and -s name the files writeConfiguration() wrote.
    scheduler_.start(QString::fromLatin1(kScheduler),
                     {QStringLiteral("-f"), QStringLiteral("-c"), base_.filePath(QStringLiteral("cupsd.conf")),
                      QStringLiteral("-s"), base_.filePath(QStringLiteral("cups-files.conf"))});
    if (!scheduler_.waitForStarted(5000)) {
        ADD_FAILURE() << kScheduler << " did not start: " << scheduler_.errorString().toStdString();
        return;
    }
    // One 15-second budget covers both waits: for a TCP connection (or the process ending), then
    // for at least queueCount_ destinations; with two queues it returns once two are listed.
    QDeadlineTimer deadline(15000);
    while (!answers() && !deadline.hasExpired() && scheduler_.state() == QProcess::Running) QThread::msleep(20);
    // Every queue is listed before the test goes on.
    while (!deadline.hasExpired()) {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        cupsFreeDests(count, dests);
        if (count >= queueCount_) return;
        QThread::msleep(20);
    }
    // ADD_FAILURE records the failure without ending the test; the merged scheduler output and the
    // error log show why.
    ADD_FAILURE() << "the private CUPS scheduler does not answer on " << address().toStdString() << "\n"
                  << scheduler_.readAll().constData() << log().toStdString();
}

// base_ and port_ stay, so the scheduler returns on the same address with the state it wrote.
void PrivateCups::restart()
{
    stop();
    start();
}

PrivateCups::~PrivateCups()
{
    // The scheduler stops before the variable changes back; cupsSetServer(nullptr) restores
    // libcups's default lookup.
    stop();
    if (hadServer_)
        qputenv("CUPS_SERVER", savedServer_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QString PrivateCups::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

void PrivateCups::writeConfiguration(const std::vector<Queue>& queues)
{
    const QDir dir(base_.path());
    // Every folder the configuration names is made first; bin/ becomes ServerBin, so back ends,
    // filters and the daemon helper are looked up under it.
    for (const char* sub : {"bin/backend", "bin/daemon", "bin/filter", "spool/temp", "log", "cache", "state", "out", "ppd"})
        ASSERT_TRUE(dir.mkpath(QLatin1String(sub)));
    // The scheduler starts its back ends through the helper CUPS installs.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"), dir.filePath(QStringLiteral("bin/daemon/cups-exec"))));
    writeFile(dir.filePath(QStringLiteral("bin/backend/vqfile")), QString::fromLatin1(kBackEnd),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(dir.filePath(QStringLiteral("bin/backend/vqfail")), QString::fromLatin1(kFailingBackEnd),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(dir.filePath(QStringLiteral("bin/filter/vqpass")), QString::fromLatin1(kPassFilter),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The system ipp back end is linked in for UnansweringPrinter queues, since ServerBin points
    // here rather than at the system's folder.
    ASSERT_TRUE(QFile::link(QString::fromLatin1(kNetworkBackEnd), dir.filePath(QStringLiteral("bin/backend/ipp"))));

    // The open Location and Policy blocks let the unauthenticated administrative requests below
    // succeed; PreserveJobHistory keeps finished jobs for jobs() and fillHistory(); stop-printer
    // is what stops a FailingDevice queue.
    writeFile(dir.filePath(QStringLiteral("cupsd.conf")),
              QStringLiteral("Listen %1\n"
                             "Browsing Off\n"
                             "WebInterface No\n"
                             "LogLevel info\n"
                             "PreserveJobHistory Yes\n"
                             "ErrorPolicy stop-printer\n"
                             "DefaultAuthType None\n"
                             "<Location />\nOrder Allow,Deny\nAllow all\n</Location>\n"
                             "<Policy default>\n<Limit All>\nOrder Allow,Deny\nAllow all\n</Limit>\n</Policy>\n")
                  .arg(address()),
              QFile::ReadOwner | QFile::WriteOwner);
    QString files;
    // Each line pairs a directive with a path inside the temporary folder, so the scheduler writes
    // nothing elsewhere.
    const auto path = [&](const char* name, const char* sub) {
        files += QStringLiteral("%1 %2\n").arg(QLatin1String(name), dir.filePath(QLatin1String(sub)));
    };
    path("ServerRoot", ".");
    path("ServerBin", "bin");
    path("StateDir", "state");
    path("CacheDir", "cache");
    path("RequestRoot", "spool");
    path("TempDir", "spool/temp");
    path("AccessLog", "log/access_log");
    path("ErrorLog", "log/error_log");
    path("PageLog", "log/page_log");
    path("Printcap", "printcap");
    // FileDevice Yes allows file: device addresses, used by UnopenableDevice queues and by
    // fillHistory's file:/dev/null.
    files += QStringLiteral("FileDevice Yes\n");
    writeFile(dir.filePath(QStringLiteral("cups-files.conf")), files, QFile::ReadOwner | QFile::WriteOwner);

    QString printers;
    for (const Queue& q : queues) {
        const QString tag = q.isDefault ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
        QString device;
        switch (q.device) {
        case FileBackEnd: device = QStringLiteral("vqfile:") + dir.filePath(QStringLiteral("out")); break;
        // Each unanswering queue gets its own free port, chosen now, so the ipp back end finds
        // nothing listening there.
        case UnansweringPrinter: device = QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(freePort()); break;
        case FailingDevice: device = QStringLiteral("vqfail:/"); break;
        case UnopenableDevice: device = QStringLiteral("file:/dev/vq-no-such-printer"); break;  // never made: opened without O_CREAT
        }
        // For a queue Front on the file back end this writes a Printer Front block with DeviceURI
        // vqfile:<folder>/out, State Idle, Accepting Yes, Shared No.
        printers += QStringLiteral("<%1 %2>\nDeviceURI %3\nState Idle\nAccepting %4\nShared No\n</%1>\n")
                        .arg(tag, q.name, device, q.acceptance == Accepting ? QStringLiteral("Yes") : QStringLiteral("No"));
        // A device file is opened by the scheduler only for a filter's output.
        const QString ppd = q.device == UnopenableDevice && q.ppd.isEmpty() ? QString::fromLatin1(kFilteredPrinter) : q.ppd;
        // A PPD goes to ppd/<name>.ppd, where the scheduler looks for a queue's driver; a queue
        // without one stays raw.
        if (!ppd.isEmpty())
            writeFile(dir.filePath(QStringLiteral("ppd/%1.ppd").arg(q.name)), ppd, QFile::ReadOwner | QFile::WriteOwner);
    }
    writeFile(dir.filePath(QStringLiteral("printers.conf")), printers, QFile::ReadOwner | QFile::WriteOwner);
}

bool PrivateCups::answers() const
{
    // One connection attempt with a 500 ms timeout; no request is sent, only whether the port
    // accepts matters.
    http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1, 500, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

std::vector<PrivateCups::Job> PrivateCups::jobs() const
{
    std::vector<Job> out;
    // Each pass rebuilds the list and repeats every 50 ms while any job is below canceled
    // (pending, held, processing, stopped), for at most 15 s; jobs kept on a stopped queue make
    // the call last the full 15 s.
    QDeadlineTimer deadline(15000);
    for (;;) {
        cups_job_t* list = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        out.clear();
        bool pending = false;
        for (int i = 0; i < count; ++i) {
            pending = pending || list[i].state < IPP_JSTATE_CANCELED;
            out.push_back({list[i].id, QString::fromUtf8(list[i].dest), QString::fromUtf8(list[i].title),
                           list[i].state == IPP_JSTATE_COMPLETED});
        }
        cupsFreeJobs(count, list);
        if (!pending || deadline.hasExpired()) break;
        QThread::msleep(50);
    }
    // Sorted by id, the scheduler's numbering order, so the list runs oldest first.
    std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return out;
}

namespace {

// Asks the scheduler as an administrator would; a refusal fails the test.
void administer(ipp_t* request, const PrivateCups& cups)
{
    // cupsDoRequest takes ownership of the request; only the answer is deleted. Statuses below the
    // redirection range are the IPP successes; any other fails the test.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    ASSERT_LT(cupsLastError(), IPP_STATUS_REDIRECTION_OTHER_SITE) << cupsLastErrorString() << "\n" << cups.log().toStdString();
}

QByteArray queueUri(const QString& name)
{
    char uri[HTTP_MAX_URI];
    // Port 0 leaves the port out; the request still reaches the private server through
    // CUPS_HTTP_DEFAULT, the address only naming the queue, its name escaped.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    return QByteArray(uri);
}

void setDevice(const PrivateCups& cups, const QString& queue, const QByteArray& device)
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.constData());
    administer(request, cups);
}

}  // namespace

void PrivateCups::purgeJobs(const QString& queue)
{
    ipp_t* request = ippNewRequest(IPP_OP_PURGE_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    administer(request, *this);
}

void PrivateCups::fillHistory(const QString& queue, int count)
{
    // The history is printed to nowhere (the scheduler writes it to /dev/null itself, at once),
    // then the queue gets its device back.
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).constData());
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    const QByteArray device = ippGetString(ippFindAttribute(answer, "device-uri", IPP_TAG_URI), 0, nullptr);
    ippDelete(answer);
    ASSERT_FALSE(device.isEmpty()) << cupsLastErrorString();
    setDevice(*this, queue, "file:/dev/null");

    const QByteArray name = queue.toUtf8();
    const QByteArray page = "%!PS\nshowpage\n";
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        const QByteArray title = QByteArray("history ") + QByteArray::number(i + 1);
        // Each job is created, given one raw document and finished; raw format keeps filters out,
        // so the tiny PostScript page reaches /dev/null unchanged.
        const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
        ASSERT_GT(id, 0) << cupsLastErrorString();
        ASSERT_EQ(cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, title.constData(), CUPS_FORMAT_RAW, 1),
                  HTTP_STATUS_CONTINUE);
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, page.constData(), std::size_t(page.size()));
        // cupsFinishDocument answers an IPP status; those up to OK_EVENTS_COMPLETE are successes.
        ASSERT_LE(cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()), IPP_STATUS_OK_EVENTS_COMPLETE) << cupsLastErrorString();
        ids.push_back(id);
    }
    // jobs() waits until nothing is pending; then each new id must be listed as completed, so
    // count 3 needs three completed jobs among the ids just made.
    const std::vector<Job> listed = jobs();
    const auto done = std::count_if(listed.begin(), listed.end(), [&](const Job& j) {
        return j.completed && std::find(ids.begin(), ids.end(), j.id) != ids.end();
    });
    ASSERT_EQ(done, count) << log().toStdString();
    setDevice(*this, queue, device);
}

QStringList PrivateCups::completedTitles() const
{
    // The scheduler's log says which jobs it completed; the back end wrote each job's title.
    QStringList titles;
    const QDir out(QDir(base_.path()).filePath(QStringLiteral("out")));
    // Ids come from the log's completion lines, sorted for oldest first and made unique so each
    // job yields one title; a job with no title file, as on /dev/null, adds nothing.
    static const QRegularExpression completed(QStringLiteral("\\[Job (\\d+)\\] Job completed\\."));
    auto matches = completed.globalMatch(log());
    std::vector<int> ids;
    while (matches.hasNext()) ids.push_back(matches.next().captured(1).toInt());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const int id : ids) {
        QFile file(out.filePath(QStringLiteral("job-%1.title").arg(id)));
        if (file.open(QIODevice::ReadOnly)) titles << QString::fromUtf8(file.readAll());
    }
    return titles;
}

QByteArray PrivateCups::output(int jobId) const
{
    QFile file(QDir(base_.path()).filePath(QStringLiteral("out/job-%1.pdf").arg(jobId)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PrivateCups::pageCount(int jobId) const
{
    const QString path = QDir(base_.path()).filePath(QStringLiteral("out/job-%1.pdf").arg(jobId));
    // pdfinfo gets at most 10 s; its Pages line gives the count, and a missing file, failed run or
    // unmatched output gives 0.
    if (!QFile::exists(path)) return 0;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(10000);
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString PrivateCups::options(int jobId) const
{
    // jobs() is called only for its wait, so the back end has written the options file before it
    // is read.
    jobs();
    QFile file(QDir(base_.path()).filePath(QStringLiteral("out/job-%1.options").arg(jobId)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Pause-Printer, the request cupsdisable sends; the URI is built as queueUri() builds it.
void PrivateCups::stopQueue(const QString& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_PAUSE_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    ASSERT_LT(cupsLastError(), IPP_STATUS_REDIRECTION_OTHER_SITE) << cupsLastErrorString() << "\n" << log().toStdString();
}

// CUPS-Delete-Printer; the removed queue's completion lines stay in the log, which
// completedTitles() reads.
void PrivateCups::removeQueue(const QString& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    ASSERT_LT(cupsLastError(), IPP_STATUS_REDIRECTION_OTHER_SITE) << cupsLastErrorString() << "\n" << log().toStdString();
}

QString PrivateCups::printerMessage(const QString& name) const
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    // Polls every 100 ms for a non-blank printer-state-message, at most 15 s; on timeout the empty
    // message is returned.
    QDeadlineTimer deadline(15000);
    for (;;) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        ipp_attribute_t* attribute = ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT);
        const QString message = attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)).trimmed() : QString();
        ippDelete(answer);
        if (!message.isEmpty() || deadline.hasExpired()) return message;
        QThread::msleep(100);
    }
}

void PrivateCups::freeze()
{
    // frozen_ keeps SIGSTOP from being sent twice or to a scheduler that is not running, and lets
    // thaw() signal only after a freeze.
    if (scheduler_.state() != QProcess::Running || frozen_) return;
    ::kill(pid_t(scheduler_.processId()), SIGSTOP);
    frozen_ = true;
}

void PrivateCups::thaw()
{
    if (!frozen_) return;
    ::kill(pid_t(scheduler_.processId()), SIGCONT);
    frozen_ = false;
}

void PrivateCups::stop()
{
    // A stopped process cannot act on SIGTERM, so it is thawed first; terminate() gets 10 s, then
    // kill() 5 s more.
    thaw();
    if (scheduler_.state() == QProcess::NotRunning) return;
    scheduler_.terminate();
    if (!scheduler_.waitForFinished(10000)) {
        scheduler_.kill();
        scheduler_.waitForFinished(5000);
    }
}

QString PrivateCups::log() const
{
    // Read afresh on each call from the ErrorLog path of cups-files.conf; empty while the file
    // does not exist.
    QFile file(QDir(base_.path()).filePath(QStringLiteral("log/error_log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace vq::test
