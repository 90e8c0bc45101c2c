// The taxes of a miscellaneous receipt, keyed in the window the way the clerk keys it: the one
// figure the window's Total Tax shows, the tax dialogs show, the saved header and lines carry and
// the printed receipt lists, for the demo companies' tax groups (CAD: BC = GST 5 % + BCPST 7 %,
// EXPORT = GST not taxable; USD: NY = NYSTATE 4 % + NYCITY 4.5 %, CA = CASTATE 7.25 %) and their
// customers' tax classes (1100, 1105, 1210: taxable; 1110: class 2 "Tax Exempt" for GST).

#include "LowerFixture.h"

#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmDocTaxes.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGrid.h"
#include "platform/registry/UserSettings.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "printing/Printing.h"
#include "printing/frmPreview.h"
#include "support/ClerkKeys.h"

#include <QCheckBox>

namespace vq::test {

namespace {

const QString kApp = QStringLiteral("Software\\Sorbex\\Vequant");
constexpr int kPositions = 5;

Decimal money(const QString& text) { return Decimal::parse(QString(text).remove(',')).value_or(Decimal()); }

}  // namespace

class TaxTest : public LowerTest {
protected:
    void SetUp() override
    {
        LowerTest::SetUp();
        ui::clearModalScripts();
    }
    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* preview = dynamic_cast<printing::frmPreview*>(top)) preview->deleteLater();
        settle();
        LowerTest::TearDown();
    }
    static void setCalculateTax(bool on) { reg::saveSetting(kApp, "Taxes", "CalcTaxes", on ? "1" : "0"); }

    // A misc. receipt of `customer` for `amount` with the lines given (code, amount), keyed.
    frmVQ54& keyedReceipt(const QString& company, const QString& customer, const QString& amount,
                          const std::vector<std::pair<QString, QString>>& lines)
    {
        frmVQ54& w = newEntry(company, kMisc);
        typeCustomer(w, customer);
        typeAmount(w, amount);
        keyDistributionLines(w, lines);
        return w;
    }
    // The clerk's click on a button of the window, the window active.
    static void clickButton(frmVQ54& w, QWidget* button)
    {
        dropFocus();
        keys::showActive(w);
        keys::click(button);
        keys::settle();
    }
    // What Document Taxes shows, opened by its button and left by Escape: the Total Tax and each
    // authority's amount.
    struct Shown {
        QString total;
        QStringList amounts;
    };
    Shown documentTaxes(frmVQ54& w, const std::function<void(dialogs::frmDocTaxes&)>& also = {})
    {
        Shown shown;
        ui::queueModalScript([&](QWidget& window) {
            auto& d = dynamic_cast<dialogs::frmDocTaxes&>(window);
            if (also) also(d);
            shown.total = d.lblTotalTax->text();
            for (int r = 1; r <= keyed().taxAuthorityCount; ++r) shown.amounts << d.flgTax->grid().TextMatrix(r, 5);
            if (d.isVisible()) {
                keys::showActive(d);
                keys::press(Qt::Key_Escape);
            }
        });
        clickButton(w, w.twbDocTax);
        return shown;
    }

    // The saved entry's lines' taxes per authority position, and its header's Total Tax.
    static std::vector<std::array<Decimal, kPositions>> storedLineTaxes()
    {
        std::vector<std::array<Decimal, kPositions>> taxes;
        const QStringList rows = storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC", "TXAMT3TC", "TXAMT4TC", "TXAMT5TC"});
        for (const QString& row : rows) {
            std::array<Decimal, kPositions> line;
            const QStringList cells = row.split('|');
            for (int i = 0; i < kPositions && i < cells.size(); ++i) line[std::size_t(i)] = money(cells[i]);
            taxes.push_back(line);
        }
        return taxes;
    }
    // The printed receipt of the saved entry: its lines' amounts and taxes, and the amount received.
    struct Printed {
        std::vector<Decimal> lineAmounts;
        std::vector<std::array<Decimal, kPositions>> lineTaxes;
        Decimal received;
    };
    static Printed printedReceipt()
    {
        printing::Print_Misc(keyed().batchNumber.toInt(), keyed().entryNumber.toInt(), "1", true);
        Printed p;
        auto rpt = printing::lastReport();
        if (!rpt || !rpt->isBound()) return p;
        const report::TableData& t = rpt->boundData();
        auto decimalAt = [&](const QList<report::CellValue>& row, const QString& column) {
            const int c = t.columnIndex(column);
            const auto* d = c < 0 ? nullptr : std::get_if<Decimal>(&row[c]);
            return d ? *d : Decimal();
        };
        for (const auto& row : t.rows) {
            p.lineAmounts.push_back(decimalAt(row, "Distribution Amount"));
            std::array<Decimal, kPositions> taxes;
            for (int n = 1; n <= kPositions; ++n) taxes[std::size_t(n - 1)] = decimalAt(row, QString("Tax Amount %1").arg(n));
            p.lineTaxes.push_back(taxes);
            p.received = decimalAt(row, "Receipt Amount");
        }
        return p;
    }
};

