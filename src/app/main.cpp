#include "app/ProgramInfo.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vq::programName());
    QApplication::setApplicationVersion(vq::programVersion());
    QMainWindow window;
    window.setWindowTitle(vq::programName());
    window.resize(640, 400);
    window.show();
    return QApplication::exec();
}
