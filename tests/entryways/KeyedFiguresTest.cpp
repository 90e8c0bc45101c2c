// What the clerk picks and types is what the entry holds and what is saved, in both entry windows,
// through keys and clicks: the period chosen is the period posted, applications survive a new
// listing the clerk declines, a description survives a change of type, an impossible date never
// reaches Save, the unapplied figures of a receipt converted into the customer's currency are the
// amount itself while nothing is applied and carry the customer's currency, and Save pressed
// again while it saves does not save twice.

#include "entryways/EntryWindows.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/ui/Modal.h"
#include "core/Globals.h"
#include "support/ClerkKeys.h"
#include "support/HookedSession.h"
#include "support/StoredReceiptChecks.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::test {

namespace {

namespace k = keys;

class KeyedFiguresTest : public EntryWindowsTest {
protected:
    // Another period chosen in the Period list by keys: the one before the period shown (the
    // one after it for the first). Answers the period chosen.
    QString choosePeriodByKeys()
    {
        QComboBox& periods = *w().entryRow().cboPeriod;
        const int shown = periods.currentIndex();
        k::click(&periods);
        k::press(shown > 0 ? Qt::Key_Up : Qt::Key_Down);
        k::press(Qt::Key_Return);
        return periods.currentText();
    }
    QString unappliedShown() { return w().entryRow().lblUnapplied->text(); }
};

TEST_F(KeyedFiguresTest, ThePeriodChosenIsThePeriodPostedAndADateOutsideItIsAskedAbout)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        for (const bool post : {false, true}) {
            SCOPED_TRACE(std::string(wk->name) + (post ? ": posted in the period chosen" : ": kept"));
            open(*wk);
            const QString batch = w().entry().batchNumber;
            keyHeader();
            ASSERT_GT(applyDocuments(), 0);
            const QString dateShown = w().entryRow().kqeEnDate->text();
            const QString period = choosePeriodByKeys();
            ASSERT_EQ(w().entry().fiscalPeriod, period);
            EXPECT_EQ(w().entryRow().kqeEnDate->text(), dateShown) << "choosing a period changes no date";
            messageBoxes().answerNext(post ? ui::Answer::Yes : ui::Answer::No);
            clickSave();
            ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
            EXPECT_EQ(messageBoxes().shown[0].title, "Fiscal Period");
            EXPECT_TRUE(messageBoxes().shown[0].text.contains(dateShown)) << shownBoxes();
            messageBoxes().clear();
            if (post) {
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
                EXPECT_EQ(storedEntry(batch, w().entry().entryNumber, {QStringLiteral("FISCPER")}).value(0).trimmed(),
                          period);
            } else {
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
                EXPECT_EQ(w().entryRow().cboPeriod->currentText(), period) << "the period chosen stays";
                EXPECT_EQ(storedEntry(batch, w().entry().entryNumber, {QStringLiteral("FISCPER")}).value(0), "");
            }
            close();
        }
    }
}

TEST_F(KeyedFiguresTest, ANewListingAsksFirstAndNoKeepsTheApplications)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        keyHeader();
        const int applied = applyDocuments();
        ASSERT_GT(applied, 0);
        const QString unapplied = unappliedShown();
        auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w());
        // Go again, and in the 5.4 window the other Select Mode and another Order By.
        std::vector<std::pair<const char*, std::function<void()>>> ways{{"Go", [&] { k::click(w().docs().twbGo); }}};
        if (w54) {
            ways.emplace_back("Select Mode", [&] { k::click(w54->chkMode); });
            ways.emplace_back("Order By", [&] {
                // The orders are offered without Auto Apply.
                if (w54->chkApply->isChecked()) k::click(w54->chkApply);
                k::click(w54->cboOrderBy);
                k::press(Qt::Key_Down);
                k::press(Qt::Key_Return);
            });
        }
        for (const auto& [name, way] : ways) {
            SCOPED_TRACE(name);
            const bool mode = w54 ? w54->chkMode->isChecked() : false;
            const int order = w54 ? w54->cboOrderBy->currentIndex() : 0;
            messageBoxes().answerNext(ui::Answer::No);
            way();
            ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
            EXPECT_EQ(messageBoxes().shown[0].title, "Documents Applied");
            messageBoxes().clear();
            EXPECT_EQ(w().entry().applicationCount(), applied);
            EXPECT_EQ(unappliedShown(), unapplied);
            if (w54) {
                EXPECT_EQ(w54->chkMode->isChecked(), mode) << "No keeps the listing as it was";
                EXPECT_EQ(w54->cboOrderBy->currentIndex(), order);
            }
        }
        // Yes lists the documents anew, with nothing of the old listing applied.
        if (w54 && w54->chkApply->isChecked()) k::click(w54->chkApply);
        messageBoxes().answerNext(ui::Answer::Yes);
        k::click(w().docs().twbGo);
        EXPECT_EQ(takeBoxTitles(), QStringList{"Documents Applied"});
        EXPECT_EQ(w().entry().applicationCount(), 0);
        EXPECT_EQ(unappliedShown(), kind->amount);
        close();
    }
}

