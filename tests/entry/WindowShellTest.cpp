// The window as a whole: loading over a 53A company, the caption, the layout per transaction
// type, resizing, closing, the helper programs.

#include "EntryFixture.h"

namespace vq::test {

TEST_F(EntryWindowTest, LoadsOverAnOlderCompany)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Vequant: OLDLTD - Receipt Entry"));
    EXPECT_EQ(ui().cboTransType->currentText(), QStringLiteral("Receipt"));
    EXPECT_EQ(ui().msfgVQ->grid().Cols(), 20);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    screenshot(QStringLiteral("receipt"));
}

}  // namespace vq::test
