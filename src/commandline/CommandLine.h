#pragma once
// The command line of every program of the system, read one way: --help (or -h) prints the
// program's usage on standard output and ends it with exit code 0; an argument the program does
// not take ends it with "<program>: <reason>" and the usage on standard error, exit code 2.
// A program reads its command line first, before it opens a display or its machine folder: --help
// works on a machine without a display and makes nothing.

#include <QString>
#include <QStringList>

namespace vq::commandline {

struct Usage {
    QString program;  // the name the messages begin with: "vqadmin"
    QString text;     // the usage text, beginning "Usage: <program> ..."
};

// The arguments after the program's name. Ends the program with its usage when one of them is
// --help or -h.
QStringList arguments(const Usage& usage, int argc, char** argv);

// Ends the program: "<program>: <problem>", then the usage, on standard error; exit code 2.
[[noreturn]] void refuse(const Usage& usage, const QString& problem);

// Refuses the first of `args` that is an option (begins with "-"): the caller has taken out
// every option it knows.
void refuseOptions(const Usage& usage, const QStringList& args);

}  // namespace vq::commandline
