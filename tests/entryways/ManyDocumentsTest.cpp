// A customer with 70,000 open documents in both entry windows: rows, application counts and every
// index into them are 32-bit, so a document far down the list is applied and saved as itself,
// and Auto Apply goes on past the 32,767th document.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGrid.h"
#include "support/ClerkKeys.h"
#include "support/ManyDocuments.h"
#include "support/StoredReceiptChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::test {

namespace {

constexpr int kDocuments = 70000;

}  // namespace

class ManyDocumentsTest : public EntryWindowsTest {
protected:
    // The kind's window with a new receipt of a customer of 70,000 documents for `amount`, its
    // documents listed by Go (the 5.4 window: Select Mode, with Auto Apply as `autoApply`).
    void listManyDocuments(const WindowKind& k, const QString& amount, bool autoApply)
    {
        open(k);
        const QString currency = k.is54 ? QStringLiteral("USD") : QStringLiteral("CAD");
        const QString customer = addCustomerWithDocuments(*site, k.company, kDocuments, currency);
        startNewEntry();
        typeCustomer(customer);
        typeAmount(amount);
        if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w())) {
            ASSERT_TRUE(w54->chkMode->isChecked());
            if (w54->chkApply->isChecked() != autoApply) keys::click(w54->chkApply);
        }
        keys::click(w().docs().twbGo);
        ASSERT_EQ(grid().grid().Rows(), kDocuments + 1);
        ASSERT_EQ(grid().grid().TextMatrix(kDocuments, 2).trimmed(), manyDocumentsNumber(kDocuments));
    }
};

// A double click on the Apply cell of row 70,000 and of row 40,000 applies those two documents,
// and Save stores the payments against them and against no other.
TEST_F(ManyDocumentsTest, ADoubleClickFarDownTheListAppliesAndSavesThatDocument)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        listManyDocuments(*k, QStringLiteral("150.00"), false);
        const QString batch = w().entry().batchNumber;
        doubleClickCell(kDocuments, 0);
        doubleClickCell(40000, 0);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(grid().grid().TextMatrix(kDocuments, 0), "Yes");
        EXPECT_EQ(grid().grid().TextMatrix(40000, 0), "Yes");
        EXPECT_EQ(grid().grid().TextMatrix(kDocuments - 65536, 0), "No");
        ASSERT_EQ(w().entry().applicationCount(), 2);
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(storedApplications(batch, w().entry().entryNumber),
                  QStringList({manyDocumentsNumber(kDocuments) + "|100.00|0.00", manyDocumentsNumber(40000) + "|50.00|0.00"}));
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// After a Save of a receipt of a 70,000-document customer, the next receipt lists another
// customer's few documents where the long listing was held: the grid and the listed documents
// hold those rows alone, each as the ERP lists it, and a double click on the last applies and
// saves that document.
TEST_F(ManyDocumentsTest, AListingAfterALongerOneSavedHoldsOnlyItsOwnDocuments)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        listManyDocuments(*k, QStringLiteral("150.00"), false);
        const QString batch = w().entry().batchNumber;
        doubleClickCell(kDocuments, 0);
        clickSave();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();

        startNewEntry();
        typeCustomer(k->customer);
        typeAmount(k->amount);
        keys::click(w().docs().twbGo);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        const entrycontrol::DocumentList& listed = w().ctl().documents();
        const controls::FlexGridModel& g = grid().grid();
        ASSERT_GT(listed.size(), 1);
        ASSERT_LT(listed.size(), 20);
        ASSERT_EQ(g.Rows(), listed.size() + 1) << "no row is left from the long listing";
        int row = 0;
        for (const receipts::ListedDocument& d : listed) {
            ++row;
            EXPECT_EQ(d.Row, row);
            EXPECT_EQ(g.TextMatrix(row, 2).trimmed(), d.DocumentNumber.trimmed()) << "row " << row;
            EXPECT_FALSE(d.DocumentNumber.trimmed().startsWith(QLatin1Char('D') + QStringLiteral("00"))) << "row " << row;
            EXPECT_EQ(g.TextMatrix(row, 0), d.ApplyText) << "row " << row;
        }
        const int last = listed.size();
        const QString lastDocument = g.TextMatrix(last, 2).trimmed();
        doubleClickCell(last, 0);
        ASSERT_EQ(w().entry().applicationCount(), 1);
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        const QStringList stored = storedApplications(batch, w().entry().entryNumber);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_TRUE(stored[0].startsWith(lastDocument + "|")) << stored[0].toStdString();
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Auto Apply (5.4 window) applies document after document while the amount lasts, past the
// 32,767th, and Save stores every one of them.
TEST_F(ManyDocumentsTest, AutoApplyGoesOnPastThe32767thDocument)
{
    constexpr int kApplied = 40000;
    listManyDocuments(window54(), QStringLiteral("4,000,000.00"), true);
    const QString batch = w().entry().batchNumber;
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    ASSERT_EQ(w().entry().applicationCount(), kApplied);
    EXPECT_EQ(grid().grid().TextMatrix(kApplied, 0), "Yes");
    EXPECT_EQ(grid().grid().TextMatrix(kApplied + 1, 0), "No");
    EXPECT_EQ(w().entryRow().lblUnapplied->text(), "0.00");
    ASSERT_TRUE(w().commands().twbSave->isEnabled());
    clickSave();
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    const QStringList stored = storedApplications(batch, w().entry().entryNumber);
    ASSERT_EQ(stored.size(), kApplied);
    EXPECT_EQ(stored.first(), manyDocumentsNumber(1) + "|100.00|0.00");
    EXPECT_EQ(stored.last(), manyDocumentsNumber(kApplied) + "|100.00|0.00");
    expectStoredReceiptsConsistent(*site, window54().company);
}

// Documents listed under other keys than the posting's process gives them (a search for invoices
// only, among as many debit notes): Auto Apply and Save store the payments against the invoices
// the grid showed, each read once.
TEST_F(ManyDocumentsTest, DocumentsListedByASearchAreSavedAgainstTheDocumentsShown)
{
    constexpr int kListed = 4000, kApplied = 1500;
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString customer = addCustomerWithDocuments(*site, kind->company, kListed, QStringLiteral("USD"), true);
    const QString batch = w().entry().batchNumber;
    startNewEntry();
    typeCustomer(customer);
    typeAmount(QStringLiteral("150,000.00"));
    keys::click(w54.cboDocType);
    keys::press(Qt::Key_Escape);
    keys::press(Qt::Key_Down);
    ASSERT_EQ(w54.cboDocType->currentIndex(), 1) << "invoices";
    if (!w54.chkApply->isChecked()) keys::click(w54.chkApply);
    keys::click(w().docs().twbGo);
    ASSERT_EQ(grid().grid().Rows(), kListed / 2 + 1);
    ASSERT_EQ(w().entry().applicationCount(), kApplied);
    EXPECT_EQ(grid().grid().TextMatrix(kApplied, 2).trimmed(), manyDocumentsNumber(2 * kApplied - 1));
    clickSave();
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    const QStringList stored = storedApplications(batch, w().entry().entryNumber);
    ASSERT_EQ(stored.size(), kApplied);
    for (int i : {0, 1, kApplied / 2, kApplied - 1})
        EXPECT_EQ(stored[i], manyDocumentsNumber(2 * i + 1) + "|100.00|0.00");
    expectStoredReceiptsConsistent(*site, kind->company);
}

}  // namespace vq::test
