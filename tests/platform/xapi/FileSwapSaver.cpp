// A clerk signed on to a company of the ERP site in $VEQUANT_HOME, saving a customer for each
// line "save <number>" read from its input: prints "saved <number>" for each save the ERP
// acknowledged and "refused <number> <message>" for each refusal; ends at "quit".
//
//   vq_file_swap_saver <company>

#include "platform/runtime/VbError.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) return 2;
    auto session = vq::xapi::createSession();
    session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), app.arguments()[1], QDate::currentDate());
    std::puts("ready");
    std::fflush(stdout);
    for (std::string command, number; std::cin >> command && command == "save" && std::cin >> number;) {
        try {
            auto customers = session->openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
            customers->init();
            customers->put(QStringLiteral("IDCUST"), QString::fromStdString(number));
            customers->put(QStringLiteral("NAMECUST"), QStringLiteral("Saved while swapped"));
            customers->insert();
            std::printf("saved %s\n", number.c_str());
        } catch (const vq::VbError& e) {
            std::printf("refused %s %s\n", number.c_str(), qPrintable(e.description()));
        }
        std::fflush(stdout);
    }
    return 0;
}
