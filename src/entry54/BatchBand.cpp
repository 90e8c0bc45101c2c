// The batch band's controls in their designed places.

#include "entry54/BatchBand.h"

#include "entry54/FormBuilder.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "entryparts/BatchBank.h"
#include "entryparts/ReceiptLists.h"
#include "platform/xapi/View.h"
#include "receipts/ReceiptViews.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <QLabel>

namespace vq::entry54 {

using build::Glyph;
using controls::edittype::Date;

// Each row's captions sit 45 twips below their boxes, for example 285 against 240. Each value
// label takes the same place as its edit box, so Show_BatchHeader can show one or the other for an
// unlocked or locked batch. Controls are created in tab order, from left to right along each row.
void BatchBand::build(QWidget& form)
{
    // Row 240: the batch.
    lblBatch = build::label(&form, "lblBatch", QStringLiteral("Batch Number"), 120, 285, 1215);
    // The four move buttons fill the array in the order first, previous, next, last;
    // twbBaMove_Click receives this array position as its Index.
    twbBaMove[0] = build::pictureButton(&form, "twbBaMove0", Glyph::First, QStringLiteral("View First Batch"), 1380, 240);
    twbBaMove[1] = build::pictureButton(&form, "twbBaMove1", Glyph::Previous, QStringLiteral("View Previous Batch"), 1665, 240);
    txtBatch = build::editBox(&form, "txtBatch", 1960, 240, 1020);
    twbBaMove[2] = build::pictureButton(&form, "twbBaMove2", Glyph::Next, QStringLiteral("View Next Batch"), 3000, 240);
    twbBaMove[3] = build::pictureButton(&form, "twbBaMove3", Glyph::Last, QStringLiteral("View Last Batch"), 3280, 240);
    twbBaSearch = build::pictureButton(&form, "twbBaSearch", Glyph::Finder, QStringLiteral("Batch Finder"), 3570, 240);
    twbBaNew = build::pictureButton(&form, "twbBaNew", Glyph::New, QStringLiteral("Create New Batch"), 3850, 240);
    txtBaDesc = build::editBox(&form, "txtBaDesc", 4320, 240, 4455);
    // The status has no caption label, so its tooltip names it.
    lblBaStatus = build::valueLabel(&form, "lblBaStatus", 8835, 240, 1380);
    lblBaStatus->setToolTip(QStringLiteral("Batch Status"));

    // Row 720: the batch header.
    lblBaDate = build::label(&form, "lblBaDate", QStringLiteral("Batch Date"), 120, 765, 1215);
    kqeBaDate = build::editBox(&form, "kqeBaDate", 1380, 720, 1620, Date);
    // This label lies exactly over kqeBaDate, at the same position and width, and shows the date
    // of a locked batch.
    lblLockBaDate = build::valueLabel(&form, "lblLockBaDate", 1380, 720, 1620);
    twbBaDate = build::pictureButton(&form, "twbBaDate", Glyph::Calendar, QStringLiteral("Select Batch Date"), 3000, 720);
    lblBank = build::label(&form, "lblBank", QStringLiteral("Bank"), 3600, 765, 675);
    txtBaBankCode = build::editBox(&form, "txtBaBankCode", 4320, 720, 1165);
    // Also lies over its edit box; lblDepNum at 7275 does the same for the deposit number.
    lblBankCode = build::valueLabel(&form, "lblBankCode", 4320, 720, 1165);
    twbBankCode = build::pictureButton(&form, "twbBankCode", Glyph::Finder, QStringLiteral("Bank Code Finder"), 5485, 720);
    lblDeposit = build::label(&form, "lblDeposit", QStringLiteral("Deposit Number"), 6000, 765, 1260);
    txtDepositNum = build::editBox(&form, "txtDepositNum", 7275, 720, 720);
    lblDepNum = build::valueLabel(&form, "lblDepNum", 7275, 720, 720);
    twbDepositNum = build::pictureButton(&form, "twbDepositNum", Glyph::Finder, QStringLiteral("Deposit Number Finder"), 7995, 720);
    lblCurrency = build::label(&form, "lblCurrency", QStringLiteral("Currency"), 8520, 765, 735);
    txtCurrency = build::editBox(&form, "txtCurrency", 9315, 720, 720);
    // Unlike the other pairs, this label is set 45 twips to the right of txtCurrency and is 45
    // twips narrower.
    lblCurrCode = build::valueLabel(&form, "lblCurrCode", 9360, 720, 675);
    twbCurrency = build::pictureButton(&form, "twbCurrency", Glyph::Finder, QStringLiteral("Currency Code Finder"), 10035, 720);
}

}  // namespace vq::entry54
