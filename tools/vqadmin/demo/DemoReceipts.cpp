// Demo receipt batches, entered through the receipt views themselves so that every number and
// total is the ERP's own: a posted batch, a batch ready to post and an open batch with entries
// of each transaction type, and an empty open batch.

#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/site/CompanyFile.h"
#include "vqadmin/demo/DemoData.h"

namespace vq::xapi::demo {

namespace {

// Drives the AR receipt views as one ADMIN session. newBatch makes a batch current, and the
// entries that follow belong to it. entry starts a receipt, and line, distribution or applyFirst
// add to it. save then inserts it.
class ReceiptDesk {
public:
    ReceiptDesk(const QString& databasePath, const CompanyInfo& company, const QDate& today)
        : state_(std::make_shared<engine::SessionState>())
    {
        state_->userId = QStringLiteral("ADMIN");
        state_->companyId = company.id;
        state_->company = company;
        state_->date = today;
        state_->applications = {{"AR", QString()}};
        state_->db = std::make_unique<sql::Database>(databasePath, sql::Database::Mode::ReadWrite);
        // Every write of a session checks the identity inside the file against this.
        state_->fileId = site::identityIn(*state_->db).value_or(site::CompanyFileIdentity{}).fileId;
        batches_ = open("AR0041");
        entries_ = open("AR0042");
        details_ = open("AR0044");
        lines_ = open("AR0043");
        apply_ = open("AR0061");
        // Links the views to their related views; the position of each view in a list matters, and
        // nullptr leaves a position empty.
        batches_->compose({entries_});
        entries_->compose({batches_, lines_, details_});
        details_->compose({entries_, nullptr, apply_});
        lines_->compose({entries_});
        apply_->compose({batches_, entries_, lines_, details_, nullptr});
    }

    std::int64_t newBatch(const QString& description, const QDate& date)
    {
        // The key is set without verification before init: payment type CA and batch "0". The
        // method returns the CNTBTCH value the view holds once update has written the batch.
        batches_->putWithoutVerification("CODEPYMTYP", "CA");
        batches_->putWithoutVerification("CNTBTCH", "0");
        batches_->init();
        batches_->put("BATCHDESC", description);
        batches_->put("DATEBTCH", date);
        batches_->update();
        return batches_->get("CNTBTCH").toInt();
    }

    // Starts an entry of the current batch.
    void entry(int type, const QString& customer, const QString& payer, const char* amount, const QDate& date,
               const QString& description)
    {
        // Nothing is stored until save. Type 1 receipts use payment code CHECK and every other
        // type uses CASH. An empty customer leaves IDCUST unset, as the type 5 entries do.
        entries_->init();
        entries_->put("RMITTYPE", type);
        if (!customer.isEmpty()) entries_->put("IDCUST", customer);
        entries_->put("TEXTPAYOR", payer);
        entries_->put("TEXTRMIT", description);
        entries_->put("DATERMIT", date);
        entries_->put("DATEBUS", date);
        entries_->put("AMTRMIT", amount);
        entries_->put("CODEPAYM", type == 1 ? "CHECK" : "CASH");
    }

    // Applies the receipt to the customer's first `count` open documents (default amounts).
    void applyFirst(const QString& customer, int count)
    {
        // Keys the apply view to the current batch with item 0 and the entry's amount, then
        // process builds the customer's list of open documents.
        apply_->putWithoutVerification("PAYMTYPE", "CA");
        apply_->putWithoutVerification("CNTBTCH", batches_->get("CNTBTCH"));
        apply_->putWithoutVerification("CNTITEM", "0");
        apply_->putWithoutVerification("IDCUST", customer);
        apply_->putWithoutVerification("AMTRMIT", entries_->get("AMTRMIT"));
        apply_->process();
        for (int k = 1; k <= count; ++k) {
            // Documents are read at keys -1, -2 and so on. The loop stops early when the customer
            // has fewer than `count` documents, and every document read is applied at its default
            // amount.
            apply_->putWithoutVerification("CNTKEY", -k);
            if (!apply_->read()) break;
            apply_->put("APPLY", "Y");
            apply_->update();
        }
    }

    // The single line of a prepayment or of unapplied cash.
    void line(const QString& customer, const char* amount, const QString& applyTo)
    {
        details_->recordClear();
        details_->recordGenerate(false);
        details_->put("IDCUST", customer);
        // With no document given, the line is type 2; when one is given, the line is type 57 and
        // is matched to that document. If firstOpenDocument finds nothing it returns an empty
        // string, which therefore gives type 2.
        details_->put("TRXTYPE", applyTo.isEmpty() ? 2 : 57);
        details_->put("AMTPAYM", amount);
        if (!applyTo.isEmpty()) {
            details_->put("CDAPPLYTO", 2);
            details_->put("IDDOCMTCH", applyTo);
        }
        details_->insert();
    }

