// The finder's fills and its six paging operations.

#include "finder/dialog/FinderDialog.h"
#include "finder/engine/FinderEngine.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

#include <cmath>

namespace vq::finder {

namespace FT = xapi::FilterText;

// The records after (">", ">=") or before ("<", "<=") an anchor in the order of the anchor
// fields: for fields K1..Kn and anchor t1..tn, "after" is
//   (K1 >= t1) AND ((K1 > t1) OR (K1 = t1 AND K2 > t2) OR ... OR (K1 = t1 ... AND Kn op tn))
// The leading condition on K1 alone lets the ERP seek straight to the anchor.
QString FinderEngine::keyFilter(const RowKey& anchor, const QString& op) const
{
    const QStringList& fields = anchorFields_;
    const int n = int(std::min(fields.size(), anchor.size()));
    if (n == 0) return QString();
    const bool after = op.startsWith(QLatin1Char('>'));
    const QString strict = after ? QStringLiteral(">") : QStringLiteral("<");
    const QString inclusive = after ? QStringLiteral(">=") : QStringLiteral("<=");
    if (n == 1) return FT::condition(fields[0], op, anchor[0]);
    QStringList alternatives;
    QStringList equalSoFar;
    for (int i = 0; i < n; ++i) {
        const QString last = i == n - 1 ? op : strict;
        QStringList parts = equalSoFar;
        parts << FT::condition(fields[i], last, anchor[i]);
        alternatives << FT::allOf(parts);
        equalSoFar << FT::condition(fields[i], QStringLiteral("="), anchor[i]);
    }
    return FT::allOf(QStringList{FT::condition(fields[0], inclusive, anchor[0]), FT::anyOf(alternatives)});
}

QString FinderEngine::withKey(const RowKey& anchor, const QString& op) const
{
    return FT::allOf(CurrentFilter, keyFilter(anchor, op));
}

// --- first pages -------------------------------------------------------------------------------

void FinderEngine::FillFinderGrid(const QString& searchCondition)
{
    const QString procedure = QStringLiteral("FillFinderGrid");
    QString filter;
    step(procedure, [&] {
        BottomKey.clear();
        LastShownKey.clear();
        KeyField = vb::Trim(column(KeyColumn).FieldName);
        FinderResult1.clear();
        FinderResult2.clear();
    });
    step(procedure, [&] {
        if (BaseFilter.isEmpty()) filter = searchCondition;
        else if (searchCondition.isEmpty() || searchCondition == BaseFilter) filter = BaseFilter;
        else filter = FT::allOf(BaseFilter, searchCondition);
        CurrentFilter = filter;
    });
    step(procedure, [&] { beforeFirstFill(); });
    step(procedure, [&] {
        putFixedField();
        view().setOrder(ViewOrder);
        updateAnchorFields();
        view().browse(filter, true);
    });
    step(procedure, [&] {
        PageRows = int(std::nearbyint(double(grid().Height()))) / 255;
        Setup_GridColumns();
    });
    int filled = 0;
    bool lastRead = false;
    step(procedure, [&] {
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
    step(procedure, [&] { bottomAfterFirstFill(filled, lastRead); });
    step(procedure, [&] { myFinderForm().updateScroll(); });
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

void FinderEngine::StartFinderWith(const QString& filter, const QString& startValue)
{
    operation(QStringLiteral("StartFinderWith"), [&] {
        CurrentFilter = filter;
        FinderResult1 = startValue;
        FinderResult2.clear();

        // The top of the result.
        resetView();
        putFixedField();
        view().setOrder(ViewOrder);
        KeyField = column(KeyColumn).FieldName;
        updateAnchorFields();
        view().browse(filter, true);
        TopKey = view().fetch() ? currentKey() : RowKey{};

        resetView();
        view().setOrder(ViewOrder);
        view().browse(FT::allOf(FT::condition(KeyField, QStringLiteral(">="), startValue), filter), true);

        PageRows = int(std::nearbyint(double(grid().Height()))) / 255;
        Setup_GridColumns();

        // Forward from the start value.
        int j = 0;
        bool read = view().fetch();
        while (j < FillRows && read) {
            writeRow(j + 1);
            LastShownKey = rowKeys_[std::size_t(j)];
            if (j == 0) FirstShownKey = LastShownKey;
            ++j;
            read = view().fetch();
        }
        int rowToSelect = 1;
        if (!read) BottomKey = LastShownKey;

        // Short of a page: the records before the start value fill it from below.
        if (j < FillRows) {
            resetView();
            putMaxKey();
            view().setOrder(ViewOrder);
            view().browse(FT::allOf(FT::condition(KeyField, QStringLiteral("<"), startValue), filter), false);
            int added = 0;
            while (added < FillRows - j && view().fetch()) {
                insertRowAtTop();
                FirstShownKey = rowKeys_.front();
                if (j == 0 && added == 0) dropEmptyRowBelow();
                else ++rowToSelect;
                ++added;
            }
        }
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
        resetView();
        putFixedField();
        view().browse(withKey(anchor, QStringLiteral(">=")), true);
        Clear_FinderGrid();
        int filled = 0;
        while (filled < FillRows && view().fetch()) {
            writeRow(filled + 1);
            LastShownKey = rowKeys_[std::size_t(filled)];
            ++filled;
        }
        if (!(filled == FillRows && view().fetch())) {
            BottomKey = LastShownKey;
            if (filled < FillRows) {
                resetView();
                putMaxKey();
                view().browse(withKey(anchor, QStringLiteral("<")), false);
                int added = 0;
                while (filled + added < FillRows && view().fetch()) {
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
        resetView();
        putMaxKey();
        view().browse(withKey(anchor, QStringLiteral("<=")), false);
        Clear_FinderGrid();
        int filled = 0;
        while (filled < FillRows && view().fetch()) {
            insertRowAtTop();
            FirstShownKey = rowKeys_.front();
            if (filled == 0) dropEmptyRowBelow();
            ++filled;
        }
        if (filled == FillRows) return;
        // The top of the data was reached: the rows after the old first row fill the page.
        resetView();
        view().browse(withKey(anchor, QStringLiteral(">")), true);
        while (filled < FillRows) {
            if (!view().fetch()) {
                BottomKey = LastShownKey;
                return;
            }
            if (filled == 0) writeRow(1);
            else appendRow();
            LastShownKey = rowKeys_.back();
            ++filled;
        }
        if (!view().fetch()) BottomKey = LastShownKey;
    });
}

void FinderEngine::NEXTLINE()
{
    if (atBot()) return;
    operation(QStringLiteral("NEXTlINE"), [&] {
        resetView();
        putFixedField();
        view().browse(withKey(LastShownKey, QStringLiteral(">")), true);
        if (!view().fetch()) return;
        controls::FlexGridModel& g = grid();
        const int r = g.Row();
        removeFirstRow();
        FirstShownKey = rowKeys_.front();
        appendRow();
        LastShownKey = rowKeys_.back();
        if (r != 1) selectRow(r - 1);
        if (!view().fetch()) BottomKey = LastShownKey;
    });
}

void FinderEngine::PREVLINE()
{
    if (atTop()) return;
    operation(QStringLiteral("PREVLINE"), [&] {
        resetView();
        putMaxKey();
        view().browse(withKey(FirstShownKey, QStringLiteral("<")), false);
        if (!view().fetch()) return;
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
