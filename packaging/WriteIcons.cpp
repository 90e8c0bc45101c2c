// vq_write_icons FOLDER: writes the program's icon, as the program draws it, into an icon
// theme's folders: FOLDER/48x48/apps/vequant.png and FOLDER/256x256/apps/vequant.png. The
// build runs it for the installation's desktop entry.

#include "core/program/ProgramResources.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: vq_write_icons FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // pictures only: no display is needed
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int pixels : {48, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(pixels);
        const QString file = folder + QStringLiteral("/vequant.png");
        if (!QDir().mkpath(folder) || !vq::programPicture(pixels).save(file, "PNG")) {
            std::fprintf(stderr, "vq_write_icons: %s cannot be written\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
