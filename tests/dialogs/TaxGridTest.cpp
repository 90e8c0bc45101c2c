// The tax grid of both tax dialogs: amounts and their rounding, the Tax Class editor with its
// check and finder, read-only cells, and the grid's keyboard walk with real keys.

#include "DialogTestSupport.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmDocTaxes.h"
#include "receipts/TaxTotal.h"
#include "core/utilities/TextUtilities.h"
#include "platform/controls/OleColor.h"

using namespace vq;
using namespace vq::core;
using vq::dialogs::frmAcctTaxes;
using vq::dialogs::frmDocTaxes;
using vq::dialogs::TaxDialog;
namespace key = vq::controls::key;
namespace shift = vq::controls::shift;

namespace {

class TaxGrid : public test::DialogTest {
protected:
    // The document dialog over one line of `base` on `group`, as the entry window opens it.
    frmDocTaxes& openDocument(const QString& group, const Decimal& base)
    {
        test::keyLinesOf(keyed(), base);
        receipts::changeTaxGroup(keyed(), group);
        doc.emplace(entry);
        doc->m_strTaxGroup = group;
        doc->ensureLoaded();
        return *doc;
    }
    frmAcctTaxes& openLines(const QString& group)
    {
        MiscLineRecord line;
        line.LineNumber = 1;
        line.Account = "4100";
        line.Amount = Decimal(100);
        keyed().lines = {MiscLineRecord{}, line};
        keyed().lineCount = 1;
        receipts::changeTaxGroup(keyed(), group);
        lines.emplace(entry);
        lines->m_strTaxGroup = group;
        lines->ensureLoaded();
        return *lines;
    }
    // Makes (row, col) the current cell, entering it anew when it is current already.
    static void enter(TaxDialog& d, int row, int col)
    {
        auto& g = d.flgTax->grid();
        if (g.Row() == row && g.Col() == col) g.setRow(row == 0 ? 1 : 0);
        g.setRow(row);
        g.setCol(col);
    }
    static void press(TaxDialog& d, int keyCode, int shift = 0)
    {
        int code = keyCode;
        d.kqeFloat_KeyDown(code, shift);
    }

