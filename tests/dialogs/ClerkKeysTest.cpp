// The tax and advance-credit dialogs under the clerk's own keys and clicks, sent to the focused
// widget of the shown, active dialog: where Tab goes, and amounts typed into a number box.

#include "DialogTestSupport.h"
#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmAdvCredit.h"
#include "dialogs/frmDocTaxes.h"
#include "support/ClerkKeys.h"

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
             core::g_dblTaxBase = Decimal(1000);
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

}  // namespace
}  // namespace vq::dialogs
