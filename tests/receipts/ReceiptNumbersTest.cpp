// Receipt numbers the program makes stay unique when several clerks save into one batch at once,
// and a save is kept whole or not at all when the clerk's program is killed in the middle of it:
// each clerk is a process of its own (the saver program beside this test); an entry stored under
// the next free number because another clerk took its number gets the receipt number of the
// number it was stored under. What is stored is read back from the company's database.

#include "ProcedureFixture.h"

#include "receipts/EntryNumber.h"
#include "support/ViewRecords.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace vq::test {

namespace {

// Every stored receipt of the batch as "entry|receipt number".
QStringList storedReceipts(const QString& batch)
{
    return viewRecords(*core::vqSession, QStringLiteral("AR0042"), QStringLiteral("CNTBTCH = ") + batch,
                       {"CNTITEM", "IDRMIT"});
}

// No receipt number of the batch is on two receipts, and each is the one made for its entry.
void expectOneNumberEach(const QString& batch, const QDate& today)
{
    QSet<QString> numbers;
    for (const QString& row : storedReceipts(batch)) {
        const QString entry = row.section(QLatin1Char('|'), 0, 0);
        const QString number = row.section(QLatin1Char('|'), 1, 1);
        EXPECT_FALSE(numbers.contains(number)) << number.toStdString() << " is on two receipts";
        numbers.insert(number);
        EXPECT_EQ(number, receipts::madeReceiptNumber(batch, entry, today)) << row.toStdString();
    }
}

}  // namespace

// A clerk's program killed while it saves: before the receipt's line, the entry or the batch's
// last entry number is written, none of it is kept; killed once the save is committed, the receipt
// is kept once. Another clerk saving into the batch meanwhile, and the clerk saving again
// afterwards, store every receipt once under a number of its own.
TEST_F(ReceiptProcedureTest, AClerkKilledAtAnyStepOfASaveLeavesNoReceiptTwiceAndNoNumberTwice)
{
    signOn(QStringLiteral("SAMINC"));
    const QString batch = demoBatch(QStringLiteral("Receipts - new"));
    ASSERT_FALSE(batch.isEmpty());
    const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/vq_receipt_number_saver");
    const auto clerk = [&](int count, const QString& pause) {
        auto p = std::make_unique<QProcess>();
        QStringList args{QStringLiteral("SAMINC"), batch, QStringLiteral("1100"), QString::number(count)};
        if (!pause.isEmpty()) args << pause;
        p->start(saver, args);
        EXPECT_TRUE(p->waitForStarted()) << saver.toStdString();
        return p;
    };
    const auto savedLines = [](QProcess& p) {
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    int stored = 0;
    for (const char* step : {"line", "insert", "batch", "committed"}) {
        SCOPED_TRACE(step);
        auto killed = clerk(1, QLatin1String(step));
        QString said;
        while (!said.contains(QLatin1String("paused")) && killed->waitForReadyRead(60000)) said += killed->readAllStandardOutput();
        ASSERT_EQ(said.trimmed(), QStringLiteral("paused ") + step) << killed->readAllStandardError().toStdString();
        // Another clerk starts a save of two receipts, then the first clerk's program dies.
        auto other = clerk(2, QString());
        killed->kill();
        ASSERT_TRUE(killed->waitForFinished(30000));
        ASSERT_TRUE(other->waitForFinished(120000));
        const QStringList otherSaid = savedLines(*other);
        stored += int(otherSaid.filter(QRegularExpression(QStringLiteral("^saved "))).size());
        if (QLatin1String(step) == QLatin1String("committed")) ++stored;
        EXPECT_EQ(storedReceipts(batch).size(), stored) << otherSaid.join(' ').toStdString();
        // The first clerk saves again.
        auto again = clerk(1, QString());
        ASSERT_TRUE(again->waitForFinished(120000));
        EXPECT_EQ(savedLines(*again).filter(QRegularExpression(QStringLiteral("^saved "))).size(), 1);
        ++stored;
        EXPECT_EQ(storedReceipts(batch).size(), stored);
        expectOneNumberEach(batch, site->today());
        xapi::support::expectConsistent(*site, QStringLiteral("SAMINC"));
    }
}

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
    const QStringList stored = storedReceipts(batch);
    ASSERT_EQ(stored.size(), kClerks * kSavesEach);
    expectOneNumberEach(batch, site->today());
    for (const QString& row : stored)
        EXPECT_TRUE(lines.contains(QStringLiteral("saved ") + row.section(QLatin1Char('|'), 1, 1) + QLatin1Char(' ')
                                   + row.section(QLatin1Char('|'), 0, 0)))
            << row.toStdString();
}

}  // namespace vq::test
