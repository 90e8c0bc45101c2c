// The lookup library as another program uses it: registered on this machine, created by its class
// identity, each of its eleven look-ups run against the demo company with a row chosen in the
// real dialog. This program does not link the library's code.

#include "finder/APFinderInterface.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGrid.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Modal.h"
#include "platform/xapi/SessionClass.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vq::finder {
namespace {

using controls::FlexGrid;
using Session = std::shared_ptr<xapi::Session>;

const QString kApp = QStringLiteral("Software\\Sorbex\\Vequant");

struct Fixture {
    Fixture()
    {
        vq::test::installServerLibraries();
        session = site.open(QStringLiteral("SAMLTD"));
    }
    std::shared_ptr<APFinderInterface> create() const
    {
        return com::CreateObjectAs<APFinderInterface>(QString::fromLatin1(kProgIdAPFinder));
    }
    xapi::demo::DemoSite site = xapi::demo::DemoSite::create();
    Session session;
};

// Double-clicks data row `row` of the finder's grid (the first click of a double click presses
// the row; the test tool's double click alone does not).
void chooseRow(QWidget& dialog, int row)
{
    auto* grid = dialog.findChild<FlexGrid*>(QStringLiteral("FinderGrid"));
    ASSERT_TRUE(grid);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The texts of `fields` in record `row` (1-based) of the view, browsed as the look-up browses it.
QStringList recordAt(xapi::Session& s, const char* viewId, int order, const QString& filter, const QStringList& fields,
                     int row)
{
    auto view = s.openView(QString::fromLatin1(viewId));
    view->setOrder(order);
    view->browse(filter, true);
    for (int i = 0; i < row; ++i)
        if (!view->fetch()) return {};
    QStringList out;
    for (const QString& f : fields) out << vb::Trim(view->get(f).toString());
    return out;
}

TEST(APFinderLookUps, EachLookUpReturnsTheChosenRow)
{
    Fixture fx;
    const QString company = fx.session->company().name;
    const QString titled = QStringLiteral("VQ Sage Accpac Finder: ") + company;
    struct Case {
        const char* name;
        std::function<void(APFinderInterface&, const Session&)> call;
        const char* viewId;
        int order;
        QString filter;      // what the look-up lists
        QStringList fields;  // of Result1, Result2, Result3 (those the look-up returns)
        QString caption;
    };
    const Case cases[] = {
        {"Employee", [](APFinderInterface& a, const Session& s) { a.FindAP_Employee(s, kApp, false); }, "CP0014", 0,
         "STATUS=1", {"EMPLOYEE", "FULLNAME"}, company + " - Sage Accpac Employees"},
        {"GLSegmentCode", [](APFinderInterface& a, const Session& s) { a.FindAP_GLSegmentCode(s, kApp, false, " 000002 "); },
         "GL0021", 0, "IDSEG = \"000002\"", {"SEGVAL", "SEGVALDESC"}, company + " - Sage Accpac GL Segment Codes"},
        {"EarningDeduction", [](APFinderInterface& a, const Session& s) { a.FindAP_EarningDeduction(s, kApp, false); },
         "CP0007", 0, "INACTIVE=0", {"EARNDED", "LONGDESC"}, company + " - Sage Accpac Earning/Deduction Codes"},
        {"BankDeposits", [](APFinderInterface& a, const Session& s) { a.FindAP_BankDeposits(s, kApp, false); }, "BK0420",
         0, "STATUS = 1", {"BANK", "DEPOSIT"}, titled + " - Sage Accpac Bank Deposits"},
        {"OrderByInfo", [](APFinderInterface& a, const Session& s) { a.FindAP_OrderByInfo(s, kApp, false, 2, "1105"); },
         "AR0037", 4, "IDCUST = \"1105\" AND SWPAID = 0", {"DATEDUE", "IDINVC"},
         titled + " - Sage Accpac Document Sched. Payment (Due Date)"},
        {"TaxClass", [](APFinderInterface& a, const Session& s) { a.FindAP_TaxClass(s, kApp, false, "BCPST"); }, "TX0001",
         0, "AUTHORITY = \"BCPST\" AND CLASSTYPE = 1 AND CLASSAXIS = 1", {"CLASS", "DESC"},
         titled + " - Sage Accpac Customer Tax Classes for BCPST"},
        {"TaxGroups", [](APFinderInterface& a, const Session& s) { a.FindAP_TaxGroups(s, kApp, false, "1105"); }, "TX0003",
         0, "TTYPE=1", {"GROUPID", "DESC"}, titled + " - Sage Accpac Tax Groups"},
        {"Documents", [](APFinderInterface& a, const Session& s) { a.FindAP_Documents(s, kApp, false, "1105", 1); },
         "AR0036", 0, "IDCUST = \"1105\" AND SWPAID = 0", {"IDCUSTPO", "IDINVC"}, titled + " - Sage Accpac Documents"},
        {"DocNum", [](APFinderInterface& a, const Session& s) { a.FindAP_DocNum(s, kApp, false, "1105"); }, "AR0037", 0,
         "IDCUST = \"1105\" AND SWPAID = 0", {"IDINVC", "CNTPAYM"}, titled + " - Sage Accpac Document Sched. Payments"},
        {"Accounts", [](APFinderInterface& a, const Session& s) { a.FindAP_Accounts(s, kApp, false); }, "GL0001", 0, "",
         {"ACCTFMTTD", "ACCTDESC"}, titled + " - Sage Accpac Documents"},
        {"DistributionCodes", [](APFinderInterface& a, const Session& s) { a.FindAP_DistributionCodes(s, kApp, false); },
         "AR0015", 0, "", {"IDDIST", "TEXTDESC", "IDACCTREV"}, titled + " - Sage Accpac Documents"},
    };
    for (const Case& c : cases) {
        auto finder = fx.create();
        finder->setResult1(QStringLiteral("old 1"));
        finder->setResult2(QStringLiteral("old 2"));
        finder->setResult3(QStringLiteral("old 3"));
        ui::clearModalScripts();
        ui::queueModalScript([](QWidget& dialog) { chooseRow(dialog, 2); });
        c.call(*finder, fx.session);

        EXPECT_EQ(ui::modalLog(), QStringList{c.caption}) << c.name;
        QStringList expected = recordAt(*fx.session, c.viewId, c.order, c.filter, c.fields, 2);
        ASSERT_EQ(expected.size(), c.fields.size()) << c.name << ": the demo has no second record";
        while (expected.size() < 3) expected << QStringLiteral("old %1").arg(expected.size() + 1);
        EXPECT_EQ(finder->Result1(), expected[0]) << c.name;
        EXPECT_EQ(finder->Result2(), expected[1]) << c.name;
        EXPECT_EQ(finder->Result3(), expected[2]) << c.name;
        EXPECT_TRUE(vq::test::messageBoxes().shown.empty()) << c.name;
    }
}

TEST(APFinderLookUps, CancelCloseBoxAndSeed)
{
    Fixture fx;
    auto finder = fx.create();
    // Cancel on a new object and the close box right after the first fill return nothing.
    ui::queueModalScript([](QWidget& dialog) { dialog.findChild<controls::ArrowButton*>(QStringLiteral("twbCancel"))->click(); });
    finder->FindAP_Accounts(fx.session, kApp, true);
    finder->FindAP_Accounts(fx.session, kApp, false);  // no script: closed at once
    EXPECT_TRUE(finder->Result1().isEmpty());
    EXPECT_TRUE(finder->Result2().isEmpty());

    // A seed: the first result starts with it and the box holds it; a Find with an empty box lists
    // every active employee. XP look on the buttons.
    ui::queueModalScript([](QWidget& dialog) {
        auto* grid = dialog.findChild<FlexGrid*>(QStringLiteral("FinderGrid"));
        auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        auto* find = dialog.findChild<controls::ArrowButton*>(QStringLiteral("twbFind"));
        EXPECT_EQ(search->text(), QStringLiteral("E003"));
        EXPECT_EQ(grid->grid().TextMatrix(1, 0), QStringLiteral("E0030"));
        EXPECT_EQ(grid->grid().Rows(), 2);
        EXPECT_EQ(find->ButtonType(), 3);
        search->clear();
        find->click();
        EXPECT_GT(grid->grid().Rows(), 3);
        chooseRow(dialog, 2);
    });
    finder->FindAP_Employee(fx.session, QStringLiteral("  ") + kApp + QStringLiteral(" "), true, QStringLiteral("E003"));
    EXPECT_EQ(finder->Result1(), QStringLiteral("E0020"));
    // The application name is taken trimmed.
    EXPECT_EQ(reg::getSetting(kApp, QStringLiteral("AutoFind"), QStringLiteral("CheckBox")), QStringLiteral("0"));
}

TEST(APFinderLookUps, RefusedViewsAndUnknownOrdersShowNoDialog)
{
    Fixture fx;
    auto finder = fx.create();
    finder->setResult1(QStringLiteral("kept"));
    // The order-by look-up knows orders 0 to 5 only.
    finder->FindAP_OrderByInfo(fx.session, kApp, false, 6, QStringLiteral("1105"));
    finder->FindAP_OrderByInfo(fx.session, kApp, false, -1, QStringLiteral("1105"));
    EXPECT_TRUE(ui::modalLog().isEmpty());
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());

    // A company without payroll has no employees view: the ERP's refusal is shown, no dialog.
    auto other = fx.site.open(QStringLiteral("SAMINC"));
    finder->FindAP_Employee(other, kApp, false);
    EXPECT_TRUE(ui::modalLog().isEmpty());
    ASSERT_FALSE(vq::test::messageBoxes().shown.empty());
    const auto& box = vq::test::messageBoxes().last();
    EXPECT_EQ(box.title, QStringLiteral("Sage Accpac Finder Error"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("In Procedure: clsZB_APF.FindAP_Employee."))) << box.text.toStdString();
    EXPECT_EQ(other->errors().count(), 0);
    EXPECT_EQ(finder->Result1(), QStringLiteral("kept"));
}

TEST(APFinderLookUps, BothClassesCreatedByIdentity)
{
    Fixture fx;
    // The ERP's session, too, comes from its class identity.
    auto session = com::CreateObjectAs<xapi::Session>(QString::fromLatin1(xapi::kSessionProgId));
    session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("SAMINC"), fx.site.today());
    auto finder = fx.create();
    // The user's setting opens the dialog maximised.
    reg::saveSetting(kApp, QStringLiteral("ConnectInfo"), QStringLiteral("FinderMax"), QStringLiteral("True"));
    ui::queueModalScript([](QWidget& dialog) {
        EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
        chooseRow(dialog, 1);
    });
    finder->FindAP_BankDeposits(session, kApp, false);
    EXPECT_EQ(finder->Result1(), QStringLiteral("CHQ"));
    EXPECT_EQ(finder->Result2(), QStringLiteral("3"));
}

