// The document taxes dialog over the demo company (CAD: GST 5 %, BCPST 7 %, ONHST 13 %).

#include "DialogTestSupport.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/frmDocTaxes.h"
#include "receipts/TaxTotal.h"
#include "platform/registry/UserSettings.h"
#include "screen/CaptionFit.h"
#include "support/ClerkKeys.h"

#include <QApplication>

#include <QCheckBox>

using namespace vq;
using namespace vq::core;
using vq::dialogs::frmDocTaxes;

namespace {

const QString kApp = QStringLiteral("Software\\Sorbex\\Vequant");

QString calcTaxesSetting() { return reg::getSetting(kApp, QStringLiteral("Taxes"), QStringLiteral("CalcTaxes"), QStringLiteral("<none>")); }

// The names of the dialog's controls that can be used now (the class finder picture aside).
QStringList enabledControls(QWidget& dialog)
{
    QStringList names;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isEnabled() && w->objectName() != QLatin1String("picFloat")) names << w->objectName();
    names.sort();
    return names;
}

class DocTaxes : public test::DialogTest {
protected:
    // The dialog over an entry of one line of `base` on `group` (its taxes as the option has
    // them) with the classes given, as the entry window opens it.
    frmDocTaxes& open(const QString& group, const Decimal& base, const std::array<QString, 5>& classes = {})
    {
        test::keyLinesOf(keyed(), base);
        if (!group.isEmpty()) receipts::changeTaxGroup(keyed(), group);
        for (int n = 1; n <= 5; ++n)
            if (!classes[std::size_t(n - 1)].isEmpty()) receipts::giveTaxClass(keyed(), n, classes[std::size_t(n - 1)]);
        dialog.emplace(entry);
        dialog->m_strTaxGroup = group;
        dialog->ensureLoaded();
        return *dialog;
    }
    QStringList amounts(int row) { return {grid().TextMatrix(row, 4), grid().TextMatrix(row, 5)}; }
    controls::FlexGridModel& grid() { return dialog->flgTax->grid(); }
    // Types into the group box and leaves it; true when the box let the focus go.
    bool typeGroup(const QString& text)
    {
        dialog->kqeTaxGroup->setText(text);
        bool cancel = false;
        dialog->kqeTaxGroup_Validate(cancel);
        return !cancel;
    }

    std::optional<frmDocTaxes> dialog;
};

