// The advance credit dialog: claims entered cell by cell, Insert and Delete, the total and what
// closing hands to the entry window.

#include "DialogTestSupport.h"
#include "dialogs/frmAdvCredit.h"

using namespace vq;
using namespace vq::core;
using vq::dialogs::frmAdvCredit;
using vq::test::messageBoxes;
namespace key = vq::controls::key;

namespace {

AdvanceCreditRecord claim(const QString& number, const Decimal& amount)
{
    AdvanceCreditRecord c;
    c.DocNumber = number;
    c.Reference = number + QStringLiteral(" ref");
    c.ClaimAmount = amount;
    return c;
}

class AdvCredit : public test::DialogTest {
protected:
    QStringList storedNumbers()
    {
        QStringList numbers;
        for (const auto& c : keyed().advanceCredits) numbers << c.DocNumber;
        return numbers;
    }

    frmAdvCredit& open()
    {
        dialog.emplace(entry);
        dialog->ensureLoaded();
        return *dialog;
    }
    controls::FlexGridModel& grid() { return dialog->flgAdvCredit->grid(); }
    // Clicks a cell and types into the editor laid over it.
    void type(int row, int col, const QString& text)
    {
        grid().clickCell(row, col);
        dialog->kqeFloat->setText(text);
    }
    void press(int keyCode)
    {
        int code = keyCode;
        dialog->kqeFloat_KeyDown(code, 0);
    }

    std::optional<frmAdvCredit> dialog;
};

TEST_F(AdvCredit, ClaimsAreEnteredCellByCell)
{
    frmAdvCredit& d = open();
    EXPECT_EQ(d.windowTitle(), "Vequant - Advance Credit");
    EXPECT_EQ(d.Height(), 4455);
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_EQ(d.lblAdvCreditTotal->text(), "");

    // Without claims any row leads to row 1, a new claim.
    grid().clickCell(3, 1);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().TextMatrix(1, 0), "***NEW***");
    EXPECT_FALSE(d.kqeFloat->isHidden());

    // A reference alone makes a claim numbered as its row shows.
    d.kqeFloat->setText(" REF1 ");
    grid().clickCell(1, 3);
    ASSERT_EQ(keyed().advanceCredits.size(), 1u);
    EXPECT_EQ(keyed().advanceCredits[0].DocNumber, "***NEW***");
    EXPECT_EQ(keyed().advanceCredits[0].Reference, "REF1");
    EXPECT_EQ(grid().TextMatrix(1, 1), "REF1");

    // The amount is shown formatted and counts at once.
    d.kqeFloat->setText("1234.5");
    grid().clickCell(1, 0);
    EXPECT_EQ(grid().TextMatrix(1, 3), "1,234.50");
    EXPECT_EQ(keyed().advanceCredits[0].ClaimAmount, Decimal::fromUnits(123450, 2));
    EXPECT_EQ(d.lblAdvCreditTotal->text(), "1,234.50");

    // A typed number replaces the placeholder; a row below the last claim leads back to it.
    d.kqeFloat->setText("INV-77");
    grid().clickCell(5, 2);
    EXPECT_EQ(keyed().advanceCredits[0].DocNumber, "INV-77");
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AdvCredit, BlankDocumentNumber)
{
    frmAdvCredit& d = open();
    // The number emptied (Delete, then No) and left: the warning, and the next cell entered is
    // that number again.
    grid().clickCell(1, 0);
    messageBoxes().answerNext(ui::Answer::No);
    press(key::Delete);
    EXPECT_EQ(grid().TextMatrix(1, 0), "");
    grid().clickCell(1, 2);
    EXPECT_EQ(takeBoxTitles(), QStringList({"Confirm Deletion", "Invalid Document Number"}));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_FALSE(d.kqeFloat->isHidden());

    // Insert refuses a row without a number, from any column.
    press(key::Insert);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid Document Number"});
    EXPECT_TRUE(d.m_bolReturnToCell);
    EXPECT_EQ(keyed().advanceCredits.size(), 1u);
    d.kqeFloat->setText("N1");
    grid().clickCell(1, 1);
    d.kqeFloat->setText("R1");
    grid().setTextMatrix(1, 0, "");
    press(key::Insert);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Invalid Document Number"});
    EXPECT_EQ(keyed().advanceCredits.size(), 1u);
    EXPECT_EQ(grid().TextMatrix(1, 1), "R1");
}

