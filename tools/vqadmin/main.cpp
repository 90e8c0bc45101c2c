// vqadmin: administers the emulated ERP site in the machine folder (or the folder given with
// --site): creates the site, companies and users, sets a company's AR version, and loads the
// deterministic demo content, with bulk options for measurements (a long bulk load counts what it
// added as it goes). Every refusal says what is wrong, with the file it concerns, and ends with a
// non-zero exit code.

#include "Arguments.h"
#include "PrepareDemo.h"
#include "SiteChecks.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace vq::xapi;
using namespace vq::admin;

namespace {

// Returns the site's record for the company with this ID, or throws a runtime_error naming the ID
// and the site folder. Callers pass the ID already upper-cased.
site::CompanyRecord requireCompany(const site::Site& s, const QString& id)
{
    auto c = s.company(id);
    if (!c) throw std::runtime_error(("no company " + id + " in the ERP site in " + s.folder()).toStdString());
    return *c;
}

// Handles add-company. All options are read before the positional count is checked, and the site
// is checked only after every argument has been validated, so argument mistakes are reported
// before site problems.
int addCompany(site::Site& s, QStringList args)
{
    CompanyInfo info;
    // Presence of --currency is checked apart from its value, so a currency that was given always
    // goes through currencyCode, while an absent one falls back to CAD.
    const bool currencyGiven = args.contains("--currency");
    const QString currency = option(args, "--currency");
    QString version = option(args, "--ar-version");
    const QString periods = option(args, "--periods");
    info.multicurrency = flag(args, "--multicurrency");
    const bool payroll = flag(args, "--payroll");
    expectArguments(args, 2, "add-company", "an ID and a name");
    info.id = args[0].toUpper();
    info.name = companyName(args[1]);
    info.functionalCurrency = currencyGiven ? currencyCode(currency) : QStringLiteral("CAD");
    info.rateType = "SP";
    // With no --periods the company gets 12 fiscal periods; a given value must pass number().
    info.fiscalPeriods = periods.isEmpty() ? 12 : number(periods, "--periods");
    // An empty version means 55A; any given version is validated by arVersion.
    version = version.isEmpty() ? QStringLiteral("55A") : arVersion(version);
    requireUsableSite(s);
    // Each company gets these six applications, all at the one version; --payroll appends CP as a
    // seventh. For example, --payroll with no --ar-version gives seven entries, all at 55A.
    std::vector<Application> apps = {{"CS", version}, {"GL", version}, {"BK", version},
                                     {"TX", version}, {"AR", version}, {"IC", version}};
    if (payroll) apps.push_back({"CP", version});
    s.addCompany(info, apps);
    return 0;
}

// How far a long bulk load is (one of kLongLoad records or more), on standard output: on a
// terminal one count written over itself as it grows, elsewhere a line for every kLongLoad
// records and for the last.
constexpr int kLongLoad = 10000;
// Builds the progress callback, which does nothing when the total is under kLongLoad. For a total
// of 25000 sent to a file or pipe it prints at 10000, 20000 and 25000. On a terminal each call
// rewrites the line after '\r', and only the final count ends with a newline.
demo::LoadProgress countOnOutput(const QString& what)
{
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return [what, terminal](int done, int total) {
        if (total < kLongLoad) return;
        const std::string line = QString("%1 of %2 %3").arg(done).arg(total).arg(what).toStdString();
        if (terminal) std::cout << '\r' << line << (done == total ? "\n" : "") << std::flush;
        else if (done % kLongLoad == 0 || done == total) std::cout << line << std::endl;
    };
}

int loadDemo(site::Site& s, QStringList args, const QDate& today)
{
    const QString customers = option(args, "--customers");
    QStringList docs;
    // --documents-for takes the next two words as customer and count. The flag and both words are
    // removed so that only the company remains for expectArguments.
    if (int i = int(args.indexOf("--documents-for")); i >= 0) {
        // Refuses when fewer than two words follow the flag: with args ACME --documents-for C1, i
        // is 1 and size is 3, and 3 >= 3.
        if (i + 2 >= args.size()) usage("--documents-for needs a customer and a number");
        docs = args.mid(i + 1, 2);
        args.remove(i, 3);
    }
    expectArguments(args, 1, "load-demo", "a company");
    requireUsableSite(s);
    const auto company = requireCompany(s, args[0].toUpper());
    const QString path = s.databasePath(company);
    requireWritableDatabase(path);
    // The full demo content is loaded only when neither bulk option is given, and only into a
    // company whose database holds no data. The bulk options skip that check and add to existing
    // data. When both are given, customers are added before documents.
    if (customers.isEmpty() && docs.isEmpty()) {
        if (demo::holdsData(path))
            throw std::runtime_error(QString("company %1 already holds data (%2), and the demo content is loaded only "
                                             "into a company with none; nothing was changed. --customers N or "
                                             "--documents-for CUSTOMER N add to a company that holds data.")
                                         .arg(company.info.id, path)
                                         .toStdString());
        demo::loadCompanyData(path, company.info, today);
    }
    if (!customers.isEmpty())
        demo::addCustomers(path, number(customers, "--customers"), today, countOnOutput("customers added"));
    if (!docs.isEmpty()) {
        // The customer ID is upper-cased, like company IDs.
        const QString customer = docs[0].toUpper();
        demo::addDocuments(path, customer, number(docs[1], "--documents-for"), today,
                           countOnOutput("documents added for customer " + customer));
    }
    return 0;
}

int list(const site::Site& s)
{
    requireUsableSite(s);
    for (const auto& c : s.companies()) {
        QString apps;
        // Each application adds " ID VERSION", so after trimming a company prints as, for example,
        // "(CS 55A GL 55A ...)".
        for (const auto& a : c.applications) apps += QString(" %1 %2").arg(a.programId, a.version);
        std::cout << c.info.id.toStdString() << "  " << c.info.name.toStdString() << "  (" << apps.trimmed().toStdString()
                  << ")\n";
    }
    // Users are printed after all companies, one "user" line each.
    for (const QString& u : s.users()) std::cout << "user " << u.toStdString() << "\n";
    return 0;
}

int run(QStringList args)
{
    const QString folder = option(args, "--site");
    site::Site s(folder.isEmpty() ? site::Site::defaultFolder() : folder);
    if (args.isEmpty()) usage("no command");
    const QString command = args.takeFirst();
    // The date is read once and passed to prepare-demo and load-demo, so a single run uses one
    // date throughout.
    const QDate today = vq::clock::today();

    if (command == "prepare-demo") {
        expectArguments(args, 0, command);
        return prepareDemo(s, today);
    }
    if (command == "create-site") {
        expectArguments(args, 0, command);
        s.create();
        return 0;
    }
    if (command == "add-company") return addCompany(s, args);
    if (command == "add-user") {
        const QString name = userName(option(args, "--name"));
        expectArguments(args, 1, command, "a user ID");
        const QString id = userId(args[0]);
        requireUsableSite(s);
        // The password is read as the first line of standard input, not from the arguments. A line
        // that is empty or only whitespace is refused.
        QTextStream in(stdin);
        const QString password = in.readLine();
        if (password.trimmed().isEmpty()) usage("the password (read from standard input) is empty");
        s.addUser(id, name, password, site::HashCost::Interactive);
        return 0;
    }
    if (command == "set-ar-version") {
        expectArguments(args, 2, command, "a company and a version");
        // The version is validated, and then the company's existence is confirmed, before the AR
        // version is changed.
        const QString version = arVersion(args[1]);
        requireUsableSite(s);
        requireCompany(s, args[0].toUpper());
        s.setApplicationVersion(args[0].toUpper(), "AR", version);
        return 0;
    }
    if (command == "load-demo") return loadDemo(s, args, today);
    if (command == "list") {
        expectArguments(args, 0, command);
        return list(s);
    }
    usage("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv)
{
    const QStringList args = commandArguments(argc, argv);
    QCoreApplication app(argc, argv);
    // A VbError is reported by its description and any other std::exception by what(). Both paths
    // end with exit code 1.
    try {
        return run(args);
    } catch (const vq::VbError& e) {
        std::cerr << "vqadmin: " << e.description().toStdString() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vqadmin: " << e.what() << "\n";
    }
    return 1;
}
