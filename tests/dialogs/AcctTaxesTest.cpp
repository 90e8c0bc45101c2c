// The distribution lines dialog over the demo company: its lines, Save, Delete, closing and the
// total tax it hands back, and its Dist. Code and Account boxes with their finders.

#include "DialogTestSupport.h"
#include "screen/CaptionFit.h"
#include "dialogs/frmAcctTaxes.h"
#include "receipts/TaxTotal.h"
#include "platform/registry/UserSettings.h"

using namespace vq;
using namespace vq::core;
using vq::dialogs::frmAcctTaxes;
using vq::test::messageBoxes;

namespace {

const QString kApp = QStringLiteral("Software\\Sorbex\\Vequant");

MiscLineRecord line(int n, const QString& code, const QString& account, const Decimal& amount, const QString& reference = {})
{
    MiscLineRecord r;
    r.LineNumber = std::int16_t(n);
    r.DistCode = code;
    r.Description = code + QStringLiteral(" line");
    r.Account = account;
    r.AccountDesc = account + QStringLiteral(" desc");
    r.Amount = amount;
    r.Reference = reference;
    return r;
}

class AcctTaxes : public test::DialogTest {
protected:
    // Lines 1 to n of the given amounts (position 0 empty).
    void setLines(const std::vector<Decimal>& amounts)
    {
        keyed().lines.assign(1, MiscLineRecord{});
        for (std::size_t i = 0; i < amounts.size(); ++i)
            keyed().lines.push_back(line(int(i + 1), QString("C%1").arg(i + 1), QString("41%1").arg(i + 1), amounts[i]));
        keyed().lineCount = std::int32_t(amounts.size());
    }

    QStringList storedCodes()
    {
        QStringList codes;
        for (std::size_t p = 1; p < keyed().lines.size(); ++p)
            codes << QString("%1:%2").arg(keyed().lines[p].LineNumber).arg(keyed().lines[p].DistCode);
        return codes;
    }

    QStringList enabledControls(QWidget& dialog)
    {
        QStringList names;
        for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isEnabled() && w->objectName() != QLatin1String("picFloat")) names << w->objectName();
        names.sort();
        return names;
    }

    // The dialog over the entry's lines, the entry on `group` (its lines' taxes as the option has
    // them), as the entry window opens it.
    frmAcctTaxes& open(const QString& group = {})
    {
        if (!group.isEmpty()) receipts::changeTaxGroup(keyed(), group);
        dialog.emplace(entry);
        dialog->m_strTaxGroup = group;
        dialog->ensureLoaded();
        return *dialog;
    }
    // The shown line: number, code, description, account, its description, amount, reference.
    QStringList shown()
    {
        frmAcctTaxes& d = *dialog;
        return {d.kqeLine->text(), d.kqeDistCode->text(), d.kqeDescription->text(), d.kqeAccount->text(),
                d.lblAccountDesc->text(), d.kqeAmount->text(), d.kqeReference->text()};
    }
    void pressEnter(controls::EditBox* box)
    {
        int code = controls::key::Return;
        if (box == dialog->kqeDistCode) dialog->kqeDistCode_KeyDown(code, 0);
        else dialog->kqeAccount_KeyDown(code, 0);
    }

    std::optional<frmAcctTaxes> dialog;
};

