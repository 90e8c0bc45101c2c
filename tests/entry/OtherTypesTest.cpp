// Prepayments, unapplied cash and miscellaneous receipts keyed and saved in the window, the
// distribution lines of the grid, Generate Receipt Number, and cancelling a new entry.

#include "EntryFixture.h"

#include "core/settings/RegistryHelpers.h"

#include <QTest>

namespace vq::test {

using entry::frmVQ;

namespace {
// isHidden checks only the widget's own flag, so a widget counts as shown even while its window is
// offscreen.
bool shown(const QWidget* w) { return !w->isHidden(); }
}  // namespace

// Tests of the other entry types, each started in the demo's empty open batch.
class OtherTypesTest : public EntryWindowTest {
protected:
    // A new entry of the type in the demo's empty open batch.
    void startEntry(int type)
    {
        signOn(QStringLiteral("OLDLTD"));
        openWindow();
        // Kept so the helpers can read the stored entry and its detail lines.
        batch = demoBatch(QStringLiteral("Receipts - new"));
        selectBatch(batch);
        w().Select_TransType(type);
    }
    controls::FlexGridModel& grid() { return ui().msfgVQ->grid(); }
    std::shared_ptr<xapi::View> detail()
    {
        // The first stored detail row of entry 1 in the batch, or null when there is none.
        auto d = view(QStringLiteral("AR0044"));
        d->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = 1").arg(batch), true);
        return d->fetch() ? d : nullptr;
    }
    // Types into the grid's editor and presses a key in it.
    void typeInCell(const QString& text, Qt::Key key = Qt::Key_Tab)
    {
        // Everything is selected so typing replaces the cell's text; for empty text a Backspace
        // clears it; the final key, Tab by default, leaves the cell and runs its check.
        ui().kqeFloat->selectAll();
        if (text.isEmpty()) QTest::keyClick(ui().kqeFloat, Qt::Key_Backspace);
        QTest::keyClicks(ui().kqeFloat, text);
        QTest::keyClick(ui().kqeFloat, key);
        settle();
    }

    QString batch;
};

TEST_F(OtherTypesTest, APrepaymentPicksItsDocumentInTheGridAndIsSaved)
{
    startEntry(frmVQ::Prepayment);
    // Before any customer the grid has the editable colour.
    EXPECT_EQ(grid().cellForeColorAt(1, 0), controls::syscolor::ButtonText) << "in the editable look";
    enter(ui().txtCustomer, QStringLiteral("1110"), ui().txtEntDesc);
    ASSERT_FALSE(grid().TextMatrix(1, 0).isEmpty()) << "the customer's documents";
    grid().clickCell(1, 0);
    // With no amount, a double-click picks no document.
    grid().doubleClickAt(1, 0);
    EXPECT_EQ(ui().txtPrePay->text(), QString()) << "nothing is picked without an amount";
    enter(ui().kqeAmount, QStringLiteral("200"), ui().txtEntDesc);
    ASSERT_TRUE(ui().msfgVQ->isEnabled());
    const QString document = grid().TextMatrix(2, 0).trimmed();
    grid().clickCell(2, 0);
    // The document is read from row 2 before it is picked, for comparing with what gets stored.
    grid().pressKey(0, 0, 'x');  // any character picks the current document
    EXPECT_EQ(ui().txtPrePay->text().trimmed(), document);
    EXPECT_TRUE(ui().twbSave->isEnabled());
    EXPECT_TRUE(ui().mnuFileSave->isEnabled());
    screenshot(QStringLiteral("prepayment-keyed"));

    // Saving shows no box; the test expects the stored type 2 and a detail line matching the
    // picked document.
    ui().twbSave->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    auto header = storedEntry(batch, QStringLiteral("1"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->get(QStringLiteral("RMITTYPE")).toInt(), 2);
    auto line = detail();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->get(QStringLiteral("IDDOCMTCH")).toString().trimmed(), document);
    // The label shows the ERP's document number after a leading space.
    EXPECT_EQ(ui().lblPrePayDocNo->text(), QStringLiteral(" ") + line->get(QStringLiteral("IDINVC")).toString().trimmed());
    // After saving, the grid is hidden and Print is enabled.
    EXPECT_FALSE(shown(ui().msfgVQ));
    EXPECT_TRUE(ui().twbPrint->isEnabled());
}

TEST_F(OtherTypesTest, UnappliedCashShowsTheErpsNumbersOnceSaved)
{
    startEntry(frmVQ::UnappliedCash);
    // The menu was checked; triggering it unchecks it and stores "False" in the ConnectInfo
    // ReceiptNumber setting.
    ui().mnuFileGenerate->trigger();
    EXPECT_FALSE(ui().mnuFileGenerate->isChecked());
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ConnectInfo")),
                                 QStringLiteral("ReceiptNumber"), {}),
              QStringLiteral("False"));
    // The amount is formatted to two places (75.5 to 75.50), but Save waits for a customer.
    enter(ui().kqeAmount, QStringLiteral("75.5"), ui().txtEntDesc);
    EXPECT_FALSE(ui().twbSave->isEnabled()) << "not offered before a customer is chosen";
    EXPECT_EQ(ui().kqeAmount->text(), QStringLiteral("75.50"));
    enter(ui().txtCustomer, QStringLiteral("1135"), ui().txtEntDesc);
    EXPECT_TRUE(ui().twbSave->isEnabled());
    EXPECT_TRUE(ui().mnuFileSave->isEnabled());
    ui().twbSave->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    auto header = storedEntry(batch, QStringLiteral("1"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->get(QStringLiteral("RMITTYPE")).toInt(), 3);
    // The ERP assigns the receipt number on saving, and the window shows it in the receipt box.
    const QString erpNumber = header->get(QStringLiteral("IDRMIT")).toString().trimmed();
    EXPECT_TRUE(erpNumber.startsWith(QStringLiteral("RN")));
    EXPECT_EQ(ui().txtReceiptNum->text(), erpNumber);
    auto line = detail();
    ASSERT_TRUE(line);
    EXPECT_EQ(ui().lblUnapCashDocNo->text(), QStringLiteral(" ") + line->get(QStringLiteral("IDINVC")).toString().trimmed());
    // The label shows the detail's document number after a leading space.
    EXPECT_TRUE(ui().lblUnapCashDocNo->text().startsWith(QStringLiteral(" UC")));
}