// A second look-up started while one is open (a host's timer, on a second object) is refused in a
// box and returns; the open one goes on and returns its pick.
TEST(APFinderLookUps, ASecondLookUpWhileOneIsOpenIsRefusedAndTheFirstGoesOn)
{
    Fixture fx;
    auto first = fx.create();
    auto second = fx.create();
    second->setResult1(QStringLiteral("kept"));
    ui::queueModalScript([&](QWidget& dialog) {
        second->FindAP_TaxGroups(fx.session, kApp, false, QString());  // while this one shows
        chooseRow(dialog, 1);
    });
    first->FindAP_BankDeposits(fx.session, kApp, false);
    EXPECT_EQ(ui::modalLog().size(), 1) << "one dialog shown";
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(vq::test::messageBoxes().last().title, QStringLiteral("VQ Sage Accpac Finder"));
    EXPECT_EQ(vq::test::messageBoxes().last().text,
              QStringLiteral("Another look-up is open. Close it before starting a new one."));
    EXPECT_EQ(second->Result1(), QStringLiteral("kept"));
    EXPECT_FALSE(first->Result1().isEmpty()) << "the open look-up returned its pick";

    // Once it is closed, the next look-up opens.
    ui::queueModalScript([](QWidget& dialog) { chooseRow(dialog, 1); });
    second->FindAP_BankDeposits(fx.session, kApp, false);
    EXPECT_EQ(second->Result1(), first->Result1());
}

// A blank registry argument (the name the look-up keeps the user's settings under) is refused in
// a box before anything is shown.
TEST(APFinderLookUps, ABlankRegistryArgumentIsRefused)
{
    Fixture fx;
    auto finder = fx.create();
    for (const QString& registry : {QString(), QStringLiteral("   ")}) {
        vq::test::messageBoxes().clear();
        finder->FindAP_Accounts(fx.session, registry, false);
        EXPECT_TRUE(ui::modalLog().isEmpty());
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        EXPECT_EQ(vq::test::messageBoxes().last().text,
                  QStringLiteral("The look-up needs the name under which it keeps the user's settings, and the "
                                 "registry argument is blank."));
    }
}

}  // namespace
}  // namespace vq::finder
