// Documents keyed by their number with Select Mode off, on the 5.4 window of SAMINC and of SAMLTD
// (AR 5.5A, a USD customer): a document keyed alone takes its first open payment no other row
// holds; a payment number typed takes that payment's own figures; one document and payment is
// never keyed on two rows (joined by a payment number it is refused), so that what the grid
// counts is what Save stores. Each case
// is keyed through the grid's editor, and the stored lines are read back.

#include "LowerFixture.h"

#include "support/StoredReceiptChecks.h"

#include <algorithm>

namespace vq::test {

namespace {

constexpr int kNumber = 0, kPayment = 1, kApplied = 5, kDiscountTaken = 6;

// A document of three scheduled payments, nothing paid on it yet nor applied by another entry, of
// an active customer of the currency (any, when none is given): its number and customer, and the
// balance of each payment.
struct Instalments {
    QString customer, number;
    std::vector<Decimal> balances;  // payment 1 at 0
};

Instalments instalmentsIn(const QString& currency)
{
    auto customers = core::vqSession->openView("AR0024", "AR");
    auto schedules = core::vqSession->openView("AR0037", "AR");
    schedules->browse("CNTPAYM = 3 AND SWPAID = 0 AND AMTPYMRMTC > 0", true);
    while (schedules->fetch()) {
        const QString customer = schedules->get("IDCUST").toString().trimmed();
        const QString number = schedules->get("IDINVC").toString().trimmed();
        customers->browse(xapi::FilterText::condition("IDCUST", "=", customer), true);
        if (!customers->fetch() || !customers->get("SWACTV").toBool() ||
            (!currency.isEmpty() && customers->get("CODECURN").toString().trimmed() != currency))
            continue;
        auto payments = core::vqSession->openView("AR0037", "AR");
        payments->browse(xapi::FilterText::allOf(xapi::FilterText::condition("IDCUST", "=", customer),
                                                 xapi::FilterText::condition("IDINVC", "=", number)),
                         true);
        Instalments found{customer, number, {}};
        bool whole = true;  // nothing paid on it yet: each payment's balance is its amount
        while (payments->fetch()) {
            found.balances.push_back(payments->get("AMTPYMRMTC").toDecimal());
            whole = whole && found.balances.back() == payments->get("AMTDUETC").toDecimal();
        }
        // Nor applied by an unposted entry.
        auto applied = core::vqSession->openView("AR0044", "AR");
        applied->browse(xapi::FilterText::condition("IDINVC", "=", number), true);
        if (found.balances.size() == 3 && whole && !applied->fetch()) return found;
    }
    return {};
}

// Such a document in the currency while there is one left, else in any.
Instalments instalments(const QString& currency)
{
    Instalments found = instalmentsIn(currency);
    return found.number.isEmpty() ? instalmentsIn(QString()) : found;
}

}  // namespace

TEST_F(LowerTest, ADocumentAndPaymentKeyedOnTwoRowsIsRefusedAndWhatIsStoredIsWhatTheGridCounts)
{
    struct Company {
        const char* id;
        const char* currency;
    };
    struct Case {
        const char* name;
        // The keys: row 1 takes the document and `first`, row 2 the document again and `second`
        // ("" leaves the payment number as found); each row kept is then paid what is left of its
        // payment.
        const char* first;
        const char* second;
        // The payment numbers of the rows kept afterwards, and whether a box refused a row.
        QStringList kept;
        bool refused;
    };
    const Case cases[] = {
        {"the number alone in a second row takes the next payment", "", "", {"1", "2"}, false},
        {"row 2 joins row 1 by its payment number", "2", "2", {"2", "1"}, true},
        {"two payments of one document", "2", "", {"2", "1"}, false},
        {"a payment number typed takes that payment's figures", "3", "", {"3", "1"}, false},
    };
    for (const Company& company : {Company{"SAMINC", "USD"}, Company{"SAMLTD", "USD"}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(company.id) + ": " + c.name);
            frmVQ54& w = newEntry(company.id, kReceipt);
            const Instalments doc = instalments(company.currency);
            ASSERT_FALSE(doc.number.isEmpty());
            w.chkMode->setChecked(false);
            typeCustomer(w, doc.customer);
            typeAmount(w, "50,000.00");
            const auto keyRow = [&](int row, const QString& payment) {
                enterValue(w, row, kNumber, doc.number, row, kPayment);
                if (!payment.isEmpty()) {
                    typeInEditor(w, payment);
                    clickCell(w, row, kApplied);
                }
            };
            keyRow(1, c.first);
            // A document keyed by its number alone takes its first open payment.
            if (!*c.first) {
                EXPECT_EQ(grid(w).TextMatrix(1, kPayment), "1");
            }
            keyRow(2, c.second);
            EXPECT_EQ(boxTitles().contains("Warning - Invalid Entry"), c.refused) << shownBoxes();
            clearBoxes();
            // Each row kept shows its payment, and is paid in full what is left of that payment.
            ASSERT_EQ(ctl().documents().size(), c.kept.size());
            QStringList stored;
            for (int row = 1; row <= c.kept.size(); ++row) {
                EXPECT_EQ(grid(w).TextMatrix(row, kNumber), doc.number);
                EXPECT_EQ(grid(w).TextMatrix(row, kPayment), c.kept[row - 1]);
                const Decimal balance = doc.balances[std::size_t(c.kept[row - 1].toInt() - 1)];
                EXPECT_EQ(ctl().documents().at(row)->PendingBalance, balance);
                enterValue(w, row, kApplied, balance.format(2), row, kDiscountTaken);
                EXPECT_EQ(grid(w).TextMatrix(row, kApplied), balance.format(2));
                stored << doc.number + "|" + c.kept[row - 1] + "|" + balance.toFixed(2);
            }
            EXPECT_TRUE(boxes().empty()) << shownBoxes();
            w.twbSave_Click();
            EXPECT_TRUE(boxes().empty()) << shownBoxes();
            EXPECT_EQ(ctl().state(), receipts::EntryState::Saved);
            QStringList lines = storedLines("AR0044", {"IDINVC", "CNTPAYM", "AMTPAYM"});
            std::sort(lines.begin(), lines.end());
            std::sort(stored.begin(), stored.end());
            EXPECT_EQ(lines, stored);
            expectStoredReceiptsConsistent(*site, company.id);
            closeWindow();
        }
    }
}

}  // namespace vq::test
