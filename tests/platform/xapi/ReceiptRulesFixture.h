#pragma once
// The fixture of the receipt rules' tests: the receipt fixture with the process's list of a
// customer, a new receipt composed with the apply process, and one listed row read.

#include "ReceiptFixture.h"

#include <functional>

namespace vq::xapi::support {

class ReceiptRulesTest : public ReceiptTest {
protected:
    int batchCount()
    {
        auto b = session->openView("AR0041", "AR");
        return int(fetchAll(*b, "CNTBTCH").size());
    }

    // The process's list for a customer: document, type, due date, current balance.
    QStringList listing(const QString& customer, short showType, short orderBy, const char* startField = nullptr,
                        const Value& start = Value())
    {
        return listed(customer, showType, orderBy, startField, start, [](View& p) {
            return QStringList{text(p, "IDINVC"), text(p, "TRXTYPE"), p.get("DATEDUE").toDate().toString(Qt::ISODate),
                               money(p, "AMTDUE")}
                .join('|');
        });
    }
    // The same list, each row as `row` writes it.
    QStringList listed(const QString& customer, short showType, short orderBy, const char* startField, const Value& start,
                       const std::function<QString(View&)>& row)
    {
        auto p = session->openView("AR0061", "AR");
        p->put("IDCUST", customer);
        p->put("SHOWTYPE", showType);
        p->put("ORDERBY", orderBy);
        if (startField) p->put(startField, start);
        p->process();
        QStringList rows;
        p->putWithoutVerification("CNTKEY", "-1");
        for (int n = 1; p->read(); ++n) {
            rows << row(*p);
            p->putWithoutVerification("CNTKEY", QString::number(-(n + 1)));
        }
        return rows;
    }

    // A new receipt header of the customer in the demo's empty batch, composed with the apply
    // process, which has listed the customer's documents.
    ReceiptViews newReceipt(const Keyed& k)
    {
        ReceiptViews v = ReceiptViews::open(*session, true, true);
        v.batches->browse("CNTBTCH = " + k.batch, true);
        EXPECT_TRUE(v.batches->fetch());
        v.entries->init();
        v.entries->put("CNTITEM", k.entry);
        v.entries->put("IDCUST", k.customer);
        v.entries->put("AMTRMIT", k.amount);
        v.apply->put("IDCUST", k.customer);
        v.apply->put("CNTBTCH", k.batch);
        v.apply->process();
        return v;
    }

    // The views composed on the saved entry `k` (the entry view holds it when it was found), with
    // the apply process run for it.
    ReceiptViews savedReceipt(const Keyed& k)
    {
        ReceiptViews v = ReceiptViews::open(*session, true, true);
        v.batches->browse("CNTBTCH = " + k.batch, true);
        EXPECT_TRUE(v.batches->fetch());
        v.entries->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        if (!v.entries->fetch()) return v;
        v.apply->put("IDCUST", k.customer);
        v.apply->put("CNTBTCH", k.batch);
        v.apply->put("CNTITEM", k.entry);
        v.apply->process();
        return v;
    }

    // A new misc. receipt header of `amount` in the batch of `k`, numbered `k.entry`, without
    // the apply process; the caller puts its group and lines, then inserts it.
    ReceiptViews newMiscReceipt(const Keyed& k, const char* amount)
    {
        ReceiptViews v = ReceiptViews::open(*session, true, false);
        v.batches->browse("CNTBTCH = " + k.batch, true);
        EXPECT_TRUE(v.batches->fetch());
        v.entries->init();
        v.entries->put("CNTITEM", k.entry);
        v.entries->put("RMITTYPE", 5);
        v.entries->put("AMTRMIT", amount);
        return v;
    }

    // The stored lines of entry `k`: "TXAMT1TC|TXAMT2TC" each.
    QStringList storedLineTaxes(const Keyed& k)
    {
        auto lines = session->openView("AR0043", "AR");
        lines->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        QStringList taxes;
        while (lines->fetch()) taxes << money(*lines, "TXAMT1TC") + "|" + money(*lines, "TXAMT2TC");
        return taxes;
    }

    static void readRow(View& apply, int row)
    {
        apply.putWithoutVerification("CNTKEY", -row);
        ASSERT_TRUE(apply.read());
    }

    // Holds a distribution line (5.00 to 4500) and an advance-credit claim (1.00) with the new
    // entry the views compose.
    static void holdLineAndClaim(ReceiptViews& v)
    {
        v.lines->init();
        v.lines->put("IDACCT", "4500");
        v.lines->put("AMTDIST", "5.00");
        v.lines->insert();
        v.claims->init();
        v.claims->put("AMTACCTC", "1.00");
        v.claims->insert();
    }
};


}  // namespace vq::xapi::support