TEST_F(OtherTypesTest, MiscellaneousLinesAreCheckedAsTheirCellsAreLeftAndBalanceTheReceipt)
{
    startEntry(frmVQ::MiscReceipt);
    enter(ui().txtPayer, QStringLiteral("Walk-in customer"), ui().txtEntDesc);
    enter(ui().kqeAmount, QStringLiteral("300"), ui().txtEntDesc);
    // With no lines yet, the whole 300.00 is left to distribute, so Save is off.
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("300.00"));
    EXPECT_FALSE(ui().twbSave->isEnabled());

    // Clicking the first cell creates the first line and shows the editor with its finder button.
    grid().clickCell(1, 0);
    ASSERT_EQ(keyed().lineCount, 1);
    ASSERT_TRUE(shown(ui().kqeFloat));
    EXPECT_TRUE(shown(ui().picFloat));
    EXPECT_EQ(ui().picFloat->toolTip(), QStringLiteral("Distribution Code finder."));
    // A distribution code fills its revenue account and sends the cursor to the amount.
    typeInCell(QStringLiteral("serv"));
    EXPECT_EQ(gridRow(grid(), 1, 2), (QStringList{QStringLiteral("SERV"), QStringLiteral("4200")}));
    EXPECT_EQ(grid().Col(), 2);
    typeInCell(QStringLiteral("250"));
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("250.00"));
    // 300 - 250 leaves 50.00 to distribute.
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("50.00"));
    EXPECT_FALSE(ui().twbSave->isEnabled());

    // A second line by Insert: an account of its own, and an amount beyond the rest refused.
    QTest::keyClick(ui().kqeFloat, Qt::Key_Insert);
    settle();
    ASSERT_EQ(keyed().lineCount, 2);
    EXPECT_EQ(grid().Row(), 2);
    typeInCell(QStringLiteral("NOSUCH"));
    // An unknown code shows a box and keeps the cursor in the code column.
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Entry")});
    EXPECT_EQ(grid().Col(), 0);
    typeInCell(QString());  // the refused code is taken out again
    // With the code left empty, the next value is typed as the line's account.
    typeInCell(QStringLiteral("4100"));
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("4100"));
    typeInCell(QStringLiteral("60"));
    // 60 is more than the 50 left: a box, the cell reset to "0", and the cursor stays on the
    // amount.
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Input")});
    EXPECT_EQ(grid().TextMatrix(2, 2), QStringLiteral("0"));
    EXPECT_EQ(grid().Col(), 2);
    typeInCell(QStringLiteral("50"));
    // 250 + 50 balances the 300 receipt, so Save is offered.
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(ui().twbSave->isEnabled());
    // This text is stored as the second line's GL reference.
    typeInCell(QStringLiteral("Walk-in"));
    screenshot(QStringLiteral("misc-receipt-keyed"));

    // A lower receipt amount no longer balances: not offered for saving.
    enter(ui().kqeAmount, QStringLiteral("250"), ui().txtEntDesc);
    // The 300 already distributed against a receipt of 250 leaves -50.00.
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("-50.00"));
    EXPECT_FALSE(ui().twbSave->isEnabled());
    enter(ui().kqeAmount, QStringLiteral("300"), ui().txtEntDesc);
    EXPECT_TRUE(ui().twbSave->isEnabled());

    ui().twbSave->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    auto header = storedEntry(batch, QStringLiteral("1"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->get(QStringLiteral("RMITTYPE")).toInt(), 5);
    EXPECT_EQ(header->get(QStringLiteral("TEXTPAYOR")).toString().trimmed(), QStringLiteral("Walk-in customer"));
    auto lines = view(QStringLiteral("AR0043"));
    lines->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = 1").arg(batch), true);
    QStringList stored;
    // Each stored line is read in order as code/account/amount/reference.
    while (lines->fetch())
        stored << lines->get(QStringLiteral("IDDISTCODE")).toString().trimmed() + QLatin1Char('/') +
                      lines->get(QStringLiteral("IDACCT")).toString().trimmed() + QLatin1Char('/') +
                      lines->get(QStringLiteral("AMTDIST")).toDecimal().toFixed(2) + QLatin1Char('/') +
                      lines->get(QStringLiteral("GLREF")).toString().trimmed();
    // The first line has no reference; the second has no distribution code.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("SERV/4200/250.00/"), QStringLiteral("/4100/50.00/Walk-in")}));
    // After saving, the editor is hidden and the grid turns grey.
    EXPECT_FALSE(shown(ui().kqeFloat));
    EXPECT_EQ(grid().cellForeColorAt(1, 0), controls::syscolor::GrayText);
}