TEST_F(AdvCredit, InsertAppendsAClaimAndTheGridGrowsWithThem)
{
    frmAdvCredit& d = open();
    type(1, 0, "A1");
    press(key::Insert);
    EXPECT_EQ(storedNumbers(), QStringList({"A1", ""}));
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(grid().TextMatrix(2, 0), "***NEW***");
    EXPECT_EQ(d.kqeFloat->text(), "***NEW***");

    // Ten claims fill the grid; the eleventh and later ones get rows of their own.
    keyed().advanceCredits.clear();
    for (int i = 1; i <= 10; ++i) keyed().advanceCredits.push_back(claim(QString("D%1").arg(i), Decimal(i)));
    frmAdvCredit& full = open();
    EXPECT_EQ(full.lblAdvCreditTotal->text(), "55.00");
    type(10, 1, "R10");
    press(key::Insert);
    EXPECT_EQ(grid().Rows(), 12);
    EXPECT_EQ(grid().Row(), 11);
    press(key::Insert);
    EXPECT_EQ(grid().Rows(), 13);
    full.close();  // commits the claim being edited
    EXPECT_EQ(storedNumbers().mid(9), QStringList({"D10", "***NEW***", "***NEW***"}));
    frmAdvCredit& reopened = open();
    EXPECT_EQ(grid().TextMatrix(12, 0), "***NEW***");
    EXPECT_EQ(grid().TextMatrix(10, 1), "R10");
    (void)reopened;
}

TEST_F(AdvCredit, DeleteRowOrCell)
{
    keyed().advanceCredits = {claim("A", Decimal(10)), claim("B", Decimal(20)), claim("C", Decimal(30))};
    frmAdvCredit& d = open();

    // Cancel puts the cell's text back into the editor.
    type(2, 1, "typed");
    messageBoxes().answerNext(ui::Answer::Cancel);
    press(key::Delete);
    EXPECT_EQ(d.kqeFloat->text(), "B ref");
    EXPECT_EQ(boxes().back().text,
              "Do you wish to delete the entire row?\r\n\r\nNote:  Selecting 'No' will delete the cell contents.");

    // No empties the cell, and what is stored follows what is shown.
    grid().clickCell(2, 3);
    messageBoxes().answerNext(ui::Answer::No);
    press(key::Delete);
    grid().clickCell(2, 1);
    EXPECT_EQ(grid().TextMatrix(2, 3), "");
    EXPECT_EQ(keyed().advanceCredits[1].ClaimAmount, Decimal(0));
    EXPECT_EQ(d.lblAdvCreditTotal->text(), "40.00");

    // Yes removes the row; the others close up in their order.
    messageBoxes().answerNext(ui::Answer::Yes);
    press(key::Delete);
    EXPECT_EQ(storedNumbers(), QStringList({"A", "C"}));
    EXPECT_EQ(test::rowTexts(*d.flgAdvCredit, 2), QStringList({"C", "C ref", "", "30.00"}));
    EXPECT_EQ(test::rowTexts(*d.flgAdvCredit, 3), QStringList(4, QString()));
    EXPECT_EQ(grid().Row(), 0);

    // The last claims: the grid is cleared, nothing is left, and the total says so.
    for (int i = 0; i < 2; ++i) {
        grid().clickCell(1, 0);
        messageBoxes().answerNext(ui::Answer::Yes);
        press(key::Delete);
    }
    EXPECT_TRUE(keyed().advanceCredits.empty());
    EXPECT_EQ(test::rowTexts(*d.flgAdvCredit, 1), QStringList(4, QString()));
    EXPECT_EQ(d.lblAdvCreditTotal->text(), "0.00");
    d.close();
    EXPECT_EQ(keyed().advanceCreditTotal(), Decimal(0));
}

TEST_F(AdvCredit, ClosingCommitsTheCellBeingEdited)
{
    // The cell being edited is committed first, by the Close button and by the close box alike.
    for (bool closeBox : {false, true}) {
        keyed().advanceCredits = {claim("A", Decimal(1000))};
        frmAdvCredit& d = open();
        type(1, 3, "1500.25");
        if (closeBox) d.close();
        else d.twbClose_Click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(keyed().advanceCredits[0].ClaimAmount, Decimal::fromUnits(150025, 2)) << closeBox;
        EXPECT_EQ(keyed().advanceCreditTotal(), Decimal::fromUnits(150025, 2)) << closeBox;
    }
}

}  // namespace