TEST_F(DocTaxes, OpensOnTheGroupAndComputesEachAuthorityByTheOption)
{
    struct Case {
        const char* stored;  // nullptr: no setting yet
        bool ticked;
        QStringList gst, pst;
        QString total;
    };
    const Case cases[] = {
        // BCPST is charged at the class given, "Tax Exempt"; with the option off nothing is
        // charged until Calculate Taxes, and no base is shown beside the taxes not worked out.
        {nullptr, true, {"20,000.00", "1,000.00"}, {"20,000.00", "0.00"}, "1,000.00"},
        {"1", true, {"20,000.00", "1,000.00"}, {"20,000.00", "0.00"}, "1,000.00"},
        {"0", false, {"0.00", "0.00"}, {"0.00", "0.00"}, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) reg::saveSetting(kApp, "Taxes", "CalcTaxes", c.stored);
        keyed().taxesToDistribute = true;
        keyed().customerTaxClasses = {};
        frmDocTaxes& d = open("BC", Decimal(20000), {"", "2"});

        EXPECT_EQ(d.windowTitle(), "Vequant - Document Taxes");
        EXPECT_EQ(d.Height(), 4125);
        EXPECT_EQ(d.kqeTaxGroup->text(), "BC");
        EXPECT_EQ(d.lblTGDetail->text(), "British Columbia");
        EXPECT_EQ(d.chkCalculate->isChecked(), c.ticked);
        EXPECT_EQ(d.twbCalcTaxes->isHidden(), c.ticked);
        EXPECT_EQ(d.twbDistribute->isHidden(), c.ticked);
        EXPECT_EQ(d.twbCalcTaxes->isEnabled(), !c.ticked);
        EXPECT_FALSE(d.twbDistribute->isEnabled());
        // A blank class is the customer's (none here: class 1); the entry keeps it blank.
        EXPECT_EQ(test::rowTexts(*d.flgTax, 1).mid(0, 4), QStringList({"GST", "Goods and Services Tax", "1", "Taxable"}));
        EXPECT_EQ(test::rowTexts(*d.flgTax, 2).mid(0, 4),
                  QStringList({"BCPST", "British Columbia Provincial Sales Tax", "2", "Tax Exempt"}));
        EXPECT_EQ(keyed().customerTaxClasses[0], "");
        EXPECT_EQ(amounts(1), c.gst);
        EXPECT_EQ(amounts(2), c.pst);
        EXPECT_EQ(test::rowTexts(*d.flgTax, 3), QStringList(6, QString()));
        EXPECT_EQ(d.lblTotalTax->text(), c.total);
        // Opening with the option on drops a pending distribute request.
        EXPECT_EQ(keyed().taxesToDistribute, !c.ticked);
        EXPECT_EQ(calcTaxesSetting(), c.ticked ? "1" : "0");
        d.close();
        EXPECT_EQ(keyed().taxTotal().toFixed(2), QString(c.total).remove(',')) << "what was shown is charged";
        EXPECT_EQ(keyed().taxGroup, "BC");
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DocTaxes, CalculateTaxesHandsTheTotalToTheEntry)
{
    struct Case {
        Decimal base;
        QString shown, handed;
        bool distribute;
    };
    const Case cases[] = {
        {Decimal::fromUnits(10417, 2), "12.50", "12.50", true},  // 5.21 + 7.29
        {Decimal(20000), "2,400.00", "2400.00", true},
        {Decimal(0), "0.00", "0.00", false},
        {Decimal(-100), "-12.00", "-12.00", false},
    };
    reg::saveSetting(kApp, "Taxes", "CalcTaxes", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handed.toStdString());
        keyed().taxesCalculated = false;  // each case a receipt of its own
        frmDocTaxes& d = open("BC", c.base);
        EXPECT_EQ(d.lblTotalTax->text(), "0.00") << "nothing charged before Calculate Taxes";
        EXPECT_EQ(keyed().taxTotal(), Decimal());
        d.twbCalcTaxes_Click();
        EXPECT_EQ(d.lblTotalTax->text(), c.shown);
        EXPECT_EQ(keyed().taxTotal().toFixed(2), c.handed);
        EXPECT_EQ(d.twbDistribute->isEnabled(), c.distribute);
        // The computation stays on for later refills; the option itself is unchanged.
        EXPECT_TRUE(d.m_bolCalcTaxes);
        EXPECT_FALSE(d.chkCalculate->isChecked());
        EXPECT_EQ(calcTaxesSetting(), "0");
    }
}

TEST_F(DocTaxes, OptionAndDistributeRequest)
{
    reg::saveSetting(kApp, "Taxes", "CalcTaxes", "0");
    frmDocTaxes& d = open("BC", Decimal(1000));
    d.twbCalcTaxes_Click();
    d.twbDistribute_Click();
    EXPECT_TRUE(keyed().taxesToDistribute);

    // Unticked after computing: the amounts stay; ticking recomputes at once and drops the request.
    d.chkCalculate->setChecked(true);
    EXPECT_FALSE(keyed().taxesToDistribute);
    EXPECT_EQ(calcTaxesSetting(), "1");
    test::keyLinesOf(keyed(), Decimal(2000));
    d.chkCalculate->setChecked(false);
    EXPECT_EQ(calcTaxesSetting(), "0");
    EXPECT_EQ(d.lblTotalTax->text(), "120.00");
    EXPECT_TRUE(d.twbCalcTaxes->isEnabled());
    EXPECT_FALSE(d.twbDistribute->isEnabled());
    d.chkCalculate->setChecked(true);
    EXPECT_EQ(d.lblTotalTax->text(), "240.00");
}

TEST_F(DocTaxes, WithoutAGroupOnlyTheGroupControlsWork)
{
    keyed().taxGroup = QStringLiteral("KEPT");
    frmDocTaxes& d = open("", Decimal(500));
    EXPECT_EQ(enabledControls(d), QStringList({"kqeTaxGroup", "lblTaxGroup", "twbClose", "twbFind"}));
    EXPECT_EQ(test::rowTexts(*d.flgTax, 0)[0].trimmed(), "Tax Authority");
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(test::rowTexts(*d.flgTax, row), QStringList(6, QString()));
    d.close();
    EXPECT_EQ(keyed().taxGroup, "KEPT");
}

