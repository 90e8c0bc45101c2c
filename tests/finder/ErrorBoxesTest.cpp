// The lookup library's two error boxes.

#include "finder/library/LibraryState.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace vq::finder {
namespace {

// The title every box in both tests is expected to carry.
const QString kTitle = QStringLiteral("Sage Accpac Finder Error");
// Appended to every expected box text below, so each expectation is the body plus this closing
// line.
const QString kContact = QStringLiteral("\r\n\nPlease contact Sorbex if this error occurs frequently.");

// Number 0 shows no box. Otherwise text, information and label appear trimmed, and blank
// information (case 91, three spaces) drops its "Information:" part.
TEST(LibraryErrorMessenger, ShowsNumberTextInformationAndLabel)
{
    struct Case {
        long number;
        const char* text;
        const char* information;
        const char* label;
        const char* expected;  // nullptr: no box
    };
    const Case cases[] = {
        {0, "anything", "x", "y", nullptr},
        {91, "  Object variable not set ", "   ", " frmAPFinder.Form_Resize ",
         "91; Object variable not set\r\n\nIn Procedure: frmAPFinder.Form_Resize."},
        {-2147467259, "Refused", " Check the company ", "clsFinder.ShowFinder",
         "-2147467259; Refused\r\n\nInformation: Check the company\r\n\nIn Procedure: clsFinder.ShowFinder."},
    };
    for (const Case& c : cases) {
        // Cleared before each case so that shown.size() counts only this call's boxes.
        vq::test::messageBoxes().clear();
        ErrorMessenger(c.number, QString::fromLatin1(c.text), QString::fromLatin1(c.information),
                       QString::fromLatin1(c.label));
        if (!c.expected) {
            EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
            continue;
        }
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u) << c.number;
        const auto& box = vq::test::messageBoxes().last();
        EXPECT_EQ(box.text, QString::fromLatin1(c.expected) + kContact);
        EXPECT_EQ(box.title, kTitle);
        EXPECT_EQ(box.icon, ui::Icon::Exclamation);
        EXPECT_EQ(box.buttons, ui::Buttons::OKOnly);
    }
}

TEST(LibraryErrorAccpac, ShowsTheFirstThreeAndLastTwoSessionErrorsThenClearsThem)
{
    auto site = xapi::demo::DemoSite::create();
    // ErrorACCPAC reads g_objSession, so it is set before any call and reset at the end.
    g_objSession = site.open(QStringLiteral("SAMINC"));
    auto& boxes = vq::test::messageBoxes();

    // No session errors: the program error goes to the general box, number 0 shows nothing.
    ErrorACCPAC(0, QString(), QStringLiteral("clsVQ_APF.FindAP_Accounts"));
    EXPECT_TRUE(boxes.shown.empty());
    ErrorACCPAC(13, QStringLiteral("Type mismatch"), QStringLiteral("clsVQ_APF.FindAP_Accounts"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("13; Type mismatch\r\n\nIn Procedure: clsVQ_APF.FindAP_Accounts.") + kContact);

    // n = 5 keeps every error; n = 7 shows whether the middle errors are left out.
    for (int n : {5, 7}) {
        boxes.clear();
        xapi::Errors& errors = g_objSession->errors();
        errors.clear();
        // Views named ZZ0000, ZZ0001 and on are opened, and each VbError is swallowed, until the
        // session holds exactly n errors.
        for (int i = 0; errors.count() < n; ++i) {
            try {
                g_objSession->openView(QStringLiteral("ZZ%1").arg(i, 4, 10, QLatin1Char('0')));
            } catch (const VbError&) {
            }
        }
        ASSERT_EQ(errors.count(), n);
        std::vector<QString> expected;
        // For n = 5 indices 0 to 4 all qualify (five boxes); for n = 7 indices 0, 1, 2, 5 and 6
        // do, so 3 and 4 are skipped.
        for (int i = 0; i < n; ++i)
            if (i < 3 || i >= n - 2) {
                const auto e = errors.item(i);
                expected.push_back(QString::number(e.priority) + QStringLiteral(": ") + e.description +
                                   QStringLiteral("\r\n\nIn Procedure: clsFinder.FillFinderGrid.") + kContact);
            }
        // With session errors present, the number and text passed are expected in no box; each box
        // shows priority and description.
        ErrorACCPAC(1, QStringLiteral("unused"), QStringLiteral("clsFinder.FillFinderGrid"));
        ASSERT_EQ(boxes.shown.size(), expected.size()) << n;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(boxes.shown[i].text, expected[i]);
            EXPECT_EQ(boxes.shown[i].title, kTitle);
            EXPECT_EQ(boxes.shown[i].icon, ui::Icon::Exclamation);
        }
        // Showing the errors also empties the session's error list.
        EXPECT_EQ(errors.count(), 0);
    }
    // Reset so later tests do not inherit this session.
    g_objSession.reset();
}

}  // namespace
}  // namespace vq::finder
