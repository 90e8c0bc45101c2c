// The entries of the current batch: moving through them, loading a saved entry of each type, the
// entry number box and finder, a new entry and leaving it.

#include "EntryFixture.h"

#include <QCalendarWidget>
#include <QTest>

namespace vq::test {

using entry::frmVQ;

namespace {
// Checks the widget's own hidden flag rather than isVisible, so the result does not depend on
// whether its parents are shown.
bool shown(const QWidget* w) { return !w->isHidden(); }
}  // namespace

TEST_F(EntryWindowTest, SavedEntriesOfEveryTypeAreShownReadOnly)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // Browses the AR0044 lines of the open demo batch for one customer and returns the view on its
    // first line, or nullptr if there is none; the batch number goes in bare and the customer
    // quoted.
    auto firstDocument = [this](const QString& customer) {
        auto d = view(QStringLiteral("AR0044"));
        d->browse(QStringLiteral("CNTBTCH = %1 AND IDCUST = \"%2\"").arg(demoBatch(QStringLiteral("Receipts - open")), customer), true);
        return d->fetch() ? d : nullptr;
    };
    // The grid field says whether the grid is shown; gridRows counts the data rows whose first
    // column is filled.
    struct Case {
        const char* entry;
        const char* type;
        const char* customer;
        const char* payer;
        const char* amount;
        const char* description;
        bool grid;
        int gridRows;  // rows holding a line or document
    };
    // Entry 2 is a receipt whose grid is shown yet holds no filled row.
    const Case cases[] = {
        {"1", "Receipt", "1120", "Smith Brothers Supply", "1,000.00", "Cheque 2210", true, 2},
        {"3", "Prepayment", "1130", "Coastal Timber Ltd.", "150.00", "Prepayment", false, 0},
        {"4", "Unapplied Cash", "1135", "Northern Lights Hotel", "400.00", "Payment on account", false, 0},
        {"5", "Misc. Receipt", "", "Service counter", "310.00", "Service fees", true, 2},
        {"2", "Receipt", "1125", "Smithson Renovations", "75.00", "Cheque 318", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Typing an entry number and leaving the box loads that saved entry.
        enter(ui().txtEntry, QString::fromLatin1(c.entry), ui().txtBaDesc);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(keyed().entryNumber, QString::fromLatin1(c.entry));
        EXPECT_EQ(ui().cboTransType->currentText(), QString::fromLatin1(c.type));
        EXPECT_EQ(ui().txtEntDesc->text(), QString::fromLatin1(c.description));
        EXPECT_EQ(ui().txtCustomer->text(), QString::fromLatin1(c.customer));
        EXPECT_EQ(ui().txtPayer->text(), QString::fromLatin1(c.payer));
        EXPECT_EQ(ui().kqeAmount->text(), QString::fromLatin1(c.amount));
        // Every demo entry shares the same date, year and period.
        EXPECT_EQ(ui().kqeEnDate->text(), QStringLiteral("3/15/2026"));
        EXPECT_EQ(ui().cboYear->currentText(), QStringLiteral("2026"));
        EXPECT_EQ(ui().cboPeriod->currentText(), QStringLiteral("03"));
        EXPECT_FALSE(ui().txtReceiptNum->text().isEmpty());
        // Read-only: only printing and a new entry are offered.
        EXPECT_FALSE(ui().kqeAmount->isEnabled());
        EXPECT_FALSE(ui().cboTransType->isEnabled());
        EXPECT_TRUE(ui().twbPrint->isEnabled());
        EXPECT_TRUE(ui().mnuFilePreview->isEnabled());
        EXPECT_TRUE(ui().twbEnNew->isEnabled());
        EXPECT_FALSE(ui().twbSave->isEnabled());
        EXPECT_FALSE(ui().twbCancel->isEnabled());
        EXPECT_EQ(shown(ui().msfgVQ), c.grid);
        if (c.grid) {
            const controls::FlexGridModel& grid = ui().msfgVQ->grid();
            int filled = 0;
            // Row 0 is the heading, so counting starts at row 1; a row counts when its first
            // column is not empty.
            for (int r = 1; r < grid.Rows(); ++r) filled += grid.TextMatrix(r, 0).isEmpty() ? 0 : 1;
            EXPECT_EQ(filled, c.gridRows);
            // Current row 0 means the loaded grid has no data cell selected.
            EXPECT_EQ(grid.Row(), 0);
        }
        screenshot(QStringLiteral("saved-entry-") + QString::fromLatin1(c.entry));
    }
    // The prepayment's apply-to document and number, from its detail line on 53A.
    enter(ui().txtEntry, QStringLiteral("3"), ui().txtBaDesc);
    auto line = firstDocument(QStringLiteral("1130"));
    ASSERT_TRUE(line);
    EXPECT_EQ(ui().txtPrePay->text(), line->get(QStringLiteral("IDDOCMTCH")).toString().trimmed());
    EXPECT_EQ(ui().lblPrePayDocNo->text(), QStringLiteral(" ") + line->get(QStringLiteral("IDINVC")).toString().trimmed());
    enter(ui().txtEntry, QStringLiteral("4"), ui().txtBaDesc);
    // Entry 4, the unapplied cash, shows a document number beginning with UC after a leading
    // space.
    EXPECT_TRUE(ui().lblUnapCashDocNo->text().startsWith(QStringLiteral(" UC")));
    // The distribution lines of the misc. receipt.
    enter(ui().txtEntry, QStringLiteral("5"), ui().txtBaDesc);
    // The two lines, 250.00 and 60.00, add up to the 310.00 amount, so the distribution label
    // shows 0.00.
    EXPECT_EQ(gridRow(ui().msfgVQ->grid(), 1, 3), (QStringList{QStringLiteral("SERV"), QStringLiteral("4200"), QStringLiteral("250.00")}));
    EXPECT_EQ(gridRow(ui().msfgVQ->grid(), 2, 3), (QStringList{QStringLiteral("CONSLT"), QStringLiteral("4100"), QStringLiteral("60.00")}));
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("0.00"));
    // The applied documents of the receipt.
    enter(ui().txtEntry, QStringLiteral("1"), ui().txtBaDesc);
    // A receipt's grid has eight columns, with a padded heading in its first one.
    EXPECT_EQ(ui().msfgVQ->grid().Cols(), 8);
    EXPECT_EQ(ui().msfgVQ->grid().TextMatrix(0, 0), QStringLiteral("Document Number    "));
}

