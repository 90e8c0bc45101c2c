// A clerk of a company of the ERP site in $VEQUANT_HOME, in a process of its own whose SQLite files
// are on a disk that misbehaves (FaultyDisk.h): the faults of $VQ_FAULTS from the start, the full
// disk shared through the flag file $VQ_FULL_DISK, the writes and syncs listed in the journal
// $VQ_DISK_JOURNAL (when set). Says "ready", then answers each line read:
//   signon                 signs on as ADMIN: "signedon", or "signon refused <message>"
//   receipt <number>       saves unapplied cash of customer 1100 with that receipt number into the
//                          demo's batch "Receipts - new", in one unit of work as the entry windows
//                          save: "saved <number>", "refused <number> <message>", or "unknown <number>
//                          <message>" when the ERP says the save may have been kept
//   receipts <prefix> <count> [<every>]
//                          saves <prefix>1 .. <prefix><count> so, a line each, signing off and on
//                          again after every <every> of them ("signedoff ..." and "signedon" lines);
//                          then "done"
//   signons <count>        signs on and off again <count> times, a "signon" answer each time; then
//                          "done"
//   lookup <number>        looks for the receipt saved under that number in the company, as the
//                          entry windows look for a save whose fate was unknown (its failed commit
//                          settled first): "there <number>", "notthere <number>", or "unknown
//                          <number> <why>" while the company's file cannot tell
//   signoff                signs off: "signedoff <what may be missing>", or "signoff refused
//                          <message>"
//   faults <list>          the disk's faults from now on: "faults <list>", or "unknown faults"
//   counts                 what the disk did so far: "counts <FaultyDisk counts>"
// Ends at "quit" (or at the end of its input), its session signed off.
//
//   vq_faulty_disk_clerk <company> <the company's database file>

#include "FaultyDisk.h"

#include "platform/runtime/VbError.h"
#include "platform/xapi/Errors.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/UnitOfWork.h"
#include "platform/xapi/View.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

using vq::xapi::Session;

std::shared_ptr<Session> session;
QString company;

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(QString(line).replace(u'\n', u' ').replace(u'\r', u' ')));
    std::fflush(stdout);
}

QString signOn()
{
    try {
        if (session && session->isOpen()) return QStringLiteral("signedon");
        session = vq::xapi::createSession();
        session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), company, QDate::currentDate());
        return QStringLiteral("signedon");
    } catch (const vq::VbError& e) {
        return "signon refused " + e.description();
    }
}

QString signOff()
{
    if (!session) return QStringLiteral("signedoff");
    try {
        session->close();
        return ("signedoff " + session->mayBeMissing().join(QStringLiteral(", "))).trimmed();
    } catch (const vq::VbError& e) {
        return "signoff refused " + e.description();
    }
}

QString saveReceipt(const QString& number)
{
    if (!session || !session->isOpen()) return "refused " + number + " not signed on";
    try {
        vq::xapi::UnitOfWork work(*session);
        auto batches = session->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        auto entries = session->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        batches->compose({entries});
        entries->compose({batches});
        batches->browse(QStringLiteral("BATCHDESC = \"Receipts - new\""), true);
        if (!batches->fetch()) return "refused " + number + " no batch \"Receipts - new\"";
        entries->init();
        entries->put(QStringLiteral("RMITTYPE"), 3);
        entries->put(QStringLiteral("IDCUST"), QStringLiteral("1100"));
        entries->put(QStringLiteral("IDRMIT"), number);
        entries->put(QStringLiteral("AMTRMIT"), QStringLiteral("1.00"));
        // What a clerk keys besides.
        entries->put(QStringLiteral("TEXTPAYOR"), QStringLiteral("Payer of receipt %1, by cheque at the counter").arg(number));
        entries->put(QStringLiteral("TEXTRMIT"), QStringLiteral("Receipt %1 on account, unapplied until the invoice").arg(number));
        entries->put(QStringLiteral("TXTRMITREF"), QStringLiteral("Deposit slip %1 of the day's second deposit").arg(number));
        entries->insert();
        work.commit("receipt " + number);
        return "saved " + number;
    } catch (const vq::VbError& e) {
        return (e.number() == vq::xapi::SaveFateUnknown ? "unknown " : "refused ") + number + " " + e.description();
    }
}

QString lookUp(const QString& number)
{
    if (!session || !session->isOpen()) return "unknown " + number + " not signed on";
    try {
        if (!session->makeSavesDurable()) return "unknown " + number + " its failed commit is not settled";
        auto entries = session->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        entries->browse(QStringLiteral("IDRMIT = \"%1\"").arg(number), true);
        return (entries->fetch() ? "there " : "notthere ") + number;
    } catch (const vq::VbError& e) {
        session->errors().clear();
        return "unknown " + number + " " + e.description();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 3) return 2;
    company = app.arguments()[1];
    vq::test::disk::install(app.arguments()[2], qEnvironmentVariable("VQ_FULL_DISK"),
                            qEnvironmentVariable("VQ_DISK_JOURNAL"));
    if (!vq::test::disk::apply(qEnvironmentVariable("VQ_FAULTS"))) return 3;
    say(QStringLiteral("ready"));
    for (std::string command; std::cin >> command;) {
        if (command == "quit") break;
        std::string rest;
        std::getline(std::cin, rest);
        const QStringList args = QString::fromStdString(rest).split(u' ', Qt::SkipEmptyParts);
        if (command == "signon") {
            say(signOn());
        } else if (command == "signoff") {
            say(signOff());
        } else if (command == "receipt" && args.size() == 1) {
            say(saveReceipt(args[0]));
        } else if (command == "lookup" && args.size() == 1) {
            say(lookUp(args[0]));
        } else if (command == "receipts" && args.size() >= 2) {
            const int count = args[1].toInt(), every = args.value(2).toInt();
            for (int i = 1; i <= count; ++i) {
                say(saveReceipt(args[0] + QString::number(i)));
                if (every > 0 && i % every == 0 && i < count) {
                    say(signOff());
                    say(signOn());
                }
            }
            say(QStringLiteral("done"));
        } else if (command == "signons" && args.size() == 1) {
            for (int i = 0; i < args[0].toInt(); ++i) {
                const QString answer = signOn();
                say(answer);
                if (answer == "signedon") signOff();
            }
            say(QStringLiteral("done"));
        } else if (command == "faults") {
            const QString faults = args.join(u' ');
            say(vq::test::disk::apply(faults) ? "faults " + faults : QStringLiteral("unknown faults"));
        } else if (command == "counts") {
            say("counts " + vq::test::disk::countsText());
        } else {
            say("unknown command " + QString::fromStdString(command));
        }
    }
    if (session) signOff();
    return 0;
}
