// The finder's fills and its six paging operations.

#include "finder/dialog/FinderDialog.h"
#include "finder/engine/FinderEngine.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

#include <cmath>

namespace vq::finder {

namespace FT = xapi::FilterText;

// The records of the current result after (">", ">=") or before ("<", "<=") an anchor, in the
// order of the anchor fields K1..Kn, read group by group: first the records that share K1..Kn-1
// with the anchor and lie after it in Kn, then those that share K1..Kn-2 and lie after it in
// Kn-1, and so on up to those after it in K1. The groups follow each other in key order, and each
// is a plain conjunction the ERP can seek to through its key, at any depth.
class FinderEngine::AnchoredRecords {
public:
    AnchoredRecords(FinderEngine& engine, RowKey anchor, QString op, std::function<void()> prepare)
        : engine_(engine), anchor_(std::move(anchor)), op_(std::move(op)), prepare_(std::move(prepare)),
          level_(int(std::min(engine.anchorFields_.size(), anchor_.size())) - 1)
    {
    }

    // The next record, made the view's current record; false after the last.
    bool fetch()
    {
        for (;;) {
            if (!browsing_) {
                if (level_ < 0) return false;
                prepare_();
                engine_.view().browse(FT::allOf(engine_.CurrentFilter, groupFilter(level_)), ascending());
                browsing_ = true;
            }
            if (engine_.view().fetch()) return true;
            browsing_ = false;
            --level_;
        }
    }

private:
    bool ascending() const { return op_.startsWith(QLatin1Char('>')); }
    QString groupFilter(int level) const
    {
        const QStringList& fields = engine_.anchorFields_;
        QStringList parts;
        for (int i = 0; i < level; ++i) parts << FT::condition(fields[i], QStringLiteral("="), anchor_[i]);
        const bool last = level == int(std::min(fields.size(), anchor_.size())) - 1;
        const QString op = last ? op_ : op_.left(1);  // the anchor itself belongs to the last group only
        parts << FT::condition(fields[level], op, anchor_[level]);
        return FT::allOf(parts);
    }

