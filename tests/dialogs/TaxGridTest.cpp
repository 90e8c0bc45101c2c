// The tax grid of both tax dialogs: amounts and their rounding, the Tax Class editor with its
// check and finder, read-only cells, and the grid's keyboard walk with real keys.

#include "DialogTestSupport.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmDocTaxes.h"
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
    frmDocTaxes& openDocument(const QString& group, const Decimal& base)
    {
        test::keyLinesOf(keyed(), base);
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
        bool lineGrid;
        QString typed;
        int keyCode, shift;
        QString cell, description;
        int col;  // where the cursor ends
        bool warned;
        const char* tax;  // BCPST's tax of 100.00 afterwards
    };
    const Case cases[] = {
        // The document grid checks customer classes and moves one column.
        {false, "2", key::Tab, 0, "2", "Tax Exempt", 3, false, "0.00"},
        {false, "2", key::Return, shift::Shift, "2", "Tax Exempt", 1, false, "0.00"},
        {false, "9", key::Tab, 0, "1", "Taxable", 2, true, "7.00"},
        {false, " ", key::Tab, 0, "1", "Taxable", 2, false, "7.00"},
        // The line grid checks item classes, moves two columns when accepted and one when not.
        {true, "3", key::Tab, 0, "3", "Reduced Rate Goods", 4, false, "7.00"},
        {true, "3", key::Tab, shift::Shift, "3", "Reduced Rate Goods", 0, false, "7.00"},
        {true, "9", key::Return, 0, "1", "Taxable Goods", 3, true, "7.00"},
        {true, "", key::Tab, 0, "1", "Taxable Goods", 3, false, "7.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.lineGrid ? "line " : "document ") + c.typed.toStdString());
        keyed().customerTaxClasses = {};
        TaxDialog& d = c.lineGrid ? static_cast<TaxDialog&>(openLines("BC")) : openDocument("BC", Decimal(100));
        enter(d, 2, 2);
        ASSERT_FALSE(d.kqeFloat->isHidden());
        EXPECT_EQ(d.kqeFloat->text(), "1");
        d.kqeFloat->setText(c.typed);
        press(d, c.keyCode, c.shift);
        const auto& g = d.flgTax->grid();
        EXPECT_EQ(g.TextMatrix(2, 2), c.cell);
        EXPECT_EQ(g.TextMatrix(2, 3), c.description);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(takeBoxTitles(), c.warned ? QStringList{"Invalid Entry"} : QStringList{});
        // A customer class accepted is charged at once and kept by a refill; an item class is
        // shown only.
        EXPECT_EQ(g.TextMatrix(2, c.lineGrid ? 6 : 5), c.tax);
        if (auto* document = dynamic_cast<frmDocTaxes*>(&d)) document->Calculate_DocTaxes();
        else lines->Calculate_LineTaxes();
        EXPECT_EQ(g.TextMatrix(2, 2), !c.lineGrid && QLatin1String(c.tax) == QLatin1String("0.00") ? "2" : "1");
        EXPECT_EQ(g.TextMatrix(2, c.lineGrid ? 6 : 5), c.tax);
    }
}

TEST_F(TaxGrid, LeavingTheEditorForAnotherControlChecksTheClass)
{
    frmDocTaxes& d = openDocument("BC", Decimal(100));
    enter(d, 1, 2);
    d.kqeFloat->setText("9");
    bool cancel = false;
    d.kqeFloat_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 3), "");
    EXPECT_FALSE(d.m_bolClassValid);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid Entry"});
    d.kqeFloat->setText("2");
    cancel = false;
    d.kqeFloat_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(d.m_bolClassValid);
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 3), "Tax Exempt");
    // The cell itself takes the class when it is left.
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 2), "1");
    enter(d, 1, 1);
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 2), "2");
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

    frmAcctTaxes& l = openLines("BC");
    enter(l, 2, 2);
    pickInNextFinder(3);
    l.picFloat_Click();
    EXPECT_EQ(ui::modalLog().last(),
              "VQ Sage Accpac Finder: Sample Company Limited - Sage Accpac Item Tax Classes for BCPST");
    EXPECT_EQ(l.kqeFloat->text(), "3");
    EXPECT_EQ(l.flgTax->grid().TextMatrix(2, 3), "Reduced Rate Goods");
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

    // Into the class cell: the editor takes the focus; an invalid class is refused and put back to
    // class 1 without leaving the cell.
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
