#pragma once
// Fixture of the tax tests of the 5.4 window: a misc. receipt keyed as the clerk keys it, what
// the clerk then does with its taxes (by keys and clicks on the window and its tax dialogs), and
// what the window, the dialogs, the saved header and lines and the printed receipt show.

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
#include "support/LookupFinderPicks.h"

#include <QCheckBox>
#include <algorithm>

namespace vq::test {

namespace taxfixture {

inline const QString kApp = QStringLiteral("Software\\Sorbex\\Vequant");
inline constexpr int kPositions = 5;

// An amount as the window and the dialogs show it ("1,234.56"); 0 for no amount.
inline Decimal money(const QString& text) { return Decimal::parse(QString(text).remove(',')).value_or(Decimal()); }

}  // namespace taxfixture
using namespace taxfixture;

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

    // What the clerk does after keying the lines, by keys and clicks.
    struct Step {
        enum class Kind {
            GroupBox,         // types the group into the window's Tax Group box and Tabs on
            GroupFinder,      // picks finder row `n` with the box's finder button
            DocGroupBox,      // types the group into Document Taxes' Tax Group box and Tabs on
            DocGroupFinder,   // picks finder row `n` with Document Taxes' finder
            DocClass,         // types class `text` into authority row `n` of Document Taxes, Tab
            DocClassByMouse,  // the same, the cell left by a click on another cell
            Calculate,        // Calculate Taxes in Document Taxes (the option off)
            CalculateAndDistribute,
            LineAmount,       // line `n`'s amount typed in Account/Tax and saved
            GridLine,         // a SERV line of amount `text` added below the last in the grid (Insert)
            BatchCurrency,    // `text` typed into the batch's Currency box, Tab
            BatchBank,        // `text` typed into the batch's Bank box, Tab
            OtherWorkstation, // another workstation makes the batch's bank and currency `text`; Save refused
            EntryDate,        // the receipt date typed: `n` days from today, Tab
        };
        Kind kind;
        QString text = {};
        int n = 0;
    };
    // The figures stored in the customer's currency, when it is not the batch's.
    struct InCustomerCurrency {
        const char* amount = nullptr;  // AMTRMITTC, the window's Customer Amount
        const char* rate = nullptr;    // RATEEXCHTC
        QStringList lines;             // AMTDISTTC|TXAMT1TC|TXAMT2TC
        const char* tax = nullptr;     // TXTOTTC
    };
    struct Case {
        const char* name;
        const char* company;
        const char* customer;
        std::vector<std::pair<QString, QString>> lines;
        std::vector<Step> steps;
        const char* amount;                                  // the lines and their tax
        std::vector<std::array<const char*, 2>> lineTaxes;  // authority positions 1 and 2, per line
        const char* total;
        const char* classes = "0|0";  // TAXCLASS1|TAXCLASS2 stored
        std::pair<QString, QString> tables = {};  // the tables changed for the case, and put back after
        bool calculateTax = true;
        InCustomerCurrency inCustomers = {};
    };

    // Document Taxes opened by its button, `also` done in it, and left by Escape.
    void inDocumentTaxes(frmVQ54& w, const std::function<void(dialogs::frmDocTaxes&)>& also)
    {
        ui::queueModalScript([&](QWidget& window) {
            auto& d = dynamic_cast<dialogs::frmDocTaxes&>(window);
            keys::showActive(d);
            also(d);
            if (d.isVisible()) {
                keys::showActive(d);
                keys::press(Qt::Key_Escape);
            }
        });
        clickButton(w, w.twbDocTax);
    }
    // Account/Tax opened by its button, `also` done in it, and closed.
    void inAccountTax(frmVQ54& w, const std::function<void(dialogs::frmAcctTaxes&)>& also)
    {
        ui::queueModalScript([&](QWidget& window) {
            auto& d = dynamic_cast<dialogs::frmAcctTaxes&>(window);
            keys::showActive(d);
            also(d);
            if (d.isVisible()) keys::click(d.twbClose);
        });
        clickButton(w, w.twbAcctTax);
    }
    static void retype(QWidget* box, const QString& text)
    {
        keys::click(box);
        keys::press(Qt::Key_End);
        for (int i = 0; i < 12; ++i) keys::press(Qt::Key_Backspace);
        keys::type(text);
    }
    static QPoint cellCentre(controls::FlexGrid& grid, int row, int col)
    {
        return grid.visualRect(grid.model()->index(row - 1, col)).center();  // the model holds no caption row
    }

