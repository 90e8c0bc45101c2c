// The entry header: the customer box and finder, the guard that insists on a customer, the
// amount box with its remainders and switches, the receipt number box of a Misc. Receipt and the
// customer details.

#include "Entry54Fixture.h"

#include "core/lookups/CustomerLookups.h"
#include "core/utilities/TextUtilities.h"
#include "platform/controls/KeyEvents.h"
#include "dialogs/frmCustInfo.h"

#include <QApplication>
#include <QTreeWidget>

namespace vq::test {

namespace {

// Leaves the customer box after typing `text` into it.
void typeCustomer(frmVQ54& w, const QString& text)
{
    w.txtCustomer->setText(text);
    w.m_bolTextChanged = true;
    bool cancel = false;
    w.txtCustomer_Validate(cancel);
    EXPECT_FALSE(cancel);
}

// Gives the amount box the focus, types `text` and leaves it.
void typeAmount(frmVQ54& w, const QString& text)
{
    w.kqeAmount_GotFocus();
    w.kqeAmount->setText(text);
    bool cancel = false;
    w.kqeAmount_Validate(cancel);
    EXPECT_FALSE(cancel);
}

}  // namespace

TEST_F(Entry54Test, ACustomerTypedIntoTheBoxBecomesCurrent)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    for (auto [typed, becomes] : {std::pair{'a', 'A'}, {'z', 'Z'}, {'1', '1'}, {'-', '-'}}) {
        int key = typed;
        w.txtCustomer_KeyPress(key);
        EXPECT_EQ(key, int(becomes));
    }
    typeCustomer(w, " 1120 ");
    EXPECT_EQ(keyed().customer.strCustID, "1120");
    EXPECT_EQ(w.txtCustomer->text(), "1120");
    EXPECT_EQ(w.txtPayer->text(), "Smith Brothers Supply");
    EXPECT_FALSE(w.m_bolCustRequired);
    EXPECT_TRUE(w.mnuCustomerDetails->isEnabled());
    EXPECT_TRUE(w.twbDetails->isEnabled());
    EXPECT_TRUE(w.kqeAmount->isEnabled());
    EXPECT_TRUE(w.chkMode->isEnabled());
    EXPECT_TRUE(w.msfgVQ->isEnabled());
    EXPECT_EQ(w.kqeAmount->text(), "0.00");
    EXPECT_EQ(w.lblAdvCredit->text(), "0.00");

    // An unknown number leaves the current customer as it was.
    typeCustomer(w, "9999");
    EXPECT_EQ(boxTitles(), QStringList({"Cannot Find Customer"}));
    EXPECT_EQ(keyed().customer.strCustID, "1120");
}

TEST_F(Entry54Test, ABlankCustomerIsAskedForAtTheNextGuardedFocus)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    typeCustomer(w, "1120");
    typeCustomer(w, "");
    EXPECT_TRUE(w.m_bolCustRequired);
    EXPECT_TRUE(keyed().customer.strCustID.isEmpty());
    // Keyed without a customer.
    w.txtReceiptNum->setText("CHQ 77");
    w.kqeReference->setText("ref");

    messageBoxes().answerNext(ui::Answer::No);
    w.kqeAmount_GotFocus();
    ASSERT_EQ(boxTitles(), QStringList({"Missing Customer Number"}));
    EXPECT_EQ(boxes().back().text,
              "A valid customer number is required before you may proceed.\r\nDo you want to use the finder?");
    for (auto* box : {w.txtPayer, w.txtReceiptNum, w.kqeReference}) EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(w.kqeAmount->text(), "0.00");
    EXPECT_FALSE(w.msfgVQ->isEnabled());
    EXPECT_FALSE(w.kqeAmount->isEnabled() && w.kqeAmount->BackColor() == controls::syscolor::WindowBackground);
    EXPECT_TRUE(w.m_bolCustRequired);

    // Asked again, Yes opens the finder; its pick ends the question.
    messageBoxes().answerNext(ui::Answer::Yes);
    finderPicks("1125");
    w.txtPayer_GotFocus();
    EXPECT_EQ(boxTitles().count("Missing Customer Number"), 2);
    EXPECT_EQ(keyed().customer.strCustID, "1125");
    EXPECT_FALSE(w.m_bolCustRequired);

    // A Misc. Receipt never asks: the payer is emptied.
    w.Select_TransType(3);
    typeCustomer(w, "");
    w.txtPayer->setText("Walk-in");
    messageBoxes().clear();
    w.kqeReference_GotFocus();
    w.txtReceiptNum_GotFocus();
    w.Check_CustomerNumber();
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(w.txtPayer->text().isEmpty());
}

