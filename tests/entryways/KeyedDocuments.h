#pragma once
// Fixture of the tests of documents keyed by their number with Select Mode off, in the 5.4 window
// (SAMINC) and the 5.5 window (SAMLTD): a receipt keyed through keys and clicks, the company's
// open invoices and scheduled payments as the ERP holds them, and the stored applications read
// back.

#include "entryways/OtherClerk.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FlexGridModel.h"
#include "support/StoredReceiptChecks.h"

#include <QCheckBox>
#include <QStatusBar>

namespace vq::test {

// The columns of the keyed documents.
constexpr int kNumber = 0, kPayment = 1, kCurrentBalance = 2, kNetBalance = 3, kApplied = 5;

class KeyedDocumentsTest : public BatchHeaderTest {
protected:
    entry54::frmVQ54& w54() { return dynamic_cast<entry54::frmVQ54&>(w()); }
    QString cell(int row, int col) { return grid().grid().TextMatrix(row, col).trimmed(); }
    QString statusLine() { return w().statusBar()->currentMessage(); }

    // A new Receipt of `customer` for `amount` in the batch shown, its documents keyed by number.
    void keyReceipt(const QString& customer, const QString& amount)
    {
        startNewEntry();
        chooseType(entryparts::EntryWindow::Receipt);
        typeCustomer(customer);
        typeAmount(amount);
        if (w54().chkMode->isChecked()) keys::click(w54().chkMode);
        ASSERT_FALSE(w54().chkMode->isChecked());
        takeBoxTitles();
    }

    // The invoices of the company the ERP holds open, that no unposted entry applies, of active
    // customers (`customer` alone when given), as "customer|number|original|current balance".
    QStringList openInvoices(const QString& customer = QString()) const
    {
        auto session = site->open(kind->company);
        QString filter = xapi::FilterText::allOf(xapi::FilterText::condition("SWPAID", "=", QStringLiteral("0")), xapi::FilterText::condition("TRXTYPETXT", "=", QStringLiteral("1")));
        if (!customer.isEmpty()) filter = xapi::FilterText::allOf(filter, xapi::FilterText::condition("IDCUST", "=", customer));
        QStringList found;
        for (const QString& row : viewRecords(*session, QStringLiteral("AR0036"), filter, {"IDCUST", "IDINVC", "AMTINVCTC", "AMTDUETC"})) {
            const QStringList f = row.split(QLatin1Char('|'));
            const QStringList active = viewRecords(*session, QStringLiteral("AR0024"), xapi::FilterText::condition("IDCUST", "=", f[0]), {"SWACTV"});
            if (active.value(0) != QStringLiteral("1") && active.value(0).toLower() != QStringLiteral("true")) continue;
            if (!viewRecords(*session, QStringLiteral("AR0044"), xapi::FilterText::condition("IDINVC", "=", f[1]), {"IDINVC"}).isEmpty()) continue;
            found << row;
        }
        return found;
    }
    // An invoice of one payment, partly paid (its balance below its original amount), as
    // openInvoices has it.
    QString partlyPaidInvoice() const
    {
        for (const QString& row : openInvoices()) {
            const QStringList f = row.split(QLatin1Char('|'));
            if (*Decimal::parse(f[3]) < *Decimal::parse(f[2]) && payments(f[0], f[1]).size() == 1) return row;
        }
        return {};
    }
    // The scheduled payments of `number` of `customer`, as their balances (payment 1 first).
    std::vector<Decimal> payments(const QString& customer, const QString& number) const
    {
        auto session = site->open(kind->company);
        std::vector<Decimal> balances;
        for (const QString& row :
             viewRecords(*session, QStringLiteral("AR0037"), xapi::FilterText::allOf(xapi::FilterText::condition("IDCUST", "=", customer), xapi::FilterText::condition("IDINVC", "=", number)),
                         {"AMTPYMRMTC"}))
            balances.push_back(*Decimal::parse(row));
        return balances;
    }
    // A document of three scheduled payments, nothing paid on it and none applied by an unposted
    // entry, of an active customer of the company: "customer|number".
    QString instalments() const
    {
        auto session = site->open(kind->company);
        for (const QString& row : viewRecords(*session, QStringLiteral("AR0037"),
                                              QStringLiteral("CNTPAYM = 3 AND SWPAID = 0 AND AMTPYMRMTC > 0"),
                                              {"IDCUST", "IDINVC"})) {
            const QString customer = row.section(QLatin1Char('|'), 0, 0), number = row.section(QLatin1Char('|'), 1, 1);
            const QStringList active = viewRecords(*session, QStringLiteral("AR0024"), xapi::FilterText::condition("IDCUST", "=", customer), {"SWACTV"});
            if (active.value(0) != QStringLiteral("1") && active.value(0).toLower() != QStringLiteral("true")) continue;
            if (!viewRecords(*session, QStringLiteral("AR0044"), xapi::FilterText::condition("IDINVC", "=", number), {"IDINVC"}).isEmpty())
                continue;
            const std::vector<Decimal> each = payments(customer, number);
            if (each.size() == 3) return customer + QLatin1Char('|') + number;
        }
        return {};
    }
    // The stored applications of the entry shown, as "document|payment number|payment", sorted.
    QStringList storedLines()
    {
        auto session = site->open(kind->company);
        QStringList lines = viewRecords(*session, QStringLiteral("AR0044"),
                                        xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", w().entry().batchNumber),
                                              xapi::FilterText::condition("CNTITEM", "=", w().entry().entryNumber)),
                                        {"IDINVC", "CNTPAYM", "AMTPAYM"});
        lines.sort();
        return lines;
    }
};

}  // namespace vq::test