    FinderEngine& engine_;
    RowKey anchor_;
    QString op_;
    std::function<void()> prepare_;
    int level_;
    bool browsing_ = false;
};

// --- first pages -------------------------------------------------------------------------------

void FinderEngine::FillFinderGrid(const QString& searchCondition)
{
    const QString procedure = QStringLiteral("FillFinderGrid");
    // A failed step is reported; the fill goes on with its next step unless the variant ends it.
    bool failed = false;
    auto fillStep = [&](const std::function<void()>& body) {
        if (failed && fillEndsAtFailure()) return;
        if (!step(procedure, body)) failed = true;
    };
    QString filter;
    fillStep([&] {
        BottomKey.clear();
        LastShownKey.clear();
        KeyField = vb::Trim(column(KeyColumn).FieldName);
        FinderResult1.clear();
        FinderResult2.clear();
    });
    fillStep([&] {
        if (BaseFilter.isEmpty()) filter = searchCondition;
        else if (searchCondition.isEmpty() || searchCondition == BaseFilter) filter = BaseFilter;
        else filter = FT::allOf(BaseFilter, searchCondition);
        CurrentFilter = filter;
    });
    fillStep([&] { beforeFirstFill(); });
    fillStep([&] {
        putFixedField();
        view().setOrder(ViewOrder);
        updateAnchorFields();
        view().browse(filter, true);
    });
    fillStep([&] {
        PageRows = int(std::nearbyint(double(grid().Height()))) / 255;
        Setup_GridColumns();
    });
    int filled = 0;
    bool lastRead = false;
    fillStep([&] {
        while (filled < FillRows) {
            lastRead = view().fetch();
            if (!lastRead) break;
            writeRow(filled + 1);
            LastShownKey = rowKeys_[std::size_t(filled)];
            if (filled == 0) {
                FirstShownKey = LastShownKey;
                TopKey = LastShownKey;
            }
            ++filled;
        }
    });
    fillStep([&] { bottomAfterFirstFill(filled, lastRead); });
    fillStep([&] { myFinderForm().updateScroll(); });
}

void FinderEngine::beforeFirstFill()
{
    const QString id = view().viewId();
    if (id == QLatin1String("AR0042")) {
        // The entries of the batch the composed batch view moves to.
        if (auto batches = composedView(QStringLiteral("AR0041"))) batches->fetch();
    } else if (id != QLatin1String("AR0041")) {
        resetView();
    }
}

void FinderEngine::bottomAfterFirstFill(int filled, bool)
{
    // A result of exactly one page is not yet known to be at its bottom: the next NEXTBATCH
    // finds the end and shows the same rows.
    if (filled < FillRows) BottomKey = LastShownKey;
}

RowKey FinderEngine::firstKeyWhere(const QString& filter, const QString& op, const QString& value)
{
    resetView();
    putFixedField();
    view().setOrder(ViewOrder);
    view().browse(FT::allOf(FT::condition(KeyField, op, value), filter), true);
    return view().fetch() ? currentKey() : RowKey{};
}

void FinderEngine::StartFinderWith(const QString& filter, const QString& startValue)
{
    operation(QStringLiteral("StartFinderWith"), [&] {
        CurrentFilter = filter;
        FinderResult1 = startValue;
        FinderResult2.clear();
        BottomKey.clear();
        FirstShownKey.clear();
        LastShownKey.clear();

        // The top of the result.
        resetView();
        putFixedField();
        view().setOrder(ViewOrder);
        KeyField = column(KeyColumn).FieldName;
        updateAnchorFields();
        view().browse(filter, true);
        TopKey = view().fetch() ? currentKey() : RowKey{};

        // The page starts at the first record whose key column holds the start value, else at the
        // first whose key column lies after it, and is read from there on the order's full key,
        // as paging reads: the key column need not lead the order, and a condition on it alone
        // would leave out the records between.
        RowKey anchor = firstKeyWhere(filter, QStringLiteral("="), startValue);
        if (anchor.isEmpty()) anchor = firstKeyWhere(filter, QStringLiteral(">="), startValue);

        PageRows = int(std::nearbyint(double(grid().Height()))) / 255;
        Setup_GridColumns();

        // Forward from the anchor.
        int j = 0;
        bool read = false;
        if (!anchor.isEmpty()) {
            AnchoredRecords forward(*this, anchor, QStringLiteral(">="), [this] {
                resetView();
                putFixedField();
            });
            read = forward.fetch();
            while (j < FillRows && read) {
                writeRow(j + 1);
                LastShownKey = rowKeys_[std::size_t(j)];
                if (j == 0) FirstShownKey = LastShownKey;
                ++j;
                read = forward.fetch();
            }
        }
        int rowToSelect = 1;

        // Short of a page: the records before the anchor (without one: the last records) fill
        // it from below.
        if (j < FillRows) {
            AnchoredRecords before(*this, anchor, QStringLiteral("<"), [this] {
                resetView();
                putMaxKey();
            });
            auto fetchBefore = [&] {
                if (!anchor.isEmpty()) return before.fetch();
                return view().fetch();
            };
            if (anchor.isEmpty()) {
                resetView();
                putMaxKey();
                view().setOrder(ViewOrder);
                view().browse(filter, false);
            }
            int added = 0;
            while (added < FillRows - j && fetchBefore()) {
                insertRowAtTop();
                FirstShownKey = rowKeys_.front();
                if (j == 0 && added == 0) {
                    dropEmptyRowBelow();
                    LastShownKey = FirstShownKey;
                } else {
                    ++rowToSelect;
                }
                ++added;
            }
        }
        if (!read) BottomKey = LastShownKey;
        selectRow(rowToSelect);
        myFinderForm().updateScroll();
    });
}

// --- the six paging operations ------------------------------------------------------------------

void FinderEngine::GOTOTOP()
{
    if (atTop()) return;
    operation(QStringLiteral("GOTOTOP"), [&] {
        FirstShownKey = TopKey;
        resetView();
        putFixedField();
        view().browse(CurrentFilter, true);
        Clear_FinderGrid();
        int filled = 0;
        while (filled < FillRows && view().fetch()) {
            writeRow(filled + 1);
            LastShownKey = rowKeys_[std::size_t(filled)];
            ++filled;
        }
        if (filled == FillRows && view().fetch()) return;
        BottomKey = LastShownKey;
    });
}

void FinderEngine::GOTOBOT()
{
    if (atBot()) return;
    operation(QStringLiteral("GOTOBOT"), [&] {
        resetView();
        putMaxKey();
        view().browse(CurrentFilter, false);
        Clear_FinderGrid();
        int filled = 0;
        while (filled < FillRows && view().fetch()) {
            insertRowAtTop();
            FirstShownKey = rowKeys_.front();
            if (filled == 0) {
                LastShownKey = FirstShownKey;
                BottomKey = FirstShownKey;
                dropEmptyRowBelow();
            }
            ++filled;
        }
        selectRow(lastRow());
    });
}

void FinderEngine::NEXTBATCH()
{
    if (atBot()) return;
    operation(QStringLiteral("NEXTBATCH"), [&] {
        // The new page starts at the old last row.
        FirstShownKey = LastShownKey;
        const RowKey anchor = FirstShownKey;
        AnchoredRecords forward(*this, anchor, QStringLiteral(">="), [this] {
            resetView();
            putFixedField();
        });
        Clear_FinderGrid();
        int filled = 0;
        while (filled < FillRows && forward.fetch()) {
            writeRow(filled + 1);
            LastShownKey = rowKeys_[std::size_t(filled)];
            ++filled;
        }
        if (!(filled == FillRows && forward.fetch())) {
            BottomKey = LastShownKey;
            if (filled < FillRows) {
                AnchoredRecords below(*this, anchor, QStringLiteral("<"), [this] {
                    resetView();
                    putMaxKey();
                });
                int added = 0;
                while (filled + added < FillRows && below.fetch()) {
                    insertRowAtTop();
                    FirstShownKey = rowKeys_.front();
                    if (filled == 0 && added == 0) dropEmptyRowBelow();
                    ++added;
                }
            }
        }
        selectRow(lastRow());
    });
}

void FinderEngine::PREVBATCH()
{
    if (atTop()) return;
    operation(QStringLiteral("PREVBATCH"), [&] {
        // The new page ends at the old first row.
        LastShownKey = FirstShownKey;
        const RowKey anchor = LastShownKey;
        AnchoredRecords backward(*this, anchor, QStringLiteral("<="), [this] {
            resetView();
            putMaxKey();
        });
        Clear_FinderGrid();
        int filled = 0;
        while (filled < FillRows && backward.fetch()) {
            insertRowAtTop();
            FirstShownKey = rowKeys_.front();
            if (filled == 0) dropEmptyRowBelow();
            ++filled;
        }
        if (filled == FillRows) return;
        // The top of the data was reached: the rows after the old first row fill the page.
        AnchoredRecords after(*this, anchor, QStringLiteral(">"), [this] { resetView(); });
        while (filled < FillRows) {
            if (!after.fetch()) {
                BottomKey = LastShownKey;
                return;
            }
            if (filled == 0) writeRow(1);
            else appendRow();
            LastShownKey = rowKeys_.back();
            ++filled;
        }
        if (!after.fetch()) BottomKey = LastShownKey;
    });
}

void FinderEngine::NEXTLINE()
{
    if (atBot()) return;
    operation(QStringLiteral("NEXTlINE"), [&] {
        AnchoredRecords next(*this, LastShownKey, QStringLiteral(">"), [this] {
            resetView();
            putFixedField();
        });
        if (!next.fetch()) return;
        controls::FlexGridModel& g = grid();
        const int r = g.Row();
        removeFirstRow();
        FirstShownKey = rowKeys_.front();
        appendRow();
        LastShownKey = rowKeys_.back();
        if (r != 1) selectRow(r - 1);
        if (!next.fetch()) BottomKey = LastShownKey;
    });
}

void FinderEngine::PREVLINE()
{
    if (atTop()) return;
    operation(QStringLiteral("PREVLINE"), [&] {
        AnchoredRecords previous(*this, FirstShownKey, QStringLiteral("<"), [this] {
            resetView();
            putMaxKey();
        });
        if (!previous.fetch()) return;
        controls::FlexGridModel& g = grid();
        int r = g.Row();
        const bool wasLast = r == lastRow();
        removeLastRow();
        LastShownKey = rowKeys_.back();
        insertRowAtTop();
        FirstShownKey = rowKeys_.front();
        if (!wasLast) ++r;
        selectRow(r);
    });
}

}  // namespace vq::finder
