// Advance credits claimed through the 5.4 entry window as the clerk claims them: the Advance Credit
// dialog opened by its button, the claim typed cell by cell, the receipt saved by a click. A claim
// Save would refuse (another customer's document, more than the document holds) is told in the
// dialog, in the ERP's own words, when its cell is left, and not taken (a refused claim leaves
// nothing, also at Save); a claim that another
// clerk makes too much of meanwhile is refused at Save with a plain warning, and nothing is
// stored; a claim within what the credit holds is stored with the receipt.

#include "entry54/lower/LowerFixture.h"
#include "dialogs/frmAdvCredit.h"
#include "support/ClerkKeys.h"
#include <QStatusBar>

namespace vq::test {
namespace {

namespace k = keys;

class AdvCreditWindow : public LowerTest {
protected:
    // The claim typed into the Advance Credit dialog that the window's button opens: number,
    // reference, description and amount, each cell left by Tab, then Close by Return.
    void claimInDialog(frmVQ54& w, const QString& number, const QString& amount)
    {
        ui::queueModalScript([=](QWidget& window) {
            auto& dialog = static_cast<dialogs::frmAdvCredit&>(window);
            k::showActive(dialog);
            for (const QString& typed : {number, QStringLiteral("ref"), QStringLiteral("claimed"), amount}) {
                ASSERT_EQ(k::focusedName(), "kqeFloat");
                k::type(typed);
                k::press(Qt::Key_Tab);
            }
            ASSERT_EQ(k::focusedName(), "twbClose");
            k::press(Qt::Key_Return);
        });
        k::click(w.twbAdvCrDetails);
        k::showActive(w);
    }
    // The receipt of customer 1110 for 500.00, keyed into the window.
    frmVQ54& receiptOf1110()
    {
        frmVQ54& w = newEntry("SAMLTD", kReceipt);
        k::showActive(w);
        k::click(w.txtCustomer);
        k::type(QStringLiteral("1110"));
        k::press(Qt::Key_Tab);
        EXPECT_EQ(k::focusedName(), "kqeAmount");
        k::type(QStringLiteral("500"));
        k::press(Qt::Key_Tab);
        return w;
    }
    // Go lists the customer's documents; the clerk double-clicks `row`, which shows `document`.
    void applyListedDocument(frmVQ54& w, int row, const char* document)
    {
        k::click(w.twbGo);
        ASSERT_EQ(grid(w).TextMatrix(row, 2), document);
        const auto& g = grid(w);
        k::doubleClick(w.msfgVQ->viewport(), w.msfgVQ->visualRect(w.msfgVQ->model()->index(row - g.FixedRows(), 0)).center());
    }
    // Another clerk's receipt of customer 1110, saved in the batch shown, claims 50.00 of credit
    // note CN000001.
    void otherClerkClaims50()
    {
        auto other = site->open(QStringLiteral("SAMLTD"));
        auto batches = other->openView("AR0041", "AR");
        auto entries = other->openView("AR0042", "AR");
        auto claims = other->openView("AR0170", "AR");
        batches->compose({entries});
        entries->compose({batches, nullptr, nullptr, nullptr, claims});
        claims->compose({entries});
        batches->browse(xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber), true);
        ASSERT_TRUE(batches->fetch());
        entries->init();
        entries->put("RMITTYPE", 3);
        entries->put("IDCUST", "1110");
        entries->put("AMTRMIT", "10.00");
        claims->init();
        claims->put("DOCNUM", "CN000001");
        claims->put("AMTACCTC", "50.00");
        claims->insert();
        entries->insert();
    }
    // The claims stored for the batch shown: "number amount" each.
    static QStringList storedClaims()
    {
        return viewRecords(*core::vqSession, QStringLiteral("AR0170"),
                           xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber), {"DOCNUM", "AMTACCTC"});
    }
};

