// The tax and advance-credit dialogs under the clerk's own keys and clicks, sent to the focused
// widget of the shown, active dialog: where Tab goes, and amounts typed into a number box.

#include "DialogTestSupport.h"
#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmAdvCredit.h"
#include "dialogs/frmDocTaxes.h"
#include "finder/program/ProgramFinderDialog.h"
#include "support/ClerkKeys.h"

#include <QScrollBar>
#include <QStyle>
#include <functional>
#include <memory>

namespace vq::dialogs {
namespace {

namespace k = vq::test::keys;

// The largest amount of eight digits.
const Decimal kLargest = *Decimal::parse(QStringLiteral("99999999.99"));
using core::AdvanceCreditRecord;
using core::MiscLineRecord;

class DialogKeys : public test::DialogTest {};

// Where the focus starts and where Tab takes it: through the dialog's boxes, never stuck.
TEST_F(DialogKeys, TabMovesThroughEachDialog)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>(test::FakeEntryWindow&)> open;
        std::vector<QString> walk;  // the focus when shown, then after each Tab
    };
    const Case cases[] = {
        {"Account/Tax without lines",
         [](test::FakeEntryWindow& entry) {
             auto d = std::make_unique<frmAcctTaxes>(entry);
             d->m_strTaxGroup = QStringLiteral("BC");
             d->ensureLoaded();
             return d;
         },
         {"twbNew", "twbClose", "twbNew", "twbClose"}},
        {"Document Taxes",
         [](test::FakeEntryWindow& entry) {
             test::keyLinesOf(entry.entry(), Decimal(1000));
             auto d = std::make_unique<frmDocTaxes>(entry);
             d->m_strTaxGroup = QStringLiteral("BC");
             d->ensureLoaded();
             return d;
         },
         {"kqeTaxGroup", "twbFind", "chkCalculate", "flgTax"}},
        // The dialog opens in the first claim's Document Number; Tab goes through the four
        // cells of the claim, then to Close and back into the grid.
        {"Advance Credit",
         [](test::FakeEntryWindow& entry) {
             auto d = std::make_unique<frmAdvCredit>(entry);
             d->ensureLoaded();
             return d;
         },
         {"kqeFloat", "kqeFloat", "kqeFloat", "kqeFloat", "twbClose", "kqeFloat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.open(entry);
        k::showActive(*dialog);
        QStringList walk{k::focusedName()};
        for (const QString& name : k::tabWalk(int(c.walk.size()) - 1)) walk << name;
        EXPECT_EQ(walk, QStringList(c.walk.begin(), c.walk.end()));
        dialog->hide();
    }
}

// The grid cell (row, col) of `grid`, clicked through its window.
void clickCell(controls::FlexGrid& grid, int row, int col)
{
    const QModelIndex index = grid.model()->index(row - grid.grid().FixedRows(), col - grid.grid().FixedCols());
    k::click(grid.viewport(), grid.visualRect(index).center());
}

// The claim of the report typed cell by cell with Tab in between: each cell gets what was
// typed into it; Tab past the last cell goes to Close, Shift+Tab comes back through the cells and
// Insert starts the next claim.
TEST_F(DialogKeys, TabWalksTheAdvanceCreditCellsClaimByClaim)
{
    frmAdvCredit d(entry);
    d.ensureLoaded();
    k::showActive(d);
    controls::FlexGridModel& grid = d.flgAdvCredit->grid();
    const auto cell = [&] { return std::pair{grid.Row(), grid.Col()}; };
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_EQ(cell(), std::pair(1, 0));
    EXPECT_EQ(d.kqeFloat->text(), "***NEW***");

    for (const char* typed : {"AC-1", "ref1", "desc1", "150"}) {
        k::type(QString::fromLatin1(typed));
        k::press(Qt::Key_Tab);
    }
    EXPECT_EQ(k::focusedName(), "twbClose");
    EXPECT_EQ(test::rowTexts(*d.flgAdvCredit, 1), QStringList({"AC-1", "ref1", "desc1", "150.00"}));
    ASSERT_EQ(keyed().advanceCredits.size(), 1u);
    const AdvanceCreditRecord& claim = keyed().advanceCredits[0];
    EXPECT_EQ(QStringList({claim.DocNumber, claim.Reference, claim.Description}), QStringList({"AC-1", "ref1", "desc1"}));
    EXPECT_EQ(claim.ClaimAmount, Decimal(150));
    EXPECT_EQ(d.lblAdvCreditTotal->text(), "150.00");

    // Back into the claim's last cell, and back through it.
    k::press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_EQ(cell(), std::pair(1, 3));
    EXPECT_EQ(d.kqeFloat->text(), "150.00");
    k::press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(cell(), std::pair(1, 2));
    EXPECT_EQ(d.kqeFloat->text(), "desc1");

    // A second claim by Insert: Tab runs on from the first claim's last cell into it, Shift+Tab
    // from its first cell back to the first claim's last one.
    k::press(Qt::Key_Insert);
    EXPECT_EQ(cell(), std::pair(2, 0));
    k::type(QStringLiteral("AC-2"));
    k::press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(cell(), std::pair(1, 3));
    k::press(Qt::Key_Tab);
    EXPECT_EQ(cell(), std::pair(2, 0));
    EXPECT_EQ(d.kqeFloat->text(), "AC-2");
    for (int i = 0; i < 4; ++i) k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "twbClose");
    EXPECT_EQ(test::rowTexts(*d.flgAdvCredit, 2), QStringList({"AC-2", "", "", ""}));
    EXPECT_TRUE(boxes().empty());

    // Opened and closed without keying anything stores no claim.
    d.hide();
    keyed().advanceCredits.clear();
    frmAdvCredit untouched(entry);
    untouched.ensureLoaded();
    k::showActive(untouched);
    k::press(Qt::Key_Tab);
    k::click(untouched.twbClose);
    EXPECT_FALSE(untouched.isVisible());
    EXPECT_TRUE(keyed().advanceCredits.empty());
}

// The Document Number's finder, by F5 in the cell and by its picture: it lists the advance
// credits of the receipt's customer only, and a pick is the cell's number once the cell is left.
TEST_F(DialogKeys, TheDocumentNumberFinderListsTheCustomersOwnAdvanceCredits)
{
    struct Case {
        const char* customer;
        bool byKey;           // F5, else a click on the finder picture
        QStringList listed;   // document numbers
        QStringList amounts;  // their current balances
    };
    const Case cases[] = {
        {"1110", true, {"CN000001"}, {"-130.56"}},
        {"1130", false, {"CN000002"}, {"-132.26"}},
        {"1100", true, {}, {}},  // no document with a credit balance
        {"1110\" OR IDCUST >= \"", true, {}, {}},  // the number is one quoted value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        keyed().advanceCredits.clear();
        keyed().customer.strCustID = QString::fromLatin1(c.customer);
        frmAdvCredit d(entry);
        d.ensureLoaded();
        k::showActive(d);
        ASSERT_EQ(k::focusedName(), "kqeFloat");
        ui::queueModalScript([&](QWidget& window) {
            auto& finder = static_cast<finder::ProgramFinderDialog&>(window);
            k::showActive(finder);
            QStringList numbers, amounts;
            for (int r = 1; r < finder.grid().Rows(); ++r) {
                if (finder.grid().TextMatrix(r, 0).isEmpty()) continue;
                numbers << finder.grid().TextMatrix(r, 0);
                amounts << finder.grid().TextMatrix(r, 3);
            }
            EXPECT_EQ(numbers, c.listed);
            EXPECT_EQ(amounts, c.amounts);
            if (numbers.isEmpty()) {
                k::click(finder.twbCancel);
                return;
            }
            clickCell(*finder.FinderGrid, 1, 0);
            k::click(finder.twbSelect);
        });
        if (c.byKey) k::press(Qt::Key_F5);
        else k::click(d.picFloat);
        EXPECT_EQ(ui::modalLog().size(), 1);
        ui::clearModalScripts();
        k::showActive(d);
        EXPECT_EQ(k::focusedName(), "kqeFloat");
        const QString number = c.listed.isEmpty() ? QStringLiteral("***NEW***") : c.listed.front();
        EXPECT_EQ(d.kqeFloat->text(), number);
        k::press(Qt::Key_Tab);
        EXPECT_EQ(d.flgAdvCredit->grid().TextMatrix(1, 0), number);
        EXPECT_TRUE(boxes().empty());
        d.hide();
    }
}

// Each grid dialog at its own size: every column lies within the grid, and a click on a cell of
// any column makes it current without scrolling the grid sideways.
TEST_F(DialogKeys, EveryColumnShowsAtTheDialogsSizeAndAClickScrollsNothing)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>(test::FakeEntryWindow&)> open;
        std::function<controls::FlexGrid&(QDialog&)> grid;
    };
    const Case cases[] = {
        {"Advance Credit",
         [](test::FakeEntryWindow& entry) {
             auto d = std::make_unique<frmAdvCredit>(entry);
             d->ensureLoaded();
             return d;
         },
         [](QDialog& d) -> controls::FlexGrid& { return *static_cast<frmAdvCredit&>(d).flgAdvCredit; }},
        // More claims than the grid shows: the vertical scroll bar takes its room.
        {"Advance Credit with twelve claims",
         [](test::FakeEntryWindow& entry) {
             for (int i = 1; i <= 12; ++i) {
                 AdvanceCreditRecord claim;
                 claim.DocNumber = QStringLiteral("AC-%1").arg(i);
                 claim.ClaimAmount = kLargest;
                 entry.entry().advanceCredits.push_back(claim);
             }
             auto d = std::make_unique<frmAdvCredit>(entry);
             d->ensureLoaded();
             return d;
         },
         [](QDialog& d) -> controls::FlexGrid& { return *static_cast<frmAdvCredit&>(d).flgAdvCredit; }},
        {"Document Taxes",
         [](test::FakeEntryWindow& entry) {
             test::keyLinesOf(entry.entry(), kLargest);
             auto d = std::make_unique<frmDocTaxes>(entry);
             d->m_strTaxGroup = QStringLiteral("BC");
             d->ensureLoaded();
             return d;
         },
         [](QDialog& d) -> controls::FlexGrid& { return *static_cast<frmDocTaxes&>(d).flgTax; }},
        {"Detail Accounts / Taxes",
         [](test::FakeEntryWindow& entry) {
             MiscLineRecord line;
             line.LineNumber = 1;
             line.DistCode = QStringLiteral("MISC");
             line.Amount = kLargest;
             entry.entry().lines = {MiscLineRecord{}, line};
             auto d = std::make_unique<frmAcctTaxes>(entry);
             d->m_strTaxGroup = QStringLiteral("BC");
             d->ensureLoaded();
             return d;
         },
         [](QDialog& d) -> controls::FlexGrid& { return *static_cast<frmAcctTaxes&>(d).flgTax; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.open(entry);
        k::showActive(*dialog);
        controls::FlexGrid& grid = c.grid(*dialog);
        const int cols = grid.grid().Cols();
        for (int col = 0; col < cols; ++col)
            EXPECT_LE(grid.columnViewportPosition(col) + grid.columnWidth(col), grid.viewport()->width()) << "column " << col;
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        for (int col = cols - 1; col >= 0; --col) {
            clickCell(grid, 1, col);
            EXPECT_EQ(grid.grid().Col(), col);
            EXPECT_EQ(grid.horizontalScrollBar()->value(), 0) << "after a click on column " << col;
        }
        // Amounts of eight digits show whole in the last two columns (the tax base and the tax,
        // the claim amount), within the margins a cell draws its text in; and in Account/Tax's
        // Amount box.
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        for (int col = cols - 2; col < cols; ++col) {
            const QString text = grid.grid().TextMatrix(1, col);
            EXPECT_EQ(grid.fontMetrics().elidedText(text, Qt::ElideRight, grid.columnWidth(col) - margins), text) << col;
        }
        if (auto* accountTax = dynamic_cast<frmAcctTaxes*>(dialog.get())) {
            const controls::EditBox& box = *accountTax->kqeAmount;
            EXPECT_EQ(box.text(), "99,999,999.99");
            EXPECT_LT(box.fontMetrics().horizontalAdvance(box.text()), box.contentsRect().width() - margins);
        }
        dialog->hide();
    }
}

// Escape closes each dialog as its Close button does: the cell being edited is committed and the
// Account/Tax dialog still asks for the line changed and not saved.
TEST_F(DialogKeys, EscapeClosesEachDialogAsCloseDoes)
{
    {
        frmAdvCredit d(entry);
        d.ensureLoaded();
        k::showActive(d);
        k::type(QStringLiteral("AC-9"));
        k::press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        ASSERT_EQ(keyed().advanceCredits.size(), 1u);
        EXPECT_EQ(keyed().advanceCredits[0].DocNumber, "AC-9");
    }
    {
        test::keyLinesOf(entry.entry(), Decimal(1000));
        frmDocTaxes d(entry);
        d.m_strTaxGroup = QStringLiteral("BC");
        d.ensureLoaded();
        k::showActive(d);
        k::press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(entry.entry().taxGroup, "BC");
    }
    {
        keyed().lines.clear();
        keyed().lineCount = 0;
        frmAcctTaxes d(entry);
        d.m_strTaxGroup = QStringLiteral("BC");
        d.ensureLoaded();
        k::showActive(d);
        k::click(d.twbNew);
        k::click(d.kqeAmount);
        k::type(QStringLiteral("25"));
        test::messageBoxes().answerNext(ui::Answer::No);
        k::press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(takeBoxTitles(), QStringList{"Vequant - Detail Accounts / Taxes"});
        EXPECT_TRUE(keyed().lines.size() <= 1u) << "the unsaved line leaves with the dialog";
    }
}

// The Account/Tax dialog's amount box takes what the clerk types over the amount it shows.
TEST_F(DialogKeys, AnAmountTypedIntoTheAccountTaxAmountIsWhatItHolds)
{
    for (const bool byTab : {false, true}) {
        for (const k::TypedAmount& typed : k::typedAmounts()) {
            SCOPED_TRACE(std::string(byTab ? "Tab, " : "click, ") + typed.keys);
            frmAcctTaxes d(entry);
            d.m_strTaxGroup = QStringLiteral("BC");
            d.ensureLoaded();
            k::showActive(d);
            k::click(d.twbNew);
            if (byTab) {
                k::click(d.kqeAccount);
                ASSERT_TRUE(k::tabTo(d.kqeAmount));
            } else {
                k::click(d.kqeAmount);
            }
            ASSERT_EQ(k::focusedName(), "kqeAmount");
            const QString shown = d.kqeAmount->text();
            k::type(QString::fromLatin1(typed.keys));
            EXPECT_EQ(d.kqeAmount->text(), typed.holds) << "over " << shown.toStdString();
            d.hide();
        }
    }
}

// An advance credit's claim amount typed into the grid's editor, and typed again over the
// amount it then shows.
TEST_F(DialogKeys, AClaimAmountTypedIntoTheAdvanceCreditGridIsWhatTheCellGets)
{
    constexpr int description = 2, claimAmount = 3;
    frmAdvCredit d(entry);
    d.ensureLoaded();
    k::showActive(d);
    controls::FlexGrid& grid = *d.flgAdvCredit;
    const auto clickCell = [&](int row, int col) {
        k::click(grid.viewport(), grid.visualRect(grid.model()->index(row - 1, col)).center());
    };
    const auto typeAmount = [&](const QString& amount, const char* shown) {
        clickCell(1, claimAmount);
        ASSERT_EQ(k::focusedName(), "kqeFloat");
        EXPECT_EQ(d.kqeFloat->geometry(), grid.currentCellRect(*d.kqeFloat->parentWidget()));
        EXPECT_EQ(d.kqeFloat->text(), shown);
        k::type(amount);
        EXPECT_EQ(d.kqeFloat->text(), amount);
        clickCell(1, description);
    };
    typeAmount(QStringLiteral("1234.5"), "");
    EXPECT_EQ(grid.grid().TextMatrix(1, claimAmount), "1,234.50");
    typeAmount(QStringLiteral("2000"), "1,234.50");
    EXPECT_EQ(grid.grid().TextMatrix(1, claimAmount), "2,000.00");
    EXPECT_EQ(d.lblAdvCreditTotal->text(), "2,000.00");
    d.hide();
}

}  // namespace
}  // namespace vq::dialogs
