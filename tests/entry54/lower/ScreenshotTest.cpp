// Pictures of the window with a receipt's documents and with a misc. receipt's distribution
// lines; written into the folder named by $VQ_SCREENSHOTS when it is set, for a person to look
// at.

#include "LowerFixture.h"

#include <QDir>
#include <QImage>

namespace vq::test {

namespace {

void keep(QWidget& window, const QString& name)
{
    window.resize(window.size());
    const QImage picture = window.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("VQ_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name + ".png")));
}

}  // namespace

TEST_F(LowerTest, PicturesOfTheDocumentsAndTheDistributionLines)
{
    frmVQ54& receipt = searchedReceipt("SAMINC", "1120", "3,000.00", true);
    clickCell(receipt, 3, 5);
    keep(receipt, "entry54-receipt-documents");
    closeWindow();

    frmVQ54& misc = newEntry("SAMLTD", kMisc);
    misc.txtPayer->setText("Service counter");
    typeAmount(misc, "500.00");
    misc.kqeTaxGroup->setText("BC");
    bool cancel = false;
    misc.kqeTaxGroup_Validate(cancel);
    enterValue(misc, 1, 1, "SERV", 1, 5);
    typeInEditor(misc, "250");
    clickCell(misc, 1, 1);
    editorKey(misc, controls::key::Insert);
    typeInEditor(misc, "CONSLT");
    clickCell(misc, 2, 5);
    typeInEditor(misc, "196.43");
    clickCell(misc, 2, 6);
    EXPECT_EQ(misc.lblTotTax->text(), "53.57");
    EXPECT_EQ(misc.lblDistribution->text(), "0.00");
    EXPECT_TRUE(misc.twbSave->isEnabled());
    keep(misc, "entry54-misc-lines");
}

}  // namespace vq::test
