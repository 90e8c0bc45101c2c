/*
 * Checks the tax lookups against the demo company's data: the authorities of a tax group by
 * position, whether a group exists and its description, an authority's description, includable
 * flag and rate, and tax class checks. Each test runs a table of cases through the lookup
 * functions and also looks at the title of any message box a call leaves. A failed check is
 * expected to show "Invalid Entry", while a description lookup is expected to show nothing.
 */
#include "DemoCompanyTest.h"
#include "core/lookups/TaxLookups.h"

using namespace vq::core;
using vq::Decimal;

namespace {

class TaxLookups : public vq::test::DemoCompanyTest {
protected:
    // Positions 1 to 5 get OLD1 to OLD5, each marked taxable, so a case can see which positions a
    // lookup overwrote and which it left alone.
    TaxAuthorityArray filled()
    {
        TaxAuthorityArray a;
        for (int n = 1; n <= 5; ++n) a[n] = {QString("OLD%1").arg(n), true};
        return a;
    }
};

TEST_F(TaxLookups, AuthoritiesOfATaxGroupByPosition)
{
    // A group with an empty third position.
    auto groups = vqSession->openView("TX0003", "TX");
    groups->init();
    groups->put("GROUPID", "GAP");
    groups->put("DESC", "Gap group");
    groups->put("AUTHORITY1", "GST");
    groups->put("TAXABLE1", true);
    groups->put("AUTHORITY2", "BCPST");
    groups->put("AUTHORITY4", "ONHST");
    groups->put("TAXABLE4", true);
    groups->insert();

    struct Case {
        QString group;
        int count;
        std::vector<TaxAuthorityRecord> expected;  // positions 1 to 5
    };
    // count is the last filled position, not the number filled: GAP has three authorities but a
    // count of 4. Positions past the group's authorities come back empty. An unknown group leaves
    // the array exactly as filled and sets count to 0. " BC " shows that the group code is
    // trimmed.
    const std::vector<Case> cases = {
        {" BC ", 2, {{"GST", true}, {"BCPST", true}, {}, {}, {}}},
        {"EXPORT", 1, {{"GST", false}, {}, {}, {}, {}}},
        {"GAP", 4, {{"GST", true}, {"BCPST", false}, {}, {"ONHST", true}, {}}},
        {"NOPE", 0, {{"OLD1", true}, {"OLD2", true}, {"OLD3", true}, {"OLD4", true}, {"OLD5", true}}},
    };
    for (const Case& c : cases) {
        TaxAuthorityArray authorities = filled();
        // Starting count at 9 shows that every lookup sets it, including the one that finds
        // nothing.
        std::int16_t count = 9;
        Get_TaxAuthorities(c.group, authorities, count);
        EXPECT_EQ(count, c.count) << c.group.toStdString();
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(authorities[n].Authority, c.expected[std::size_t(n - 1)].Authority) << c.group.toStdString() << n;
            EXPECT_EQ(authorities[n].Taxable, c.expected[std::size_t(n - 1)].Taxable) << c.group.toStdString() << n;
        }
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TaxLookups, TaxGroups)
{
    struct Case {
        QString typed;
        bool exists;
        QString description;
        QString lookupBox = QString();  // a group longer than its field: the ERP refuses it
    };
    // The lookup is case-sensitive ("on" is not found) but trims spaces (" ON " is). Text with
    // quotes cannot widen the lookup's filter: the check fails, and the description lookup gets
    // the ERP's own error box instead of a result.
    const Case cases[] = {
        {"ON", true, "Ontario"},
        {" ON ", true, "Ontario"},
        {"on", false, ""},
        {"NOPE", false, ""},
        {"", false, ""},  // looked up like any other text
        {"ON\" OR GROUPID <> \"", false, "", "Sage Accpac Error"},
    };
    for (const Case& c : cases) {
        const std::string label = c.typed.toStdString();
        EXPECT_EQ(Check_TaxGroup(c.typed), c.exists) << label;
        EXPECT_EQ(onlyBoxTitle(), c.exists ? "" : "Invalid Entry") << label;
        EXPECT_EQ(Return_TaxGroupDesc(c.typed), c.description) << label;
        EXPECT_EQ(onlyBoxTitle(), c.lookupBox) << label;
    }
    Check_TaxGroup("NOPE");
    // The full message, with CRLF line breaks, checked once from the box of the failed check.
    EXPECT_EQ(boxes()[0].text, "The Tax Group that was entered is not a valid\r\n"
                               "Sage Accpac Tax Group. Please re-enter the Tax Group\r\n"
                               "or use the finder.");
}

TEST_F(TaxLookups, Authorities)
{
    struct Case {
        QString authority;
        QString description, includable;
        const char* rate;
    };
    // Authority codes are trimmed. An unknown or empty code gives empty texts and a rate of 0
    // rather than an error box.
    const Case cases[] = {
        {"GST", "Goods and Services Tax", "1", "0.05"},
        {" BCPST ", "British Columbia Provincial Sales Tax", "0", "0.07"},
        {"ONHST", "Ontario Harmonized Sales Tax", "0", "0.13"},
        {"NOPE", "", "", "0"},
        {"", "", "", "0"},
    };
    for (const Case& c : cases) {
        const std::string label = c.authority.toStdString();
        EXPECT_EQ(Return_TaxAuthDesc(c.authority), c.description) << label;
        EXPECT_EQ(Return_TaxAuthIncl(c.authority), c.includable) << label;
        EXPECT_EQ(Return_TaxRate(c.authority), *Decimal::parse(QString::fromLatin1(c.rate))) << label;
    }
    // After signing on to the other company, the overload that takes a whole record returns that
    // authority's rate.
    signOn("SAMINC");
    EXPECT_EQ(Return_TaxRate(TaxAuthorityRecord{"CASTATE", true}), *Decimal::parse(QStringLiteral("0.0725")));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TaxLookups, TaxClassesByKeyAndByFilterAgree)
{
    struct Case {
        QString authority;
        std::int16_t type, axis;
        QString taxClass;
        QString description;  // "" when not found
        bool box;             // the check's "Invalid Entry" box
    };
    // The two functions must agree: the check is true exactly when the description lookup finds
    // text. A blank class or blank authority gives false with no box, while an unknown or
    // non-numeric class, an unknown authority, or quoted filter text gives false with the box. The
    // description lookup never shows a box.
    const Case cases[] = {
        {"GST", 1, 1, "1", "Taxable", false},
        {" GST ", 1, 1, " 2 ", "Tax Exempt", false},
        {"BCPST", 1, 2, "3", "Reduced Rate Goods", false},
        {"GST", 1, 1, "3", "", true},
        {"GST", 1, 1, "abc", "", true},
        {"NOPE", 1, 1, "1", "", true},
        {"GST", 1, 1, "1\" OR CLASS > \"0", "", true},
        {"GST", 1, 1, "  ", "", false},
        {"", 1, 1, "1", "", false},
    };
    for (const Case& c : cases) {
        const std::string label = (c.authority + "/" + c.taxClass).toStdString();
        EXPECT_EQ(Check_TaxClass(c.authority, c.type, c.axis, c.taxClass), !c.description.isEmpty()) << label;
        EXPECT_EQ(onlyBoxTitle(), c.box ? "Invalid Entry" : "") << label;
        EXPECT_EQ(Return_TaxClassDesc(c.authority, c.type, c.axis, c.taxClass), c.description) << label;
        EXPECT_EQ(onlyBoxTitle(), "") << label;
    }
}

}  // namespace