TEST_F(OtherTypesTest, RemovingAMiddleLineKeepsTheAmountsOfTheOthers)
{
    startEntry(frmVQ::MiscReceipt);
    enter(ui().kqeAmount, QStringLiteral("100"), ui().txtEntDesc);
    grid().clickCell(1, 0);
    const QStringList codes{QStringLiteral("SERV"), QStringLiteral("CONSLT"), QStringLiteral("SERV")};
    const QStringList amounts{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) QTest::keyClick(ui().kqeFloat, Qt::Key_Insert);
        typeInCell(codes[i]);
        typeInCell(amounts[i]);
    }
    // Three lines of 10, 20 and 30 leave 100 - 60 = 40.00.
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("40.00"));
    // The middle line is made current before Delete.
    grid().setRow(2);
    QTest::keyClick(ui().kqeFloat, Qt::Key_Delete);
    settle();
    EXPECT_EQ(keyed().lineCount, 2);
    // The lines stay numbered from 1: the line of 30 moves up to row 2.
    EXPECT_EQ(keyed().lines.at(1).Amount, Decimal(10));
    EXPECT_EQ(keyed().lines.at(2).Amount, Decimal(30));
    EXPECT_EQ(gridRow(grid(), 2, 3), (QStringList{QStringLiteral("SERV"), QStringLiteral("4200"), QStringLiteral("30.00")}));
    // With the 20 gone, 100 - 40 leaves 60.00.
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("60.00"));
}

TEST_F(OtherTypesTest, CancellingANewEntryReturnsToTheLastSavedOneOrToAnEmptyBatch)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // No batch is selected, so the new entry goes in the batch the window opened with, after its
    // five entries.
    w().twbEnNew_Click();
    messageBoxes().answerNext(ui::Answer::No);
    ui().twbCancel->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
    // Answering No keeps the new entry 6.
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("6"));
    EXPECT_TRUE(ctl().entry().isNew());
    messageBoxes().answerNext(ui::Answer::Yes);
    ui().mnuFileCancel->trigger();
    // Answering Yes returns to the last saved entry, 5.
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("5"));
    EXPECT_EQ(ui().cboTransType->currentText(), QStringLiteral("Misc. Receipt"));
    EXPECT_TRUE(ui().twbEnMove[3]->isEnabled()) << "a saved entry's Last reads the batch at the press";
    EXPECT_TRUE(ui().twbEnMove[1]->isEnabled());
    EXPECT_TRUE(ui().twbEnNew->isEnabled());
    EXPECT_FALSE(ui().twbCancel->isEnabled());
    // The dropped entry's number is gone from the list.
    EXPECT_EQ(w().m_Entries.size(), 5u);

    // The only entry of an empty batch.
    selectBatch(demoBatch(QStringLiteral("Receipts - new")));
    messageBoxes().answerNext(ui::Answer::Yes);
    // Cancelling the only entry of an empty batch leaves entry 1, no longer new.
    ui().twbCancel->click();
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("1"));
    EXPECT_FALSE(ctl().entry().isNew());
    for (QWidget* c : std::initializer_list<QWidget*>{ui().twbSave, ui().twbPrint, ui().twbCancel, ui().msfgVQ})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // The arrows of the empty batch read the batch at the press.
    EXPECT_TRUE(ui().twbEnMove[0]->isEnabled());
    EXPECT_TRUE(ui().twbEnMove[3]->isEnabled());
    EXPECT_TRUE(ui().twbEnNew->isEnabled());
    // The batch date box stays shown.
    EXPECT_TRUE(shown(ui().kqeBaDate));
    // A new entry takes the place of the one dropped.
    w().twbEnNew_Click();
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("1"));
    // The new entry reuses number 1 and is the only one listed.
    EXPECT_EQ(w().m_Entries, std::vector<QString>{QStringLiteral("1")});
}

}  // namespace vq::test
