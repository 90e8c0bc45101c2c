// A second program writing to the settings store in $VEQUANT_HOME: for each line "write <name>"
// read from its input it writes the value <name> under HKEY_LOCAL_MACHINE "Software\Writer" and
// prints "written <name>" when the store acknowledged it, else "refused <name> <reason>"; ends at
// "quit".
//
//   vq_settings_writer

#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::puts("ready");
    std::fflush(stdout);
    for (std::string command, name; std::cin >> command && command == "write" && std::cin >> name;) {
        auto key = vq::reg::createKey(vq::reg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Writer"));
        if (key && key->setValue(QString::fromStdString(name), vq::reg::RegValue::string(QStringLiteral("1"))))
            std::printf("written %s\n", name.c_str());
        else
            std::printf("refused %s %s\n", name.c_str(), qPrintable(vq::reg::lastFailure()));
        std::fflush(stdout);
    }
    return 0;
}
