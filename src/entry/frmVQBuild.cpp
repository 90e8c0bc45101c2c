// The window's controls and menus: places in twips within the client area, captions, tooltips,
// edit types, and the menu bar with its shortcuts and the context menu.

#include "entry/frmVQ.h"
#include "entryparts/GridKeys.h"
#include "entryparts/Guarded.h"

#include "platform/controls/Placed.h"
#include "platform/controls/TwipsGeometry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vq::entry {

namespace {

using controls::ArrowButton;
using controls::EditBox;

using controls::placed;

// A caption label, sized to its text.
QLabel* caption(QWidget& form, const QString& text, const char* name, int left, int top)
{
    // The label takes its natural size from the text and is only moved afterwards. left and top
    // are in twips, set after adjustSize so the size stays the text's.
    auto* label = new QLabel(text, &form);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    controls::setLeftTwips(*label, left);
    controls::setTopTwips(*label, top);
    return label;
}

// A label with a single border that shows a value read-only.
QLabel* valueLabel(QWidget& form, const char* name, int left, int top, int width, int height, bool right = false)
{
    // Unlike caption, the label gets a fixed box from placed. right is true only for the amount
    // labels (lblUnapplied, lblDistribution, lblCustUnapplied), which align their figures to the
    // right.
    auto* label = placed(new QLabel(&form), name, left, top, width, height);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

// editType stays 0 unless given. The date and amount boxes (kqeBaDate, kqeEnDate, kqeAmount) pass
// a controls::edittype value.
EditBox* box(QWidget& form, const char* name, int left, int top, int width, int height, int editType = 0)
{
    auto* b = placed(new EditBox(&form), name, left, top, width, height);
    b->setEditType(editType);
    return b;
}

// A small square button beside the box it serves.
ArrowButton* squareButton(QWidget& form, const char* name, int left, int top, const QString& tooltip,
                          const QString& glyph)
{
    // Every square button is 285 by 315 twips, the same height as the 315-twip boxes on its row.
    // The glyph is the button's text.
    auto* b = placed(new ArrowButton(glyph, &form), name, left, top, 285, 315);
    b->setButtonType(7);
    b->setToolTip(tooltip);
    return b;
}

// A command button of the bottom row.
ArrowButton* commandButton(QWidget& form, const QString& text, const char* name, int left, const QString& tooltip,
                           controls::OleColor highlight)
{
    // All command buttons share top 7080 and a size of 975 by 375; only left varies. For example,
    // Save at 120 and Cancel at 1200 are 1080 apart, which leaves 105 twips between them (1200 -
    // 120 - 975).
    auto* b = placed(new ArrowButton(text, &form), name, left, 7080, 975, 375);
    b->setButtonType(2);
    b->setToolTip(tooltip);
    // One highlight colour serves both mouse-over and focus.
    b->setMouseOver(highlight);
    b->setFocusColor(highlight);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    b->setFont(font);
    return b;
}

// Not editable, so the clerk can only pick one of the listed items.
QComboBox* dropDown(QWidget& form, const char* name, int left, int top, int width, int height)
{
    auto* c = placed(new QComboBox(&form), name, left, top, width, height);
    c->setEditable(false);
    return c;
}

QFrame* line(QWidget& form, const char* name, int left, int top, int width)
{
    // A horizontal rule 15 twips high, drawn sunken.
    auto* l = placed(new QFrame(&form), name, left, top, width, 15);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

void frmVQ::buildBatchBand(QWidget& form)
{
    auto& c = ui;
    // The rule spans the whole 10455-twip width at the very top of the form.
    c.Line1 = line(form, "Line1", 0, 0, 10455);
    c.lblBatch = caption(form, QStringLiteral("Batch Number"), "lblBatch", 120, 285);
    // The four arrays are read together: entry i of each gives the name, left, tooltip and glyph
    // of twbBaMove(i).
    const char* moveNames[] = {"twbBaMove(0)", "twbBaMove(1)", "twbBaMove(2)", "twbBaMove(3)"};
    // Two buttons sit left of the batch box (1380, 1660) and two right of it (3000, 3280). The box
    // starts at 1960 and is 1020 wide, so it ends at 2980, 20 twips before the third button.
    const int moveLefts[] = {1380, 1660, 3000, 3280};
    const QString moveTips[] = {QStringLiteral("View First Batch"), QStringLiteral("View Previous Batch"),
                                QStringLiteral("View Next Batch"), QStringLiteral("View Last Batch")};
    const QString glyphs[] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < 4; ++i)
        c.twbBaMove[std::size_t(i)] = squareButton(form, moveNames[i], moveLefts[i], 240, moveTips[i], glyphs[i]);
    c.txtBatch = box(form, "txtBatch", 1960, 240, 1020, 315);
    c.twbBaSearch = squareButton(form, "twbBaSearch", 3570, 240, QStringLiteral("Batch Finder"), QStringLiteral("?"));
    c.twbBaNew = squareButton(form, "twbBaNew", 3850, 240, QStringLiteral("Create New Batch"), QStringLiteral("*"));
    c.txtBaDesc = box(form, "txtBaDesc", 4320, 240, 2235, 315);
    c.lblBaStatus = valueLabel(form, "lblBaStatus", 6615, 240, 1320, 315);
    c.lblBaStatus->setToolTip(QStringLiteral("Batch Status"));

    // The batch's entries and total: room for the largest total the ERP holds, which goes on a
    // line of its own below "Total:" when the line is too short for both.
    c.fraDetails = placed(new QFrame(&form), "fraDetails", 8070, 120, 2145, 930);
    // The frame is the parent of the two labels below, so their lefts and tops are measured inside
    // the frame, not the form.
    c.fraDetails->setFrameStyle(QFrame::Box | QFrame::Sunken);
    c.lblBaEntries = placed(new QLabel(QStringLiteral("Entries:"), c.fraDetails), "lblBaEntries", 120, 105, 1905, 195);
    c.lblBaTotal = placed(new QLabel(QStringLiteral("Total:"), c.fraDetails), "lblBaTotal", 120, 345, 1905, 480);
    // Total is 480 twips high against 195 for Entries. From its top at 345 it ends at 825, inside
    // the frame's 930. Top alignment keeps "Total:" on the first line when the figure wraps.
    c.lblBaTotal->setWordWrap(true);
    c.lblBaTotal->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    c.lblBaDate = caption(form, QStringLiteral("Batch Date"), "lblBaDate", 120, 765);
    c.kqeBaDate = box(form, "kqeBaDate", 1380, 720, 1620, 315, controls::edittype::Date);
    // The date box and this read-only label share one rectangle (1380, 720, 1620 by 315), so they
    // occupy the same place. The bank code and currency pairs below are stacked the same way;
    // nothing here hides either one.
    c.lblLockBaDate = valueLabel(form, "lblLockBaDate", 1380, 720, 1620, 315);
    c.twbBaDate = squareButton(form, "twbBaDate", 3000, 720, QStringLiteral("Select Batch Date"), QStringLiteral("..."));
    c.lblBaBankCode = caption(form, QStringLiteral("Bank Code"), "lblBaBankCode", 3600, 765);
    c.txtBaBankCode = box(form, "txtBaBankCode", 4560, 720, 1260, 315);
    c.lblBankCode = valueLabel(form, "lblBankCode", 4560, 720, 1260, 315);
    c.twbBankCode = squareButton(form, "twbBankCode", 5835, 720, QStringLiteral("Bank Code Finder"), QStringLiteral("?"));
    c.lblCurrency = caption(form, QStringLiteral("Currency"), "lblCurrency", 6240, 765);
    c.txtCurrency = box(form, "txtCurrency", 6990, 720, 700, 315);
    // Same spot as txtCurrency, but 705 wide against the box's 700.
    c.lblCurrCode = valueLabel(form, "lblCurrCode", 6990, 720, 705, 315);
    c.twbCurrency = squareButton(form, "twbCurrency", 7710, 720, QStringLiteral("Currency Code Finder"), QStringLiteral("?"));
    c.Line2 = line(form, "Line2", 120, 1200, 10080);
    // The rule draws with the palette's WindowText colour, so setting that role to GrayText greys
    // Line2 alone.
    QPalette grey = c.Line2->palette();
    grey.setColor(QPalette::WindowText, controls::toQColor(controls::syscolor::GrayText));
    c.Line2->setPalette(grey);
}

void frmVQ::buildEntryHeader(QWidget& form)
{
    auto& c = ui;
    // The entry row repeats the batch row's columns exactly, 1200 twips lower (1440 against 240).
    c.lblEntry = caption(form, QStringLiteral("Entry Number"), "lblEntry", 120, 1485);
    // Read together as in the batch band: entry i gives the name, left, tooltip and glyph of
    // twbEnMove(i).
    const char* moveNames[] = {"twbEnMove(0)", "twbEnMove(1)", "twbEnMove(2)", "twbEnMove(3)"};
    const int moveLefts[] = {1380, 1660, 3000, 3280};
    const QString moveTips[] = {QStringLiteral("View First Entry"), QStringLiteral("View Previous Entry"),
                                QStringLiteral("View Next Entry"), QStringLiteral("View Last Entry")};
    const QString glyphs[] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < 4; ++i)
        c.twbEnMove[std::size_t(i)] = squareButton(form, moveNames[i], moveLefts[i], 1440, moveTips[i], glyphs[i]);
    c.txtEntry = box(form, "txtEntry", 1960, 1440, 1020, 315);
    c.twbEnSearch = squareButton(form, "twbEnSearch", 3570, 1440, QStringLiteral("Entry Finder"), QStringLiteral("?"));
    c.twbEnNew = squareButton(form, "twbEnNew", 3850, 1440, QStringLiteral("Create New Entry"), QStringLiteral("*"));
    // The description runs from 4560 for 5655 twips to 10215. That is the same right edge as the
    // grid (120 + 10095) and the Exit button (9240 + 975).
    c.txtEntDesc = box(form, "txtEntDesc", 4560, 1440, 5655, 315);

    c.lblTransType = caption(form, QStringLiteral("Transaction Type"), "lblTransType", 120, 1965);
    c.cboTransType = dropDown(form, "cboTransType", 1680, 1920, 1845, 315);
    // The items are added in this order, so their indexes are 0 Receipt, 1 Prepayment, 2 Unapplied
    // Cash, 3 Misc. Receipt.
    c.cboTransType->addItems({QStringLiteral("Receipt"), QStringLiteral("Prepayment"), QStringLiteral("Unapplied Cash"),
                              QStringLiteral("Misc. Receipt")});
    c.lblDate = caption(form, QStringLiteral("Date"), "lblDate", 4080, 1965);
    c.kqeEnDate = box(form, "kqeEnDate", 4560, 1920, 1635, 315, controls::edittype::LongDate);
    c.twbEnDate = squareButton(form, "twbEnDate", 6225, 1920, QStringLiteral("Select Entry Date"), QStringLiteral("..."));
    c.lblYear = caption(form, QStringLiteral("Year"), "lblYear", 6720, 1965);
    c.cboYear = dropDown(form, "cboYear", 7200, 1920, 1215, 315);
    c.lblPeriod = caption(form, QStringLiteral("Period"), "lblPeriod", 8640, 1965);
    c.cboPeriod = dropDown(form, "cboPeriod", 9240, 1920, 735, 315);

    c.lblCustomers = caption(form, QStringLiteral("Customer Number"), "lblCustomers", 120, 2445);
    c.txtCustomer = box(form, "txtCustomer", 1680, 2400, 1815, 315);
    c.twbFind = squareButton(form, "twbFind", 3510, 2400, QStringLiteral("Customer Finder"), QStringLiteral("?"));
    c.twbDetails = squareButton(form, "twbDetails", 3800, 2400, QStringLiteral("View Customer Details"), QStringLiteral("i"));
    c.txtCustomerName = box(form, "txtCustomerName", 4560, 2400, 5655, 315);
    // The payer caption and box take the same place as the customer's (caption at 120, 2445; box
    // at 1680, 2400). Nothing here hides either set.
    c.lblPayer = caption(form, QStringLiteral("Payer"), "lblPayer", 120, 2445);
    c.txtPayer = box(form, "txtPayer", 1680, 2400, 4815, 315);

    c.lblAmount = caption(form, QStringLiteral("Amount"), "lblAmount", 120, 2925);
    // The amount boxes have room for the largest amount the ERP holds (-9,999,999,999,999.99).
    c.kqeAmount = box(form, "kqeAmount", 1680, 2880, 1935, 315, controls::edittype::Number);
    c.kqeAmount->setDecimals(2);
    c.kqeAmount->setAlignmentCode(1);
    // lblAmtCurr holds three currency labels, one beside each amount: [0] the entry amount, [1]
    // the unapplied or undistributed amount, [2] the customer's unapplied amount.
    c.lblAmtCurr[0] = valueLabel(form, "lblAmtCurr(0)", 3675, 2880, 705, 315);
    c.lblPayType = caption(form, QStringLiteral("Receipt Type"), "lblPayType", 5415, 2925);
    c.cboPayType = dropDown(form, "cboPayType", 7200, 2880, 1815, 315);

    c.lblReceiptNum = caption(form, QStringLiteral("Check/ Receipt No."), "lblReceiptNum", 120, 3405);
    c.txtReceiptNum = box(form, "txtReceiptNum", 1680, 3360, 2580, 315);
    c.lblUnappliedInfo = caption(form, QStringLiteral("Unapplied Amount"), "lblUnappliedInfo", 5415, 3405);
    c.lblUnapplied = valueLabel(form, "lblUnapplied", 7200, 3360, 1935, 315, true);
    // This caption lies on lblUnappliedInfo and starts hidden, so "Unapplied Amount" is the
    // caption shown at first. The two value labels beneath also share one rectangle.
    c.lblDistributionInfo = caption(form, QStringLiteral("Undistributed Amount"), "lblDistributionInfo", 5415, 3405);
    c.lblDistributionInfo->hide();
    c.lblDistribution = valueLabel(form, "lblDistribution", 7200, 3360, 1935, 315, true);
    c.lblAmtCurr[1] = valueLabel(form, "lblAmtCurr(1)", 9165, 3360, 600, 315);
    c.lblCustUnappl = caption(form, QStringLiteral("Customer Unapplied"), "lblCustUnappl", 5415, 3765);
    c.lblCustUnapplied = valueLabel(form, "lblCustUnapplied", 7200, 3720, 1935, 315, true);
    c.lblAmtCurr[2] = valueLabel(form, "lblAmtCurr(2)", 9165, 3720, 600, 315);
    // This is a second name for the same label as lblAmtCurr[2], not a new widget.
    c.lblCustUnappliedCurrency = c.lblAmtCurr[2];

    c.lblPrePay = caption(form, QStringLiteral("Apply Prepayment to"), "lblPrePay", 120, 3885);
    // Hidden at the start, like lblUnapCashDocNoInfo, which takes the same caption spot at 120,
    // 3885.
    c.lblPrePay->hide();
    // The box leaves its caption room ("Apply Prepayment to" is wider than the other captions).
    c.txtPrePay = box(form, "txtPrePay", 1800, 3840, 2460, 315);
    c.lblPrePayDocNoInfo = caption(form, QStringLiteral("Prepayment Doc. No."), "lblPrePayDocNoInfo", 5400, 3885);
    c.lblPrePayDocNo = valueLabel(form, "lblPrePayDocNo", 7200, 3840, 2580, 315);
    c.lblUnapCashDocNoInfo = caption(form, QStringLiteral("Unapplied Cash Doc. No."), "lblUnapCashDocNoInfo", 120, 3885);
    c.lblUnapCashDocNoInfo->hide();
    c.lblUnapCashDocNo = valueLabel(form, "lblUnapCashDocNo", 2040, 3840, 2205, 315);
    // Built directly rather than through squareButton because it is 405 wide instead of 285, but
    // it gets the same button type 7.
    c.twbGo = placed(new ArrowButton(QStringLiteral("Go"), &form), "twbGo", 9795, 3960, 405, 315);
    c.twbGo->setButtonType(7);
    c.twbGo->setToolTip(QStringLiteral("Search for Invoices"));
}

void frmVQ::buildGridAndCommands(QWidget& form)
{
    auto& c = ui;
    // The grid is 2655 high from its top at 4320, so it ends at 6975, just above the command row
    // at 7080.
    c.msfgVQ = placed(new controls::FlexGrid(&form), "msfgVQ", 120, 4320, 10095, 2655);
    // The cell editor is frameless and starts hidden. The grid's cell handlers show it over a cell
    // when needed.
    c.kqeFloat = box(form, "kqeFloat", 3840, 7080, 735, 255);
    c.kqeFloat->setFrame(false);
    c.kqeFloat->hide();
    c.picFloat = placed(new ArrowButton(QStringLiteral("..."), &form), "picFloat", 4680, 7080, 240, 240);
    // With NoFocus the "..." button never takes keyboard focus, so clicking it leaves the focus in
    // the cell editor.
    c.picFloat->setFocusPolicy(Qt::NoFocus);
    c.picFloat->setFlat(true);
    c.picFloat->hide();
    // The callback runs msfgVQ_LeaveCell under runGuarded with that handler's name, the same guard
    // the connected signals use.
    entryparts::leaveGridInOneKey(*c.msfgVQ, *c.kqeFloat, *c.picFloat, [this] {
        entryparts::runGuarded(*this, QStringLiteral("msfgVQ_LeaveCell"), [this] { msfgVQ_LeaveCell(); });
    });
    c.mvwVQ = placed(new controls::MonthView(&form), "mvwVQ", 6240, 5040, 2670, 2310);
    c.mvwVQ->hide();

    constexpr controls::OleColor darkGreen = 32768;
    constexpr controls::OleColor darkRed = 192;
    c.twbSave = commandButton(form, QStringLiteral("&Save"), "twbSave", 120, QStringLiteral("Save current Receipt"), darkGreen);
    c.twbCancel = commandButton(form, QStringLiteral("Cancel"), "twbCancel", 1200,
                                QStringLiteral("Cancel the current Receipt"), darkRed);
    c.twbPrint = commandButton(form, QStringLiteral("&Print"), "twbPrint", 2280, QStringLiteral("Print the current Receipt"),
                               darkGreen);
    // Exit sits far right at 9240, apart from Save, Cancel and Print on the left.
    c.twbExit = commandButton(form, QStringLiteral("E&xit"), "twbExit", 9240, QStringLiteral("Exit Vequant"), darkRed);
}

void frmVQ::buildMenus()
{
    // buildEntryMenus builds the menu bar and context menu; its result is kept in ui.fh6.
    ui.fh6 = entryparts::buildEntryMenus(*this, ui, {"fh6", QStringLiteral("Verify Receipt Style ")});
    // This dereferences ui.mnuPopup, ui.msfgVQ and ui.kqeFloat, so the menus and
    // buildGridAndCommands must already have created them.
    entryparts::openContextMenuByKeys(*ui.mnuPopup, *ui.msfgVQ, *ui.kqeFloat);
}

}  // namespace vq::entry