TEST_F(KeyedFiguresTest, ADescriptionAloneSurvivesAChangeOfType)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        startNewEntry();
        k::click(w().entryRow().txtEntDesc);
        k::type(QStringLiteral("Counter deposit"));
        // Ctrl+M: Misc. Receipt, then Ctrl+R back to Receipt.
        for (const Qt::Key key : {Qt::Key_M, Qt::Key_R}) {
            k::press(key, Qt::ControlModifier);
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            EXPECT_EQ(w().entryRow().txtEntDesc->text(), "Counter deposit");
            EXPECT_EQ(w().entry().description, "Counter deposit");
        }
        close();
    }
}

TEST_F(KeyedFiguresTest, AnImpossibleEntryDateNeverReachesSave)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        keyHeader();
        ASSERT_GT(applyDocuments(), 0);
        controls::EditBox& date = *w().entryRow().kqeEnDate;
        const QString good = date.text();
        k::click(&date);
        k::press(Qt::Key_Home);
        k::press(Qt::Key_End, Qt::ShiftModifier);
        k::type(QStringLiteral("13/45/2026"));
        k::press(Qt::Key_Tab);
        const QStringList told = takeBoxTitles();
        EXPECT_EQ(told.size(), 1) << told.join(", ").toStdString();
        EXPECT_EQ(date.text(), good) << "the box shows the entry's date again";
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << "no Type mismatch";
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_FALSE(storedEntry(batch, w().entry().entryNumber, {QStringLiteral("DATERMIT")}).value(0).isEmpty());
        close();
    }
}

TEST_F(KeyedFiguresTest, AConvertedReceiptShowsItsOwnFiguresInBothCurrencies)
{
    // Customer 1200 of SAMLTD is billed in US dollars; the batch is in Canadian dollars.
    open(window55());
    startNewEntry();
    // A Misc. Receipt first: its label must not stay.
    k::press(Qt::Key_M, Qt::ControlModifier);
    k::press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    typeCustomer(QStringLiteral("1200"));
    ASSERT_TRUE(w().entry().convertsCurrency());
    const Decimal rate = w().entry().customer.sngExchangeRate;
    // An amount that does not come back whole from the customer's currency at the rate.
    Decimal amount;
    for (int cents = 100000; cents < 100100 && amount.isZero(); ++cents) {
        const Decimal a = Decimal::fromUnits(cents, 2);
        const Decimal back = a.divide(rate, 2, Rounding::HalfAwayFromZero).multiply(rate, 2, Rounding::HalfAwayFromZero);
        if (back != a) amount = a;
    }
    ASSERT_FALSE(amount.isZero());
    typeAmount(amount.format(2));
    const QString money = w().entryRow().kqeAmount->text();
    EXPECT_EQ(unappliedShown(), money) << "nothing applied: the amount itself";
    EXPECT_EQ(w().entryRow().lblCustUnappl->text(), "Customer Unapplied");
    EXPECT_EQ(w().entryRow().lblCustUnappliedCurrency->text().trimmed(), "USD");
    // Saved, it shows the same.
    ASSERT_GT(applyDocuments(), 0);
    const QString customerLeft = w().entryRow().lblCustUnapplied->text();
    clickSave();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
    EXPECT_TRUE(w().entryRow().lblCustUnapplied->isVisible());
    EXPECT_EQ(w().entryRow().lblCustUnapplied->text(), customerLeft);
    EXPECT_EQ(w().entryRow().lblCustUnappl->text(), "Customer Unapplied");
    EXPECT_TRUE(w().entryRow().lblCustUnappliedCurrency->isVisible());
    EXPECT_EQ(w().entryRow().lblCustUnappliedCurrency->text().trimmed(), "USD");
    close();
}

}  // namespace
}  // namespace vq::test

namespace vq::test {
namespace {

// Save pressed again while the first Save is still writing (a click, a double click, Ctrl+S)
// does nothing: the receipt is stored once, with no word.
TEST_F(KeyedFiguresTest, SavePressedAgainWhileItSavesDoesNotRunTwice)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);
        keyHeader();
        ASSERT_GT(applyDocuments(), 0);
        int inserts = 0;
        core::vqSession = std::make_shared<HookedSession>(core::vqSession, [&](xapi::View& view, const char* operation) {
            if (view.viewId() != "AR0042" || QLatin1String(operation) != QLatin1String("insert")) return;
            if (inserts++) return;
            k::click(w().commands().twbSave);
            k::doubleClick(w().commands().twbSave);
            k::press(Qt::Key_S, Qt::ControlModifier);
        });
        k::click(w().commands().twbSave);
        EXPECT_EQ(inserts, 1) << "the header was written once";
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedEntries(batch).size(), before.size() + 1);
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

}  // namespace
}  // namespace vq::test