    void take(frmVQ54& w, const Step& step)
    {
        using Kind = Step::Kind;
        switch (step.kind) {
        case Kind::GroupBox:
            dropFocus();
            keys::showActive(w);
            retype(w.kqeTaxGroup, step.text);
            keys::press(Qt::Key_Tab);
            break;
        case Kind::GroupFinder:
            lookupPicks(step.n);
            clickButton(w, w.twbTaxGroup);
            break;
        case Kind::DocGroupBox:
            inDocumentTaxes(w, [&](dialogs::frmDocTaxes& d) {
                retype(d.kqeTaxGroup, step.text);
                keys::press(Qt::Key_Tab);
            });
            break;
        case Kind::DocGroupFinder:
            inDocumentTaxes(w, [&](dialogs::frmDocTaxes& d) {
                lookupPicks(step.n);
                keys::click(d.twbFind);
            });
            break;
        case Kind::DocClass:
        case Kind::DocClassByMouse:
            inDocumentTaxes(w, [&](dialogs::frmDocTaxes& d) {
                keys::click(d.flgTax->viewport(), cellCentre(*d.flgTax, step.n, 2));
                EXPECT_EQ(keys::focusedName(), "kqeFloat");
                keys::press(Qt::Key_A, Qt::ControlModifier);
                keys::type(step.text);
                if (step.kind == Kind::DocClass) keys::press(Qt::Key_Tab);
                else keys::click(d.flgTax->viewport(), cellCentre(*d.flgTax, step.n, 0));
            });
            break;
        case Kind::Calculate:
        case Kind::CalculateAndDistribute:
            inDocumentTaxes(w, [&](dialogs::frmDocTaxes& d) {
                EXPECT_EQ(d.lblTotalTax->text(), "0.00") << "nothing charged before Calculate Taxes";
                keys::click(d.twbCalcTaxes);
                if (step.kind == Kind::CalculateAndDistribute) keys::click(d.twbDistribute);
            });
            break;
        case Kind::LineAmount:
            inAccountTax(w, [&](dialogs::frmAcctTaxes& d) {
                for (int n = 1; n < step.n; ++n) keys::click(d.twbNext);
                retype(d.kqeAmount, step.text);
                keys::click(d.twbSave);
            });
            break;
        case Kind::BatchCurrency:
        case Kind::BatchBank:
            dropFocus();
            keys::showActive(w);
            retype(step.kind == Kind::BatchCurrency ? static_cast<QWidget*>(static_cast<entryparts::EntryWindow&>(w).batchRow().txtCurrency)
                                                    : static_cast<QWidget*>(static_cast<entryparts::EntryWindow&>(w).batchRow().txtBaBankCode),
                   step.text);
            keys::press(Qt::Key_Tab);
            break;
        case Kind::OtherWorkstation:
            runSql("SAMLTD", QStringLiteral("UPDATE ar_receipt_batches SET IDBANK = '%1', CODECURN = '%1' WHERE CNTBTCH = %2")
                                 .arg(step.text, keyed().batchNumber));
            clickButton(w, w.twbSave);
            EXPECT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
            EXPECT_NE(ctl().state(), receipts::EntryState::Saved);
            clearBoxes();
            break;
        case Kind::EntryDate:
            dropFocus();
            keys::showActive(w);
            retype(static_cast<entryparts::EntryWindow&>(w).entryRow().kqeEnDate, vb::ShortDate(site->today().addDays(step.n)));
            keys::press(Qt::Key_Tab);
            break;
        case Kind::GridLine: {
            const int row = keyed().lineCount + 1;
            clickCell(w, row - 1, 1);
            editorKey(w, controls::key::Insert);
            enterValue(w, row, 1, QStringLiteral("SERV"), row, 5);
            typeInEditor(w, step.text);
            clickCell(w, row, 6);
            break;
        }
        }
    }