TEST_F(AdvCreditWindow, ADocumentOrAmountSaveWouldRefuseIsToldInTheDialogAndNotTaken)
{
    frmVQ54& w = receiptOf1110();
    clearBoxes();
    QStringList told;  // the dialog's boxes: "title: text"
    QString focusAfterRefusal;
    ui::queueModalScript([&](QWidget& window) {
        auto& dialog = static_cast<dialogs::frmAdvCredit&>(window);
        k::showActive(dialog);
        const auto typeCell = [&](const QString& typed) {
            ASSERT_EQ(k::focusedName(), "kqeFloat");
            k::type(typed);
            k::press(Qt::Key_Tab);
        };
        const auto takeTold = [&] {
            for (const auto& box : boxes()) told << box.title + ": " + box.text;
            clearBoxes();
        };
        // Another customer's credit note: told, and the number cell is entered again.
        typeCell(QStringLiteral("CN000002"));
        takeTold();
        focusAfterRefusal = QString::number(dialog.flgAdvCredit->grid().Row()) + "," +
                            QString::number(dialog.flgAdvCredit->grid().Col());
        // The customer's own: taken; then more than it holds: told, the amount cell entered again.
        typeCell(QStringLiteral("CN000001"));
        typeCell(QStringLiteral("ref"));
        typeCell(QStringLiteral("claimed"));
        typeCell(QStringLiteral("150"));
        takeTold();
        EXPECT_EQ(dialog.lblAdvCreditTotal->text(), "0.00") << "the refused amount is not taken";
        k::click(dialog.twbClose);
    });
    k::click(w.twbAdvCrDetails);
    k::showActive(w);
    EXPECT_EQ(told, QStringList({"Invalid Advance Credit: Document CN000002 is not a document of customer 1110; a "
                                 "receipt can only claim its customer's own advance credits.",
                                 "Invalid Advance Credit: A claim of 150.00 is more than the 130.56 that advance "
                                 "credit CN000001 holds."}));
    EXPECT_EQ(focusAfterRefusal, "1,0");
    // The refused claim leaves nothing: no claim of 0.00 on the credit note is kept, or saved.
    EXPECT_TRUE(w.entry().advanceCredits.empty());
    EXPECT_EQ(w.lblAdvCredit->text(), "0.00");
    ASSERT_NO_FATAL_FAILURE(applyListedDocument(w, 2, "IN001006"));
    clearBoxes();
    k::click(w.twbSave);
    EXPECT_FALSE(w.currentEntryIsNew()) << shownBoxes();
    EXPECT_EQ(storedClaims(), QStringList{});
    closeWindow();
}

// What the receipt itself applies of a credit note counts in the dialog's check as it does at
// Save: with the credit note applied whole among the documents, a claim on it is refused in the
// dialog and leaves nothing. The other way round, a credit note the receipt claims is not keyed
// by its number into the grid with Select Mode off: a box says why, and the row stays empty.
TEST_F(AdvCreditWindow, ACreditNoteTheReceiptAppliesOrClaimsIsNotTakenTwice)
{
    frmVQ54& w = receiptOf1110();
    ASSERT_NO_FATAL_FAILURE(applyListedDocument(w, 1, "CN000001"));
    ASSERT_TRUE(keyed().applicationAt(1));
    ASSERT_EQ(keyed().applicationAt(1)->Payment.format(2), "-130.56");
    clearBoxes();
    ui::queueModalScript([&](QWidget& window) {
        auto& dialog = static_cast<dialogs::frmAdvCredit&>(window);
        k::showActive(dialog);
        for (const QString& typed : {QStringLiteral("CN000001"), QStringLiteral("ref"), QStringLiteral("claimed"),
                                     QStringLiteral("10")}) {
            ASSERT_EQ(k::focusedName(), "kqeFloat");
            k::type(typed);
            k::press(Qt::Key_Tab);
        }
        EXPECT_EQ(dialog.lblAdvCreditTotal->text(), "0.00") << "the refused amount is not taken";
        k::click(dialog.twbClose);
    });
    k::click(w.twbAdvCrDetails);
    k::showActive(w);
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_EQ(boxes().front().title, "Invalid Advance Credit");
    EXPECT_EQ(boxes().front().text, "This receipt applies 130.56 of advance credit CN000001 to its documents; with "
                                    "that, the claim of 10.00 takes more than the credit has left.\r\nReduce the claim "
                                    "or what is applied of the credit.");
    EXPECT_EQ(w.lblAdvCredit->text(), "0.00");
    EXPECT_TRUE(w.entry().advanceCredits.empty());
    closeWindow();

    frmVQ54& again = receiptOf1110();
    claimInDialog(again, QStringLiteral("CN000001"), QStringLiteral("50"));
    ASSERT_EQ(again.lblAdvCredit->text(), "50.00");
    clearBoxes();
    k::click(again.chkMode);
    ASSERT_FALSE(again.chkMode->isChecked());
    enterValue(again, 1, 0, QStringLiteral("CN000001"), 1, 5);
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_EQ(boxes().front().text, "Document CN000001 is claimed by this receipt as an advance credit; a receipt "
                                    "does not also apply a document it claims.");
    EXPECT_EQ(ctl().documents().size(), 0);
    EXPECT_EQ(grid(again).TextMatrix(1, 0), "");
    closeWindow();
}

