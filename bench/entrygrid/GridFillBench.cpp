// The grid control's own part of a listing, against the floor's: the texts of the floor's
// select, prepared once, moved into a shown widget and drawn once.
//   FloorModelAndView   into the floor's plain table model behind a QTableView;
//   GridFill            into a FlexGrid inside a Fill, a row at a time (Rows, then TextMatrix of
//                       each cell), as a listing that leaves the current cell alone writes it;
//   GridFillMovingCell  the same with the current cell moved onto each cell before it is written
//                       (Row, then Col), as the windows' row writers once did, each move raising
//                       LeaveCell and EnterCell to a handler that returns at once, as the
//                       windows' handlers do while a listing runs.

#include "EntryGridCompanies.h"
#include "FloorListing.h"
#include "ListingCases.h"
#include "platform/controls/FlexGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <map>
#include <vector>

namespace {

using namespace vq;

// The floor's cell texts for `documents` documents, read once.
const std::vector<QString>& preparedTexts(int documents)
{
    static std::map<int, std::vector<QString>> texts;
    auto& t = texts[documents];
    if (t.empty()) t = bench::FloorDatabase(bench::companyDatabase(QStringLiteral("SAMLTD"))).listing(bench::customerFor(documents));
    return t;
}

constexpr int kColumns = bench::FloorModel::Columns;

class ModelAndView {
public:
    explicit ModelAndView(int documents) : texts_(preparedTexts(documents))
    {
        view_.setModel(&model_);
        view_.verticalHeader()->hide();
        view_.verticalHeader()->setDefaultSectionSize(16);
        view_.resize(675, 113);
        view_.show();
        bench::settle();
    }
    void go()
    {
        model_.take(std::vector<QString>(texts_));
        bench::settle();
    }
    int rows() const { return model_.rowCount(); }

private:
    const std::vector<QString>& texts_;
    bench::FloorModel model_;
    QTableView view_;
};

// A FlexGrid laid out as the 5.4 window's Select Mode grid: a caption row, 20 columns.
class GridListing {
public:
    GridListing(int documents, bool movingCell) : texts_(preparedTexts(documents)), movingCell_(movingCell)
    {
        controls::FlexGridModel& g = grid_.grid();
        g.setFixedCols(0);
        g.setCols(kColumns);
        const QStringList captions = bench::floorCaptions();
        for (int c = 0; c < kColumns; ++c) {
            g.setTextMatrix(0, c, captions[c]);
            g.setColWidth(c, 1500);
        }
        grid_.resize(675, 113);
        const auto nothing = [] {};
        QObject::connect(&g, &controls::FlexGridModel::EnterCell, &grid_, nothing);
        QObject::connect(&g, &controls::FlexGridModel::LeaveCell, &grid_, nothing);
        grid_.show();
        bench::settle();
    }
    void go()
    {
        controls::FlexGridModel& g = grid_.grid();
        {
            controls::FlexGridModel::Fill fill(g);
            g.setRows(2);
            const int rows = int(texts_.size()) / kColumns;
            for (int r = 1; r <= rows; ++r) {
                if (r >= g.Rows()) g.setRows(r + 1);
                if (movingCell_) g.setRow(r);
                for (int c = 0; c < kColumns; ++c) {
                    if (movingCell_) g.setCol(c);
                    g.setTextMatrix(r, c, texts_[std::size_t(r - 1) * kColumns + std::size_t(c)]);
                }
            }
        }
        bench::settle();
    }
    int rows() const { return grid_.grid().Rows() - 1; }

private:
    const std::vector<QString>& texts_;
    bool movingCell_;
    controls::FlexGrid grid_;
};

struct GridFill : GridListing {
    explicit GridFill(int documents) : GridListing(documents, false) {}
};
struct GridFillMovingCell : GridListing {
    explicit GridFillMovingCell(int documents) : GridListing(documents, true) {}
};

int rowsOf(const ModelAndView& l) { return l.rows(); }
int rowsOfGrid(const GridFill& l) { return l.rows(); }
int rowsOfMoving(const GridFillMovingCell& l) { return l.rows(); }

void BM_FloorModelAndView(benchmark::State& state) { bench::timeListing<ModelAndView>(state, rowsOf); }
void BM_GridFill(benchmark::State& state) { bench::timeListing<GridFill>(state, rowsOfGrid); }
void BM_GridFillMovingCell(benchmark::State& state) { bench::timeListing<GridFillMovingCell>(state, rowsOfMoving); }
void BM_FloorModelAndViewMemory(benchmark::State& state) { bench::measureListing<ModelAndView>(state, rowsOf); }
void BM_GridFillMemory(benchmark::State& state) { bench::measureListing<GridFill>(state, rowsOfGrid); }

BENCHMARK(BM_FloorModelAndView)->Apply(bench::sizes);
BENCHMARK(BM_GridFill)->Apply(bench::sizes);
BENCHMARK(BM_GridFillMovingCell)->Apply(bench::sizes);
BENCHMARK(BM_FloorModelAndViewMemory)->Apply(bench::memorySizes);
BENCHMARK(BM_GridFillMemory)->Apply(bench::memorySizes);

}  // namespace
