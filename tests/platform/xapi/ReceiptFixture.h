#pragma once
// The fixture of the receipt tests: a fresh demo site, an entry keyed into the demo's empty
// open batch, and the check of what must hold after every test.

#include "ReceiptSequences.h"

#include "vqadmin/demo/DemoLoader.h"

namespace vq::xapi::support {

inline Decimal dec(const QString& text);

class ReceiptTest : public ::testing::Test {
protected:
    void SetUp() override { site = demo::DemoSite::create(); }
    void TearDown() override
    {
        for (const char* company : {"SAMLTD", "SAMINC", "OLDLTD"}) expectConsistent(site, company);
    }

    // Signs on to the company (the session of the test).
    Session& open(const QString& company)
    {
        session = site.open(company);
        return *session;
    }

    // The number of the demo batch with that description.
    QString demoBatch(const QString& description)
    {
        auto b = session->openView("AR0041", "AR");
        b->browse("BATCHDESC = \"" + description + "\"", true);
        return b->fetch() ? text(*b, "CNTBTCH") : QString();
    }

    // A new entry of `customer` in the demo's empty open batch, as the window keys it.
    Keyed keyed(const QString& customer, const char* amount = "1000.00")
    {
        Keyed k;
        for (const Application& a : session->applications())
            if (a.programId == "AR") k.version = a.version;
        k.batch = demoBatch("Receipts - new");
        k.entry = nextEntry(k.batch);
        k.customer = customer;
        auto c = session->openView("AR0024", "AR");
        c->put("IDCUST", customer);
        if (c->read()) {
            k.customerCurrency = text(*c, "CODECURN");
            k.payer = text(*c, "NAMECUST");
        }
        auto b = session->openView("AR0041", "AR");
        b->browse("CNTBTCH = " + k.batch, true);
        if (b->fetch()) k.batchCurrency = text(*b, "CODECURN");
        k.multicurrency = session->company().multicurrency;
        k.amount = dec(amount);
        k.entryDate = k.postingDate = site.today();
        k.year = QString::number(site.today().year());
        k.period = QString("%1").arg(demo::fiscalPeriodOf(site.today(), session->company().fiscalPeriods), 2, 10, QLatin1Char('0'));
        k.description = "Test entry";
        k.reference = "REF-1";
        k.paymentCode = "CHECK";
        return k;
    }

    // Next_AvailableEntry: the batch's last entry number + 1.
    QString nextEntry(const QString& batch)
    {
        auto b = session->openView("AR0041", "AR");
        b->browse("(CNTBTCH=" + batch + ")", true);
        return QString::number(b->fetch() ? b->get("CNTLASTITM").toInt() + 1 : 1);
    }

    // The stored entry header, or nullptr.
    std::shared_ptr<View> storedEntry(const Keyed& k)
    {
        auto e = session->openView("AR0042", "AR");
        e->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        return e->fetch() ? e : nullptr;
    }

    std::shared_ptr<View> storedBatch(const QString& batch)
    {
        auto b = session->openView("AR0041", "AR");
        b->browse("CNTBTCH = " + batch, true);
        return b->fetch() ? b : nullptr;
    }

    // The customer's advance credits (documents with a credit balance) as a finder lists them:
    // "document|balance", by document number.
    QStringList advanceCredits(const QString& customer)
    {
        auto d = session->openView("AR0036", "AR");
        d->browse("IDCUST = \"" + customer + "\" AND AMTDUETC < 0", true);
        QStringList credits;
        while (d->fetch()) credits << text(*d, "IDINVC") + "|" + money(*d, "AMTDUETC");
        return credits;
    }

    // The customer's documents as the receipt search lists them (all types, by number).
    QStringList documents(const Keyed& k) { return receiptSearch(*session, k, Search{}); }

    demo::DemoSite site;
    std::shared_ptr<Session> session;
};

inline Decimal dec(const QString& text) { return *Decimal::parse(text); }

// A cell of a "|"-joined row.
inline QString cell(const QString& row, int column) { return row.split('|').value(column); }

}  // namespace vq::xapi::support
