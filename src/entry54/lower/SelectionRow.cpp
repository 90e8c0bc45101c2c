// The document selection row of a Receipt in Select Mode: document type, order and starting
// value, their look-ups, and the Go button that searches the customer's open documents.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/settings/RegistryHelpers.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <array>

namespace vq::entry54 {

namespace lower {

QString finderRegistry() { return core::settingsKey(); }

std::shared_ptr<finder::APFinderInterface> newAPFinder()
{
    return com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kProgIdAPFinder));
}

}  // namespace lower

using namespace lower;

namespace {

// What each entry of the Order By list sets: the caption of the starting value, the tool tips
// of its finder and date buttons (date orders only), and the kind of value the box takes (a
// document, PO or order number is a code, typed in capitals as the ERP keeps it; a balance an
// amount).
struct OrderBy {
    const char* caption;
    const char* finderTip;
    const char* dateTip;  // nullptr: not a date order
    int editType;
};
using controls::edittype::Date;
using controls::edittype::Number;
using controls::edittype::Code;
constexpr std::array<OrderBy, 6> kOrders{{
    {"Starting Document No.", "Document Number Finder", nullptr, Code},
    {"Starting PO Number", "PO Number Finder", nullptr, Code},
    {"Starting Due Date", "Due Date Finder", "Due Date", Date},
    {"Starting Order Number", "Order Number Finder", nullptr, Code},
    {"Starting Document Date", "Document Date Finder", "Document Date", Date},
    {"Starting Balance", "Balance Finder", nullptr, Number},
}};

}  // namespace

// A new document type, order or starting value empties the grid without searching, with what
// was applied to its rows: asked first when documents are applied (the choice is undone on No).
// The window's own resetting of the choices changes only the captions.
bool DocumentArea::replaceListing(QComboBox& list, int& shown)
{
    if (m_optionsByCode || list.currentIndex() == shown) {
        shown = list.currentIndex();
        return true;
    }
    if (!ctl().mayReplaceDocuments()) {
        const QSignalBlocker quiet(&list);
        list.setCurrentIndex(shown);
        return false;
    }
    shown = list.currentIndex();
    ctl().clearDocuments();
    Clear_TheGrid();
    w_.showFigures();
    w_.showCommands();
    return true;
}

void DocumentArea::cboDocType_Click() { replaceListing(*cboDocType, m_docTypeShown); }

void DocumentArea::fitStartingValueCaption()
{
    constexpr int kBoxLeft = 7680, kGap = 90;  // twips: the box's place in the form, the room before it
    lblOrderByInfo->adjustSize();
    const int right = controls::leftTwips(*kqeOrderByInfo) + controls::widthTwips(*kqeOrderByInfo);
    const int left = std::max(kBoxLeft, controls::leftTwips(*lblOrderByInfo) + controls::widthTwips(*lblOrderByInfo) + kGap);
    controls::setLeftTwips(*kqeOrderByInfo, left);
    controls::setWidthTwips(*kqeOrderByInfo, right - left);
}

void DocumentArea::cboOrderBy_Click()
{
    if (!replaceListing(*cboOrderBy, m_orderByShown)) return;
    const int index = cboOrderBy->currentIndex();
    if (index < 0 || index >= int(kOrders.size())) return;
    const OrderBy& order = kOrders[std::size_t(index)];
    lblOrderByInfo->setText(QString::fromLatin1(order.caption));
    fitStartingValueCaption();
    twbOrderByInfo->setToolTip(QString::fromLatin1(order.finderTip));
    kqeOrderByInfo->show();
    // The box takes the order's kind of value; a date kept from the other date order stays.
    if (kqeOrderByInfo->EditType() != order.editType) kqeOrderByInfo->clear();
    kqeOrderByInfo->setEditType(order.editType);
    if (order.dateTip) {
        // A date keeps the box's alignment; the box makes room for the date button.
        twbOrderByDate->setToolTip(QString::fromLatin1(order.dateTip));
        controls::setWidthTwips(*kqeOrderByInfo, 1635);
        controls::setLeftTwips(*kqeOrderByInfo, 8040);
        twbOrderByDate->show();
    } else {
        kqeOrderByInfo->clear();
        kqeOrderByInfo->setAlignmentCode(index == 5 ? 1 : 0);
        controls::setWidthTwips(*kqeOrderByInfo, 2295);
        controls::setLeftTwips(*kqeOrderByInfo, 7680);
        twbOrderByDate->hide();
    }
}

void DocumentArea::twbOrderByInfo_Click()
{
    try {
        auto finder = newAPFinder();
        w_.setMousePointer(11);
        const int index = cboOrderBy->currentIndex();
        if (index >= 0 && index <= 5) {
            finder->FindAP_OrderByInfo(core::vqSession, finderRegistry(), core::g_bolWinXP, std::int16_t(index),
                                       entry().customer.strCustID);
            if (!vb::Trim(finder->Result1()).isEmpty() && ctl().mayReplaceDocuments()) {
                kqeOrderByInfo->setText(finder->Result1());
                ctl().clearDocuments();
                Clear_TheGrid();
                w_.showFigures();
                w_.showCommands();
            }
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbOrderByInfo_Click"));
    }
    w_.setMousePointer(0);
}

void DocumentArea::twbOrderByDate_Click()
{
    w_.m_bolOrderByDate = true;
    w_.m_bolCalBatchDate = false;
    w_.m_bolCalPostDate = false;
    controls::setTopTwips(*w_.mvwVQ, controls::topTwips(*kqeOrderByInfo));
    controls::setLeftTwips(*w_.mvwVQ, controls::leftTwips(*kqeOrderByInfo) - 405);
    const QString text = kqeOrderByInfo->text();
    w_.mvwVQ->setValue(vb::IsDate(text) ? vb::CDate(text) : clock::today());
    w_.mvwVQ->raise();
    w_.mvwVQ->show();
    w_.mvwVQ->setFocus();
}

entryparts::DocumentLayout frmVQ54::receiptLayout() const
{
    return chkMode->isChecked() ? entryparts::DocumentLayout::ListedDocuments : entryparts::DocumentLayout::KeyedDocuments;
}

receipts::DocumentSearch frmVQ54::documentSearch() const
{
    // The document type and order chosen; their starting value while Auto Apply is off.
    receipts::DocumentSearch search;
    search.documentType = cboDocType->currentIndex() + 1;
    search.order = cboOrderBy->currentIndex() + 1;
    if (!chkApply->isChecked()) search.startingValue = kqeOrderByInfo->text();
    return search;
}

bool frmVQ54::autoApplies() const { return chkApply->isChecked(); }

}  // namespace vq::entry54