TEST_F(DocTaxes, GroupBoxAcceptsRefusesAndClears)
{
    keyed().customer.strCustID = "1110";  // a wholesale customer of group BC: exempt from GST there
    keyed().taxGroup = QStringLiteral("BC");
    frmDocTaxes& d = open("BC", Decimal(100));
    EXPECT_EQ(test::rowTexts(*d.flgTax, 1).mid(2), QStringList({"2", "Tax Exempt", "100.00", "0.00"}));

    // A group that does not exist keeps the focus in the box.
    EXPECT_FALSE(typeGroup("XX"));
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid Entry"});
    EXPECT_EQ(d.m_strTaxGroup, "BC");

    // Another group: description, authorities, and the customer's class for each authority
    // (none held for ONHST: class 1), and the taxes.
    EXPECT_TRUE(typeGroup("ON"));
    EXPECT_EQ(d.m_strTaxGroup, "ON");
    EXPECT_EQ(d.lblTGDetail->text(), "Ontario");
    EXPECT_EQ(keyed().customerTaxClasses[0], "");
    EXPECT_EQ(test::rowTexts(*d.flgTax, 1),
              QStringList({"ONHST", "Ontario Harmonized Sales Tax", "1", "Taxable", "100.00", "13.00"}));
    EXPECT_EQ(test::rowTexts(*d.flgTax, 2), QStringList(6, QString()));
    EXPECT_EQ(d.lblTotalTax->text(), "13.00");

    // Leaving the box again without typing changes nothing.
    d.m_bolTextChanged = false;
    EXPECT_TRUE(typeGroup("ON"));
    EXPECT_TRUE(boxes().empty());

    // Cleared: only the group controls remain; the grid keeps what it showed.
    EXPECT_TRUE(typeGroup("  "));
    EXPECT_EQ(d.m_strTaxGroup, "");
    EXPECT_EQ(enabledControls(d), QStringList({"kqeTaxGroup", "lblTaxGroup", "twbClose", "twbFind"}));
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 0), "ONHST");
    d.close();
    EXPECT_EQ(keyed().taxGroup, "BC");
}

