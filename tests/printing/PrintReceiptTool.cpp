// vq_print_receipt: prints one saved receipt entry of an ERP company into a PDF file, through
// the program's own print procedures, from outside the entry windows.
//
//   echo PASSWORD | vq_print_receipt --company SAMLTD --batch 3 --entry 1 --style 3P --pdf r.pdf
//
// It signs on as the login does (the password is read from standard input), sets the globals the
// entry window sets (user, AR version, payment codes, receipt style), and calls the procedure of
// the entry's transaction type. Whatever printer the settings choose, the job is written to the
// given file. Boxes the print shows are written to standard error; any box, or no file, fails.
// The receipt is written to a private file of its own beside FILE first, which replaces FILE
// only once it is whole; a FILE that is read-only, or whose name the file system cannot take, is
// refused and left as it is. Every failure says why.

#include "commandline/CommandLine.h"
#include "core/Globals.h"
#include "core/lookups/CompanyLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/report/CupsPrinters.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Printers.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbError.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Session.h"
#include "printing/Printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unistd.h>

using namespace vq;

namespace {

const char* const kUsageText = R"(Usage: vq_print_receipt --company ID --batch N --entry N --style S --pdf FILE
                        [--user ID] [--slot N] [--skip-descriptions]

  --style S             0 to 5, or 2P, 3P, 4I, C1, C2, C3
  --slot N              the company's settings slot (default: the slot naming the company, else 1)
  --skip-descriptions   print a receipt or prepayment without the invoice descriptions

  --help                this text

The ERP password of the user (default ADMIN) is read from standard input. A wrong one counts
with the wrong passwords of every program of the machine folder: each is answered later than the
one before. The site is the one in the machine folder ($VEQUANT_HOME, else ~/.local/share/vequant).
)";

const commandline::Usage kUsage{QStringLiteral("vq_print_receipt"), QString::fromUtf8(kUsageText)};

[[noreturn]] void usage(const QString& problem)
{
    commandline::refuse(kUsage, problem);
}

QString option(QStringList& args, const QString& name, bool required = true)
{
    const int i = int(args.indexOf(name));
    if (i < 0) {
        if (required) usage(name + " is missing");
        return {};
    }
    if (i + 1 >= args.size()) usage(name + " needs a value");
    QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

int wholeNumber(const QString& text, const QString& what)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1) usage(what + " must be a whole number from 1");
    return n;
}

int styleNumber(const QString& text)
{
    static const QStringList names = {"2P", "3P", "4I", "C1", "C2", "C3"};
    const int byName = int(names.indexOf(text.toUpper()));
    if (byName >= 0) return byName;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0 || n > 5) usage("--style must be 0 to 5 or one of " + names.join(", "));
    return n;
}

// Message boxes go to standard error and are counted.
class ConsoleBoxes final : public ui::MessageBoxService {
public:
    ui::Answer show(const ui::MessageBoxRequest& request) override
    {
        ++shown;
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        std::cerr << request.title.toStdString() << ": " << text.toStdString() << "\n";
        return request.defaultAnswer();
    }
    int shown = 0;
};

// The machine's printers, but every job for one of them is written to the file instead. The
// PDF printer, the default here, writes its own file, which is moved there afterwards.
class JobToFile final : public report::PrinterProvider {
public:
    explicit JobToFile(QString path) : path_(std::move(path)) {}
    QList<report::PrinterInfo> systemPrinters() const override { return system_.systemPrinters(); }
    QString defaultPrinterName() const override { return report::pdfPrinter().deviceName; }
    report::QueuedJob submit(const report::PrintJob& job) override
    {
        QPdfWriter writer(path_);
        writer.setTitle(job.documentName);
        report::PagedOutput output(writer);
        output.addPages(*job.pages, job.firstPage, job.lastPage);
        if (!output.finish()) throw VbError(20540, QStringLiteral("The file %1 could not be written.").arg(path_));
        return report::QueuedJob{job.printer.deviceName, 1};
    }

private:
    report::CupsPrinters system_;
    QString path_;
};

// The settings slot whose company ID is `company`, else 1.
QString slotOf(const QString& company)
{
    for (int n = 1; n <= 10; ++n) {
        const QString id = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(n),
                                              QStringLiteral("DB%1").arg(n), QString());
        if (id.trimmed().compare(company, Qt::CaseInsensitive) == 0) return QString::number(n);
    }
    return QStringLiteral("1");
}

void loadPaymentCodes()
{
    auto codes = core::vqSession->openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
    codes->browse(QString(), true);
    while (codes->fetch())
        core::g_arrPaymentCodes.push_back({codes->get(QStringLiteral("PAYMCODE")).toString(),
                                           codes->get(QStringLiteral("TEXTDESC")).toString().trimmed(),
                                           std::int16_t(codes->get(QStringLiteral("PAYMTYPE")).toInt())});
}

// The entry's transaction type ("RMITTYPE"), 0 when there is no such entry.
int transactionType(int batch, int entry)
{
    auto entries = core::vqSession->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    entries->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = %2").arg(batch).arg(entry), true);
    return entries->fetch() ? int(entries->get(QStringLiteral("RMITTYPE")).toInt()) : 0;
}

