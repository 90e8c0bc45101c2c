// A receipt printed while another company's database has been copied over the signed-on
// company's file (written in place, so the file keeps its name and inode): the print writes no
// PDF, mixing the signed-on company's name with the other company's rows or otherwise, and tells
// the clerk that the company's database was removed or replaced. Copied as it is, and with the
// header the look at the file compares (identity number, change counter) made the signed-on
// file's, as a copy made from it and changed, say, would carry.

#include "PrintTestSupport.h"

#include "support/DatabaseCopiedOver.h"

#include <QDir>
#include <QFileInfo>

using namespace vq;
using namespace vq::test;

namespace {

QStringList pdfFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

class ReplacedFilePrint : public PrintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplacedFilePrint, IsRefusedAndNothingIsPrinted)
{
    signOn("SAMLTD");
    printToPdfPrinter();
    const Keyed cash = postUnappliedCash("1100", "75.00");

    // The same receipt printed before the change: it goes to a PDF file.
    print(Kind::UnappliedCash, cash);
    ASSERT_EQ(takeBoxTitles(), QStringList());
    const QString printed = printing::lastReport()->lastOutputFile();
    ASSERT_TRUE(QFileInfo::exists(printed));
    const QString folder = QFileInfo(printed).absolutePath();
    const QStringList before = pdfFilesIn(folder);

    const QString file = site.databasePath("SAMLTD");
    writeLogBack(file);
    writeLogBack(site.databasePath("SAMINC"));
    writeOver(site.databasePath("SAMINC"), file, GetParam());

    for (const Kind kind : {Kind::UnappliedCash, Kind::Receipt}) {
        SCOPED_TRACE(int(kind));
        print(kind, cash);
        EXPECT_EQ(pdfFilesIn(folder), before) << "a receipt printed from the file now there";
        const auto& shown = messageBoxes().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown.front().text.contains(
            QStringLiteral("The database of company SAMLTD was removed or replaced while you were signed on")))
            << shown.front().text.toStdString();
        messageBoxes().clear();
        EXPECT_TRUE(printing::printedMessage().endsWith(QStringLiteral("was not printed")))
            << printing::printedMessage().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AnotherCompanysDatabaseCopiedOver, ReplacedFilePrint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& header) {
                             return header.param ? "WithThisFilesHeader" : "AsItIs";
                         });

}  // namespace
