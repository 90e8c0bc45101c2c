// Receipts keyed in the window: listing the customer's documents, applying and taking back
// documents against the unapplied amount, saving into the ERP; the currency case of a
// multicurrency company.

#include "EntryFixture.h"

#include "core/utilities/TextUtilities.h"

namespace vq::test {

using entry::frmVQ;

namespace {

// Tests the widget's own hidden flag, not isVisible, so a label counts as shown even while its
// window is not on screen.
bool shown(const QWidget* w) { return !w->isHidden(); }

// Parses grid or label text into a Decimal with the window's own parser, working on a copy of the
// text.
Decimal amount(const QString& text)
{
    QString t = text;
    return core::Return_Amount(t);
}
// Two decimals, the form that labels and grid cells are compared in as text.
QString money(const Decimal& d) { return core::Format_Decimals(d, 2); }

// Pending balance less discount available of a document row.
Decimal netOf(const controls::FlexGridModel& g, int row) { return amount(g.TextMatrix(row, 3)) - amount(g.TextMatrix(row, 5)); }

}  // namespace

// Adds to the window fixture a helper that keys a receipt up to its document list, and short
// access to the document grid.
class ReceiptEntryTest : public EntryWindowTest {
protected:
    // A new receipt of `customer` in the demo's empty open batch, its documents listed.
    void keyReceipt(const QString& customer, const QString& amountText)
    {
        openWindow();
        selectBatch(demoBatch(QStringLiteral("Receipts - new")));
        enter(ui().txtCustomer, customer, ui().txtEntDesc);
        enter(ui().kqeAmount, amountText, ui().txtEntDesc);
        // Go must be enabled here, or the click below would list nothing and later row lookups
        // would read empty cells.
        ASSERT_TRUE(ui().twbGo->isEnabled());
        ui().twbGo->click();
        // Tests apply rows 1 to 3, so a document number (column 2) must show in row 3.
        ASSERT_FALSE(grid().TextMatrix(3, 2).isEmpty()) << "three documents at least";
    }
    controls::FlexGridModel& grid() { return ui().msfgVQ->grid(); }
};

TEST_F(ReceiptEntryTest, ApplyingTakesTheRemainderOrPaysTheDocumentOffAndTakingBackRestoresIt)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    selectBatch(demoBatch(QStringLiteral("Receipts - new")));
    enter(ui().txtCustomer, QStringLiteral("1150"), ui().txtEntDesc);
    // With no amount keyed, Go lists nothing, so row 1 stays empty.
    ui().twbGo->click();  // not offered before an amount
    EXPECT_EQ(grid().TextMatrix(1, 2), QString());
    enter(ui().kqeAmount, QStringLiteral("1"), ui().txtEntDesc);
    ui().twbGo->click();
    // The documents listed for the receipt being keyed are shown in the window's text colour.
    EXPECT_NE(grid().ForeColor(), controls::syscolor::GrayText);
    EXPECT_NE(grid().ForeColorFixed(), controls::syscolor::GrayText);
    // Net of document 1: pending balance (column 3) less discount available (column 5), the amount
    // applying it takes.
    const Decimal n1 = netOf(grid(), 1);
    // Pending balance of document 2, used below to show that a partly paid document keeps its
    // discount in column 8.
    const Decimal p2 = amount(grid().TextMatrix(2, 3));
    // The amount pays document 1 off and leaves half of document 2's net for it.
    const Decimal rest = netOf(grid(), 2).divide(Decimal(2), 2, Rounding::HalfAwayFromZero);
    enter(ui().kqeAmount, money(n1 + rest), ui().txtEntDesc);
    EXPECT_EQ(ui().lblUnapplied->text(), money(n1 + rest));
    EXPECT_EQ(keyed().receiptAmount, n1 + rest);