TEST_F(EntryWindowTest, TheNavigationButtonsFollowThePosition)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    struct Step {
        int button;
        const char* entry;
        bool firstPrevious, nextLast;
    };
    // On the last entry Next and Last stay on: they read the batch again at the press.
    const Step steps[] = {{2, "2", true, true}, {3, "5", true, true}, {1, "4", true, true}, {0, "1", false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry);
        ui().twbEnMove[std::size_t(s.button)]->click();
        EXPECT_EQ(ui().txtEntry->text(), QString::fromLatin1(s.entry));
        EXPECT_EQ(keyed().entryNumber, QString::fromLatin1(s.entry));
        EXPECT_EQ(ui().twbEnMove[0]->isEnabled(), s.firstPrevious);
        EXPECT_EQ(ui().mnuEntryPrevious->isEnabled(), s.firstPrevious);
        EXPECT_EQ(ui().twbEnMove[3]->isEnabled(), s.nextLast);
        EXPECT_EQ(ui().mnuEntryNext->isEnabled(), s.nextLast);
    }
}

TEST_F(EntryWindowTest, TheEntryNumberBoxAndFinderTakeOnlyEntriesOfTheBatch)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // "01" differs from the stored number "1" as text, so it is refused, the box returns to 1 and
    // keeps the focus.
    enter(ui().txtEntry, QStringLiteral("01"), ui().txtBaDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Entry Number")});
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("1"));
    EXPECT_TRUE(ui().txtEntry->hasFocus());

    finderPicks(QStringLiteral("4"));
    w().twbEnSearch_Click();
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("4"));
    EXPECT_EQ(ui().cboTransType->currentText(), QStringLiteral("Unapplied Cash"));
    // A cancelled finder leaves entry 4 loaded and shows no box.
    finderCancelled();
    w().twbEnSearch_Click();
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("4"));
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1135"));
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(EntryWindowTest, ANewEntryTakesTheNextNumberAndLeavingItAsks)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // Previous on the first entry changes nothing, so the new entry follows the five stored ones.
    ui().twbEnMove[1]->click();  // nothing before the first
    ui().mnuEntryNew->trigger();
    // The new entry is numbered 6 and appended at position 5, the sixth place in the list.
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("6"));
    EXPECT_EQ(w().m_Entries.back(), QStringLiteral("6"));
    EXPECT_EQ(ctl().position, 5);
    EXPECT_EQ(ui().cboTransType->currentText(), QStringLiteral("Receipt"));
    EXPECT_EQ(ui().kqeEnDate->text(), QStringLiteral("3/16/2026"));
    EXPECT_EQ(ui().kqeAmount->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(ui().kqeAmount->isEnabled());
    EXPECT_FALSE(ui().msfgVQ->isEnabled());
    EXPECT_FALSE(ui().twbDetails->isEnabled());
    EXPECT_TRUE(ui().twbEnMove[1]->isEnabled());
    EXPECT_TRUE(ui().twbEnMove[2]->isEnabled()) << "Next leads to the stored entries";
    EXPECT_FALSE(ui().twbEnNew->isEnabled());
    EXPECT_TRUE(ui().twbCancel->isEnabled());
    EXPECT_FALSE(ui().twbPrint->isEnabled());

    enter(ui().txtCustomer, QStringLiteral("1100"), ui().txtEntDesc);
    // Answering No to leaving keeps the new entry and what was keyed into it.
    messageBoxes().answerNext(ui::Answer::No);
    ui().twbEnMove[1]->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("6"));
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1100"));

    // A saved entry's number typed while the new one is keyed: the new one stays unless dropped.
    messageBoxes().answerNext(ui::Answer::No);
    // With No, the typed number is undone and the box shows the new entry's 6 again.
    enter(ui().txtEntry, QStringLiteral("2"), ui().txtEntDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("6"));
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("6"));

    messageBoxes().answerNext(ui::Answer::Yes);
    // With Yes, entry 2 loads and the unsaved entry 6 is dropped, leaving the five stored entries.
    enter(ui().txtEntry, QStringLiteral("2"), ui().txtBaDesc);
    EXPECT_EQ(keyed().entryNumber, QStringLiteral("2"));
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1125"));
    EXPECT_EQ(w().m_Entries.size(), 5u);
    EXPECT_FALSE(ctl().entry().isNew());
    EXPECT_TRUE(ui().twbEnNew->isEnabled());
}

}  // namespace vq::test
