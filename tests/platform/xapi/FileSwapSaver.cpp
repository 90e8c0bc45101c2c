// A clerk signed on to a company of the ERP site in $VEQUANT_HOME ("ready"; a sign-on refused:
// "refused <message>", and it ends), answering one line for each line read from its input:
//   save <number>     saves a customer: "saved <number>", or "refused <number> <message>"
//   receipt <number>  saves unapplied cash of customer 1100 with receipt number <number> into the
//                     demo's batch "Receipts - new", in one unit of work as the entry windows save:
//                     "saved <number>", or "refused <number> <message>"
//   signoff           signs off: "missing <receipts>" with what the session says may be missing
//                     from the company's file (none: "missing"), then ends
// Ends at "quit" too (signing off without a word).
//
//   vq_file_swap_saver <company>

#include "platform/runtime/VbError.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/UnitOfWork.h"
#include "platform/xapi/View.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using vq::xapi::Session;

void saveCustomer(Session& session, const QString& number)
{
    auto customers = session.openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
    customers->init();
    customers->put(QStringLiteral("IDCUST"), number);
    customers->put(QStringLiteral("NAMECUST"), QStringLiteral("Saved while swapped"));
    customers->insert();
}

void saveReceipt(Session& session, const QString& number)
{
    vq::xapi::UnitOfWork work(session);
    auto batches = session.openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
    auto entries = session.openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    batches->compose({entries});
    entries->compose({batches});
    batches->browse(QStringLiteral("BATCHDESC = \"Receipts - new\""), true);
    if (!batches->fetch()) throw vq::VbError(1, QStringLiteral("no batch \"Receipts - new\""));
    entries->init();
    entries->put(QStringLiteral("RMITTYPE"), 3);
    entries->put(QStringLiteral("IDCUST"), QStringLiteral("1100"));
    entries->put(QStringLiteral("IDRMIT"), number);
    entries->put(QStringLiteral("AMTRMIT"), QStringLiteral("1.00"));
    entries->insert();
    work.commit(QStringLiteral("receipt %1").arg(number));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) return 2;
    auto session = vq::xapi::createSession();
    try {
        session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), app.arguments()[1], QDate::currentDate());
    } catch (const vq::VbError& e) {
        std::printf("refused %s\n", qPrintable(QString(e.description()).replace(u'\n', u' ')));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (std::string command, number; std::cin >> command;) {
        if (command == "signoff") {
            session->close();
            std::printf("missing %s\n", qPrintable(session->mayBeMissing().join(QStringLiteral(", "))));
            return 0;
        }
        if ((command != "save" && command != "receipt") || !(std::cin >> number)) break;
        const QString text = QString::fromStdString(number);
        try {
            if (command == "save") saveCustomer(*session, text);
            else saveReceipt(*session, text);
            std::printf("saved %s\n", number.c_str());
        } catch (const vq::VbError& e) {
            std::printf("refused %s %s\n", number.c_str(), qPrintable(QString(e.description()).replace(u'\n', u' ')));
        }
        std::fflush(stdout);
    }
    return 0;
}