    // A double click on column 0 toggles the row between applied and not applied.
    doubleClickCell(1, 0);
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("Yes"));
    // Paid off, column 4 holds the whole net and column 8 the balance left, zero.
    EXPECT_EQ(grid().TextMatrix(1, 4), money(n1));
    EXPECT_EQ(grid().TextMatrix(1, 8), QStringLiteral("0.00"));
    EXPECT_EQ(ui().lblUnapplied->text(), money(rest));
    EXPECT_TRUE(ui().twbSave->isEnabled());
    EXPECT_TRUE(ui().mnuFileSave->isEnabled()) << "the button and the menu save alike";

    // Only the rest is left for document 2, so it is applied in part.
    doubleClickCell(2, 0);
    EXPECT_EQ(grid().TextMatrix(2, 4), money(rest));
    EXPECT_EQ(grid().TextMatrix(2, 8), money(p2 - rest)) << "the discount stays in the net balance";
    EXPECT_EQ(ui().lblUnapplied->text(), QStringLiteral("0.00"));

    // Nothing is left to apply, so a third document is refused with a warning box and stays
    // unapplied.
    doubleClickCell(3, 0);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
    EXPECT_NE(grid().TextMatrix(3, 0), QStringLiteral("Yes"));
    doubleClickCell(3, 4);  // other columns do nothing
    EXPECT_EQ(takeBoxTitles(), QStringList{});

    // Taking document 1 back: its net balance is the net, not the pending balance.
    doubleClickCell(1, 0);
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("No"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("0.00"));
    EXPECT_EQ(grid().TextMatrix(1, 8), money(n1));
    EXPECT_EQ(ui().lblUnapplied->text(), money(n1));
    // Only document 2 is still counted as applied.
    EXPECT_EQ(keyed().applicationCount(), 1);
    // Document 2 alone is applied with what was left after document 1: more than the amount when
    // document 1 was a credit, which Save then refuses.
    EXPECT_EQ(ui().twbSave->isEnabled(), n1 >= Decimal());
    // Taking document 2 back leaves nothing applied, so Save is refused until a document is
    // applied again.
    doubleClickCell(2, 0);
    EXPECT_EQ(keyed().applicationCount(), 0);
    EXPECT_FALSE(ui().twbSave->isEnabled());
    EXPECT_FALSE(ui().mnuFileSave->isEnabled());
    EXPECT_EQ(ui().lblUnapplied->text(), money(n1 + rest));
}

// What is left to apply follows the amount the clerk retypes, with what is applied kept.
TEST_F(ReceiptEntryTest, TheRemainderMovesByTheChangeOfTheAmount)
{
    signOn(QStringLiteral("OLDLTD"));
    // Amount 100.00 with document 1 applied; the unapplied amount is then recomputed from each
    // retyped amount.
    keyReceipt(QStringLiteral("1150"), QStringLiteral("100.00"));
    doubleClickCell(1, 0);
    ASSERT_EQ(appliedRows(), std::vector<int>{1});
    const Decimal applied = keyed().appliedTotal();
    // Only the change of amount moves the remainder: with 60 applied, 150 leaves 90, and 120
    // leaves 60.
    enter(ui().kqeAmount, QStringLiteral("150.00"), ui().txtEntDesc);
    EXPECT_EQ(keyed().receiptAmount, Decimal(150));
    EXPECT_EQ(ui().lblUnapplied->text(), money(Decimal(150) - applied));
    enter(ui().kqeAmount, QStringLiteral("120"), ui().txtEntDesc);
    EXPECT_EQ(ui().lblUnapplied->text(), money(Decimal(120) - applied));
    EXPECT_EQ(appliedRows(), std::vector<int>{1});
}

