/*
 * Builds the entry window's controls in code. Each factory creates one widget as a child of
 * `form`, and `placed` gives it its object name and its twips geometry before the factory returns
 * it. Caption labels use a label class that shrinks its font to fit its width rather than clip the
 * text. Picture buttons get a 16 by 16 icon that `glyphIcon` paints at run time, so they need no
 * image files.
 */
#include "entry54/FormBuilder.h"

#include "platform/controls/Placed.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/TwipsGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vq::entry54::build {

namespace {

using controls::placed;

// A caption that keeps its place and width in twips: a text wider than the place (the
// window's font is wider than the one the layout was drawn for) is drawn in a smaller size
// instead of being cut off.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Text that fits, or no text at all, is left to QLabel. Otherwise the point size drops in
    // quarter-point steps until the text fits. For example, a 9 pt caption tries 8.75, then 8.5,
    // and so on. The loop stops at 5 pt, so a caption too long even at that size is still drawn at
    // 5 pt and may run past the edge.
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        QFont f = font();
        if (text().isEmpty() || QFontMetrics(f).horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        // A font set by pixel size reports no point size, so its pixels are taken as three
        // quarters of a point, which holds at 96 pixels per inch.
        qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
        while (size > 5.0) {
            size -= 0.25;
            f.setPointSizeF(size);
            if (QFontMetrics(f).horizontalAdvance(text()) <= room.width()) break;
        }
        QPainter painter(this);
        painter.setFont(f);
        // Drawing by hand skips QLabel's own painting, so the pen is taken from the disabled
        // colour group when the label is disabled. This keeps a greyed caption grey.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        // The text is drawn inside the contents rectangle with the label's own alignment, on one
        // line with no wrapping.
        painter.drawText(room, int(alignment()), text());
    }
};

// A triangle pointing left or right inside the square [x, x + s].
QPolygonF triangle(qreal x, qreal s, bool left)
{
    // Every triangle runs from y 3 to y 13 with its tip at y 8, centred in the 16-pixel icon. For
    // example, triangle(5, 7, true) has the points (12,3), (12,13) and (5,8).
    const qreal top = 3, bottom = 13, mid = 8;
    return left ? QPolygonF({QPointF(x + s, top), QPointF(x + s, bottom), QPointF(x, mid)})
                : QPolygonF({QPointF(x, top), QPointF(x, bottom), QPointF(x + s, mid)});
}

// Paints on a transparent pixmap with a dark grey fill and no outline, unless a case sets its own
// pen or brush.
QIcon glyphIcon(Glyph glyph)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (glyph) {
    case Glyph::First:
        // First is a bar at x 3 to 5 with a left-pointing triangle from x 5 to 12. Last mirrors
        // it, with a triangle from x 4 to 11 and a bar at x 11 to 13.
        p.drawRect(QRectF(3, 3, 2, 10));
        p.drawPolygon(triangle(5, 7, true));
        break;
    case Glyph::Previous: p.drawPolygon(triangle(4, 7, true)); break;
    case Glyph::Next: p.drawPolygon(triangle(5, 7, false)); break;
    case Glyph::Last:
        p.drawPolygon(triangle(4, 7, false));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case Glyph::Finder:
        // A magnifier: an unfilled ring, then a thicker handle with round caps running out to the
        // lower right.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.6));
        p.drawEllipse(QRectF(2.5, 2.5, 7.5, 7.5));
        p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
        break;
    case Glyph::New:
        p.setBrush(QColor(255, 255, 255));
        p.setPen(QPen(ink, 1));
        p.drawRect(QRectF(3.5, 2.5, 8, 11));
        // A green plus centred at (10,12) overlaps the page's lower right corner.
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(QPointF(10, 9), QPointF(10, 15));
        p.drawLine(QPointF(7, 12), QPointF(13, 12));
        break;
    case Glyph::Calendar:
        p.setBrush(QColor(255, 255, 255));
        p.setPen(QPen(ink, 1));
        p.drawRect(QRectF(2.5, 3.5, 11, 10));
        // A red strip across the top of the white box, then a grid of 2 rows by 3 small squares
        // below it.
        p.setBrush(QColor(160, 0, 0));
        p.drawRect(QRectF(2.5, 3.5, 11, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4.5 + c * 3, 8 + r * 3, 1.5, 1.5));
        break;
    case Glyph::Details:
        p.setBrush(QColor(0, 70, 160));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        // A white stem and dot on the blue disc make an "i".
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.2, 7, 1.8, 5));
        p.drawEllipse(QRectF(7.1, 4, 2, 2));
        break;
    case Glyph::Go:
        p.setBrush(QColor(0, 128, 0));
        p.drawRect(QRectF(2, 6.5, 6, 3));
        p.drawPolygon(QPolygonF({QPointF(7, 3), QPointF(14, 8), QPointF(7, 13)}));
        break;
    }
    return QIcon(pixmap);
}

}  // namespace

QLabel* label(QWidget* form, const char* name, const QString& caption, int left, int top, int width, int height)
{
    // Uses CaptionLabel so that a caption wider than its place shrinks instead of being cut off.
    return placed(new CaptionLabel(caption, form), name, left, top, width, height);
}

QLabel* valueLabel(QWidget* form, const char* name, int left, int top, int width, bool amount, int height)
{
    auto* l = placed(new QLabel(form), name, left, top, width, height);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The vertical centring applies to both kinds; only the horizontal side depends on `amount`.
    l->setAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setMargin(2);
    return l;
}

controls::EditBox* editBox(QWidget* form, const char* name, int left, int top, int width, int editType, int height)
{
    auto* box = placed(new controls::EditBox(form), name, left, top, width, height);
    box->setEditType(editType);
    return box;
}

controls::ArrowButton* button(QWidget* form, const char* name, const QString& caption, const QString& toolTip,
                              int left, int top, int width, int height)
{
    auto* b = placed(new controls::ArrowButton(caption, form), name, left, top, width, height);
    b->setButtonType(2);
    b->setBackColor(controls::rgbColor(212, 208, 200));
    b->setToolTip(toolTip);
    return b;
}

controls::ArrowButton* pictureButton(QWidget* form, const char* name, Glyph glyph, const QString& toolTip, int left,
                                     int top, int width, int height)
{
    auto* b = placed(new controls::ArrowButton(QString(), form), name, left, top, width, height);
    b->setButtonType(7);
    b->setBackColor(controls::rgbColor(212, 208, 200));
    b->setIcon(glyphIcon(glyph));
    b->setToolTip(toolTip);
    return b;
}

QComboBox* list(QWidget* form, const char* name, const QStringList& items, int left, int top, int width, int height)
{
    auto* l = placed(new QComboBox(form), name, left, top, width, height);
    l->addItems(items);
    // Index -1 leaves the list with no selection after filling, instead of the first item chosen;
    // the caller picks the selection.
    l->setCurrentIndex(-1);
    return l;
}

QCheckBox* checkBox(QWidget* form, const char* name, const QString& caption, int left, int top, int width, int height)
{
    return placed(new QCheckBox(caption, form), name, left, top, width, height);
}

QFrame* line(QWidget* form, const char* name, int left, int top, int width)
{
    // The line's height is fixed at 30 twips whatever the caller's layout.
    auto* f = placed(new QFrame(form), name, left, top, width, 30);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace vq::entry54::build
