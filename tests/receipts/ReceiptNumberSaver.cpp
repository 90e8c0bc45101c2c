// One clerk of the receipt-number tests: saves unapplied-cash receipts into one batch of a company
// of the ERP site in $VEQUANT_HOME the way the entry windows do, through the entry controller:
// New Entry takes the batch's next number, the clerk keys the receipt a moment later, and Save
// makes the receipt number from the batch and the entry number. Prints "saved <receipt number>
// <entry number>" for each save and "refused <entry number>" for each one that did not go through.
// With a step, the first save stops there, prints "paused <step>" and waits to be killed: before
// the write of the receipt's line ("line"), of the entry ("insert") or of the batch's last entry
// number ("batch"), or once the save is committed ("committed").
//
//   vq_receipt_number_saver <company> <batch> <customer> <count> [line|insert|batch|committed]

#include "core/Globals.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "entrycontrol/EntryController.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"
#include "receipts/General.h"
#include "support/HookedSession.h"

#include <QApplication>
#include <QThread>
#include <cstdio>

namespace {

using namespace vq;

// Boxes and questions go to stderr with their default answer: no one is at this clerk's screen.
class Unattended : public ui::MessageBoxService, public entrycontrol::EntryQuestions {
public:
    ui::Answer show(const ui::MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        return request.defaultAnswer();
    }
    Answer askSave() override { return Answer::Cancel; }
    bool askCancel(bool) override { return false; }
    void tell(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool confirm(const QString& title, const QString& text) override
    {
        tell(title, text);
        return false;
    }
};

// Stops the process where it stands, for the test to kill it.
[[noreturn]] void pauseAt(const QString& step)
{
    std::printf("paused %s\n", qPrintable(step));
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}

// The session of a clerk who stops once the save is committed, before the program hears of it.
class PausingAfterCommit final : public test::DelegatingSession {
public:
    using DelegatingSession::DelegatingSession;
    void commitWork(const QString& what) override
    {
        DelegatingSession::commitWork(what);
        pauseAt(QStringLiteral("committed"));
    }
};

// The batch as New Entry finds it: its next entry number, and its bank and currency, which the
// receipt is keyed against.
struct BatchAsKeyed {
    std::int64_t nextEntry = 1;
    QString bank, currency;
};
BatchAsKeyed readBatch(xapi::Session& session, const QString& batch)
{
    auto batches = session.openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
    batches->putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
    batches->putWithoutVerification(QStringLiteral("CNTBTCH"), batch);
    batches->read();
    return {batches->get(QStringLiteral("CNTLASTITM")).toInt() + 1, batches->get(QStringLiteral("IDBANK")).toString().trimmed(),
            batches->get(QStringLiteral("CODECURN")).toString().trimmed()};
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) return 2;
    const QString company = args[1], batch = args[2], customer = args[3];
    const int count = args[4].toInt();
    const QString pause = args.value(5);
    Unattended unattended;
    ui::setMessageBoxService(&unattended);
    const QDate today = clock::today();
    core::vqSession = xapi::createSession();
    core::vqSession->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), company, today);
    if (pause == QLatin1String("committed")) {
        core::vqSession = std::make_shared<PausingAfterCommit>(core::vqSession);
    } else if (!pause.isEmpty()) {
        const std::pair<const char*, const char*> writes[] = {
            {"line", "AR0044"}, {"insert", "AR0042"}, {"batch", "AR0041"}};
        QString view;
        for (const auto& [step, viewId] : writes)
            if (pause == QLatin1String(step)) view = QLatin1String(viewId);
        if (view.isEmpty()) return 2;
        core::vqSession = std::make_shared<test::HookedSession>(core::vqSession, [=](xapi::View& v, const char*) {
            if (v.viewId() == view) pauseAt(pause);
        });
    }
    core::g_strUserID = QStringLiteral("ADMIN");
    core::g_strARVersion = core::Version_AR();
    core::Get_FiscalInfo();
    const auto fiscal = core::Find_FiscalPeriod(today, core::vqSession->company().fiscalPeriods);
    if (!fiscal) return 3;
    auto codes = core::vqSession->openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
    codes->browse(QStringLiteral("(ACTVSW = 1)"), true);
    if (!codes->fetch()) return 4;
    const QString paymentCode = codes->get(QStringLiteral("PAYMCODE")).toString();

    entrycontrol::EntryController clerk(&unattended);
    for (int i = 1; i <= count; ++i) {
        try {
            clerk.listEntries({});
            const BatchAsKeyed keyedAgainst = readBatch(*core::vqSession, batch);
            clerk.startNewEntry(QString::number(keyedAgainst.nextEntry));
            QThread::usleep(300 + 200 * (i % 5));
            receipts::ReceiptEntry& e = clerk.entry();
            e.batchNumber = batch;
            e.bankCode = keyedAgainst.bank;
            e.batchCurrency = keyedAgainst.currency;
            e.transType = receipts::UnappliedCash;
            core::Get_SelectedCustomer(customer, QString(), e.customer);
            e.receiptAmount = Decimal(1);
            e.entryDate = vb::ShortDate(today);
            e.postingDate = vb::ShortDate(today);
            e.fiscalYear = core::g_arrFiscalYears[std::size_t(fiscal->yearIndex)].Year;
            e.fiscalPeriod = QStringLiteral("%1").arg(fiscal->period, 2, 10, QLatin1Char('0'));
            e.paymentCode = paymentCode;
            e.payer = e.customer.strCustName;
            const receipts::PostingContext context{core::g_strARVersion, QStringLiteral("1")};
            const auto outcome = clerk.save([&](const receipts::ReceiptEntry& r) { return receipts::Post_UnappliedCash54(r, context); },
                                            true, today);
            if (outcome.saved)
                std::printf("saved %s %s\n", qPrintable(e.receiptNumber), qPrintable(e.entryNumber));
            else
                std::printf("refused %s\n", qPrintable(e.entryNumber));
        } catch (const VbError& e) {
            std::printf("refused %s\n", qPrintable(e.description()));
        }
        std::fflush(stdout);
    }
    return 0;
}