int run(QStringList args)
{
    const QString company = option(args, "--company").trimmed().toUpper();
    const int batch = wholeNumber(option(args, "--batch"), "--batch");
    const int entry = wholeNumber(option(args, "--entry"), "--entry");
    const int style = styleNumber(option(args, "--style"));
    const QString pdf = option(args, "--pdf");
    QString user = option(args, "--user", false);
    QString slot = option(args, "--slot", false);
    const bool withDescriptions = args.removeAll("--skip-descriptions") == 0;
    if (!args.isEmpty()) usage("unknown argument " + args.first());
    if (user.isEmpty()) user = QStringLiteral("ADMIN");
    if (slot.isEmpty()) slot = slotOf(company);

    QTextStream in(stdin);
    const QString password = in.readLine();
    auto session = xapi::createSession();
    const QString account = signOnAccount(company, user);
    const QString refused = awaitPasswordTurn(account, [](std::chrono::milliseconds wait) {
        std::cerr << "vq_print_receipt: wrong passwords were typed on this machine lately: the password is "
                     "checked in "
                  << (wait.count() + 999) / 1000 << " s, at its turn\n";
    });
    if (!refused.isEmpty()) {
        std::cerr << "vq_print_receipt: " << refused.toStdString() << "\n";
        return 1;
    }
    try {
        session->open(user, password, company, clock::today());
    } catch (const VbError& e) {
        // A refused user or password is a wrong password of the machine, answered after its wait.
        if (e.description().trimmed() == QLatin1String("Invalid sign-on information."))
            noteWrongPassword(QStringLiteral("vq_print_receipt"), account);
        std::cerr << "vq_print_receipt: cannot sign on to " << company.toStdString() << " as " << user.toStdString()
                  << ": " << e.description().toStdString() << "\n";
        return 1;
    }
    notePasswordAccepted(account);
    core::vqSession = session;
    core::g_strUserID = user.toUpper();
    core::g_strARVersion = core::Version_AR();
    core::g_lngReceiptStyle = style;
    loadPaymentCodes();

    const int type = transactionType(batch, entry);
    if (type == 0) {
        std::cerr << "vq_print_receipt: " << company.toStdString() << " has no entry " << entry << " in batch " << batch
                  << "\n";
        return 1;
    }

    // The receipt is printed to a private file of its own beside FILE (a fresh name that no other
    // file has); FILE is replaced only once the receipt printed whole, and left as it was
    // otherwise.
    const QFileInfo target(pdf);
    if (target.exists() && (!target.isFile() || !target.isWritable() || !(target.permissions() & QFile::WriteOwner))) {
        std::cerr << "vq_print_receipt: " << pdf.toStdString() << " is read-only or not a file; it is left as it was\n";
        return 1;
    }
    // A name the file system cannot take is said as such (the part file's name is short).
    const long nameMax = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    const qsizetype nameBytes = QFile::encodeName(target.fileName()).size();
    if (nameMax > 0 && nameBytes > nameMax) {
        std::cerr << "vq_print_receipt: the file name " << target.fileName().toStdString() << " is too long: "
                  << nameBytes << " bytes, and " << target.absolutePath().toStdString() << " takes names of at most "
                  << nameMax << " bytes\n";
        return 1;
    }
    QTemporaryFile partFile(target.absoluteDir().filePath(QStringLiteral(".vq_print_receipt.XXXXXX.part")));
    partFile.setAutoRemove(false);
    if (!partFile.open()) {
        std::cerr << "vq_print_receipt: no file can be written beside " << pdf.toStdString() << ": "
                  << partFile.errorString().toStdString() << "\n";
        return 1;
    }
    const QString part = partFile.fileName();
    partFile.close();
    ConsoleBoxes boxes;
    ui::setMessageBoxService(&boxes);
    JobToFile printers(part);
    report::setPrinterProvider(&printers);
    switch (type) {
    case 1: printing::Print_Receipt(batch, entry, slot, false, withDescriptions); break;
    case 2: printing::Print_Prepayment(batch, entry, slot, false, withDescriptions); break;
    case 3: printing::Print_UnappliedCash(batch, entry, slot, false); break;
    case 5: printing::Print_Misc(batch, entry, slot, false); break;
    default:
        QFile::remove(part);
        std::cerr << "vq_print_receipt: entries of transaction type " << type << " have no receipt\n";
        return 1;
    }
    if (auto printed = printing::lastReport(); printed && !printed->lastOutputFile().isEmpty())
        std::rename(QFile::encodeName(printed->lastOutputFile()).constData(), QFile::encodeName(part).constData());
    session->close();
    if (boxes.shown > 0 || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        std::cerr << "vq_print_receipt: nothing was printed; " << pdf.toStdString() << " is left as it was\n";
        return 1;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(pdf).constData()) != 0) {
        std::cerr << "vq_print_receipt: the receipt could not be written to " << pdf.toStdString() << ": "
                  << std::strerror(errno) << "\n";
        QFile::remove(part);
        return 1;
    }
    std::cout << pdf.toStdString() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The arguments are the tool's own ("--style" would otherwise choose Qt's widget style).
    const QStringList args = commandline::arguments(kUsage, argc, argv);
    int qtArgc = 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(qtArgc, argv);
    try {
        return run(args);
    } catch (const VbError& e) {
        std::cerr << "vq_print_receipt: " << e.number() << ": " << e.description().toStdString() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vq_print_receipt: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "vq_print_receipt: an unknown error ended the print\n";
    }
    return 1;
}