TEST_F(Entry54Test, TheCustomerFinderIsSeededFromTheBoxesWithF5)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    QString search;
    QStringList names;
    const auto looking = [&] {
        ui::queueModalScript([&](QWidget& window) {
            auto& d = static_cast<finder::ProgramFinderDialog&>(window);
            search = d.txtSearch->text();
            names.clear();
            for (int r = 1; r < d.grid().Rows(); ++r)
                if (!d.grid().TextMatrix(r, 0).isEmpty()) names << d.grid().TextMatrix(r, 3);
            QTest::mouseClick(d.twbCancel, Qt::LeftButton);
        });
    };
    int f5 = controls::key::F5;
    w.txtCustomer->setText("112");
    looking();
    w.txtCustomer_KeyDown(f5, 0);
    EXPECT_EQ(search, "112");
    EXPECT_FALSE(w.m_bolFindFromKey);

    w.txtCustomer->clear();
    w.txtPayer->setText("Smith");
    looking();
    w.txtPayer_KeyDown(f5, 0);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) EXPECT_TRUE(name.contains("Smith")) << name.toStdString();
    // Closed without a pick on a blank entry: both boxes empty and the customer required.
    EXPECT_TRUE(w.txtPayer->text().isEmpty());
    EXPECT_TRUE(w.m_bolCustRequired);
    EXPECT_FALSE(w.twbDetails->isEnabled());

    // Closed without a pick while a customer is shown: that customer stays.
    typeCustomer(w, "1120");
    finderPicks(QString());
    w.twbFind_click();
    EXPECT_EQ(keyed().customer.strCustID, "1120");
    EXPECT_EQ(w.txtCustomer->text(), "1120");
    EXPECT_EQ(keyed().applicationCount(), 0);

    // F5 in a Misc. Receipt's payer box opens nothing.
    w.Select_TransType(3);
    const auto windowsBefore = ui::modalLog().size();
    w.txtPayer_KeyDown(f5, 0);
    EXPECT_EQ(ui::modalLog().size(), windowsBefore);
}

TEST_F(Entry54Test, LeavingTheAmountBoxFormatsItAndSwitchesGoAndSave)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    typeCustomer(w, "1120");
    struct Case {
        int type;
        QString typed, shown;
        bool go, save, grey;
    };
    const Case cases[] = {
        {0, "1234.5", "1,234.50", true, false, false},
        {0, "", "0.00", false, false, true},
        {0, "0", "0.00", false, false, true},
        {2, "75", "75.00", false, true, false},
        {2, "0.00", "0.00", false, false, true},
        {3, "0", "0.00", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 '%2'").arg(c.type).arg(c.typed).toStdString());
        if (w.transType() != c.type) {
            w.Select_TransType(c.type);
            typeCustomer(w, "1120");
        }
        typeAmount(w, c.typed);
        EXPECT_EQ(w.kqeAmount->text(), c.shown);
        EXPECT_EQ(keyed().receiptAmount, core::Return_Amount(const_cast<QString&>(c.shown)));
        EXPECT_EQ(w.twbGo->isEnabled(), c.go);
        // The button and both menu items follow the one state.
        EXPECT_EQ(w.twbSave->isEnabled(), c.save);
        EXPECT_EQ(w.mnuFileSave->isEnabled(), c.save);
        EXPECT_EQ(w.mnuPopupSave->isEnabled(), c.save);
        EXPECT_EQ(w.msfgVQ->grid().ForeColorFixed() == controls::syscolor::GrayText, c.grey);
        if (c.type == 0) {
            EXPECT_EQ(w.lblUnapplied->text(), c.shown);
        }
    }
    // Unapplied Cash: an amount without a customer is not saved; with one it is.
    w.Select_TransType(2);
    typeAmount(w, "5");
    EXPECT_FALSE(w.twbSave->isEnabled());
    typeCustomer(w, "1120");  // the amount starts afresh with the customer
    typeAmount(w, "5");
    EXPECT_TRUE(w.twbSave->isEnabled());
    EXPECT_TRUE(w.mnuPopupSave->isEnabled());
}