TEST_F(ReceiptEntryTest, AReceiptIsSavedWithTheDocumentsStillAppliedInTheirOrder)
{
    signOn(QStringLiteral("OLDLTD"));
    // An amount large enough for any of the first three documents to be paid off.
    keyReceipt(QStringLiteral("1150"), QStringLiteral("100,000.00"));
    const QString batch = keyed().batchNumber;
    const QString docA = grid().TextMatrix(1, 2), docC = grid().TextMatrix(3, 2);
    doubleClickCell(1, 0);
    doubleClickCell(2, 0);
    doubleClickCell(3, 0);
    // Taking row 2 back leaves rows 1 and 3 applied, in the order they were first applied.
    doubleClickCell(2, 0);
    EXPECT_EQ(appliedRows(), (std::vector<int>{1, 3}));
    const QString unapplied = ui().lblUnapplied->text();
    ui().twbSave->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{});

    // The batch was empty, so the saved receipt is its entry 1.
    auto header = storedEntry(batch, QStringLiteral("1"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->get(QStringLiteral("RMITTYPE")).toInt(), 1);
    EXPECT_EQ(header->get(QStringLiteral("IDCUST")).toString().trimmed(), QStringLiteral("1150"));
    EXPECT_EQ(header->get(QStringLiteral("IDRMIT")).toString().trimmed(), QStringLiteral("0004-001-20260316"));
    EXPECT_EQ(header->get(QStringLiteral("TEXTPAYOR")).toString().trimmed(), ui().txtCustomerName->text());
    // The unapplied amount stored with the header is the one the label showed before Save.
    EXPECT_EQ(money(header->get(QStringLiteral("REMUNAPLTC")).toDecimal()), unapplied);
    auto lines = view(QStringLiteral("AR0044"));
    // Lines of entry 1, read in stored order and compared with the order of application.
    lines->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = 1").arg(batch), true);
    QStringList applied;
    while (lines->fetch()) applied << lines->get(QStringLiteral("IDINVC")).toString().trimmed();
    EXPECT_EQ(applied, (QStringList{docA, docC}));

    // The saved entry on screen: read-only, printable, its batch now locked.
    EXPECT_EQ(ui().txtReceiptNum->text(), QStringLiteral("0004-001-20260316"));
    EXPECT_FALSE(ui().kqeAmount->isEnabled());
    EXPECT_TRUE(ui().twbPrint->isEnabled());
    EXPECT_TRUE(ui().twbEnNew->isEnabled());
    EXPECT_FALSE(ui().twbSave->isEnabled());
    EXPECT_FALSE(ui().twbCancel->isEnabled());
    EXPECT_EQ(ui().lblBaEntries->text(), QStringLiteral("Entries:  1"));
    EXPECT_TRUE(shown(ui().lblLockBaDate));
    // Rows of a saved receipt are drawn in grey text, the same colour the listing of a receipt
    // being keyed must not use.
    EXPECT_EQ(grid().cellForeColorAt(1, 0), controls::syscolor::GrayText);
    EXPECT_FALSE(ctl().entry().isNew());
    EXPECT_EQ(w().m_Entries, std::vector<QString>{QStringLiteral("1")});
    // The batch's last entry number has moved to the saved entry.
    EXPECT_EQ(batchField(batch, QStringLiteral("CNTLASTITM")), QStringLiteral("1"));
    doubleClickCell(2, 0);
    EXPECT_NE(grid().TextMatrix(2, 0), QStringLiteral("Yes")) << "a saved receipt is not applied again";
    screenshot(QStringLiteral("receipt-saved"));
}

TEST_F(ReceiptEntryTest, DocumentsAppliedForOneCustomerAreNotPostedForTheNext)
{
    signOn(QStringLiteral("OLDLTD"));
    // Document 2 applied for customer 1150, before another customer is keyed.
    keyReceipt(QStringLiteral("1150"), QStringLiteral("500.00"));
    doubleClickCell(2, 0);
    ASSERT_EQ(keyed().applicationCount(), 1);
    // Another customer asks first; Yes gives the receipt up and starts afresh for the new one.
    messageBoxes().answerNext(ui::Answer::Yes);
    enter(ui().txtCustomer, QStringLiteral("1155"), ui().txtEntDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
    EXPECT_EQ(keyed().customer.strCustID, QStringLiteral("1155"));
    EXPECT_EQ(keyed().applicationCount(), 0);
    EXPECT_TRUE(appliedRows().empty());
    EXPECT_FALSE(ui().twbSave->isEnabled());
    // The new amount is all unapplied, so nothing applied for the previous customer is carried
    // over.
    enter(ui().kqeAmount, QStringLiteral("500.00"), ui().txtEntDesc);
    EXPECT_EQ(ui().lblUnapplied->text(), QStringLiteral("500.00"));
    ui().twbGo->click();
    doubleClickCell(1, 0);
    EXPECT_EQ(appliedRows(), std::vector<int>{1});
}

TEST_F(ReceiptEntryTest, AFailedSaveLeavesTheReceiptAsKeyed)
{
    signOn(QStringLiteral("OLDLTD"));
    // Document 1 applied against 500.00; a save attempted after that must fail.
    keyReceipt(QStringLiteral("1150"), QStringLiteral("500.00"));
    doubleClickCell(1, 0);
    const QString batch = keyed().batchNumber;
    // A posted batch makes Save fail with a box.
    setBatchStatus(batch, 3);  // posted meanwhile
    ui().twbSave->click();
    EXPECT_FALSE(takeBoxTitles().isEmpty());
    EXPECT_FALSE(storedEntry(batch, QStringLiteral("1")));
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_EQ(keyed().applicationCount(), 1);
    // 500.00 less document 1's net gives 535.53, so that document is a credit of 35.53.
    EXPECT_EQ(ui().lblUnapplied->text(), QStringLiteral("535.53"));
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("Yes"));
    // After the failure the entry is still in the keyed state, editable and not printable.
    EXPECT_EQ(ctl().state(), receipts::EntryState::Keyed);
    EXPECT_TRUE(ui().kqeAmount->isEnabled());
    EXPECT_FALSE(ui().twbPrint->isEnabled());
}