    std::optional<frmDocTaxes> doc;
    std::optional<frmAcctTaxes> lines;
};

TEST_F(TaxGrid, DocumentAmountsRoundEachTaxToTheCent)
{
    struct Case {
        QString group;
        Decimal base;
        QStringList taxes;
        QString total;
    };
    const Case cases[] = {
        {"BC", Decimal::fromUnits(10, 2), {"0.01", "0.01"}, "0.02"},  // 0.005 and 0.007
        {"BC", Decimal::fromUnits(123456789, 2), {"61,728.39", "86,419.75"}, "148,148.14"},
        {"ON", Decimal::fromUnits(-5, 2), {"-0.01"}, "-0.01"},  // -0.0065
        {"NOPE", Decimal(100), {}, "0.00"},                      // a group the ERP does not hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total.toStdString());
        frmDocTaxes& d = openDocument(c.group, c.base);
        const auto& g = d.flgTax->grid();
        for (int row = 1; row <= 5; ++row) {
            const bool filled = row <= c.taxes.size();
            EXPECT_EQ(g.TextMatrix(row, 5), filled ? c.taxes[row - 1] : QString()) << row;
            EXPECT_EQ(g.TextMatrix(row, 4), filled ? Format_Decimals(c.base, 2) : QString()) << row;
        }
        EXPECT_EQ(d.lblTotalTax->text(), c.total);
    }
}

TEST_F(TaxGrid, ClassEditorChecksTheClassOnTabAndEnter)
{
    struct Case {
        QString given;  // the class BCPST is charged at before
        QString typed;
        int keyCode, shift;
        QString cell, description;
        int col;  // where the cursor ends
        bool warned;
        const char* tax;  // BCPST's tax of 100.00 afterwards
    };
    const Case cases[] = {
        // Accepted: charged at once, and the grid moves one column.
        {"", "2", key::Tab, 0, "2", "Tax Exempt", 3, false, "0.00"},
        {"", "2", key::Return, shift::Shift, "2", "Tax Exempt", 1, false, "0.00"},
        {"2", "1", key::Tab, 0, "1", "Taxable", 3, false, "7.00"},
        // Refused or blank: the cell shows the class charged, and the grid stays on it.
        {"", "9", key::Tab, 0, "1", "Taxable", 2, true, "7.00"},
        {"", " ", key::Tab, 0, "1", "Taxable", 2, false, "7.00"},
        {"2", "9", key::Return, 0, "2", "Tax Exempt", 2, true, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString() + " then " + c.typed.toStdString());
        keyed().customerTaxClasses = {};
        frmDocTaxes& d = openDocument("BC", Decimal(100));
        if (!c.given.isEmpty()) {
            receipts::giveTaxClass(keyed(), 2, c.given);
            d.Calculate_DocTaxes();
        }
        enter(d, 2, 2);
        ASSERT_FALSE(d.kqeFloat->isHidden());
        d.kqeFloat->setText(c.typed);
        press(d, c.keyCode, c.shift);
        const auto& g = d.flgTax->grid();
        EXPECT_EQ(g.TextMatrix(2, 2), c.cell);
        EXPECT_EQ(g.TextMatrix(2, 3), c.description);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(takeBoxTitles(), c.warned ? QStringList{"Invalid Entry"} : QStringList{});
        EXPECT_EQ(g.TextMatrix(2, 5), c.tax);
        // What is shown is what the receipt is charged, and a refill shows it again.
        d.Calculate_DocTaxes();
        EXPECT_EQ(g.TextMatrix(2, 2), c.cell);
        EXPECT_EQ(g.TextMatrix(2, 5), c.tax);
        EXPECT_EQ(keyed().lines[1].Taxes[1].toFixed(2), c.tax);
    }
}

// However the clerk leaves the Tax Class cell, typing in it has one outcome: a class accepted is
// charged; one refused is said, and the cell shows the class charged. Real keys and clicks on the
// dialog shown.
TEST_F(TaxGrid, LeavingTheClassCellAnyWayTakesOrRefusesTheClass)
{
    enum class Way { Tab, ClickOtherCell, ClickGroupBox, ClickClose, Escape };
    const std::pair<Way, const char*> ways[] = {{Way::Tab, "Tab"},
                                                {Way::ClickOtherCell, "click on another cell"},
                                                {Way::ClickGroupBox, "click on the group box"},
                                                {Way::ClickClose, "click on Close"},
                                                {Way::Escape, "Escape"}};
    struct Typed {
        const char* text;
        bool taken;
    };
    for (const auto& [way, name] : ways) {
        for (const Typed typed : {Typed{"2", true}, Typed{"9", false}}) {
            SCOPED_TRACE(testing::Message() << name << ", " << typed.text);
            keyed().customerTaxClasses = {};
            frmDocTaxes& d = openDocument("BC", Decimal(100));
            showActive(d);
            const auto cellCentre = [&](int row, int col) {
                return d.flgTax->visualRect(d.flgTax->model()->index(row - 1, col)).center();  // the model holds no caption row
            };
            QTest::mouseClick(d.flgTax->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
            QTRY_VERIFY(d.kqeFloat->hasFocus());
            QTest::keyClick(d.kqeFloat, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.kqeFloat, typed.text);
            switch (way) {
            case Way::Tab: QTest::keyClick(d.kqeFloat, Qt::Key_Tab); break;
            case Way::ClickOtherCell: QTest::mouseClick(d.flgTax->viewport(), Qt::LeftButton, {}, cellCentre(2, 0)); break;
            case Way::ClickGroupBox: QTest::mouseClick(d.kqeTaxGroup, Qt::LeftButton); break;
            case Way::ClickClose: QTest::mouseClick(d.twbClose, Qt::LeftButton); break;
            case Way::Escape: QTest::keyClick(d.kqeFloat, Qt::Key_Escape); break;
            }
            QTest::qWait(20);
            EXPECT_EQ(takeBoxTitles(), typed.taken ? QStringList{} : QStringList{"Invalid Entry"});
            EXPECT_EQ(keyed().customerTaxClasses[0], typed.taken ? "2" : "");
            EXPECT_EQ(keyed().taxTotal().toFixed(2), typed.taken ? "7.00" : "12.00");
            if (d.isVisible()) {
                const auto& g = d.flgTax->grid();
                EXPECT_EQ(g.TextMatrix(1, 2), typed.taken ? "2" : "1");
                EXPECT_EQ(g.TextMatrix(1, 3), typed.taken ? "Tax Exempt" : "Taxable");
                EXPECT_EQ(g.TextMatrix(1, 5), typed.taken ? "0.00" : "5.00");
                EXPECT_EQ(d.lblTotalTax->text(), typed.taken ? "7.00" : "12.00");
                d.close();
            }
            // Opened again: the class charged.
            frmDocTaxes& again = openDocument("BC", Decimal(100));
            EXPECT_EQ(again.flgTax->grid().TextMatrix(1, 2), typed.taken ? "2" : "1");
        }
    }
}

// The line grid shows the class each authority charges the line at; it offers no class to edit
// (a line is taxed at the customer's class and item class 1).
TEST_F(TaxGrid, TheLineGridShowsTheClassCharged)
{
    keyed().customerTaxClasses = {};
    keyed().customer.strCustID = "1110";  // exempt from GST in its own group BC
    frmAcctTaxes& l = openLines("BC");
    const auto& g = l.flgTax->grid();
    EXPECT_EQ(test::rowTexts(*l.flgTax, 1).mid(2), QStringList({"2", "Tax Exempt", "Yes", "100.00", "0.00"}));
    EXPECT_EQ(test::rowTexts(*l.flgTax, 2).mid(2), QStringList({"1", "Taxable", "No", "100.00", "7.00"}));
    enter(l, 2, 2);
    EXPECT_TRUE(l.kqeFloat->isHidden());
    EXPECT_TRUE(l.picFloat->isHidden());
    EXPECT_EQ(g.cellBackColorAt(2, 2), std::optional<controls::OleColor>(dialogs::kFloatColor));
}

TEST_F(TaxGrid, OtherCellsAreReadOnly)
{
    frmDocTaxes& d = openDocument("BC", Decimal(100));
    const auto& g = d.flgTax->grid();
    // GST may be included in prices: its Tax Base cell is still only marked, never edited.
    for (int col : {0, 1, 3, 4, 5}) {
        enter(d, 1, col);
        EXPECT_TRUE(d.kqeFloat->isHidden()) << col;
        EXPECT_EQ(g.cellBackColorAt(1, col), std::optional<controls::OleColor>(dialogs::kFloatColor)) << col;
    }
    // A row below the last authority stays empty.
    enter(d, 4, 2);
    EXPECT_TRUE(d.kqeFloat->isHidden());
    EXPECT_EQ(test::rowTexts(*d.flgTax, 4), QStringList(6, QString()));
    EXPECT_EQ(g.cellBackColorAt(1, 5), std::optional<controls::OleColor>(controls::syscolor::WindowBackground));

    // The line grid edits nothing without a line.
    keyed().lines.clear();
    lines.emplace(entry);
    lines->m_strTaxGroup = "BC";
    lines->ensureLoaded();
    enter(*lines, 1, 2);
    EXPECT_TRUE(lines->kqeFloat->isHidden());
}

TEST_F(TaxGrid, ClassFinderByPictureOrF5)
{
    frmDocTaxes& d = openDocument("BC", Decimal(100));
    enter(d, 1, 2);
    // Cancelled: the editor and the description stay.
    d.picFloat_Click();
    EXPECT_EQ(d.kqeFloat->text(), "1");
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 3), "Taxable");
    pickInNextFinder(2);
    press(d, key::F5);
    EXPECT_EQ(ui::modalLog().last(),
              "VQ Sage Accpac Finder: Sample Company Limited - Sage Accpac Customer Tax Classes for GST");
    EXPECT_EQ(d.kqeFloat->text(), "2");
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 3), "Tax Exempt");

    EXPECT_EQ(ui::hourglassDepth(), 0);
}

