#include "printing/DialogParts.h"

#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Twips.h"

#include <QLabel>

namespace vq::printing {

void setFixedDialog(QDialog& dialog, const QString& objectName, const QString& caption, int widthTwips,
                    int heightTwips)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(twips::toPixelsX(widthTwips), twips::toPixelsY(heightTwips));
}

controls::ArrowButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption,
                                  controls::OleColor accent, int left, int top)
{
    auto* button = new controls::ArrowButton(caption, parent);
    button->setObjectName(objectName);
    button->setButtonType(2);
    button->setBackColor(controls::rgbColor(212, 208, 200));
    button->setForeColor(controls::rgbColor(0, 0, 0));
    button->setMouseOver(accent);
    button->setFocusColor(accent);
    controls::setTwipsGeometry(*button, left, top, 975, 375);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    label->move(twips::toPixelsX(left), twips::toPixelsY(top));
    label->adjustSize();
    return label;
}

}  // namespace vq::printing