TEST_F(AcctTaxes, OpensOnLineOneOrWithoutLines)
{
    keyed().lines.clear();
    frmAcctTaxes& empty = open("BC");
    EXPECT_EQ(empty.windowTitle(), "Vequant - Detail Accounts / Taxes");
    EXPECT_EQ(empty.Height(), 5880);
    EXPECT_EQ(empty.kqeLine->text(), "0");
    EXPECT_EQ(enabledControls(empty), QStringList({"lblLine", "twbClose", "twbNew"}));
    empty.twbNew_Click();
    EXPECT_EQ(empty.kqeLine->text(), "1");
    EXPECT_EQ(keyed().lines.size(), 2u);
    EXPECT_TRUE(empty.twbSave->isEnabled());
    EXPECT_FALSE(empty.twbDelete->isEnabled());
    EXPECT_FALSE(empty.twbNext->isEnabled());
    EXPECT_TRUE(empty.kqeDistCode->isEnabled());
    EXPECT_EQ(empty.lblTotalTax->text(), "");

    keyed().lines = {MiscLineRecord{}, line(1, "MISC", "4500", Decimal::fromUnits(123450, 2), "REF1"),
                      line(2, "SERV", "4200", Decimal(50))};
    frmAcctTaxes& d = open("BC");
    EXPECT_EQ(shown(), QStringList({"1", "MISC", "MISC line", "4500", "4500 desc", "1,234.50", "REF1"}));
    EXPECT_EQ(d.lblDistCodeDesc->text(), "MISC line");
    EXPECT_FALSE(d.twbSave->isEnabled());
    EXPECT_TRUE(d.twbDelete->isEnabled());
    EXPECT_FALSE(d.twbFirst->isEnabled());
    EXPECT_FALSE(d.twbPrevious->isEnabled());
    EXPECT_TRUE(d.twbNext->isEnabled());
    EXPECT_TRUE(d.twbLast->isEnabled());
    EXPECT_FALSE(d.m_bolLineChanged);
    d.twbNext_Click();
    EXPECT_EQ(shown()[0], "2");
    EXPECT_EQ(shown()[5], "50.00");
    EXPECT_FALSE(d.twbNext->isEnabled());
    EXPECT_TRUE(d.twbPrevious->isEnabled());

    // Without a tax group: a short window without the tax grid, the buttons moved up.
    for (bool xp : {false, true}) {
        g_bolWinXP = xp;
        frmAcctTaxes& plain = open();
        EXPECT_EQ(plain.Height(), xp ? 3840 : 3735);
        EXPECT_TRUE(plain.flgTax->isHidden());
        for (QWidget* b : {static_cast<QWidget*>(plain.twbSave), static_cast<QWidget*>(plain.twbDelete),
                           static_cast<QWidget*>(plain.twbClose)})
            EXPECT_EQ(controls::topTwips(*b), 2880);
    }
}