TEST_F(ReceiptEntryTest, ACustomerInAnotherCurrencyIsAppliedInItsOwnCurrency)
{
    // A multicurrency company whose AR version is unknown gets this window too.
    signOn(QStringLiteral("SAMLTD"), QString());
    // The sign-on left the AR version empty.
    ASSERT_EQ(core::g_strARVersion, QString());
    openWindow();
    // The currency labels show as soon as a multicurrency company opens the window.
    EXPECT_TRUE(shown(ui().lblCurrency));
    EXPECT_TRUE(shown(ui().lblAmtCurr[0]));
    EXPECT_TRUE(shown(ui().lblAmtCurr[1]));
    selectBatch(demoBatch(QStringLiteral("Receipts - new")));
    // The selected batch's currency, looked up by the controller's batch index.
    const QString batchCurrency = w().m_Batches[std::size_t(ctl().intBatchIndex)].Currency;
    enter(ui().txtCustomer, QStringLiteral("1150"), ui().txtEntDesc);
    // The customer's unapplied label is hidden while the customer's currency is the batch's.
    EXPECT_FALSE(shown(ui().lblCustUnappl)) << "same currency as the batch";

    enter(ui().txtCustomer, QStringLiteral("1210"), ui().txtEntDesc);
    ASSERT_NE(keyed().customer.strCustCurrency, batchCurrency);
    EXPECT_TRUE(shown(ui().lblCustUnappl));
    // The currency code is shown with one leading space.
    EXPECT_EQ(ui().lblAmtCurr[2]->text(), QStringLiteral(" ") + keyed().customer.strCustCurrency);
    const Decimal rate = keyed().customer.sngExchangeRate;
    // A rate above 1, so the customer's share and the batch amount differ.
    ASSERT_GT(rate, Decimal(1));
    enter(ui().kqeAmount, QStringLiteral("1,000.00"), ui().txtEntDesc);
    // The customer's share of 1,000.00 at 7 decimals, shown in cents: a rate of 1.25 would give
    // 800.0000000, shown as 800.00.
    const Decimal customerShare = Decimal(1000).divide(rate, 7, Rounding::HalfAwayFromZero);
    EXPECT_EQ(ui().lblCustUnapplied->text(), money(customerShare));
    ui().twbGo->click();
    doubleClickCell(1, 0);
    const Decimal net = netOf(grid(), 1);
    // What is left is taken from the share as shown in cents, not from its 7-decimal value.
    const Decimal left = amount(money(customerShare)) - net;
    if (left > Decimal(0)) {
        EXPECT_EQ(ui().lblCustUnapplied->text(), money(left));
        // Converted back into the batch currency at the rate before rounding to cents.
        EXPECT_EQ(ui().lblUnapplied->text(), money(left.multiply(rate, 7, Rounding::HalfAwayFromZero)));
    } else {
        // The document's net covers the whole share, so nothing is left in either currency.
        EXPECT_EQ(ui().lblCustUnapplied->text(), QStringLiteral("0.00"));
        EXPECT_EQ(ui().lblUnapplied->text(), QStringLiteral("0.00"));
    }
    // Saves an image of the window showing both currencies.
    screenshot(QStringLiteral("receipt-other-currency"));
}

}  // namespace vq::test
