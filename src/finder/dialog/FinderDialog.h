#pragma once
// The finder dialog's common part: the search row (search field, condition, search text, Auto
// Search, Find), the grid with one page of the view, the scroll bar that pages through the
// result, Select and Cancel; and what the user's actions do with the engine (FinderEngine):
// searching, paging by keys and by the scroll bar, moving the selection to the page's edge rows,
// selecting and cancelling. The lookup library's dialog (frmAPFinder) and the program's own
// finder dialog add their layout, settings and column sizing.
//
// By keyboard the list keeps the focus while it pages: at the page's first or last row Up, Down,
// Page Up and Page Down page the result, and Enter picks the row, wherever the row stands.
// txtScroll, the box under Find that paged in the list's place, never takes the focus.
//
// Lists behave as the engine expects: filling or clearing a list raises no change; selecting an
// entry raises it, and selecting an entry the list does not have is refused with error 380.

#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>

namespace vq::finder {

class FinderEngine;

class FinderDialog : public QDialog {
    Q_OBJECT
public:
    explicit FinderDialog(QWidget* parent = nullptr);
    ~FinderDialog() override;

    // --- what the engine uses --------------------------------------------------------------------
    FinderEngine* finderInstance = nullptr;
    bool scrollbarFocus = false;  // the scroll bar has the focus
    bool scrollkey = false;       // a key on the scroll bar is being handled
    // Places the scroll bar after a fill, from the engine's atTop and atBot.
    virtual void updateScroll() = 0;
    void setScrollBarHeight(int twips);

    controls::FlexGridModel& grid() { return FinderGrid->grid(); }

    // --- controls ----------------------------------------------------------------------------------
    QLabel* FindByLabel;
    QComboBox* cboFindDesc;  // descriptions of the search fields
    QComboBox* cboFindby;    // their field names (hidden), parallel to cboFindDesc
    controls::ArrowButton* twbFind;
    QLineEdit* txtScroll;    // pages by its keys as the list does at its edge rows; takes no focus
    QComboBox* cboCondition;
    QCheckBox* chkAuto;
    QLineEdit* txtSearch;
    controls::FlexGrid* FinderGrid;
    QScrollBar* ScrollBar1;
    controls::ArrowButton* twbSelect;
    controls::ArrowButton* twbCancel;

    // --- lists as the engine fills them ----------------------------------------------------------------
    static void clearList(QComboBox& list);
    static void addToList(QComboBox& list, const QString& text);
    static void selectListIndex(QComboBox& list, int index);

    // The user's actions, also for tests that drive the dialog without input events.
    void search();
    void Select_FinderRow();
    void cancel();
    // A paging key (33 Page Up, 34 Page Down, 38 Up, 40 Down) pressed on the scroll bar or on
    // txtScroll.
    void scrollBarKeyDown(int keyCode);
    void txtScrollKeyDown(int keyCode);

protected:
    int m_intLastScroll = 0;
    bool m_bolActivating = false;

    bool autoSearchOn() const { return chkAuto->isChecked(); }
    void Select_EdgeRow(bool first);
    void Move_RowSelection(bool up);
    void Reset_ScrollBar();
    // Closes the dialog after a selection or Cancel.
    virtual void Close_Finder() = 0;
    // A change of the scroll bar's value.
    virtual void onScrollChange(int value) = 0;
    // Pages the finder for a scroll-bar value `v` that differs from the last one: the top or the
    // bottom at the bar's ends, a line for a step of one, a page for a larger step. True when it
    // paged by a step (the handler goes on), false at either end.
    bool pageByScroll(int v);
    // A double click on the caption row, over column `col`.
    virtual void onCaptionDoubleClick(int col) = 0;
    // A key typed in the grid, and the grid taking the focus: Enter selects the row, and the grid
    // with the focus enables Select. A variant may leave either out.
    virtual void FinderGrid_KeyPress(int& keyAscii);
    virtual void FinderGrid_GotFocus();
    // Reports an error of the handler named `handler` ("FinderGrid_DblClick").
    virtual void reportHandlerError(const QString& handler, const VbError& error) = 0;
    // Runs an event handler; an error is reported and ends it.
    void handle(const QString& handler, const std::function<void()>& body);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onAutoClicked();
    // The current row is the page's first or last of a listing longer than a page's worth.
    bool atEdgeRow() const;
    void pagingKeyTable(int keyCode, bool edgeRowsOnly);
    bool isPagingKey(int keyCode) const;
};

}  // namespace vq::finder
