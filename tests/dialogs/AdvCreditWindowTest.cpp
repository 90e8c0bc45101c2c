// Advance credits claimed through the 5.4 entry window as the clerk claims them: the Advance Credit
// dialog opened by its button, the claim typed cell by cell, the receipt saved by a click. A claim
// the ERP refuses (another customer's document, more than the document holds) is told to the
// clerk in the ERP's own words and nothing is stored; a claim within what the credit holds is
// stored with the receipt.

#include "entry54/lower/LowerFixture.h"
#include "dialogs/frmAdvCredit.h"
#include "support/ClerkKeys.h"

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
    // The claims stored for the batch shown: "number amount" each.
    static QStringList storedClaims()
    {
        return viewRecords(*core::vqSession, QStringLiteral("AR0170"),
                           xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber), {"DOCNUM", "AMTACCTC"});
    }
};

TEST_F(AdvCreditWindow, AClaimTheErpRefusesIsToldInItsWordsAndNothingIsStored)
{
    struct Case {
        const char* document;
        const char* amount;
        const char* refusal;  // nullptr: saved
    };
    const Case cases[] = {
        {"CN000001", "150", "A claim of 150.00 is more than the 130.56 that advance credit CN000001 holds."},
        {"CN000002", "50",
         "Document CN000002 is not a document of customer 1110; a receipt can only claim its customer's own advance "
         "credits."},
        {"CN000001", "100", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document + std::string(" ") + c.amount);
        frmVQ54& w = newEntry("SAMLTD", kReceipt);
        k::showActive(w);
        const xapi::Value entriesBefore = batchField(keyed().batchNumber, "CNTENTER");
        k::click(w.txtCustomer);
        k::type(QStringLiteral("1110"));
        k::press(Qt::Key_Tab);
        ASSERT_EQ(k::focusedName(), "kqeAmount");
        k::type(QStringLiteral("500"));
        k::press(Qt::Key_Tab);
        claimInDialog(w, QString::fromLatin1(c.document), QString::fromLatin1(c.amount));
        EXPECT_EQ(w.lblAdvCredit->text(), Decimal::parse(QString::fromLatin1(c.amount))->format(2));
        // The receipt pays invoice IN001006 (row 2, below the credit note).
        k::click(w.twbGo);
        ASSERT_EQ(grid(w).TextMatrix(2, 2), "IN001006");
        const auto& g = grid(w);
        k::doubleClick(w.msfgVQ->viewport(), w.msfgVQ->visualRect(w.msfgVQ->model()->index(2 - g.FixedRows(), 0)).center());
        ASSERT_EQ(grid(w).TextMatrix(2, 0), "Yes");
        ASSERT_TRUE(w.twbSave->isEnabled()) << shownBoxes();
        clearBoxes();
        k::click(w.twbSave);
        if (c.refusal) {
            ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
            EXPECT_TRUE(boxes().front().text.contains(QString::fromLatin1(c.refusal))) << shownBoxes();
            EXPECT_TRUE(w.currentEntryIsNew());
            EXPECT_EQ(batchField(keyed().batchNumber, "CNTENTER"), entriesBefore);
            EXPECT_EQ(storedClaims(), QStringList());
        } else {
            EXPECT_TRUE(boxes().empty()) << shownBoxes();
            EXPECT_FALSE(w.currentEntryIsNew());
            EXPECT_EQ(storedClaims(), QStringList{"CN000001|100.00"});
        }
        closeWindow();
    }
}

}  // namespace
}  // namespace vq::test
