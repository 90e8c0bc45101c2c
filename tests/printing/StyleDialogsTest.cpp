// The receipt-style verification dialog and the custom receipt styles dialog.

#include "DialogTestSupport.h"
#include "core/Globals.h"
#include "platform/ui/Modal.h"
#include "printing/frmCustom.h"
#include "printing/frmVerify.h"

#include <QTest>

using namespace vq;
using namespace vq::test;
using printing::frmCustom;
using printing::frmVerify;

namespace {

// The settings section that holds the custom style rows.
const QString kStyles = QStringLiteral("ReceiptStyle");

// Globals are reset before and after each test so a receipt style set by one test is not seen by
// the next.
class StyleDialogs : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }

    static QString customRow(int k)
    {
        return storedValues(kStyles, {QStringLiteral("UseCustom%1").arg(k), QStringLiteral("NameCustom%1").arg(k)});
    }
};

// ---- verification -------------------------------------------------------------------------------

TEST_F(StyleDialogs, VerifyOpensOnTheCurrentStyleWithUnusedCustomStylesGreyed)
{
    // Style 1 is the second option, "3 Panel Voucher". Option indexes equal style numbers.
    core::g_lngReceiptStyle = 1;
    // The queued script runs once the dialog is shown modally. It checks that OK has the focus and
    // closes the dialog with it.
    ui::queueModalScript([](QWidget& w) {
        auto& dialog = static_cast<frmVerify&>(w);
        EXPECT_EQ(dialog.focusWidget(), dialog.twbOK);
        dialog.twbOK->click();
    });
    frmVerify dialog;
    QStringList captions;
    for (QRadioButton* option : dialog.optStyle) captions << option->text();
    EXPECT_EQ(captions, (QStringList{"2 Panel Voucher", "3 Panel Voucher", "4\" Paper Roll", "Custom 1", "Custom 2",
                                     "Custom 3"}));
    EXPECT_TRUE(dialog.optStyle[1]->isChecked());
    // With no custom style in use only the three built-in styles are enabled.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog.optStyle[std::size_t(i)]->isEnabled(), i < 3) << i;
    ui::showModal(dialog);
    // After the dialog is shown every option is visible, greyed ones included.
    for (QRadioButton* option : dialog.optStyle) EXPECT_TRUE(option->isVisibleTo(&dialog));
    EXPECT_EQ(core::g_lngReceiptStyle, 1);
    // Verification writes no setting.
    EXPECT_EQ(customRow(1), QStringLiteral("<none>|<none>"));
}

TEST_F(StyleDialogs, VerifyOffersACustomStyleInUseUnderItsTrimmedName)
{
    // A use flag of "1" enables option 4, Custom 2.
    store(kStyles, QStringLiteral("UseCustom2"), QStringLiteral("1"));
    store(kStyles, QStringLiteral("NameCustom2"), QStringLiteral("  Deposit Slip  "));
    core::g_lngReceiptStyle = 1;
    frmVerify dialog;
    QRadioButton* custom2 = dialog.optStyle[4];
    EXPECT_TRUE(custom2->isEnabled());
    EXPECT_EQ(custom2->text(), QStringLiteral("Deposit Slip"));
    custom2->click();
    // Clicking an option sets the global style to its index at once.
    EXPECT_EQ(core::g_lngReceiptStyle, 4);

    // A greyed option cannot be chosen.
    dialog.optStyle[5]->click();
    // Clicking a disabled button does nothing, so the style stays 4.
    EXPECT_EQ(core::g_lngReceiptStyle, 4);
}

TEST_F(StyleDialogs, VerifyClosedByItsCloseBoxKeepsTheChosenStyle)
{
    core::g_lngReceiptStyle = 1;
    ui::queueModalScript([](QWidget& w) {
        auto& dialog = static_cast<frmVerify&>(w);
        dialog.optStyle[2]->click();
        dialog.close();
    });
    frmVerify dialog;
    ui::showModal(dialog);
    // Closing by the close box keeps the style chosen before the close.
    EXPECT_EQ(core::g_lngReceiptStyle, 2);
}

