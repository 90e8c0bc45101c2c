// One clerk of the receipt-number test: saves unapplied-cash receipts into one batch of a company
// of the ERP site in $VEQUANT_HOME the way the entry windows do, through the entry controller:
// New Entry takes the batch's next number, the clerk keys the receipt a moment later, and Save
// makes the receipt number from the batch and the entry number. Prints "saved <receipt number>
// <entry number>" for each save and "refused <entry number>" for each one that did not go through.
//
//   vq_receipt_number_saver <company> <batch> <customer> <count>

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

std::int64_t nextEntryNumber(xapi::Session& session, const QString& batch)
{
    auto batches = session.openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
    batches->putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
    batches->putWithoutVerification(QStringLiteral("CNTBTCH"), batch);
    batches->read();
    return batches->get(QStringLiteral("CNTLASTITM")).toInt() + 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 2;
    const QString company = args[1], batch = args[2], customer = args[3];
    const int count = args[4].toInt();
    Unattended unattended;
    ui::setMessageBoxService(&unattended);
    const QDate today = clock::today();
    core::vqSession = xapi::createSession();
    core::vqSession->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), company, today);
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
            clerk.startNewEntry(QString::number(nextEntryNumber(*core::vqSession, batch)));
            QThread::usleep(300 + 200 * (i % 5));
            receipts::ReceiptEntry& e = clerk.entry();
            e.batchNumber = batch;
            e.transType = receipts::UnappliedCash;
            core::Get_SelectedCustomer(customer, QString(), e.customer);
            e.receiptAmount = Decimal(1);
            e.entryDate = vb::ShortDate(today);
            e.postingDate = vb::ShortDate(today);
            e.fiscalYear = core::g_arrFiscalYears[std::size_t(fiscal->yearIndex)].Year;
            e.fiscalPeriod = QStringLiteral("%1").arg(fiscal->period, 2, 10, QLatin1Char('0'));
            e.paymentCode = paymentCode;
            e.payer = e.customer.strCustName;
            const auto outcome = clerk.save([](const receipts::ReceiptEntry& r) { return receipts::Post_UnappliedCash54(r); },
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