// The receipt applies the credit note whole, and another clerk claims part of it meanwhile: a claim
// on it whose number is typed claims nothing yet and goes on to its next cells as typed; the amount
// typed then is refused naming that amount, and its cell takes the next keys.
TEST_F(AdvCreditWindow, ANumberTypedBeforeAnyAmountIsNotRefusedAndTheRefusedAmountIsNamed)
{
    frmVQ54& w = receiptOf1110();
    ASSERT_NO_FATAL_FAILURE(applyListedDocument(w, 1, "CN000001"));
    ASSERT_TRUE(keyed().applicationAt(1));
    otherClerkClaims50();
    clearBoxes();
    QStringList told;
    QStringList cells;
    ui::queueModalScript([&](QWidget& window) {
        auto& dialog = static_cast<dialogs::frmAdvCredit&>(window);
        k::showActive(dialog);
        for (const QString& typed : {QStringLiteral("CN000001"), QStringLiteral("ref"), QStringLiteral("claimed"),
                                     QStringLiteral("10")}) {
            EXPECT_EQ(k::focusedName(), "kqeFloat");
            k::type(typed);
            k::press(Qt::Key_Tab);
            for (const auto& box : boxes()) told << box.text;
            clearBoxes();
        }
        EXPECT_EQ(k::focusedName(), "kqeFloat");
        EXPECT_EQ(dialog.flgAdvCredit->grid().Col(), dialogs::frmAdvCredit::ColClaimAmount);
        for (int col = 0; col < 4; ++col) cells << dialog.flgAdvCredit->grid().TextMatrix(1, col);
        k::click(dialog.twbClose);
    });
    k::click(w.twbAdvCrDetails);
    k::showActive(w);
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_EQ(told.front(), "This receipt applies 130.56 of advance credit CN000001 to its documents; with that, the "
                            "claim of 10.00 takes more than the credit has left.\r\nReduce the claim or what is "
                            "applied of the credit.");
    EXPECT_EQ(cells, QStringList({"CN000001", "ref", "claimed", ""}));
    EXPECT_TRUE(w.entry().advanceCredits.empty()) << "the refused claim leaves nothing";
    closeWindow();
}

// A claim beyond what its credit note holds, refused as its amount cell is left by Tab or by a
// click on another cell: the box names the claim typed, the amount cell is current again, and what
// is typed next, at once or after a click on the cell, is taken.
TEST_F(AdvCreditWindow, AfterARefusedClaimItsAmountCellTakesTyping)
{
    struct Case {
        const char* name;
        bool leftByClick;
        bool clickBack;
    };
    for (const Case& c : {Case{"left by Tab, typed at once", false, false}, Case{"left by Tab, clicked", false, true},
                          Case{"left by a click, typed at once", true, false},
                          Case{"left by a click, clicked", true, true}}) {
        SCOPED_TRACE(c.name);
        frmVQ54& w = receiptOf1110();
        clearBoxes();
        QStringList told;
        QString typedInto, shown, total;
        ui::queueModalScript([&](QWidget& window) {
            auto& dialog = static_cast<dialogs::frmAdvCredit&>(window);
            k::showActive(dialog);
            const auto cellAt = [&](int row, int col) {
                auto& grid = *dialog.flgAdvCredit;
                const QModelIndex index = grid.model()->index(row - grid.grid().FixedRows(), col - grid.grid().FixedCols());
                k::click(grid.viewport(), grid.visualRect(index).center());
            };
            for (const QString& typed : {QStringLiteral("CN000001"), QStringLiteral("ref"), QStringLiteral("claimed")}) {
                k::type(typed);
                k::press(Qt::Key_Tab);
            }
            k::type(QStringLiteral("150"));
            if (c.leftByClick) cellAt(1, 1);
            else k::press(Qt::Key_Tab);
            for (const auto& box : boxes()) told << box.title + QStringLiteral(": ") + box.text;
            clearBoxes();
            if (c.clickBack) {
                cellAt(1, 3);
                k::press(Qt::Key_A, Qt::ControlModifier);
            }
            typedInto = k::focusedName();
            k::type(QStringLiteral("100"));
            k::press(Qt::Key_Tab);
            for (const auto& box : boxes()) told << box.title + QStringLiteral(": ") + box.text;
            clearBoxes();
            shown = dialog.flgAdvCredit->grid().TextMatrix(1, 3);
            total = dialog.lblAdvCreditTotal->text();
            k::click(dialog.twbClose);
        });
        k::click(w.twbAdvCrDetails);
        k::showActive(w);
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_TRUE(told.front().startsWith("Invalid Advance Credit: A claim of 150.00 is more than the 130.56"))
            << told.front().toStdString();
        EXPECT_EQ(typedInto, "kqeFloat");
        EXPECT_EQ(shown, "100.00");
        EXPECT_EQ(total, "100.00");
        ASSERT_EQ(w.entry().advanceCredits.size(), 1u);
        EXPECT_EQ(w.entry().advanceCredits[0].ClaimAmount, Decimal(100));
        closeWindow();
    }
}