// One computation, line by line and authority by authority, rounded per line: the window, the
// Document Taxes dialog, the saved header and lines and the printed receipt all agree to the
// cent, and the printed receipt foots.
TEST_F(TaxTest, TheReceiptsTaxIsItsLinesTaxesEverywhere)
{
    struct Case {
        const char* name;
        const char* company;
        const char* customer;
        std::vector<std::pair<QString, QString>> lines;
        bool calculateTax;
        std::vector<std::array<const char*, 2>> lineTaxes;  // authority positions 1 and 2 per line
        const char* total;
        const char* amount;  // lines + tax
    };
    const Case cases[] = {
        // On the lines' sum (33.47) it would be 1.67 + 2.34 = 4.01.
        {"BC, small lines", "SAMLTD", "1100", {{"SERV", "0.07"}, {"CONSLT", "0.07"}, {"SERV", "33.33"}}, true,
         {{"0.00", "0.00"}, {"0.00", "0.00"}, {"1.67", "2.33"}}, "4.00", "37.47"},
        {"BC, Calculate Tax off", "SAMLTD", "1100", {{"SERV", "0.07"}, {"CONSLT", "0.07"}, {"SERV", "33.33"}}, false,
         {{"0.00", "0.00"}, {"0.00", "0.00"}, {"1.67", "2.33"}}, "4.00", "37.47"},
        // On the sum (33.63) it would be 2.86.
        {"NY, small lines", "SAMINC", "1210",
         {{"SERV", "0.10"}, {"SERV", "0.10"}, {"FREIGH", "0.10"}, {"SERV", "33.33"}}, true,
         {{"0.00", "0.00"}, {"0.00", "0.00"}, {"0.00", "0.00"}, {"1.33", "1.50"}}, "2.83", "36.46"},
        // Each 0.10 rounds up to a cent: 2.45 against 2.44 on the sum.
        {"CA, small lines", "SAMINC", "1105",
         {{"SERV", "0.10"}, {"SERV", "0.10"}, {"FREIGH", "0.10"}, {"SERV", "33.33"}}, true,
         {{"0.01", "0.00"}, {"0.01", "0.00"}, {"0.01", "0.00"}, {"2.42", "0.00"}}, "2.45", "36.08"},
        {"EXPORT: GST not taxable", "SAMLTD", "1105", {{"SERV", "100"}}, true, {{"0.00", "0.00"}}, "0.00", "100.00"},
        {"exempt from GST", "SAMLTD", "1110", {{"SERV", "100"}, {"CONSLT", "805.71"}}, true,
         {{"0.00", "7.00"}, {"0.00", "56.40"}}, "63.40", "969.11"},
        {"exempt, Calculate Tax off", "SAMLTD", "1110", {{"SERV", "100"}}, false, {{"0.00", "7.00"}}, "7.00", "107.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCalculateTax(c.calculateTax);
        frmVQ54& w = keyedReceipt(c.company, c.customer, c.amount, c.lines);
        // The window.
        EXPECT_EQ(w.lblTotTax->text(), c.total);
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        // Document Taxes: each authority's tax is its lines' added up.
        std::array<Decimal, 2> byAuthority;
        for (const auto& line : c.lineTaxes)
            for (std::size_t i = 0; i < 2; ++i) byAuthority[i] += money(line[i]);
        const Shown shown = documentTaxes(w);
        EXPECT_EQ(money(shown.total), money(c.total));
        for (int i = 0; i < shown.amounts.size() && i < 2; ++i)
            EXPECT_EQ(money(shown.amounts[i]), byAuthority[std::size_t(i)]) << "authority " << i + 1;
        EXPECT_EQ(w.lblTotTax->text(), c.total);
        // Saved: the lines carry those taxes and the header their sum.
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        const auto stored = storedLineTaxes();
        ASSERT_EQ(stored.size(), c.lineTaxes.size());
        Decimal storedSum;
        for (std::size_t l = 0; l < stored.size(); ++l) {
            for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(stored[l][i], money(c.lineTaxes[l][i])) << "line " << l + 1;
            for (const Decimal& tax : stored[l]) storedSum += tax;
        }
        EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), money(c.total));
        EXPECT_EQ(storedSum, money(c.total));
        EXPECT_EQ(storedHeader("REMUNAPLTC").toDecimal(), Decimal());
        // Printed: the lines' taxes, and lines + taxes = the amount received.
        const Printed printed = printedReceipt();
        ASSERT_EQ(printed.lineTaxes.size(), c.lineTaxes.size());
        Decimal footed;
        for (std::size_t l = 0; l < printed.lineTaxes.size(); ++l) {
            EXPECT_EQ(printed.lineTaxes[l], stored[l]) << "line " << l + 1;
            footed += printed.lineAmounts[l];
            for (const Decimal& tax : printed.lineTaxes[l]) footed += tax;
        }
        EXPECT_EQ(printed.received, money(c.amount));
        EXPECT_EQ(footed, printed.received);
        closeWindow();
    }
}