    // The case's figures in the window, Document Taxes, Account/Tax, the saved header and lines,
    // the window after Save and the printed receipt.
    void expectAgreement(frmVQ54& w, const Case& c)
    {
        const std::size_t lineCount = c.lineTaxes.size();
        std::array<Decimal, 2> byAuthority;
        for (const auto& line : c.lineTaxes)
            for (std::size_t i = 0; i < 2; ++i) byAuthority[i] += money(line[i]);
        const QString total = core::Format_Decimals(money(c.total), 2);
        // The window.
        EXPECT_EQ(w.lblTotTax->text(), total);
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        if (c.inCustomers.amount) {
            EXPECT_EQ(w.lblCustAmt->text(), c.inCustomers.amount);
        }
        // Document Taxes: each authority's tax on the lines' total (no base beside taxes the
        // option left uncalculated).
        const bool workedOut = c.calculateTax || std::any_of(c.steps.begin(), c.steps.end(), [](const Step& step) {
                                   return step.kind == Step::Kind::Calculate || step.kind == Step::Kind::CalculateAndDistribute;
                               });
        inDocumentTaxes(w, [&](dialogs::frmDocTaxes& d) {
            EXPECT_EQ(d.lblTotalTax->text(), total);
            for (int row = 1; row <= 2 && row <= keyed().taxAuthorityCount; ++row) {
                EXPECT_EQ(money(d.flgTax->grid().TextMatrix(row, 4)), workedOut ? keyed().linesTotal() : Decimal())
                    << "row " << row;
                EXPECT_EQ(money(d.flgTax->grid().TextMatrix(row, 5)), byAuthority[std::size_t(row - 1)]) << "row " << row;
            }
        });
        // Account/Tax: each line's own taxes, line by line.
        inAccountTax(w, [&](dialogs::frmAcctTaxes& d) {
            for (std::size_t l = 0; l < lineCount; ++l) {
                if (l > 0) keys::click(d.twbNext);
                for (int row = 1; row <= 2 && row <= keyed().taxAuthorityCount; ++row)
                    EXPECT_EQ(money(d.flgTax->grid().TextMatrix(row, 6)), money(c.lineTaxes[l][std::size_t(row - 1)]))
                        << "line " << l + 1 << " row " << row;
            }
        });
        EXPECT_EQ(w.lblTotTax->text(), total);
        // Saved.
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        const QStringList stored = storedLines("AR0043", {"TXAMT1", "TXAMT2", "TXAMT3", "TXAMT4", "TXAMT5"});
        ASSERT_EQ(std::size_t(stored.size()), lineCount);
        QStringList expected;
        for (const auto& line : c.lineTaxes)
            expected << QStringList{money(line[0]).format(2), money(line[1]).format(2), "0.00", "0.00", "0.00"}.join('|');
        EXPECT_EQ(storedMoney(stored), expected);
        EXPECT_EQ(storedHeader("TAXCLASS1").toString() + "|" + storedHeader("TAXCLASS2").toString(), c.classes);
        EXPECT_EQ(storedHeader("REMUNAPLTC").toDecimal(), Decimal());
        if (c.inCustomers.amount) {
            EXPECT_EQ(storedHeader("AMTRMITTC").toDecimal(), money(c.inCustomers.amount));
            EXPECT_EQ(storedHeader("RATEEXCHTC").toDecimal(), money(c.inCustomers.rate));
            EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), money(c.inCustomers.tax));
            EXPECT_EQ(storedMoney(storedLines("AR0043", {"AMTDISTTC", "TXAMT1TC", "TXAMT2TC"})), c.inCustomers.lines);
            // The window after Save shows what was stored.
            EXPECT_EQ(w.lblCustAmt->text(), c.inCustomers.amount);
        } else {
            // One currency: the customer's figures are the batch's.
            EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), money(c.total));
            EXPECT_EQ(storedLines("AR0043", {"TXAMT1", "TXAMT2", "AMTDIST"}),
                      storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC", "AMTDISTTC"}));
        }
        EXPECT_EQ(w.lblTotTax->text(), total);
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        // Printed: the lines' taxes, and lines and taxes add up to the amount received.
        const Printed printed = printedReceipt();
        ASSERT_EQ(printed.lineTaxes.size(), lineCount);
        Decimal footed;
        for (std::size_t l = 0; l < lineCount; ++l) {
            for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(printed.lineTaxes[l][i], money(c.lineTaxes[l][i])) << "line " << l + 1;
            footed += printed.lineAmounts[l];
            for (const Decimal& tax : printed.lineTaxes[l]) footed += tax;
        }
        EXPECT_EQ(printed.received, money(c.amount));
        EXPECT_EQ(footed, printed.received);
    }
    // Stored rows "a|b|c" with each amount at two decimals.
    static QStringList storedMoney(const QStringList& rows)
    {
        QStringList out;
        for (const QString& row : rows) {
            QStringList cells;
            for (const QString& cell : row.split('|')) cells << money(cell).format(2);
            out << cells.join('|');
        }
        return out;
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

}  // namespace vq::test
