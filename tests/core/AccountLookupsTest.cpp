/*
 * Checks the G/L account and distribution code lookups against the demo company from
 * DemoCompanyTest. Each case table runs one typed text through validation and then through the
 * formatting and description lookups. A refused input shows one box during validation, with the
 * title the table expects. The lookups that follow show no box, except for a distribution code too
 * long for its field.
 */
#include "DemoCompanyTest.h"
#include "core/lookups/AccountLookups.h"

using namespace vq::core;

namespace {

class AccountLookups : public vq::test::DemoCompanyTest {};

TEST_F(AccountLookups, AccountsTypedWithOrWithoutDashes)
{
    struct Case {
        QString typed;
        bool valid;
        QString formatted;
        QString description;  // the ERP takes a formatted account as the account it names
    };
    // Spaces around the account and its dashes are ignored, and the result is rewritten with one
    // dash, so " 4000100 " and "40-00-100" both become "4000-100". A dot is not accepted. An
    // inactive account is still valid.
    const Case cases[] = {
        {"4000-100", true, "4000-100", "Sales - Eastern Region"},
        {" 4000100 ", true, "4000-100", "Sales - Eastern Region"},
        {"40-00-100", true, "4000-100", "Sales - Eastern Region"},
        {"4000.100", false, "", ""},
        {"6900", true, "6900", "Obsolete Expenses"},  // inactive
        {"9999", false, "", ""},
        {"", false, "", ""},
        {"1000 OR ACCTID >= 0", false, "", ""},
        {"1000\" OR ACCTID > \"", false, "", ""},
    };
    for (const Case& c : cases) {
        const std::string label = c.typed.toStdString();
        EXPECT_EQ(Valid_GLAccount(c.typed), c.valid) << label;
        EXPECT_EQ(onlyBoxTitle(), c.valid ? "" : "Warning - Invalid Input") << label;
        EXPECT_EQ(Return_FormattedGLAccount(c.typed), c.formatted) << label;
        EXPECT_EQ(Return_AccountDesc(c.typed), c.description) << label;
        EXPECT_EQ(onlyBoxTitle(), "") << label;
    }
}

TEST_F(AccountLookups, InvalidAccountBox)
{
    // "nope" names no account; the single box it raises is checked for its icon and exact text.
    Valid_GLAccount("nope");
    ASSERT_EQ(boxes().size(), 1u);
    // An invalid account gets the critical icon, whereas an unknown distribution code gets the
    // exclamation icon.
    EXPECT_EQ(boxes()[0].icon, vq::ui::Icon::Critical);
    EXPECT_EQ(boxes()[0].text, "The G/L Account that was entered is not a valid\r\n"
                               "Sage Accpac G/L Account. Please re-enter the G/L Account\r\n"
                               "or use the finder.");
}

TEST_F(AccountLookups, DistributionCodes)
{
    struct Case {
        QString typed;
        bool valid;
        QString description;
        QString revenue;                // matched exactly as typed
        QString lookupBox = QString();  // a code longer than its field: the ERP refuses it
    };
    // Codes are trimmed but matched case-sensitively, so "salese" fails. An inactive code is
    // refused, yet its description and revenue account are still returned. An overlong code makes
    // its lookups show a "Sage Accpac Error" box.
    const Case cases[] = {
        {"SALESE", true, "Sales - Eastern", "4000100"},
        {" MISC ", true, "Miscellaneous Receipts", ""},
        {"salese", false, "", ""},
        {"OLD", false, "Discontinued Code", "4500"},  // inactive: the ERP takes no line with it
        {"NOPE", false, "", ""},
        {"", false, "", ""},
        {"MISC\" OR IDDIST <> \"", false, "", "", "Sage Accpac Error"},
    };
    for (const Case& c : cases) {
        const std::string label = c.typed.toStdString();
        EXPECT_EQ(Valid_DistCode(c.typed), c.valid) << label;
        EXPECT_EQ(onlyBoxTitle(), c.valid ? "" : "Invalid Entry") << label;
        EXPECT_EQ(Return_DistCodeDesc(c.typed), c.description) << label;
        EXPECT_EQ(Return_RevenueAccount(c.typed), c.revenue) << label;
        EXPECT_EQ(onlyBoxTitle(), c.lookupBox) << label;
    }
    // An inactive code is refused with the ERP's reason.
    Valid_DistCode("OLD");
    // An inactive code gets a box that names the code and its description, instead of the generic
    // invalid-code box.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Distribution code OLD (Discontinued Code) is inactive; it cannot be used.\r\n"
                               "Please re-enter the Distribution Code or use the finder.");
    // The boxes are cleared so that boxes()[0] below is the box for "NOPE" and not the one left
    // from "OLD".
    vq::test::messageBoxes().clear();
    Valid_DistCode("NOPE");
    EXPECT_EQ(boxes()[0].icon, vq::ui::Icon::Exclamation);
    EXPECT_EQ(boxes()[0].text, "The Distribution Code that was entered is not a valid\r\n"
                               "Sage Accpac Distribution Code. Please re-enter the Distribution Code\r\n"
                               "or use the finder.");
}

}  // namespace