// The clerk changes the group in Document Taxes and leaves by Escape or Close: the receipt keeps
// that group and its tax, and Receipt Undistributed follows at once.
TEST_F(TaxTest, DocumentTaxesLeavesTheGroupItKeepsWithItsTax)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Close");
        setCalculateTax(true);
        // BC charges 120.00 on the line; ON 130.00.
        frmVQ54& w = keyedReceipt("SAMLTD", "1100", "1,130.00", {{"SERV", "1,000"}});
        EXPECT_EQ(w.lblTotTax->text(), "120.00");
        EXPECT_EQ(w.lblDistribution->text(), "10.00");
        const Shown shown = documentTaxes(w, [byEscape](dialogs::frmDocTaxes& d) {
            keys::click(d.kqeTaxGroup);
            keys::press(Qt::Key_End);
            keys::press(Qt::Key_Backspace);
            keys::press(Qt::Key_Backspace);
            keys::type("ON");
            keys::press(Qt::Key_Tab);
            if (!byEscape) {
                const QString total = d.lblTotalTax->text();
                keys::click(d.twbClose);
                EXPECT_EQ(total, "130.00");
            }
        });
        if (byEscape) {
            EXPECT_EQ(shown.total, "130.00");
        }
        EXPECT_EQ(keyed().taxGroup, "ON");
        EXPECT_EQ(w.kqeTaxGroup->text(), "ON");
        EXPECT_EQ(w.lblTotTax->text(), "130.00");
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedHeader("CODETAXGRP").toString().trimmed(), "ON");
        EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), Decimal(130));
        EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC"}), QStringList({"130.00|0.00"}));
        closeWindow();
    }
}

