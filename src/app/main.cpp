#include "app/EntryWindows.h"
#include "core/program/ProgramInfo.h"
#include "core/program/ProgramResources.h"
#include "core/startup/Start.h"
#include "login/frmLogin.h"
#include "platform/ui/ProgramExit.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The program takes no arguments, and hands none to Qt: "-platform", "-style" and the like
    // on its command line change nothing (an unknown platform would abort it).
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