// By keyboard: the Tab that leaves the box just emptied keeps the focus there for the next group;
// the next Tab goes on to the finder button. A click on Close still closes at once.
TEST_F(DocTaxes, AnEmptiedGroupBoxKeepsTheFocusForTheNextGroup)
{
    keyed().taxGroup = QStringLiteral("BC");
    frmDocTaxes& d = open("BC", Decimal(100));
    showActive(d);
    d.kqeTaxGroup->setFocus();
    QTest::keyClick(d.kqeTaxGroup, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.kqeTaxGroup, Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.kqeTaxGroup);
    EXPECT_EQ(d.m_strTaxGroup, "");
    EXPECT_EQ(enabledControls(d), QStringList({"kqeTaxGroup", "lblTaxGroup", "twbClose", "twbFind"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.twbFind);

    // Emptied again and Close clicked: it closes, and the window keeps its group.
    d.kqeTaxGroup->setFocus();
    QTest::keyClicks(d.kqeTaxGroup, "ON");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    d.kqeTaxGroup->setFocus();
    QTest::keyClick(d.kqeTaxGroup, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.kqeTaxGroup, Qt::Key_Delete);
    test::keys::click(d.twbClose);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(keyed().taxGroup, "BC");
}

// Close given by its mnemonic while the group box holds a group typed and not yet left: the box
// is taken first, as Tab would take it, and the Alt key types nothing into it; a group that
// does not exist stops Close and keeps the dialog open on the group last accepted.
TEST_F(DocTaxes, CloseByItsMnemonicTakesTheGroupTypedFirst)
{
    struct Case {
        const char* typed;
        bool closes;
        const char* group;  // the entry's group once the dialog is closed
        QStringList boxes;
    };
    const Case cases[] = {
        {"ON", true, "ON", {}},
        {"XX", false, "BC", {"Invalid Entry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        keyed().taxGroup = QStringLiteral("BC");
        frmDocTaxes& d = open("BC", Decimal(100));
        showActive(d);
        ASSERT_EQ(QApplication::focusWidget(), d.kqeTaxGroup);
        QTest::keyClick(d.kqeTaxGroup, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // The mnemonic presses the button, which clicks itself a moment later.
        for (int i = 0; i < 100 && d.twbClose->isDown(); ++i) QTest::qWait(10);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.isVisible(), !c.closes);
        EXPECT_EQ(d.kqeTaxGroup->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(takeBoxTitles(), c.boxes);
        if (!c.closes) {
            EXPECT_EQ(QApplication::focusWidget(), d.kqeTaxGroup);
            d.close();
        }
        EXPECT_EQ(keyed().taxGroup, QString::fromLatin1(c.group));
    }
}

// With the option off both buttons show, their captions whole, at the dialog's size.
TEST_F(DocTaxes, TheButtonsCaptionsFit)
{
    reg::saveSetting(kApp, "Taxes", "CalcTaxes", "0");
    frmDocTaxes& d = open("BC", Decimal(100));
    showActive(d);
    EXPECT_TRUE(d.twbCalcTaxes->isVisible());
    EXPECT_TRUE(d.twbDistribute->isVisible());
    EXPECT_EQ(test::captionsCutOff(d), QStringList());
    EXPECT_TRUE(d.rect().contains(d.twbDistribute->geometry()));
    EXPECT_LT(d.twbCalcTaxes->geometry().right(), d.twbDistribute->x());
    EXPECT_LT(d.chkCalculate->geometry().right(), d.twbCalcTaxes->x());
}

TEST_F(DocTaxes, ClosingHandsBackTheLastAcceptedGroup)
{
    keyed().taxGroup = QStringLiteral("BC");
    frmDocTaxes& d = open("BC", Decimal(100));
    EXPECT_TRUE(typeGroup("ON"));
    // Typed but never checked (the close box does not leave the box): the accepted group goes back.
    d.kqeTaxGroup->setText("NOPE");
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(keyed().taxGroup, "ON");
}

TEST_F(DocTaxes, GroupFinderFillsTheDialog)
{
    frmDocTaxes& d = open("", Decimal(100));
    // Cancelled: nothing changes.
    d.twbFind_Click();
    EXPECT_EQ(d.kqeTaxGroup->text(), "");
    // Groups in order BC, EXPORT, GSTONLY, ON.
    pickInNextFinder(4);
    d.twbFind_Click();
    EXPECT_EQ(ui::modalLog().last(), "VQ Sage Accpac Finder: Sample Company Limited - Sage Accpac Tax Groups");
    EXPECT_EQ(d.kqeTaxGroup->text(), "ON");
    EXPECT_EQ(d.lblTGDetail->text(), "Ontario");
    EXPECT_EQ(d.m_strTaxGroup, "ON");
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 5), "13.00");
    // A pick enables nothing by itself: leaving the group box does.
    EXPECT_FALSE(d.chkCalculate->isEnabled());
    EXPECT_EQ(ui::hourglassDepth(), 0);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace


// At the largest amount a line takes and without a maximum (5 % and 7 % of 99,999,999,999,999.99
// are 5,000,000,000,000.00 and 7,000,000,000,000.00), every figure of Document Taxes shows whole:
// each Tax Base and Tax Amount, and the Total Tax.
TEST_F(DocTaxes, EveryFigureShowsWholeAtTheLargestAmountALineTakes)
{
    reg::saveSetting(kApp, "Taxes", "CalcTaxes", "1");
    test::removeMaximum("GST");
    test::removeMaximum("BCPST");
    frmDocTaxes& d = open("BC", *Decimal::parse(u"99999999999999.99"));
    showActive(d);
    EXPECT_EQ(amounts(1), QStringList({"99,999,999,999,999.99", "5,000,000,000,000.00"}));
    EXPECT_EQ(amounts(2), QStringList({"99,999,999,999,999.99", "7,000,000,000,000.00"}));
    EXPECT_EQ(d.lblTotalTax->text(), "12,000,000,000,000.00");
    EXPECT_EQ(test::cutAmounts(*d.flgTax, {4, 5}), QStringList());
    EXPECT_EQ(test::captionsCutOff(d), QStringList());
}
