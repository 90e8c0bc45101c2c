/*
 * Tests the two error reporters, each with fresh globals and a FakeSession as the global session.
 * ErrorMessenger shows one program-error box built from the number, the description and the
 * procedure label. ErrorACCPAC turns the session's error list into ERP boxes and clears the list.
 * It falls back to the messenger when the list is empty or cannot be read. Boxes are read back
 * from the test environment's record of shown boxes.
 */
#include "FakeSession.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vq::core;
using vq::ui::Icon;
using vq::ui::MessageBoxRequest;

namespace {

// The two tails differ in one word, and that word tells the paths apart: the second ends both the
// messenger's report of its own failure and the ERP entry boxes.
const QString kMessengerTail = "\r\n\nPlease contact Sorbex if this error occurs frequently.";
const QString kAccpacTail = "\r\n\nPlease contact Sorbex if the error occurs frequently.";

class ErrorBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        session = std::make_shared<vq::test::FakeSession>();
        vqSession = session;
    }
    void TearDown() override { resetGlobals(); }

    const std::vector<MessageBoxRequest>& shown() { return vq::test::messageBoxes().shown; }

    std::shared_ptr<vq::test::FakeSession> session;
};

// Fails to show the first box, then shows the rest through the test's scripted boxes.
class FirstBoxFails final : public vq::ui::MessageBoxService {
public:
    // Throws error 7 on the first request only, so the recorded box is the reporter's own fallback
    // box.
    vq::ui::Answer show(const MessageBoxRequest& request) override
    {
        if (!failed_) {
            failed_ = true;
            throw vq::VbError(7, "Out of memory");
        }
        return vq::test::messageBoxes().show(request);
    }

private:
    bool failed_ = false;
};

TEST_F(ErrorBoxes, MessengerShowsNumberDescriptionAndLabel)
{
    ErrorMessenger(vq::err::EFail, "Unspecified error", "frmLogin.twbOK_Click");
    // Number 0 shows no box, so one box is shown in all.
    ErrorMessenger(0, "nothing to report", "modGeneral.Anything");

    ASSERT_EQ(shown().size(), 1u);
    const MessageBoxRequest& box = shown()[0];
    EXPECT_EQ(box.title, "Vequant Error");
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(box.buttons, vq::ui::Buttons::OKOnly);
    // EFail prints as its signed value.
    EXPECT_EQ(box.text, "-2147467259: Unspecified error\r\n\nIn Procedure: frmLogin.twbOK_Click." + kMessengerTail);
}

TEST_F(ErrorBoxes, MessengerFallsBackToItsOwnFailure)
{
    FirstBoxFails failing;
    vq::ui::setMessageBoxService(&failing);
    ErrorMessenger(13, "Type mismatch", "frmVQ54.Load_Batches");

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Vequant Error");
    // The box-showing failure is reported under the messenger's own label, and the original error
    // 13 is not shown.
    EXPECT_EQ(shown()[0].text, "7: Out of memory\r\n\nIn Procedure: modGeneral.ErrorMessenger." + kAccpacTail);
}

TEST_F(ErrorBoxes, AccpacShowsTheFirstThreeAndLastTwoEntriesThenClears)
{
    struct Case {
        int entries;
        std::vector<int> shownPositions;
    };
    // Up to five entries are all shown; beyond that, the first three and the last two. For
    // example, seven entries show positions 0, 1, 2, 5 and 6.
    const Case cases[] = {
        {1, {0}},
        {5, {0, 1, 2, 3, 4}},
        {6, {0, 1, 2, 4, 5}},
        {7, {0, 1, 2, 5, 6}},
    };
    for (const Case& c : cases) {
        vq::test::messageBoxes().clear();
        // The priority, i % 4, is the number each box shows.
        for (int i = 0; i < c.entries; ++i) session->errorList.add(i % 4, QString("Entry %1").arg(i));
        ErrorACCPAC(vq::xapi::ErpRefusal, "Refused", "modGeneral.Get_FiscalInfo");

        ASSERT_EQ(shown().size(), c.shownPositions.size()) << c.entries;
        for (std::size_t k = 0; k < shown().size(); ++k) {
            const int position = c.shownPositions[k];
            EXPECT_EQ(shown()[k].title, "Sage Accpac Error");
            EXPECT_EQ(shown()[k].icon, Icon::Exclamation);
            EXPECT_EQ(shown()[k].buttons, vq::ui::Buttons::OKOnly);
            EXPECT_EQ(shown()[k].text, QString("%1: Entry %2\r\n\nIn Procedure: modGeneral.Get_FiscalInfo.").arg(position % 4).arg(position) + kAccpacTail);
        }
        EXPECT_EQ(session->errorList.count(), 0) << c.entries;
    }
}

TEST_F(ErrorBoxes, AccpacWithoutEntriesReportsTheCallersError)
{
    ErrorACCPAC(0, "", "modGeneral.Version_AR");
    EXPECT_TRUE(shown().empty());

    ErrorACCPAC(91, "Object variable not set", "modGeneral.Version_AR");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Vequant Error");
    EXPECT_EQ(shown()[0].text, "91: Object variable not set\r\n\nIn Procedure: modGeneral.Version_AR." + kMessengerTail);
    // An empty list is not cleared.
    EXPECT_EQ(session->errorList.clearCalls, 0);

    // No session at all: the caller's error is still the one reported.
    vqSession.reset();
    // The overload taking a VbError carries the number and the description.
    ErrorACCPAC(vq::VbError(5, "Invalid procedure call"), "frmLogin.twbOK_Click");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].text, "5: Invalid procedure call\r\n\nIn Procedure: frmLogin.twbOK_Click." + kMessengerTail);
}

TEST_F(ErrorBoxes, AccpacReportsItsOwnFailureAsAProgramError)
{
    session->errorList.add(3, "Severe");
    // Reading any entry throws, so the reported error is the list's own failure under
    // ErrorACCPAC's label, and the caller's error 1 is dropped.
    session->errorList.failItems = true;
    ErrorACCPAC(1, "ignored", "modGeneral.Check_TaxGroup");

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Vequant Error");
    EXPECT_EQ(shown()[0].text, QString::number(vq::xapi::ErpRefusal) +
                                   ": The error list cannot be read.\r\n\nIn Procedure: modGeneral.ErrorACCPAC." + kMessengerTail);
}

}  // namespace
