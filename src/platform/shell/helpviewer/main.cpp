// vqhelp: the help viewer. Shows one HTML help file (and the pages it links to) in a window of
// its own (HelpWindow.h). The program starts it with the file as its one argument and ends it at
// shutdown.

#include "HelpWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vequant Help"));
    const QStringList args = QApplication::arguments();
    auto window = vq::shell::makeHelpWindow(args.size() > 1 ? args[1] : QString());
    window->show();
    return QApplication::exec();
}
