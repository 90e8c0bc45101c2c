// The entry header: the customer typed or found, the amount, the entry date and its fiscal
// period, the payment codes, the customer details dialog.

#include "EntryFixture.h"

#include "dialogs/frmCustInfo.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Modal.h"

#include <QCalendarWidget>
#include <QTest>
#include <QTreeWidget>

namespace vq::test {

using entry::frmVQ;

// Header tests start a new receipt in the empty open batch of the demo company.
class EntryHeaderTest : public EntryWindowTest {
protected:
    // A new receipt in the demo's empty open batch of OLDLTD.
    void newReceipt()
    {
        signOn(QStringLiteral("OLDLTD"));
        openWindow();
        selectBatch(demoBatch(QStringLiteral("Receipts - new")));
    }
};

TEST_F(EntryHeaderTest, ATypedCustomerNumberBecomesTheCurrentCustomer)
{
    newReceipt();
    typeInto(ui().txtCustomer, QStringLiteral("1110"));
    // Return runs the lookup without leaving the box; focus then moves to the amount.
    QTest::keyClick(ui().txtCustomer, Qt::Key_Return);
    EXPECT_EQ(keyed().customer.strCustID, QStringLiteral("1110"));
    EXPECT_EQ(ui().txtCustomerName->text(), QStringLiteral("Mr. Ed's Hardware"));
    EXPECT_EQ(ui().txtPayer->text(), QStringLiteral("Mr. Ed's Hardware"));
    EXPECT_TRUE(ui().twbDetails->isEnabled());
    EXPECT_TRUE(ui().kqeAmount->hasFocus());
    EXPECT_FALSE(ui().twbGo->isEnabled()) << "no amount yet";

    // Letters are typed as capitals; an unknown number gives the current customer's back.
    typeInto(ui().txtCustomer, QStringLiteral("zz9"));
    // Letters are turned into capitals while typed, before any lookup.
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("ZZ9"));
    leaveTo(ui().txtEntDesc);
    // One box, then the previous customer's number is put back and the customer is kept.
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cannot Find Customer")});
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1110"));
    EXPECT_EQ(keyed().customer.strCustID, QStringLiteral("1110"));

    // Leaving the box without typing looks nothing up.
    ui().txtCustomer->setFocus();
    leaveTo(ui().txtEntDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{});

    // The script is queued before the click that opens the dialog; it checks that the details list
    // has rows and closes it.
    ui::queueModalScript([](QWidget& d) {
        auto& details = static_cast<dialogs::frmCustInfo&>(d);
        EXPECT_GT(details.lvwCust->topLevelItemCount(), 0);
        d.close();
    });
    ui().twbDetails->click();
    // Exactly one modal dialog was opened by the click.
    EXPECT_EQ(ui::modalLog().size(), 1);
}

TEST_F(EntryHeaderTest, F5FindsCustomersFromWhatIsTyped)
{
    newReceipt();
    QStringList listed;
    // The script records each non-empty first-column value the finder lists, then cancels.
    ui::queueModalScript([&listed](QWidget& d) {
        auto& finder = static_cast<finder::ProgramFinderDialog&>(d);
        for (int r = 1; r < finder.grid().Rows(); ++r)
            if (!finder.grid().TextMatrix(r, 0).isEmpty()) listed << finder.grid().TextMatrix(r, 0).trimmed();
        finder.cancel();
    });
    typeInto(ui().txtCustomer, QStringLiteral("12"));
    QTest::keyClick(ui().txtCustomer, Qt::Key_F5);
    ASSERT_FALSE(listed.isEmpty());
    // F5 filters the finder by the typed text: every id listed for "12" starts with "12".
    for (const QString& id : listed) EXPECT_TRUE(id.startsWith(QStringLiteral("12"))) << id.toStdString();
    // Cancelled: no customer, the boxes keep their text.
    EXPECT_EQ(keyed().customer.strCustID, QString());
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("12"));

    // The menu path opens the finder too; the picked customer fills the box and becomes current.
    finderPicks(QStringLiteral("1125"));
    ui().mnuCustomerFind->trigger();
    EXPECT_EQ(keyed().customer.strCustID, QStringLiteral("1125"));
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1125"));
    EXPECT_FALSE(w().m_bolFindFromKey);
}

