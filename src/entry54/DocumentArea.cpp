#include "entry54/DocumentArea.h"

#include "entry54/FormBuilder.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

using build::Glyph;

void DocumentArea::build(QWidget& form)
{
    chkMode = build::checkBox(&form, "chkMode", QStringLiteral("Select Mode"), 120, 4920, 1455);
    chkApply = build::checkBox(&form, "chkApply", QStringLiteral("Auto Apply"), 1680, 4920, 1215);
    twbGo = build::pictureButton(&form, "twbGo", Glyph::Go, QStringLiteral("Search for Invoices"), 9960, 4800, 315, 315);
    lblDocType = build::label(&form, "lblDocType", QStringLiteral("Document Type"), 120, 5280, 1455);
    cboDocType = build::list(&form, "cboDocType",
                             {QStringLiteral("All"), QStringLiteral("Invoice"), QStringLiteral("Debit Note"),
                              QStringLiteral("Credit Note")},
                             1680, 5235, 1575);
    lblOrderBy = build::label(&form, "lblOrderBy", QStringLiteral("Order By"), 3360, 5280, 675);
    cboOrderBy = build::list(&form, "cboOrderBy",
                             {QStringLiteral("Document Number"), QStringLiteral("PO Number"), QStringLiteral("Due Date"),
                              QStringLiteral("Order Number"), QStringLiteral("Document Date"),
                              QStringLiteral("Current Balance")},
                             4080, 5235, 1815);
    lblOrderByInfo = build::label(&form, "lblOrderByInfo", QStringLiteral("Starting Document No."), 6000, 5280, 1635);
    kqeOrderByInfo = build::editBox(&form, "kqeOrderByInfo", 7680, 5235, 2295, controls::edittype::Number);
    kqeOrderByInfo->setDecimals(2);
    twbOrderByDate = build::pictureButton(&form, "twbOrderByDate", Glyph::Calendar, QStringLiteral("Date"), 9675, 5235);
    twbOrderByDate->hide();
    twbOrderByInfo = build::pictureButton(&form, "twbOrderByInfo", Glyph::Finder, QStringLiteral("Document Number Finder"),
                                          9975, 5235);

    msfgVQ = new controls::FlexGrid(&form);
    msfgVQ->setObjectName(QStringLiteral("msfgVQ"));
    controls::setTwipsGeometry(*msfgVQ, 120, 5640, 10215, 1695);
    msfgVQ->grid().setRows(10);
    msfgVQ->grid().setFixedRows(1);
    msfgVQ->grid().setFixedCols(0);

    kqeFloat = build::editBox(&form, "kqeFloat", 120, 5640, 1500, controls::edittype::Text, 255);
    kqeFloat->setFrame(false);
    kqeFloat->hide();
    picFloat = build::pictureButton(&form, "picFloat", Glyph::Finder, QString(), 120, 5640, 240, 240);
    picFloat->hide();
}

}  // namespace vq::entry54