TEST_F(TaxGrid, KeyboardWalkThroughTheGrid)
{
    frmDocTaxes& d = openDocument("BC", Decimal(100));
    showActive(d);
    auto& g = d.flgTax->grid();
    // In the grid no other control is a tab stop.
    d.flgTax->setFocus();
    QTRY_VERIFY(d.flgTax->hasFocus());
    EXPECT_TRUE(d.KeyPreview);
    EXPECT_FALSE(dialogs::tabStop(*d.kqeTaxGroup));
    enter(d, 1, 0);
    QTest::keyClick(d.flgTax, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 0);

    // Into the class cell: the editor takes the focus; an invalid class is refused and the class
    // charged (1) put back without leaving the cell.
    enter(d, 1, 1);
    QTest::keyClick(d.flgTax, Qt::Key_Tab);
    QTRY_VERIFY(d.kqeFloat->hasFocus());
    d.kqeFloat->selectAll();
    QTest::keyClicks(d.kqeFloat, "9");
    QTest::keyClick(d.kqeFloat, Qt::Key_Tab);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid Entry"});
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(d.kqeFloat->text(), "1");
    // A valid class typed in lower case moves on; the grid has the focus again.
    d.kqeFloat->selectAll();
    QTest::keyClicks(d.kqeFloat, "2");
    QTest::keyClick(d.kqeFloat, Qt::Key_Return);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.TextMatrix(1, 2), "2");
    QTRY_VERIFY(d.flgTax->hasFocus());

    // Tab on the last cell of the last authority leaves for Close; Tab on Close comes back.
    enter(d, 2, 5);
    QTest::keyClick(d.flgTax, Qt::Key_Tab);
    QTRY_VERIFY(d.twbClose->hasFocus());
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.LeftCol(), 0);
    QTest::keyClick(d.twbClose, Qt::Key_Tab);
    QTRY_VERIFY(d.flgTax->hasFocus());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);

    // Another input control ends the grid mode.
    d.kqeTaxGroup->setFocus();
    QTRY_VERIFY(d.kqeTaxGroup->hasFocus());
    EXPECT_FALSE(d.KeyPreview);
    EXPECT_TRUE(dialogs::tabStop(*d.twbClose));
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
