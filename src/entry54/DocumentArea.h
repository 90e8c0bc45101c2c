#pragma once
// The document area of the 5.4 window: the document selection row (Select Mode, Auto Apply,
// document type, order and starting value, Go), the document grid and its floating editor with
// the finder button, with the grid side's own state (the distribution lines' amounts, where a
// refused commit returns, the editor's key and finder flags). The window runs its procedures;
// the area owns what they work on.

#include "entryparts/EntryControls.h"
#include "platform/runtime/Decimal.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace vq::entry54 {

class DocumentArea : public entryparts::DocumentGridControls {
public:
    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);

    // The floating editor and its finder button hidden, the editor emptied.
    void hideEditor();
    // The cells scroll: the editor and its finder button are hidden (the editor keeps its text).
    void hideWhileScrolling();
    // The grid shows its grey look (caption text in the system grey): its cells take no input.
    bool gridIsGrey() const;
    // The grid's active look (enabled, window-text colours) or grey look (disabled, grey text).
    void setGridLook(bool active);
    // The data cells' look for transaction type `transType` (see entryparts::formatDataCells).
    void formatGrid(std::int32_t transType);
    // The document type and order choices, shown while Auto Apply is off (and set to their
    // first items).
    void showApplyOptions();
    // The floating editor laid over the distribution line cell being entered (Misc. Receipt);
    // `busy` (the window's) is raised while the line's own cells are filled.
    void enterLineCell(bool& busy);
    // A distribution line added after the last one, its code cell current.
    void addLine(bool& busy);

    QCheckBox* chkMode = nullptr;
    QCheckBox* chkApply = nullptr;
    QLabel* lblDocType = nullptr;
    QComboBox* cboDocType = nullptr;
    QLabel* lblOrderBy = nullptr;
    QComboBox* cboOrderBy = nullptr;
    QLabel* lblOrderByInfo = nullptr;
    controls::EditBox* kqeOrderByInfo = nullptr;
    controls::ArrowButton* twbOrderByDate = nullptr;
    controls::ArrowButton* twbOrderByInfo = nullptr;

    std::vector<Decimal> m_DistAmounts;  // amount of distribution line i at i - 1
    bool m_bolReturnToCol = false;
    std::int16_t m_intReturnCol = 0;
    bool m_bolSkipEnterCol0 = false;
    bool m_bolDeletingLine = false;
    Decimal m_dblDocDiscount;
    bool m_bolAfterAcctTax = false;
    bool m_bolAfterDocTax = false;
    // The floating editor's state as the batch box and batch buttons read it: a key is held
    // down in it; its Insert or Delete key adds or removes a distribution line; its finder
    // button was just clicked.
    bool m_bolFloatKeyDown = false;
    bool m_bolFloatLineEdit = false;
    bool m_bolFloatFinder = false;
};

}  // namespace vq::entry54
