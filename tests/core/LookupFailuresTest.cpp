// Every look-up reports an ERP failure through the ERP's error box with its own label and
// answers its failure value; blank keys answer at once without asking the ERP.

#include "DemoCompanyTest.h"
#include "core/lookups/AccountLookups.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/TaxLookups.h"

#include <functional>

using namespace vq::core;

namespace {

// Each test starts from the demo fixture, signed on to the default company.
class LookupFailures : public vq::test::DemoCompanyTest {};

TEST_F(LookupFailures, ErpErrorsShowTheSessionsErrorsWithTheRoutinesLabel)
{
    // Declared outside the cases so that the Get_TaxAuthorities lambda, which captures by
    // reference, can read count after the call.
    TaxAuthorityArray authorities;
    std::int16_t count = 0;
    struct Case {
        const char* routine;
        std::function<bool()> failedQuietly;  // the failure value came back
    };
    const Case cases[] = {
        {"Get_SelectedCustomer", [] {
             CustomerRecord customer;
             return !Get_SelectedCustomer("1100", "CAD", customer) && customer.strCustID.isEmpty();
         }},
        {"Get_APCustomerInfo", [] {
             std::array<QString, 5> classes;
             Get_APCustomerInfo("1100", classes);
             return classes[0].isEmpty();
         }},
        {"Return_CustomerTaxGroup", [] { return Return_CustomerTaxGroup("1100").isEmpty(); }},
        {"Return_ExchangeRate", [] { return Return_ExchangeRate("USD", "CAD").isZero(); }},
        {"Get_FiscalInfo", [] { Get_FiscalInfo(); return g_arrFiscalYears.empty(); }},
        {"Version_AR", [] { return Version_AR().isEmpty(); }},
        {"Return_DefaultPaymentCode", [] { return Return_DefaultPaymentCode().isEmpty(); }},
        {"Valid_GLAccount", [] { return !Valid_GLAccount("1000"); }},
        {"Return_FormattedGLAccount", [] { return Return_FormattedGLAccount("1000").isEmpty(); }},
        {"Return_AccountDesc", [] { return Return_AccountDesc("1000").isEmpty(); }},
        {"Valid_DistCode", [] { return !Valid_DistCode("MISC"); }},
        {"Return_DistCodeDesc", [] { return Return_DistCodeDesc("MISC").isEmpty(); }},
        {"Return_RevenueAccount", [] { return Return_RevenueAccount("MISC").isEmpty(); }},
        {"Get_TaxAuthorities", [&] { Get_TaxAuthorities("BC", authorities, count); return count == 0; }},
        {"Return_TaxGroupDesc", [] { return Return_TaxGroupDesc("BC").isEmpty(); }},
        {"Check_TaxGroup", [] { return !Check_TaxGroup("BC"); }},
        {"Return_TaxAuthDesc", [] { return Return_TaxAuthDesc("GST").isEmpty(); }},
        {"Return_TaxAuthIncl", [] { return Return_TaxAuthIncl("GST").isEmpty(); }},
        {"Return_TaxRate", [] { return Return_TaxRate("GST").isZero(); }},
        {"Check_TaxClass", [] { return !Check_TaxClass("GST", 1, 1, "1"); }},
        {"Return_TaxClassDesc", [] { return Return_TaxClassDesc("GST", 1, 1, "1").isEmpty(); }},
    };
    // Closing the demo session makes each later ERP call fail, so every routine takes its error
    // path.
    vqSession->close();  // every further ERP call is refused
    for (const Case& c : cases) {
        // Emptied before each case so that the count check below measures only what the routine
        // leaves behind.
        vqSession->errors().clear();
        vq::test::messageBoxes().clear();
        EXPECT_TRUE(c.failedQuietly()) << c.routine;
        // The assertion stops the test if a routine failed without any box, since back() needs at
        // least one box.
        ASSERT_FALSE(boxes().empty()) << c.routine;
        // The last box is checked because the ERP reporter shows one box per error entry.
        EXPECT_EQ(boxes().back().title, "Sage Accpac Error") << c.routine;
        // The label is "modGeneral." followed by the routine's name, e.g. "In Procedure:
        // modGeneral.Version_AR.".
        EXPECT_TRUE(boxes().back().text.contains(QString("In Procedure: modGeneral.%1.").arg(c.routine))) << c.routine;
        // The reporter clears the session's error list after showing it.
        EXPECT_EQ(vqSession->errors().count(), 0) << c.routine;
    }
}

TEST_F(LookupFailures, BlankKeysAskNothing)
{
    // With no session, any ERP call would fail and show a box, so an empty box list proves each
    // blank key was answered without one.
    vqSession.reset();  // any ERP call would show an error box
    TaxAuthorityArray authorities;
    EXPECT_EQ(Return_AccountDesc("  "), "");
    EXPECT_EQ(Return_DistCodeDesc(""), "");
    EXPECT_EQ(Return_TaxGroupDesc(" "), "");
    EXPECT_EQ(Return_TaxAuthDesc(""), "");
    EXPECT_EQ(Return_TaxAuthIncl(""), "");
    // A default-constructed authority entry counts as a blank key.
    EXPECT_TRUE(Return_TaxRate(authorities[1]).isZero());
    // Here the blank key is the class, the last argument.
    EXPECT_FALSE(Check_TaxClass("GST", 1, 1, ""));
    EXPECT_EQ(Return_TaxClassDesc(" ", 1, 1, "1"), "");
    EXPECT_TRUE(boxes().empty());

    // Without a session anything else is a program error with the routine's label.
    EXPECT_FALSE(Check_TaxGroup(""));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Vequant Error");
    EXPECT_TRUE(boxes()[0].text.startsWith("91: "));
    EXPECT_TRUE(boxes()[0].text.contains("In Procedure: modGeneral.Check_TaxGroup."));
}

}  // namespace
