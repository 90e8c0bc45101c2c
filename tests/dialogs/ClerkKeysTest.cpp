// The tax and advance-credit dialogs under the clerk's own keys and clicks, sent to the focused
// widget of the shown, active dialog: where Tab goes, and amounts typed into a number box.

#include "DialogTestSupport.h"
#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmAdvCredit.h"
#include "dialogs/frmDocTaxes.h"
#include "support/ClerkKeys.h"

#include <QScrollBar>
#include <functional>
#include <memory>

namespace vq::dialogs {
namespace {

namespace k = vq::test::keys;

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
             entry.entry().dblTaxBase = Decimal(1000);
             auto d = std::make_unique<frmDocTaxes>(entry);
             d->m_strTaxGroup = QStringLiteral("BC");
             d->ensureLoaded();
             return d;
         },
         {"kqeTaxGroup", "twbFind", "chkCalculate", "flgTax"}},
        {"Advance Credit",
         [](test::FakeEntryWindow& entry) {
             auto d = std::make_unique<frmAdvCredit>(entry);
             d->ensureLoaded();
             return d;
         },
         {"flgAdvCredit", "twbClose", "flgAdvCredit"}},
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
    // The amounts are off to the right: the grid is scrolled to its end first.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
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
