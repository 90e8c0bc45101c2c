#pragma once
// The finder engine: one page of an ERP view at a time in the grid of its dialog, searched and
// paged by key. It never counts records and keeps no browse open between operations: every page
// is a fresh browse anchored on the key of a row that was shown, restricted by the look-up's base
// filter and the current search, read forward or backward.
//
// Anchors. A page is anchored on the full key of the view's order (every field of that key, in
// its order), not on the text shown in the key column: the key column (column 0) is what the
// user sees and what the look-up returns, but it need not be unique nor the leading key field
// (deposits of one bank, payments of one document, documents shown by their PO number), and a
// page anchored on it would skip or repeat records. The engine remembers four keys: the first
// record of the result, the last record once it was reached, and the first and last rows shown.
//
// Reading from an anchor. The records after (or before) an anchor are read in groups that each
// fix a leading part of the key and compare the next key field, so that every read is a seek
// through the view's key, whatever the depth and whatever part of the key the look-up's own
// filter fixes.
//
// One finder serves one look-up: SetFinderView, AddFinderCol for each column, the caption,
// filters and result columns, ShowFinder, then the results. While the dialog is up it calls
// PrepareFinder, FindNow, the six paging operations and atTop / atBot.
//
// The lookup library's Finder and the program's own finder are both this engine: the points where
// they differ are the virtual functions (the defaults are the library's behaviour).

#include "platform/runtime/VbError.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq::controls {
class FlexGridModel;
}

namespace vq::finder {

class FinderDialog;

struct FinderColumn {
    QString FieldName;
    std::int32_t ColWidth = 0;  // twips
    std::int16_t Alignment = 0;
};

// The values of the order's key fields of one record, as texts the filter reads back.
using RowKey = QStringList;

class FinderEngine {
public:
    FinderEngine();
    virtual ~FinderEngine();
    FinderEngine(const FinderEngine&) = delete;
    FinderEngine& operator=(const FinderEngine&) = delete;

    // --- public members --------------------------------------------------------------------
    std::shared_ptr<xapi::Session> FinderSession;
    std::shared_ptr<xapi::View> FinderView;
    QString FinderResult1;
    QString FinderResult2;
    QString FinderResult3;
    QString ResultField1;
    QString ResultField2;
    QString ResultField3;
    QString FinderCaption;
    QString FinderPrepare;
    std::int16_t FinderDefault = 0;
    QString FinderSeed;
    QString FinderSeedPrepare;
    bool SkipFirst = false;

    // The dialog this finder drives, created with the finder (and again by any use after
    // ShowFinder has dropped it).
    FinderDialog& myFinderForm();
    bool hasFinderForm() const { return form_ != nullptr; }
    // Unloads the dialog (ShowFinder does, once the dialog has closed).
    void dropFinderForm();

    // --- public operations ---------------------------------------------------------------------
    void SetFinderView(std::shared_ptr<xapi::Session> sess, std::shared_ptr<xapi::View> view,
                       const QString& maxValue, std::int16_t viewOrder);
    void SetFieldValue(const QString& Name, const xapi::Value& value);
    // Shows the dialog modally and cleans up after it.
    virtual void ShowFinder() = 0;
    void GOTOBOT();
    void GOTOTOP();
    void NEXTBATCH();
    void PREVBATCH();
    void NEXTLINE();
    void PREVLINE();
    void PrepareFinder(const QString& textboxStartingValue, std::int16_t ColNumOfOrderKey);
    void AddFinderCol(const QString& fieldname, std::int32_t ColNum, std::int32_t ColWidth, std::int16_t Alignment);
    // `Field` may be rewritten (the formatted item number searches the item number).
    void FindNow(QString& Field, std::int16_t condition, QString searchString);
    bool atBot() const { return BottomKey == LastShownKey; }
    bool atTop() const { return TopKey == FirstShownKey; }

