#pragma once
// The document area of the 5.4 window: the document selection row (Select Mode, Auto Apply,
// document type, order and starting value, Go), the document grid and its floating editor with
// the finder button, with the grid side's own state (the distribution lines' amounts, where a
// refused commit returns, the editor's key and finder flags). The window runs its procedures;
// the area owns what they work on.

#include "core/SharedTypes.h"
#include "entryparts/EntryControls.h"
#include "platform/runtime/Decimal.h"

#include <array>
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