TEST_F(EntryHeaderTest, AZeroAmountOffersNothing)
{
    newReceipt();
    enter(ui().txtCustomer, QStringLiteral("1150"), ui().txtEntDesc);
    enter(ui().kqeAmount, QStringLiteral("1234.5"), ui().txtEntDesc);
    // 1234.5 is shown as 1,234.50, and all of it is unapplied since nothing is applied yet.
    EXPECT_EQ(ui().kqeAmount->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(ui().lblUnapplied->text(), QStringLiteral("1,234.50"));
    EXPECT_TRUE(ui().twbGo->isEnabled());
    EXPECT_TRUE(ui().mnuPopupSearch->isEnabled());
    // A zero amount turns off Go, Save and the grid.
    enter(ui().kqeAmount, QStringLiteral("0"), ui().txtEntDesc);
    EXPECT_EQ(ui().kqeAmount->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(ui().twbGo->isEnabled());
    EXPECT_FALSE(ui().twbSave->isEnabled());
    EXPECT_FALSE(ui().msfgVQ->isEnabled());

    // Unapplied cash: an amount without a customer offers no Save, in the button or the menu.
    w().Select_TransType(frmVQ::UnappliedCash);
    enter(ui().kqeAmount, QStringLiteral("10"), ui().txtEntDesc);
    EXPECT_FALSE(ui().twbSave->isEnabled());
    EXPECT_FALSE(ui().mnuFileSave->isEnabled());
}

TEST_F(EntryHeaderTest, TheEntryDateChoosesTheFiscalPeriodAndADateOutsideTheCalendarIsRefused)
{
    newReceipt();
    // The fixed clock's date falls in period 03.
    EXPECT_EQ(ui().cboPeriod->currentText(), QStringLiteral("03"));
    // The period follows the typed date: the last day of one period gives 01, the first day of the
    // next gives 02.
    enter(ui().kqeEnDate, QStringLiteral("1/31/2026"), ui().txtEntDesc);
    EXPECT_EQ(ui().cboYear->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(ui().cboPeriod->currentText(), QStringLiteral("01"));
    enter(ui().kqeEnDate, QStringLiteral("2/1/2026"), ui().txtEntDesc);
    EXPECT_EQ(ui().cboPeriod->currentText(), QStringLiteral("02"));

    // A typed date in no fiscal year: refused with a message, the entry stays and the focus
    // moves on.
    enter(ui().kqeEnDate, QStringLiteral("1/1/1990"), ui().txtEntDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Fiscal Year")});
    EXPECT_TRUE(ui().txtEntDesc->hasFocus());
    EXPECT_TRUE(exitCalls().empty());
    EXPECT_EQ(ui().cboPeriod->currentText(), QStringLiteral("02"));

    // The calendar.
    ui().twbEnDate->click();
    ASSERT_FALSE(ui().mvwVQ->isHidden());
    w().mvwVQ_DateClick(QDate(2026, 4, 2));
    EXPECT_EQ(ui().kqeEnDate->text(), QStringLiteral("4/2/2026"));
    EXPECT_EQ(ui().cboPeriod->currentText(), QStringLiteral("04"));
    EXPECT_TRUE(ui().mvwVQ->isHidden());
}

TEST_F(EntryHeaderTest, TodayOutsideEveryFiscalYearEndsTheProgramWhenAnEntryIsCleared)
{
    newReceipt();
    // The clock is moved after the window opened; clearing the entry through a type change then
    // shows the box and requests one program exit.
    clock::setFixed(QDateTime(QDate(2040, 1, 1), QTime(9, 0)));
    w().Select_TransType(frmVQ::Prepayment);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Fiscal Year")});
    EXPECT_EQ(exitCalls().size(), 1u);
}

TEST_F(EntryHeaderTest, WithoutACodeDescribedCheckNoReceiptTypeIsSelected)
{
    signOn(QStringLiteral("OLDLTD"));
    auto codes = view(QStringLiteral("AR0012"));
    // The key is put first and the record read, then only the description is changed and written
    // back, so no code is described "Check".
    codes->put(QStringLiteral("PAYMCODE"), QStringLiteral("CHECK"));
    ASSERT_TRUE(codes->read());
    codes->put(QStringLiteral("TEXTDESC"), QStringLiteral("Cheque"));
    codes->update();
    openWindow();
    EXPECT_EQ(ui().cboPayType->currentIndex(), -1) << "a saved entry of another code keeps none either";
    w().twbEnNew_Click();
    EXPECT_EQ(ui().cboPayType->currentIndex(), -1);
    EXPECT_TRUE(ui().cboPayType->findText(QStringLiteral("Cheque")) >= 0);
    // Every payment code is listed in the combo even when none is selected.
    EXPECT_EQ(static_cast<int>(core::g_arrPaymentCodes.size()), ui().cboPayType->count());
}

}  // namespace vq::test