    // --- what tests and the dialog may look at --------------------------------------------------
    const std::vector<FinderColumn>& columns() const { return FinderCols; }
    int pageRows() const { return PageRows; }
    int fillRows() const { return FillRows; }
    const QString& currentFilter() const { return CurrentFilter; }
    const QString& baseFilter() const { return BaseFilter; }
    // The key of each data row of the grid (grid row r has rowKeys()[r - 1]).
    const std::deque<RowKey>& rowKeys() const { return rowKeys_; }
    // The fields the pages are anchored on.
    const QStringList& anchorFields() const { return anchorFields_; }

protected:
    // --- where the program's variant differs ----------------------------------------------------
    // Reports an error of an operation ("FillFinderGrid" ...).
    virtual void reportError(const QString& procedure, const VbError& error) = 0;
    // A fresh record before a browse.
    virtual void resetView();
    // Step 3 of SetFinderView: the views of a composed set, and the view to browse.
    virtual std::shared_ptr<xapi::View> composedSetFor(const std::shared_ptr<xapi::View>& view);
    // Step 3 of Setup_GridColumns: rows per page and the scroll bar's height, from the sum of
    // the column widths.
    virtual void fitRows(std::int64_t widthSum);
    // Step 3 of FillFinderGrid: what is done to the view (and its set) before the first browse.
    virtual void beforeFirstFill();
    // Step 7 of FillFinderGrid: the bottom of the result after a first fill of `filled` rows
    // whose last fetch did (not) read a record. The fill's browse is still open.
    virtual void bottomAfterFirstFill(int filled, bool lastFetchRead);
    // Whether a failed step of FillFinderGrid ends the fill (else the fill goes on).
    virtual bool fillEndsAtFailure() const { return false; }
    // Whether PrepareFinder reports selecting a list entry that does not exist (error 380).
    virtual bool reportsInvalidListIndex() const { return false; }
    // The dialog this variant drives.
    virtual std::unique_ptr<FinderDialog> createDialog() = 0;

    // --- the engine's private state ----------------------------------------------------------------
    std::vector<FinderColumn> FinderCols;
    std::int16_t KeyColumn = 0;
    QString KeyField;
    QString MaxKeyValue;
    std::int16_t ViewOrder = 0;
    int PageRows = 12;
    int FillRows = 12;
    RowKey TopKey;
    RowKey BottomKey;
    RowKey FirstShownKey;
    RowKey LastShownKey;
    QString CurrentFilter;
    QString BaseFilter;
    QString FixedFieldName;
    xapi::Value FixedFieldValue;
    std::vector<std::shared_ptr<xapi::View>> composedViews_;

    // PrepareFinder with the base filter given: it stays the base filter for the whole look-up
    // (the library's form builds it from FinderPrepare and FinderSeedPrepare instead).
    void PrepareFinderWith(const QString& filter, const QString& textboxStartingValue, std::int16_t ColNumOfOrderKey);
    // Opens a view of a composed set from FinderSession; the finder holds it for its lifetime.
    std::shared_ptr<xapi::View> openForSet(const char* viewId, const char* module);

    void FillFinderGrid(const QString& searchCondition);
    void StartFinderWith(const QString& filter, const QString& startValue);
    void Clear_FinderGrid();
    void Setup_GridColumns();
    // The text a column shows for the view's current record (a variant may format it).
    virtual QString Get_FieldText(const FinderColumn& column);
    QString Pickup_Presentation_String(const FinderColumn& column, std::int16_t code);

    // Runs one step of an operation; an error is reported with the operation's name and the
    // operation goes on with its next step. Returns false when the step failed.
    bool step(const QString& procedure, const std::function<void()>& body);
    // Runs a whole operation; an error is reported and ends it.
    void operation(const QString& procedure, const std::function<void()>& body);

    // Column `n` of the column table; error 9 outside it.
    const FinderColumn& column(int n) const;
    controls::FlexGridModel& grid();
    xapi::View& view();
    std::shared_ptr<xapi::View> composedView(const QString& viewId) const;

private:
    // The current record's key (the anchor fields' values).
    RowKey currentKey();
    // The current record's texts, one per column.
    QStringList rowTexts();
    // Writes the current record into data row `row` (1-based), cell by cell, growing the grid.
    void writeRow(int row);
    // Adds the current record as one tab-separated row at row 1 or after the last row.
    void insertRowAtTop();
    void appendRow();
    void removeFirstRow();
    void removeLastRow();
    // After the first row inserted at the top of a cleared grid: drop the empty row below it.
    void dropEmptyRowBelow();
    void selectRow(int row);
    int lastRow();
    // The records after or before an anchor (FinderPaging.cpp).
    class AnchoredRecords;
    // The key of the first record of the result (in the view's order) whose key column compares
    // with `value` as `op` says; empty when there is none.
    RowKey firstKeyWhere(const QString& filter, const QString& op, const QString& value);
    void putFixedField();
    void putMaxKey();
    void updateAnchorFields();
    // PrepareFinder's steps; `filter` set: the base filter given (PrepareFinderWith).
    void prepare(const std::optional<QString>& filter, const QString& textboxStartingValue,
                 std::int16_t ColNumOfOrderKey);

    std::unique_ptr<FinderDialog> form_;
    std::deque<RowKey> rowKeys_;
    QStringList anchorFields_;
};

}  // namespace vq::finder
