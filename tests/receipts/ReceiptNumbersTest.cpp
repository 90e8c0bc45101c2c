// Receipt numbers the program makes stay unique when several clerks save into one batch at once:
// each clerk is a process of its own (the saver program beside this test); an entry the ERP
// stores under the next free number because another clerk took its number gets the receipt number
// of the number it was stored under.

#include "ProcedureFixture.h"

#include "receipts/EntryNumber.h"
#include "support/ViewRecords.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace vq::test {

TEST_F(ReceiptProcedureTest, ReceiptNumbersStayUniqueWhenClerksSaveIntoOneBatchAtOnce)
{
    signOn(QStringLiteral("SAMINC"));
    const QString batch = demoBatch(QStringLiteral("Receipts - new"));
    ASSERT_FALSE(batch.isEmpty());
    const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/vq_receipt_number_saver");
    constexpr int kClerks = 3, kSavesEach = 12;
    std::vector<std::unique_ptr<QProcess>> clerks;
    for (int c = 0; c < kClerks; ++c) {
        auto p = std::make_unique<QProcess>();
        p->start(saver, {QStringLiteral("SAMINC"), batch, QStringLiteral("1100"), QString::number(kSavesEach)});
        ASSERT_TRUE(p->waitForStarted()) << saver.toStdString();
        clerks.push_back(std::move(p));
    }
    QStringList lines;
    for (auto& p : clerks) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        lines += QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^refused "))), QStringList());
    EXPECT_EQ(lines.size(), kClerks * kSavesEach);

    // Every stored receipt of the batch has a number of its own, the one made for the number it
    // was stored under; every clerk was told the number stored.
    const QStringList stored = viewRecords(*core::vqSession, QStringLiteral("AR0042"),
                                           QStringLiteral("CNTBTCH = ") + batch, {"CNTITEM", "IDRMIT"});
    ASSERT_EQ(stored.size(), kClerks * kSavesEach);
    QSet<QString> numbers;
    for (const QString& row : stored) {
        const QString entry = row.section(QLatin1Char('|'), 0, 0);
        const QString number = row.section(QLatin1Char('|'), 1, 1);
        EXPECT_FALSE(numbers.contains(number)) << number.toStdString() << " is on two receipts";
        numbers.insert(number);
        EXPECT_EQ(number, receipts::madeReceiptNumber(batch, entry, site->today())) << row.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("saved ") + number + QLatin1Char(' ') + entry)) << row.toStdString();
    }
}

}  // namespace vq::test