    void distribution(const char* code, const char* account, const char* amount, const QString& description)
    {
        lines_->recordClear();
        lines_->recordGenerate(false);
        lines_->put("IDDISTCODE", code);
        lines_->put("IDACCT", account);
        lines_->put("GLDESC", description);
        lines_->put("AMTDISTTC", amount);
        lines_->insert();
    }

    void save() { entries_->insert(); }

    QString firstOpenDocument(const QString& customer)
    {
        // Returns the lowest document id that still has an amount due, or an empty string when
        // there is none.
        auto q = state_->db->query("SELECT IDINVC FROM ar_scheduled_payments WHERE IDCUST = ? AND AMTPYMRMTC > 0 "
                                   "ORDER BY IDINVC, CNTPAYM LIMIT 1");
        q.bind(1, customer);
        return q.step() ? q.text(0) : QString();
    }

    // Batches are posted and readied by the ERP's own posting, which the demo stands in for.
    void setStatus(std::int64_t batch, int status)
    {
        // Changes only the CA batch with that number.
        auto q = state_->db->query("UPDATE ar_receipt_batches SET BATCHSTAT = ? WHERE CODEPYMTYP = 'CA' AND CNTBTCH = ?");
        q.bind(1, std::int64_t(status)).bind(2, batch);
        q.run();
    }

private:
    std::shared_ptr<View> open(const char* id)
    {
        return std::make_shared<engine::ViewImpl>(state_, *state_->catalog().find(QLatin1String(id)));
    }

    std::shared_ptr<engine::SessionState> state_;
    std::shared_ptr<View> batches_, entries_, details_, lines_, apply_;
};

}  // namespace

void loadReceipts(const QString& databasePath, const CompanyInfo& company, const QDate& today)
{
    ReceiptDesk desk(databasePath, company, today);

    // Batch statuses are written directly: 3 for the posted batch and 7 for the one ready to post.
    // The open batches keep the status they were created with.
    const auto posted = desk.newBatch("Receipts - posted", today.addDays(-20));
    desk.entry(3, "1100", "Ronald Black Contracting", "250.00", today.addDays(-20), "Payment on account");
    desk.line("1100", "250.00", QString());
    desk.save();
    desk.entry(5, QString(), "Counter sales", "120.00", today.addDays(-20), "Cash sales");
    desk.distribution("MISC", "4500", "100.00", "Sundry sales");
    desk.distribution("FREIGH", "4300", "20.00", "Delivery charge");
    desk.save();
    desk.setStatus(posted, 3);

    const auto ready = desk.newBatch("Receipts - ready to post", today.addDays(-5));
    desk.entry(1, "1105", "Bargain Mart", "500.00", today.addDays(-5), "Cheque 1052");
    desk.applyFirst("1105", 1);
    desk.save();
    desk.entry(2, "1110", "Mr. Ed's Hardware", "300.00", today.addDays(-5), "Deposit on order");
    desk.line("1110", "300.00", desk.firstOpenDocument("1110"));
    desk.save();
    desk.setStatus(ready, 7);

    desk.newBatch("Receipts - open", today.addDays(-1));
    desk.entry(1, "1120", "Smith Brothers Supply", "1000.00", today.addDays(-1), "Cheque 2210");
    desk.applyFirst("1120", 2);
    desk.save();
    desk.entry(1, "1125", "Smithson Renovations", "75.00", today.addDays(-1), "Cheque 318");
    desk.save();
    desk.entry(2, "1130", "Coastal Timber Ltd.", "150.00", today.addDays(-1), "Prepayment");
    desk.line("1130", "150.00", desk.firstOpenDocument("1130"));
    desk.save();
    desk.entry(3, "1135", "Northern Lights Hotel", "400.00", today.addDays(-1), "Payment on account");
    desk.line("1135", "400.00", QString());
    desk.save();
    desk.entry(5, QString(), "Service counter", "310.00", today.addDays(-1), "Service fees");
    desk.distribution("SERV", "4200", "250.00", "Service call");
    desk.distribution("CONSLT", "4100", "60.00", "Advice");
    desk.save();

    // Created last and left empty; holdsWholeDemo looks for this description to tell that the
    // whole demo is loaded.
    desk.newBatch("Receipts - new", today);
}

}  // namespace vq::xapi::demo
