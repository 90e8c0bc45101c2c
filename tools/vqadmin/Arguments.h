#pragma once
// The admin tool's command line: options taken out of the argument list, and the values it
// takes only in their valid form. A refused argument ends the tool with the usage text and exit
// code 2; --help prints the usage text.

#include <QString>
#include <QStringList>

namespace vq::admin {

// The arguments after the tool's name (the usage text, and the end, on --help).
QStringList commandArguments(int argc, char** argv);

// Ends the tool: "vqadmin: <problem>", then the usage text, exit code 2.
[[noreturn]] void usage(const QString& problem);
// What is left of `args` once `command` has taken out its options: exactly `count` arguments.
// Refuses an option the command does not know first, then too few ("<command> needs <needs>")
// or too many.
void expectArguments(const QStringList& args, qsizetype count, const QString& command, const QString& needs = {});

// The value after `name` (both taken out of `args`), or "" when `name` is not there. An empty
// value is refused.
QString option(QStringList& args, const QString& name);
// Whether `name` was there (taken out of `args`).
bool flag(QStringList& args, const QString& name);

// A whole number of zero or more.
int number(const QString& text, const QString& what);
// An AR version the program knows, as the ERP writes it ("53A").
QString arVersion(const QString& text);
// A currency code: three letters, upper-cased ("CAD").
QString currencyCode(const QString& text);
// A company name: 1 to 60 characters, none of them a control character.
QString companyName(const QString& text);
// An ERP user ID: 1 to 8 capital letters or digits (upper-cased).
QString userId(const QString& text);
// An ERP user's name: up to 60 characters (it may be empty), none of them a control character.
QString userName(const QString& text);

}  // namespace vq::admin
