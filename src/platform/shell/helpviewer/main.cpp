// vqhelp: the help viewer. Shows one HTML help file (and the pages it links to) in a window of
// its own; links to web addresses open in the browser. The program starts it with the file as
// its one argument and ends it at shutdown.

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextBrowser>
#include <QUrl>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vequant Help"));

    const QStringList args = QApplication::arguments();
    const QString file = args.size() > 1 ? args[1] : QString();

    QMainWindow window;
    auto* browser = new QTextBrowser(&window);
    browser->setOpenExternalLinks(true);
    window.setCentralWidget(browser);
    window.resize(800, 600);

    const QFileInfo info(file);
    if (!file.isEmpty() && info.isFile()) {
        browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        window.setWindowTitle(QStringLiteral("Vequant Help - ") + info.completeBaseName());
    } else {
        browser->setPlainText(QStringLiteral("The help file cannot be found:\n") + file);
        window.setWindowTitle(QStringLiteral("Vequant Help"));
    }
    window.show();
    return QApplication::exec();
}
