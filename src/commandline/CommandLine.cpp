/*
 * Reads the arguments after the program's name. A help request anywhere ends the program with exit
 * code 0, and refused arguments or options end it with exit code 2.
 */
#include "commandline/CommandLine.h"

#include <cstdio>
#include <cstdlib>

namespace vq::commandline {

namespace {

bool asksForHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

}  // namespace

QStringList arguments(const Usage& usage, int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // Every argument is scanned for help before the caller sees any of them, so "x --help" prints
    // the usage even though "x" would be refused.
    for (const QString& arg : args) {
        if (!asksForHelp(arg)) continue;
        std::fputs(qPrintable(usage.text), stdout);
        std::fflush(stdout);
        std::exit(0);
    }
    return args;
}

void refuse(const Usage& usage, const QString& problem)
{
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(usage.program), qPrintable(problem), qPrintable(usage.text));
    std::fflush(stderr);
    std::exit(2);
}

void refuseOptions(const Usage& usage, const QStringList& args)
{
    // A lone "-" is not taken as an option and passes through. Since refuse exits, only the first
    // unknown option is reported.
    for (const QString& arg : args)
        if (arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) refuse(usage, QStringLiteral("unknown option ") + arg);
}

}  // namespace vq::commandline
