// One clerk of the two-clerk test: saves unapplied-cash entries into one batch of a company of the
// ERP site in $VEQUANT_HOME the way the entry windows do, the entry number taken first (as New
// Entry takes it) and the entry inserted under it a moment later. Prints "saved <receipt>
// <entry>" for each acknowledged save and "refused <receipt> <message>" for each refusal.
//
//   vq_two_clerks_saver <company> <batch> <receipts prefix> <count>

#include "platform/runtime/VbError.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 2;
    const QString company = args[1], batch = args[2], prefix = args[3];
    const int count = args[4].toInt();
    auto session = vq::xapi::createSession();
    session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), company, QDate::currentDate());
    for (int i = 1; i <= count; ++i) {
        const QString receipt = prefix + QString::number(i);
        try {
            auto batches = session->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
            auto entries = session->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
            batches->compose({entries});
            entries->compose({batches});
            batches->putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
            batches->putWithoutVerification(QStringLiteral("CNTBTCH"), batch);
            batches->read();
            // New Entry: the batch's next number, taken before the clerk keys the receipt.
            const qint64 number = batches->get(QStringLiteral("CNTLASTITM")).toInt() + 1;
            QThread::usleep(500 + 300 * (i % 5));
            entries->init();
            entries->put(QStringLiteral("CNTITEM"), number);
            entries->put(QStringLiteral("RMITTYPE"), 3);
            entries->put(QStringLiteral("IDCUST"), QStringLiteral("1100"));
            entries->put(QStringLiteral("IDRMIT"), receipt);
            entries->put(QStringLiteral("AMTRMIT"), QStringLiteral("1.00"));
            entries->insert();
            std::printf("saved %s %lld\n", qPrintable(receipt), static_cast<long long>(entries->get(QStringLiteral("CNTITEM")).toInt()));
        } catch (const vq::VbError& e) {
            std::printf("refused %s %s\n", qPrintable(receipt), qPrintable(e.description()));
        }
        std::fflush(stdout);
    }
    return 0;
}