TEST_F(AcctTaxes, CodeAndAccountBoxesFillTheLine)
{
    keyed().lines.clear();
    frmAcctTaxes& d = open("BC");
    d.twbNew_Click();
    d.kqeReference->setText("R");

    d.kqeDistCode->setText("MISC");
    pressEnter(d.kqeDistCode);
    EXPECT_EQ(shown(), QStringList({"1", "MISC", "Miscellaneous Receipts", "4500", "Miscellaneous Revenue", "0.00", "R"}));
    EXPECT_EQ(d.lblDistCodeDesc->text(), "Miscellaneous Receipts");

    // An unknown code empties the line after the warning.
    d.kqeDistCode->setText("NOPE");
    pressEnter(d.kqeDistCode);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid Entry"});
    EXPECT_EQ(shown(), QStringList({"1", "NOPE", "", "", "", "0.00", ""}));
    EXPECT_EQ(d.lblDistCodeDesc->text(), "");

    // Leaving the box after typing applies the code; without typing only its label goes.
    bool cancel = false;
    d.kqeDistCode->setText("SALESE");
    d.kqeDistCode_Validate(cancel);
    EXPECT_EQ(shown()[3], "4000100");
    EXPECT_EQ(shown()[4], "Sales - Eastern Region");
    d.m_bolTextChanged = false;
    d.kqeDistCode_Validate(cancel);
    EXPECT_EQ(d.lblDistCodeDesc->text(), "");
    EXPECT_EQ(shown()[3], "4000100");
    EXPECT_FALSE(cancel);

    // Accounts, with or without their separator; an unknown one is emptied.
    d.kqeAccount->setText("4000-200");
    pressEnter(d.kqeAccount);
    EXPECT_EQ(d.lblAccountDesc->text(), "Sales - Western Region");
    d.kqeAccount->setText("9999");
    pressEnter(d.kqeAccount);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Warning - Invalid Input"});
    EXPECT_EQ(d.kqeAccount->text(), "");
    EXPECT_EQ(d.lblAccountDesc->text(), "");
    d.kqeAccount->setText("4100");
    d.kqeAccount_Validate(cancel);
    EXPECT_EQ(d.lblAccountDesc->text(), "Consulting Revenue");
    d.kqeAccount->setText(" ");
    d.kqeAccount_Validate(cancel);
    EXPECT_EQ(d.lblAccountDesc->text(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AcctTaxes, SaveKeepsTwoDecimalsAndNeedsAnAccount)
{
    setLines({Decimal(10), Decimal(20)});
    frmAcctTaxes& d = open("BC");

    // A blank account refuses the save, and the line stays on screen to be completed.
    d.kqeAccount->clear();
    d.twbSave_Click();
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid or Missing G/L Account Number"});
    EXPECT_EQ(boxes().size(), 0u);
    EXPECT_TRUE(d.m_bolSaveFailed);
    EXPECT_TRUE(d.m_bolLineChanged);
    d.twbNext_Click();
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid or Missing G/L Account Number"});
    EXPECT_EQ(d.kqeLine->text(), "1");

    d.kqeAccount->setText("4100 ");
    d.kqeAmount->setText("1234.567");
    d.twbSave_Click();
    EXPECT_FALSE(d.m_bolSaveFailed);
    EXPECT_FALSE(d.twbSave->isEnabled());
    EXPECT_EQ(keyed().lines[1].Amount, Decimal::fromUnits(123457, 2));
    EXPECT_EQ(keyed().lines[1].Account, "4100 ");
    EXPECT_EQ(keyed().linesTotal(), Decimal::fromUnits(125457, 2));
    d.twbLast_Click();
    d.twbFirst_Click();
    EXPECT_EQ(d.kqeAmount->text(), "1,234.57");

    // A number typed into the Line Number box does not redirect Save: the shown line is written.
    d.kqeDescription->setText("CHANGED");
    d.kqeLine->setText("2");
    d.twbSave_Click();
    EXPECT_EQ(keyed().lines[1].Description, "CHANGED");
    EXPECT_EQ(keyed().lines[2].Description, "C2 line");
    EXPECT_EQ(d.kqeLine->text(), "1");
}

TEST_F(AcctTaxes, DeleteRenumbersTheLinesAfter)
{
    setLines({Decimal(1), Decimal(2), Decimal(3)});
    frmAcctTaxes& d = open("BC");
    d.twbNext_Click();
    d.twbDelete_Click();
    EXPECT_EQ(storedCodes(), QStringList({"1:C1", "2:C3"}));
    EXPECT_EQ(shown()[0], "1");
    EXPECT_EQ(shown()[1], "C1");
    EXPECT_FALSE(d.twbSave->isEnabled());
    d.twbDelete_Click();
    d.twbDelete_Click();
    EXPECT_EQ(keyed().lines.size(), 1u);
    EXPECT_EQ(d.kqeLine->text(), "0");
    EXPECT_EQ(enabledControls(d), QStringList({"lblLine", "twbClose", "twbNew"}));
}

TEST_F(AcctTaxes, LineNumberEnterOnALineThatDoesNotExist)
{
    setLines({Decimal(1), Decimal(2)});
    frmAcctTaxes& d = open("BC");
    d.kqeLine->setText("7");
    int enter = controls::key::Return;
    d.kqeLine_KeyPress(enter);
    EXPECT_EQ(enter, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Invalid Line Number");
    EXPECT_EQ(boxes()[0].text, "Line number '7' has not been created for this miscellaneous receipt.");
    EXPECT_EQ(shown()[0], "1");
    EXPECT_EQ(shown()[1], "C1");
}

TEST_F(AcctTaxes, ClosingHandsTheTotalTaxOfAllLines)
{
    struct Case {
        QString group;
        const char* option;
        bool distribute;
        QString handed;
    };
    const Case cases[] = {
        {"GSTONLY", "1", false, "7.50"},  // 5.00 + 2.50
        {"BC", "1", false, "18.00"},     // 5.00 + 7.00 + 2.50 + 3.50
        {"", "1", false, "0.00"},
        // The option off: no tax until asked; Distribute Taxes asks this dialog to compute.
        {"BC", "0", false, "0.00"},
        {"BC", "0", true, "18.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.toStdString() + c.option);
        reg::saveSetting(kApp, "Taxes", "CalcTaxes", c.option);
        keyed().taxesToDistribute = c.distribute;
        keyed().taxesCalculated = false;  // each case a receipt of its own
        setLines({Decimal(100), Decimal(50)});
        frmAcctTaxes& d = open(c.group);
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(keyed().taxTotal().toFixed(2), c.handed);
        EXPECT_EQ(keyed().linesTotal(), Decimal(150));
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AcctTaxes, LinesNeverSavedLeaveWithTheDialog)
{
    // New and Close without typing: no question, no extra line.
    setLines({Decimal(1)});
    open("BC").twbNew_Click();
    dialog->close();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(storedCodes(), QStringList({"1:C1"}));

    // A new line left by moving to another line, then closing: it does not stay behind as an
    // empty line.
    setLines({Decimal(1), Decimal(2)});
    frmAcctTaxes& d = open("BC");
    d.twbNew_Click();
    d.twbFirst_Click();
    d.close();
    EXPECT_EQ(storedCodes(), QStringList({"1:C1", "2:C2"}));

    // Typed into a new line and not saved at the question.
    setLines({Decimal(1)});
    open("BC").twbNew_Click();
    dialog->kqeDescription->setText("TYPED");
    messageBoxes().answerNext(ui::Answer::No);
    dialog->close();
    EXPECT_EQ(takeBoxTitles(), QStringList{"Vequant - Detail Accounts / Taxes"});
    EXPECT_EQ(storedCodes(), QStringList({"1:C1"}));
}

TEST_F(AcctTaxes, SaveQuestionAtClosing)
{
    setLines({Decimal(1)});
    frmAcctTaxes& d = open("BC");
    d.kqeAccount->clear();
    ui::queueModalScript([&](QWidget&) {
        // Yes with a blank account: the save is refused and the dialog stays open.
        messageBoxes().answerNext(ui::Answer::Yes);
        d.close();
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[0].text,
                  "Information on this form has been changed.\r\n\nDo you wish to save before closing the form?");
        EXPECT_EQ(boxes()[1].title, "Invalid or Missing G/L Account Number");
        EXPECT_TRUE(d.isVisible());
        // Yes with an account: saved and closed.
        d.kqeAccount->setText("4200");
        d.kqeAmount->setText("75");
        messageBoxes().answerNext(ui::Answer::Yes);
        d.close();
    });
    d.Show();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(keyed().lines[1].Account, "4200");
    EXPECT_EQ(keyed().linesTotal(), Decimal(75));
}

TEST_F(AcctTaxes, LineTaxesByTheOptionAndTheDistributeRequest)
{
    struct Case {
        const char* option;
        bool distribute;
        const char* amount;
        QString base, gst, total;  // the base shown: none beside taxes not worked out
        QString newGst, newTotal;  // a line of 300 added with New and saved
    };
    const Case cases[] = {
        {"1", false, "200", "200.00", "10.00", "24.00", "15.00", "36.00"},
        {"1", false, "0", "0.00", "0.00", "0.00", "15.00", "36.00"},
        // Off: the line carries no tax; asked to compute, it does, and goes on doing so for a
        // line added with New.
        {"0", false, "200", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"0", true, "200", "200.00", "10.00", "24.00", "15.00", "36.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.distribute ? " distribute " : " ") + c.amount);
        reg::saveSetting(kApp, "Taxes", "CalcTaxes", c.option);
        keyed().taxesToDistribute = c.distribute;
        keyed().taxesCalculated = false;  // each case a receipt of its own
        setLines({Decimal::parse(QString::fromLatin1(c.amount)).value()});
        frmAcctTaxes& d = open("BC");
        EXPECT_EQ(test::rowTexts(*d.flgTax, 1),
                  QStringList({"GST", "Goods and Services Tax", "1", "Taxable", "Yes", c.base, c.gst}));
        EXPECT_EQ(d.flgTax->grid().TextMatrix(2, 4), "No");  // each authority's own includable flag
        EXPECT_EQ(d.lblTotalTax->text(), c.total);
        EXPECT_EQ(keyed().taxTotal().toFixed(2), c.total);
        d.twbNew_Click();
        d.kqeDistCode->setText("MISC");
        d.kqeAccount->setText("4500");
        d.kqeAmount->setText("300");
        d.twbSave_Click();
        EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 6), c.newGst);
        EXPECT_EQ(d.lblTotalTax->text(), c.newTotal);
        d.close();
    }
}

TEST_F(AcctTaxes, CodeAndAccountFinders)
{
    keyed().lines.clear();
    frmAcctTaxes& d = open("BC");
    d.twbNew_Click();

    // Cancelled: the line is untouched and the window's pointer back to normal.
    d.twbDistCode_Click();
    d.twbAccount_Click();
    EXPECT_EQ(shown(), QStringList({"1", "", "", "", "", "0", ""}));
    EXPECT_EQ(entry.pointers, std::vector<int>({11, 0, 11, 0}));

    // Codes in order CONSLT, FREIGH, INTRST, MISC ...: an empty box takes the code and its account.
    pickInNextFinder(4);
    d.twbDistCode_Click();
    EXPECT_EQ(shown(), QStringList({"1", "MISC", "Miscellaneous Receipts", "4500", "Miscellaneous Revenue", "0.00", ""}));
    // The same code again with an account present: nothing but the focus.
    d.kqeAmount->setText("12.00");
    pickInNextFinder(4);
    d.twbDistCode_Click();
    EXPECT_EQ(shown()[5], "12.00");
    // Another code: its account replaces the one there and the amount starts again.
    pickInNextFinder(1);
    d.twbDistCode_Click();
    EXPECT_EQ(shown(), QStringList({"1", "CONSLT", "Consulting Services", "4100", "Consulting Revenue", "0.00", ""}));

    // Accounts in order 1000, 1020 ...: the account, its description, a zero amount kept at "0.00".
    d.kqeAmount->setText("5");
    pickInNextFinder(2);
    d.twbAccount_Click();
    EXPECT_EQ(shown().mid(3, 3), QStringList({"1020", "Bank - Operating Account", "5"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AcctTaxes, TabRulesOfTheLineBoxAndTheButtons)
{
    setLines({Decimal(1), Decimal(2)});
    frmAcctTaxes& d = open();
    showActive(d);
    auto focusAndTab = [&](QWidget* from, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        from->setFocus();
        QTRY_VERIFY(from->hasFocus());
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
    };
    // The Line Number box: Next when nothing was typed, the next control after typing.
    focusAndTab(d.kqeLine);
    QTRY_VERIFY(d.twbNext->hasFocus());
    d.kqeLine->setFocus();
    QTRY_VERIFY(d.kqeLine->hasFocus());
    // The line number the box is entered with is selected: typing replaces it.
    QTest::keyClicks(d.kqeLine, "2");
    QTest::keyClick(d.kqeLine, Qt::Key_Tab);
    EXPECT_EQ(d.m_intLine, 2);
    QTRY_VERIFY(!d.kqeLine->hasFocus());
    focusAndTab(d.kqeLine, Qt::ShiftModifier);
    QTRY_VERIFY(d.twbClose->hasFocus());  // First and Previous are disabled on line 1

    // Without a tax group and with Save disabled, Shift+Tab on Delete goes to Reference.
    ASSERT_FALSE(d.twbSave->isEnabled());
    focusAndTab(d.twbDelete, Qt::ShiftModifier);
    QTRY_VERIFY(d.kqeReference->hasFocus());
    focusAndTab(d.twbDelete);
    QTRY_VERIFY(d.twbClose->hasFocus());
    QTest::keyClick(d.twbClose, Qt::Key_Tab);
    QTRY_VERIFY(d.kqeLine->hasFocus());
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

namespace {

// Every amount the Amount box takes, typed and saved, is the line's amount and shows whole in the
// box, up to the largest (14 digits before the point); the line is charged its taxes (BC, each
// authority held to its maximum of 999,999.99).
TEST_F(AcctTaxes, EveryAmountTheBoxTakesIsSavedAndShownWhole)
{
    reg::saveSetting(kApp, "Taxes", "CalcTaxes", "1");
    struct Case {
        const char* typed;
        const char* shown;
        const char* tax;
    };
    const Case cases[] = {
        {"98765432109876.54", "98,765,432,109,876.54", "1,999,999.98"},
        {"99,999,999,999,999.99", "99,999,999,999,999.99", "1,999,999.98"},
        {"12.5", "12.50", "1.51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setLines({Decimal(600)});
        frmAcctTaxes& d = open("BC");
        ui::queueModalScript([&](QWidget&) {
            showActive(d);
            QTest::mouseClick(d.kqeAmount, Qt::LeftButton);
            QTRY_VERIFY(d.kqeAmount->hasFocus());
            QTest::keyClick(d.kqeAmount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.kqeAmount, c.typed);
            QTest::mouseClick(d.twbSave, Qt::LeftButton);
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(d.kqeAmount->text(), c.shown);
            EXPECT_EQ(d.lblTotalTax->text(), c.tax);
            EXPECT_EQ(test::captionsCutOff(d), QStringList());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        d.Show();
        EXPECT_EQ(keyed().lines[1].Amount, *Decimal::parse(QString::fromLatin1(c.shown).remove(',')));
    }
}

// Lines walked by Next and Tab, the clerk typing nothing: no line changes, closing asks nothing,
// and the entry keeps every amount. Typing an amount over a line changes that line only.
TEST_F(AcctTaxes, OnlyWhatTheClerkTypesChangesALine)
{
    keyed().lines.assign(1, MiscLineRecord{});
    keyed().lines.push_back(line(1, "MISC", "4500", Decimal(600)));
    keyed().lines.push_back(line(2, "MISC", "4500", Decimal(400)));
    keyed().lineCount = 2;
    frmAcctTaxes& d = open();
    ui::queueModalScript([&](QWidget&) {
        showActive(d);
        QTest::mouseClick(d.twbNext, Qt::LeftButton);
        ASSERT_EQ(d.kqeAmount->text(), "400.00");
        // Into the Dist. Code box and past it, and past the boxes after it, typing nothing.
        QTest::mouseClick(d.kqeDistCode, Qt::LeftButton);
        QTRY_VERIFY(d.kqeDistCode->hasFocus());
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(d.kqeAmount->text(), "400.00");
        EXPECT_FALSE(d.twbSave->isEnabled()) << "nothing to save";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    d.Show();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(boxes().empty()) << "closing asks nothing";
    ASSERT_EQ(keyed().lineCount, 2);
    EXPECT_EQ(keyed().lines[1].Amount, Decimal(600));
    EXPECT_EQ(keyed().lines[2].Amount, Decimal(400));

    // An amount typed over line 2 and saved changes line 2 only.
    frmAcctTaxes& again = open();
    ui::queueModalScript([&](QWidget&) {
        showActive(again);
        QTest::mouseClick(again.twbNext, Qt::LeftButton);
        QTest::mouseClick(again.kqeAmount, Qt::LeftButton);
        QTRY_VERIFY(again.kqeAmount->hasFocus());
        QTest::keyClick(again.kqeAmount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(again.kqeAmount, "350");
        QTest::keyClick(again.kqeAmount, Qt::Key_Tab);
        QTest::mouseClick(again.twbSave, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    again.Show();
    EXPECT_EQ(keyed().lines[1].Amount, Decimal(600));
    EXPECT_EQ(keyed().lines[2].Amount, Decimal(350));
}

}  // namespace

// At the largest amount a line takes and without a maximum (5 % and 7 % of 99,999,999,999,999.99
// are 5,000,000,000,000.00 and 7,000,000,000,000.00), every figure of Account/Tax shows whole:
// the line's Tax Base and Tax Amount in the tax grid, and its Total Tax.
TEST_F(AcctTaxes, EveryFigureShowsWholeAtTheLargestAmountALineTakes)
{
    reg::saveSetting(kApp, "Taxes", "CalcTaxes", "1");
    test::removeMaximum("GST");
    test::removeMaximum("BCPST");
    setLines({*Decimal::parse(u"99999999999999.99")});
    frmAcctTaxes& d = open("BC");
    showActive(d);
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 5), "99,999,999,999,999.99");
    EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 6), "5,000,000,000,000.00");
    EXPECT_EQ(d.flgTax->grid().TextMatrix(2, 6), "7,000,000,000,000.00");
    EXPECT_EQ(d.lblTotalTax->text(), "12,000,000,000,000.00");
    EXPECT_EQ(test::cutAmounts(*d.flgTax, {5, 6}), QStringList());
    EXPECT_EQ(test::captionsCutOff(d), QStringList());
}