// The claim was right when it was typed and when the documents were listed; another clerk claims
// part of the credit before this receipt is saved: Save is refused with a plain warning that says
// what is left, and nothing is stored; Save then stays off, the status line saying why. Within
// what is left, the receipt and its claim are stored.
TEST_F(AdvCreditWindow, AClaimAnotherClerkTakesFromMeanwhileIsRefusedAtSaveAndNothingIsStored)
{
    frmVQ54& w = receiptOf1110();
    claimInDialog(w, QStringLiteral("CN000001"), QStringLiteral("100"));
    EXPECT_EQ(w.lblAdvCredit->text(), "100.00");
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    // The receipt pays invoice IN001006 (row 2, below the credit note).
    ASSERT_NO_FATAL_FAILURE(applyListedDocument(w, 2, "IN001006"));
    ASSERT_EQ(grid(w).TextMatrix(2, 0), "Yes");
    ASSERT_TRUE(w.twbSave->isEnabled());
    // The other clerk's receipt of the same customer claims 50.00 of the credit note.
    otherClerkClaims50();
    const xapi::Value entriesBefore = batchField(keyed().batchNumber, "CNTENTER");
    clearBoxes();
    k::click(w.twbSave);
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_EQ(boxes().front().title, "Receipt Not Saved");
    EXPECT_TRUE(boxes().front().text.contains("A claim of 100.00 is more than the 80.56 left on advance credit "
                                              "CN000001 (130.56, of which other entries claim or apply 50.00)."))
        << shownBoxes();
    EXPECT_FALSE(boxes().front().text.contains("In Procedure")) << "a plain warning, not the error box";
    EXPECT_TRUE(w.currentEntryIsNew());
    EXPECT_EQ(batchField(keyed().batchNumber, "CNTENTER"), entriesBefore);
    EXPECT_EQ(storedClaims(), QStringList{"CN000001|50.00"});
    // Save is off now, and the status line says why.
    EXPECT_FALSE(w.twbSave->isEnabled());
    EXPECT_TRUE(w.statusBar()->currentMessage().startsWith(
        "The advance credit of 100.00 claimed from document CN000001 is more than the 80.56 left of it now"))
        << w.statusBar()->currentMessage().toStdString();

    // Claimed within what is left: saved with the receipt (Ctrl+S, which takes the claim as it is
    // now), under the next entry number (the other clerk's receipt took the one shown).
    w.entry().advanceCredits[0].ClaimAmount = *Decimal::parse(u"80.56");
    clearBoxes();
    k::click(w.txtEntDesc);
    k::press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_EQ(boxes().front().title, "Entry Number Changed");
    EXPECT_FALSE(w.currentEntryIsNew());
    EXPECT_EQ(storedClaims(), QStringList({"CN000001|50.00", "CN000001|80.56"}));
    closeWindow();
}

}  // namespace
}  // namespace vq::test
