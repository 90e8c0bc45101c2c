// vqregsvr: installs server libraries on this machine (the machine folder of $VEQUANT_HOME, or
// the user's data folder).
//   vqregsvr <library>...          registers each library (runs its DllRegisterServer)
//   vqregsvr /u <library>...       unregisters each library
//   vqregsvr --program-folder      registers every server library beside the program

#include "platform/com/Com.h"
#include "platform/com/Install.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: vqregsvr [/u] <library>... | --program-folder\n");
        return 2;
    }
    if (args == QStringList{QStringLiteral("--program-folder")}) {
        const QStringList done = vq::com::registerProgramLibraries();
        for (const QString& path : done) std::printf("registered %s\n", qPrintable(path));
        return 0;
    }
    bool unregister = false;
    if (args.front() == QLatin1String("/u") || args.front() == QLatin1String("-u")) {
        unregister = true;
        args.removeFirst();
    }
    int failures = 0;
    for (const QString& path : args) {
        const long hr = vq::com::registerServerLibrary(path, unregister);
        if (hr == vq::com::S_OK) {
            std::printf("%s %s\n", unregister ? "unregistered" : "registered", qPrintable(path));
        } else {
            std::fprintf(stderr, "%s failed for %s (0x%08lx)\n", unregister ? "DllUnregisterServer" : "DllRegisterServer",
                         qPrintable(path), static_cast<unsigned long>(hr) & 0xFFFFFFFFul);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
