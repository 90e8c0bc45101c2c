// vqregsvr: installs server libraries on this machine (the machine folder of $VEQUANT_HOME, or
// the user's data folder).
//   vqregsvr <library>...          registers each library (runs its DllRegisterServer)
//   vqregsvr /u <library>...       unregisters each library
//   vqregsvr --program-folder      registers every server library beside the program
// Each library done is printed; each refusal is printed with its reason, and the exit code is 1
// when anything was refused or nothing was found to register.

#include "commandline/CommandLine.h"
#include "platform/com/Install.h"
#include "platform/runtime/MachineFolder.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const vq::commandline::Usage kUsage{QStringLiteral("vqregsvr"), QStringLiteral(R"(Usage: vqregsvr LIBRARY...          register the classes of each server library
       vqregsvr /u LIBRARY...       unregister them
       vqregsvr --program-folder    register every server library beside the program

The classes are registered on this machine: in the settings store of the machine folder
($VEQUANT_HOME, else ~/.local/share/vequant).
)")};

// Prints what became of each library; the number refused.
int report(const std::vector<vq::com::InstallResult>& results, bool unregister)
{
    int refused = 0;
    for (const auto& r : results) {
        if (r.done()) {
            std::printf("%s %s\n", unregister ? "unregistered" : "registered", qPrintable(r.library));
            continue;
        }
        std::fprintf(stderr, "%s cannot be %s: %s\n", qPrintable(r.library), unregister ? "unregistered" : "registered",
                     qPrintable(r.reason));
        ++refused;
    }
    return refused;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList args = vq::commandline::arguments(kUsage, argc, argv);
    QCoreApplication app(argc, argv);
    if (args.isEmpty()) vq::commandline::refuse(kUsage, QStringLiteral("name the libraries to register"));
    if (args.contains(QStringLiteral("--program-folder"))) {
        if (args.size() > 1) vq::commandline::refuse(kUsage, QStringLiteral("--program-folder takes nothing else"));
        const auto results = vq::com::installProgramLibraries();
        if (results.empty()) {
            std::fprintf(stderr, "no server library was found in %s\n", qPrintable(vq::programFolder()));
            return 1;
        }
        return report(results, false) == 0 ? 0 : 1;
    }
    bool unregister = false;
    if (args.front() == QLatin1String("/u") || args.front() == QLatin1String("-u")) {
        unregister = true;
        args.removeFirst();
        if (args.isEmpty()) vq::commandline::refuse(kUsage, QStringLiteral("name the libraries to unregister"));
    }
    vq::commandline::refuseOptions(kUsage, args);
    if (args.contains(QString())) vq::commandline::refuse(kUsage, QStringLiteral("a library's name is empty"));
    std::vector<vq::com::InstallResult> results;
    for (const QString& path : args) results.push_back(vq::com::installServerLibrary(path, unregister));
    return report(results, unregister) == 0 ? 0 : 1;
}
