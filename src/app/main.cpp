#include "app/EntryWindows.h"
#include "commandline/CommandLine.h"
#include "core/program/ProgramInfo.h"
#include "core/program/ProgramResources.h"
#include "core/startup/Start.h"
#include "login/frmLogin.h"
#include "platform/ui/ProgramExit.h"

#include <QApplication>

namespace {

const vq::commandline::Usage kUsage{QStringLiteral("vequant"), QStringLiteral(R"(Usage: vequant

Starts Vequant: the login window, then the receipt entry of the company signed on to. It takes
no arguments. What it keeps on this machine is in the folder $VEQUANT_HOME, else
~/.local/share/vequant. The libraries it creates by class identity are registered there by
"vqregsvr --program-folder".
)")};

}  // namespace

int main(int argc, char** argv)
{
    // The program takes no arguments, and hands none to Qt: "-platform", "-style" and the like
    // are refused before any window opens.
    const QStringList args = vq::commandline::arguments(kUsage, argc, argv);
    if (!args.isEmpty())
        vq::commandline::refuse(kUsage, QStringLiteral("unknown argument \"%1\": the program takes none").arg(args.front()));
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(vq::programName());
    QApplication::setApplicationVersion(vq::programVersion());
    QApplication::setWindowIcon(vq::programIcon());

    // Start-up ends in the login window, which closes itself once the clerk is signed on and
    // hands over to the entry window.
    vq::app::openEntryWindowsOnSignOn();
    vq::core::setLoginWindowLauncher([] { (new vq::core::frmLogin)->show(); });

    vq::core::Main();
    if (vq::ui::programEnding()) return 1;  // start-up ended the program before its loop ran
    return QApplication::exec();
}
