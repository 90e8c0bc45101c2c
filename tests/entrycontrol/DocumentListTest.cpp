// The documents a window lists, found by their grid row: whatever order the rows are put in and
// however many there are (across the blocks the list holds them in), each row answers with the
// document put last for it, the rows never put answer empty, and a walk meets every row in order.

#include "entrycontrol/DocumentList.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using vq::entrycontrol::DocumentList;
using vq::receipts::ListedDocument;

namespace {

ListedDocument document(std::int32_t row, const QString& number)
{
    ListedDocument d;
    d.Row = row;
    d.DocumentNumber = number;
    return d;
}

QString numberFor(std::int32_t row, int round) { return QStringLiteral("IN%1-%2").arg(row, 6, 10, QLatin1Char('0')).arg(round); }

}  // namespace

TEST(DocumentList, EachRowAnswersWithTheDocumentPutLastForItWhateverTheOrderAndCount)
{
    const std::int32_t block = std::int32_t(DocumentList::kBlock);
    struct Case {
        const char* what;
        std::vector<std::int32_t> rows;  // put in this order; a row put again replaces its document
    };
    const Case cases[] = {
        {"one after another past a block", [&] {
             std::vector<std::int32_t> r;
             for (std::int32_t i = 1; i <= 2 * block + 5; ++i) r.push_back(i);
             return r;
         }()},
        {"a row far beyond the last, the rows between empty", {1, 2, 3 * block + 7, 5}},
        {"the last row of a block, then the first of the next", {block, block + 1, 1}},
        {"rows put again", {1, 2, 3, 2, block + 2, block + 2, 1}},
        {"rows before the first are ignored", {0, -4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentList list;
        list.put(document(3, QStringLiteral("left from before")));
        list.clear();
        EXPECT_TRUE(list.empty());
        std::map<std::int32_t, QString> expected;
        int round = 0;
        for (std::int32_t row : c.rows) {
            const QString number = numberFor(row, ++round);
            list.put(document(row, number));
            if (row >= 1) expected[row] = number;
        }
        const std::int32_t last = expected.empty() ? 0 : expected.rbegin()->first;
        ASSERT_EQ(list.size(), last);
        EXPECT_EQ(list.at(0), nullptr);
        EXPECT_EQ(list.at(last + 1), nullptr);
        std::int32_t walked = 0;
        for (const ListedDocument& d : list) {
            ++walked;
            const ListedDocument* found = list.at(walked);
            ASSERT_EQ(found, &d) << "row " << walked;
            const auto put = expected.find(walked);
            EXPECT_EQ(d.DocumentNumber.toString(), put == expected.end() ? QString() : put->second) << "row " << walked;
        }
        EXPECT_EQ(walked, last);
    }
}
