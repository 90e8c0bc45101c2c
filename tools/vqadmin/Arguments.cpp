/*
 * Checks and normalises the admin tool's command-line arguments against the tool's usage text.
 * `usage` never returns, so each value checker either returns the trimmed, upper-cased or bounded
 * value or ends the tool. `option` and `flag` remove what they find from the argument list, so a
 * command takes its options and flags out first and then passes the rest to `expectArguments`,
 * which counts it.
 */
#include "Arguments.h"

#include "commandline/CommandLine.h"

#include <QRegularExpression>

namespace vq::admin {

namespace {

// The one usage text shared by `commandArguments` and every refusal, so the help output and error
// output always show the same text.
const commandline::Usage kUsage{QStringLiteral("vqadmin"), QStringLiteral(R"(Usage: vqadmin [--site DIR] COMMAND ...

  prepare-demo                 create the demo site unless a site exists (all or nothing)
  create-site                  create an empty site
  add-company ID NAME [--currency CUR] [--multicurrency] [--ar-version VER]
              [--periods 12|13] [--payroll]
                               add a company (ID: 1 to 6 capitals or digits; NAME: up to
                               60 characters; CUR: a three-letter code, CAD when not given)
  add-user ID [--name NAME]    add an ERP user; the password is read from standard input
  set-ar-version COMPANY VER   set the AR version of a company (42A, 50A to 55A)
  load-demo COMPANY [--customers N] [--documents-for CUSTOMER N]
                               load the demo content into a company with no data yet, and/or
                               add N generated customers, or N open documents for a customer
  list                         list the companies and users

The site is the folder "site" in the machine folder ($VEQUANT_HOME, else
~/.local/share/vequant) unless --site names another folder.
)")};

// The AR versions the receipt program tells apart (releases 4.2 to 5.5A).
const QStringList kArVersions = {"42A", "50A", "51A", "52A", "53A", "54A", "55A"};

// The company name limit checked by companyName after trimming, counted in QString characters.
constexpr int kCompanyNameWidth = 60;
// The ERP's user record: an ID of 1 to 8 capital letters or digits, a name of up to 60 characters.
constexpr int kUserIdWidth = 8;
constexpr int kUserNameWidth = 60;

}  // namespace

QStringList commandArguments(int argc, char** argv) { return commandline::arguments(kUsage, argc, argv); }

void usage(const QString& problem) { commandline::refuse(kUsage, problem); }

// refuseOptions runs before the count checks, so an unknown option is reported even when the count
// is also wrong.
void expectArguments(const QStringList& args, qsizetype count, const QString& command, const QString& needs)
{
    commandline::refuseOptions(kUsage, args);
    if (args.size() < count) usage(command + QStringLiteral(" needs ") + needs);
    // args.at(count) is the first surplus argument: with count 1 and ["ACME", "X"], the message
    // names "X".
    if (args.size() > count) usage(QStringLiteral("%1 takes no more arguments: \"%2\"").arg(command, args.at(count)));
}

// Returns an empty string only when `name` is absent, since an empty or blank value is refused, so
// callers can read an empty result as absent.
QString option(QStringList& args, const QString& name)
{
    // indexOf finds only the first occurrence, so one call takes out one name/value pair.
    int i = int(args.indexOf(name));
    if (i < 0) return {};
    if (i + 1 >= args.size()) usage(name + " needs a value");
    // The next item is taken as the value whatever it is, even if it begins with "--".
    QString v = args.at(i + 1);
    if (v.trimmed().isEmpty()) usage(name + " needs a value, and was given an empty one");
    args.remove(i, 2);
    return v;
}

// removeAll takes out every copy, so a flag given twice counts once and leaves none behind.
bool flag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

int number(const QString& text, const QString& what)
{
    bool ok = false;
    // toInt fails on text that is not an int, including values beyond int range, so "12x" and
    // "99999999999" are both refused.
    int n = text.toInt(&ok);
    if (!ok || n < 0) usage(what + " must be a whole number");
    return n;
}

QString arVersion(const QString& text)
{
    // " 53a " becomes "53A"; the refusal quotes the text as given.
    const QString version = text.trimmed().toUpper();
    if (!kArVersions.contains(version))
        usage("\"" + text + "\" is no AR version: one of " + kArVersions.join(", "));
    return version;
}

QString currencyCode(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{3}$"));
    const QString code = text.trimmed().toUpper();
    // left(40) keeps a long bad argument from flooding the message; "usd" is accepted as "USD".
    if (!form.match(code).hasMatch())
        usage("\"" + text.left(40) + "\" is no currency code: three letters, as CAD, USD or EUR");
    return code;
}

QString companyName(const QString& text)
{
    static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}]"));
    // Trimming comes first, so tabs or line breaks at the ends are dropped and only inner control
    // characters are refused.
    const QString name = text.trimmed();
    if (name.isEmpty()) usage("the company name is empty");
    if (name.size() > kCompanyNameWidth)
        usage(QString("the company name has %1 characters; a company name has at most %2").arg(name.size()).arg(kCompanyNameWidth));
    if (name.contains(control)) usage("the company name holds a control character (a line break or a tab)");
    return name;
}

QString userId(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z0-9]+$"));
    const QString id = text.trimmed().toUpper();
    if (id.isEmpty()) usage("the user ID is empty");
    // Length is checked before form, so "ABCDEFGHI" gets the length message, while "ab-1" becomes
    // "AB-1" and fails the form.
    if (id.size() > kUserIdWidth)
        usage(QString("the user ID has %1 characters; a user ID has at most %2").arg(id.size()).arg(kUserIdWidth));
    if (!form.match(id).hasMatch()) usage("\"" + text.left(40) + "\" is no user ID: capital letters and digits only");
    return id;
}

QString userName(const QString& text)
{
    static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}]"));
    // Unlike companyName, an empty or blank name is allowed.
    const QString name = text.trimmed();
    if (name.size() > kUserNameWidth)
        usage(QString("the user name has %1 characters; a user name has at most %2").arg(name.size()).arg(kUserNameWidth));
    if (name.contains(control)) usage("the user name holds a control character (a line break or a tab)");
    return name;
}

}  // namespace vq::admin