TEST_F(Entry54Test, AnotherCustomerStartsTheAmountAfresh)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    typeCustomer(w, "1120");
    typeAmount(w, "500");
    ASSERT_EQ(w.lblUnapplied->text(), "500.00");
    // The clerk goes back to the amount box and picks another customer from there: the box
    // keeps the focus and is typed into again without taking it anew.
    w.kqeAmount_GotFocus();
    messageBoxes().answerNext(ui::Answer::Yes);
    typeCustomer(w, "1125");
    EXPECT_EQ(w.kqeAmount->text(), "0.00");
    w.kqeAmount->setText("300");
    bool cancel = false;
    w.kqeAmount_Validate(cancel);
    EXPECT_EQ(w.lblUnapplied->text(), "300.00");
}

TEST_F(Entry54Test, AForeignCustomersUnappliedAmountIsShownInItsCurrency)
{
    frmVQ54& w = open("SAMLTD");
    w.twbEnNew_Click();
    ASSERT_EQ(w.m_Batches[0].Currency, "CAD");
    typeCustomer(w, "1200");
    ASSERT_EQ(keyed().customer.strCustCurrency, "USD");
    ASSERT_GT(keyed().customer.sngExchangeRate, Decimal(0));
    EXPECT_TRUE(shown(w.lblCustUnapplied));
    EXPECT_EQ(w.lblAmtCurr[2]->text(), " USD");
    typeAmount(w, "100");
    EXPECT_EQ(w.lblUnapplied->text(), "100.00");
    EXPECT_EQ(w.lblCustUnapplied->text(),
              core::Format_Decimals(Decimal(100).divide(keyed().customer.sngExchangeRate, 10, Rounding::HalfAwayFromZero), 2));

    // A customer in the batch's currency (the receipt given up first): the pair stays hidden and
    // its amount unwritten.
    messageBoxes().answerNext(ui::Answer::Yes);
    typeCustomer(w, "1120");
    EXPECT_FALSE(shown(w.lblCustUnapplied));
    typeAmount(w, "50");
    EXPECT_TRUE(w.lblCustUnapplied->text().isEmpty());
}

TEST_F(Entry54Test, AMiscReceiptsCustomerBringsItsTaxGroupAndLeavingTheBoxUnchangedKeepsTheLines)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    w.Select_TransType(3);
    typeCustomer(w, "1120");
    EXPECT_EQ(w.kqeTaxGroup->text(), core::Return_CustomerTaxGroup("1120").trimmed());
    EXPECT_FALSE(w.kqeTaxGroup->text().isEmpty());
    EXPECT_GT(keyed().taxAuthorityCount, 0);
    EXPECT_EQ(w.lblTotTax->text(), "0.00");

    keyed().lineCount = 2;
    w.msfgVQ->grid().setTextMatrix(1, 5, "10.00");
    w.lblTotTax->setText("1.00");
    w.m_bolTextChanged = false;
    bool cancel = false;
    w.txtCustomer_Validate(cancel);
    // Nothing was typed: what is keyed stays (it is only emptied after a question).
    EXPECT_EQ(keyed().customer.strCustID, "1120");
    EXPECT_EQ(w.kqeTaxGroup->text(), core::Return_CustomerTaxGroup("1120").trimmed());
    EXPECT_EQ(w.lblTotTax->text(), "1.00");
    EXPECT_EQ(keyed().lineCount, 2);
    EXPECT_EQ(w.msfgVQ->grid().TextMatrix(1, 5), "10.00");
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

TEST_F(Entry54Test, CustomerDetailsShowTheCurrentCustomerOrBlanks)
{
    frmVQ54& w = open("SAMINC");
    QStringList values;
    const auto reading = [&] {
        ui::queueModalScript([&](QWidget& window) {
            auto& d = static_cast<dialogs::frmCustInfo&>(window);
            values.clear();
            for (int i = 0; i < d.lvwCust->topLevelItemCount(); ++i) values << d.lvwCust->topLevelItem(i)->text(1);
            d.close();
        });
    };
    reading();
    w.twbDetails_Click();
    EXPECT_TRUE(values.contains("Smith Brothers Supply"));
    w.twbEnNew_Click();
    keyed().customer.strCustName = "Left over";
    reading();
    w.twbDetails_Click();
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.join(""), "");
}

}  // namespace vq::test
