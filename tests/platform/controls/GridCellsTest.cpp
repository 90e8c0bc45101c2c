// The grid's compact cell storage against the plainest one (a text and two optional colours a
// cell): the same answers after any mix of writes, rows inserted and removed, columns added and
// taken away, whatever texts a row holds (empty, Latin-1, wider, long).

#include "platform/controls/GridCells.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace vq::controls;

namespace {

struct PlainCell {
    QString text;
    std::optional<OleColor> back;
    std::optional<OleColor> fore;
};

struct Plain {
    int cols = 0;
    std::vector<std::vector<PlainCell>> rows;

    Plain(int r, int c) : cols(c), rows(std::size_t(r), std::vector<PlainCell>(std::size_t(c))) {}
    void resize(int r, int c)
    {
        rows.resize(std::size_t(r), std::vector<PlainCell>(std::size_t(cols)));
        for (auto& row : rows) row.resize(std::size_t(c));
        cols = c;
    }
};

void expectSame(const GridCells& cells, const Plain& plain, int step)
{
    ASSERT_EQ(cells.rows(), int(plain.rows.size())) << "step " << step;
    ASSERT_EQ(cells.cols(), plain.cols) << "step " << step;
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c) {
            const PlainCell& p = plain.rows[std::size_t(r)][std::size_t(c)];
            ASSERT_EQ(cells.text(r, c), p.text) << "step " << step << " cell " << r << "," << c;
            ASSERT_EQ(cells.backColor(r, c), p.back) << "step " << step << " cell " << r << "," << c;
            ASSERT_EQ(cells.foreColor(r, c), p.fore) << "step " << step << " cell " << r << "," << c;
        }
}

TEST(GridCells, AnswersAsThePlainestStorageWhateverIsDone)
{
    const QString texts[] = {
        QString(), QStringLiteral("0.00"), QStringLiteral("IN001002"), QStringLiteral("1,234,567.89"),
        QStringLiteral("Société Lumière SA"),            // Latin-1 beyond ASCII
        QStringLiteral("Zürich – Łódź"),                 // not Latin-1: the row turns wide
        QStringLiteral("日本語のテキスト"), QString(300, QLatin1Char('x')),  // longer than any row so far
    };
    const OleColor colours[] = {syscolor::WindowBackground, syscolor::GrayText, 8117497, 0};
    QRandomGenerator random(20261214);
    GridCells cells(3, 4);
    Plain plain(3, 4);
    for (int step = 0; step < 4000; ++step) {
        const int what = random.bounded(100);
        const int rows = cells.rows();
        const int cols = cells.cols();
        if (what < 55 && rows > 0 && cols > 0) {
            const int r = random.bounded(rows), c = random.bounded(cols);
            const QString& t = texts[random.bounded(int(std::size(texts)))];
            cells.setText(r, c, t);
            plain.rows[std::size_t(r)][std::size_t(c)].text = t;
        } else if (what < 75 && rows > 0 && cols > 0) {
            const int r = random.bounded(rows), c = random.bounded(cols);
            const OleColor colour = colours[random.bounded(int(std::size(colours)))];
            if (random.bounded(2)) {
                cells.setBackColor(r, c, colour);
                plain.rows[std::size_t(r)][std::size_t(c)].back = colour;
            } else {
                cells.setForeColor(r, c, colour);
                plain.rows[std::size_t(r)][std::size_t(c)].fore = colour;
            }
        } else if (what < 83) {
            const int at = random.bounded(rows + 1);
            cells.insertRow(at);
            plain.rows.insert(plain.rows.begin() + at, std::vector<PlainCell>(std::size_t(cols)));
        } else if (what < 90 && rows > 1) {
            const int at = random.bounded(rows);
            cells.removeRow(at);
            plain.rows.erase(plain.rows.begin() + at);
        } else if (what < 97) {
            const int r = 1 + random.bounded(12), c = 1 + random.bounded(8);
            cells.resize(r, c);
            plain.resize(r, c);
        } else if (what < 98) {
            cells.clear();
            for (auto& row : plain.rows)
                for (PlainCell& cell : row) cell = PlainCell{};
        }
        expectSame(cells, plain, step);
        if (HasFatalFailure()) return;
    }
}

// A listing of many rows: each row is written cell by cell after the one before it, as the
// windows' listings write them, and reads back exactly.
TEST(GridCells, ManyRowsWrittenOneAfterAnother)
{
    const int rows = 20000;
    const int cols = 20;
    GridCells cells(1, cols);
    for (int r = 1; r <= rows; ++r) {
        cells.resize(r + 1, cols);
        for (int c = 0; c < cols; ++c) {
            cells.setText(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
            cells.setBackColor(r, c, syscolor::WindowBackground);
        }
    }
    for (int r : {1, 2, 777, rows})
        for (int c = 0; c < cols; ++c) {
            EXPECT_EQ(cells.text(r, c), QStringLiteral("%1.%2").arg(r).arg(c));
            EXPECT_EQ(cells.backColor(r, c), syscolor::WindowBackground);
            EXPECT_FALSE(cells.foreColor(r, c).has_value());
        }
}

// Blocks given up again and again (a long row written, then removed) come to outweigh the rows
// in use, and the rows are copied into fresh memory: the rows that stay keep their texts and
// colours through every copy.
TEST(GridCells, RowsThatStayKeepTheirCellsWhileGivenUpBlocksAreCopiedAwayFrom)
{
    GridCells cells(4, 3);
    Plain plain(4, 3);
    const auto write = [&](int r, int c, const QString& t) {
        cells.setText(r, c, t);
        plain.rows[std::size_t(r)][std::size_t(c)].text = t;
    };
    write(1, 0, QStringLiteral("IN001035"));
    write(1, 2, QStringLiteral("Zürich – Łódź"));
    cells.setBackColor(1, 1, syscolor::GrayText);
    plain.rows[1][1].back = syscolor::GrayText;
    write(3, 1, QStringLiteral("1,234.56"));
    for (int round = 0; round < 1500; ++round) {
        cells.insertRow(2);
        plain.rows.insert(plain.rows.begin() + 2, std::vector<PlainCell>(3));
        write(2, round % 3, QString(200 + round % 100, QLatin1Char('x')));
        write(3, 1, QString::number(round));  // the row after it moves and is written meanwhile
        cells.removeRow(2);
        plain.rows.erase(plain.rows.begin() + 2);
        expectSame(cells, plain, round);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
