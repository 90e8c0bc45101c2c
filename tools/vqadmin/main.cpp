// vqadmin: administers the emulated ERP site in the machine folder (or the folder given with
// --site): creates the site, companies and users, sets a company's AR version, and loads the
// deterministic demo content, with bulk options for measurements.

#include "platform/runtime/Clock.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

using namespace vq::xapi;

namespace {

const char* const kUsage = R"(Usage: vqadmin [--site DIR] COMMAND ...

  prepare-demo                 create the demo site unless a site exists
  create-site                  create an empty site
  add-company ID NAME [--currency CUR] [--multicurrency] [--ar-version VER]
              [--periods 12|13] [--payroll]
                               add a company (ID: 1 to 6 capitals or digits)
  add-user ID [--name NAME]    add an ERP user; the password is read from standard input
  set-ar-version COMPANY VER   set the AR version text of a company ("53A", "54A", "55A" ...)
  load-demo COMPANY [--customers N] [--documents-for CUSTOMER N]
                               load the demo content into a company with no data yet, and/or
                               add N generated customers, or N open documents for a customer
  list                         list the companies and users

The site is the folder "site" in the machine folder ($VEQUANT_HOME, else
~/.local/share/vequant) unless --site names another folder.
)";

[[noreturn]] void usage(const QString& problem)
{
    std::cerr << "vqadmin: " << problem.toStdString() << "\n\n" << kUsage;
    std::exit(2);
}

QString option(QStringList& args, const QString& name)
{
    int i = int(args.indexOf(name));
    if (i < 0) return {};
    if (i + 1 >= args.size()) usage(name + " needs a value");
    QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

bool flag(QStringList& args, const QString& name)
{
    return args.removeAll(name) > 0;
}

int number(const QString& text, const QString& what)
{
    bool ok = false;
    int n = text.toInt(&ok);
    if (!ok || n < 0) usage(what + " must be a whole number");
    return n;
}

// An AR version as the ERP writes it: two digits and a capital letter ("53A", "55A").
QString arVersion(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{2}[A-Z]$"));
    const QString version = text.trimmed().toUpper();
    if (!form.match(version).hasMatch())
        usage("\"" + text + "\" is no AR version: two digits and a letter, as 53A, 54A or 55A");
    return version;
}

site::CompanyRecord requireCompany(const site::Site& s, const QString& id)
{
    auto c = s.company(id);
    if (!c) throw std::runtime_error(("no company " + id).toStdString());
    return *c;
}

int run(QStringList args)
{
    QString folder = option(args, "--site");
    site::Site s(folder.isEmpty() ? site::Site::defaultFolder() : folder);
    if (args.isEmpty()) usage("no command");
    const QString command = args.takeFirst();
    const QDate today = vq::clock::today();

    if (command == "prepare-demo") {
        if (s.exists()) return 0;
        demo::createDemoSite(s.folder(), site::HashCost::Interactive, today);
        std::cout << "Demo ERP site created in " << s.folder().toStdString() << "\n";
        return 0;
    }
    if (command == "create-site") {
        s.create();
        return 0;
    }
    if (command == "add-company") {
        CompanyInfo info;
        QString currency = option(args, "--currency");
        QString version = option(args, "--ar-version");
        QString periods = option(args, "--periods");
        info.multicurrency = flag(args, "--multicurrency");
        const bool payroll = flag(args, "--payroll");
        if (args.size() != 2) usage("add-company needs an ID and a name");
        info.id = args[0].toUpper();
        info.name = args[1];
        info.functionalCurrency = currency.isEmpty() ? "CAD" : currency.toUpper();
        info.rateType = "SP";
        info.fiscalPeriods = periods.isEmpty() ? 12 : number(periods, "--periods");
        version = version.isEmpty() ? QStringLiteral("55A") : arVersion(version);
        std::vector<Application> apps = {{"CS", version}, {"GL", version}, {"BK", version},
                                         {"TX", version}, {"AR", version}, {"IC", version}};
        if (payroll) apps.push_back({"CP", version});
        s.addCompany(info, apps);
        return 0;
    }
    if (command == "add-user") {
        QString name = option(args, "--name");
        if (args.size() != 1) usage("add-user needs a user ID");
        QTextStream in(stdin);
        QString password = in.readLine();
        if (password.trimmed().isEmpty()) usage("the password (read from standard input) is empty");
        s.addUser(args[0].toUpper(), name, password, site::HashCost::Interactive);
        return 0;
    }
    if (command == "set-ar-version") {
        if (args.size() != 2) usage("set-ar-version needs a company and a version");
        const QString version = arVersion(args[1]);
        requireCompany(s, args[0].toUpper());
        s.setApplicationVersion(args[0].toUpper(), "AR", version);
        return 0;
    }
    if (command == "load-demo") {
        QString customers = option(args, "--customers");
        QStringList docs;
        if (int i = int(args.indexOf("--documents-for")); i >= 0) {
            if (i + 2 >= args.size()) usage("--documents-for needs a customer and a number");
            docs = args.mid(i + 1, 2);
            args.remove(i, 3);
        }
        if (args.size() != 1) usage("load-demo needs a company");
        const auto company = requireCompany(s, args[0].toUpper());
        const QString path = s.databasePath(company);
        if (customers.isEmpty() && docs.isEmpty()) demo::loadCompanyData(path, company.info, today);
        if (!customers.isEmpty()) demo::addCustomers(path, number(customers, "--customers"), today);
        if (!docs.isEmpty()) demo::addDocuments(path, docs[0].toUpper(), number(docs[1], "--documents-for"), today);
        return 0;
    }
    if (command == "list") {
        for (const auto& c : s.companies()) {
            QString apps;
            for (const auto& a : c.applications) apps += QString(" %1 %2").arg(a.programId, a.version);
            std::cout << c.info.id.toStdString() << "  " << c.info.name.toStdString() << "  ("
                      << apps.trimmed().toStdString() << ")\n";
        }
        for (const QString& u : s.users()) std::cout << "user " << u.toStdString() << "\n";
        return 0;
    }
    usage("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        return run(args);
    } catch (const vq::VbError& e) {
        std::cerr << "vqadmin: " << e.description().toStdString() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vqadmin: " << e.what() << "\n";
    }
    return 1;
}
