// A short text held inside its owner answers as the QString it was given, whatever its length
// (inline up to the ERP's 22 characters of a document number, on its own beyond), through copies,
// moves and assignments from short to long and back.

#include "platform/runtime/InlineText.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using vq::runtime::InlineText;

TEST(InlineText, AnswersAsTheTextItWasGivenThroughCopiesMovesAndAssignments)
{
    const QString texts[] = {QString(), QStringLiteral("IN001035"), QStringLiteral("Łódź-Zürich 日本"),
                             QString(InlineText::kInline, QLatin1Char('x')), QString(InlineText::kInline + 1, QLatin1Char('y')),
                             QString(300, QLatin1Char('z'))};
    for (const QString& first : texts) {
        for (const QString& second : texts) {
            SCOPED_TRACE((first.left(12) + " / " + second.left(12)).toStdString());
            InlineText a(first);
            EXPECT_EQ(a.toString(), first);
            EXPECT_EQ(a.isEmpty(), first.isEmpty());
            EXPECT_TRUE(a == first);

            InlineText copy(a);
            a = second;  // the copy keeps what it was given
            EXPECT_EQ(copy.toString(), first);
            EXPECT_EQ(a.toString(), second);
            EXPECT_EQ(a == copy, first == second);

            InlineText moved(std::move(copy));
            EXPECT_EQ(moved.toString(), first);
            copy = a;  // a moved-from text takes a new one
            EXPECT_EQ(copy.toString(), second);
            moved = std::move(a);
            EXPECT_EQ(moved.toString(), second);
            moved = moved;  // NOLINT: assigning a text to itself keeps it
            EXPECT_EQ(moved.toString(), second);
            EXPECT_EQ(QString(moved).trimmed(), second.trimmed());
        }
    }
    // Kept in a vector that grows (its elements moved) and is emptied.
    std::vector<InlineText> many;
    for (int i = 0; i < 1000; ++i) many.emplace_back(i % 7 ? QStringLiteral("IN%1").arg(i) : QString(40, QLatin1Char('a' + i % 26)));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(many[std::size_t(i)].toString(), i % 7 ? QStringLiteral("IN%1").arg(i) : QString(40, QLatin1Char('a' + i % 26)));
}
