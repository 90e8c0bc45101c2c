#include "app/ProgramInfo.h"
#include "core/startup/Start.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vq::programName());
    QApplication::setApplicationVersion(vq::programVersion());

    // Until the login window exists, start-up ends in a plain window that stands in for it.
    std::unique_ptr<QMainWindow> login;
    vq::core::setLoginWindowLauncher([&login] {
        login = std::make_unique<QMainWindow>();
        login->setWindowTitle(QStringLiteral("Vequant - Login"));
        login->resize(640, 400);
        login->show();
    });

    vq::core::Main();
    return QApplication::exec();
}
