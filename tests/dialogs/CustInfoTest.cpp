// The customer details dialog: its rows, the phone formats, the blank opening and its place.

#include "DialogTestSupport.h"
#include "dialogs/frmCustInfo.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QTreeWidget>

using namespace vq;
using namespace vq::core;
using vq::dialogs::frmCustInfo;

namespace {

using CustInfo = test::DialogTest;

// Collects the text of column `col` from every top-level row in order, so one comparison checks
// both the row count and the row order; a list with no rows gives an empty QStringList.
QStringList column(const QTreeWidget& list, int col)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(col);
    return texts;
}

TEST(CustInfoPhone, FormatsByLength)
{
    // Each pair is typed then shown, e.g. the ten digits of "416-555-1234" come out as "(416)
    // 555-1234", and the twelve of "416-555-1234-99" keep the last two after two spaces.
    const std::pair<QString, QString> cases[] = {
        {"416-555-1234", "(416) 555-1234"},
        {"555-1234", "555-1234"},
        {"416-555-1234-99", "(416) 555-1234  99"},
        {"1234-5678", "123-4567  8"},
        {"12345678-9", "123-4567  89"},
        {"012-3456", "12-3456"},  // the numeric pattern drops a leading zero
        {"55-12", "5512"},
        {"555-ABCD", "555ABCD"},  // not a number: unchanged
        {"", ""},
    };
    for (const auto& [typed, shown] : cases) {
        QString phone = typed;
        EXPECT_EQ(frmCustInfo::Format_PhoneNumber(phone), shown) << typed.toStdString();
        // The argument is passed by reference and loses its dashes in every case, including the
        // unformatted ones such as "555-ABCD".
        EXPECT_FALSE(phone.contains('-')) << typed.toStdString();
    }
}

TEST_F(CustInfo, ShowsTheCurrentCustomerOrBlanks)
{
    keyed().customer.strCustID = "1100";
    keyed().customer.strCustName = "Ronald Black Contracting";
    keyed().customer.strCustAddress1 = "100 Harbour Street";
    keyed().customer.strCustCity = "Vancouver";
    keyed().customer.strCustState = "BC";
    keyed().customer.strCustPostal = "V6B 1A1";
    keyed().customer.strCustCountry = "Canada";
    keyed().customer.strCustPhone = "604-555-0111";
    keyed().customer.strCustFax = "604-555-0199";
    keyed().customer.strCustContact = "Ronald Black";
    keyed().customer.strCustEmail = "accounts@rblack.example";
    const QStringList labels = {"Customer Number:", "Customer Name:", "Address 1:", "Address 2:", "City:",
                                "Prov./State:", "Postal/Zip Code:", "Country:", "Phone Number:", "Fax Number:",
                                "Contact:", "Email:"};

    frmCustInfo details(entry);
    // Queued before Show, because Show does not return until this script clicks Close; the script
    // then checks that the dialog being shown is this one.
    ui::queueModalScript([&](QWidget& shown) {
        EXPECT_EQ(&shown, &details);
        EXPECT_EQ(column(*details.lvwCust, 0), labels);
        // Address 2 was never set, so its value is empty; phone and fax appear formatted even
        // though they are stored with dashes.
        EXPECT_EQ(column(*details.lvwCust, 1),
                  QStringList({"1100", "Ronald Black Contracting", "100 Harbour Street", "", "Vancouver", "BC",
                               "V6B 1A1", "Canada", "(604) 555-0111", "(604) 555-0199", "Ronald Black",
                               "accounts@rblack.example"}));
        details.twbClose->click();
    });
    details.Show();
    EXPECT_EQ(ui::modalLog(), QStringList{"Vequant - Customer Details"});
    EXPECT_FALSE(details.isVisible());
    // Showing the dialog leaves the record's phone as bare digits.
    EXPECT_EQ(keyed().customer.strCustPhone, "6045550111");
    EXPECT_EQ(ui::hourglassDepth(), 0);

    // Blank: every label, no value, and the request is used up.
    keyed().customer.strCustFax = "604-555-0199";
    frmCustInfo blank(entry);
    // Set before ensureLoaded, since loading is what reads the flag and then clears it.
    blank.m_bolBlankCustNum = true;
    blank.ensureLoaded();
    EXPECT_EQ(column(*blank.lvwCust, 0), labels);
    EXPECT_EQ(column(*blank.lvwCust, 1), QStringList(12, QString()));
    EXPECT_FALSE(blank.m_bolBlankCustNum);
    EXPECT_EQ(keyed().customer.strCustFax, "604-555-0199");
}

// The Close button can be seen whole, and the keyboard reaches it: Tab from the list, then Space.
TEST_F(CustInfo, ItsCloseButtonShowsAndTabReachesIt)
{
    frmCustInfo details(entry);
    bool scripted = false;
    ui::queueModalScript([&](QWidget&) {
        scripted = true;
        QApplication::setActiveWindow(&details);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&details));
        EXPECT_TRUE(details.rect().contains(details.twbClose->geometry()));
        EXPECT_TRUE(details.twbClose->isVisible());
        details.lvwCust->setFocus();
        // A single Tab from the list has to land on Close, so nothing focusable sits between them
        // in the tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), details.twbClose);
        // Space clicks the focused Close button, which ends the modal show.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    details.Show();
    EXPECT_TRUE(scripted);
    EXPECT_FALSE(details.isVisible());
}

TEST_F(CustInfo, PlacedBelowTheDetailsButton)
{
    // Moving the entry window first makes the expected position depend on the window rather than
    // on a default of zero.
    entry.window().move(300, 200);
    frmCustInfo details(entry);
    details.ensureLoaded();
    // The expected point is 6000 + 350 twips from the frame's left and 1200 + 610 from its top.
    // The 1810 twips down clears the button's bottom edge at 1200 + 315 = 1515.
    const QRect frame = entry.window().frameGeometry();
    // The button lies at 6000, 1200 twips in the window.
    EXPECT_EQ(details.pos(), QPoint(twips::toPixelsX(twips::fromPixelsX(frame.left()) + 6000 + 350),
                                    twips::toPixelsY(twips::fromPixelsY(frame.top()) + 1200 + 610)));
    // Width and Height are in twips, unlike pos(), which is in pixels.
    EXPECT_EQ(details.Width(), 4830);
    EXPECT_EQ(details.Height(), 3720);  // with room for the Close button below the list
}

}  // namespace
