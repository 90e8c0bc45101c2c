// The entry window under the clerk's own keys and clicks, sent to the focused widget of the
// shown, active window: amounts typed into the Receipt Amount box however it was entered, the
// Tab order of each transaction type from the customer (or payer) box, and the Transaction
// menu's shortcuts from a text box.

#include "EntryFixture.h"
#include "support/ClerkKeys.h"

#include <QTest>

namespace vq::test {
namespace {

namespace k = keys;
using entry::frmVQ;

class EntryClerkKeysTest : public EntryWindowTest {
protected:
    // A new entry of `type` in the demo's empty batch of OLDLTD, the window shown and active.
    void newKeyedEntry(int type)
    {
        signOn(QStringLiteral("OLDLTD"));
        openWindow();
        selectBatch(demoBatch(QStringLiteral("Receipts - new")));
        k::showActive(w());
        k::click(ui().twbEnNew);
        if (type != frmVQ::Receipt) w().Select_TransType(type);
    }
    // The window closed and the session with it, for the next case on the same site.
    void closeWindow()
    {
        delete window.data();
        settle();
        core::vqSession->close();
        core::resetGlobals();
        messageBoxes().clear();
    }
};

TEST_F(EntryClerkKeysTest, AnAmountTypedIntoTheReceiptAmountBoxIsWhatItHolds)
{
    enum class Way { Click, Tab, FinderPick };
    for (const Way way : {Way::Click, Way::Tab, Way::FinderPick}) {
        for (const k::TypedAmount& typed : k::typedAmounts()) {
            SCOPED_TRACE(std::string(way == Way::Click ? "click" : way == Way::Tab ? "Tab" : "finder pick") + ", " +
                         typed.keys);
            newKeyedEntry(frmVQ::Receipt);
            if (way == Way::FinderPick) {
                finderPicks(QStringLiteral("1110"));
                k::click(ui().twbFind);
                k::showActive(w());  // the desktop gives the window back its activation
            } else {
                k::click(ui().txtCustomer);
                k::type(QStringLiteral("1110"));
                k::press(Qt::Key_Tab);
                k::click(ui().txtEntDesc);
                if (way == Way::Click) k::click(ui().kqeAmount);
                else ASSERT_TRUE(k::tabTo(ui().kqeAmount));
            }
            ASSERT_EQ(k::focusedName(), "kqeAmount");
            EXPECT_EQ(ui().kqeAmount->text(), "0.00");
            k::type(QString::fromLatin1(typed.keys));
            EXPECT_EQ(ui().kqeAmount->text(), typed.holds);
            closeWindow();
        }
    }
}

// Where Tab takes the clerk through a new entry: from the description down the header to the
// customer (or a Misc. Receipt's payer), the amount and on through the entry's boxes in the
// window's order; Cancel and Exit come only after them.
TEST_F(EntryClerkKeysTest, TabFollowsTheLayoutOfEachTransactionType)
{
    struct Case {
        int type;
        std::vector<QString> walk;  // from the entry's description
    };
    const Case cases[] = {
        {frmVQ::Receipt,
         {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear", "cboPeriod", "txtCustomer", "kqeAmount", "cboPayType",
          "txtReceiptNum", "twbGo", "msfgVQ"}},
        {frmVQ::Prepayment,
         {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear", "cboPeriod", "txtCustomer", "kqeAmount", "cboPayType",
          "txtReceiptNum", "txtPrePay", "msfgVQ"}},
        {frmVQ::UnappliedCash,
         {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear", "cboPeriod", "txtCustomer", "kqeAmount", "cboPayType",
          "txtReceiptNum", "twbSave", "twbCancel", "twbExit"}},
        {frmVQ::MiscReceipt,
         {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear", "cboPeriod", "txtPayer", "kqeAmount", "cboPayType",
          "txtReceiptNum", "kqeFloat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        newKeyedEntry(c.type);
        k::click(ui().txtEntDesc);
        const std::vector<QString> walk = k::tabWalkTyping(
            c.walk, {{"txtCustomer", "1110"}, {"txtPayer", "Walk-in customer"}, {"kqeAmount", "250"}});
        EXPECT_EQ(QStringList(walk.begin(), walk.end()), QStringList(c.walk.begin(), c.walk.end()));
        closeWindow();
    }
}

// The Transaction menu's shortcuts change the type while the focus is in a text box.
TEST_F(EntryClerkKeysTest, TransactionShortcutsWorkFromATextBox)
{
    newKeyedEntry(frmVQ::Receipt);
    const std::pair<Qt::Key, int> shortcuts[] = {{Qt::Key_U, frmVQ::UnappliedCash},
                                                 {Qt::Key_M, frmVQ::MiscReceipt},
                                                 {Qt::Key_P, frmVQ::Prepayment},
                                                 {Qt::Key_R, frmVQ::Receipt}};
    for (const auto& [key, type] : shortcuts) {
        k::click(ui().txtEntDesc);
        ASSERT_EQ(k::focusedName(), "txtEntDesc");
        k::press(key, Qt::ControlModifier);
        EXPECT_EQ(ui().cboTransType->currentIndex(), type) << char(key);
    }
}

// A date box left by Tab with a date that does not exist says so and lets the focus go.
TEST_F(EntryClerkKeysTest, AnImpossibleDateIsRefusedWithAMessageAndTheFocusMovesOn)
{
    newKeyedEntry(frmVQ::Receipt);
    for (const char* impossible : {"02/31/2026", "31/02/2026"}) {
        SCOPED_TRACE(impossible);
        messageBoxes().clear();
        const QString period = ui().cboPeriod->currentText();
        k::click(ui().kqeEnDate);
        k::press(Qt::Key_A, Qt::ControlModifier);
        k::type(QString::fromLatin1(impossible));
        k::press(Qt::Key_Tab);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Entry")});
        EXPECT_NE(k::focusedName(), "kqeEnDate");
        EXPECT_EQ(ui().cboPeriod->currentText(), period);
    }
}

}  // namespace
}  // namespace vq::test
