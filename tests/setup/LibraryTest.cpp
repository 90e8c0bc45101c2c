/*
 * Checks the title, icon and text of the box that vq::setup::ErrorMessenger shows.
 */
#include "SetupTestSupport.h"

#include "setup/DBSetup.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(SetupLibrary, ErrorBoxNamesTheLibraryAndTheProcedure)
{
    // Traced: number 0, "Nothing wrong" and "frmSetup.Remove_User" give the text "0; Nothing
    // wrong", then the procedure with "VQDBSetup." put before it.
    vq::setup::ErrorMessenger(0, "Nothing wrong", "frmSetup.Remove_User");
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u) << "number 0 is shown like any other";
    const auto& box = vq::test::messageBoxes().last();
    EXPECT_EQ(box.title, "Company Setup Error");
    EXPECT_EQ(box.icon, vq::ui::Icon::None);
    EXPECT_EQ(box.text, "0; Nothing wrong\r\n\nIn Procedure: VQDBSetup.frmSetup.Remove_User.\r\n\n"
                        "Please contact Sorbex if this error occurs frequently.");
}

}  // namespace