// The tax group box emptied after the lines were keyed: nothing is charged, on screen, in the
// saved receipt or on the printed one, and Receipt Undistributed follows.
TEST_F(TaxTest, AnEmptiedTaxGroupChargesNoTax)
{
    frmVQ54& w = keyedReceipt("SAMINC", "1105", "100.00", {{"SERV", "100"}});
    EXPECT_EQ(w.lblTotTax->text(), "7.25");
    EXPECT_EQ(w.lblDistribution->text(), "-7.25");
    dropFocus();
    keys::showActive(w);
    keys::click(w.kqeTaxGroup);
    keys::press(Qt::Key_End);
    keys::press(Qt::Key_Backspace);
    keys::press(Qt::Key_Backspace);
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(keyed().taxGroup, "");
    EXPECT_EQ(w.lblTotTax->text(), "0.00");
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
    clickButton(w, w.twbSave);
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(storedHeader("CODETAXGRP").toString().trimmed(), "");
    EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), Decimal());
    EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC"}), QStringList({"0.00"}));
    const Printed printed = printedReceipt();
    ASSERT_EQ(printed.lineTaxes.size(), 1u);
    EXPECT_EQ(printed.lineTaxes[0], (std::array<Decimal, kPositions>{}));
    EXPECT_EQ(printed.received, Decimal(100));
}

// The tax classes shown and charged are the customer's own: an exempt class for one customer is
// not kept for the next, and a class the customer has no class in is the default class 1.
TEST_F(TaxTest, TheTaxClassesAreTheCustomersOwn)
{
    struct Case {
        const char* customer;
        const char* amount;
        QStringList classes;  // GST, BCPST: class and description
        QStringList amounts;
    };
    // One after the other in the same window, each saved.
    const Case cases[] = {
        {"1110", "1,070.00", {"2", "Tax Exempt", "1", "Taxable"}, {"0.00", "70.00"}},
        {"1100", "1,120.00", {"1", "Taxable", "1", "Taxable"}, {"50.00", "70.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        frmVQ54& w = keyedReceipt("SAMLTD", c.customer, c.amount, {{"SERV", "1,000"}});
        QStringList classes;
        const Shown shown = documentTaxes(w, [&classes](dialogs::frmDocTaxes& d) {
            for (int r = 1; r <= 2; ++r) classes << d.flgTax->grid().TextMatrix(r, 2) << d.flgTax->grid().TextMatrix(r, 3);
        });
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(shown.amounts, c.amounts);
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC"}),
                  QStringList({c.amounts.join("|")}));
    }
}

// Account/Tax refuses a negative line amount: no negative line, no negative tax.
TEST_F(TaxTest, AccountTaxRefusesANegativeLineAmount)
{
    frmVQ54& w = keyedReceipt("SAMLTD", "1100", "112.00", {{"SERV", "100"}});
    ui::queueModalScript([](QWidget& window) {
        auto& d = dynamic_cast<dialogs::frmAcctTaxes&>(window);
        keys::click(d.kqeAmount);
        keys::press(Qt::Key_End);
        for (int i = 0; i < 8; ++i) keys::press(Qt::Key_Backspace);
        keys::type("-50");
        keys::click(d.twbSave);
        EXPECT_EQ(boxTitles(), QStringList({"Invalid Amount"}));
        EXPECT_EQ(keyed().lines[1].Amount, Decimal(100));
        for (int i = 0; i < 8; ++i) keys::press(Qt::Key_Backspace);
        keys::type("50");
        keys::click(d.twbSave);
        EXPECT_EQ(d.lblTotalTax->text(), "6.00");
        keys::click(d.twbClose);
    });
    clickButton(w, w.twbAcctTax);
    EXPECT_EQ(keyed().lines[1].Amount, Decimal(50));
    EXPECT_EQ(w.lblTotTax->text(), "6.00");
    EXPECT_EQ(w.lblDistribution->text(), "56.00");
}

}  // namespace vq::test