// ---- custom styles --------------------------------------------------------------------------------

TEST_F(StyleDialogs, CustomFirstOpeningShowsUnusedStylesAndWritesThemBack)
{
    frmCustom dialog;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(dialog.checkBox(k)->isChecked()) << k;
        EXPECT_FALSE(dialog.nameBox(k)->isEnabled()) << k;
        EXPECT_EQ(dialog.nameBox(k)->text(), QStringLiteral("Custom %1").arg(k));
        // Opening with nothing stored writes "0|Custom k" for every row.
        EXPECT_EQ(customRow(k), QStringLiteral("0|Custom %1").arg(k));
    }
}

TEST_F(StyleDialogs, CustomStoresEveryChangeAtOnce)
{
    frmCustom dialog;
    dialog.show();
    QLineEdit* name = dialog.nameBox(2);
    // Checking the box enables its name and stores the use flag at once.
    dialog.checkBox(2)->click();
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(customRow(2), QStringLiteral("1|Custom 2"));

    name->clear();
    QTest::keyClicks(name, QStringLiteral(" Cheque"));
    // The stored name is trimmed: " Cheque" is stored as "Cheque", and after "s " it is " Cheques
    // " stored as "Cheques".
    EXPECT_EQ(customRow(2), QStringLiteral("1|Cheque"));
    QTest::keyClicks(name, QStringLiteral("s "));
    EXPECT_EQ(customRow(2), QStringLiteral("1|Cheques"));

    // Backspacing the box empty keeps the last name it held: its first letter.
    name->end(false);
    // " Cheques " is nine characters, so nine backspaces empty the box. The last non-blank text
    // was " C", stored as "C"; " " and "" trim to nothing and store nothing.
    for (int i = 0; i < 9; ++i) QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(customRow(2), QStringLiteral("1|C"));
    // Blanks alone store nothing.
    QTest::keyClicks(name, QStringLiteral("   "));
    // Three blanks trim to nothing, so "C" remains.
    EXPECT_EQ(customRow(2), QStringLiteral("1|C"));

    // Clearing the box resets the name.
    dialog.checkBox(2)->click();
    EXPECT_FALSE(name->isEnabled());
    // Unchecking restores the default name and stores it with flag 0.
    EXPECT_EQ(name->text(), QStringLiteral("Custom 2"));
    EXPECT_EQ(customRow(2), QStringLiteral("0|Custom 2"));
    // The other rows are untouched.
    EXPECT_EQ(customRow(1), QStringLiteral("0|Custom 1"));
    EXPECT_EQ(customRow(3), QStringLiteral("0|Custom 3"));
}

TEST_F(StyleDialogs, CustomOpeningReadsStoredStylesAndResetsUnusedNames)
{
    store(kStyles, QStringLiteral("UseCustom1"), QStringLiteral("1"));
    store(kStyles, QStringLiteral("NameCustom1"), QStringLiteral("  Counter  "));
    store(kStyles, QStringLiteral("UseCustom3"), QStringLiteral("0"));
    store(kStyles, QStringLiteral("NameCustom3"), QStringLiteral("Old Name"));
    ui::queueModalScript([](QWidget& w) {
        auto& dialog = static_cast<frmCustom&>(w);
        dialog.nameBox(1)->setText(QStringLiteral("Counter Copy"));
        dialog.close();
    });
    frmCustom dialog;
    EXPECT_TRUE(dialog.checkBox(1)->isChecked());
    EXPECT_TRUE(dialog.nameBox(1)->isEnabled());
    EXPECT_EQ(dialog.nameBox(1)->text(), QStringLiteral("Counter"));
    EXPECT_EQ(dialog.nameBox(3)->text(), QStringLiteral("Custom 3"));
    // An unused style's stored name is replaced on opening, so "Old Name" becomes "Custom 3" both
    // in the box and in storage.
    EXPECT_EQ(customRow(3), QStringLiteral("0|Custom 3"));
    ui::showModal(dialog);
    // The name set by the script is stored by the time the dialog closes.
    EXPECT_EQ(customRow(1), QStringLiteral("1|Counter Copy"));
}

}  // namespace
